/*
 * Holds each Key's current value and its optional mark, seeded from the key table, and reads them
 * back in the forms that requests are built from.
 */
#include "session/Settings.h"

#include <cmath>

namespace session {

Settings::Settings()
{
    for (int k = 0; k < KeyCount; ++k) {
        const KeyInfo& key = info(static_cast<Key>(k));
        switch (key.kind) {
        case Kind::Number:
            values_[k] = key.initial;
            break;
        case Kind::Flag:
            values_[k] = key.initial != 0;
            break;
        case Kind::Mode:
            values_[k] = static_cast<int>(key.initial);
            break;
        case Kind::Address:
        case Kind::Text:
            values_[k] = QString::fromLatin1(key.initialText);
            break;
        }
    }
}

void Settings::set(Key key, const Value& value)
{
    values_[index(key)] = value;
    // A value set directly clears the key's mark, so a mark never describes a value that came from
    // somewhere else.
    marks_[index(key)].reset();
}

void Settings::apply(const Decoded& decoded)
{
    for (const Field& field : decoded.fields) {
        // An absent field leaves both value and mark untouched. A present field without a value
        // still replaces the mark.
        if (field.origin == Origin::Absent) continue;
        if (field.value) values_[index(field.key)] = *field.value;
        marks_[index(field.key)] = field.mark;
    }
}

int Settings::number(Key key)
{
    // std::get throws std::bad_variant_access if the key holds another alternative; the rounding
    // is half away from zero, so 2.5 gives 3.
    return static_cast<int>(std::lround(std::get<double>(value(key))));
}

bool Settings::flag(Key key)
{
    return std::get<bool>(value(key));
}

int Settings::mode()
{
    return std::get<int>(value(Key::SystemMode));
}

QString Settings::address(Key key)
{
    return std::get<QString>(value(key));
}

} // namespace session
