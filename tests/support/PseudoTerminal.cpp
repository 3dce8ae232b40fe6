/*
 * Opens a pseudo-terminal pair, keeps the master end in raw non-blocking mode, and hands out the
 * slave's path for the console to open as a serial port. read polls the master and serves Qt
 * events between tries. write loops until all bytes went out or a write fails. master_ at -1 marks
 * a terminal that failed to open or was closed.
 */
#include "support/PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    int slave = -1;
    char name[256] = {};
    // On failure master_ stays -1, so isOpen reports false and reads give nothing.
    if (openpty(&master_, &slave, name, nullptr, nullptr) != 0) return;
    termios raw{};
    tcgetattr(master_, &raw);
    // Raw mode passes bytes through unchanged, with no echo and no line processing.
    cfmakeraw(&raw);
    tcsetattr(master_, TCSANOW, &raw);
    // Non-blocking, so read and discardPending return at once when nothing is waiting.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slavePath_ = QString::fromLocal8Bit(name);
    ::close(slave); // the console opens it by name
}

PseudoTerminal::~PseudoTerminal()
{
    closeMaster();
}

QByteArray PseudoTerminal::read(int count, std::chrono::milliseconds wait)
{
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (bytes.size() < count && clock.elapsed() < wait.count()) {
        // Events are served each round so that the console, running in this thread, can write the
        // bytes that read waits for.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        char chunk[256];
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0)
            bytes.append(chunk, static_cast<int>(n));
        else
            usleep(1000);
    }
    return bytes;
}

void PseudoTerminal::write(const QByteArray& bytes)
{
    ssize_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, bytes.size() - done);
        // The loop stops on an error or a zero-byte write, and the remaining bytes are then not
        // sent.
        if (n <= 0) break;
        done += n;
    }
}

void PseudoTerminal::discardPending()
{
    char chunk[256];
    // Reads until ::read returns 0 or fails, which on this non-blocking descriptor happens once
    // nothing is pending.
    while (master_ >= 0 && ::read(master_, chunk, sizeof chunk) > 0) {
    }
}

void PseudoTerminal::closeMaster()
{
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}
