/*
 * Runs the command-line program as its own process against several simulated controllers at once,
 * and checks that one controller's failure leaves the others' results intact. Each test starts
 * SimulatorProcess instances and passes their link paths as repeated --port options, either
 * through runCli or through a QProcess when the test must act while the program runs. It then
 * checks the exit code, the printed output, and the profiles, traffic files and summary reports
 * left in a temporary folder. In these tests a silent controller gives exit code 5, and failed
 * ports alone give 4.
 */
#include "session/ProfileFile.h"
#include "support/CliProcess.h"
#include "support/QtPrinters.h"
#include "support/SimulatorProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Many controllers at once: each on its own, one failing never stopping the others.
TEST(CliFleet, OneControllerFallingSilentAndOnePortMissingStopNoOther)
{
    QTemporaryDir folder;
    // The third simulator answers normally until it is asked for 93h, and then stops replying.
    SimulatorProcess good1, good2, silentMidway;
    ASSERT_TRUE(good1.start({"--set", "serial-number=CV-G1"}));
    ASSERT_TRUE(good2.start({"--set", "serial-number=CV-G2"}));
    ASSERT_TRUE(silentMidway.start({"--set", "serial-number=CV-S", "--silent", "93"}));
    // This path is inside the temporary folder but is never created, so opening it as a port
    // fails.
    const QString missing = folder.filePath("no-such-port");
    // The output folder has to exist already; with a folder as -o, each profile is named after its
    // controller's serial number.
    ASSERT_TRUE(QDir(folder.path()).mkdir("profiles"));

    // The summary lists controllers in --port order, which the results table below relies on. The
    // 400 ms timeout keeps the wait on the silent controller short, and the relative paths resolve
    // against the working folder.
    const CliRun run =
        runCli({"read", "--port", good1.linkPath(), "--port", silentMidway.linkPath(), "--port",
                missing, "--port", good2.linkPath(), "-o", "profiles", "--timeout", "400",
                "--report", "summary.json"},
               folder.path());

    // The exit code is that of the worst controller, so the silent one (5) outranks the missing
    // port (4).
    EXPECT_EQ(run.exitCode, 5) << "the most serious outcome: " << run.out.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("profiles/CV-G1.json")));
    EXPECT_TRUE(QFile::exists(folder.filePath("profiles/CV-G2.json")));
    // Only two files exist, so the silent controller left no partial profile behind.
    EXPECT_EQ(QDir(folder.filePath("profiles")).entryList(QDir::Files).size(), 2);

    QFile summary(folder.filePath("summary.json"));
    ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
    const QJsonArray controllers =
        QJsonDocument::fromJson(summary.readAll())["controllers"].toArray();
    // There is one entry for each --port, including the port that could not be opened.
    ASSERT_EQ(controllers.size(), 4);
    const char* results[] = {"ok", "failed", "port failed", "ok"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(controllers[i]["result"].toString(), results[i]) << i;
    // The message names the request that went unanswered.
    EXPECT_TRUE(controllers[1]["message"].toString().startsWith("No reply to 93h"));
    // A null rather than an empty string shows that 93h comes before the serial number in the read
    // sequence.
    EXPECT_TRUE(controllers[1]["serialNumber"].isNull()) << "it fell silent before saying it";
    EXPECT_EQ(controllers[3]["serialNumber"].toString(), "CV-G2");

    // The summary table ends the output, a row a controller.
    EXPECT_TRUE(run.out.contains(QRegularExpression("CV-G2 +ok +- +\\d+\\.\\d\\d s")))
        << run.out.toStdString();
}

