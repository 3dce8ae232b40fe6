#include "files/FileRefusals.h"

#include <sys/stat.h>
#include <system_error>

namespace files {
namespace {

struct Kind {
    mode_t type; // the S_IFMT bits
    const char* refusal;
};

constexpr Kind Kinds[] = {
    {S_IFDIR, "%1 is a folder, not a file"},  {S_IFIFO, "%1 is a FIFO, not a file"},
    {S_IFSOCK, "%1 is a socket, not a file"}, {S_IFCHR, "%1 is a device, not a file"},
    {S_IFBLK, "%1 is a device, not a file"},  {S_IFLNK, "%1 is a symbolic link, not a file"},
};

} // namespace

QString systemReason(int errorNumber)
{
    // libstdc++ takes the text from strerror_r, which a background save may call too.
    return QString::fromLocal8Bit(std::generic_category().message(errorNumber));
}

QString notARegularFile(const QString& path, mode_t mode)
{
    if (S_ISREG(mode)) return {};
    for (const Kind& kind : Kinds)
        if ((mode & S_IFMT) == kind.type) return QString::fromLatin1(kind.refusal).arg(path);
    return QStringLiteral("%1 is not a regular file").arg(path);
}

} // namespace files
