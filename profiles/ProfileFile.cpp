/*
 * Turns a Profile into indented JSON text and back. encode writes a root object with "format",
 * "version", a "source" object filled from the four Source texts through SourceFields, and the
 * "settings" object as it is held. decode checks the same shape in a fixed order (parse, format
 * name, version, source texts, then every setting through firstRefusal against the screen's
 * controls) and stops at the first problem, putting its message in *error. A Profile is built only
 * when every check passes, and its settings then carry exactly the keys of settings().
 */
#include "profiles/ProfileFile.h"

#include "profiles/ProfileFields.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace profiles {
namespace {

// Pairs a JSON key with the Source member it fills, so encode and decode walk one table and use
// the same names.
struct SourceField {
    const char* key;
    QString Source::*text;
};

// This order is the order the keys are written and the order decode checks them, so the earliest
// missing key is the one reported.
constexpr SourceField SourceFields[] = {
    {"version", &Source::version},
    {"serialNumber", &Source::serialNumber},
    {"macAddress", &Source::macAddress},
    {"readAt", &Source::readAt},
};

// Wraps a field path in double quotes for messages: settings.price1 becomes "settings.price1".
QString quoted(const QString& field)
{
    return u'"' + field + u'"';
}

} // namespace

QByteArray encode(const Profile& profile)
{
    QJsonObject source;
    for (const SourceField& f : SourceFields)
        source.insert(QString::fromLatin1(f.key), profile.source.*f.text);
    QJsonObject document{{QStringLiteral("format"), formatName()},
                         {QStringLiteral("version"), FormatVersion},
                         {QStringLiteral("source"), source},
                         {QStringLiteral("settings"), profile.settings}};
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

// Goes through settings() in page order, so the message names the earliest setting that fails;
// keys in values that settings() does not list are never looked at. A missing price3 gives
// "settings.price3" is missing.
QString firstRefusal(const QJsonObject& values, const QWidget& screen)
{
    for (const Setting& s : settings()) {
        const QString field = quoted(QStringLiteral("settings.") + s.key);
        if (!values.contains(s.key)) return field + QStringLiteral(" is missing");
        const QString why = refusal(screen, s, values.value(s.key));
        if (!why.isEmpty()) return field + u' ' + why;
    }
    return {};
}

std::optional<Profile> decode(const QByteArray& bytes, const QWidget& screen, QString* error)
{
    // Writes through error with no null check, so callers must pass a valid pointer; std::nullopt
    // converts to the empty optional.
    auto refuse = [error](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    // object() of a document that is not an object is empty, so the format lookup then yields an
    // empty text and the same refusal.
    const QJsonObject root = document.object();
    if (parse.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(QStringLiteral("format")).toString() != formatName())
        return refuse(QStringLiteral("the file is not a settings profile (its \"format\" is "
                                     "not \"%1\")")
                          .arg(formatName()));

    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a whole number of at least 1: 0 and -2 fail the lower bound, and 1.5
    // fails because it differs from its toInt().
    if (!version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != static_cast<double>(version.toInt()))
        return refuse(QStringLiteral("\"version\" is not a format version"));
    // Versions up to FormatVersion are read; a version of 2 gives "version" 2 is newer than this
    // console reads (1).
    if (version.toInt() > FormatVersion)
        return refuse(QStringLiteral("\"version\" %1 is newer than this console reads (%2)")
                          .arg(version.toInt())
                          .arg(FormatVersion));

    Profile profile;
    const QJsonValue source = root.value(QStringLiteral("source"));
    if (!source.isObject()) return refuse(QStringLiteral("\"source\" is missing"));
    // Each Source text must be a JSON string, even an empty one such as readAt; null or a number
    // is refused.
    for (const SourceField& f : SourceFields) {
        const QJsonValue text = source.toObject().value(QString::fromLatin1(f.key));
        if (!text.isString())
            return refuse(quoted(QStringLiteral("source.") + QString::fromLatin1(f.key)) +
                          QStringLiteral(" is missing or not a text"));
        profile.source.*f.text = text.toString();
    }

    const QJsonValue values = root.value(QStringLiteral("settings"));
    if (!values.isObject()) return refuse(QStringLiteral("\"settings\" is missing"));
    // Every setting is checked before any is copied, so a refused file yields no partial profile.
    const QString why = firstRefusal(values.toObject(), screen);
    if (!why.isEmpty()) return refuse(why);
    // Copies only the keys settings() lists, dropping any extra keys the file carried.
    for (const Setting& s : settings())
        profile.settings.insert(s.key, values.toObject().value(s.key));
    return profile;
}

} // namespace profiles