// Reads /proc/<pid>/maps while the program runs, which works only on Linux, to check that no GUI
// or display library is loaded.
TEST(CliFleet, TheCommandLineLoadsNoGuiAndNeedsNoDisplay)
{
    SimulatorProcess slow;
    // A 400 ms reply delay keeps the program busy past the 300 ms wait, so its maps can still be
    // read.
    ASSERT_TRUE(slow.start({"--delay", "400"}));
    QProcess cli;
    // Removing the display variables means any attempt to open a display would fail, so a clean
    // exit shows none was needed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(TUNEWRIGHT_CLI_PATH), {"info", "--port", slow.linkPath()});
    ASSERT_TRUE(cli.waitForStarted());
    QTest::qWait(300); // well into its first exchange
    QFile maps(QStringLiteral("/proc/%1/maps").arg(cli.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString loaded = QString::fromUtf8(maps.readAll());
    // Finding Qt Core proves the maps belong to a live process and are not an empty read.
    EXPECT_TRUE(loaded.contains("libQt6Core")) << "the maps were read while it ran";
    for (const char* library :
         {"libQt6Gui", "libQt6Widgets", "libxcb", "libX11", "libwayland", "libEGL", "libGL"})
        EXPECT_FALSE(loaded.contains(library)) << library;
    ASSERT_TRUE(cli.waitForFinished(30'000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
}

TEST(CliFleet, EachControllerHasItsTrafficFileAndTheTickPaceGivesTheSameAnswers)
{
    QTemporaryDir folder;
    SimulatorProcess first, second;
    ASSERT_TRUE(first.start({"--set", "serial-number=CV-F1"}));
    ASSERT_TRUE(second.start({"--set", "serial-number=CV-F2"}));
    const QStringList ports = {"--port", first.linkPath(), "--port", second.linkPath()};

    // The {serial} placeholder expands for each controller into CV-F1.tsv and CV-F2.tsv in the
    // working folder.
    const CliRun replyPaced =
        runCli(QStringList{"info", "--traffic", "{serial}.tsv"} + ports, folder.path());
    ASSERT_EQ(replyPaced.exitCode, 0) << replyPaced.out.toStdString();
    for (const char* name : {"CV-F1.tsv", "CV-F2.tsv"}) {
        QFile traffic(folder.filePath(name));
        ASSERT_TRUE(traffic.open(QIODevice::ReadOnly)) << name;
        const QList<QByteArray> lines = traffic.readAll().trimmed().split('\n');
        // Eleven lines make one header plus five request and reply pairs, so info sends five
        // requests.
        ASSERT_EQ(lines.size(), 11) << "a header, five requests and their replies";
        // The columns are tab-separated; the first request is the A4h version read, and its reply
        // follows on the next line.
        EXPECT_TRUE(lines[1].contains("\tOut\tA4h Read version\t")) << lines[1].toStdString();
        EXPECT_TRUE(lines[2].contains("\tIn\tA4h Read version\t")) << lines[2].toStdString();
    }

    // One frame a tick, as the window: slower, and the same answers.
    const CliRun tickPaced = runCli(QStringList{"info", "--pace", "tick"} + ports, folder.path());
    EXPECT_EQ(tickPaced.exitCode, 0);
    // Only the text before the first blank line is compared, so any later part, such as the timed
    // summary, may differ between the two paces.
    const auto answers = [](const QString& out) { return out.left(out.indexOf("\n\n")); };
    EXPECT_EQ(answers(tickPaced.out), answers(replyPaced.out));
}

TEST(CliFleet, APortThatIsBusyOrVanishesFailsOnlyItsController)
{
    QTemporaryDir folder;
    SimulatorProcess good, busy, vanishing;
    ASSERT_TRUE(good.start({"--set", "serial-number=CV-OK"}));
    ASSERT_TRUE(busy.start());
    // A 100 ms reply delay keeps this controller mid-sequence when it is stopped 400 ms in.
    ASSERT_TRUE(vanishing.start({"--delay", "100"}));
    // The port is held open here, so the program's own open of it fails.
    QSerialPort holder(busy.linkPath()); // another program has the port
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();

    // A QProcess is used rather than runCli because the test must stop a simulator while the
    // program is still running.
    QProcess cli;
    cli.setWorkingDirectory(folder.path());
    cli.start(QStringLiteral(TUNEWRIGHT_CLI_PATH),
              {"read", "-o", "{serial}.json", "--port", good.linkPath(), "--port", busy.linkPath(),
               "--port", vanishing.linkPath(), "--report", "summary.csv"});
    ASSERT_TRUE(cli.waitForStarted());
    QTest::qWait(400); // the vanishing controller has answered a few requests by now
    // Stopping the simulator removes its port in the middle of an exchange.
    vanishing.stop();
    ASSERT_TRUE(cli.waitForFinished(30'000));

    // Both failures are port failures, so the worst outcome, and the exit code, is 4.
    EXPECT_EQ(cli.exitCode(), 4);
    QFile summary(folder.filePath("summary.csv"));
    ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = summary.readAll().trimmed().split('\n');
    // The file holds a header row and then one row per controller, in --port order.
    ASSERT_EQ(rows.size(), 4);
    // The number after the result matches that controller's own exit code: 0 for ok and 4 for a
    // port failure.
    EXPECT_TRUE(rows[1].contains(",CV-OK,ok,0,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(",port failed,4,")) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].contains(",port failed,4,")) << rows[3].toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("CV-OK.json")));
}

TEST(CliFleet, PortsFromAFileAndProbingSayWhichAnswer)
{
    QTemporaryDir folder;
    SimulatorProcess controller;
    ASSERT_TRUE(controller.start({"--set", "serial-number=CV-P1"}));
    const QString missing = folder.filePath("gone");
    QFile list(folder.filePath("ports.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The file holds a comment line, a port, a blank line and the missing path; only the two paths
    // are expected to be read as ports.
    list.write(("# the bench\n" + controller.linkPath() + "\n\n" + missing + "\n").toUtf8());
    list.close();

    const CliRun info = runCli({"info", "--ports-from", "ports.txt"}, folder.path());
    // The missing port fails, so the run exits with 4 even though CV-P1 answers.
    EXPECT_EQ(info.exitCode, 4);
    EXPECT_TRUE(info.out.contains(QRegularExpression("CV-P1 +ok"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(missing + ": the port could not be opened"));

    // Probing tries each baud rate on each port; the simulator answers at two of them.
    const CliRun probe =
        runCli({"ports", "--probe", controller.linkPath(), missing, "--timeout", "300"});
    EXPECT_EQ(probe.exitCode, 4) << probe.out.toStdString();
    EXPECT_TRUE(
        probe.out.contains(controller.linkPath() + ": a controller answers at 9600 and 19200 baud"))
        << probe.out.toStdString();
    EXPECT_TRUE(probe.out.contains("  19200 baud: version V1.07, serial number CV-P1"));
    EXPECT_TRUE(probe.out.contains(missing + ": no controller answered"));

    // Listing the ports with no other option exits with 0.
    EXPECT_EQ(runCli({"ports"}).exitCode, 0);
}
