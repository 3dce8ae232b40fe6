/*
 * Turns a controller's port and serial number into the file a run writes for it, and turns a port
 * argument into the path it is opened by. A folder pattern is joined with inFolder before the
 * placeholders are replaced, and only the last path part of the port is used.
 */
#include "cli/OutputNames.h"

#include <QDir>
#include <QFileInfo>

namespace cli {
namespace {

// Letters, digits, '.', '-' and '_' as they are; anything else, a '/' above all, as '_'.
QString safeName(const QString& text)
{
    QString name = text;
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-' && c != u'_')
            c = u'_';
    // An empty name, "." or ".." would name no file or would name a folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("unknown");
    return name;
}

} // namespace

QString outputPath(const QString& pattern, const QString& port, const QString& serial,
                   const QString& inFolder)
{
    QString path = QFileInfo(pattern).isDir() ? QDir(pattern).filePath(inFolder) : pattern;
    path.replace(QLatin1String("{serial}"), safeName(serial));
    path.replace(QLatin1String("{port}"), safeName(QFileInfo(port).fileName()));
    return path;
}

} // namespace cli

namespace cli {

QString devicePath(const QString& port)
{
    const QFileInfo file(port);
    if (port.contains(u'/') ||
        (file.exists() && !QFileInfo::exists(QStringLiteral("/dev/") + port)))
        return file.absoluteFilePath();
    return port;
}

} // namespace cli
