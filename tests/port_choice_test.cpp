/*
 * Checks how the name chosen in the port selector and the active check box become the port that
 * opens: typed names, Enter, list items, symbolic links and failed opens, against the fixture's
 * port. Helpers send keys to the focus widget as a keyboard would. A second fixture builds whole
 * windows on a real pseudo-terminal to check a link with a long path, and that a device open in
 * one window fails to open in a second under another name.
 */
#include "support/ConsoleFixture.h"
#include "support/PseudoTerminal.h"
#include "widgets/PortSelector.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// What the technician picks in "COM Port" and ticks in "ACTIVE Serial Port" is the port that
// opens, and a baud button that is already selected changes nothing.
class PortChoice : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        showActive();
        // Two list items added after the base setup, so typed names can match a list entry.
        selector()->addItems({"ttyS0", "ttyS1"}); // as the list would show them
    }

    PortSelector* selector() const { return control<PortSelector>("nrDeviceBox1"); }
    QCheckBox* active() const { return control<QCheckBox>("CommON1"); }

    // Clicks into "COM Port" and types over its text, as the keyboard does: to the focus widget.
    void typeName(const QString& name)
    {
        // Clicking the line edit puts focus there so the keys below go where a user's would;
        // Ctrl+A then selects the old text so typing replaces it.
        QTest::mouseClick(selector()->lineEdit(), Qt::LeftButton);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, name);
    }
    void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
};

// After /dev/pts/9 is picked, typing ttyS0, the list's current item, must still emit picked; the
// status reports the change and ticking opens ttyS0.
TEST_F(PortChoice, EnterPicksTheTypedNameEvenWhenItIsTheListsCurrentItem)
{
    QSignalSpy picks(selector(), &PortSelector::picked);
    typeName("/dev/pts/9");
    pressEnter();
    typeName("ttyS0"); // the list's current item, while /dev/pts/9 is the port
    pressEnter();

    EXPECT_EQ(picks.count(), 2);
    EXPECT_EQ(labelText("PortShow"), "ttyS0");
    EXPECT_EQ(labelText("CommStatus"), "COM port is changed.");
    QTest::mouseClick(active(), Qt::LeftButton);
    EXPECT_TRUE(port->isActive());
    EXPECT_EQ(port->portName(), "ttyS0");

    // Changing the pick closes the open port, and picked is emitted once for it.
    typeName("ttyS1"); // another item of the list: one pick, not two
    pressEnter();
    EXPECT_EQ(picks.count(), 3);
    EXPECT_FALSE(port->isActive());
}

TEST_F(PortChoice, TickingOpensTheNameTypedWithoutEnter)
{
    struct Case {
        const char* what;
        // A plain function pointer, which the captureless lambdas below convert to.
        void (*tick)(QCheckBox*);
    };
    const Case cases[] = {
        {"mouse", [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton); }},
        {"focus stays in the box", [](QCheckBox* box) { box->setChecked(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        typeName("ttyS1");
        pressEnter();
        typeName("/dev/ttyTW-typed");
        c.tick(active());
        EXPECT_TRUE(port->isActive());
        EXPECT_EQ(port->portName(), "/dev/ttyTW-typed");
        EXPECT_EQ(labelText("PortShow"), "/dev/ttyTW-typed");
        EXPECT_EQ(selector()->currentText(), "/dev/ttyTW-typed");
        // Unticks between cases so the next one starts closed.
        active()->setChecked(false);
    }
}

TEST_F(PortChoice, TickingWithNothingShownOpensNothing)
{
    typeName("ttyS1");
    pressEnter();
    // With an empty name only the old text gets selected, and Backspace removes it, leaving
    // nothing shown.
    typeName("");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::mouseClick(active(), Qt::LeftButton);

    // Nothing is opened, the box is unticked again and one error asks for a port.
    EXPECT_EQ(port->opens, 0);
    EXPECT_FALSE(active()->isChecked());
    EXPECT_EQ(errors, QStringList{"No serial port is chosen: pick one from the list or type its "
                                  "name."});
}

TEST_F(PortChoice, ALinkOpensTheDeviceBehindItAndShowsTheLinksName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString device = dir.filePath("ttyTW0");
    const QString link = dir.filePath("by-id-usb-Corvan-if00");
    QFile(device).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(device, link));

    typeName(link);
    pressEnter();
    QTest::mouseClick(active(), Qt::LeftButton);
    // The port opens the canonical path of the link's target, while the label and selector keep
    // the link's name.
    EXPECT_EQ(port->portName(), QFileInfo(device).canonicalFilePath());
    EXPECT_EQ(labelText("PortShow"), link);
    EXPECT_EQ(selector()->currentText(), link);

    // A failed open names the port as the user chose it.
    active()->setChecked(false);
    // The next open fails, and the error names the link as typed, with the reason and a period
    // appended.
    port->failNextOpen("Permission denied");
    QTest::mouseClick(active(), Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{"Device \"" + link + "\" Open Error !!!\nPermission denied."});
}

TEST_F(PortChoice, ClickingTheSelectedBaudRateChangesNothing)
{
    // connectPort leaves the port open at 19200, so clicking that button twice must leave the open
    // count unchanged.
    connectPort();
    const int opens = port->opens;

    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(control<QRadioButton>("Baud19200"), Qt::LeftButton);
        EXPECT_TRUE(port->isActive());
        EXPECT_TRUE(active()->isChecked());
        EXPECT_EQ(labelText("PortStatus"), "Connected");
        EXPECT_EQ(labelText("BaudShow"), "19200");
    }
    EXPECT_EQ(port->opens, opens);

    // Choosing another rate closes the port; after re-ticking, clicking 9600 again keeps it open
    // at 9600.
    QTest::mouseClick(control<QRadioButton>("Baud9600"), Qt::LeftButton);
    EXPECT_FALSE(port->isActive());
    EXPECT_EQ(labelText("BaudShow"), "9600");
    QTest::mouseClick(active(), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>("Baud9600"), Qt::LeftButton); // selected: nothing
    EXPECT_TRUE(port->isActive());
    EXPECT_EQ(port->openedAtBaud, 9600);
}

