#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace session {

inline QString formatName()
{
    return QStringLiteral("tunewright-settings-profile");
}
// 2: what was not read is null, and the settings changed on the console are listed.
constexpr int FormatVersion = 2;
constexpr qint64 MaxFileSize = 1 << 20; // bytes; a profile is about 1.5 kB
// No text a controller sends is longer than a payload.
constexpr qsizetype MaxTextLength = 250;

// What identifies the controller a profile was read from; none where it was not read.
struct Source {
    std::optional<QString> version;
    std::optional<QString> serialNumber;
    std::optional<QString> macAddress;
    std::optional<QString> readAt; // ISO 8601, UTC; when the read that gave the values ended
    // The settings changed on the console after they were read or opened; none when the values
    // were never read from a controller.
    std::optional<QStringList> edited;
};

// The settings of one controller, every one of them valid for its control.
struct Profile {
    QJsonObject settings; // by the keys of settings()
    Source source;
};

QByteArray encode(const Profile& profile);

// The profile in bytes, checked field by field; on refusal nothing, and *error names the field
// and says why.
std::optional<Profile> decode(const QByteArray& bytes, QString* error);

} // namespace session
