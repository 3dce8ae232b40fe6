#pragma once

#include <QJsonObject>
#include <QWidget>
#include <cstdint>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class StatusLine;
class MainScreen;
struct WindowServices;
namespace session {
class SequenceRunner;
}

namespace profiles {

// A small modeless window that reads every setting of the controller at once, keeps it in a
// profile file, and writes a profile to a controller and checks that it took.
class ProfilesWindow : public QWidget {
    Q_OBJECT
public:
    // The window asks its questions through services, which outlive it.
    ProfilesWindow(MainScreen& screen, const WindowServices& services);

private:
    enum class Run { None, Read, WriteAndVerify };

    void readAll();
    void saveProfile();
    void openProfile();
    void writeAll();
    void runFinished();
    void runFailed(const QString& message);
    void showProgress(int index, int count, const QString& title, std::uint8_t command);
    void setRunning(Run run);
    void say(const QString& status, const QString& details = {});

    MainScreen& screen_;
    const WindowServices& services_;
    session::SequenceRunner* runner_;
    QPushButton* readAll_;
    QPushButton* save_;
    QPushButton* open_;
    QPushButton* write_;
    QPushButton* cancel_;
    QProgressBar* progress_;
    StatusLine* status_;
    QPlainTextEdit* result_;

    Run run_ = Run::None;
    QJsonObject written_; // the values a write sent, for the verify
    bool networkWritten_ = false;
};

} // namespace profiles
