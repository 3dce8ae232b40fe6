#pragma once

#include "cli/Invocation.h"
#include "cli/JobResult.h"
#include "session/ProfileFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <memory>
#include <optional>
#include <set>

namespace session {
class ControllerSession;
class ProfileRun;
class SequenceRunner;
} // namespace session
namespace traffic {
class TrafficRecord;
class TrafficSnapshot;
} // namespace traffic
class QThreadPool;

namespace cli {

// One controller on one port: opens it, runs the command on its own session, saves what the
// command saves, and says how it ended. Many run side by side on one thread: a reply-driven
// session never blocks it.
class ControllerJob : public QObject {
    Q_OBJECT
public:
    // Files are saved on savers' threads.
    ControllerJob(const Invocation& run, QString port, const session::Profile* profile,
                  QThreadPool& savers, QObject* parent = nullptr);
    ~ControllerJob() override;

    // Opens the port; false when it could not, and the job has ended.
    bool open();
    // Runs the command on the open port.
    void start();
    const JobResult& result() const { return result_; }

signals:
    // What the job is doing now, for a progress line.
    void progress(const QString& text);
    void finished();

private:
    void runInfo();
    void runRead();
    void runWrite();
    void runVerify();
    void runSend();
    void readDone();
    void compared(const QStringList& differences, bool network);
    void fail(ExitCode code, const QString& message);
    void finish();
    void saved(const QStringList& failures);
    QString problemsForProfile() const;

    // What the job leaves on the disk, saved once its controller is done with.
    struct Saving {
        QString profilePath;
        QByteArray profile;
        QString trafficPath;
        std::shared_ptr<const traffic::TrafficSnapshot> traffic;
    };

    const Invocation& run_;
    const session::Profile* profile_;
    QThreadPool& savers_;
    Saving save_;
    JobResult result_;
    std::unique_ptr<session::ControllerSession> session_;
    session::ProfileRun* profileRun_ = nullptr;
    session::SequenceRunner* runner_ = nullptr;
    traffic::TrafficRecord* record_ = nullptr;
    QElapsedTimer clock_;
    qint64 firstWriteNs_ = -1;
    qint64 lastReplyNs_ = -1;
    std::set<int> filledFromEarlierReplies_;
    bool ended_ = false;
};

} // namespace cli
