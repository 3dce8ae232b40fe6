#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class QWidget;

namespace profiles {

inline QString formatName()
{
    return QStringLiteral("tunewright-settings-profile");
}
constexpr int FormatVersion = 1;
constexpr qint64 MaxFileSize = 1 << 20; // bytes; a profile is about 1.5 kB

// What identifies the controller a profile was read from.
struct Source {
    QString version;
    QString serialNumber;
    QString macAddress;
    QString readAt; // ISO 8601, UTC; empty when the values were not read by "Read all"
};

// The settings of one controller, every one of them valid for its control.
struct Profile {
    QJsonObject settings; // by the keys of settings()
    Source source;
};

QByteArray encode(const Profile& profile);

// The profile in bytes, checked field by field against the controls of screen; on refusal
// nothing and *error names the field and says why.
std::optional<Profile> decode(const QByteArray& bytes, const QWidget& screen, QString* error);

// The first setting of values that its control cannot hold, as a message naming it; empty
// when every setting is present and valid.
QString firstRefusal(const QJsonObject& values, const QWidget& screen);

} // namespace profiles
