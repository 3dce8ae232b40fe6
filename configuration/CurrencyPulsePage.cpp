/*
 * Lays out the currency pulse page from tables of panels handed to buildFromTable. Six pulse value
 * spin edits, bound to the window's CurrencyPulse array, sit in a column with two conversion check
 * boxes each. Beside them stand the target currency codes and rates, a recent value with the note
 * on amounts, and two rows of read and save buttons, with a note across the bottom. The buttons
 * call bReadPulseValueClick and bWritePulseValueClick.
 */
#include "console/MainScreen.h"

#include "configuration/PageParts.h"
#include "console/PageTable.h"
#include "session/SettingKey.h"
#include "widgets/SpinEdit.h"

#include <array>

using namespace pages;

namespace {

constexpr SpinEdit::Bounds PulseBounds = session::bounds::CurrencyPulse;
constexpr int PulseCount = 6;
// Initial pulse values in order, from #1 = 5 up to #6 = 1000.
constexpr int PulseInitial[PulseCount] = {5, 10, 25, 100, 500, 1000};
constexpr SpinEdit::Bounds RateBounds{0, 100, 0.1, 7, 1};
constexpr int CurrencyCodeLength = 3;
constexpr int CodeEditWidth = 40; // pixels
constexpr int RateEditWidth = 62; // pixels

using S = MainScreen;

// Pulse values, each with its two conversion boxes; pulses: where the window keeps the values.
Panel pulseTable(Cell at, std::array<SpinEdit*, PulseCount> MainScreen::*pulses)
{
    // The heading takes row 0 over the number and edit columns, and the two conversion headings
    // stand beside it in columns 2 and 3.
    Control heading = caption(QStringLiteral("Currency Pulse Value"), {0, 0, 1, 2});
    heading.look = Bold;
    Panel panel{.at = at,
                .controls = {heading, caption(QStringLiteral("Convert #1"), {0, 2}),
                             caption(QStringLiteral("Convert #2"), {0, 3})},
                .columnSpacing = 8,
                .align = Qt::AlignTop,
                .margin = 0,
                .spareColumn = 1}; // the heading's extra width goes beside the edits
    // Pulse k sits on row k + 1. For k = 0 that row holds caption "#1" and spin edit
    // "CurrencyPulse1", which starts at 5 and is bound to element 0 of pulses. It also holds check
    // boxes "CurrencyConvert1Enable1" and "CurrencyConvert2Enable1".
    for (int k = 0; k < PulseCount; ++k) {
        const int row = k + 1;
        const QString number = QString::number(row);
        panel.controls.push_back(caption(u'#' + number, {row, 0}));
        panel.controls.push_back({.kind = Kind::Spin,
                                  .name = QStringLiteral("CurrencyPulse") + number,
                                  .at = {row, 1},
                                  .bounds = PulseBounds,
                                  .initial = double(PulseInitial[k]),
                                  .spoken = QStringLiteral("Currency Pulse Value #") + number,
                                  .bind = Slot<PulseCount>{pulses, std::size_t(k)},
                                  .width = FiveDigitEditWidth});
        // Nothing reads the conversion boxes.
        for (int column : {2, 3}) {
            // column - 1 numbers the conversion, giving 1 for column 2 and 2 for column 3, before
            // the pulse number is appended.
            const QString name = QStringLiteral("CurrencyConvert%1Enable").arg(column - 1);
            panel.controls.push_back(
                check(name + number, QStringLiteral("$0.00 USD"), {row, column}));
        }
    }
    return panel;
}

// The target currencies and their rates; nothing reads them.
Panel currencyRates(Cell at)
{
    struct Column {
        const char* caption;
        const char* name;
        const char* code; // nullptr for a rate column
        double rate;
    };
    // Codes and rates alternate across four columns, each caption on row 0 above its box on row 1.
    // A non-null code makes a text edit of CurrencyCodeLength characters holding that code, and a
    // null one makes a rate spin edit starting at rate.
    static constexpr Column Columns[] = {
        {"Currency\nCode #1", "CurrencyCurrCode1", "EUR", 0},
        {"Currency \nRate #1", "CurrencyCurrRate1", nullptr, 1.3},
        {"Currency\nCode #2", "CurrencyCurrCode2", "CAD", 0},
        {"Currency\nRate #2", "LMDExtSpinEdit5", nullptr, 0.9},
    };
    Panel panel{.at = at, .columnSpacing = 6, .align = {}, .margin = 0, .spareColumn = 4};
    int column = 0;
    for (const Column& c : Columns) {
        panel.controls.push_back(caption(QString::fromLatin1(c.caption), {0, column}));
        if (c.code) {
            Control code =
                edit(c.name, QString::fromLatin1(c.code), CurrencyCodeLength, {1, column});
            code.width = CodeEditWidth;
            panel.controls.push_back(code);
        } else {
            Control rate = spin(c.name, RateBounds, c.rate, {1, column});
            rate.width = RateEditWidth;
            panel.controls.push_back(rate);
        }
        ++column;
    }
    return panel;
}

Panel recentValue(Cell at)
{
    // The caption and the value share row 0, and the amounts note runs below them across three
    // columns.
    return {.at = at,
            .controls = {caption(QStringLiteral("Recent Value "), {0, 0}),
                         value("CurrencyRecentValue", QStringLiteral("0"), {0, 1}),
                         amountsNote({1, 0, 1, 3})},
            .columnSpacing = 4,
            .align = Qt::AlignTop,
            .margin = 0,
            .spareColumn = 2};
}

// Two equivalent pairs of buttons.
Panel pulseButtons(Cell at)
{
    struct Button {
        const char* name;
        const char* caption;
        Handler handler;
        Cell at;
    };
    // Rows 0 and 1 each hold a read button and a save button wired to the same two handlers, so
    // either pair does the same thing.
    static constexpr Button Buttons[] = {
        {"bReadCurrencyPulseValues", "Read Settings", &S::bReadPulseValueClick, {0, 0}},
        {"bSaveCurrencyPulseValues", "Save Settings", &S::bWritePulseValueClick, {0, 1}},
        {"LMDSpeedButton28", "Read Settings", &S::bReadPulseValueClick, {1, 0}},
        {"LMDSpeedButton32", "Save Settings", &S::bWritePulseValueClick, {1, 1}},
    };
    Panel panel{
        .at = at, .rowSpacing = 4, .columnSpacing = 6, .align = Qt::AlignBottom, .margin = 0};
    for (const Button& b : Buttons) {
        Control c = button(b.name, QString::fromLatin1(b.caption), b.handler, b.at);
        // Clears whatever alignment button() set.
        c.align = {};
        panel.controls.push_back(c);
    }
    return panel;
}

Panel conversionNote(Cell at)
{
    return {.at = at,
            .controls = {caption(
                QStringLiteral("Note: Left column is the actual value read by the changer.\n"
                               "Converted values are calculated based on the channel value times \n"
                               "currency conversion value as shown above, which will be added \n"
                               "to the escrow/balance once it's accepted."),
                {0, 0})},
            .margin = 0};
}

} // namespace

void MainScreen::buildCoinBillPulsePage(QWidget* page)
{
    // The pulse table spans rows 0 to 2 of column 0. The rates, recent value and buttons stack in
    // column 1, and the conversion note spans both columns on row 3.
    buildFromTable(page, {.panels = {pulseTable({0, 0, 3, 1}, &MainScreen::CurrencyPulse),
                                     currencyRates({0, 1}), recentValue({1, 1}),
                                     pulseButtons({2, 1}), conversionNote({3, 0, 1, 2})},
                          .rowSpacing = 4,
                          .columnSpacing = 14,
                          .margin = 6,
                          .spareRow = 2,
                          .spareColumn = 1,
                          .compact = false});
}
