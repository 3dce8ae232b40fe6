/*
 * Keeps the address in two parts: octets_, which changes only through adopt, and held_, which
 * editing falls back to when it ends on incomplete text. adopt emits changed only when the octets
 * really differ. Typing adopts each complete parse, while setAddress and commit also update held_
 * and rewrite the text.
 */
#include "widgets/IpAddressEdit.h"

#include "session/ConsoleError.h"
#include "widgets/DigitGroupsValidator.h"

#include <QStringList>

IpAddressEdit::IpAddressEdit(const QString& initial, QWidget* parent) : QLineEdit(parent)
{
    // 15 characters fit the longest address, four three-digit numbers and three dots.
    setMaxLength(15);
    setValidator(new DigitGroupsValidator(rules::AddressTyping, this));
    setAddress(initial);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (const auto octets = parse(typed)) adopt(*octets);
    });
    connect(this, &QLineEdit::editingFinished, this, &IpAddressEdit::endEditing);
}

QString IpAddressEdit::address() const
{
    return rules::dotted(octets_);
}

void IpAddressEdit::setAddress(const QString& text)
{
    const auto octets = parse(text);
    if (!octets) throw ConsoleError("Invalid IP address string");
    held_ = *octets;
    adopt(*octets);
    setText(address());
}

QString IpAddressEdit::commit()
{
    const auto octets = parse(text());
    if (!octets) throw ConsoleError("Invalid IP address string");
    held_ = *octets;
    adopt(*octets);
    // The text is rewritten only when it differs, so text already in dotted form keeps its cursor.
    if (text() != address()) setText(address());
    return address();
}

void IpAddressEdit::endEditing()
{
    if (parse(text())) {
        commit();
        return;
    }
    // Falls back to held_, which emits changed if typing had moved octets_ on the way.
    adopt(held_);
    setText(address());
}

std::optional<IpAddressEdit::Octets> IpAddressEdit::parse(const QString& text)
{
    return rules::parseAddress(text);
}

void IpAddressEdit::adopt(const Octets& octets)
{
    if (octets == octets_) return;
    octets_ = octets;
    emit changed();
}
