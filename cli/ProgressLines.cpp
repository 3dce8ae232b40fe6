/*
 * Keeps one status line per port and redraws the whole block on standard error after each change.
 * It moves the cursor up over the lines last drawn and erases each line before rewriting it, and
 * clear erases the block the same way.
 */
#include "cli/ProgressLines.h"

#include "cli/Report.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {

// More controllers than this share one line: a block taller than the terminal cannot be redrawn.
constexpr int MostLines = 16;

} // namespace

ProgressLines::ProgressLines(const QStringList& ports)
    : terminal_(isatty(STDERR_FILENO) == 1), ports_(ports)
{
    for (int i = 0; i < ports.size(); ++i)
        lines_ << QString();
}

void ProgressLines::show(int index, const QString& text)
{
    if (!terminal_ || lines_[index] == text) return;
    if (text.startsWith(u'\n')) ++done_; // a result, not a step
    lines_[index] = text.trimmed();
    draw();
}

void ProgressLines::draw()
{
    QByteArray out;
    if (drawnLines_ > 0) out += "\x1b[" + QByteArray::number(drawnLines_) + "A";
    QStringList block;
    // Past MostLines ports the block shrinks to one count line; for example, 20 ports with 3
    // results give "3 of 20 controllers done".
    if (lines_.size() > MostLines) {
        block << QStringLiteral("%1 of %2 controllers done").arg(done_).arg(lines_.size());
    } else {
        for (int i = 0; i < lines_.size(); ++i)
            block << ports_[i] + QStringLiteral("  ") + lines_[i];
    }
    for (const QString& line : block)
        out += "\x1b[2K" + terminalSafe(line).toUtf8() + '\n';
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stderr);
    std::fflush(stderr);
    // Remembered so that the next draw or clear moves up by exactly this many lines.
    drawnLines_ = static_cast<int>(block.size());
}

void ProgressLines::clear()
{
    if (!terminal_ || drawnLines_ == 0) return;
    const QByteArray out = "\x1b[" + QByteArray::number(drawnLines_) + "A\x1b[J";
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stderr);
    std::fflush(stderr);
    drawnLines_ = 0;
}

} // namespace cli
