/*
 * Builds the panels that recur across peripheral pages, each as a Panel placed at the given cell
 * of its parent. Each function only assembles rows with the PageTable helpers, computing grid
 * cells from indices. The channel blocks split 16 channels into two halves of eight side by side.
 * In the grid, channel n goes to row (n-1) % 8, and channels 9 to 16 go to the right-hand half.
 */
#include "console/PageBlocks.h"

#include "console/MainScreen.h"

namespace pages {

namespace {

// Every channel block lays out this many channels, eight per half.
constexpr int ChannelCount = 16;
constexpr int HalfChannels = ChannelCount / 2;
constexpr int ChannelNoteLength = 30; // characters

// A public converter; the label only shows it.
const QString ConverterAddress = QStringLiteral("www.xe.com/currencyconverter");

} // namespace

Panel generalButtons(std::initializer_list<GeneralButton> buttons, Cell at, bool across)
{
    Panel panel{at};
    int place = 0;
    for (const GeneralButton& b : buttons) {
        // Any sequence other than Read starts the write sequence.
        const Handler onClick = b.sequence == GeneralButton::Read
                                    ? &MainScreen::GeneralReadSettingsClick
                                    : &MainScreen::GeneralWriteSettingsClick;
        // Example: across with two buttons gives cells {0,0} and {0,1}; otherwise they get {0,0}
        // and {1,0}.
        const Cell cell = across ? Cell{0, place} : Cell{place, 0};
        panel.controls.push_back(button(b.name, b.text, onClick, cell));
        ++place;
    }
    return panel;
}

Panel formatNote(Cell at)
{
    // One caption alone in the panel's top-left cell.
    return {at, {caption(formatNoteText(), {0, 0})}};
}

Panel conversionNote(Cell at)
{
    static const QString Note = QStringLiteral(
        "Note: Left column is the actual value read by the changer.\n"
        "Converted values are calculated based on the channel value times currency\n"
        "conversion value as shown above, which will be added to the escrow/balance\n"
        "once it's accepted.");
    return {at, {caption(Note, {0, 0})}};
}

Panel converterReference(Cell at)
{
    return {at,
            {caption(QStringLiteral("Currency Converter Reference:"), {0, 0}),
             link(ConverterAddress, {1, 0})}};
}

Panel mdbInformation(const QString& prefix, Cell at)
{
    // Status, level and scale show this placeholder until written; the recent value starts at "0".
    const QString unread = QStringLiteral("=======");
    return {at,
            {
                caption(QStringLiteral("MDB Information"), {0, 0, 1, 2}),
                caption(QStringLiteral("Status:"), {1, 0}),
                value(prefix + QStringLiteral("Status"), unread, {1, 1}),
                caption(QStringLiteral("Level:"), {2, 0}),
                value(prefix + QStringLiteral("Level"), unread, {2, 1}),
                caption(QStringLiteral("Scale:"), {3, 0}),
                value(prefix + QStringLiteral("Scale"), unread, {3, 1}),
                caption(QStringLiteral("Recent Value "), {4, 0}),
                value(prefix + QStringLiteral("RecentValue"), QStringLiteral("0"), {4, 1}),
            }};
}

Panel channelGrid(const QString& enablePrefix, const QString& valuePrefix,
                  const QString& notePrefix, Cell at)
{
    Panel panel{at};
    for (int n = 1; n <= ChannelCount; ++n) {
        // Example: channel 9 gives row 0 and column 2, so its check box sits at column 2 and its
        // value label at column 3.
        const int row = (n - 1) % HalfChannels;
        const int column = n <= HalfChannels ? 0 : 2;
        panel.controls.push_back(
            check(enablePrefix + QString::number(n), u'#' + QString::number(n), {row, column}));
        panel.controls.push_back(
            value(valuePrefix + QString::number(n), QStringLiteral("0"), {row, column + 1}));
    }
    const QString noteCaptions[] = {QStringLiteral("#1-8 Note"), QStringLiteral("#9-16 Note")};
    // Two note rows follow the eight channel rows, at rows 8 and 9. Each edit spans columns 1 to 3
    // and holds at most 30 characters.
    for (int k = 0; k < 2; ++k) {
        const int row = HalfChannels + k;
        panel.controls.push_back(caption(noteCaptions[k], {row, 0}));
        panel.controls.push_back(
            edit(notePrefix + QString::number(k + 1), {}, ChannelNoteLength, {row, 1, 1, 3}));
    }
    return panel;
}

Panel conversionTable(const QStringList& convertHeads, const QStringList& convertPrefixes, Cell at)
{
    Panel panel{at};
    // Rows touch, with no spacing, to keep the table dense.
    panel.rowSpacing = 0;
    // Each half holds the channel number, its value and one column per prefix. Example: two
    // prefixes give a half width of 4, so the second half starts at column 4.
    const int halfWidth = 2 + static_cast<int>(convertPrefixes.size());
    for (int half = 0; half < 2; ++half) {
        const int first = half * halfWidth;
        // Row 0 carries the headings of both halves.
        panel.controls.push_back(caption(QStringLiteral("Ch"), {0, first}));
        panel.controls.push_back(caption(QStringLiteral("Value"), {0, first + 1}));
        for (int k = 0; k < convertHeads.size(); ++k)
            panel.controls.push_back(caption(convertHeads[k], {0, first + 2 + k}));
    }
    for (int n = 1; n <= ChannelCount; ++n) {
        // Channels fill rows 1 to 8. Example: channel 12 goes to row 4 of the second half.
        const int row = 1 + (n - 1) % HalfChannels;
        const int first = n <= HalfChannels ? 0 : halfWidth;
        panel.controls.push_back(caption(QString::number(n), {row, first}));
        // The value label is unnamed, so nothing can look it up by object name.
        panel.controls.push_back(value({}, QStringLiteral("0000"), {row, first + 1}));
        for (int k = 0; k < convertPrefixes.size(); ++k) {
            panel.controls.push_back(check(convertPrefixes[k] + QString::number(n),
                                           QStringLiteral("$0.00 USD"), {row, first + 2 + k}));
        }
    }
    return panel;
}

} // namespace pages
