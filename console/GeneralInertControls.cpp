/*
 * Builds the general page's settings area from captions, spins, edits, check boxes, radio groups
 * and date and clock controls. It sets no member or handler on any control, and none of the helper
 * calls takes one. The panels are placed by stacked and arranged into one grid, and the caller
 * supplies the area's cell and size.
 */
#include "console/PageBlocks.h"

namespace pages {

namespace {

// Margin of the whole area, in pixels.
constexpr int Margin = 2;             // px
constexpr int CurrencyCodeLength = 3; // characters
constexpr int LocationLength = 20;    // characters

Panel currencySymbols()
{
    // Eight symbols in Rows of 4 give two columns: index 5 ("florin") lands in row 1, column 1.
    // Only index 0, "$", starts selected, and the radios get empty object names.
    static const QString Symbols[] = {
        QStringLiteral("$"),     QStringLiteral("£"),       QStringLiteral("¥"),
        QStringLiteral("€"),     QStringLiteral("Baht"),    QStringLiteral("florin"),
        QStringLiteral("Dinar"), QStringLiteral("No Sign"),
    };
    constexpr int Rows = 4;
    Panel panel{.name = QStringLiteral("LMDGroupBox1"), .title = QStringLiteral("Currency Symbol")};
    int index = 0;
    for (const QString& symbol : Symbols) {
        panel.controls.push_back(radio({}, symbol, {index % Rows, index / Rows}, index == 0));
        ++index;
    }
    return panel;
}

} // namespace

Panel generalInertControls(Cell at, int width, int height)
{
    // The no-activity timeout runs from 5 to 65000 seconds and starts at 60.
    const Panel noActivity{
        .controls = {caption(QStringLiteral("No Activity\nTimeout (Secs)"), {0, 0}),
                     spin("General_NoActivityTimeout", {5, 65000, 1, 5}, 60, {1, 0}),
                     check("General_NoActivityPayout", "No Activity \nPayout", {2, 0})}};
    // The currency-code panel gives its own cell, row 1 across two columns, so arranged places it
    // under the first two stacks.
    const Panel currencyCode{
        .at = {1, 0, 1, 2},
        .controls = {caption(QStringLiteral("International Currency Code"), {0, 0}),
                     edit("LMDEdit1", "USD", CurrencyCodeLength, {0, 1})}};
    // Three exclusive separators, with "." selected.
    const Panel preCursor{.controls = {radio("LMDRadioButton9", ".", {0, 0}, true),
                                       radio("LMDRadioButton10", ",", {1, 0}),
                                       radio("LMDRadioButton11", "None", {2, 0})},
                          .name = QStringLiteral("LMDRadioGroup1"),
                          .title = QStringLiteral("Currency Pre-Cursor")};
    const Panel options{.controls = {check("General_FreeChange", "Free Change", {0, 0}),
                                     check("LMDCheckBox2", "Auto Change", {1, 0}),
                                     check("LMDCheckBox3", "Coin Return", {2, 0}),
                                     check("General_DisableUnit", "Disable Unit", {3, 0})}};
    // The date and clock controls use the positional form: kind, object name, empty text and cell.
    const Panel dateTime{.controls = {{Kind::Date, "LMDCalendarEdit1", {}, {0, 0}},
                                      {Kind::Clock, "LMDClock1", {}, {1, 0}},
                                      check("LMDCheckBox5", "Update", {2, 0})},
                         .name = QStringLiteral("LMDGroupBox2"),
                         .title = QStringLiteral("Date/Time")};
    const Panel location{
        .controls = {caption(QStringLiteral("Location"), {0, 0}),
                     edit("GeneralLocation", "Front Lobby #1", LocationLength, {1, 0})}};
    // The restore box takes row 2 across all three columns, below everything else.
    const Panel restore{.at = {2, 0, 1, 3},
                        .controls = {check("LMDCheckBox4", "Restore to Factory Settings", {0, 0})}};

    // Row 0 holds three stacked columns: timeout over symbols, pre-cursor over options, and
    // date/time over location.
    Panel area = arranged(
        {
            stacked({noActivity, currencySymbols()}, {0, 0}),
            stacked({preCursor, options}, {0, 1}),
            stacked({dateTime, location}, {0, 2}),
            currencyCode,
            restore,
        },
        at);
    area.margin = Margin;
    // Rows and columns 0 to 2 hold the panels, so the spare row and column are set to 3, the first
    // past them.
    area.spareRow = 3;
    area.spareColumn = 3;
    area.width = width;
    area.height = height;
    return area;
}

} // namespace pages
