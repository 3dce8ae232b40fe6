/*
 * Builds the status, receipt printer, user accounts, system statistics, counters and dispensers
 * pages. Each builder fills Panels with captions, values, edits, spins and radio buttons from
 * small local tables. It then hands the result to buildFromTable, together with read and, where
 * offered, save buttons from generalButtons. No control here names a member or handler. The
 * counters and dispensers pages hold only their two buttons.
 */
#include "console/MainScreen.h"

#include "console/PageBlocks.h"

using namespace pages;

namespace {

using B = GeneralButton;

constexpr int PrinterLineLength = 40; // characters
constexpr int AccountFieldLength = 8; // characters

// Placeholder company details, to be replaced by the operator's own.
const char* const CompanyAddress[] = {
    "Your Company Name",   "123 Main Street", "Anytown, ST 12345", "Tel: (555) 555-0100",
    "Fax: (555) 555-0101", "www.example.com", "info@example.com",
};

// Five footers, which take rows 0 to 4 of the footer panel.
const char* const PrinterFooters[] = {
    "Thank you for your business!", "Any questions, please", "visit our front",
    "lobby at the door and",        "ask for assistance",
};

} // namespace

void MainScreen::buildStatusPage(QWidget* page)
{
    // A status reading: its caption, the value label's object name and the text it starts with.
    struct Row {
        const char* caption;
        const char* name;
        const char* shown;
    };
    // Nothing ever writes these labels.
    static constexpr const char* Unread = "=============";
    // Date/Time starts with a pattern showing its format; every other reading starts with Unread.
    static constexpr Row Rows[] = {
        {"Date/Time", "Status_DateTime", "dd.mm.yyyy hh:mm:ss"},
        {"System Mode", "Status_SystemMode", Unread},
        {"Status", "Status_SystemStatus", Unread},
        {"Version", "Status_Version", Unread},
        {"Serial Number", "Status_SerialNumber", Unread},
        {"Location", "Status_Location", Unread},
        {"Copier Interface", "Status_CopierInterface", Unread},
        {"Last Transaction", "Status_LastTransaction", Unread},
        {"Escrow/Balance", "Status_Escrow", Unread},
        {"Last No-Activity Escrow", "Status_LastNoActivityEscrow", Unread},
    };
    // Readings fill column 0 of the page, and the Read Status button sits beside them at column 1.
    Panel readings{{0, 0}};
    int row = 0;
    for (const Row& r : Rows) {
        readings.controls.push_back(caption(r.caption, {row, 0}));
        readings.controls.push_back(value(r.name, r.shown, {row, 1}));
        ++row;
    }
    buildFromTable(
        page,
        arranged({readings, generalButtons({{"ReadStatus", "Read Status", B::Read}}, {0, 1})}));
}

void MainScreen::buildReceiptPrinterPage(QWidget* page)
{
    // The printer's control characters, then the address block with a rule under it.
    Panel headers{{1, 0}};
    // Row 0 holds the start control characters, and headers 1 to 8 take rows 1 to 8.
    headers.controls = {caption(QStringLiteral("Start Header\nHexChars"), {0, 0}),
                        edit("PrinterStartHexChars", "00", PrinterLineLength, {0, 1})};
    const int headerCount = 8;
    // Headers 1 to 7 take CompanyAddress[0] to [6], all seven entries, and header 8 is a rule of
    // 23 '=' characters. A change to headerCount needs the array to match.
    for (int n = 1; n <= headerCount; ++n) {
        const QString text = n < headerCount ? QString::fromLatin1(CompanyAddress[n - 1])
                                             : QString(23, QLatin1Char('='));
        const QString number = QString::number(n);
        headers.controls.push_back(caption(QStringLiteral("Header #") + number, {n, 0}));
        headers.controls.push_back(
            edit(QStringLiteral("PrinterHeader") + number, text, PrinterLineLength, {n, 1}));
    }

    // The footers, then the printer's control characters that end the receipt.
    Panel footers{{1, 1}};
    int row = 0;
    for (const char* text : PrinterFooters) {
        const QString number = QString::number(row + 1);
        footers.controls.push_back(caption(QStringLiteral("Footer #") + number, {row, 0}));
        footers.controls.push_back(
            edit(QStringLiteral("PrinterFooter") + number, text, PrinterLineLength, {row, 1}));
        ++row;
    }
    // With five footers, row is 5 here, so the end characters go in the row just after the last
    // footer.
    footers.controls.push_back(caption(QStringLiteral("End Footer\nHexChars"), {row, 0}));
    footers.controls.push_back(edit("LMDEdit2", "00", PrinterLineLength, {row, 1}));

    // Exactly one printer use is selected at a time; Disabled is selected at start.
    const Panel usePrinter{.controls = {radio("PrinterDisabled", "Disabled", {0, 0}, true),
                                        radio("PrinterAutoPrint", "AutoPrint", {1, 0}),
                                        radio("PrinterManual", "Manual (Button)", {2, 0})},
                           .name = QStringLiteral("LMDGroupBox3"),
                           .title = QStringLiteral("Use Printer")};

    // The line delay runs from 1 to 1000 and starts at 20; each line-feed count runs from 1 to 25
    // and starts at 2.
    const Panel feeds{{},
                      {caption(QStringLiteral("Printer Line Delay"), {0, 0}),
                       spin("PrinterDelay", {1, 1000, 1, 5}, 20, {1, 0}),
                       caption(QStringLiteral("Header LineFeeds"), {2, 0}),
                       spin("PrinterHeaderLineFeeds", {1, 25, 1, 2}, 2, {3, 0}),
                       caption(QStringLiteral("Footer LineFeeds"), {4, 0}),
                       spin("PrinterFooterLineFeeds", {1, 25, 1, 2}, 2, {5, 0})}};

    // The three buttons take row 0 across the three page columns, above headers, footers and the
    // printer settings.
    const Panel buttons =
        generalButtons({{"PrinterReadSettings", "Read Settings", B::Read},
                        {"PrinterSaveSettings", "Save Settings", B::Save},
                        {"PrinterPrintTestReceipt", "Print Test Receipt (RS232)", B::Save}},
                       {0, 0, 1, 3}, true);
    buildFromTable(page,
                   arranged({buttons, headers, footers, stacked({usePrinter, feeds}, {1, 2})}));
}

