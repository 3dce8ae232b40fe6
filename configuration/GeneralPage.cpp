/*
 * Builds the General page as two panels side by side. On the left are the controls from
 * generalInertControls. On the right, in a fixed-size column, are the Max Cash spin edit bound to
 * MaxCash, the note on amounts, and the buttons that send the general mode read and write
 * requests.
 */
#include "console/MainScreen.h"

#include "configuration/PageParts.h"
#include "console/PageBlocks.h"
#include "session/SettingKey.h"
#include "widgets/SpinEdit.h"

using namespace pages;

namespace {

// The General page's right-hand column holds the cash limit and the general read and save
// buttons; the page's other settings stand to its left.
constexpr int PageHeight = 236;         // px
constexpr int OtherSettingsWidth = 424; // px; with the gap, the column starts at 428
constexpr int CashLimitWidth = 129;     // px

constexpr SpinEdit::Bounds MaxCashBounds = session::bounds::CashLimit;
constexpr int MaxCashInitial = 9999;

// Row 0 holds the spin edit and row 1 the note, row 2 stays empty, and rows 3 and 4 hold read and
// save, each across both columns. The panel is CashLimitWidth by PageHeight, so the column matches
// the height of the page.
Panel cashLimitArea(Cell at, Member<SpinEdit> maxCash)
{
    Control read = button("GeneralReadSettings", QStringLiteral("Read Settings"),
                          &MainScreen::GeneralReadSettingsClick, {3, 0, 1, 2});
    Control save = button("GeneralWriteSettings", QStringLiteral("Save Settings"),
                          &MainScreen::GeneralWriteSettingsClick, {4, 0, 1, 2});
    // Clears whatever alignment button() set on both buttons.
    read.align = save.align = {};
    return {.at = at,
            .controls = {caption(QStringLiteral("Max Cash"), {0, 0}),
                         {.kind = Kind::Spin,
                          .name = "MaxCash",
                          .at = {0, 1},
                          .bounds = MaxCashBounds,
                          .initial = MaxCashInitial,
                          .bind = maxCash,
                          .width = FiveDigitEditWidth},
                         amountsNote({1, 0, 1, 2}),
                         read,
                         save},
            .name = "GeneralCashLimitArea",
            .rowSpacing = 6,
            .margin = 4,
            .spareRow = 2,
            .width = CashLimitWidth,
            .height = PageHeight,
            .compact = false};
}

} // namespace

void MainScreen::buildGeneralPage(QWidget* page)
{
    buildFromTable(page, {.panels = {generalInertControls({0, 0}, OtherSettingsWidth, PageHeight),
                                     cashLimitArea({0, 1}, &MainScreen::MaxCash)},
                          .margin = 0});
}
