#include "cli/ProgressLines.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

ProgressLines::ProgressLines(const QStringList& ports)
    : terminal_(isatty(STDERR_FILENO) == 1), ports_(ports)
{
    for (int i = 0; i < ports.size(); ++i)
        lines_ << QString();
}

void ProgressLines::show(int index, const QString& text)
{
    if (!terminal_) return;
    lines_[index] = text;
    draw();
}

void ProgressLines::draw()
{
    QByteArray out;
    if (drawn_) out += "\x1b[" + QByteArray::number(lines_.size()) + "A";
    for (int i = 0; i < lines_.size(); ++i)
        out += "\x1b[2K" + (ports_[i] + QStringLiteral("  ") + lines_[i]).toUtf8() + '\n';
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

} // namespace cli
