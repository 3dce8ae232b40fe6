/*
 * Builds what a finished run reports from its JobResults: a text report of each controller's
 * output followed by an aligned summary table, a JSON document, and a CSV summary. overallCode
 * folds every result through mostSerious, and jsonReport puts that code at the top of its
 * document. Text output passes through terminalSafe before it is returned; JSON and CSV do not.
 */
#include "cli/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace cli {
namespace {

// Help and Version have no report name and give an empty string.
QString commandName(Invocation::Command command)
{
    switch (command) {
    case Invocation::Command::Ports:
        return QStringLiteral("ports");
    case Invocation::Command::Info:
        return QStringLiteral("info");
    case Invocation::Command::Read:
        return QStringLiteral("read");
    case Invocation::Command::Write:
        return QStringLiteral("write");
    case Invocation::Command::Verify:
        return QStringLiteral("verify");
    case Invocation::Command::Send:
        return QStringLiteral("send");
    case Invocation::Command::Help:
    case Invocation::Command::Version:
        break;
    }
    return {};
}

QString seconds(double s)
{
    return QString::number(s, 'f', 2) + QStringLiteral(" s");
}

// Quotes a field only when it holds a comma, a quote or a newline, and doubles each quote inside
// it; for example, say "hi", ok becomes "say ""hi"", ok".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace

ExitCode overallCode(const std::vector<JobResult>& results)
{
    ExitCode code = ExitCode::Ok;
    for (const JobResult& result : results)
        code = mostSerious(code, result.code);
    return code;
}

// Replaces with '?' the C0 controls other than newline (tab and escape included), DEL, and the C1
// range 0x80 to 0x9F.
QString terminalSafe(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe)
        if ((c.unicode() < 0x20 && c != u'\n') || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = u'?';
    return safe;
}

QString textReport(const Invocation& run, const std::vector<JobResult>& results)
{
    QString out;
    for (const JobResult& result : results) {
        out += QStringLiteral("%1: %2\n").arg(result.port, result.message);
        out += result.text;
    }
    // A successful info on one controller prints only its own lines, without the summary table.
    if (run.command == Invocation::Command::Info && results.size() == 1 &&
        results.front().code == ExitCode::Ok)
        return terminalSafe(out);

    // The summary, its columns as wide as their widest entry.
    const QStringList heads = {QStringLiteral("PORT"), QStringLiteral("SERIAL NUMBER"),
                               QStringLiteral("RESULT"), QStringLiteral("DIFFERENCES"),
                               QStringLiteral("TIME")};
    std::vector<QStringList> rows = {heads};
    // The DIFFERENCES column counts differences only for commands that compare, and shows "-" for
    // the rest.
    const bool compares =
        run.command == Invocation::Command::Write || run.command == Invocation::Command::Verify;
    for (const JobResult& result : results)
        rows.push_back({result.port,
                        result.serialNumber.isEmpty() ? QStringLiteral("-") : result.serialNumber,
                        resultWord(result.code),
                        compares ? QString::number(result.differences.size()) : QStringLiteral("-"),
                        seconds(result.seconds)});
    // Every row has as many fields as heads, so widths has one entry per column.
    std::vector<qsizetype> widths(heads.size(), 0);
    for (const QStringList& row : rows)
        for (int i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    out += u'\n';
    for (const QStringList& row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i].leftJustified(widths[i] + 2) : row[i];
        out += line + u'\n';
    }
    return terminalSafe(out);
}

QByteArray jsonReport(const Invocation& run, const std::vector<JobResult>& results)
{
    QJsonArray controllers;
    for (const JobResult& result : results) {
        // Starts from the result's own details, so any detail sharing a key with a field below is
        // replaced by that field.
        QJsonObject o = result.details;
        o.insert(QStringLiteral("port"), result.port);
        // A missing serial number is written as JSON null rather than as an empty string.
        o.insert(QStringLiteral("serialNumber"), result.serialNumber.isEmpty()
                                                     ? QJsonValue(QJsonValue::Null)
                                                     : QJsonValue(result.serialNumber));
        o.insert(QStringLiteral("result"), resultWord(result.code));
        o.insert(QStringLiteral("exitCode"), static_cast<int>(result.code));
        o.insert(QStringLiteral("message"), result.message);
        if (run.command == Invocation::Command::Write || run.command == Invocation::Command::Verify)
            o.insert(QStringLiteral("differences"), QJsonArray::fromStringList(result.differences));
        o.insert(QStringLiteral("seconds"), result.seconds);
        o.insert(QStringLiteral("exchangeSeconds"), result.exchangeSeconds);
        o.insert(QStringLiteral("bytesOnLine"), result.bytesOnLine);
        controllers.append(o);
    }
    const QJsonObject document{
        {QStringLiteral("command"), commandName(run.command)},
        {QStringLiteral("exitCode"), static_cast<int>(overallCode(results))},
        {QStringLiteral("controllers"), controllers},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QByteArray csvReport(const std::vector<JobResult>& results)
{
    // Unlike the text and JSON reports, the CSV always gives a differences count, which is zero
    // when the list is empty, and it writes seconds with three decimals where the text shows two.
    QString out = QStringLiteral("port,serialNumber,result,exitCode,differences,seconds,message\n");
    for (const JobResult& result : results)
        out += QStringList{csvField(result.port),
                           csvField(result.serialNumber),
                           resultWord(result.code),
                           QString::number(static_cast<int>(result.code)),
                           QString::number(result.differences.size()),
                           QString::number(result.seconds, 'f', 3),
                           csvField(result.message)}
                   .join(u',') +
               u'\n';
    return out.toUtf8();
}

} // namespace cli
