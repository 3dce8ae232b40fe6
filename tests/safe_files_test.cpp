#include "support/FifoWatchdog.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include "files/RegularFile.h"
#include "files/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray OldBytes = "the file as it was\n";
const QByteArray NewBytes = QByteArray(100, 'n') + '\n';
constexpr rlim_t Unlimited = RLIM_INFINITY;

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(nameOf(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode;
}

// Everything in a folder and below it that a save could change: each entry's kind and
// permissions, a file's bytes, a link's target. Equal before and after: nothing was touched and
// nothing was left behind.
QMap<QString, QString> snapshot(const QString& folder)
{
    QMap<QString, QString> entries;
    const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& info : QDir(folder).entryInfoList(all)) {
        const mode_t mode = modeOf(info.filePath());
        QString state = QString::number(mode, 8);
        if (S_ISLNK(mode))
            state += " -> " + info.symLinkTarget();
        else if (S_ISREG(mode))
            state += ' ' + QString::fromLatin1(readBytes(info.filePath()).toHex());
        else if (S_ISDIR(mode) && info.isReadable())
            for (auto [name, inner] : snapshot(info.filePath()).asKeyValueRange())
                entries.insert(info.fileName() + '/' + name, inner);
        entries.insert(info.fileName(), state);
    }
    return entries;
}

