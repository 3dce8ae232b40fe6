#include "files/WholeFileWriter.h"

#include "files/FileRefusals.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace files {
namespace {

constexpr int MaxLinkDepth = 40; // as the kernel follows, before ELOOP
constexpr int MaxNameAttempts = 100;
constexpr qsizetype MaxBaseBytes = 200; // of the target's name in the temporary one (NAME_MAX 255)
constexpr mode_t NewFileMode = 0666;    // less the umask, as any program creates a file
constexpr mode_t PermissionBits = 07777;

QByteArray folderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

// name with its symbolic links followed as far as they lead. A link to a name that does not
// exist yet leads to that name, which the save creates. Nothing when a link cannot be read.
std::optional<QByteArray> followLinks(QByteArray name)
{
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), target.size());
        if (length < 0) return std::nullopt;
        if (length == target.size()) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        target.truncate(length);
        name = target.startsWith('/') ? target : folderOf(name) + '/' + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Best effort: the rename reaches the disk with the folder; the bytes already have.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

WholeFileWriter::WholeFileWriter(QString path) : path_(std::move(path)) {}

WholeFileWriter::~WholeFileWriter()
{
    cancel();
}

bool WholeFileWriter::open()
{
    if (fd_ >= 0 || !error_.isEmpty()) return false;
    const std::optional<QByteArray> target = followLinks(QFile::encodeName(path_));
    if (!target) return failWithErrno();
    target_ = *target;
    struct stat old {};
    const bool replacing = ::lstat(target_.constData(), &old) == 0;
    if (!replacing && errno != ENOENT) return failWithErrno();
    // Renaming over a device node or a FIFO would put a plain file in its place.
    if (replacing) {
        if (const QString refusal = notARegularFile(path_, old.st_mode); !refusal.isEmpty())
            return fail(refusal);
    }

    const qsizetype slash = target_.lastIndexOf('/');
    const QByteArray base = target_.mid(slash + 1).left(MaxBaseBytes);
    for (int attempt = 0; attempt < MaxNameAttempts && fd_ < 0; ++attempt) {
        temporary_ = folderOf(target_) + "/." + base + '.' +
                     QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".part";
        fd_ = ::open(temporary_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                     NewFileMode);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temporary_.clear(); // not ours: it was never made, or another's of the same name
        return failWithErrno();
    }
    return !replacing || keepOwnerAndMode(old);
}

bool WholeFileWriter::keepOwnerAndMode(const struct stat& old)
{
    struct stat made {};
    if (::fstat(fd_, &made) != 0) return failWithErrno();
    // Only root may give a file to another owner; anyone else keeps at least its group if allowed.
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd_, old.st_uid, old.st_gid) != 0)
        (void)!::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    // Before any byte is written, so that a private file's contents are never readable by others.
    if ((made.st_mode & PermissionBits) != (old.st_mode & PermissionBits) &&
        ::fchmod(fd_, old.st_mode & PermissionBits) != 0)
        return failWithErrno();
    return true;
}

bool WholeFileWriter::write(QByteArrayView bytes)
{
    if (fd_ < 0) return fail(systemReason(EBADF));
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failWithErrno();
        if (n == 0) return fail(systemReason(ENOSPC)); // a regular file that takes nothing is full
        data += n;
        left -= n;
    }
    return true;
}

bool WholeFileWriter::commit()
{
    if (fd_ < 0) return fail(systemReason(EBADF));
    if (::fsync(fd_) != 0) return failWithErrno();
    // Linux releases the descriptor even when close reports EINTR; any other error is a lost write.
    if (::close(std::exchange(fd_, -1)) != 0 && errno != EINTR) return failWithErrno();
    if (::rename(temporary_.constData(), target_.constData()) != 0) return failWithErrno();
    temporary_.clear();
    syncFolder(folderOf(target_));
    return true;
}

void WholeFileWriter::cancel()
{
    if (fd_ < 0 && temporary_.isEmpty()) return;
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temporary_.isEmpty()) ::unlink(temporary_.constData());
    temporary_.clear();
    if (error_.isEmpty()) error_ = systemReason(ECANCELED);
}

bool WholeFileWriter::fail(const QString& reason)
{
    if (error_.isEmpty()) error_ = reason;
    cancel();
    return false;
}

bool WholeFileWriter::failWithErrno()
{
    return fail(systemReason(errno));
}

bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* error)
{
    WholeFileWriter file(path);
    if (file.open() && file.write(bytes) && file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

} // namespace files
