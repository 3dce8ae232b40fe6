/*
 * Builds the console's main window around a ControllerSession, which gets the given serial link,
 * or a QtSerialLink when none is given, plus a SettingsBinding to read control values from.
 * buildWindow places each control at a fixed position and stores in members the ones that other
 * handlers read. Handlers run inside guarded or connectHandler, so anything they throw reaches the
 * error box. windowBuilt_ is set only when construction ends. The first paint queues icon setup
 * and deferred page building, and the secondary windows are made on first use through windows().
 */
#include "console/MainScreen.h"

#include "console/SettingsBinding.h"
#include "console/WindowGrowth.h"
#include "help/ShowWindow.h"
#include "link/QtSerialLink.h"
#include "packaging/ApplicationIcon.h"
#include "session/ControllerSession.h"
#include "widgets/AccessibleName.h"
#include "widgets/MultiRowTabs.h"
#include "widgets/Named.h"
#include "widgets/PortSelector.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr QSize ClientSize(778, 563);
constexpr int LogLineLimit = 20'000;             // lines kept in each traffic log
const QColor StatusText(0x80, 0x00, 0x00);       // maroon
const QColor StatusBackground(0xFF, 0xFB, 0xF0); // cream

#ifdef Q_OS_WIN
// The link's port name and the selector's first text both come from this, so they agree from the
// start.
const QString InitialPort = QStringLiteral("COM1");
#else
const QString InitialPort = QStringLiteral("ttyS0");
#endif

} // namespace

MainScreen::MainScreen(SerialLink* port, WindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("MainScreen"));
    // One reply taken in each 500 ms tick, and the pause after a write taken on this thread: a
    // slow controller is never hurried.
    session_ = new session::ControllerSession(
        std::unique_ptr<SerialLink>(port ? port : new QtSerialLink),
        {.intake = session::ControllerSession::Intake::Tick, .pause = services_.pauseAfterWrite},
        this);
    // Matches the name PortSelector shows at construction (buildPortRow), so the link and the
    // selector agree before any pick.
    session_->link().setPortName(InitialPort);
    binding_ = std::make_unique<SettingsBinding>(*this);
    // The session reads payload values through the binding. The binding must exist before any
    // request is sent.
    session_->setValueReader(binding_.get());

    buildWindow();
    connectSession();
    startDisconnected();
    // Set last: until now, a handler run by connectSession or startDisconnected skips
    // buildDeferredPages and finds only the controls built so far.
    windowBuilt_ = true;
}

// Defined here rather than in the header because SettingsBinding is only forward-declared there,
// and the unique_ptr needs the complete type to delete it.
MainScreen::~MainScreen() = default;

void MainScreen::reportError(const QString& message) const
{
    ErrorBox::report(services_.reportError, message);
}

void MainScreen::attachWindows(const SecondaryWindows& windows)
{
    // If a maker is also attached, the first call to windows() replaces these.
    windows_ = windows;
}

void MainScreen::attachWindows(SecondaryWindowMaker make)
{
    makeWindows_ = make;
}

void MainScreen::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Runs the follow-up only on the first paint; every later paint stops here.
    if (firstPainted_) return;
    firstPainted_ = true;
    // A zero-delay single shot runs after this paint event returns, so the first frame appears
    // before any deferred work starts.
    QTimer::singleShot(0, this, &MainScreen::afterFirstPaint);
}

void MainScreen::afterFirstPaint()
{
    // Only the window frame draws the icon; every window of the console takes this one.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(applicationIcon());
    buildNextDeferredPage();
}

const SecondaryWindows& MainScreen::windows()
{
    // std::exchange clears makeWindows_ before calling it, so the maker runs at most once and
    // later calls return the stored windows.
    if (makeWindows_) windows_ = std::exchange(makeWindows_, nullptr)(this);
    return windows_;
}

