/*
 * Checks the start-up state of the window's named controls against rows built in code, each naming
 * a page, a control, the widget class it must be and the caption, limits or initial value that
 * class shows. Builder functions make one row per kind, helpers add repeated blocks under a name
 * prefix, and two lists cover the pages without commands and the General page. The fixture finds
 * each control under its page, casts it to the expected class and compares only the fields that
 * kind uses. Other tests check that names are unique, that radio buttons are exclusive only within
 * their group, and that edits stop typing at their maximum length.
 */
#include "support/ConsoleFixture.h"

#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <vector>

namespace {

// Selects both the Qt class a control must cast to and which Expect fields are compared for it.
enum class Is { Label, Edit, Spin, Check, Radio, Button, Group };

// One named control as the page must show it at start-up.
struct Expect {
    const char* page;
    QString name;
    Is kind;
    QString text; // caption, title or initial text
    // Spin edit limits are compared exactly; the step is compared as a double.
    double minimum = 0;
    double maximum = 0;
    double step = 0;
    // Used by edits and spin edits only; other kinds leave it 0.
    int maxLength = 0;
    double initial = 0; // spin edits; check boxes and radio buttons: 1 when ticked
};

// Each builder fills the aggregate in field order, so argument positions must match the order of
// Expect's members; fields left out default to zero.
Expect label(const char* page, const QString& name, const QString& text)
{
    return {page, name, Is::Label, text};
}
Expect edit(const char* page, const QString& name, const QString& text, int maxLength)
{
    return {page, name, Is::Edit, text, 0, 0, 0, maxLength};
}
// The default step of 1 suits whole-number spins, while the currency rates pass 0.1; the text
// stays empty since spin rows never compare it.
Expect spin(const char* page, const QString& name, double minimum, double maximum, int maxLength,
            double initial, double step = 1)
{
    return {page, name, Is::Spin, {}, minimum, maximum, step, maxLength, initial};
}
// Stores the ticked state as 1.0 or 0.0 so it can share the initial field, later read back as
// initial != 0.
Expect check(const char* page, const QString& name, const QString& text, bool ticked = false)
{
    return {page, name, Is::Check, text, 0, 0, 0, 0, ticked ? 1.0 : 0.0};
}
Expect radio(const char* page, const QString& name, const QString& text, bool selected = false)
{
    return {page, name, Is::Radio, text, 0, 0, 0, 0, selected ? 1.0 : 0.0};
}
Expect button(const char* page, const QString& name, const QString& text)
{
    return {page, name, Is::Button, text};
}
Expect group(const char* page, const QString& name, const QString& title)
{
    return {page, name, Is::Group, title};
}

// Pads with trailing spaces, so the expected text includes the blanks an edit starts with:
// padded("Bill or Card", 20) is those 12 characters plus 8 spaces, and "Your Company Name" padded
// to 19 gets two. leftJustified does not cut by default, so a length below the text's size leaves
// it as is.
QString padded(const char* text, int length)
{
    return QString::fromLatin1(text).leftJustified(length, u' ');
}

// Short form used to build numbered names such as CoinEnable3.
QString n(int number)
{
    return QString::number(number);
}

// Adds four labels named prefix plus Status, Level, Scale and RecentValue; prefix "Coin" gives
// CoinStatus, CoinLevel and CoinScale showing "=======" and CoinRecentValue showing 0.
void addMdbBlock(std::vector<Expect>& rows, const char* page, const QString& prefix)
{
    for (const char* part : {"Status", "Level", "Scale"})
        rows.push_back(label(page, prefix + part, "======="));
    rows.push_back(label(page, prefix + "RecentValue", "0"));
}

// Adds 16 pairs of an unticked check box captioned #1 to #16 and a label starting at 0, then two
// notes of up to 30 characters; prefix "Bill" gives BillEnable1 to BillEnable16, BillSet1 to
// BillSet16, BillNote1 and BillNote2, 34 rows in all.
void addChannelGrid(std::vector<Expect>& rows, const char* page, const QString& prefix)
{
    for (int c = 1; c <= 16; ++c) {
        rows.push_back(check(page, prefix + "Enable" + n(c), "#" + n(c)));
        rows.push_back(label(page, prefix + "Set" + n(c), "0"));
    }
    rows.push_back(edit(page, prefix + "Note1", "", 30));
    rows.push_back(edit(page, prefix + "Note2", "", 30));
}

// Adds 16 unticked check boxes named prefix plus 1 to 16, all captioned "$0.00 USD"; the bill
// currency page calls it twice, once per currency.
void addConversionColumn(std::vector<Expect>& rows, const char* page, const QString& prefix)
{
    for (int c = 1; c <= 16; ++c)
        rows.push_back(check(page, prefix + n(c), "$0.00 USD"));
}

// Builds rows page by page, reassigning page before each section so every row records where it
// must be found; rows are later checked in this order.
std::vector<Expect> inertPageControls()
{
    std::vector<Expect> rows;
    const char* page = "TabStatus";
    rows.push_back(button(page, "ReadStatus", "Read Status"));
    rows.push_back(label(page, "Status_DateTime", "dd.mm.yyyy hh:mm:ss"));
    // Nine status labels that start with the same placeholder text.
    for (const char* name :
         {"Status_SystemMode", "Status_SystemStatus", "Status_Version", "Status_SerialNumber",
          "Status_Location", "Status_CopierInterface", "Status_LastTransaction", "Status_Escrow",
          "Status_LastNoActivityEscrow"})
        rows.push_back(label(page, name, "============="));

    page = "TabReaders";
    rows.push_back(button(page, "LMDSpeedButton26", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton27", "Save Settings"));
    addMdbBlock(rows, page, "CCReader");
    // Range 1 to 65000, five characters, starting at 1000 with a step of 1.
    rows.push_back(spin(page, "CCReaderMaxAuthValue", 1, 65000, 5, 1000));
    rows.push_back(check(page, "CCReaderEnable", "Enable MDB Credit Card  Reader"));
    rows.push_back(check(page, "CCReaderReset", "Reset Credit Card Reader"));

    page = "TabCoinChanger";
    rows.push_back(button(page, "bReadCoinChanger", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton17", "Save Settings"));
    addMdbBlock(rows, page, "Coin");
    rows.push_back(check(page, "CoinEnable", "Enable MDB Coin Changer"));
    rows.push_back(check(page, "CoinReset", "Reset Coin Changer"));
    addChannelGrid(rows, page, "Coin");

    page = "TabCoinTubeStatus";
    rows.push_back(button(page, "LMDSpeedButton9", "Read Tube Status"));
    rows.push_back(button(page, "LMDSpeedButton10", "Reset Coin Tube Counters"));
    // Six coin tubes, each with a value label and a count label starting at 0.
    for (int t = 1; t <= 6; ++t) {
        rows.push_back(label(page, "CoinValue" + n(t), "0"));
        rows.push_back(label(page, "CoinTubeCount" + n(t), "0"));
    }
    rows.push_back(label(page, "CoinTubeTotalValue", "0"));

    page = "LMDTabSheet21";
    rows.push_back(button(page, "LMDSpeedButton3", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton8", "Save Settings"));
    rows.push_back(edit(page, "CoinCurrCode", "USD", 3));
    // Starts at 0.9 with a step of 0.1 and room for seven characters; both are compared as doubles
    // since neither is exact in binary.
    rows.push_back(spin(page, "CoinCurrRate", 0, 100, 7, 0.9, 0.1));
    addConversionColumn(rows, page, "CoinConvertEnable");

    page = "TabBillAcceptor";
    rows.push_back(button(page, "LMDSpeedButton19", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton18", "Save Settings"));
    addMdbBlock(rows, page, "Bill");
    rows.push_back(check(page, "BillEnable", "Enable MDB Bill Acceptor"));
    rows.push_back(check(page, "BillReset", "Reset Bill Acceptor"));
    addChannelGrid(rows, page, "Bill");

    page = "TabBillCurrency";
    rows.push_back(button(page, "LMDSpeedButton1", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton2", "Save Settings"));
    rows.push_back(edit(page, "BillCurrCode1", "EUR", 3));
    rows.push_back(spin(page, "BillCurrRate1", 0, 100, 7, 1.3, 0.1));
    rows.push_back(edit(page, "BillCurrCode2", "CAD", 3));
    rows.push_back(spin(page, "BillCurrRate2", 0, 100, 7, 0.9, 0.1));
    addConversionColumn(rows, page, "BillConvert1Enable");
    addConversionColumn(rows, page, "BillConvert2Enable");

    page = "TabLCDSystem";
    rows.push_back(button(page, "LMDSpeedButton20", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton21", "Save Settings"));
    // The padding length differs from edit to edit, so each start text carries its own number of
    // trailing blanks while every one of these edits takes 20 characters.
    rows.push_back(edit(page, "LMDEdit13", padded("Your Company Name", 19), 20));
    rows.push_back(edit(page, "LMDEdit6", padded("Corvan Series", 20), 20));
    rows.push_back(edit(page, "LMDEdit7", padded("Insert Coin", 20), 20));
    rows.push_back(edit(page, "LMDEdit10", padded("Bill or Card", 20), 20));
    rows.push_back(edit(page, "LMDEdit11", padded("Processing your", 20), 20));
    rows.push_back(edit(page, "LMDEdit12", padded("account........", 20), 20));
    rows.push_back(edit(page, "LMDEdit14", padded("Escrow/Balance:", 20), 20));
    rows.push_back(edit(page, "LMDEdit15", padded("Type your acct #", 20), 20));
    rows.push_back(edit(page, "LMDEdit16", padded("Type your PIN #", 20), 20));
    rows.push_back(edit(page, "LMDEdit17", padded("Then Press ENTER", 20), 20));
    rows.push_back(edit(page, "LMDEdit18", padded("TimeVend MM:SS", 20), 20));
    rows.push_back(edit(page, "LMDEdit19", padded("Credit Card", 20), 20));

    page = "TabLCDStatus";
    rows.push_back(button(page, "LMDSpeedButton5", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton4", "Save Settings"));
    rows.push_back(edit(page, "LMDEdit20", padded("System - Ready", 20), 20));
    rows.push_back(edit(page, "LMDEdit21", padded("Enabled", 18), 20));
    rows.push_back(edit(page, "LMDEdit22", padded("Disabled", 14), 20));
    rows.push_back(edit(page, "LMDEdit23", padded("Exceeded Limit", 20), 20));
    rows.push_back(edit(page, "LMDEdit24", padded("Bypass Mode", 16), 20));
    rows.push_back(edit(page, "LMDEdit25", padded("Total Sales", 16), 20));
    rows.push_back(edit(page, "LMDEdit26", padded("Approved", 13), 20));
    rows.push_back(edit(page, "LMDEdit27", padded("Declined", 13), 20));

    page = "TabLCDError";
    rows.push_back(button(page, "LMDSpeedButton7", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton6", "Save Settings"));
    rows.push_back(edit(page, "LMDEdit28", padded("*ERROR MESSAGE*", 19), 20));
    rows.push_back(edit(page, "LMDEdit29", padded("Bad Card?", 17), 20));
    rows.push_back(edit(page, "LMDEdit30", padded("Exceeded # of keys", 19), 20));
    rows.push_back(edit(page, "LMDEdit31", padded("Invalid Account!", 18), 20));
    rows.push_back(edit(page, "LMDEdit32", padded("Out of Service", 15), 20));
    rows.push_back(edit(page, "LMDEdit33", padded("Not In Use", 11), 20));
    rows.push_back(edit(page, "LMDEdit34", padded("Use Exact Coins", 15), 20));
    rows.push_back(edit(page, "LMDEdit35", padded("Out of Coins", 12), 20));

    page = "TabReceiptPrinter";
    rows.push_back(button(page, "PrinterReadSettings", "Read Settings"));
    rows.push_back(button(page, "PrinterSaveSettings", "Save Settings"));
    rows.push_back(button(page, "PrinterPrintTestReceipt", "Print Test Receipt (RS232)"));
    rows.push_back(group(page, "LMDGroupBox3", "Use Printer"));
    // Of the three printer modes only PrinterDisabled starts selected.
    rows.push_back(radio(page, "PrinterDisabled", "Disabled", true));
    rows.push_back(radio(page, "PrinterAutoPrint", "AutoPrint"));
    rows.push_back(radio(page, "PrinterManual", "Manual (Button)"));
    rows.push_back(edit(page, "PrinterStartHexChars", "00", 40));
    // The header edits take these entries in order, so PrinterHeader1 holds the first and
    // PrinterHeader7 the seventh; PrinterHeader8 gets a separator line.
    const char* const address[] = {
        "Your Company Name",   "123 Main Street", "Anytown, ST 12345", "Tel: (555) 555-0100",
        "Fax: (555) 555-0101", "www.example.com", "info@example.com"};
    for (int h = 1; h <= 7; ++h)
        rows.push_back(edit(page, "PrinterHeader" + n(h), address[h - 1], 40));
    rows.push_back(edit(page, "PrinterHeader8", "=======================", 40));
    const char* const footers[] = {"Thank you for your business!", "Any questions, please",
                                   "visit our front", "lobby at the door and",
                                   "ask for assistance"};
    // PrinterFooter1 to PrinterFooter5 take these entries in the same order.
    for (int f = 1; f <= 5; ++f)
        rows.push_back(edit(page, "PrinterFooter" + n(f), footers[f - 1], 40));
    rows.push_back(edit(page, "LMDEdit2", "00", 40));
    // Delay runs 1 to 1000 in five characters; both line-feed counts run 1 to 25 in two characters
    // and start at 2.
    rows.push_back(spin(page, "PrinterDelay", 1, 1000, 5, 20));
    rows.push_back(spin(page, "PrinterHeaderLineFeeds", 1, 25, 2, 2));
    rows.push_back(spin(page, "PrinterFooterLineFeeds", 1, 25, 2, 2));

    page = "TabUserAccount";
    rows.push_back(button(page, "LMDSpeedButton15", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton14", "Save Settings"));
    // The mask edits are listed as plain edits, and expect() demands Normal echo, so their start
    // text shows as typed.
    rows.push_back(edit(page, "LMDEdit8", "manager1", 8));
    rows.push_back(edit(page, "LMDMaskEdit3", "changeme", 8));
    rows.push_back(edit(page, "LMDEdit9", "clerk001", 8));
    rows.push_back(edit(page, "LMDMaskEdit4", "changeme", 8));

    page = "TabSystemStats";
    rows.push_back(button(page, "LMDSpeedButton13", "Read System Stats"));
    for (const char* stat :
         {"AllTrans", "InvalidTrans", "CardSwipes", "TransViaNet", "TransViaSerial", "PowerUps"}) {
        // QString("System") starts the concatenation because adding two const char pointers would
        // not build a string; six statistics give twelve labels, SystemAllTransResettable to
        // SystemPowerUpsNonResettable.
        rows.push_back(label(page, QString("System") + stat + "Resettable", "0"));
        rows.push_back(label(page, QString("System") + stat + "NonResettable", "0"));
    }
    rows.push_back(label(page, "SystemLastCleared", "NEVER"));
    rows.push_back(check(page, "LMDCheckBox65", "Clear Resettable Stats"));

    // The counter and dispenser pages are checked only for their two buttons.
    page = "TabCounters";
    rows.push_back(button(page, "LMDSpeedButton22", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton23", "Save Settings"));

    page = "TabDispensers";
    rows.push_back(button(page, "LMDSpeedButton11", "Read Settings"));
    rows.push_back(button(page, "LMDSpeedButton12", "Save Settings"));
    return rows;
}

// The General page's controls without a command; its cash limit and buttons are not here.
std::vector<Expect> generalPageControls()
{
    const char* page = "TabGeneral";
    // The caption of General_NoActivityPayout contains a line break, which must match exactly; the
    // two group rows check titles only.
    std::vector<Expect> rows = {
        spin(page, "General_NoActivityTimeout", 5, 65000, 5, 60),
        check(page, "General_NoActivityPayout", "No Activity \nPayout"),
        group(page, "LMDGroupBox1", "Currency Symbol"),
        edit(page, "LMDEdit1", "USD", 3),
        group(page, "LMDRadioGroup1", "Currency Pre-Cursor"),
        radio(page, "LMDRadioButton9", ".", true),
        radio(page, "LMDRadioButton10", ","),
        radio(page, "LMDRadioButton11", "None"),
        check(page, "General_FreeChange", "Free Change"),
        check(page, "LMDCheckBox2", "Auto Change"),
        check(page, "LMDCheckBox3", "Coin Return"),
        check(page, "General_DisableUnit", "Disable Unit"),
        group(page, "LMDGroupBox2", "Date/Time"),
        check(page, "LMDCheckBox5", "Update"),
        edit(page, "GeneralLocation", "Front Lobby #1", 20),
        check(page, "LMDCheckBox4", "Restore to Factory Settings"),
    };
    return rows;
}

// Fixture that checks lists of rows against the built window.
class PagesControls : public ConsoleFixture {
protected:
    // Finds the page by name, then the control only among that page's descendants, so a control on
    // the wrong page fails; SCOPED_TRACE names both in any failure, and a failed ASSERT here
    // returns from expectAll, skipping the remaining rows.
    void expectAll(const std::vector<Expect>& rows)
    {
        for (const Expect& e : rows) {
            SCOPED_TRACE(e.name.toStdString() + " on " + e.page);
            auto* page = control<QWidget>(e.page);
            ASSERT_NE(page, nullptr);
            QWidget* w = page->findChild<QWidget*>(e.name);
            ASSERT_NE(w, nullptr);
            expect(e, w);
        }
    }

    // A failed cast ends only this row, because ASSERT returns from expect and not from the loop
    // that calls it.
    static void expect(const Expect& e, QWidget* w)
    {
        switch (e.kind) {
        case Is::Label: {
            auto* l = qobject_cast<QLabel*>(w);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text(), e.text);
            break;
        }
        case Is::Edit: {
            auto* l = qobject_cast<QLineEdit*>(w);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text(), e.text);
            EXPECT_EQ(l->maxLength(), e.maxLength);
            // Normal echo means no edit hides its text, the password-like ones included.
            EXPECT_EQ(l->echoMode(), QLineEdit::Normal);
            break;
        }
        case Is::Spin: {
            auto* s = qobject_cast<SpinEdit*>(w);
            ASSERT_NE(s, nullptr);
            // Limits are compared exactly, step and current number as doubles, since values such
            // as 0.1 and 0.9 are not exact.
            EXPECT_EQ(s->minimum(), e.minimum);
            EXPECT_EQ(s->maximum(), e.maximum);
            EXPECT_DOUBLE_EQ(s->singleStep(), e.step);
            EXPECT_EQ(s->maxLength(), e.maxLength);
            EXPECT_DOUBLE_EQ(s->number(), e.initial);
            break;
        }
        case Is::Check: {
            auto* c = qobject_cast<QCheckBox*>(w);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->text(), e.text);
            // Ticked exactly when initial is nonzero, as check() and radio() store it.
            EXPECT_EQ(c->isChecked(), e.initial != 0);
            break;
        }
        case Is::Radio: {
            auto* r = qobject_cast<QRadioButton*>(w);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->text(), e.text);
            EXPECT_EQ(r->isChecked(), e.initial != 0);
            break;
        }
        case Is::Button: {
            auto* b = qobject_cast<QPushButton*>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), e.text);
            break;
        }
        case Is::Group: {
            auto* g = qobject_cast<QGroupBox*>(w);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->title(), e.text);
            break;
        }
        }
    }
};

// Checks every row for the pages without commands, then that each listed name occurs once in the
// whole window.
TEST_F(PagesControls, EveryNamedControlStartsAsListed)
{
    const std::vector<Expect> rows = inertPageControls();
    expectAll(rows);
    // Names are unique within the window, so no page shows another's control by mistake.
    for (const Expect& e : rows)
        EXPECT_EQ(screen->findChildren<QWidget*>(e.name).size(), 1) << e.name.toStdString();
}

// After the listed rows, gathers the radio buttons inside LMDGroupBox1 in findChildren order and
// marks the checked one with *, so the expected list fixes their captions, their order and that
// only "$" starts selected.
TEST_F(PagesControls, GeneralPageControlsStartAsListed)
{
    expectAll(generalPageControls());

    auto* symbols = control<QGroupBox>("LMDGroupBox1");
    QStringList captions;
    for (auto* r : symbols->findChildren<QRadioButton*>())
        captions << r->text() + (r->isChecked() ? "*" : "");
    EXPECT_EQ(captions, QStringList({"$*", "£", "¥", "€", "Baht", "florin", "Dinar", "No Sign"}));
}

// Clicks one button in each of two groups and checks that each click cleared only its own group:
// LMDRadioButton9 in the pre-cursor group and PrinterManual both stay checked.
TEST_F(PagesControls, RadioButtonsAreExclusiveWithinTheirGroupOnly)
{
    control<QRadioButton>("PrinterManual")->click();
    EXPECT_FALSE(control<QRadioButton>("PrinterDisabled")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("PrinterAutoPrint")->isChecked());

    EXPECT_TRUE(control<QRadioButton>("LMDRadioButton9")->isChecked());
    const auto symbols = control<QGroupBox>("LMDGroupBox1")->findChildren<QRadioButton*>();
    // last() is the "No Sign" button, by the child order that GeneralPageControlsStartAsListed
    // checks.
    symbols.last()->click();
    EXPECT_FALSE(symbols.first()->isChecked());
    EXPECT_TRUE(control<QRadioButton>("LMDRadioButton9")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("PrinterManual")->isChecked());
}

// Each edit is cleared and then given five characters more than its limit.
TEST_F(PagesControls, EditsTakeNoMoreThanTheirMaximumLength)
{
    const std::pair<const char*, int> edits[] = {
        {"LMDEdit13", 20},      {"LMDEdit27", 20},      {"LMDEdit35", 20},
        {"PrinterHeader1", 40}, {"PrinterFooter5", 40}, {"PrinterStartHexChars", 40},
        {"LMDEdit8", 8},        {"LMDMaskEdit4", 8},    {"CoinNote1", 30},
        {"BillNote2", 30},      {"CoinCurrCode", 3},    {"BillCurrCode2", 3},
    };
    for (const auto& [name, length] : edits) {
        SCOPED_TRACE(name);
        auto* e = control<QLineEdit>(name);
        e->clear();
        // For a 20-character edit, 25 W's are typed and exactly 20 must remain.
        QTest::keyClicks(e, QString(length + 5, u'W'));
        EXPECT_EQ(e->text(), QString(length, u'W'));
    }
}

} // namespace
