/*
 * Turns a Profile into an indented JSON document and back, refusing a document with a message that
 * names the field at fault. encode writes the format name, FormatVersion, a source object whose
 * unread texts are null, and the settings object as it stands. decode checks in a fixed order, and
 * the first refusal wins: valid JSON, the format name, an integral version from 1 to
 * FormatVersion, a source object with its four texts and its edited list, then the settings
 * through firstRefusal. Only after all of these pass does it copy the settings of each profile
 * key. The SourceFields table lets both directions walk the same Source members through
 * pointers-to-member.
 */
#include "session/ProfileFile.h"

#include "session/ProfileValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <cmath>

namespace session {
namespace {

// Pairs a JSON key with the Source member it fills, so encode and decode stay in step; a new text
// member needs only a new row in SourceFields.
struct SourceField {
    const char* key;
    std::optional<QString> Source::*text;
};

constexpr SourceField SourceFields[] = {
    {"version", &Source::version},
    {"serialNumber", &Source::serialNumber},
    {"macAddress", &Source::macAddress},
    {"readAt", &Source::readAt},
};

QString quoted(const QString& field)
{
    return u'"' + field + u'"';
}

// A text never read is written as an explicit null rather than left out, and decode skips a null
// in the same way.
QJsonValue orNull(const std::optional<QString>& text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// What a JSON value is, for a refusal that says what was found instead.
QString kindOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    // Undefined is what QJsonObject::value returns for an absent key, so it is reported as
    // missing.
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("missing");
}

// Why value cannot be the object named field; empty when it is one.
QString notAnObject(const QString& field, const QJsonValue& value)
{
    // An empty result means the value is accepted; callers test isEmpty rather than a flag.
    if (value.isObject()) return {};
    if (value.isUndefined()) return quoted(field) + QStringLiteral(" is missing");
    return quoted(field) + QStringLiteral(" is %1, not an object").arg(kindOf(value));
}

// An absent or null list gives none and leaves why untouched, which means the values never came
// from a controller. Anything else must be an array whose entries are strings naming a key below
// ProfileKeyCount. An empty array passes and gives an empty list. The caller learns of a refusal
// only through a non-empty why.
std::optional<QStringList> editedList(const QJsonValue& value, QString* why)
{
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    const QJsonArray list = value.toArray();
    // toArray turns a non-array into an empty array, which all_of would accept, so isArray is what
    // refuses a string or an object here.
    const bool valid = value.isArray() && std::all_of(list.begin(), list.end(), [](auto key) {
                           const KeyInfo* setting =
                               key.isString() ? findKey(key.toString()) : nullptr;
                           return setting && static_cast<int>(setting->key) < ProfileKeyCount;
                       });
    if (!valid) {
        *why = QStringLiteral("\"source.edited\" is not a list of settings");
        return std::nullopt;
    }
    QStringList keys;
    for (const QJsonValue& key : list)
        keys << key.toString();
    return keys;
}

} // namespace

QByteArray encode(const Profile& profile)
{
    QJsonObject source;
    for (const SourceField& f : SourceFields)
        source.insert(QString::fromLatin1(f.key), orNull(profile.source.*f.text));
    source.insert(QStringLiteral("edited"),
                  profile.source.edited
                      ? QJsonValue(QJsonArray::fromStringList(*profile.source.edited))
                      : QJsonValue(QJsonValue::Null));
    QJsonObject document{{QStringLiteral("format"), formatName()},
                         {QStringLiteral("version"), FormatVersion},
                         {QStringLiteral("source"), source},
                         {QStringLiteral("settings"), profile.settings}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::optional<Profile> decode(const QByteArray& bytes, QString* error)
{
    // error must not be null. The lambda's std::nullopt converts to the empty optional<Profile> at
    // each return.
    auto refuse = [error](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("the file is not valid JSON (%1 at byte %2)")
                          .arg(parse.errorString())
                          .arg(parse.offset));
    // object() of a non-object document is empty, so its format would read as an empty text;
    // isObject is checked as well.
    const QJsonObject root = document.object();
    if (!document.isObject() || root.value(QStringLiteral("format")).toString() != formatName())
        return refuse(QStringLiteral("the file is not a settings profile (its \"format\" is "
                                     "not \"%1\")")
                          .arg(formatName()));

    const QJsonValue version = root.value(QStringLiteral("version"));
    const double number = version.toDouble();
    // The version must be a whole JSON number of at least 1: 2 and 2.0 pass, while 0, 1.5 and the
    // text "2" are refused.
    if (!version.isDouble() || !std::isfinite(number) || number < 1 || std::floor(number) != number)
        return refuse(QStringLiteral("\"version\" is not a format version"));
    // An older version such as 1 passes this check; 3 is refused as newer.
    if (number > FormatVersion)
        return refuse(QStringLiteral("\"version\" %1 is newer than this console reads (%2)")
                          .arg(display(version))
                          .arg(FormatVersion));

    Profile profile;
    const QJsonValue sourceValue = root.value(QStringLiteral("source"));
    if (QString why = notAnObject(QStringLiteral("source"), sourceValue); !why.isEmpty())
        return refuse(why);
    const QJsonObject source = sourceValue.toObject();
    for (const SourceField& f : SourceFields) {
        const QString field = quoted(QStringLiteral("source.") + QString::fromLatin1(f.key));
        const QJsonValue text = source.value(QString::fromLatin1(f.key));
        // A null text leaves the member none. An absent key is Undefined rather than null, so it
        // falls through to the refusal below.
        if (text.isNull()) continue; // not read
        if (!text.isString()) return refuse(field + QStringLiteral(" is missing or not a text"));
        // A text longer than any reply is not the controller's, and would only slow the window.
        if (text.toString().size() > MaxTextLength)
            return refuse(field + QStringLiteral(" is longer than a controller sends (%1 "
                                                 "characters at most)")
                                      .arg(MaxTextLength));
        profile.source.*f.text = text.toString();
    }
    QString why;
    profile.source.edited = editedList(source.value(QStringLiteral("edited")), &why);
    if (!why.isEmpty()) return refuse(why);

    const QJsonValue values = root.value(QStringLiteral("settings"));
    if (why = notAnObject(QStringLiteral("settings"), values); !why.isEmpty()) return refuse(why);
    why = firstRefusal(values.toObject());
    if (!why.isEmpty()) return refuse(why);
    // Only names in profileKeys are copied, so any other name in the settings object is dropped
    // from the profile.
    for (const KeyInfo& key : profileKeys()) {
        const QString name = QString::fromLatin1(key.name);
        profile.settings.insert(name, values.toObject().value(name));
    }
    return profile;
}

} // namespace session