// The real Qt serial port on pseudo-terminals, reached through symbolic links.
class PortChoiceOnPty : public ::testing::Test {
protected:
    // Each test needs an open pseudo-terminal and a temporary folder for its links.
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen());
        ASSERT_TRUE(dir.isValid());
    }

    std::unique_ptr<MainScreen> console(const QString& portName)
    {
        // Errors the window reports are collected in errors; the name is then typed, Enter pressed
        // and the box ticked, in the order a user would.
        auto screen = std::make_unique<MainScreen>(
            nullptr, WindowServices{.reportError = [this](const QString& m) { errors << m; }});
        auto* selector = screen->findChild<PortSelector*>("nrDeviceBox1");
        selector->lineEdit()->selectAll();
        QTest::keyClicks(selector, portName);
        QTest::keyClick(selector, Qt::Key_Return);
        screen->findChild<QCheckBox*>("CommON1")->setChecked(true);
        return screen;
    }

    static QString shown(const MainScreen& screen, const char* label)
    {
        return screen.findChild<QLabel*>(label)->text();
    }

    PseudoTerminal pty;
    QTemporaryDir dir;
    QStringList errors;
};

TEST_F(PortChoiceOnPty, ALinkWithALongPathOpens)
{
    // Folders of 100 characters: a single name may have at most 255.
    const QString folder = dir.filePath(QString(100, 'a') + "/" + QString(100, 'b'));
    ASSERT_TRUE(QDir().mkpath(folder));
    // With the temporary folder and two 100-character folders, the link exceeds 250 characters
    // while no single name exceeds 255.
    const QString link = folder + "/usb-Corvan_Vend_Controller-if00";
    ASSERT_GT(link.size(), 250);
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));

    const auto screen = console(link);
    ASSERT_EQ(shown(*screen, "PortStatus"), "Connected") << errors.join('\n').toStdString();
    EXPECT_EQ(shown(*screen, "PortShow"), link);
    screen->findChild<QPushButton*>("bDispense")->click();
    // Clicking bDispense must write these six bytes, read back from the terminal's other side.
    EXPECT_EQ(pty.read(6), hexBytes("02 01 80 00 03 80"));
}

TEST_F(PortChoiceOnPty, TwoConsolesCannotOpenOneDeviceUnderTwoNames)
{
    const QString link = dir.filePath("by-id-usb-Corvan-if00");
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));

    const auto first = console(link);
    ASSERT_EQ(shown(*first, "PortStatus"), "Connected") << errors.join('\n').toStdString();
    // The second window names the device by its own path and must fail to open it, reporting
    // exactly one error that names that path.
    const auto second = console(pty.slavePath());
    EXPECT_EQ(shown(*second, "PortStatus"), "Not Connected");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Device \"" + pty.slavePath() + "\" Open Error !!!\n"))
        << errors[0].toStdString();

    // The first console keeps the device to itself.
    first->findChild<QPushButton*>("bDispense")->click();
    // The frame still reaches the terminal through the first window.
    EXPECT_EQ(pty.read(6), hexBytes("02 01 80 00 03 80"));
}
