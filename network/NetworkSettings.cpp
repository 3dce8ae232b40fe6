#include "console/MainScreenCardDispenser.h"

#include "console/PageTable.h"
#include "link/RequestSites.h"
#include "link/Unit2.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/SpinEdit.h"

#include <QLineEdit>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr SpinEdit::Bounds PortBounds{10, 65000, 1, 5, 0};
constexpr int AddressWidth = 110; // px, room for 255.255.255.255
constexpr int MacWidth = 150;     // px
constexpr int PortWidth = 70;     // px
constexpr int ButtonWidth = 100;  // px
constexpr int MacLength = 32767;  // characters: the controller's text, whatever its length
constexpr int PageMargin = 11;    // px

// Exactly what the edit shows; a text that is not a complete address refuses the request.
QByteArray addressText(IpAddressEdit* edit)
{
    return edit->commit().toLatin1();
}

QString fieldSlot(std::size_t k)
{
    return QString::fromLatin1(Unit2::Buffers().FieldSlots[k]);
}

} // namespace

void TMainScreen::buildNetworkPage(QWidget* page)
{
    using S = TMainScreen;
    using namespace pages;
    auto address = [](const char* name, const char* text, int row, Member<IpAddressEdit> member,
                      Action on = {}) {
        return Control{.kind = Kind::Address,
                       .name = name,
                       .text = text,
                       .at = {row, 1},
                       .on = on,
                       .bind = member,
                       .width = AddressWidth};
    };
    auto port = [](const char* name, double initial, int row, Member<SpinEdit> member,
                   Action on = {}, unsigned look = Plain) {
        return Control{.kind = Kind::Spin,
                       .name = name,
                       .at = {row, 1},
                       .bounds = PortBounds,
                       .initial = initial,
                       .on = on,
                       .bind = member,
                       .width = PortWidth,
                       .look = look};
    };
    // The API port travels with both sequences but is not offered for editing.
    const Panel form{
        .controls =
            {
                caption(QStringLiteral("IP Address"), {0, 0}),
                address("IPAddress", "192.168.1.100", 0, &S::IPAddress,
                        Handler{&S::IPAddressChange}),
                caption(QStringLiteral("Subnet"), {1, 0}),
                address("Subnet", "255.255.255.0", 1, &S::Subnet),
                caption(QStringLiteral("Gateway"), {2, 0}),
                address("Gateway", "192.168.1.1", 2, &S::Gateway),
                caption(QStringLiteral("MAC HW Address"), {3, 0}),
                {.kind = Kind::Edit,
                 .name = "MacAddress",
                 .at = {3, 1},
                 .bounds = {.maxLength = MacLength},
                 .bind = Member<QLineEdit>{&S::MacAddress},
                 .width = MacWidth,
                 .look = ReadOnly},
                {.kind = Kind::Caption, .text = "Network API Port", .at = {4, 0}, .look = Hidden},
                port("NetworkPort", 1234, 4, &S::NetworkPort, {}, Hidden),
                caption(QStringLiteral("Web Port"), {5, 0}),
                port("WebPort", 8080, 5, &S::WebPort, Handler{&S::WebPortChange}),
                check("NetworkRestart", QStringLiteral("Restart Network"), {6, 1}),
            },
        .rowSpacing = 4,
        .columnSpacing = 8};
    const Panel buttons{.at = {0, 1},
                        .controls = {{.kind = Kind::Button,
                                      .name = "NetworkReadSettings",
                                      .text = "Read Settings",
                                      .at = {0, 0},
                                      .on = Handler{&S::NetworkReadSettingsClick},
                                      .width = ButtonWidth},
                                     {.kind = Kind::Button,
                                      .name = "NetworkSaveSettings",
                                      .text = "Save Settings",
                                      .at = {1, 0},
                                      .on = Handler{&S::NetworkSaveSettingsClick},
                                      .width = ButtonWidth}},
                        .rowSpacing = 6,
                        .align = Qt::AlignRight | Qt::AlignTop};
    const Panel link{.at = {1, 0, 1, 2},
                     .controls = {caption(QStringLiteral("Web Access Link:"), {0, 0}),
                                  {.kind = Kind::Link,
                                   .name = "WebSiteAccess",
                                   .at = {0, 1},
                                   .on = Handler{&S::WebSiteAccessClick},
                                   .bind = Member<LinkLabel>{&S::WebSiteAccess}}},
                     .columnSpacing = 6};
    buildFromTable(page, {.panels = {form, buttons, link},
                          .rowSpacing = 12,
                          .margin = PageMargin,
                          .spareColumn = 1,
                          .compact = false});
    IPAddressChange();
}

void TMainScreen::NetworkReadSettingsClick()
{
    SendRequest(sites::ReadIpAddress);
}

void TMainScreen::NetworkSaveSettingsClick()
{
    // Every field the sequence will send must hold what it shows before the first write, so a
    // refused one cannot leave the controller half written.
    for (IpAddressEdit* edit : {Subnet, Gateway})
        edit->commit();
    for (SpinEdit* edit : {NetworkPort, WebPort})
        edit->commit();
    SendRequest(sites::WriteIpAddress, addressText(IPAddress));
}

// An address the edit refuses throws out of the decoder, which ends the read sequence there.
void sites::decodeIPAddress(TMainScreen& screen)
{
    screen.IPAddress->setAddress(screen.payloadText());
}

void sites::decodePorts(TMainScreen& screen)
{
    // A field missing from the reply leaves its slot, and so its edit, at what it held before.
    screen.SplitFields(2);
    screen.NetworkPort->setText(fieldSlot(0));
    screen.WebPort->setText(fieldSlot(1));
}

void sites::decodeSubnet(TMainScreen& screen)
{
    screen.Subnet->setAddress(screen.payloadText());
}

void sites::decodeGateway(TMainScreen& screen)
{
    screen.Gateway->setAddress(screen.payloadText());
}

void sites::decodeMacAddress(TMainScreen& screen)
{
    screen.MacAddress->setText(screen.payloadText());
}

void sites::sendPortsRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadPorts);
}

void sites::sendSubnetRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadSubnet);
}

void sites::sendGatewayRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadGateway);
}

void sites::sendMacAddressRead(TMainScreen& screen)
{
    screen.SendRequest(sites::ReadMacAddress);
}

void sites::sendPortsWrite(TMainScreen& screen)
{
    screen.NetworkPort->commit();
    screen.WebPort->commit();
    screen.SendRequest(
        sites::WritePorts,
        (screen.NetworkPort->text() + QLatin1Char(',') + screen.WebPort->text()).toLatin1());
}

void sites::sendSubnetWrite(TMainScreen& screen)
{
    screen.SendRequest(sites::WriteSubnet, addressText(screen.Subnet));
}

void sites::sendGatewayWrite(TMainScreen& screen)
{
    screen.SendRequest(sites::WriteGateway, addressText(screen.Gateway));
}
