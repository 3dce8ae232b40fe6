#include "fuzz/ConsoleDriver.h"

#include "console/ErrorBox.h"
#include "console/MainScreen.h"
#include "session/ControllerSession.h"
#include "support/FakeSerialLink.h"
#include "support/PseudoTerminal.h"
#include "traffic/TrafficRecord.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/PortSelector.h"
#include "widgets/SpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QByteArray>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

using Screen = MainScreen;

// Every handler a user can start without arguments, bar the windows and the exit.
constexpr void (Screen::*Presses[])() = {
    &Screen::bEscrowClick,
    &Screen::bDebitValueClick,
    &Screen::CreditValueClick,
    &Screen::bReadEscrowClick,
    &Screen::closeCardTransaction,
    &Screen::VersionCheck,
    &Screen::bSystemModeClick,
    &Screen::bReadSerialNumberClick,
    &Screen::bReadSystemStatusClick,
    &Screen::bWriteMaxCashClick,
    &Screen::bReadMaxCashClick,
    &Screen::bPayoutChangeClick,
    &Screen::bRestoreClick,
    &Screen::GeneralReadSettingsClick,
    &Screen::GeneralWriteSettingsClick,
    &Screen::bReadPulseValueClick,
    &Screen::bWritePulseValueClick,
    &Screen::ReadPrices1Click,
    &Screen::ReadPrices2Click,
    &Screen::SavePrices1Click,
    &Screen::SavePrices2Click,
    &Screen::firstPriceChanged,
    &Screen::TimingReadClick,
    &Screen::TimingSaveClick,
    &Screen::ModeStandardClick,
    &Screen::ModeSteeringClick,
    &Screen::ModeTimeVendClick,
    &Screen::NetworkReadSettingsClick,
    &Screen::NetworkSaveSettingsClick,
    &Screen::IPAddressChange,
    &Screen::WebPortChange,
    &Screen::WebSiteAccessClick,
    &Screen::Baud9600Click,
    &Screen::Baud19200Click,
    &Screen::enablePortSwitch,
};
constexpr std::size_t PressCount = std::size(Presses);

enum PortAction {
    Open,
    Close,
    LineError,
    FailWrites,
    GoodWrites,
    RefusedOpen,
    ClickActive,
    PortActionCount
};

// Typed bytes below 8 are keys without a character; the rest are typed as Latin-1 characters.
constexpr Qt::Key Typing[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Up,   Qt::Key_Down,
                              Qt::Key_Home,      Qt::Key_End,    Qt::Key_Left, Qt::Key_Right};

// A key that types ch; QTest's own refuses characters outside ASCII.
void typeCharacter(QWidget* target, QChar ch)
{
    const int key = ch.isPrint() ? ch.toUpper().unicode() : int(Qt::Key_unknown);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &event);
    }
}

// A path that names no device: the production port's open fails on it.
const QString MissingPort = QStringLiteral("/dev/tunewright-fuzz-no-such-port");

[[noreturn]] void broken(const char* invariant)
{
    std::fprintf(stderr, "ConsoleDriver: broken invariant: %s\n", invariant);
    std::abort();
}

// Unchecks a button even when it is the checked one of an exclusive set.
void uncheck(QAbstractButton* button)
{
    QButtonGroup* group = button->group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = button->autoExclusive();
    if (groupExclusive) group->setExclusive(false);
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(autoExclusive);
    if (groupExclusive) group->setExclusive(true);
}

} // namespace

