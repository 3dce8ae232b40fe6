#pragma once

#include "console/ErrorBox.h"
#include "console/WindowServices.h"
#include "link/RequestSite.h"

#include <QByteArray>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>
#include <cstdint>

class IpAddressEdit;
class LinkLabel;
class MultiRowTabs;
class PortSelector;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class SerialLink;
class SettingsBinding;
class SpinEdit;
class TrafficWindow;
namespace pages {
struct Panel;
}
namespace session {
class ControllerSession;
struct SentFrame;
struct TakenReply;
} // namespace session
namespace profiles {
class ValueOrigins;
}
namespace traffic {
class TrafficRecord;
} // namespace traffic

// The four secondary windows the main window's buttons show.
struct SecondaryWindows {
    QWidget* about = nullptr;
    QWidget* help = nullptr;
    QWidget* trailingEdge = nullptr;
    QWidget* timeVend = nullptr;
};
// Makes the secondary windows under parent, hidden.
using SecondaryWindowMaker = SecondaryWindows (*)(QWidget* parent);

// The main window, a view of a controller session (session/ControllerSession.h), which sends
// the requests and takes in the replies.
//
// How a request and a reply travel: a button handler (defined in the folder of its page) asks
// the session to send its row of the table of commands (link/RequestSites.h); a payload built
// from values is read from the controls through the binding (console/SettingsBinding.h) at that
// moment. The session writes the frame and says so; the window logs it and shows the status
// texts. Every 500 ms the session takes one reply in and says so (logged here too), decodes it
// into values, which the binding puts into the controls, and for a sequence sends the next
// request, built the same way.
//
// What the window asks of the desktop (the error box, the browser, the pause after a write, the
// profile dialogs) it asks through the WindowServices it was made with.
class MainScreen : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of port; without one the window uses the system's serial ports.
    explicit MainScreen(SerialLink* port = nullptr, WindowServices services = {},
                        QWidget* parent = nullptr);
    ~MainScreen() override;

    void attachWindows(const SecondaryWindows& windows);
    // The windows are made when one is first shown: start-up does not pay for them.
    void attachWindows(SecondaryWindowMaker make);
    // Builds at once the setting pages that are otherwise built after the first paint. A handler
    // called other than through its control's signal needs them built.
    void buildDeferredPages();

    session::ControllerSession& session() const { return *session_; }
    // Where the controls meet the controller's values.
    SettingsBinding& binding() const { return *binding_; }
    // What the window and its windows ask of the desktop.
    const WindowServices& services() const { return services_; }

    // ---- Device link: console/PortRow.cpp
    // Sends the row's request with the payload the row says: none, its own text, or built from
    // what the controls show now.
    void SendRequest(const RequestSite& site);
    void SendRequest(const RequestSite& site, std::uint8_t fixedByte);
    void SendRequest(const RequestSite& site, const QByteArray& text);
    // "COM Port" (nrDeviceBox1): a port picked or typed closes the link and names the new port.
    void selectPort(const QString& name);
    // "COM Port" clicked: "ACTIVE Serial Port" may be ticked from now on.
    void enablePortSwitch();
    // "ACTIVE Serial Port" (CommON1) ticked or cleared: opens or closes the link.
    void switchPort(bool checked);
    void Baud9600Click();
    void Baud19200Click();
    void ClearClick();
    void ExitClick();

    // ---- Console window: console/
    void AboutClick();
    void HelpClick();

    // ---- Device operations: operations/
    void bEscrowClick();
    void bDebitValueClick();
    void CreditValueClick();
    void bReadEscrowClick();
    void closeCardTransaction(); // "Close CC Trans. (EEh)" (LMDSpeedButton16)
    void VersionCheck();
    void bSystemModeClick();
    void bReadSerialNumberClick();
    void bReadSystemStatusClick();
    void bWriteMaxCashClick();
    void bReadMaxCashClick();
    void bPayoutChangeClick();
    void bRestoreClick();

    // ---- Device configuration: configuration/
    void GeneralReadSettingsClick();
    void GeneralWriteSettingsClick();
    void bReadPulseValueClick();
    void bWritePulseValueClick();
    void ReadPrices1Click();
    void ReadPrices2Click();
    void SavePrices1Click();
    void SavePrices2Click();
    void firstPriceChanged();             // PriceSet1
    void priceChanged(SpinEdit* changed); // PriceSet2 ... PriceSet16
    void TimingReadClick();
    void TimingSaveClick();
    void ModeStandardClick();
    void ModeSteeringClick();
    void ModeTimeVendClick();
    void TrailingEdgeHelpButtonClick();
    void bTimeVendHelpClick();

    // ---- Settings profiles: profiles/
    // Where the values on the pages came from, followed from the first reply on.
    profiles::ValueOrigins& valueOrigins() const { return *valueOrigins_; }

    // ---- Traffic record: traffic/
    void TrafficClick();
    const traffic::TrafficRecord& trafficRecord() const;

    // ---- Network configuration: network/
    void NetworkReadSettingsClick();
    void NetworkSaveSettingsClick();
    void IPAddressChange();
    void WebPortChange();
    void WebSiteAccessClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Connects a signal to a handler, which finds every page built; whatever escapes the handler
    // goes to the error box.
    template <typename Sender, typename Signal>
    void connectHandler(Sender* sender, Signal signal, void (MainScreen::*handler)())
    {
        connect(sender, signal, this, [this, handler] {
            guarded([&] {
                if (windowBuilt_) buildDeferredPages();
                (this->*handler)();
            });
        });
    }
    // Runs handler; whatever escapes it goes to the error box.
    template <typename Handler> void guarded(Handler&& handler) const
    {
        ErrorBox::guarded(services_.reportError, std::forward<Handler>(handler));
    }
    void reportError(const QString& message) const;

    // ---- Device link: console/PortRow.cpp, console/SessionView.cpp
    // The link as a new window shows it: closed, at 19,200 baud, both logs empty.
    void startDisconnected();
    void selectBaudRate(int baud, QRadioButton* other);
    // What the window shows of the session's work: the two logs, the status texts, the record.
    void connectSession();
    void showSentFrame(const session::SentFrame& frame);
    void showTakenReply(const session::TakenReply& reply);
    void showRefusedBytes(std::uint8_t command, const QByteArray& bytes);
    void linkFailed();
    static void appendLog(QPlainTextEdit* log, const QByteArray& frame);

    // ---- Console window: console/
    void buildWindow();
    // The secondary windows, made now if they were not yet.
    const SecondaryWindows& windows();
    // Runs once, right after the first paint: what the first paint does not need.
    void afterFirstPaint();
    void buildPortRow(QWidget* box);
    void buildPacketsBox(QWidget* box);
    void buildStatusPanel(QWidget* panel);
    void buildSettingPages();
    void buildDeferredPage(QWidget* page);
    void buildNextDeferredPage();
    void buildStatusPage(QWidget* page);
    void buildReadersPage(QWidget* page);
    void buildCoinChangerPage(QWidget* page);
    void buildCoinTubeStatusPage(QWidget* page);
    void buildCoinCurrencyPage(QWidget* page);
    void buildBillAcceptorPage(QWidget* page);
    void buildBillCurrencyPage(QWidget* page);
    void buildLcdSystemPage(QWidget* page);
    void buildLcdStatusPage(QWidget* page);
    void buildLcdErrorPage(QWidget* page);
    void buildReceiptPrinterPage(QWidget* page);
    void buildUserAccountsPage(QWidget* page);
    void buildSystemStatsPage(QWidget* page);
    void buildCountersPage(QWidget* page);
    void buildDispensersPage(QWidget* page);
    // Builds a page described by its table, keeps the controls its rows bind in their members
    // and connects each row's action to its handler.
    void buildFromTable(QWidget* area, const pages::Panel& page);
    void buildProfilesButton(); // profiles/

    // ---- Device operations: operations/
    void buildApiCommandsPage(QWidget* page);
    void buildApiCommands2Page(QWidget* page);

    // ---- Device configuration: configuration/
    void buildGeneralPage(QWidget* page);
    void buildTimingPage(QWidget* page);
    void buildPricesPage(QWidget* page);
    void buildCoinBillPulsePage(QWidget* page);

    // ---- Traffic record: traffic/
    void buildTraffic();

    // ---- Network configuration: network/
    void buildNetworkPage(QWidget* page);

    const WindowServices services_;
    session::ControllerSession* session_ = nullptr;
    std::unique_ptr<SettingsBinding> binding_;
    SecondaryWindows windows_;
    SecondaryWindowMaker makeWindows_ = nullptr;
    // Setting pages not built yet, in tab order, with their builders.
    struct DeferredPage {
        QWidget* page;
        void (MainScreen::*build)(QWidget*);
    };
    std::vector<DeferredPage> deferredPages_;
    // The constructor has returned: a handler run now may need any page. One run while the window
    // is built needs only what is built before it.
    bool windowBuilt_ = false;
    bool firstPainted_ = false;

    // The window's controls that its handlers read and fill; tests and profiles find every
    // control by its object name.

    // Window frame and link controls
    QTabWidget* apiPages_ = nullptr;       // LMDPageControl2: "API Commands #1" and "#2"
    MultiRowTabs* settingPages_ = nullptr; // TabCoinCurrency: every setting page
    PortSelector* portSelector_ = nullptr; // nrDeviceBox1: "COM Port"
    QCheckBox* portActive_ = nullptr;      // CommON1: "ACTIVE Serial Port"
    QRadioButton* Baud9600 = nullptr;
    QRadioButton* Baud19200 = nullptr;
    QLabel* PortShow = nullptr;
    QLabel* BaudShow = nullptr;
    QLabel* PortStatus = nullptr;
    QLabel* CommStatus = nullptr;
    QLabel* ReceivedLength = nullptr;
    QPlainTextEdit* DataSentBuffer = nullptr;
    QPlainTextEdit* DataReceivedBuffer = nullptr;

    // API page
    QLabel* APIStatus = nullptr;
    QLabel* Escrow = nullptr;
    SpinEdit* DebitValue = nullptr;
    SpinEdit* CreditValue = nullptr;
    QLabel* EscrowStatus = nullptr;
    SpinEdit* WriteMaxCash = nullptr;
    QLabel* ReadMaxCashValue = nullptr;
    // The replies' texts under their buttons, named ReadVersion, ReadSystemMode, ReadSerialNumber
    // and ReadSystemStatus as the commands they show.
    QLabel* versionShown_ = nullptr;
    QLabel* systemModeShown_ = nullptr;
    QLabel* serialNumberShown_ = nullptr;
    QLabel* systemStatusShown_ = nullptr;
    QCheckBox* cRestore = nullptr;
    QCheckBox* cHardReset = nullptr;

    // General, Coin/Bill Pulse/Conv and Prices pages
    SpinEdit* MaxCash = nullptr;
    std::array<SpinEdit*, 6> CurrencyPulse{}; // CurrencyPulse1 ... CurrencyPulse6
    std::array<SpinEdit*, 16> PriceSet{};     // PriceSet1 ... PriceSet16

    // Timing page
    QRadioButton* ModeStandard = nullptr;
    QRadioButton* ModeSteering = nullptr;
    QRadioButton* ModeTimeVend = nullptr;
    QGroupBox* OptoPulseGroup = nullptr;
    QGroupBox* TimeVendGroup = nullptr;
    // Opto-pulse #1: TimingSense1, TimingBlind1, TimingReset1 and TrailingEdge1
    SpinEdit* pulseSenseTime_ = nullptr;
    SpinEdit* pulseBlindTime_ = nullptr;
    SpinEdit* pulseResetTime_ = nullptr;
    QCheckBox* pulseTrailingEdge_ = nullptr;
    SpinEdit* TimeVendTimer = nullptr;
    SpinEdit* TimeVendDelay = nullptr;
    QCheckBox* TimeVendAutoVend = nullptr;

    // Network page
    IpAddressEdit* IPAddress = nullptr;
    IpAddressEdit* Subnet = nullptr;
    IpAddressEdit* Gateway = nullptr;
    QLineEdit* MacAddress = nullptr;
    SpinEdit* NetworkPort = nullptr;
    SpinEdit* WebPort = nullptr;
    LinkLabel* WebSiteAccess = nullptr;

    profiles::ValueOrigins* valueOrigins_ = nullptr;
    // Traffic record and its window, made on first use
    traffic::TrafficRecord* traffic_ = nullptr;
    TrafficWindow* trafficWindow_ = nullptr;
};
