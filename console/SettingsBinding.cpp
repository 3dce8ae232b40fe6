/*
 * Moves values between session keys and the window's controls in both directions. A control is
 * found by object name on first use and cached in controls_ by key. apply writes a decoded reply
 * into the controls, and put writes one profile value. shown and shownValues read what the
 * controls display without ending any editing, while number and address read through the edit's
 * commit. The mode is spread over three radio buttons, which are always looked up by name rather
 * than cached.
 */
#include "console/SettingsBinding.h"

#include "widgets/IpAddressEdit.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

using session::Key;

namespace {

// The mode buttons in the order of their values on the wire.
constexpr const char* ModeButtons[] = {"ModeStandard", "ModeSteering", "ModeTimeVend"};

// The object name of each key's control; the mode has three, above.
QString formName(Key key)
{
    // The range checks rely on CurrencyPulse1 to CurrencyPulse6 and Price1 to Price16 being
    // consecutive in Key. For example, Price4 gives "PriceSet4".
    const int k = static_cast<int>(key);
    if (key >= Key::CurrencyPulse1 && key <= Key::CurrencyPulse6)
        return QStringLiteral("CurrencyPulse%1").arg(k - int(Key::CurrencyPulse1) + 1);
    if (key >= Key::Price1 && key <= Key::Price16)
        return QStringLiteral("PriceSet%1").arg(k - int(Key::Price1) + 1);
    switch (key) {
    case Key::CashLimit:
        return QStringLiteral("MaxCash");
    case Key::TimingSense:
        return QStringLiteral("TimingSense1");
    case Key::TimingBlind:
        return QStringLiteral("TimingBlind1");
    case Key::TimingReset:
        return QStringLiteral("TimingReset1");
    case Key::TrailingEdge:
        return QStringLiteral("TrailingEdge1");
    case Key::TimeVendTimer:
        return QStringLiteral("TimeVendTimer");
    case Key::TimeVendDelay:
        return QStringLiteral("TimeVendDelay");
    case Key::TimeVendAutoVend:
        return QStringLiteral("TimeVendAutoVend");
    case Key::IpAddress:
        return QStringLiteral("IPAddress");
    case Key::NetworkPort:
        return QStringLiteral("NetworkPort");
    case Key::WebPort:
        return QStringLiteral("WebPort");
    case Key::Subnet:
        return QStringLiteral("Subnet");
    case Key::Gateway:
        return QStringLiteral("Gateway");
    case Key::Version:
        return QStringLiteral("ReadVersion");
    case Key::SerialNumber:
        return QStringLiteral("ReadSerialNumber");
    case Key::MacAddress:
        return QStringLiteral("MacAddress");
    case Key::SystemModeText:
        return QStringLiteral("ReadSystemMode");
    case Key::SystemStatus:
        return QStringLiteral("ReadSystemStatus");
    case Key::Escrow:
        return QStringLiteral("Escrow");
    case Key::EscrowStatus:
        return QStringLiteral("EscrowStatus");
    case Key::ApiCashLimit:
        return QStringLiteral("ReadMaxCashValue");
    // Keys not listed here, the mode among them, have no control name of their own.
    default:
        return {};
    }
}

} // namespace

SettingsBinding::SettingsBinding(QWidget& window) : window_(window) {}

// A null result is stored too, but the test below then searches again on the next call, so a
// control created later is still found. The cast assumes that W is the real type of the named
// control.
template <typename W> W* SettingsBinding::control(Key key)
{
    QWidget*& found = controls_[static_cast<std::size_t>(key)];
    if (!found) found = window_.findChild<W*>(formName(key));
    return static_cast<W*>(found);
}