ConsoleDriver::ConsoleDriver(Mode mode)
{
    if (mode == Mode::FakePort) {
        port_ = new FakeSerialLink;
        screen_ = std::make_unique<MainScreen>(port_, quietServices());
    } else {
        pty_ = std::make_unique<PseudoTerminal>();
        if (!pty_->isOpen()) broken("a pseudo-terminal to fuzz on");
        screen_ = std::make_unique<MainScreen>(nullptr, quietServices());
    }
    // Every page at once, so that a reused window and a new one hold the same controls.
    screen_->buildDeferredPages();
    link_ = &screen_->session().link();
    traffic_ = screen_->findChild<traffic::TrafficRecord*>();
    // Ticks come from the script only.
    screen_->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    // "COM Port" first, then the spin and IP-address edits by name, so a script keeps its
    // meaning whatever order the window builds them in.
    std::vector<QWidget*> edits;
    for (SpinEdit* edit : screen_->findChildren<SpinEdit*>())
        edits.push_back(edit);
    for (IpAddressEdit* edit : screen_->findChildren<IpAddressEdit*>())
        edits.push_back(edit);
    std::sort(edits.begin(), edits.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    edits_.push_back(screen_->findChild<PortSelector*>(QStringLiteral("nrDeviceBox1")));
    edits_.insert(edits_.end(), edits.begin(), edits.end());
    snapshot();
}

ConsoleDriver::~ConsoleDriver()
{
    screen_.reset();
}

WindowServices ConsoleDriver::quietServices()
{
    return {.reportError = [this](const QString&) { ++errorsShown_; },
            .openWebAddress = [](const QString&) {},
            .pauseAfterWrite = [](std::chrono::milliseconds) {}};
}

void ConsoleDriver::snapshot()
{
    freshPortName_ = link_->portName();
    for (QWidget* control : screen_->findChildren<QWidget*>()) {
        ControlState state{control, {}, false, !control->testAttribute(Qt::WA_ForceDisabled)};
        if (auto* ip = qobject_cast<IpAddressEdit*>(control))
            state.text = ip->address();
        else if (auto* spin = qobject_cast<SpinEdit*>(control))
            state.text = spin->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            state.text = edit->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            state.text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            state.checked = button->isChecked();
        fresh_.push_back(state);
    }
}

void ConsoleDriver::reset()
{
    session::ControllerSession& session = screen_->session();
    session.reset();

    // Controls first, with their handlers quiet; checked buttons before unchecked ones, so that
    // an exclusive set never refuses.
    for (const ControlState& c : fresh_)
        if (c.control) c.control->blockSignals(true);
    for (const ControlState& c : fresh_) {
        QWidget* control = c.control;
        if (!control) continue;
        control->setEnabled(c.enabled);
        if (auto* ip = qobject_cast<IpAddressEdit*>(control))
            ip->setAddress(c.text);
        else if (auto* spin = qobject_cast<SpinEdit*>(control))
            spin->setText(c.text); // the number it holds, not only its line's text
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(c.text);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(c.text);
        else if (auto* log = qobject_cast<QPlainTextEdit*>(control))
            log->clear();
        else if (auto* button = qobject_cast<QAbstractButton*>(control); button && c.checked)
            button->setChecked(true);
    }
    for (const ControlState& c : fresh_) {
        auto* button = qobject_cast<QAbstractButton*>(c.control.data());
        if (button && !c.checked && button->isChecked()) uncheck(button);
    }
    for (const ControlState& c : fresh_)
        if (c.control) c.control->blockSignals(false);

    link_->setActive(false);
    link_->setBaudRate(19200);
    link_->setPortName(freshPortName_);
    if (port_) {
        port_->failWrites(false);
        port_->failNextOpen({});
        port_->writes.clear();
    }
    if (pty_) pty_->discardPending();
    waitedAt_ = -1;
    // What the last script recorded and opened: a record that keeps growing costs every later
    // script more (the leak checks between scripts scan all of it).
    traffic_->clear();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != screen_.get() && window->isVisible()) window->close();

    session.reset();
    errorsShown_ = 0;
    QCoreApplication::sendPostedEvents();
}

QString ConsoleDriver::pseudoTerminalPath() const
{
    return pty_ ? pty_->slavePath() : QString();
}

void ConsoleDriver::closePort()
{
    link_->setActive(false);
}

void ConsoleDriver::run(const std::uint8_t* script, std::size_t size)
{
    reset();
    script_ = script;
    left_ = size;
    while (left_ > 0) {
        step(next());
        checkInvariants();
    }
}

std::uint8_t ConsoleDriver::next()
{
    if (left_ == 0) return 0;
    --left_;
    return *script_++;
}

