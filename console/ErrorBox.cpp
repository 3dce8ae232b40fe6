/*
 * Formats error messages and routes the current exception to a reporter; the default reporter
 * shows a modal critical message box over the active window.
 */
#include "console/ErrorBox.h"

#include "session/ConsoleError.h"

#include <QApplication>
#include <QMessageBox>

namespace ErrorBox {

QString withFullStop(const QString& message)
{
    // A last character that sorts after '.', such as a letter or digit, gains a stop: "Port busy"
    // becomes "Port busy.". A '.', '!', ')' or space stays as it is, and an empty message stays
    // empty.
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) return message + QLatin1Char('.');
    return message;
}

void showDialog(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // messages carry port names and addresses as typed
    box.exec();
}

void report(const Reporter& reporter, const QString& message)
{
    reporter(withFullStop(message));
}

void reportCurrentException(const Reporter& reporter)
{
    try {
        // Rethrowing needs an exception in flight; called outside a catch block, throw; calls
        // std::terminate.
        throw;
    } catch (const SilentAbort&) {
    } catch (const std::exception& e) {
        report(reporter, QString::fromStdString(e.what()));
    } catch (...) {
        // Any other exception is reported with an empty message.
        report(reporter, QString());
    }
}

} // namespace ErrorBox
