/*
 * Runs the command-line tool. It parses the arguments, answers help, version and port listing at
 * once, and checks any profile. It then drives a Fleet through the application's event loop and
 * reports its results. Each path returns its own exit code, and a run that reaches report prints
 * to standard output and may also save a JSON or CSV file.
 */
#include "cli/Fleet.h"
#include "cli/Invocation.h"
#include "cli/Ports.h"
#include "cli/Report.h"
#include "files/RegularFile.h"
#include "files/WholeFileWriter.h"
#include "session/ProfileFile.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Errors in the arguments go to standard error and end with the Usage exit code.
int usage(const QString& error)
{
    print(stderr,
          QStringLiteral("tunewright-cli: %1\nTry \"tunewright-cli --help\".\n").arg(error));
    return static_cast<int>(cli::ExitCode::Usage);
}

// Prints what a run came to and writes its report; the run's exit code.
int report(const cli::Invocation& run, const std::vector<cli::JobResult>& results)
{
    cli::ExitCode code = cli::overallCode(results);
    if (run.json)
        print(stdout, QString::fromUtf8(cli::jsonReport(run, results)));
    else
        print(stdout, cli::textReport(run, results));
    if (!run.report.isEmpty()) {
        // A name ending in .csv, in any letter case, gets the CSV summary; any other name gets the
        // JSON document.
        const QByteArray bytes = run.report.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                                     ? cli::csvReport(results)
                                     : cli::jsonReport(run, results);
        QString error;
        if (!files::writeWholeFile(run.report, bytes, &error)) {
            print(stderr, QStringLiteral("tunewright-cli: the report was not saved to %1: %2\n")
                              .arg(run.report, error));
            // A report that could not be saved combines FileRefused into the exit code through
            // mostSerious.
            code = cli::mostSerious(code, cli::ExitCode::FileRefused);
        }
    }
    return static_cast<int>(code);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tunewright-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TUNEWRIGHT_VERSION));

    QString error;
    const std::optional<cli::Invocation> run = cli::parseArguments(app.arguments().mid(1), &error);
    if (!run) return usage(error);
    using Command = cli::Invocation::Command;
    switch (run->command) {
    case Command::Help:
        print(stdout, cli::helpText());
        return 0;
    case Command::Version:
        print(stdout,
              QStringLiteral("tunewright-cli %1\n").arg(QStringLiteral(TUNEWRIGHT_VERSION)));
        return 0;
    case Command::Ports:
        // The ports command with no ports to probe only lists the ports and exits with 0. With
        // ports named, it probes them and reports like any other run.
        if (run->probePorts.isEmpty()) {
            print(stdout, cli::listPorts());
            return 0;
        }
        return report(*run, cli::probePorts(*run));
    default:
        break;
    }

    // A profile is checked whole before any controller is touched.
    std::optional<session::Profile> profile;
    if (!run->profile.isEmpty()) {
        const std::optional<QByteArray> bytes = files::readRegularFile(
            run->profile, session::MaxFileSize, QStringLiteral("a settings profile"), &error);
        // A file that cannot be read leaves profile empty, as does one that fails to decode, and
        // error holds the reason in either case.
        if (bytes) profile = session::decode(*bytes, &error);
        if (!profile) {
            print(stderr, QStringLiteral("tunewright-cli: the profile %1 was refused: %2. Nothing "
                                         "was sent.\n")
                              .arg(run->profile, error));
            return static_cast<int>(cli::ExitCode::FileRefused);
        }
    }

    cli::Fleet fleet(*run, profile ? &*profile : nullptr);
    // The connection is queued, so a finished signal emitted before exec still quits once the loop
    // runs.
    QObject::connect(&fleet, &cli::Fleet::finished, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    fleet.start();
    app.exec();
    return report(*run, fleet.results());
}
