/*
 * Drives tunewright-cli through runCli against a simulator and checks each command's output and
 * exit code. The fixture starts one simulator with a fixed serial number and request logging, and
 * gives every run a temporary folder as its working directory. Profiles are read and written in
 * that folder with session::decode and session::encode. The tests expect 0 for success, 1 for a
 * profile that differs, 2 for bad usage, 3 for a refused profile, and 4 and 5 for port and
 * controller failures. The simulator's log shows whether any request went out.
 */
#include "session/ProfileFile.h"
#include "support/CliProcess.h"
#include "support/QtPrinters.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// tunewright-cli as a script runs it, against the simulator: each command, and each way a run
// can end, with its exit code.
namespace {

// Returns nullopt when the file cannot be opened; otherwise it returns whatever session::decode
// makes of the bytes, and the error text is dropped.
std::optional<session::Profile> profileIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QString error;
    return session::decode(file.readAll(), &error);
}

// An ASSERT in a void helper only ends this helper, so the calling test goes on after a failed
// open.
void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class CliCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // --log makes the simulator report requests on standard error, which
        // simulatorHeardAnything reads.
        ASSERT_TRUE(simulator.start({"--set", "serial-number=CV-T1", "--log"}));
        port = simulator.linkPath();
    }

    // Keeps the last run's error text so that a test can inspect it after a loop.
    CliRun cli(QStringList arguments)
    {
        const CliRun run = runCli(arguments, folder.path());
        lastErr = run.err;
        return run;
    }
    QString file(const char* name) const { return folder.filePath(QLatin1String(name)); }
    // Whether the simulator has taken any request in so far.
    bool simulatorHeardAnything()
    {
        // Appended to log because each read returns only what arrived since the previous one.
        log += QString::fromUtf8(simulator.process().readAllStandardError());
        // A line containing "->" is taken to mean a request the simulator took in.
        return log.contains(QLatin1String("->"));
    }

    QTemporaryDir folder;
    SimulatorProcess simulator;
    QString port;
    QString lastErr;
    QString log;
};

TEST_F(CliCommands, InfoShowsWhoTheControllerIs)
{
    const CliRun run = cli({"info", "--port", port});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("serial number   CV-T1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("system status   Ready")) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << "progress is for terminals only: " << run.err.toStdString();

    const CliRun json = cli({"info", "--port", port, "--json"});
    // The JSON output lists controllers, and the first one is the simulator.
    const QJsonObject controller =
        QJsonDocument::fromJson(json.out.toUtf8())["controllers"][0].toObject();
    EXPECT_EQ(controller["serialNumber"].toString(), "CV-T1");
    EXPECT_EQ(controller["macAddress"].toString(), "00-11-22-33-44-55");
    EXPECT_EQ(controller["result"].toString(), "ok");
}

TEST_F(CliCommands, ReadWritesAProfileThatVerifyAndWriteTake)
{
    CliRun run = cli({"read", "--port", port, "-o", "p.json"});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const std::optional<session::Profile> profile = profileIn(file("p.json"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->source.serialNumber, "CV-T1");
    // The simulator answers 160 for price16, which the changed profile below sets to 999.
    EXPECT_EQ(profile->settings["price16"].toInt(), 160);

    EXPECT_EQ(cli({"verify", "p.json", "--port", port}).exitCode, 0);

    // A changed profile differs until it is written.
    session::Profile changed = *profile;
    // One ordinary setting and one network setting are changed, to show that the two are compared
    // differently.
    changed.settings["price16"] = 999;
    changed.settings["ipAddress"] = "10.9.9.9";
    writeText(file("q.json"), session::encode(changed));
    run = cli({"verify", "q.json", "--port", port});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("price16: the profile has 999, the controller 160"))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("ipAddress")) << "network settings compared only when asked";

    // write changes price16 but leaves the network setting alone, so verify then passes without
    // --network and fails with it.
    run = cli({"write", "q.json", "--port", port});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("network settings left as they were")) << run.out.toStdString();
    EXPECT_EQ(cli({"verify", "q.json", "--port", port}).exitCode, 0);
    run = cli({"verify", "q.json", "--port", port, "--network"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("ipAddress: the profile has \"10.9.9.9\""))
        << run.out.toStdString();
}

