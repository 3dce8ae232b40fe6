/*
 * Describes each setting a profile file holds and moves values between JSON and the screen's
 * widgets. settings() builds the table once, each entry giving a key, a control's object name, a
 * kind and whether it is a network setting. shownValue reads a widget by its object name, refusal
 * checks a JSON value against a setting before apply writes it, and display renders values for
 * messages. Widgets are looked up with findChild, so every control the table names must exist on
 * the screen.
 */
#include "profiles/ProfileFields.h"

#include "widgets/IpAddressEdit.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <cmath>

namespace profiles {
namespace {

constexpr int PulseCount = 6;
constexpr int PriceCount = 16;

// The mode buttons in the order of their values.
constexpr std::array<const char*, 3> ModeButtons{"ModeStandard", "ModeSteering", "ModeTimeVend"};

template <typename W> W* find(const QWidget& screen, const QString& name)
{
    return screen.findChild<W*>(name);
}

// Accepts 1 to 9 ASCII digits, which always fit in an int; isDigit alone would also pass other
// scripts' digits, hence the check against '9'.
bool isWholeNumberText(const QString& text)
{
    if (text.isEmpty() || text.size() > 9) return false;
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > '9') return false;
    return true;
}

// A JSON number with no fractional part: 3.0 passes, while 3.5, infinity and non-numbers do not.
bool isWholeNumber(const QJsonValue& value)
{
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::floor(number) == number;
}

// An empty text means the value is accepted; otherwise the text finishes a sentence about the
// value, e.g. 250 against bounds of 1 and 100 gives "is 250, outside 1 to 100".
QString spinRefusal(const SpinEdit& spin, const QJsonValue& value)
{
    if (!isWholeNumber(value)) return QStringLiteral("is not a whole number");
    const double number = value.toDouble();
    if (number < spin.minimum() || number > spin.maximum())
        return QStringLiteral("is %1, outside %2 to %3")
            .arg(display(value))
            .arg(spin.minimum())
            .arg(spin.maximum());
    return {};
}

} // namespace

const std::vector<Setting>& settings()
{
    // Built once, on the first call; its order is the order in which findSetting searches and
    // shownValues visits.
    static const std::vector<Setting> table = [] {
        std::vector<Setting> t;
        auto add = [&t](const char* key, const char* control, Kind kind, bool network = false) {
            t.push_back({QString::fromLatin1(key), QString::fromLatin1(control), kind, network});
        };
        // The mode has no single control, since it is read from three radio buttons, so its
        // control name is empty.
        add("systemMode", "", Kind::Mode);
        add("cashLimit", "MaxCash", Kind::Number);
        // Gives keys currencyPulse1 to currencyPulse6 for controls CurrencyPulse1 to
        // CurrencyPulse6; the prices likewise pair price1 to price16 with PriceSet1 to PriceSet16.
        for (int k = 1; k <= PulseCount; ++k) {
            const QString n = QString::number(k);
            t.push_back({"currencyPulse" + n, "CurrencyPulse" + n, Kind::Number, false});
        }
        for (int k = 1; k <= PriceCount; ++k) {
            const QString n = QString::number(k);
            t.push_back({"price" + n, "PriceSet" + n, Kind::Number, false});
        }
        add("timingSense", "TimingSense1", Kind::Number);
        add("timingBlind", "TimingBlind1", Kind::Number);
        add("timingReset", "TimingReset1", Kind::Number);
        add("trailingEdge", "TrailingEdge1", Kind::Flag);
        add("timeVendTimer", "TimeVendTimer", Kind::Number);
        add("timeVendDelay", "TimeVendDelay", Kind::Number);
        add("timeVendAutoVend", "TimeVendAutoVend", Kind::Flag);
        add("ipAddress", "IPAddress", Kind::Address, true);
        add("networkPort", "NetworkPort", Kind::Number, true);
        add("webPort", "WebPort", Kind::Number, true);
        add("subnet", "Subnet", Kind::Address, true);
        add("gateway", "Gateway", Kind::Address, true);
        return t;
    }();
    return table;
}

