#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class FakeSerialLink;
class PseudoTerminal;
class SerialLink;
class MainScreen;
struct WindowServices;
namespace traffic {
class TrafficRecord;
}

// Plays a hostile controller and a restless user against the main window on a fake port, from a
// script of bytes. Each step is one operation byte, taken modulo OperationCount:
//
//   0 Receive    n = next byte, then n bytes delivered as one receive notification
//   1 Command    LastCommand := next byte
//   2 Tick       one poll tick, as the window's timer runs it
//   3 Press      next byte selects a handler a user can start (Presses in ConsoleDriver.cpp)
//   4 Port       next byte: 0 pick and tick "ACTIVE Serial Port", 1 untick, 2 line error,
//                3 writes fail from now on, 4 writes succeed again, 5 pick a port that refuses
//                to open and tick, 6 click "ACTIVE Serial Port" as it stands
//   5 Clear      the "Clear" button
//   6 Type       next byte selects an edit ("COM Port", a spin edit, an IP-address edit), next
//                byte n, then n bytes typed into it as keys (Typing in ConsoleDriver.cpp);
//                then Enter in "COM Port", and leaving the edit
//
// On the pseudo-terminal (Mode::PseudoTerminal) the window runs the production port: received
// bytes are written to the terminal's far end and served through Qt's event loop, writes go
// out for real, line errors and failing writes are not played, and "COM Port" is not typed into
// (a typed path would open whatever device it names).
//
// A script that ends inside a step runs that step with what is left. After every step the link
// state is checked; a broken invariant aborts with its name, so that a fuzzer reports it.
//
// The window is built once, its poll timer stopped; before each script it is put back as it was
// new (controls, link state, shared buffers, port, an empty traffic record, no other window
// open), so a script does the same on its own as after any other, and a long run neither grows
// nor slows. The window is made with no pause after a write; an error box or the browser only
// counts or does nothing.
class ConsoleDriver {
public:
    static constexpr int OperationCount = 7;
    enum class Mode { FakePort, PseudoTerminal };

    explicit ConsoleDriver(Mode mode = Mode::FakePort);
    ~ConsoleDriver();
    ConsoleDriver(const ConsoleDriver&) = delete;
    ConsoleDriver& operator=(const ConsoleDriver&) = delete;

    // Puts the window back as it was new, then runs the script.
    void run(const std::uint8_t* script, std::size_t size);

    MainScreen& screen() { return *screen_; }
    // The fake port; only in Mode::FakePort.
    FakeSerialLink& port() { return *port_; }
    int errorsShown() const { return errorsShown_; }
    // The slave path of the pseudo-terminal the window opens; empty on the fake port.
    QString pseudoTerminalPath() const;
    // Closes the window's port, and with it Qt's lock file: for a process that ends without
    // destroying the window.
    void closePort();

private:
    // What a control showed when the window was new.
    struct ControlState {
        QPointer<QWidget> control;
        QString text;
        bool checked;
        bool enabled;
    };

    // What the window is given: no pause, no browser, errors counted.
    WindowServices quietServices();
    void snapshot();
    void reset();
    void step(std::uint8_t operation);
    std::uint8_t next();
    void receive(const QByteArray& bytes);
    void portAction(std::uint8_t action);
    void type(QWidget* edit, const QByteArray& keys);
    void tick();
    void checkInvariants();

    FakeSerialLink* port_ = nullptr;            // owned by the window; null on the pseudo-terminal
    SerialLink* link_ = nullptr;                // the window's port, fake or production
    traffic::TrafficRecord* traffic_ = nullptr; // the window's record of every frame
    std::unique_ptr<PseudoTerminal> pty_;
    std::vector<QPointer<QWidget>> edits_; // what Type can select, in a fixed order
    std::int32_t waitedAt_ = -1;           // RxCount a tick left waiting for the rest of a frame
    std::unique_ptr<MainScreen> screen_;
    std::vector<ControlState> fresh_;
    QString freshPortName_;
    const std::uint8_t* script_ = nullptr;
    std::size_t left_ = 0;
    int errorsShown_ = 0;
};