TEST_F(CliCommands, SendTakesOneReplyAndAsksBeforeChangingTheController)
{
    // The reply is printed in hex and its payload as text.
    CliRun run = cli({"send", "--port", port, "A4"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains("reply    02 01 06 05 56 31 2E 30 37 03 4D"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("payload  V1.07"));

    // C3h chains E7h in the window; alone it is answered and nothing follows.
    run = cli({"send", "--port", port, "--yes", "--hex", "C3", "01"});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    // Gives the simulator time to log the request before its output is read.
    QTest::qWait(100);
    simulatorHeardAnything();
    EXPECT_TRUE(log.contains("C3h")) << log.toStdString();
    EXPECT_FALSE(log.contains("E7h")) << log.toStdString();
}

TEST_F(CliCommands, BadUsageIsRefusedBeforeAnythingIsSent)
{
    writeText(file("p.json"), "{}");
    // Every case, from no arguments at all to malformed options, repeated ports and payloads that
    // fail to parse, must end with code 2 and a prefixed message before anything is sent.
    const QStringList cases[] = {
        {},
        {"frobnicate", "--port", port},
        {"info"},
        {"info", "--port", port, "--baud", "1200"},
        {"info", "--port", port, "--timeout", "soon"},
        {"info", "--port", port, "--port", port},
        {"read", "--port", port},
        {"read", "--port", port, "--port", "/dev/null", "-o", "one.json"},
        {"write", "--port", port},
        {"info", "--port", port, "--yes"},
        {"send", "--port", port, "C3", "1"},
        {"send", "--port", port, "5F"},
        {"send", "--port", port, "A4", QString(251, u'x')},
        {"send", "--port", port, "--hex", "A4", "0G"},
        {"ports", "--json"},
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("tunewright-cli: ")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // Checked once after all the cases, so a stray request from any one of them fails the test.
    EXPECT_FALSE(simulatorHeardAnything());
}

TEST_F(CliCommands, ARefusedProfileChangesNothingAndSaysWhy)
{
    session::Profile profile;
    // Cut off mid-object so it cannot parse; wrong.json parses but has version 2 and settings as
    // an array.
    writeText(file("broken.json"), "{\"format\": \"tunewright-settings-profile\", ");
    writeText(file("wrong.json"), R"({"format": "tunewright-settings-profile", "version": 2,
        "settings": []})");
    for (const char* name : {"broken.json", "wrong.json", "missing.json"}) {
        const CliRun run = cli({"write", name, "--port", port});
        EXPECT_EQ(run.exitCode, 3) << name;
        EXPECT_TRUE(run.err.contains(QStringLiteral("the profile %1 was refused: ").arg(name)))
            << run.err.toStdString();
    }
    // lastErr comes from the last run, missing.json, so its reason is the missing file.
    EXPECT_TRUE(lastErr.contains("No such file")) << lastErr.toStdString();
    EXPECT_FALSE(simulatorHeardAnything());
}

// Each case starts its own simulator with a fault switch and its own folder, without the shared
// fixture.
TEST(CliOutcomes, EachWayAControllerFailsHasItsCode)
{
    struct Case {
        QStringList simulator;
        QStringList command;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{}, {"info", "--port", "/nonexistent/port"}, 4, "the port could not be opened"},
        {{"--silent", "93"}, {"read", "-o", "p.json", "--timeout", "300"}, 5, "No reply to 93h"},
        {{"--bad-checksum", "91"}, {"read", "-o", "p.json"}, 5, "its checksum was wrong 3 times"},
        {{"--refuse", "A4"}, {"send", "A4"}, 5, "the controller refused it (NAK)"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        SimulatorProcess simulator;
        ASSERT_TRUE(simulator.start(c.simulator));
        QStringList arguments = c.command;
        // The first case names its own port, so the simulator's link is added only to the others.
        if (!arguments.contains("--port")) arguments << "--port" << simulator.linkPath();
        const CliRun run = runCli(arguments, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.contains(QLatin1String(c.says))) << run.out.toStdString();
        // A failed read must not leave a p.json in the working folder.
        EXPECT_FALSE(QFile::exists(folder.filePath("p.json"))) << "nothing is saved of a failure";
    }
}
