#pragma once

#include "console/ErrorBox.h"
#include "link/BufferGuards.h"
#include "link/DispatchedReply.h"
#include "link/RequestSite.h"
#include "link/Wire.h"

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
namespace profiles {
class ValueOrigins;
}
namespace traffic {
class TrafficRecord;
enum class Verdict : std::uint8_t;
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

// The main window: the link state, the serial port, the poll timer and every control that a
// handler reads or writes.
//
// How a request and a reply travel: a button handler (defined in the folder of its page) calls
// SendRequest, which lays the frame into TxFrame, sets LastCommand, logs the frame as hex and,
// with the port active, writes it. Arriving bytes are appended to RxBuffer by
// nrComm1AfterReceive. Every 500 ms Timer1Timer takes one frame out of RxBuffer, verifies and
// logs it, and handles it as the row of LastCommand in the table of commands
// (link/RequestSites.h) says: a decoder that fills the page's controls and, for a sequence, a
// chain step that sends the next request. Then the receive state is emptied.
class TMainScreen : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of port; without one the window uses the system's serial ports.
    explicit TMainScreen(SerialLink* port = nullptr, QWidget* parent = nullptr);
    ~TMainScreen() override;

    void attachWindows(const SecondaryWindows& windows);
    // The windows are made when one is first shown: start-up does not pay for them.
    void attachWindows(SecondaryWindowMaker make);
    // Builds at once the setting pages that are otherwise built after the first paint. A handler
    // called other than through its control's signal needs them built.
    void buildDeferredPages();

    // ---- Device link: link/
    // Sends the row's request with the payload the row says: none, its own text, or built from
    // what the controls show now.
    void SendRequest(const RequestSite& site);
    void SendRequest(const RequestSite& site, std::uint8_t fixedByte);
    void SendRequest(const RequestSite& site, const QByteArray& text);
    void Timer1Timer();
    void nrComm1AfterReceive(const QByteArray& bytes);
    void nrComm1CommError();
    void nrDeviceBox1Change(const QString& name);
    void nrDeviceBox1Click();
    void CommON1Click(bool checked);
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
    void LMDSpeedButton16Click();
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
    void PriceSet1Change();
    void PriceSet2Change(SpinEdit* changed);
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

signals:
    // A reply was taken in and handed to the row of its command (decoded, its chain step run).
    void replyDispatched(const DispatchedReply& reply);

public:
    // Link state, in this order. Public so that tests and the fuzzer can see it.
    std::int32_t RxCount = 0;
    std::int32_t RxIndex = 0;
    std::uint8_t LastCommand = 0;
    std::uint8_t FrameStx = wire::Stx;
    std::uint8_t FrameAddress = 0x01;
    std::uint8_t FrameCommand = 0x30;
    std::uint32_t PayloadLength = 0;
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    alignas(8) std::uint8_t guardBeforePayload[BufferGuards::Size];
#endif
    std::uint8_t Payload[wire::PayloadSize] = {};
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    std::uint8_t guardAfterPayload[BufferGuards::Size]; // from the byte right after Payload
#endif
    std::uint8_t RxChecksum = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Connects a signal to a handler, which finds every page built; whatever escapes the handler
    // goes to the error box.
    template <typename Sender, typename Signal>
    void wire(Sender* sender, Signal signal, void (TMainScreen::*handler)())
    {
        connect(sender, signal, this, [this, handler] {
            ErrorBox::guarded([&] {
                if (windowBuilt_) buildDeferredPages();
                (this->*handler)();
            });
        });
    }

    // ---- Device link: link/
    void FormCreate();
    void selectBaudRate(int baud, QRadioButton* other);
    void sendFrame(const RequestSite& site, std::uint32_t length);
    void appendLog(QPlainTextEdit* log);
    void takeInFrame(int start);
    void rejectHeldBytes();
    void endTick();
    void emptyReceiveState();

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
    // Keeps a frame in the traffic record, with LastCommand as its command.
    void recordFrame(traffic::Verdict verdict, const std::uint8_t* bytes, std::uint32_t length);
    // What the tick took in at start: whole with a good or bad checksum, or as it stood.
    traffic::Verdict replyVerdict(int start) const;

    // ---- Network configuration: network/
    void buildNetworkPage(QWidget* page);

    SerialLink* nrComm1 = nullptr;
    std::unique_ptr<SettingsBinding> binding_;
    QTimer* Timer1 = nullptr;
    SecondaryWindows windows_;
    SecondaryWindowMaker makeWindows_ = nullptr;
    // A tick already found the held frame incomplete and left it one tick to complete.
    bool waitedForRest_ = false;
    // Setting pages not built yet, in tab order, with their builders.
    struct DeferredPage {
        QWidget* page;
        void (TMainScreen::*build)(QWidget*);
    };
    std::vector<DeferredPage> deferredPages_;
    // The constructor has returned: a handler run now may need any page. One run while the window
    // is built needs only what is built before it.
    bool windowBuilt_ = false;
    bool firstPainted_ = false;

public:
    // The window's controls, as a form publishes its components: the decoders and chain steps of
    // the page files (link/RequestSites.h) fill and read them.

    // Window frame and link controls
    QTabWidget* LMDPageControl2 = nullptr;
    MultiRowTabs* TabCoinCurrency = nullptr;
    PortSelector* nrDeviceBox1 = nullptr;
    QCheckBox* CommON1 = nullptr;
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
    QLabel* ReadVersion = nullptr;
    QLabel* ReadSystemMode = nullptr;
    QLabel* ReadSerialNumber = nullptr;
    QLabel* ReadSystemStatus = nullptr;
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
    SpinEdit* TimingSense1 = nullptr;
    SpinEdit* TimingBlind1 = nullptr;
    SpinEdit* TimingReset1 = nullptr;
    QCheckBox* TrailingEdge1 = nullptr;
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

private:
    profiles::ValueOrigins* valueOrigins_ = nullptr;
    // Traffic record and its window, made on first use
    traffic::TrafficRecord* traffic_ = nullptr;
    TrafficWindow* trafficWindow_ = nullptr;
};