void MainScreen::buildWindow()
{
    setWindowTitle(QStringLiteral("Tunewright/Tester for Corvan"));
    // A condensed face, close to the narrow 8-point face the pages were laid out for.
    QFont windowFont(QStringLiteral("DejaVu Sans"), 8);
    windowFont.setStretch(QFont::Condensed);
    setFont(windowFont);
    resize(ClientSize);

    auto* help =
        named(new QPushButton(QStringLiteral("API Commands Info"), this), "Help", {16, 1, 129, 24});
    auto* about = named(new QPushButton(QStringLiteral("About"), this), "About", {170, 0, 97, 25});
    auto* exit = named(new QPushButton(QStringLiteral("Exit"), this), "Exit", {312, 1, 97, 24});
    // connectHandler builds any deferred pages before the handler runs, once the window is built.
    connectHandler(help, &QPushButton::clicked, &MainScreen::HelpClick);
    connectHandler(about, &QPushButton::clicked, &MainScreen::AboutClick);
    connectHandler(exit, &QPushButton::clicked, &MainScreen::ExitClick);
    buildTraffic();
    buildProfilesButton();

    // Top 40 plus height 497 ends at 537, right above the status panel at 538.
    apiPages_ = named(new QTabWidget(this), "LMDPageControl2", {0, 40, 209, 497});
    auto* api1 = named(new QWidget, "LMDTabSheet6");
    auto* api2 = named(new QWidget, "LMDTabSheet7");
    apiPages_->addTab(api1, QStringLiteral("API Commands #1"));
    apiPages_->addTab(api2, QStringLiteral("API Commands #2"));
    buildApiCommandsPage(api1);
    buildApiCommands2Page(api2);

    auto* commandBox = named(new QGroupBox(QStringLiteral("Settings + Status"), this), "CommandBox",
                             {208, 28, 569, 361});
    buildPortRow(commandBox);

    settingPages_ = named(new MultiRowTabs(this), "TabCoinCurrency", {208, 88, 561, 305});
    buildSettingPages();

    auto* packets =
        named(new QGroupBox(QStringLiteral("Packets"), this), "ResponseBox", {216, 392, 553, 145});
    packets->setFont(boldened(packets->font()));
    buildPacketsBox(packets);

    auto* statusPanel = named(new QWidget(this), "Panel1", {0, 538, 769, 25});
    buildStatusPanel(statusPanel);

    // Any room beyond the first size goes to the traffic logs; the status bar keeps to the
    // bottom edge and the API column reaches down to it.
    setMinimumSize(ClientSize);
    // With factor 1, a window 100 px taller makes apiPages_ 597 px tall and packets 245 px tall,
    // and moves the status panel down to y 638.
    growWithContainer(this, {{.widget = apiPages_, .growY = 1},
                             {.widget = packets, .growX = 1, .growY = 1},
                             {.widget = statusPanel, .moveY = 1, .growX = 1}});
}

void MainScreen::buildPortRow(QWidget* box)
{
    auto* group =
        named(new QGroupBox(QStringLiteral("Port Settings"), box), "GroupBox2", {6, 14, 557, 44});
    // This row is laid out by a layout manager, unlike the fixed rectangles used elsewhere.
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(8, 2, 8, 4);
    auto* portLabel = named(new QLabel(QStringLiteral("COM Port"), group), "Label6");
    portSelector_ = named(new PortSelector(InitialPort, group), "nrDeviceBox1");
    nameByLabel(portSelector_, portLabel);
    portSelector_->setMinimumWidth(150);
    portActive_ = named(new QCheckBox(QStringLiteral("ACTIVE Serial Port"), group), "CommON1");
    portActive_->setFont(boldened(portActive_->font()));
    // Stays disabled until enablePortSwitch runs on a click of the port selector.
    portActive_->setEnabled(false);
    auto* baudLabel = named(new QLabel(QStringLiteral("BaudRate:"), group), "LMDSimpleLabel91");
    baudLabel->setFont(boldened(baudLabel->font()));
    Baud9600 = named(new QRadioButton(QStringLiteral("9,600b"), group), "Baud9600");
    Baud19200 = named(new QRadioButton(QStringLiteral("19,200b"), group), "Baud19200");
    // Checked before the toggled connections below exist, so starting at 19,200 does not run
    // Baud19200Click.
    Baud19200->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(portLabel), static_cast<QWidget*>(portSelector_),
                       static_cast<QWidget*>(portActive_), static_cast<QWidget*>(baudLabel),
                       static_cast<QWidget*>(Baud9600), static_cast<QWidget*>(Baud19200)})
        row->addWidget(w);
    row->addStretch();

    // Uses guarded directly, not connectHandler, so picking a port never builds deferred pages.
    connect(portSelector_, &PortSelector::picked, this,
            [this](const QString& name) { guarded([&] { selectPort(name); }); });
    connectHandler(portSelector_, &PortSelector::clicked, &MainScreen::enablePortSwitch);
    connect(portActive_, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { switchPort(on); }); });
    // Only a change of rate runs a baud handler: clicking the selected rate changes nothing.
    for (const auto& rate : {std::pair{Baud9600, &MainScreen::Baud9600Click},
                             std::pair{Baud19200, &MainScreen::Baud19200Click}}) {
        const auto handler = rate.second; // a named copy: clang 14 captures no structured binding
        connect(rate.first, &QRadioButton::toggled, this, [this, handler](bool on) {
            // Switching rates emits toggled twice, false for the old button and true for the new
            // one. Filtering on `on` runs one handler, once.
            if (on) guarded([&] { (this->*handler)(); });
        });
    }
}

