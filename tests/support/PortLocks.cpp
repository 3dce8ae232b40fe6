#include "support/PortLocks.h"

#include <QFileInfo>
#include <vector>

QString lockFileOf(const QString& portPath)
{
    // The folders Qt looks in for a port's lock, in its order.
    static const char* const folders[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                          "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                          "/var/lock/lockdev", "/run/lock"};
    QString name = portPath;
    if (name.startsWith(QLatin1String("/dev/"))) name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char* folder : folders) {
        const QString path = QString::fromLatin1(folder) + QStringLiteral("/LCK..") + name;
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

std::unique_ptr<PseudoTerminal> unlockedPseudoTerminal()
{
    // Locked numbers stay open while the search goes on, so that each try gets a new number.
    std::vector<std::unique_ptr<PseudoTerminal>> locked;
    for (int tries = 0; tries < 64; ++tries) {
        auto pty = std::make_unique<PseudoTerminal>();
        if (!pty->isOpen()) break;
        if (lockFileOf(pty->slavePath()).isEmpty()) return pty;
        locked.push_back(std::move(pty));
    }
    return nullptr;
}
