/*
 * Drives a main window's profile window from a test. answerDialogsOf replaces the file chooser and
 * the network question with lambdas that return the driver's path and networkAnswer and record
 * each question, so the window must be made with those services. open clicks the Profiles button
 * and waits until the profile window is active. The other members look that window up by name on
 * each call and click or read its controls, and the free helpers retype text, read and write
 * files, and poll until a condition holds.
 */
#include "support/ProfilesDriver.h"

#include "console/MainScreen.h"
#include "console/WindowServices.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

void ProfilesDriver::answerDialogsOf(WindowServices& services)
{
    // Every file dialog, whatever its use, gets the same path.
    services.chooseProfileFile = [this](QWidget*, profiles::FileUse) { return path; };
    services.askToWriteNetwork = [this](QWidget*, const QString& question) {
        questions << question;
        return networkAnswer;
    };
}

QWidget* ProfilesDriver::open()
{
    QTest::mouseClick(screen->findChild<QPushButton*>("ProfilesButton"), Qt::LeftButton);
    // EXPECT and not ASSERT, so a window that never becomes active is reported and the pointer is
    // still returned.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window()));
    return window();
}

QWidget* ProfilesDriver::window() const
{
    return screen->findChild<QWidget*>("ProfilesWindow");
}

void ProfilesDriver::press(const char* name) const
{
    QTest::mouseClick(window()->findChild<QPushButton*>(name), Qt::LeftButton);
}

QString ProfilesDriver::status() const
{
    return window()->findChild<QLabel*>("ProfileStatus")->text();
}

QString ProfilesDriver::result() const
{
    return window()->findChild<QPlainTextEdit*>("ProfileResult")->toPlainText();
}

bool ProfilesDriver::idle() const
{
    // Idle is read from whether the ProfileReadAll button is enabled.
    return window()->findChild<QPushButton*>("ProfileReadAll")->isEnabled();
}

void retype(QWidget* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    // Tab moves the focus on, so whatever runs on leaving the field runs.
    QTest::keyClick(edit, Qt::Key_Tab);
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // An unreadable file or invalid JSON gives an empty object, and a failed open is also recorded
    // as a test failure.
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a void function returns at once when the file cannot be opened, and nothing is
    // written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

bool eventually(const std::function<bool()>& done)
{
    // A shortcut clicks its button after a short animation.
    for (int i = 0; i < 100 && !done(); ++i)
        QTest::qWait(10);
    // done is checked once more after the last wait, so a condition met during that wait still
    // counts.
    return done();
}