// While it lives this thread is held to file permissions as any user is, root included: the
// capabilities that pass over them leave its effective set (and come back from the permitted).
class HeldToPermissions {
public:
    HeldToPermissions()
    {
        EXPECT_EQ(syscall(SYS_capget, &header_, saved_), 0);
        __user_cap_data_struct held[2] = {saved_[0], saved_[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            held[cap / 32].effective &= ~(1u << (cap % 32));
        EXPECT_EQ(syscall(SYS_capset, &header_, held), 0);
    }
    ~HeldToPermissions() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

// The special files a path can name, made in a test's own folder.
QString makeFifo(const QString& path)
{
    EXPECT_EQ(mkfifo(nameOf(path).constData(), 0600), 0);
    return path;
}

QString makeSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = nameOf(path);
    EXPECT_LT(size_t(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    return path;
}

// A null device of the test's own where the system lets it make one (root); otherwise the
// system's, which such a user cannot replace even if a save tried.
QString makeDevice(const QString& path)
{
    if (mknod(nameOf(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) return path;
    EXPECT_NE(geteuid(), 0u) << "root could not make a device node";
    return QStringLiteral("/dev/null");
}

QString makeLink(const QString& target, const QString& path)
{
    EXPECT_TRUE(QFile::link(target, path));
    return path;
}

QString oldFile(const QString& path, mode_t mode = 0644)
{
    writeBytes(path, OldBytes);
    EXPECT_EQ(chmod(nameOf(path).constData(), mode), 0);
    return path;
}

using Place = std::function<QString(const QDir&)>; // makes what a path names; the path

struct Refusal {
    const char* what;
    Place place;
    QString error; // %1: the path
    rlim_t room = Unlimited;
    bool heldToPermissions = false;
};

} // namespace

// Each failure, whether the target is refused or a write fails on the way, gives its reason and
// leaves everything in the folder as it was, with no temporary file left behind. The bytes go in
// two writes whose results are not looked at, as a save that formats as it goes does: the first
// failure is what commit reports.
TEST(WholeFileWriter, AFailureLeavesEverythingAsItWasAndSaysWhy)
{
    const Refusal cases[] = {
        {"no room for a new file", [](const QDir& d) { return d.filePath("new.txt"); },
         "File too large", 0},
        {"no room over an old file", [](const QDir& d) { return oldFile(d.filePath("old.txt")); },
         "File too large", 0},
        {"room for a part of the first write",
         [](const QDir& d) { return oldFile(d.filePath("old.txt")); }, "File too large", 30},
        {"room for the first write only",
         [](const QDir& d) { return oldFile(d.filePath("old.txt")); }, "File too large",
         rlim_t(NewBytes.size() / 2)},
        {"room for all but the end of the last write",
         [](const QDir& d) { return oldFile(d.filePath("old.txt")); }, "File too large",
         rlim_t(NewBytes.size() - 10)},
        {"FIFO", [](const QDir& d) { return makeFifo(d.filePath("fifo")); },
         "%1 is a FIFO, not a file"},
        {"device", [](const QDir& d) { return makeDevice(d.filePath("null")); },
         "%1 is a device, not a file"},
        {"socket", [](const QDir& d) { return makeSocket(d.filePath("socket")); },
         "%1 is a socket, not a file"},
        {"folder",
         [](const QDir& d) {
             d.mkdir("inner");
             return d.filePath("inner");
         },
         "%1 is a folder, not a file"},
        {"link to a FIFO",
         [](const QDir& d) { return makeLink(makeFifo(d.filePath("fifo")), d.filePath("link")); },
         "%1 is a FIFO, not a file"},
        {"links in a loop",
         [](const QDir& d) {
             makeLink(d.filePath("b"), d.filePath("a"));
             return makeLink(d.filePath("a"), d.filePath("b"));
         },
         "Too many levels of symbolic links"},
        {"missing folder", [](const QDir& d) { return d.filePath("none/new.txt"); },
         "No such file or directory"},
        {"a file in the way of a folder",
         [](const QDir& d) { return oldFile(d.filePath("old.txt")) + "/new.txt"; },
         "Not a directory"},
        {"read-only folder",
         [](const QDir& d) {
             d.mkdir("locked");
             oldFile(d.filePath("locked/old.txt"));
             chmod(nameOf(d.filePath("locked")).constData(), 0555);
             return d.filePath("locked/old.txt");
         },
         "Permission denied", Unlimited, true},
    };
    for (const Refusal& c : cases) {
        QTemporaryDir folder;
        const QString path = c.place(QDir(folder.path()));
        const auto before = snapshot(folder.path());
        files::WholeFileWriter file(path);
        bool committed = false;
        {
            std::optional<HeldToPermissions> held;
            if (c.heldToPermissions) held.emplace();
            std::optional<FileSizeLimit> limit;
            if (c.room != Unlimited) limit.emplace(c.room);
            file.open();
            file.write(QByteArrayView(NewBytes).first(NewBytes.size() / 2));
            file.write(QByteArrayView(NewBytes).sliced(NewBytes.size() / 2));
            committed = file.commit();
        }
        EXPECT_FALSE(committed) << c.what;
        const QString error = c.error.contains("%1") ? c.error.arg(path) : c.error;
        EXPECT_EQ(file.errorString(), error) << c.what;
        EXPECT_EQ(snapshot(folder.path()), before) << c.what;
        if (path.startsWith("/dev/")) EXPECT_TRUE(S_ISCHR(modeOf(path))) << c.what;
        chmod(nameOf(folder.filePath("locked")).constData(), 0755); // so that it can be removed
    }
}

// What a save leaves: the new bytes in the old file's place with the old file's permissions, a
// new file as the umask has it, and a symbolic link still a link, its target written through.
TEST(WholeFileWriter, ASaveReplacesTheFileItNamesKeepingItsPermissions)
{
    const mode_t umaskBefore = umask(027);
    const struct {
        const char* what;
        Place place;
        const char* written; // where the bytes end, relative to the folder
        mode_t mode;
    } cases[] = {
        {"new file", [](const QDir& d) { return d.filePath("new.txt"); }, "new.txt", 0640},
        {"private old file", [](const QDir& d) { return oldFile(d.filePath("old.txt"), 0600); },
         "old.txt", 0600},
        {"shared old file", [](const QDir& d) { return oldFile(d.filePath("old.txt"), 0664); },
         "old.txt", 0664},
        {"link to an old file",
         [](const QDir& d) {
             d.mkdir("real");
             oldFile(d.filePath("real/old.txt"), 0604);
             return makeLink("real/old.txt", d.filePath("link"));
         },
         "real/old.txt", 0604},
        {"link to a link to a new name",
         [](const QDir& d) {
             makeLink(d.filePath("new.txt"), d.filePath("inner"));
             return makeLink(d.filePath("inner"), d.filePath("link"));
         },
         "new.txt", 0640},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = c.place(QDir(folder.path()));
        const bool link = QFileInfo(path).isSymLink();
        QString error;
        ASSERT_TRUE(files::writeWholeFile(path, NewBytes, &error))
            << c.what << ": " << error.toStdString();
        const QString written = folder.filePath(c.written);
        EXPECT_EQ(readBytes(written), NewBytes) << c.what;
        EXPECT_EQ(modeOf(written), S_IFREG | c.mode) << c.what;
        EXPECT_EQ(S_ISLNK(modeOf(path)), link) << c.what;
    }
    umask(umaskBefore);
}

TEST(WholeFileWriter, CancelAndAnUncommittedWriterLeaveTheOldFile)
{
    QTemporaryDir folder;
    const QString path = oldFile(folder.filePath("old.txt"));
    const auto before = snapshot(folder.path());
    {
        files::WholeFileWriter file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(NewBytes));
        file.cancel();
        EXPECT_EQ(snapshot(folder.path()), before);
        EXPECT_FALSE(file.write(NewBytes));
        EXPECT_FALSE(file.commit());
    }
    {
        files::WholeFileWriter file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(NewBytes));
    }
    EXPECT_EQ(snapshot(folder.path()), before);
}

TEST(RegularFile, ReadsOnlyARegularFileWithinTheLimitAndAtOnce)
{
    constexpr qint64 Limit = 64; // bytes
    QTemporaryDir folder;
    const QDir d(folder.path());
    const QString fifo = makeFifo(d.filePath("fifo"));
    writeBytes(d.filePath("full"), QByteArray(Limit, 'f'));
    writeBytes(d.filePath("over"), QByteArray(Limit + 1, 'o'));
    writeBytes(d.filePath("empty"), {});
    d.mkdir("inner");
    const struct {
        QString path;
        QByteArray bytes;
        QString error; // empty when the bytes are read
        bool heldToPermissions = false;
    } cases[] = {
        {d.filePath("full"), QByteArray(Limit, 'f'), {}},
        {d.filePath("empty"), {}, {}},
        {makeLink("full", d.filePath("link")), QByteArray(Limit, 'f'), {}},
        {d.filePath("over"), {}, d.filePath("over") + " is too large for a test file"},
        {fifo, {}, fifo + " is a FIFO, not a file"}, // without a writer
        {makeLink(fifo, d.filePath("fifo-link")),
         {},
         d.filePath("fifo-link") + " is a FIFO, "
                                   "not a file"},
        {d.filePath("inner"), {}, d.filePath("inner") + " is a folder, not a file"},
        {makeSocket(d.filePath("socket")), {}, d.filePath("socket") + " is a socket, not a file"},
        {"/dev/zero", {}, "/dev/zero is a device, not a file"},
        {d.filePath("none"), {}, "No such file or directory"},
        {oldFile(d.filePath("private"), 0), {}, "Permission denied", true},
    };
    for (const auto& c : cases) {
        FifoWatchdog watchdog(fifo, std::chrono::seconds(5));
        QString error;
        std::optional<QByteArray> bytes;
        {
            std::optional<HeldToPermissions> held;
            if (c.heldToPermissions) held.emplace();
            bytes = files::readRegularFile(c.path, Limit, "a test file", &error);
        }
        EXPECT_FALSE(watchdog.fired()) << c.path.toStdString();
        EXPECT_EQ(error, c.error) << c.path.toStdString();
        EXPECT_EQ(bytes.has_value(), c.error.isEmpty()) << c.path.toStdString();
        if (bytes) EXPECT_EQ(*bytes, c.bytes) << c.path.toStdString();
    }
}
