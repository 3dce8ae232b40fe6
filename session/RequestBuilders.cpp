#include "link/RequestSites.h"
#include "session/ConsoleError.h"
#include "session/Decoded.h"
#include "session/ValueReader.h"

#include <QByteArray>
#include <QByteArrayList>

// The payload of every request whose values come from the settings: the builders of the table of
// commands. Each reads its values when it runs, in the order it sends them: in the window, from
// the controls as they are at that moment.

namespace sites {
namespace {

using session::Key;
using session::ValueReader;

// Numbers as they travel: unsigned decimal, joined by single commas.
QByteArray joined(ValueReader& values, Key first, int count)
{
    QByteArrayList texts;
    for (int k = 0; k < count; ++k)
        texts << QByteArray::number(
            static_cast<unsigned>(values.number(static_cast<Key>(static_cast<int>(first) + k))));
    return texts.join(',');
}

QByteArray flagText(bool on)
{
    return on ? "1" : "0";
}

} // namespace

QByteArray buildSystemMode(ValueReader& values)
{
    // Only an unknown mode in a read reply leaves none selected; never send a made-up one.
    // The save buttons sit on pages without mode buttons, so say where the modes are.
    const int mode = values.mode();
    if (mode == session::NoMode) {
        throw ConsoleError("No system mode is selected. Choose Standard, Steering or TimeVend on "
                           "the \"Timing\" page.");
    }
    return QByteArray(1, static_cast<char>(mode));
}

QByteArray buildGeneralCashLimit(ValueReader& values)
{
    return QByteArray::number(values.number(Key::CashLimit));
}

QByteArray buildPulseValues(ValueReader& values)
{
    return joined(values, Key::CurrencyPulse1, 6);
}

QByteArray buildPrices1(ValueReader& values)
{
    return joined(values, Key::Price1, 8);
}

QByteArray buildPrices2(ValueReader& values)
{
    return joined(values, Key::Price9, 8);
}

QByteArray buildTimings(ValueReader& values)
{
    // Opto-pulse input #1 only, then its three timings and its edge.
    return "1," + joined(values, Key::TimingSense, 3) + ',' +
           flagText(values.flag(Key::TrailingEdge));
}

QByteArray buildTimeVend(ValueReader& values)
{
    return joined(values, Key::TimeVendTimer, 2) + ',' +
           flagText(values.flag(Key::TimeVendAutoVend));
}

QByteArray buildIpAddress(ValueReader& values)
{
    // Every value the sequence will send must hold what it shows before the first write, so a
    // refused one cannot leave the controller half written.
    values.address(Key::Subnet);
    values.address(Key::Gateway);
    values.number(Key::NetworkPort);
    values.number(Key::WebPort);
    return values.address(Key::IpAddress).toLatin1();
}

QByteArray buildPorts(ValueReader& values)
{
    return joined(values, Key::NetworkPort, 2);
}

QByteArray buildSubnet(ValueReader& values)
{
    return values.address(Key::Subnet).toLatin1();
}

QByteArray buildGateway(ValueReader& values)
{
    return values.address(Key::Gateway).toLatin1();
}

} // namespace sites
