#pragma once

#include <QByteArrayView>
#include <QString>

struct stat;

namespace files {

// Writes a file whole or not at all: into a temporary file beside it, renamed over it only once
// every byte is on the disk, so a full disk or a failed write leaves the old file as it was.
// Only a regular file (or a new name) is replaced; a symbolic link is written through. Errors are
// the system's reasons, the first one kept.
class WholeFileWriter {
public:
    explicit WholeFileWriter(QString path);
    ~WholeFileWriter(); // cancels unless committed
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Checks the target and makes the temporary file.
    bool open();
    // False once anything failed; later writes then do nothing and commit() fails.
    bool write(QByteArrayView bytes);
    // Puts the bytes on the disk and in the target's place; the target is untouched on failure.
    bool commit();
    // Removes the temporary file; the target stays as it was.
    void cancel();
    QString errorString() const { return error_; }

private:
    bool fail(const QString& reason);
    bool failWithErrno(); // the reason of the system call that just failed
    bool keepOwnerAndMode(const struct stat& old);

    QString path_;
    QByteArray target_;    // the file replaced: path_ with its symbolic links followed
    QByteArray temporary_; // empty while there is none
    int fd_ = -1;
    QString error_;
};

// The whole of bytes at path, or the file there as it was; on failure *error says why.
bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* error);

} // namespace files
