/*
 * Runs tunewright-cli read on a set of ports and gathers one result per controller. runCliRead
 * spawns the program, then takes its wall and CPU time and parses the JSON report from its
 * standard output. For each controller in the report it opens the traffic file named by that
 * controller's serialNumber. readTraffic checks that file against the report's bytesOnLine, keeps
 * the outgoing frames as requests and derives the line-time floor. Any failure prints a reason
 * with the start of the program's standard error and yields nothing.
 */
#include "CliRead.h"

#include "ChildProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// The traffic file's columns that count here (Time, Direction, Command, Length, Bytes, ...).
constexpr int DirectionColumn = 1;
constexpr int LengthColumn = 3;
constexpr int BytesColumn = 4;
// Files above 1 MiB are refused rather than read whole.
constexpr qint64 MaxTrafficFileBytes = 1 << 20;

// The floor and the requests of a saved traffic file; nothing when it cannot be read as one, or
// its bytes are not those the report counted.
std::optional<ControllerRead> readTraffic(const QString& path, qint64 bytesOnLine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxTrafficFileBytes) return std::nullopt;
    const QList<QByteArray> lines = file.readAll().split('\n');
    ControllerRead read;
    qint64 bytes = 0;
    // Row 0 holds the column titles.
    for (qsizetype i = 1; i < lines.size(); ++i) { // after the titles
        if (lines[i].isEmpty()) continue;
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() <= BytesColumn) return std::nullopt;
        bool ok = false;
        const int length = fields[LengthColumn].toInt(&ok);
        const QByteArray frame = QByteArray::fromHex(fields[BytesColumn]);
        // The Length column must equal the decoded byte count, which also rejects unreadable hex.
        if (!ok || frame.size() != length) return std::nullopt;
        bytes += length;
        // Bytes in both directions count toward the floor, but only Out rows are kept as requests.
        if (fields[DirectionColumn] == "Out") read.requests.push_back(frame);
    }
    // A missing bytesOnLine arrives as -1, which never matches the sum.
    if (bytes != bytesOnLine || read.requests.empty()) return std::nullopt;
    // For example, one 53-byte reply alone gives 53 × 10 / 9600 ≈ 0.0552 s.
    read.floor = double(bytes) * LineSecondsPerByte;
    return read;
}

void complain(const QString& why, const QString& errorFile)
{
    QFile errors(errorFile);
    // At most 4096 bytes of the error file are shown; an unreadable file shows nothing.
    const QByteArray said = errors.open(QIODevice::ReadOnly) ? errors.read(4096) : QByteArray();
    std::fprintf(stderr, "tunewright-cli read: %s\n%s\n", qPrintable(why), said.constData());
}

} // namespace

std::optional<CliRead> runCliRead(const QStringList& ports, const QString& folder)
{
    QStringList arguments = {QStringLiteral("read")};
    for (const QString& port : ports)
        arguments << QStringLiteral("--port") << port;
    // The traffic files are read back below as folder/<serialNumber>.tsv, so the {serial} pattern
    // must name them that way.
    arguments << QStringLiteral("-o") << folder + QStringLiteral("/{serial}.json")
              << QStringLiteral("--traffic") << folder + QStringLiteral("/{serial}.tsv")
              << QStringLiteral("--gap") << QStringLiteral("0") << QStringLiteral("--baud")
              << QString::number(LineRateBaud) << QStringLiteral("--json");
    const QString errorFile = folder + QStringLiteral("/stderr.txt");
    ChildProcess cli(CLI_PROGRAM, arguments, errorFile);
    // When finish fails, exitCode is still -1, and that is the figure printed.
    if (!cli.finish() || cli.exitCode() != 0) {
        complain(QStringLiteral("exit code %1").arg(cli.exitCode()), errorFile);
        return std::nullopt;
    }
    CliRead run;
    run.wall = cli.wallSeconds();
    run.cpu = cli.cpuSeconds();
    const QJsonArray controllers = QJsonDocument::fromJson(cli.output())
                                       .object()
                                       .value(QStringLiteral("controllers"))
                                       .toArray();
    for (const QJsonValue& value : controllers) {
        const QJsonObject controller = value.toObject();
        const QString traffic =
            QStringLiteral("%1/%2.tsv")
                .arg(folder, controller.value(QStringLiteral("serialNumber")).toString());
        std::optional<ControllerRead> read =
            readTraffic(traffic, controller.value(QStringLiteral("bytesOnLine")).toInteger(-1));
        if (!read) {
            complain(QStringLiteral("no traffic file as its report says at %1").arg(traffic),
                     errorFile);
            return std::nullopt;
        }
        // A missing exchangeSeconds reads as 0.
        read->exchange = controller.value(QStringLiteral("exchangeSeconds")).toDouble();
        run.controllers.push_back(std::move(*read));
    }
    // The report must name exactly one controller per port.
    if (run.controllers.size() != std::size_t(ports.size())) {
        complain(QStringLiteral("a report on %1 controllers").arg(run.controllers.size()),
                 errorFile);
        return std::nullopt;
    }
    return run;
}
