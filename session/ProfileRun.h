#pragma once

#include "session/SequenceRunner.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <functional>

namespace session {

class ControllerSession;

// The three runs a profile needs, on one session: read every setting; write a profile's settings
// and read them all back; read them all and compare, writing nothing. Each one's progress, cancel
// and time-out are the runner's; its outcome is values.
class ProfileRun : public QObject {
    Q_OBJECT
public:
    enum class Kind { Read, Write, WriteAndVerify, Verify };
    struct Outcome {
        Kind kind = Kind::Read;
        QJsonObject read;        // every setting a profile carries, as the run left it (none
                                 // after a write alone)
        QStringList differences; // writes and verifications: each setting that differs
        bool networkCompared = false;
    };
    // What a finished read leaves, as a profile's values: the values the window shows, or by
    // default the session's settings.
    using ReadBack = std::function<QJsonObject()>;

    explicit ProfileRun(ControllerSession& session, ReadBack readBack = {},
                        QObject* parent = nullptr);

    void setReplyTimeout(std::chrono::milliseconds timeout) { runner_.setReplyTimeout(timeout); }
    void read();
    // Writes expected, which the session's values reader must read by now, then reads every
    // setting back and compares; the network settings only when network is set.
    void writeAndVerify(const QJsonObject& expected, bool network);
    // Writes what the values reader reads, and reads nothing back.
    void write(bool network);
    void verify(const QJsonObject& expected, bool network);
    void cancel() { runner_.cancel(); }
    bool running() const { return runner_.running(); }

signals:
    // Step index (from 0) of count is under way, waiting for the reply to command.
    void progress(int index, int count, const QString& title, std::uint8_t command);
    void finished(const session::ProfileRun::Outcome& outcome);
    void failed(const QString& message);

private:
    void start(Kind kind, std::vector<Step> steps);
    void ended();

    ControllerSession& session_;
    ReadBack readBack_;
    SequenceRunner runner_;
    Kind kind_ = Kind::Read;
    QJsonObject expected_;
    bool network_ = false;
};

} // namespace session
