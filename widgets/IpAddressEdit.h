#pragma once

#include "session/ValueRules.h"

#include <QLineEdit>
#include <array>
#include <optional>

// An edit that holds an IPv4 address as four numbers 0-255.
//
// address() is the dotted-decimal form without leading zeros. setAddress() refuses text that is
// not an IPv4 address by throwing ConsoleError("Invalid IP address string") and keeps its value.
// While the user types, address() follows every text that is a complete address, so a link built
// from it follows too; when editing ends, a complete address is kept and shown in dotted form,
// and any other text gives way to the address held before the editing began, never to one typed
// on the way (192.168.1.30 on the way to 192.168.1.300). changed() fires when address() changes.
class IpAddressEdit : public QLineEdit {
    Q_OBJECT
public:
    using Octets = rules::Octets;

    explicit IpAddressEdit(const QString& initial, QWidget* parent = nullptr);

    QString address() const;
    void setAddress(const QString& text);

    // The address a request carries: exactly the text shown, in dotted form, once editing has
    // ended. A text that is not a complete address throws ConsoleError("Invalid IP address
    // string") and stays as typed, so nothing else is sent in its place.
    QString commit();

    static std::optional<Octets> parse(const QString& text);

signals:
    void changed();

private:
    void adopt(const Octets& octets);
    void endEditing();

    Octets octets_{};
    Octets held_{}; // the address kept when editing last ended or a reply set it
};
