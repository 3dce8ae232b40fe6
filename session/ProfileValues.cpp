/*
 * Checks, converts and compares the settings a profile carries, as JSON values under their profile
 * names. Every function walks profileKeys() in table order, so refusals, conversions and
 * differences follow the order of the pages. firstRefusal applies refusal to each key to vet an
 * incoming profile. profileValues and takeProfileValues move values between Settings and that
 * JSON, and the second expects values that are already vetted. differences and comparedCount
 * compare a written set with one read back, and skip the network keys unless asked to include
 * them.
 */
#include "session/ProfileValues.h"

#include "session/Settings.h"

#include <cmath>

namespace session {
namespace {

// True only for a finite JSON number with no fractional part: 12.0 passes, while 12.5, NaN,
// infinity, strings and bools fail.
bool isWholeNumber(const QJsonValue& value)
{
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::floor(number) == number;
}

// Gives the field path as it appears in a message, for example "settings.price3" with its quotes.
QString quoted(const QString& field)
{
    return u'"' + field + u'"';
}

} // namespace

QString refusal(const KeyInfo& key, const QJsonValue& value)
{
    switch (key.kind) {
    case Kind::Number: {
        if (!isWholeNumber(value)) return QStringLiteral("is not a whole number");
        const double number = value.toDouble();
        // The bounds are compared against the double itself, so 70000 for a price (bounds 1 to
        // 32000) gives "is 70000, outside 1 to 32000" and is never wrapped into an int.
        if (number < key.bounds.minimum || number > key.bounds.maximum)
            return QStringLiteral("is %1, outside %2 to %3")
                .arg(display(value))
                .arg(key.bounds.minimum)
                .arg(key.bounds.maximum);
        return {};
    }
    case Kind::Flag:
        // Only a JSON bool is accepted; 1 or "true" is refused.
        return value.isBool() ? QString() : QStringLiteral("is not true or false");
    case Kind::Mode:
        // Compared as the number it is: toInt() makes 0 of a number beyond an int.
        if (isWholeNumber(value) && value.toDouble() >= 0 && value.toDouble() <= 2) return {};
        return QStringLiteral("is not 0 (Standard), 1 (Steering) or 2 (TimeVend)");
    case Kind::Address:
        if (value.isString() && rules::parseAddress(value.toString())) return {};
        return QStringLiteral("is not an IPv4 address");
    case Kind::Text:
        // A Text key is never refused, whatever its value.
        break;
    }
    return {};
}

QString firstRefusal(const QJsonObject& values)
{
    // The loop stops at the first key, in table order, that is absent or refused, so later
    // problems appear only once this one is gone; members that are not profile keys are ignored.
    for (const KeyInfo& key : profileKeys()) {
        const QString name = QString::fromLatin1(key.name);
        const QString field = quoted(QStringLiteral("settings.") + name);
        if (!values.contains(name)) return field + QStringLiteral(" is missing");
        const QString why = refusal(key, values.value(name));
        if (!why.isEmpty()) return field + u' ' + why;
    }
    return {};
}

QString display(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("on") : QStringLiteral("off");
    case QJsonValue::Double:
        // Fifteen significant digits in 'g' form print 160 as "160" and 0.1 as "0.1", with no
        // trailing zeros.
        return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::String:
        return u'"' + value.toString() + u'"';
    case QJsonValue::Null:
        return QStringLiteral("none");
    default:
        return QStringLiteral("(not a value)");
    }
}

QJsonObject profileValues(const Settings& settings)
{
    QJsonObject values;
    for (const KeyInfo& key : profileKeys()) {
        const Value& value = settings.value(key.key);
        QJsonValue json;
        switch (key.kind) {
        case Kind::Number:
            // Settings holds numbers as doubles, but they are exported rounded half away from
            // zero, so 159.5 becomes 160.
            json = static_cast<int>(std::lround(std::get<double>(value)));
            break;
        case Kind::Flag:
            json = std::get<bool>(value);
            break;
        case Kind::Mode:
            // NoMode goes out as JSON null, and takeProfileValues turns null back into NoMode.
            json = std::get<int>(value) == NoMode ? QJsonValue(QJsonValue::Null)
                                                  : QJsonValue(std::get<int>(value));
            break;
        case Kind::Address:
        case Kind::Text:
            json = std::get<QString>(value);
            break;
        }
        values.insert(QString::fromLatin1(key.name), json);
    }
    return values;
}

// Each profile key goes through Settings::set, which also clears its mark. A missing member reads
// as undefined and becomes 0, false or an empty string, hence the precondition that every value be
// valid.
void takeProfileValues(Settings& settings, const QJsonObject& values)
{
    for (const KeyInfo& key : profileKeys()) {
        const QJsonValue json = values.value(QString::fromLatin1(key.name));
        switch (key.kind) {
        case Kind::Number:
            settings.set(key.key, json.toDouble());
            break;
        case Kind::Flag:
            settings.set(key.key, json.toBool());
            break;
        case Kind::Mode:
            settings.set(key.key, json.isNull() ? NoMode : json.toInt());
            break;
        case Kind::Address:
        case Kind::Text:
            settings.set(key.key, json.toString());
            break;
        }
    }
}

QStringList differences(const QJsonObject& written, const QJsonObject& read, bool network)
{
    QStringList lines;
    for (const KeyInfo& key : profileKeys()) {
        // The network keys are skipped unless network is set.
        if (key.network && !network) continue;
        const QString name = QString::fromLatin1(key.name);
        const QJsonValue sent = written.value(name);
        const QJsonValue held = read.value(name);
        // QJsonValue compares both type and value, so a missing member also differs from null. For
        // example, true written and false read gives "timeVendAutoVend: the profile has on, the
        // controller off".
        if (sent != held)
            lines << QStringLiteral("%1: the profile has %2, the controller %3")
                         .arg(name, display(sent), display(held));
    }
    return lines;
}

int comparedCount(bool network)
{
    int count = 0;
    for (const KeyInfo& key : profileKeys())
        count += network || !key.network ? 1 : 0;
    return count;
}

} // namespace session