void MainScreen::buildUserAccountsPage(QWidget* page)
{
    struct Account {
        const char* title;
        const char* user;
        const char* userName;
        const char* password;
    };
    // Two accounts side by side, each in its own titled sub-panel; both password edits start with
    // the same text.
    static constexpr Account Accounts[] = {
        {"Manager Account", "LMDEdit8", "manager1", "LMDMaskEdit3"},
        {"Clerk Account", "LMDEdit9", "clerk001", "LMDMaskEdit4"},
    };
    Panel accounts;
    int column = 0;
    for (const Account& a : Accounts) {
        // column++ gives this account its column and then advances, so after the loop column is 2
        // and the buttons land at {0, 2}.
        accounts.panels.push_back(
            {.at = {0, column++},
             .controls = {caption(QStringLiteral("Username"), {0, 0}),
                          edit(a.user, a.userName, AccountFieldLength, {0, 1}),
                          caption(QStringLiteral("Password"), {1, 0}),
                          edit(a.password, "changeme", AccountFieldLength, {1, 1})},
             .title = QString::fromLatin1(a.title)});
    }
    accounts.panels.push_back(generalButtons({{"LMDSpeedButton15", "Read Settings", B::Read},
                                              {"LMDSpeedButton14", "Save Settings", B::Save}},
                                             {0, column}));
    // The panel holds only sub-panels and goes to buildFromTable as it is, without arranged.
    buildFromTable(page, accounts);
}

void MainScreen::buildSystemStatsPage(QWidget* page)
{
    struct Row {
        const char* caption;
        const char* resettable;
        const char* total;
    };
    static constexpr Row Rows[] = {
        {"All Transactions", "SystemAllTransResettable", "SystemAllTransNonResettable"},
        {"Invalid Transactions", "SystemInvalidTransResettable", "SystemInvalidTransNonResettable"},
        {"Card Swipes", "SystemCardSwipesResettable", "SystemCardSwipesNonResettable"},
        {"Transactions via Net", "SystemTransViaNetResettable", "SystemTransViaNetNonResettable"},
        {"Transactions via Serial", "SystemTransViaSerialResettable",
         "SystemTransViaSerialNonResettable"},
        {"Power-ups", "SystemPowerUpsResettable", "SystemPowerUpsNonResettable"},
    };
    Panel stats{{0, 0}};
    // The title spans row 0 across the three columns, and the two total headings stand over
    // columns 1 and 2 in row 1.
    stats.controls = {caption(QStringLiteral("System Statistics"), {0, 0, 1, 3}),
                      caption(QStringLiteral("Resettable Total"), {1, 1}),
                      caption(QStringLiteral("Non-Resettable Total"), {1, 2})};
    // The data rows start at 2; the six of them take rows 2 to 7, so Last Cleared falls in row 8
    // and the clear box in row 9.
    int row = 2;
    for (const Row& r : Rows) {
        stats.controls.push_back(caption(r.caption, {row, 0}));
        // Both totals start at "0", and Last Cleared starts at "NEVER".
        stats.controls.push_back(value(r.resettable, QStringLiteral("0"), {row, 1}));
        stats.controls.push_back(value(r.total, QStringLiteral("0"), {row, 2}));
        ++row;
    }
    stats.controls.push_back(caption(QStringLiteral("Last Cleared:"), {row, 0}));
    stats.controls.push_back(value("SystemLastCleared", QStringLiteral("NEVER"), {row, 1}));
    stats.controls.push_back(
        check("LMDCheckBox65", QStringLiteral("Clear Resettable Stats"), {row + 1, 0, 1, 3}));

    buildFromTable(
        page, arranged({stats, generalButtons({{"LMDSpeedButton13", "Read System Stats", B::Read}},
                                              {0, 1})}));
}

void MainScreen::buildCountersPage(QWidget* page)
{
    // The counters page holds only its read and save buttons.
    buildFromTable(page,
                   arranged({generalButtons({{"LMDSpeedButton22", "Read Settings", B::Read},
                                             {"LMDSpeedButton23", "Save Settings", B::Save}})}));
}

void MainScreen::buildDispensersPage(QWidget* page)
{
    // The dispensers page, like the counters page, holds only its read and save buttons.
    buildFromTable(page,
                   arranged({generalButtons({{"LMDSpeedButton11", "Read Settings", B::Read},
                                             {"LMDSpeedButton12", "Save Settings", B::Save}})}));
}
