/*
 * Lays out the network page from tables and has buildFromTable create and bind its controls. A
 * form holds the address, MAC and port controls, a column beside it holds the read and save
 * buttons, and a row under both holds the web access link. Only the IP address and web port edits
 * have change handlers. The read and save buttons send the two IP address requests through
 * SendRequest.
 */
#include "console/MainScreen.h"

#include "console/PageTable.h"
#include "link/RequestSites.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/LinkLabel.h"
#include "session/SettingKey.h"
#include "widgets/SpinEdit.h"

#include <QLineEdit>
#include <chrono>

namespace {

using namespace std::chrono_literals;

// Both port spin edits, the API port and the web port, take these same bounds.
constexpr SpinEdit::Bounds PortBounds = session::bounds::NetworkPort;
constexpr int AddressWidth = 110; // px, room for 255.255.255.255
constexpr int MacWidth = 150;     // px
constexpr int PortWidth = 70;     // px
constexpr int ButtonWidth = 100;  // px
// Matches the default maximum length of a QLineEdit, so the read-only MAC edit does not cut the
// text short.
constexpr int MacLength = 32767;  // characters: the controller's text, whatever its length
constexpr int PageMargin = 11;    // px

} // namespace

void MainScreen::buildNetworkPage(QWidget* page)
{
    using S = MainScreen;
    using namespace pages;
    // Builds an address edit in column 1 of the given row, bound to the member and with an
    // optional change handler; the row's caption is a separate control in column 0.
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
    // Builds a port spin edit in column 1 with the shared bounds; look lets a port be hidden while
    // it is still listed and bound like the visible one.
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
    // Sits at row 0, column 1 of the page, to the right of the form, aligned to the top right.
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
    // Spans row 1 across both columns, under the form and the buttons.
    const Panel link{.at = {1, 0, 1, 2},
                     .controls = {caption(QStringLiteral("Web Access Link:"), {0, 0}),
                                  {.kind = Kind::Link,
                                   .name = "WebSiteAccess",
                                   .at = {0, 1},
                                   .on = Handler{&S::WebSiteAccessClick},
                                   .bind = Member<LinkLabel>{&S::WebSiteAccess}}},
                     .columnSpacing = 6};
    // The three panels are built into the page with 12 px between its rows and an 11 px margin.
    buildFromTable(page, {.panels = {form, buttons, link},
                          .rowSpacing = 12,
                          .margin = PageMargin,
                          .spareColumn = 1,
                          .compact = false});
    // Called once by hand so that the link shows the starting address and port before any edit
    // reports a change.
    IPAddressChange();
}

// Sends the ReadIpAddress request; with the link switch off, SendRequest only logs the frame as
// not sent.
void MainScreen::NetworkReadSettingsClick()
{
    SendRequest(sites::ReadIpAddress);
}

// Sends WriteIpAddress; what its payload holds is decided by that request site, not here.
void MainScreen::NetworkSaveSettingsClick()
{
    SendRequest(sites::WriteIpAddress);
}
