/*
 * Builds the Prices page: a grid of sixteen price spin edits bound to PriceSet, a format note,
 * read and save buttons for prices 1 to 8 and 9 to 16, and a steering note. Each edit's change
 * handler runs clampPrice on that edit, and each button sends its own request site.
 */
#include "console/MainScreen.h"

#include "console/PageBlocks.h"
#include "link/RequestSites.h"
#include "session/SettingKey.h"
#include "widgets/SpinEdit.h"

#include <QByteArray>
#include <array>
#include <chrono>
#include <cstring>

using namespace pages;

namespace {

using namespace std::chrono_literals;

constexpr int MaxPrice = static_cast<int>(session::bounds::Price.maximum); // cents
constexpr int PriceColumns = 4;
constexpr int PricesPerColumn = 4;
constexpr int BankGap = 12; // px between the buttons of the two banks
constexpr SpinEdit::Bounds PriceBounds = session::bounds::Price;

// The object names of the labels "#1" to "#16" beside the prices.
const char* const PriceLabels[] = {
    "Price1Label", "Label15", "Label16", "Label26", "Label27", "Label28", "Label29", "Label30",
    "Label31",     "Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38",
};

// Goes by the text shown rather than by the spin edit's value. Text that parses to more than
// MaxPrice is set back to MaxPrice, and text that does not parse is left alone.
void clampPrice(SpinEdit* price)
{
    bool isNumber = false;
    const double shown = price->text().trimmed().toDouble(&isNumber);
    if (isNumber && shown > MaxPrice) price->setValue(MaxPrice);
}

// Four columns of four prices, each after its label, kept in prices.
Panel priceGrid(std::array<SpinEdit*, 16> MainScreen::*prices)
{
    Panel panel{{0, 0, 1, 2}};
    // Price i goes to row i % 4, with its label at column i / 4 * 2 and the edit just after it.
    // For example, i = 5 gives row 1, columns 2 and 3, caption "#6", name "PriceSet6" and initial
    // value 60.
    for (int i = 0; i < PriceColumns * PricesPerColumn; ++i) {
        const Cell label{i % PricesPerColumn, i / PricesPerColumn * 2};
        const Cell price{label.row, label.column + 1};
        const QString number = QString::number(i + 1);
        // PriceLabels[i] gives the label's object name, so that table must keep one name per
        // price.
        panel.controls.push_back({Kind::Caption, PriceLabels[i], u'#' + number, label});
        Control edit = spin(QStringLiteral("PriceSet") + number, PriceBounds, 10 * (i + 1), price);
        edit.spoken = QStringLiteral("Price #") + number;
        edit.bind = Slot<16>{prices, static_cast<std::size_t>(i)};
        // The first price uses a handler without an argument that clamps PriceSet[0] itself; the
        // other prices are handed the edit that changed.
        if (i == 0)
            edit.on = Handler{&MainScreen::firstPriceChanged};
        else
            edit.on = SpinHandler{&MainScreen::priceChanged};
        panel.controls.push_back(edit);
    }
    return panel;
}

// Reads above saves, bank 1 on the left, bank 2 on the right.
Panel priceButtons()
{
    // The two banks sit BankGap pixels apart, and their caption lines are in row 2.
    return {
        .at = {1, 1},
        .controls =
            {
                button("ReadPrices1", "Read Prices1-8", &MainScreen::ReadPrices1Click, {0, 0}),
                button("ReadPrices2", "Read Prices9-16", &MainScreen::ReadPrices2Click, {0, 1}),
                button("SavePrices1", "Save Prices 1-8", &MainScreen::SavePrices1Click, {1, 0}),
                button("SavePrices2", "Save Prices 9-16", &MainScreen::SavePrices2Click, {1, 1}),
                {Kind::Caption, "Label19", "90h-W 91h-R Prices 1-8", {2, 0}},
                {Kind::Caption, "Label156", "92h-W 93h-R Prices 9-16", {2, 1}},
            },
        .columnSpacing = BankGap};
}

Panel priceFormatNote()
{
    return {{1, 0}, {{Kind::Caption, "Label21", formatNoteText(), {0, 0}}}};
}

Panel steeringNote()
{
    const QString note = QStringLiteral("Note: Price 3+ are available for steering mode only.");
    return {{2, 0, 1, 2}, {{Kind::Caption, "Label9", note, {0, 0}}}};
}

} // namespace

void MainScreen::buildPricesPage(QWidget* page)
{
    // The sixteen PriceSet slots must match the four-by-four grid, which binds them by index.
    static_assert(std::tuple_size_v<decltype(PriceSet)> == PriceColumns * PricesPerColumn);
    buildFromTable(page, arranged({priceGrid(&MainScreen::PriceSet), priceFormatNote(),
                                   priceButtons(), steeringNote()}));
}

void MainScreen::ReadPrices1Click()
{
    SendRequest(sites::ReadPrices1);
}

void MainScreen::ReadPrices2Click()
{
    SendRequest(sites::ReadPrices2);
}

void MainScreen::SavePrices1Click()
{
    SendRequest(sites::WritePrices1);
}

void MainScreen::SavePrices2Click()
{
    SendRequest(sites::WritePrices2);
}

void MainScreen::firstPriceChanged()
{
    clampPrice(PriceSet[0]);
}

void MainScreen::priceChanged(SpinEdit* changed)
{
    clampPrice(changed);
}