void SettingsBinding::apply(const session::Decoded& decoded)
{
    // Fields are applied in their decoded order, and fields whose origin is Absent leave their
    // controls untouched.
    for (const session::Field& field : decoded.fields) {
        if (field.origin == session::Origin::Absent) continue;
        const session::KeyInfo& key = session::info(field.key);
        switch (key.kind) {
        case session::Kind::Number: {
            // A mark holds the text as it arrived, shown unchanged. Otherwise the number is
            // formatted within the key's bounds.
            const QString text =
                field.mark ? *field.mark
                           : rules::formatNumber(std::get<double>(*field.value), key.bounds);
            control<SpinEdit>(field.key)->setText(text);
            break;
        }
        case session::Kind::Flag:
            control<QCheckBox>(field.key)->setChecked(std::get<bool>(*field.value));
            break;
        case session::Kind::Mode: {
            // Every button is cleared first, so a reply of NoMode leaves none of the three
            // checked.
            QRadioButton* buttons[std::size(ModeButtons)];
            for (std::size_t m = 0; m < std::size(ModeButtons); ++m) {
                buttons[m] = window_.findChild<QRadioButton*>(QString::fromLatin1(ModeButtons[m]));
                // The checked button of an exclusive set refuses to be unchecked on its own.
                buttons[m]->setAutoExclusive(false);
                buttons[m]->setChecked(false);
                buttons[m]->setAutoExclusive(true);
            }
            // Checking a button runs its mode handler, as a click does.
            const int mode = std::get<int>(*field.value);
            // The mode value indexes the button array directly, so it must be 0 to 2 unless it is
            // NoMode.
            if (mode != session::NoMode) buttons[mode]->setChecked(true);
            break;
        }
        case session::Kind::Address:
            control<IpAddressEdit>(field.key)->setAddress(std::get<QString>(*field.value));
            break;
        case session::Kind::Text:
            // The MAC address is shown in an editable line, while the other text keys are shown in
            // labels.
            if (field.key == Key::MacAddress)
                control<QLineEdit>(field.key)->setText(std::get<QString>(*field.value));
            else
                control<QLabel>(field.key)->setText(std::get<QString>(*field.value));
            break;
        }
    }
}

QJsonValue SettingsBinding::shown(Key key)
{
    switch (session::info(key).kind) {
    case session::Kind::Number: {
        // Only digits, from 1 to 9 of them, count as whole, so toInt always fits in an int: at
        // most 999999999. For example "250" gives 250, while "-5", "12.5" or "" stay text.
        const QString text = control<SpinEdit>(key)->text();
        const bool whole = !text.isEmpty() && text.size() <= 9 &&
                           std::all_of(text.begin(), text.end(), [](QChar c) {
                               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                           });
        return whole ? QJsonValue(text.toInt()) : QJsonValue(text);
    }
    case session::Kind::Flag:
        return control<QCheckBox>(key)->isChecked();
    case session::Kind::Mode: {
        const int selected = mode();
        return selected == session::NoMode ? QJsonValue(QJsonValue::Null) : QJsonValue(selected);
    }
    case session::Kind::Address:
        return control<IpAddressEdit>(key)->address();
    case session::Kind::Text:
        // Text keys are not settings, so they give null.
        break;
    }
    return QJsonValue::Null;
}

QJsonObject SettingsBinding::shownValues()
{
    QJsonObject values;
    for (const session::KeyInfo& key : session::profileKeys())
        values.insert(QString::fromLatin1(key.name), shown(key.key));
    return values;
}

void SettingsBinding::put(Key key, const QJsonValue& value)
{
    switch (session::info(key).kind) {
    case session::Kind::Number:
        control<SpinEdit>(key)->setText(QString::number(value.toInt()));
        break;
    case session::Kind::Flag:
        control<QCheckBox>(key)->setChecked(value.toBool());
        break;
    // Only the chosen button is checked here, and auto-exclusivity unchecks the other two.
    case session::Kind::Mode:
        // Selecting a button runs its click handler, as a reply's mode does.
        window_.findChild<QRadioButton*>(QString::fromLatin1(ModeButtons[value.toInt()]))
            ->setChecked(true);
        break;
    case session::Kind::Address:
        control<IpAddressEdit>(key)->setAddress(value.toString());
        break;
    case session::Kind::Text:
        break;
    }
}

std::optional<QString> SettingsBinding::refusedText(Key key)
{
    const SpinEdit* edit = control<SpinEdit>(key);
    // nullopt when the edit holds no refused text, meaning it shows the value as it stands.
    if (!edit->hasRefusedText()) return std::nullopt;
    return edit->refusedText();
}

int SettingsBinding::number(Key key)
{
    // Unlike shown, this goes through commit, so any editing in progress ends before the value is
    // read.
    return control<SpinEdit>(key)->commit();
}

bool SettingsBinding::flag(Key key)
{
    return control<QCheckBox>(key)->isChecked();
}

int SettingsBinding::mode()
{
    // The first checked button, in wire order, gives the mode, and NoMode is returned when none of
    // the three is checked.
    for (std::size_t m = 0; m < std::size(ModeButtons); ++m)
        if (window_.findChild<QRadioButton*>(QString::fromLatin1(ModeButtons[m]))->isChecked())
            return static_cast<int>(m);
    return session::NoMode;
}

QString SettingsBinding::address(Key key)
{
    return control<IpAddressEdit>(key)->commit();
}
