#include "support/PortLocks.h"
#include "support/PseudoTerminal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

// The built console in a process of its own, connected to a pseudo-terminal by a scripted user
// (tests/scripted_user), then stopped from outside as a desktop session or a shell stops it.

namespace {

// Waits for the console to say it is connected, or to end.
bool waitForConnected(QProcess& console, QByteArray& output)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000 && console.state() != QProcess::NotRunning) {
        console.waitForReadyRead(100);
        output += console.readAll();
        if (output.contains("Connected\n")) return true;
    }
    return false;
}

} // namespace

TEST(CleanExit, StoppedBySignalWhileConnectedClosesThePortAndLeavesNoLock)
{
    const struct {
        const char* name;
        int signal;
    } signals_[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
    for (const auto& s : signals_) {
        SCOPED_TRACE(s.name);
        const std::unique_ptr<PseudoTerminal> pty = unlockedPseudoTerminal();
        ASSERT_TRUE(pty);
        QProcess console;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_PLUGIN_PATH", SCRIPTED_USER_PLUGINS);
        environment.insert("QT_QPA_GENERIC_PLUGINS", "tunewright-user:" + pty->slavePath());
        console.setProcessEnvironment(environment);
        console.setProcessChannelMode(QProcess::MergedChannels);
        console.start(TUNEWRIGHT_PATH, QStringList{});
        QByteArray output;
        ASSERT_TRUE(waitForConnected(console, output)) << output.toStdString();
        const QString lock = lockFileOf(pty->slavePath());
        ASSERT_FALSE(lock.isEmpty()) << "the connected console holds a lock";

        ::kill(static_cast<pid_t>(console.processId()), s.signal);
        ASSERT_TRUE(console.waitForFinished(30000));
        output += console.readAll();
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(console.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(QFile::exists(lock));
        QFile::remove(lock); // a failed run leaves no trace for the tests after it
    }
}
