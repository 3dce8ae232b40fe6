/*
 * Checks that each MainScreen calls only the WindowServices it was built with. RecordedWindow
 * builds a screen on a FakeSerialLink whose error and web-address callbacks append to that
 * window's own lists. The test makes two windows, drives one into a failed open and the other into
 * opening the web address, and checks both lists.
 */
#include "console/MainScreen.h"
#include "console/WindowServices.h"
#include "support/FakeSerialLink.h"
#include "widgets/PortSelector.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window on a fake port whose services record what the window asked of them.
struct RecordedWindow {
    QStringList errors;
    QStringList opened;
    FakeSerialLink* port = new FakeSerialLink;
    // The callbacks capture this, so a RecordedWindow must stay where it was built; std::array
    // builds both in place and never moves them.
    std::unique_ptr<MainScreen> screen = std::make_unique<MainScreen>(
        port, WindowServices{.reportError = [this](const QString& m) { errors << m; },
                             .openWebAddress = [this](const QString& a) { opened << a; }});

    template <typename W> W* control(const char* name) const
    {
        return screen->findChild<W*>(QString::fromLatin1(name));
    }
};

} // namespace

// Two windows in one process: each asks only the services it was made with.
TEST(WindowServices, EachWindowAsksOnlyItsOwn)
{
    std::array<RecordedWindow, 2> windows;
    RecordedWindow& failing = windows[0];
    RecordedWindow& other = windows[1];
    // The next open fails with this text, which the expected error message ends with.
    failing.port->failNextOpen(QStringLiteral("Permission denied"));
    emit failing.control<PortSelector>("nrDeviceBox1")->picked(QStringLiteral("ttyUSB0"));
    QTest::mouseClick(failing.control<QCheckBox>("CommON1"), Qt::LeftButton);
    EXPECT_EQ(failing.errors, QStringList{"Device \"ttyUSB0\" Open Error !!!\nPermission denied."});
    EXPECT_TRUE(other.errors.isEmpty());

    other.screen->buildDeferredPages();
    other.screen->show();
    QTest::mouseClick(other.control<QLabel>("WebSiteAccess"), Qt::LeftButton);
    EXPECT_EQ(other.opened, QStringList{"http://192.168.1.100:8080"});
    EXPECT_TRUE(failing.opened.isEmpty());
}
