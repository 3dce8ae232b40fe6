/*
 * Runs corvan-sim as a child process. start links its pseudo-terminal inside the temporary folder
 * and waits for the first line; stop terminates the process and waits for it to end.
 */
#include "support/SimulatorProcess.h"

#include <QTest>

bool SimulatorProcess::start(const QStringList& options)
{
    if (!folder_.isValid()) return false;
    linkPath_ = folder_.filePath(QStringLiteral("corvan"));
    process_.start(QStringLiteral(CORVAN_SIM_PATH),
                   QStringList{QStringLiteral("--link"), linkPath_} + options);
    if (!process_.waitForStarted()) return false;
    // The first line says the port is served.
    if (!QTest::qWaitFor([this] { return process_.canReadLine(); }, 10'000)) return false;
    // Any other first line counts as a failed start.
    return process_.readLine().startsWith("Simulated controller on ");
}

void SimulatorProcess::stop()
{
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished();
}
