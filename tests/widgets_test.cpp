#include "session/ConsoleError.h"
#include "widgets/IpAddressEdit.h"
#include "support/QtPrinters.h"
#include "widgets/SpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr SpinEdit::Bounds Price{.minimum = 1, .maximum = 32000, .step = 5, .maxLength = 5};

} // namespace

// Text set from code (a reply) shows the number it stands for within the bounds; any other text
// leaves the number held, and the text itself stays in view as the refused text.
TEST(SpinEditText, ShowsTheNumberItHoldsAndKeepsWhatItCouldNotShow)
{
    struct Case {
        const char* set;
        const char* shown;
        const char* refused; // nullptr: none
    };
    const Case cases[] = {
        {"250", "250", nullptr},
        {"40000", "32000", "40000"}, // above the bounds: the maximum
        {"0", "1", "0"},             // below: the minimum
        {"00250", "250", "00250"},
        {"123456", "32000", "123456"},
        {"99999999999999999999999", "32000", "99999999999999999999999"},
        {"1e3", "32000", "1e3"}, // not a number: the number held before stays
        {"12.5", "32000", "12.5"},
        {"inf", "32000", "inf"},
        {" 42", "32000", " 42"},
        {"-7", "32000", "-7"},
        {"", "32000", ""},
        {"7", "7", nullptr},
    };
    SpinEdit edit(Price, 10);
    const QColor plain = edit.palette().color(QPalette::Base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        edit.setText(c.set);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(QString::number(edit.value()), c.shown);
        EXPECT_EQ(edit.hasRefusedText(), c.refused != nullptr);
        if (!c.refused) {
            EXPECT_TRUE(edit.toolTip().isEmpty());
            EXPECT_EQ(edit.palette().color(QPalette::Base), plain);
            continue;
        }
        EXPECT_EQ(edit.refusedText(), c.refused);
        EXPECT_NE(edit.palette().color(QPalette::Base), plain); // marked
        const QString tip = QTextDocumentFragment::fromHtml(edit.toolTip()).toPlainText();
        EXPECT_EQ(tip, QStringLiteral("Received \"%1\"; this edit holds and sends %2.")
                           .arg(c.refused, c.shown));
    }
}

// The mark follows a change of theme: it tints the new background, and goes back to it.
TEST(SpinEditText, TheMarkFollowsTheTheme)
{
    const QPalette light = QApplication::palette();
    QWidget window;
    auto* edit = new SpinEdit(Price, 10, &window);
    window.show();
    edit->setText("1e3");
    QPalette dark = light;
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Window, Qt::darkGray);
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    const QColor marked = edit->palette().color(QPalette::Base);
    edit->setText("20");
    const QColor plain = edit->palette().color(QPalette::Base);
    QApplication::setPalette(light);
    QCoreApplication::processEvents();
    EXPECT_EQ(plain, QColor(Qt::black));
    EXPECT_NE(marked, plain);
    EXPECT_LT(marked.lightness(), 128); // a tint of the dark background, not of the light one
}

// When editing ends the edit shows the number it will send: clamped to its bounds, or the one it
// held before when the text is no number. Typing clears a reply's mark.
TEST(SpinEditText, EndOfEditingShowsTheNumberItWillSend)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"70000", "32000"}, {"0", "1"}, {"007", "7"}, {"", "7"}, {"31999", "31999"},
    };
    QWidget window;
    auto* edit = new SpinEdit(Price, 7, &window);
    auto* elsewhere = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Case& c : cases) {
        for (const char* end : {"Enter", "focus leaves", "step"}) {
            SCOPED_TRACE(std::string(c.typed) + ", " + end);
            edit->setValue(7);
            edit->setText("1e3"); // marked by a reply
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, c.typed);
            EXPECT_FALSE(edit->hasRefusedText());
            if (std::string(end) == "Enter") {
                QTest::keyClick(edit, Qt::Key_Return);
                EXPECT_EQ(edit->text(), c.shown);
            } else if (std::string(end) == "focus leaves") {
                elsewhere->setFocus();
                EXPECT_EQ(edit->text(), c.shown);
            } else {
                QTest::keyClick(edit, Qt::Key_Up); // steps from the number shown
                EXPECT_EQ(edit->value(), std::min(QString(c.shown).toInt() + 5, 32000));
                continue;
            }
            EXPECT_EQ(edit->value(), QString(c.shown).toInt());
        }
    }
    // commit() ends an editing that is still going on, as a request built meanwhile does.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "99999");
    EXPECT_EQ(edit->commit(), 32000);
    EXPECT_EQ(edit->text(), "32000");
}