QJsonValue shownValue(const QWidget& screen, const Setting& setting)
{
    switch (setting.kind) {
    case Kind::Number: {
        const QString text = find<SpinEdit>(screen, setting.control)->text();
        // Plain digits are stored as a JSON number; anything else, such as an empty or half-typed
        // edit, is kept as its text, which refusal later answers with "is not a whole number".
        return isWholeNumberText(text) ? QJsonValue(text.toInt()) : QJsonValue(text);
    }
    case Kind::Flag:
        return find<QCheckBox>(screen, setting.control)->isChecked();
    case Kind::Mode:
        for (int m = 0; m < int(ModeButtons.size()); ++m)
            if (find<QRadioButton>(screen, QString::fromLatin1(ModeButtons[m]))->isChecked())
                return m;
        // Gives null when none of the three buttons is checked.
        return QJsonValue::Null;
    case Kind::Address:
        return find<IpAddressEdit>(screen, setting.control)->address();
    }
    return QJsonValue::Null;
}

QJsonObject shownValues(const QWidget& screen)
{
    QJsonObject values;
    for (const Setting& s : settings())
        values.insert(s.key, shownValue(screen, s));
    return values;
}

// Linear search of the table, giving null for an unknown key.
const Setting* findSetting(const QString& key)
{
    for (const Setting& s : settings())
        if (s.key == key) return &s;
    return nullptr;
}

QString refusal(const QWidget& screen, const Setting& setting, const QJsonValue& value)
{
    switch (setting.kind) {
    case Kind::Number:
        return spinRefusal(*find<SpinEdit>(screen, setting.control), value);
    case Kind::Flag:
        return value.isBool() ? QString() : QStringLiteral("is not true or false");
    case Kind::Mode:
        // Compared as the number it is: toInt() makes 0 of a number beyond an int.
        if (isWholeNumber(value) && value.toDouble() >= 0 &&
            value.toDouble() < double(ModeButtons.size()))
            return {};
        return QStringLiteral("is not 0 (Standard), 1 (Steering) or 2 (TimeVend)");
    case Kind::Address:
        // IpAddressEdit::parse decides what counts as an address; a value that is not a string,
        // such as a number, is refused before any parsing.
        if (value.isString() && IpAddressEdit::parse(value.toString())) return {};
        return QStringLiteral("is not an IPv4 address");
    }
    return {};
}

// Expects a value that refusal has accepted; for a mode, the value indexes ModeButtons directly.
void apply(QWidget& screen, const Setting& setting, const QJsonValue& value)
{
    switch (setting.kind) {
    case Kind::Number:
        // Goes through the text, so a whole number is shown without any fraction.
        find<SpinEdit>(screen, setting.control)->setText(QString::number(value.toInt()));
        break;
    case Kind::Flag:
        find<QCheckBox>(screen, setting.control)->setChecked(value.toBool());
        break;
    case Kind::Mode:
        // Selecting a button runs its click handler, as the general read's decoder does.
        find<QRadioButton>(screen, QString::fromLatin1(ModeButtons[value.toInt()]))
            ->setChecked(true);
        break;
    case Kind::Address:
        find<IpAddressEdit>(screen, setting.control)->setAddress(value.toString());
        break;
    }
}

QString display(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("on") : QStringLiteral("off");
    case QJsonValue::Double:
        // Keeps up to 15 significant digits, so 65535 shows as "65535" and 0.1 as "0.1".
        return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::String:
        return u'"' + value.toString() + u'"';
    case QJsonValue::Null:
        return QStringLiteral("none");
    // Arrays, objects and undefined values have no display form of their own.
    default:
        return QStringLiteral("(not a value)");
    }
}

} // namespace profiles
