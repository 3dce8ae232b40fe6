#pragma once

#include "console/MainScreen.h"
#include "console/WindowServices.h"
#include "session/ControllerSession.h"
#include "link/Wire.h"
#include "support/FakeSerialLink.h"
#include "support/QtPrinters.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// Bytes from a hex text such as "02 01 80 00 03 80".
QByteArray hexBytes(const char* hex);
// A complete reply frame: STX, address, response byte, LEN, payload, ETX and checksum.
QByteArray replyFrame(const QByteArray& payload, std::uint8_t address = 0x01,
                      std::uint8_t response = wire::Ack);

// The main window on a fake port, with the error box replaced by a list of messages. A fixture
// built on it may answer the window's other services before SetUp makes the window.
class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ticks "ACTIVE Serial Port" after picking a port, so requests are written.
    void connectPort(const QString& name = QStringLiteral("ttyS0"));
    // Delivers bytes as the port would, then runs one poll tick.
    void reply(const QByteArray& bytes);
    // The last frame written, as the log renders it ("02 01 80 00 03 80 ").
    QString lastWrite() const;
    // The payload of the last frame written, as text.
    QString lastPayload() const;
    // Shows the window and makes it active, so that clicks and keys move the focus as for a user.
    void showActive();
    // Gives edit the focus, selects all of its text and types text over it (Backspace when text
    // is empty). The edit keeps the focus.
    static void typeOver(QWidget* edit, const QString& text);
    QStringList sentLines() const;
    QStringList receivedLines() const;
    QString labelText(const char* name) const;

    template <typename W = QWidget> W* control(const char* name) const
    {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no control named " << name;
        return w;
    }

    // Whether SetUp builds the pages the window otherwise builds after its first paint.
    bool buildDeferredPages = true;
    WindowServices services;
    FakeSerialLink* port = nullptr;
    std::unique_ptr<MainScreen> screen;
    QStringList errors;
};
