#include "files/RegularFile.h"

#include "files/FileRefusals.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

constexpr qint64 ReadChunk = 64 * 1024; // bytes

// Up to limit bytes from fd, or the system's reason in *error.
std::optional<QByteArray> readUpTo(int fd, qint64 limit, QString* error)
{
    QByteArray bytes;
    qint64 done = 0;
    while (done < limit) {
        bytes.resize(done + std::min(limit - done, ReadChunk));
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = systemReason(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, const QString& what,
                                          QString* error)
{
    QString why;
    const QString tooLarge = QStringLiteral("%1 is too large for %2").arg(path, what);
    const auto refuse = [&](const struct stat& st) {
        why = notARegularFile(path, st.st_mode);
        if (why.isEmpty() && st.st_size > maxBytes) why = tooLarge;
        return !why.isEmpty();
    };
    const QByteArray name = QFile::encodeName(path);
    std::optional<QByteArray> bytes;
    struct stat st {};
    // A device is never opened: opening one can already act (a serial port raises its lines).
    if (::stat(name.constData(), &st) != 0) {
        why = systemReason(errno);
    } else if (!refuse(st)) {
        // Without O_NONBLOCK a FIFO put in the file's place meanwhile would wait for a writer.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            why = systemReason(errno);
        } else {
            if (::fstat(fd, &st) != 0)
                why = systemReason(errno);
            else if (!refuse(st))
                bytes = readUpTo(fd, maxBytes + 1, &why); // one more tells a file that grew
            ::close(fd);
        }
    }
    if (bytes && bytes->size() > maxBytes) {
        why = tooLarge;
        bytes.reset();
    }
    if (!bytes && error) *error = why;
    return bytes;
}

} // namespace files
