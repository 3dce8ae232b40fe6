#include "network/WebOpener.h"

#include "session/ConsoleError.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace WebOpener {
namespace {

// The desktop's own opener takes the text as it stands; a URL parser would drop an empty port's
// colon and refuse a port above 65535.
#if defined(Q_OS_WIN)
const QString DesktopOpener = QStringLiteral("the desktop's opener");
bool startBrowser(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
#else
#if defined(Q_OS_MACOS)
const QString DesktopOpener = QStringLiteral("open");
#else
const QString DesktopOpener = QStringLiteral("xdg-open");
#endif
bool startBrowser(const QString& address)
{
    return QProcess::startDetached(DesktopOpener, {address});
}
#endif

} // namespace

void open(const QString& address)
{
    if (!startBrowser(address)) {
        throw ConsoleError(QStringLiteral("No web browser could be started for \"%1\": %2 could "
                                          "not be run")
                               .arg(address, DesktopOpener));
    }
}

} // namespace WebOpener