void MainScreen::buildPacketsBox(QWidget* box)
{
    // Only the group's caption is bold: its controls say so, or they would take its weight.
    QFont plain = font();
    plain.setBold(false);
    QFont mono(QStringLiteral("DejaVu Sans Mono"), 8);
    // The style hint lets Qt fall back to another fixed-pitch face if DejaVu Sans Mono is missing.
    mono.setStyleHint(QFont::Monospace);
    mono.setBold(false);
    auto makeLog = [&](const char* name, int y) {
        auto* log = named(new QPlainTextEdit(box), name, {64, y, 481, 60});
        log->setReadOnly(true);
        log->setFont(mono);
        log->setLineWrapMode(QPlainTextEdit::NoWrap);
        log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Beyond 20,000 lines the edit drops its oldest lines.
        log->setMaximumBlockCount(LogLineLimit); // the traffic record keeps every frame
        return log;
    };
    // The sent log spans y 18 to 78 and the received log y 80 to 140, each 60 px tall.
    DataSentBuffer = makeLog("DataSentBuffer", 18);
    DataReceivedBuffer = makeLog("DataReceivedBuffer", 80);
    auto makeLabel = [&](const char* name, const char* text, int y, QPlainTextEdit* log) {
        auto* label = named(new QLabel(QString::fromLatin1(text), box), name, {4, y, 56, 28});
        label->setFont(plain);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        nameByLabel(log, label);
        return label;
    };
    // The return value is discarded because this label never moves. receivedLabel is kept for the
    // growth list below.
    makeLabel("Label1", "Sent\nPackets", 22, DataSentBuffer);
    auto* receivedLabel = makeLabel("Label7", "Received\nPackets", 108, DataReceivedBuffer);
    auto* clear = named(new QPushButton(QStringLiteral("Clear"), box), "Button1", {8, 62, 50, 22});
    clear->setFont(plain);
    connectHandler(clear, &QPushButton::clicked, &MainScreen::ClearClick);
    // Below the group's visible area: it keeps the last reply's length without showing it.
    ReceivedLength =
        named(new QLabel(QStringLiteral("0"), box), "ReceivedLength", {8, 150, 40, 14});

    // The two logs share the group's extra height; their labels and "Clear" keep beside them.
    growWithContainer(box, {{.widget = DataSentBuffer, .growX = 1, .growY = 0.5},
                            {.widget = DataReceivedBuffer, .moveY = 0.5, .growX = 1, .growY = 0.5},
                            {.widget = clear, .moveY = 0.5},
                            {.widget = receivedLabel, .moveY = 0.5},
                            {.widget = ReceivedLength, .moveY = 1}});
}

void MainScreen::buildStatusPanel(QWidget* panel)
{
    // Each entry names the member that receives its label, through a pointer-to-member assigned in
    // the loop.
    struct StatusLabel {
        QLabel* MainScreen::*member;
        const char* name;
        const char* text;
        int width;
        Qt::Alignment alignment;
    };
    static constexpr StatusLabel Labels[] = {
        {&MainScreen::PortShow, "PortShow", "COM", 120, Qt::AlignCenter},
        {&MainScreen::BaudShow, "BaudShow", "Baud", 70, Qt::AlignCenter},
        {&MainScreen::PortStatus, "PortStatus", "Not Connected", 110, Qt::AlignCenter},
        {&MainScreen::CommStatus, "CommStatus", "Not Connected", 460,
         Qt::AlignLeft | Qt::AlignVCenter},
    };
    panel->setAutoFillBackground(true);
    // With gaps of 2 px, the labels start at x 2, 124, 196 and 308. CommStatus ends at 768, inside
    // the panel's 769.
    int x = 2;
    for (const StatusLabel& l : Labels) {
        auto* label =
            named(new QLabel(QString::fromLatin1(l.text), panel), l.name, {x, 3, l.width, 19});
        label->setAlignment(l.alignment);
        label->setTextFormat(Qt::PlainText); // PortShow shows a name as the user typed it
        colour(label, StatusText, StatusBackground);
        label->setIndent(3);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        this->*l.member = label;
        x += l.width + 2;
    }
    // Only CommStatus widens with the panel; the other three keep their width and position.
    growWithContainer(panel, {{.widget = CommStatus, .growX = 1}});
}

void MainScreen::AboutClick()
{
    // windows() makes the secondary windows here if this is the first one shown.
    showModeless(windows().about);
}

void MainScreen::HelpClick()
{
    showModeless(windows().help);
}
