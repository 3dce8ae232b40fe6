#include "console/MainScreenCardDispenser.h"

#include "link/RequestSites.h"
#include "link/Unit2.h"
#include "widgets/AccessibleName.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/Named.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr SpinEdit::Bounds PortBounds{10, 65000, 1, 5, 0};
constexpr int AddressWidth = 110; // px, room for 255.255.255.255
constexpr int MacWidth = 150;     // px
constexpr int PortWidth = 70;     // px
constexpr int ButtonWidth = 100;  // px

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
    IPAddress = named(new IpAddressEdit(QStringLiteral("192.168.1.100"), page), "IPAddress");
    Subnet = named(new IpAddressEdit(QStringLiteral("255.255.255.0"), page), "Subnet");
    Gateway = named(new IpAddressEdit(QStringLiteral("192.168.1.1"), page), "Gateway");
    MacAddress = named(new QLineEdit(page), "MacAddress");
    MacAddress->setReadOnly(true);
    NetworkPort = named(new SpinEdit(PortBounds, 1234, page), "NetworkPort");
    WebPort = named(new SpinEdit(PortBounds, 8080, page), "WebPort");
    QCheckBox* restart =
        named(new QCheckBox(QStringLiteral("Restart Network"), page), "NetworkRestart");
    auto* read =
        named(new QPushButton(QStringLiteral("Read Settings"), page), "NetworkReadSettings");
    auto* save =
        named(new QPushButton(QStringLiteral("Save Settings"), page), "NetworkSaveSettings");
    WebSiteAccess = named(new LinkLabel({}, page), "WebSiteAccess");

    for (IpAddressEdit* edit : {IPAddress, Subnet, Gateway})
        edit->setFixedWidth(AddressWidth);
    MacAddress->setFixedWidth(MacWidth);
    for (SpinEdit* edit : {NetworkPort, WebPort})
        edit->setFixedWidth(PortWidth);
    for (QPushButton* button : {read, save})
        button->setFixedWidth(ButtonWidth);

    struct Row {
        const char* caption;
        QWidget* edit;
    };
    const Row rows[] = {
        {"IP Address", IPAddress},
        {"Subnet", Subnet},
        {"Gateway", Gateway},
        {"MAC HW Address", MacAddress},
        {"Network API Port", NetworkPort},
        {"Web Port", WebPort},
    };
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(4);
    int r = 0;
    for (const Row& row : rows) {
        auto* label = new QLabel(QString::fromLatin1(row.caption), page);
        nameByLabel(row.edit, label);
        form->addWidget(label, r, 0);
        form->addWidget(row.edit, r++, 1, Qt::AlignLeft);
        // The API port travels with both sequences but is not offered for editing.
        if (row.edit == NetworkPort) {
            label->hide();
            NetworkPort->hide();
        }
    }
    form->addWidget(restart, r, 1);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(read);
    buttons->addWidget(save);
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addStretch();
    top->addLayout(buttons);

    auto* link = new QHBoxLayout;
    link->setSpacing(6);
    auto* linkLabel = new QLabel(QStringLiteral("Web Access Link:"), page);
    linkLabel->setBuddy(WebSiteAccess);
    link->addWidget(linkLabel);
    link->addWidget(WebSiteAccess);
    link->addStretch();

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 10, 12, 8);
    column->setSpacing(12);
    column->addLayout(top);
    column->addLayout(link);
    column->addStretch();

    wire(read, &QPushButton::clicked, &TMainScreen::NetworkReadSettingsClick);
    wire(save, &QPushButton::clicked, &TMainScreen::NetworkSaveSettingsClick);
    wire(IPAddress, &IpAddressEdit::changed, &TMainScreen::IPAddressChange);
    wire(WebPort, &SpinEdit::changed, &TMainScreen::WebPortChange);
    wire(WebSiteAccess, &LinkLabel::clicked, &TMainScreen::WebSiteAccessClick);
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
