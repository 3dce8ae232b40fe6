/*
 * Writes a TrafficSnapshot as CSV or tab-separated text: a header of column titles, then one row
 * per frame, which appendRow builds in a buffer. The buffer goes to a WholeFileWriter whenever it
 * reaches 1 MiB. At each of those points the optional SaveControl gets the count of frames written
 * and is checked for a cancel. A cancel calls the writer's cancel and returns before commit, and
 * only commit's result decides Saved or Failed.
 */
#include "traffic/TrafficFile.h"

#include "files/WholeFileWriter.h"
#include "link/FrameHelpers.h"
#include "traffic/FrameText.h"
#include "traffic/TrafficSnapshot.h"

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

// Fields go in the order Time, Direction, Command, Length, Bytes, Text, Verdict. The command,
// payload text and verdict pass through appendField; the others are written bare.
void appendRow(QByteArray& out, const TrafficSnapshot& frames, std::size_t frame, FileFormat format,
               IsoTimeWriter& times)
{
    const char separator = format == FileFormat::Csv ? ',' : '\t';
    const FrameEntry& entry = frames.entry(frame);
    const std::uint8_t* bytes = frames.bytes(frame);
    QByteArray payload;
    appendPayloadUtf8(payload, entry, bytes);

    times.append(out, entry.msecsSinceEpoch);
    out.append(separator);
    out.append(direction(entry.verdict).toLatin1()).append(separator);
    appendField(out, commandLabel(entry.command).toLatin1(), format);
    out.append(separator).append(QByteArray::number(entry.length)).append(separator);
    frames::appendHex(out, bytes, entry.length);
    out.append(separator);
    appendField(out, payload, format);
    out.append(separator);
    appendField(out, verdictText(entry.verdict).toLatin1(), format);
    out.append('\n');
}

} // namespace

FileFormat formatForFile(const QString& path)
{
    // The match ignores case, so "log.CSV" is saved as CSV.
    return path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? FileFormat::Csv
                                                                      : FileFormat::TabSeparated;
}

SaveOutcome saveTraffic(const QString& path, FileFormat format, const TrafficSnapshot& frames,
                        SaveControl* control, QString* error)
{
    files::WholeFileWriter file(path);
    if (!file.open()) {
        if (error) *error = file.errorString();
        return SaveOutcome::Failed;
    }
    QByteArray out;
    const char separator = format == FileFormat::Csv ? ',' : '\t';
    for (int c = 0; c < static_cast<int>(Column::Count); ++c) {
        if (c != 0) out.append(separator);
        out.append(columnTitle(static_cast<Column>(c)).toLatin1());
    }
    out.append('\n');

    // Asked between two chunks, so that a cancel is seen within milliseconds.
    const auto cancelled = [&](std::size_t written) {
        if (!control) return false;
        control->framesWritten.store(written, std::memory_order_relaxed);
        if (!control->cancelRequested.load(std::memory_order_relaxed)) return false;
        file.cancel();
        return true;
    };
    IsoTimeWriter times;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        appendRow(out, frames, i, format, times);
        if (out.size() >= FlushSize) {
            // After a failed write (a full disk) the rest would go nowhere: commit says why.
            if (!file.write(out)) break;
            out.clear();
            if (cancelled(i + 1)) return SaveOutcome::Cancelled;
        }
    }
    // Writes the last partial chunk. A cancel that arrives after it still returns Cancelled before
    // commit.
    file.write(out);
    if (cancelled(frames.size())) return SaveOutcome::Cancelled;
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

} // namespace traffic