void ConsoleDriver::step(std::uint8_t operation)
{
    switch (operation % OperationCount) {
    case 0: {
        const std::size_t count = std::min<std::size_t>(next(), left_);
        const QByteArray bytes(reinterpret_cast<const char*>(script_), qsizetype(count));
        script_ += count;
        left_ -= count;
        receive(bytes);
        break;
    }
    case 1:
        screen_->session().awaitReplyTo(next());
        break;
    case 2:
        tick();
        break;
    case 3: {
        const auto handler = Presses[next() % PressCount];
        if (handler == &Screen::bRestoreClick) // armed, or the press does nothing
            screen_->findChild<QCheckBox*>(QStringLiteral("cRestore"))->setChecked(true);
        ErrorBox::guarded(screen_->services().reportError, [&] { (screen_.get()->*handler)(); });
        break;
    }
    case 4:
        portAction(next());
        break;
    case 5:
        screen_->ClearClick();
        break;
    default: {
        QWidget* edit = edits_[next() % edits_.size()];
        const std::size_t count = std::min<std::size_t>(next(), left_);
        const QByteArray keys(reinterpret_cast<const char*>(script_), qsizetype(count));
        script_ += count;
        left_ -= count;
        if (edit && !(pty_ && qobject_cast<PortSelector*>(edit))) type(edit, keys);
        break;
    }
    }
}

void ConsoleDriver::receive(const QByteArray& bytes)
{
    if (port_) {
        port_->deliver(bytes);
        return;
    }
    // A closed port hears nothing; an open one gets the bytes through Qt's event loop.
    if (bytes.isEmpty() || !link_->isActive()) return;
    std::int64_t arrived = 0;
    const QMetaObject::Connection counting = QObject::connect(
        link_, &SerialLink::received, [&](const QByteArray& chunk) { arrived += chunk.size(); });
    pty_->write(bytes);
    QElapsedTimer clock;
    clock.start();
    while (arrived < bytes.size() && link_->isActive() && clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(counting);
}

void ConsoleDriver::portAction(std::uint8_t action)
{
    auto* selector = screen_->findChild<PortSelector*>(QStringLiteral("nrDeviceBox1"));
    auto* active = screen_->findChild<QCheckBox*>(QStringLiteral("CommON1"));
    const QString port = pty_ ? pty_->slavePath() : QStringLiteral("ttyFUZZ");
    switch (action % PortActionCount) {
    case Open:
        emit selector->picked(port);
        active->setChecked(true);
        break;
    case Close:
        active->setChecked(false);
        break;
    case LineError:
        if (port_ && port_->isActive()) port_->failLine();
        break;
    case FailWrites:
        if (port_) port_->failWrites(true);
        break;
    case GoodWrites:
        if (port_) port_->failWrites(false);
        break;
    case RefusedOpen:
        if (port_) port_->failNextOpen(QStringLiteral("Permission denied."));
        emit selector->picked(port_ ? port : MissingPort);
        active->setChecked(true);
        if (port_) port_->failNextOpen({});
        break;
    default:
        active->click(); // as a user's click: nothing while the box is disabled
        break;
    }
    if (pty_) pty_->discardPending(); // what the console wrote
}

void ConsoleDriver::type(QWidget* edit, const QByteArray& keys)
{
    QWidget* target = edit;
    if (auto* selector = qobject_cast<PortSelector*>(edit)) target = selector->lineEdit();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(target, &in);
    for (const char byte : keys) {
        const auto code = static_cast<std::uint8_t>(byte);
        if (code < std::size(Typing))
            QTest::keyClick(target, Typing[code]);
        else
            typeCharacter(target, QChar::fromLatin1(byte));
    }
    if (target != edit) QTest::keyClick(target, Qt::Key_Return);
    // Focus leaves every edit it came to: "COM Port" connects its completer on each focus-in
    // and lets go of it only on focus-out, so a script would otherwise leave connections behind.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(target, &out);
}

void ConsoleDriver::tick()
{
    session::ControllerSession& session = screen_->session();
    const std::int32_t before = session.state().rxCount;
    session.tick();
    const session::LinkState after = session.state();
    // A tick either leaves the bytes for later or takes them all in.
    if (after.rxCount != 0 && after.rxCount != before) broken("tick left part of RxBuffer");
    if (after.frameAddress != 0x01 && before < 6) broken("tick kept a reply's address");
    // A frame still arriving gets one tick to complete, however long the stream goes on.
    if (before >= 6 && after.rxCount == before) {
        if (waitedAt_ >= 0) broken("a held frame waited more than one tick");
        waitedAt_ = before;
    }
}

void ConsoleDriver::checkInvariants()
{
    const session::ControllerSession& session = screen_->session();
    if (session.state().rxCount < waitedAt_) waitedAt_ = -1; // emptied or overflowed
    if (const char* rule = session.brokenInvariant()) broken(rule);
}
