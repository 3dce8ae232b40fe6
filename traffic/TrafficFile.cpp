#include "traffic/TrafficFile.h"

#include "files/WholeFileWriter.h"
#include "traffic/FrameText.h"
#include "traffic/TrafficRecord.h"

#include <QDateTime>

namespace traffic {

namespace {

constexpr qsizetype FlushSize = 1 << 20;

// A CSV field is quoted when it holds a separator or a quote; payload texts often hold commas.
void appendField(QByteArray& out, const QByteArray& field, FileFormat format)
{
    if (format == FileFormat::Csv &&
        (field.contains(',') || field.contains('"') || field.contains('\n'))) {
        out.append('"');
        for (const char c : field) {
            if (c == '"') out.append('"');
            out.append(c);
        }
        out.append('"');
    } else {
        out.append(field);
    }
}

void appendRow(QByteArray& out, const TrafficRecord& record, std::size_t frame, FileFormat format,
               IsoTimeWriter& times)
{
    const char separator = format == FileFormat::Csv ? ',' : '\t';
    const FrameEntry& entry = record.entry(frame);
    const std::uint8_t* bytes = record.bytes(frame);
    QByteArray payload;
    appendPayloadUtf8(payload, entry, bytes);

    times.append(out, entry.msecsSinceEpoch);
    out.append(separator);
    out.append(direction(entry.verdict).toLatin1()).append(separator);
    appendField(out, commandLabel(entry.command).toLatin1(), format);
    out.append(separator).append(QByteArray::number(entry.length)).append(separator);
    appendHex(out, bytes, entry.length);
    out.append(separator);
    appendField(out, payload, format);
    out.append(separator);
    appendField(out, verdictText(entry.verdict).toLatin1(), format);
    out.append('\n');
}

} // namespace

FileFormat formatForFile(const QString& path)
{
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? FileFormat::Csv
                                                                      : FileFormat::TabSeparated;
}

bool saveTraffic(const QString& path, FileFormat format, const TrafficRecord& record,
                 const std::vector<std::uint32_t>* frames, QString* error)
{
    files::WholeFileWriter file(path);
    if (!file.open()) {
        if (error) *error = file.errorString();
        return false;
    }
    QByteArray out;
    const char separator = format == FileFormat::Csv ? ',' : '\t';
    for (int c = 0; c < static_cast<int>(Column::Count); ++c) {
        if (c != 0) out.append(separator);
        out.append(columnTitle(static_cast<Column>(c)).toLatin1());
    }
    out.append('\n');

    IsoTimeWriter times;
    const std::size_t count = frames ? frames->size() : record.size();
    for (std::size_t i = 0; i < count; ++i) {
        appendRow(out, record, frames ? (*frames)[i] : i, format, times);
        if (out.size() >= FlushSize) {
            file.write(out);
            out.clear();
        }
    }
    file.write(out);
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace traffic
