#pragma once

#include "session/ProfileRun.h"

#include <QWidget>
#include <cstdint>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class StatusLine;
class MainScreen;
struct WindowServices;
namespace profiles {

// A small modeless window that reads every setting of the controller at once, keeps it in a
// profile file, and writes a profile to a controller and checks that it took.
class ProfilesWindow : public QWidget {
    Q_OBJECT
public:
    // The window asks its questions through services, which outlive it.
    ProfilesWindow(MainScreen& screen, const WindowServices& services);

private:
    void readAll();
    void saveProfile();
    void openProfile();
    void writeAll();
    void runFinished(const session::ProfileRun::Outcome& outcome);
    void runFailed(const QString& message);
    void showProgress(int index, int count, const QString& title, std::uint8_t command);
    void setRunning(bool running);
    void say(const QString& status, const QString& details = {});

    MainScreen& screen_;
    const WindowServices& services_;
    session::ProfileRun* run_;
    QPushButton* readAll_;
    QPushButton* save_;
    QPushButton* open_;
    QPushButton* write_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    StatusLine* status_;
    QPlainTextEdit* result_;
};

} // namespace profiles