TEST(SpinEditText, EveryKindOfChangeIsReported)
{
    SpinEdit edit(Price, 10);
    QSignalSpy changed(&edit, &SpinEdit::changed);

    edit.setText("20");
    edit.stepBy(1);
    EXPECT_EQ(edit.text(), "25");
    auto* typing = edit.findChild<QLineEdit*>();
    typing->clear();
    QTest::keyClicks(typing, "7x");
    EXPECT_EQ(edit.text(), "7"); // typing takes digits only
    EXPECT_EQ(changed.count(), 4);

    edit.setText("31999");
    edit.stepBy(1);
    EXPECT_EQ(edit.text(), "32000"); // stepping stays within the bounds
}

TEST(SpinEditText, DecimalEditsStepByTenths)
{
    SpinEdit rate({.minimum = 0, .maximum = 100, .step = 0.1, .maxLength = 7, .decimals = 1}, 0.9);
    EXPECT_EQ(rate.text(), "0.9");
    rate.stepBy(1);
    EXPECT_EQ(rate.text(), "1.0");
}

// Keys that would make a text the edit cannot hold are refused as they are typed: letters,
// other scripts' digits, a point too many, a digit too many in an address's part.
TEST(NumericEditTyping, KeepsOnlyDigitGroupsTheEditCanHold)
{
    struct Case {
        const char* edit;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"whole", "1a2.3", "123"},
        {"whole", QStringLiteral("4\u0663 5"), "45"},
        {"decimal", "1.2.3x4", "1.234"},
        {"decimal", ".5", ".5"},
        {"address", "1234.5.6.7.8", "123.5.6.78"},
        {"address", "10..2-3", "10..23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + ": " + c.typed.toStdString());
        const std::string kind = c.edit;
        std::unique_ptr<QWidget> edit;
        QLineEdit* typing = nullptr;
        if (kind == "address") {
            auto* address = new IpAddressEdit("0.0.0.0");
            edit.reset(address);
            typing = address;
        } else {
            auto* spin = new SpinEdit(
                kind == "whole" ? Price
                                : SpinEdit::Bounds{.maximum = 1000, .maxLength = 9, .decimals = 3},
                0);
            edit.reset(spin);
            typing = spin->findChild<QLineEdit*>();
        }
        typing->clear();
        for (const QChar key : c.typed) // keyClicks() takes ASCII only
            QTest::sendKeyEvent(QTest::Click, typing, Qt::Key_unknown, QString(key),
                                Qt::NoModifier);
        EXPECT_EQ(typing->text(), c.kept);
    }
}

TEST(IpAddressEditText, ParsesIPv4AndRefusesAnythingElse)
{
    IpAddressEdit edit("192.168.1.100");
    QSignalSpy changed(&edit, &IpAddressEdit::changed);

    edit.setAddress("010.000.000.005");
    EXPECT_EQ(edit.address(), "10.0.0.5");
    edit.setAddress("255.255.255.255");
    EXPECT_EQ(edit.address(), "255.255.255.255");
    EXPECT_EQ(changed.count(), 2);

    for (const char* bad : {"", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.x", "1..2.3", "1.2.3.4 ",
                            "-1.2.3.4", "1234.1.1.1"}) {
        try {
            edit.setAddress(bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConsoleError& e) {
            EXPECT_EQ(e.message(), "Invalid IP address string");
        }
        EXPECT_EQ(edit.address(), "255.255.255.255");
    }
    EXPECT_EQ(changed.count(), 2);
}

// While typing, the address follows every complete address typed; when editing ends, text that is
// no address gives way to the address held before the editing began, never to one typed on the
// way. A request takes the text shown or nothing.
TEST(IpAddressEditText, TypingFollowsCompleteAddressesAndLeavingRestoresTheHeldOne)
{
    IpAddressEdit edit("192.168.1.100");
    edit.clear();
    QTest::keyClicks(&edit, "10.0.0.7");
    EXPECT_EQ(edit.address(), "10.0.0.7");
    emit edit.editingFinished();

    for (const char* typed : {"10.0", "192.168.1.300", ""}) {
        SCOPED_TRACE(typed);
        edit.clear();
        QTest::keyClicks(&edit, typed);
        EXPECT_THROW(edit.commit(), ConsoleError);
        EXPECT_EQ(edit.text(), typed); // a refused request leaves the text to be corrected
        emit edit.editingFinished();
        EXPECT_EQ(edit.text(), "10.0.0.7");
        EXPECT_EQ(edit.address(), "10.0.0.7");
    }

    edit.clear();
    QTest::keyClicks(&edit, "10.000.0.07");
    EXPECT_EQ(edit.commit(), "10.0.0.7");
    EXPECT_EQ(edit.text(), "10.0.0.7");
}
