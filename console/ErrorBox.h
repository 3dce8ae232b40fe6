#pragma once

#include <QString>
#include <exception>
#include <functional>

// The application's one dialog: the error box that shows what escaped a handler.
namespace ErrorBox {

inline QString applicationTitle()
{
    return QStringLiteral("Tunewright/Tester for Corvan (RFID Version)");
}

// Where a message goes: the desktop's error box, or what a test or a tool answers in its stead.
using Reporter = std::function<void(const QString& message)>;

// The desktop's error box: message as it stands, under the application title.
void showDialog(const QString& message);

// The message with a full stop appended when its last character sorts after '.'.
QString withFullStop(const QString& message);

// Hands message, with the full-stop rule applied, to reporter.
void report(const Reporter& reporter, const QString& message);

// Reports the current exception, if it should be shown; for use in a catch (...) block.
void reportCurrentException(const Reporter& reporter);

// Runs handler, reporting whatever escapes it; the rest of the handler is skipped.
template <typename Handler> void guarded(const Reporter& reporter, Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        reportCurrentException(reporter);
    }
}

} // namespace ErrorBox

// Thrown to abandon a handler without a message.
struct SilentAbort : std::exception {};
