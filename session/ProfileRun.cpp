/*
 * Runs one profile operation on a ControllerSession through a SequenceRunner and reports a single
 * Outcome when it ends. The operation is a read, a write, a write followed by a verify, or a
 * verify alone. Each entry point stores the expected values and the network choice, and start
 * ignores the call while the runner is busy. When the runner finishes, ended takes the read-back
 * values and, for the verifying kinds, compares them with what was expected.
 */
#include "session/ProfileRun.h"

#include "session/ControllerSession.h"
#include "session/ProfileValues.h"

namespace session {

ProfileRun::ProfileRun(ControllerSession& session, ReadBack readBack, QObject* parent)
    : QObject(parent), session_(session), readBack_(std::move(readBack)), runner_(session, this)
{
    // Without a given read-back, the values come from the settings that the session's decoded
    // replies filled in.
    if (!readBack_) readBack_ = [this] { return profileValues(session_.settings()); };
    connect(&runner_, &SequenceRunner::progress, this, &ProfileRun::progress);
    connect(&runner_, &SequenceRunner::failed, this, &ProfileRun::failed);
    connect(&runner_, &SequenceRunner::finished, this, &ProfileRun::ended);
}

void ProfileRun::read()
{
    expected_ = {};
    start(Kind::Read, readAllSteps());
}

namespace {

// With network false, steps marked network are left out.
std::vector<Step> writeSteps(bool network)
{
    std::vector<Step> steps;
    for (const Step& step : writeAllSteps())
        if (network || !step.network) steps.push_back(step);
    return steps;
}

} // namespace

void ProfileRun::writeAndVerify(const QJsonObject& expected, bool network)
{
    expected_ = expected;
    network_ = network;
    std::vector<Step> steps = writeSteps(network);
    const auto& reads = readAllSteps();
    // Reads come after the writes, so the comparison sees what the controller reports once the
    // writes have been made.
    steps.insert(steps.end(), reads.begin(), reads.end());
    start(Kind::WriteAndVerify, std::move(steps));
}

void ProfileRun::write(bool network)
{
    expected_ = {};
    network_ = network;
    start(Kind::Write, writeSteps(network));
}

void ProfileRun::verify(const QJsonObject& expected, bool network)
{
    expected_ = expected;
    network_ = network;
    start(Kind::Verify, readAllSteps());
}

void ProfileRun::start(Kind kind, std::vector<Step> steps)
{
    if (runner_.running()) return;
    kind_ = kind;
    runner_.run(std::move(steps));
}

void ProfileRun::ended()
{
    Outcome outcome;
    outcome.kind = kind_;
    // A plain Write runs no reads, so outcome.read stays default-constructed.
    if (kind_ != Kind::Write) outcome.read = readBack_();
    if (kind_ == Kind::WriteAndVerify || kind_ == Kind::Verify) {
        outcome.differences = differences(expected_, outcome.read, network_);
        outcome.networkCompared = network_;
    }
    emit finished(outcome);
}

} // namespace session
