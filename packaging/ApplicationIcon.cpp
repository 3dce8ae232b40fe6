#include "packaging/ApplicationIcon.h"

#include <QDir>

QIcon applicationIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons"), QStringLiteral("tunewright-*.png"));
    // Named tunewright-<pixels>.png: with its size given, a file is read only when drawn.
    for (const QString& name : sizes.entryList()) {
        const int pixels =
            name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
        icon.addFile(sizes.filePath(name), QSize(pixels, pixels));
    }
    return icon;
}
