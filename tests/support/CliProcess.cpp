/*
 * Runs the command-line tool to its end and collects its exit code, and both of its output streams
 * as UTF-8.
 */
#include "support/CliProcess.h"

#include <QProcess>

CliRun runCli(const QStringList& arguments, const QString& folder)
{
    QProcess cli;
    if (!folder.isEmpty()) cli.setWorkingDirectory(folder);
    cli.setStandardInputFile(QProcess::nullDevice());
    cli.start(QStringLiteral(TUNEWRIGHT_CLI_PATH), arguments);
    CliRun run;
    // A run that times out is killed and reaped before returning, with exitCode left at -1 and the
    // timeout message in err.
    if (!cli.waitForFinished(60'000)) {
        cli.kill();
        cli.waitForFinished();
        run.err = QStringLiteral("the command line did not end within a minute");
        return run;
    }
    // A crashed run reports -1 instead of the value exitCode() would give.
    run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    run.out = QString::fromUtf8(cli.readAllStandardOutput());
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}
