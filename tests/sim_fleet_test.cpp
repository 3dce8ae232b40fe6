#include "sim_line.h"

#include "sim/Frame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr int HangGuardMs = SimLine::HangGuardMs;
constexpr int FleetSize = 3;

const CorvanSim::Bytes SerialNumberRequest{0x02, 0x01, 0xA7, 0x00, 0x03, 0xA7};

bool running(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// scripts/sim-fleet.sh with three simulators in a temporary folder.
class SimFleet : public ::testing::Test {
protected:
    SimFleet()
    {
        // The script starts with the stop signals at their defaults, as from a terminal,
        // whatever this process inherited: a shell cannot catch a signal it started ignored.
        fleet.setChildProcessModifier([] {
            for (const int signal : {SIGINT, SIGTERM, SIGHUP})
                std::signal(signal, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
        });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CORVAN_SIM", CORVAN_SIM_PATH);
        environment.remove("SERIAL_PREFIX");
        fleet.setProcessEnvironment(environment);
    }

    void TearDown() override
    {
        if (fleet.state() != QProcess::NotRunning) {
            fleet.terminate();
            fleet.waitForFinished(HangGuardMs);
        }
    }

    // Starts the fleet and returns its simulators' process ids once it says they are ready.
    std::vector<pid_t> start(const QStringList& simulatorOptions)
    {
        fleet.start("bash",
                    QStringList{CORVAN_SIM_FLEET_PATH, QString::number(FleetSize), folder.path()} +
                        simulatorOptions);
        while (!output.contains("ready") && fleet.waitForReadyRead(HangGuardMs))
            output += QString::fromLocal8Bit(fleet.readAllStandardOutput());
        EXPECT_TRUE(output.contains(QString::number(FleetSize) + " simulated controllers ready"))
            << output.toStdString() << fleet.readAllStandardError().toStdString();
        QFile pids(folder.filePath("fleet.pids"));
        std::vector<pid_t> read;
        if (pids.open(QIODevice::ReadOnly))
            for (const QByteArray& line : pids.readAll().split('\n'))
                if (!line.isEmpty()) read.push_back(pid_t(line.toInt()));
        return read;
    }

    QString link(int k) const { return folder.filePath(QString("ctl-%1").arg(k)); }

    QTemporaryDir folder;
    QProcess fleet;
    QString output;
};

} // namespace

// Each simulator answers on its own link with its own serial number; a stop signal to the
// script, Ctrl-C or TERM, ends every simulator and leaves no link, not even that of one that
// was killed outright.
TEST_F(SimFleet, StartsDistinctControllersOnStableLinksAndStopsThemAll)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        output.clear();
        const std::vector<pid_t> pids = start({"--line-rate", "19200"});
        ASSERT_EQ(pids.size(), std::size_t(FleetSize));
        for (int k = 1; k <= FleetSize; ++k) {
            SimLine line(link(k));
            ASSERT_TRUE(line.isOpen()) << link(k).toStdString();
            line.send(SerialNumberRequest);
            const auto expected = CorvanSim::buildFrame(
                0x01, CorvanSim::Ack, QString("CV-SIM-%1").arg(k, 3, 10, QChar('0')).toStdString());
            EXPECT_EQ(line.receive(expected.size()), expected) << k;
        }

        ::kill(pids.back(), SIGKILL);
        ::kill(pid_t(fleet.processId()), signal);
        ASSERT_TRUE(fleet.waitForFinished(HangGuardMs));
        EXPECT_EQ(fleet.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(fleet.exitCode(), signal);
        for (const pid_t pid : pids)
            EXPECT_FALSE(running(pid)) << pid;
        for (int k = 1; k <= FleetSize; ++k)
            EXPECT_FALSE(QFileInfo(link(k)).isSymLink()) << k;
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("fleet.pids")));
    }
}

TEST_F(SimFleet, RefusesAFleetSizeItCannotStart)
{
    for (const char* size : {"0", "x", "65", ""}) {
        fleet.start("bash", {CORVAN_SIM_FLEET_PATH, size, folder.path()});
        ASSERT_TRUE(fleet.waitForFinished(HangGuardMs));
        EXPECT_EQ(fleet.exitCode(), 2) << size;
        EXPECT_TRUE(fleet.readAllStandardError().startsWith("Usage: ")) << size;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{});
    }
}
