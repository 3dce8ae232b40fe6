/*
 * Builds the three display-text pages: the system, status and error lines shown on the
 * controller's display. Each page keeps a static table of DisplayText entries. displayTexts lays
 * these out in columns of caption, edit and optional description, and buildFromTable places that
 * panel beside the read and save buttons. Each initial text is padded with spaces to its entry's
 * padTo length before it fills its edit.
 */
#include "console/MainScreen.h"

#include "console/PageBlocks.h"

#include <span>

using namespace pages;

namespace {

using B = GeneralButton;

constexpr int DisplayLineLength = 20; // characters of one display line

// One display text: its edit, the label naming the line, and its initial text, which the
// controller's own defaults pad with trailing spaces to padTo characters.
struct DisplayText {
    const char* name;
    const char* label;
    const char* text;
    int padTo;
    const char* description = nullptr; // the situation the line is shown in, when given
};

Control displayEdit(const DisplayText& t, Cell at)
{
    // leftJustified is called without its truncate argument, so it pads but never cuts: "Bad
    // Card?" (9 characters) with padTo 17 gains 8 spaces, and a text already longer than padTo is
    // left as is.
    const QString text = QString::fromLatin1(t.text).leftJustified(t.padTo, QLatin1Char(' '));
    return edit(t.name, text, DisplayLineLength, at);
}

// The texts with their labels on the left, in columns of rowsPerColumn.
Panel displayTexts(std::span<const DisplayText> texts, int rowsPerColumn, Cell at)
{
    // The braced value sets only the panel's cell, so the panel starts with no controls.
    Panel panel{at};
    int index = 0;
    for (const DisplayText& t : texts) {
        // Each column of entries takes three grid columns: caption, edit and description. With
        // rowsPerColumn 6, index 7 lands in row 1, column 3.
        const int row = index % rowsPerColumn;
        const int column = index / rowsPerColumn * 3;
        panel.controls.push_back(caption(t.label, {row, column}));
        Control text = displayEdit(t, {row, column + 1});
        // Only the error page gives descriptions. The description caption goes after the edit, in
        // column + 2.
        if (t.description) {
            // Seven lines share the label "2nd Line": the description tells them apart.
            text.spoken = QString::fromLatin1(t.label) + u' ' + QString::fromLatin1(t.description);
            panel.controls.push_back(caption(t.description, {row, column + 2}));
        }
        panel.controls.push_back(text);
        ++index;
    }
    return panel;
}

} // namespace

void MainScreen::buildLcdSystemPage(QWidget* page)
{
    // Twelve texts in columns of 6 give two columns of entries, grid columns 0 to 2 and 3 to 5.
    static constexpr DisplayText Texts[] = {
        {"LMDEdit13", "1st Line Idle State", "Your Company Name", 19},
        {"LMDEdit6", "2nd Line Idle State", "Corvan Series", 20},
        {"LMDEdit7", "1st Line Idle State 2", "Insert Coin", 20},
        {"LMDEdit10", "2nd Line Idle State 2", "Bill or Card", 20},
        {"LMDEdit11", "1st Line Processing", "Processing your", 20},
        {"LMDEdit12", "2nd Line Your Acct", "account........", 20},
        {"LMDEdit14", "1st Line Escrow/Balance", "Escrow/Balance:", 20},
        {"LMDEdit15", "1st Line Entering Acct #", "Type your acct #", 20},
        {"LMDEdit16", "1st Line Entering PIN #", "Type your PIN #", 20},
        {"LMDEdit17", "2nd Line Press Enter Key", "Then Press ENTER", 20},
        {"LMDEdit18", "1st Line TimeVend", "TimeVend MM:SS", 20},
        {"LMDEdit19", "1st Line Credit Card Msg", "Credit Card", 20},
    };
    // The buttons sit in row 0, above the texts in row 1.
    buildFromTable(page, arranged({
                             generalButtons({{"LMDSpeedButton20", "Read Settings", B::Read},
                                             {"LMDSpeedButton21", "Save Settings", B::Save}},
                                            {0, 0}, true),
                             displayTexts(Texts, 6, {1, 0}),
                         }));
}

void MainScreen::buildLcdStatusPage(QWidget* page)
{
    // Eight texts in columns of 4 give two columns of four entries.
    static constexpr DisplayText Texts[] = {
        {"LMDEdit20", "System - Ready", "System - Ready", 20},
        {"LMDEdit21", "Enabled", "Enabled", 18},
        {"LMDEdit22", "Disabled", "Disabled", 14},
        {"LMDEdit23", "Exceeded Limit", "Exceeded Limit", 20},
        {"LMDEdit24", "Bypass Mode", "Bypass Mode", 16},
        {"LMDEdit25", "Total Sales (Credit Card)", "Total Sales", 16},
        {"LMDEdit26", "Approved (Credit Card)", "Approved", 13},
        {"LMDEdit27", "Declined (Credit Card)", "Declined", 13},
    };
    // Same layout as the system page: buttons above, texts below.
    buildFromTable(page, arranged({
                             generalButtons({{"LMDSpeedButton5", "Read Settings", B::Read},
                                             {"LMDSpeedButton4", "Save Settings", B::Save}},
                                            {0, 0}, true),
                             displayTexts(Texts, 4, {1, 0}),
                         }));
}

void MainScreen::buildLcdErrorPage(QWidget* page)
{
    // All eight texts fit one column of 8, and each carries a description that tells apart the
    // shared "2nd Line" labels.
    static constexpr DisplayText Texts[] = {
        {"LMDEdit28", "1st Line", "*ERROR MESSAGE*", 19, "Error Message"},
        {"LMDEdit29", "2nd Line", "Bad Card?", 17, "Unable to read card"},
        {"LMDEdit30", "2nd Line", "Exceeded # of keys", 19, "Exceed # of pressed keys"},
        {"LMDEdit31", "2nd Line", "Invalid Account!", 18, "Invalid Account"},
        {"LMDEdit32", "2nd Line", "Out of Service", 15, "Out of Service"},
        {"LMDEdit33", "2nd Line", "Not In Use", 11, "Not In Use"},
        {"LMDEdit34", "2nd Line", "Use Exact Coins", 15, "Use Exact Coins"},
        {"LMDEdit35", "2nd Line", "Out of Coins", 12, "Out of Coins"},
    };
    // Here the texts come first, at column 0, with the buttons to their right at column 1; the
    // true argument the other two pages pass is left out.
    buildFromTable(page, arranged({
                             displayTexts(Texts, 8, {0, 0}),
                             generalButtons({{"LMDSpeedButton7", "Read Settings", B::Read},
                                             {"LMDSpeedButton6", "Save Settings", B::Save}},
                                            {0, 1}),
                         }));
}
