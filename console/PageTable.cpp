/*
 * Turns a Panel tree into Qt widgets. layOut gives each panel a QGridLayout and makes every
 * control's widget with that panel's widget as parent, then applies its look and places it in its
 * cell. It then evens out edit widths per column and ties fields and links to their captions.
 * Last, it recurses into sub-panels, framing titled ones in a group box. Every widget is recorded
 * in a Built list: a panel's controls first, then each sub-panel after its own contents. build
 * starts the recursion for a page and then adds the page's default spare row and column. The row
 * helpers only fill Control or Panel aggregates.
 */
#include "console/PageTable.h"

#include "widgets/AccessibleName.h"
#include "widgets/CutTextTip.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/Named.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <map>

namespace pages {

namespace {

using namespace std::chrono_literals;

constexpr int FieldHeight = 20;      // px, edits and spin edits
constexpr int ChoiceHeight = 16;     // px, check boxes and radio buttons
constexpr int FieldPadding = 12;     // px, frame and margins of an edit
constexpr int SpinButtonsWidth = 20; // px, the arrows of a spin edit
constexpr int WidestEdit = 23;       // characters shown; longer texts scroll
constexpr int WidestSpin = 5;        // characters shown
constexpr int PageMargin = 2;        // px
constexpr int GroupMargin = 4;       // px
constexpr int PanelSpacing = 4;      // px
// The clock label refreshes at this interval.
constexpr auto ClockTick = 1s;
constexpr int ClockDigits = 8; // hh:mm:ss
const QDate CalendarInitialDate(2010, 8, 30);

// Width of a field that shows as many samples as it holds characters, from 3 to widest.
int fieldWidth(const QWidget* field, QChar sample, int characters, int widest)
{
    // The character count is clamped to 3 through widest. Example: an edit with maxLength 30 is
    // sized for 23 'x' glyphs plus 12 px, and maxLength 0 for 3.
    const int shown = std::clamp(characters, 3, widest);
    return field->fontMetrics().horizontalAdvance(QString(shown, sample)) + FieldPadding;
}

QWidget* makeClock(QWidget* parent)
{
    auto* clock = new QLabel(parent);
    clock->setFrameShape(QFrame::Panel);
    clock->setFrameShadow(QFrame::Sunken);
    clock->setAlignment(Qt::AlignCenter);
    // Sized for eight '0' digits, the width of hh:mm:ss.
    clock->setFixedSize(fieldWidth(clock, u'0', ClockDigits, ClockDigits), FieldHeight);
    auto show = [clock] {
        clock->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    };
    // Shown once right away, so the label is not blank for the first tick.
    show();
    // The timer is a child of the label, so Qt deletes it with the label.
    auto* tick = new QTimer(clock);
    QObject::connect(tick, &QTimer::timeout, clock, show);
    tick->start(ClockTick);
    return clock;
}

// Made with its parent, so that it is measured in the window's font.
QWidget* makeControl(const Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Caption:
    case Kind::Value: {
        auto* label = new QLabel(c.text, parent);
        // Plain text, so a table text is never read as rich text.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case Kind::Link:
        return new LinkLabel(c.text, parent);
    case Kind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setMaxLength(c.bounds.maxLength);
        edit->setText(c.text);
        // Shows the start of a text longer than the field.
        edit->setCursorPosition(0);
        // Wide enough for its first text, which may be wider than the samples.
        const int width = qMax(fieldWidth(edit, u'x', c.bounds.maxLength, WidestEdit),
                               edit->fontMetrics().horizontalAdvance(c.text) + FieldPadding);
        edit->setFixedSize(width, FieldHeight);
        return edit;
    }
    case Kind::Spin: {
        auto* spin = new SpinEdit(c.bounds, c.initial, parent);
        // Digits come from the bounds' maxLength, capped at five, plus room for the arrow buttons.
        const int width = fieldWidth(spin, u'0', c.bounds.maxLength, WidestSpin) + SpinButtonsWidth;
        spin->setFixedSize(width, FieldHeight);
        return spin;
    }
    case Kind::Check: {
        auto* box = new QCheckBox(c.text, parent);
        box->setChecked(c.initial != 0);
        // A check box with a multi-line text keeps its natural height, so no line is cut.
        if (!c.text.contains(u'\n')) box->setFixedHeight(ChoiceHeight);
        return box;
    }
    case Kind::Radio: {
        auto* radio = new QRadioButton(c.text, parent);
        radio->setChecked(c.initial != 0);
        radio->setFixedHeight(ChoiceHeight);
        return radio;
    }
    case Kind::Button:
        return new QPushButton(c.text, parent);
    case Kind::Date: {
        auto* date = new QDateEdit(CalendarInitialDate, parent);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setCalendarPopup(true);
        date->setFixedHeight(FieldHeight);
        return date;
    }
    case Kind::Clock:
        return makeClock(parent);
    case Kind::Address:
        return new IpAddressEdit(c.text, parent);
    case Kind::Custom:
        return c.make(parent);
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

void applyLook(QWidget* w, const Control& c)
{
    // An explicit width overrides the one makeControl computed.
    if (c.width > 0) w->setFixedWidth(c.width);
    if (c.look & Bold) w->setFont(boldened(w->font()));
    if (c.look & Centred) {
        // Centred acts on whichever of the three widget types this is and leaves other widgets
        // alone.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) spin->setAlignment(Qt::AlignCenter);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setAlignment(Qt::AlignCenter);
        if (auto* label = qobject_cast<QLabel*>(w)) label->setAlignment(Qt::AlignCenter);
    }
    if (c.look & ReadOnly) {
        // ReadOnly affects line edits only.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setReadOnly(true);
    }
    if (c.look & Elastic) {
        // The Ignored horizontal policy lets the layout give the label its cell's width whatever
        // its text asks for.
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (auto* label = qobject_cast<QLabel*>(w)) showWholeTextWhenCut(*label);
    }
    if (c.look & Hidden) w->setHidden(true);
}

void add(QGridLayout* grid, QWidget* widget, const Cell& at, Qt::Alignment alignment)
{
    grid->addWidget(widget, at.row, at.column, at.rowSpan, at.columnSpan, alignment);
}

// The spare room of a grid goes to the given row and column.
void giveSpareRoom(QGridLayout* grid, int row, int column)
{
    // Negative values, -1 or Shared, set no stretch, so the grid shares spare room by its cells'
    // own policies.
    if (row >= 0) grid->setRowStretch(row, 1);
    if (column >= 0) grid->setColumnStretch(column, 1);
}

// Edits one under the other take the width of the widest, so that their right edges line up.
void sameWidthInColumns(const std::vector<const Control*>& controls,
                        const std::vector<QWidget*>& widgets)
{
    std::map<int, int> widest; // column -> px
    // Only edits without an explicit width are evened out.
    auto sized = [](const Control* c) { return c->kind == Kind::Edit && c->width == 0; };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!sized(controls[i])) continue;
        // Keyed by start column within this panel alone. Example: edits of 80 and 120 px in column
        // 1 both become 120 px.
        int& w = widest[controls[i]->at.column];
        w = qMax(w, widgets[i]->width());
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (sized(controls[i])) widgets[i]->setFixedWidth(widest[controls[i]->at.column]);
    }
}

bool isField(Kind kind)
{
    return kind == Kind::Edit || kind == Kind::Spin || kind == Kind::Date || kind == Kind::Address;
}

// The caption that names the field at cell at: the one ending just left of it on its row, else
// the one just above it in its column.
QLabel* captionOf(const Cell& at, const std::vector<const Control*>& controls,
                  const std::vector<QWidget*>& widgets)
{
    // Returns the first matching caption in table order. The static_cast holds because makeControl
    // makes every Caption a QLabel.
    auto find = [&](auto matches) -> QLabel* {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controls[i]->kind == Kind::Caption && matches(controls[i]->at))
                return static_cast<QLabel*>(widgets[i]);
        }
        return nullptr;
    };
    // Example: a caption at {2,0} names a field at {2,1}, because its span ends at the field's
    // column and covers the field's row.
    QLabel* left = find([&](const Cell& c) {
        return c.column + c.columnSpan == at.column && c.row <= at.row &&
               at.row < c.row + c.rowSpan;
    });
    if (left) return left;
    // Example: with nothing on its left, a field at {3,1} takes a caption at {2,1}, or one
    // spanning columns 0 to 1 that ends at row 2.
    return find([&](const Cell& c) {
        return c.row + c.rowSpan == at.row && c.column <= at.column &&
               at.column < c.column + c.columnSpan;
    });
}

// Fills widget with the panel's controls and, recursively, its panels.
void layOut(QWidget* widget, const Panel& panel, int margin, bool compact,
            std::vector<Built>& built)
{
    // A panel is compact only when it and every enclosing panel are, so one non-compact panel
    // frees its whole subtree.
    compact = compact && panel.compact;
    std::vector<const Control*> controls;
    std::vector<QWidget*> widgets;
    auto* grid = new QGridLayout(widget);
    // A panel's own margin replaces the default passed in: 2 for a page, 4 for a group box, 0
    // otherwise.
    if (panel.margin >= 0) margin = panel.margin;
    grid->setContentsMargins(margin, margin, margin, margin);
    // Panels side by side or one under the other keep apart; a panel among controls keeps to
    // their spacing.
    const bool onlyPanels = !panel.panels.empty() && panel.controls.empty();
    grid->setHorizontalSpacing(onlyPanels ? qMax(PanelSpacing, panel.columnSpacing)
                                          : panel.columnSpacing);
    grid->setVerticalSpacing(onlyPanels ? qMax(PanelSpacing, panel.rowSpacing) : panel.rowSpacing);
    for (const Control& c : panel.controls) {
        QWidget* w = makeControl(c, widget);
        w->setObjectName(c.name);
        // Outside compact panels, this lifts the fixed heights makeControl set, so the style's
        // height applies.
        if (!compact && (isField(c.kind) || c.kind == Kind::Check || c.kind == Kind::Radio)) {
            w->setMinimumHeight(0);
            w->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        applyLook(w, c);
        add(grid, w, c.at, c.align);
        // Built keeps pointers into panel, so the table must outlive any use of the returned list.
        built.push_back({w, &c.bind, &c});
        controls.push_back(&c);
        widgets.push_back(w);
    }
    // Runs after every control of the panel exists and has its width, and before captions are tied
    // to fields.
    sameWidthInColumns(controls, widgets);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = *controls[i];
        QLabel* label = nullptr;
        if (isField(c.kind) || c.kind == Kind::Link) label = captionOf(c.at, controls, widgets);
        // A link only makes its caption the link's buddy; it gets no spoken name.
        if (c.kind == Kind::Link && label) label->setBuddy(widgets[i]);
        if (!isField(c.kind)) continue;
        // The spoken text is used when a caption was found or the row gives one; otherwise the
        // panel's title stands in.
        nameByLabel(widgets[i], label, (label || !c.spoken.isEmpty()) ? c.spoken : panel.title);
    }
    for (const Panel& p : panel.panels) {
        // A titled sub-panel becomes a QGroupBox laid out with a 4 px margin; an untitled one
        // becomes a plain QWidget with no margin.
        const bool framed = !p.title.isEmpty();
        QWidget* inner = framed ? new QGroupBox(p.title, widget) : new QWidget(widget);
        inner->setObjectName(p.name);
        layOut(inner, p, framed ? GroupMargin : 0, compact, built);
        if (p.width > 0) inner->setFixedWidth(p.width);
        if (p.height > 0) inner->setFixedHeight(p.height);
        add(grid, inner, p.at, p.align);
        // The panel is recorded after everything inside it, with a null control.
        built.push_back({inner, &p.bind, nullptr});
    }
    // Applied after all cells exist, using the panel's own spare row and column.
    giveSpareRoom(grid, panel.spareRow, panel.spareColumn);
}

} // namespace

Control caption(const QString& text, Cell at)
{
    return {Kind::Caption, {}, text, at};
}

Control value(const QString& name, const QString& text, Cell at)
{
    return {Kind::Value, name, text, at};
}

Control edit(const QString& name, const QString& text, int maxLength, Cell at)
{
    return {Kind::Edit, name, text, at, {.maxLength = maxLength}};
}

Control spin(const QString& name, const SpinEdit::Bounds& bounds, double initial, Cell at)
{
    return {Kind::Spin, name, {}, at, bounds, initial};
}

Control check(const QString& name, const QString& text, Cell at, bool ticked)
{
    // A check box records its ticked state as initial 1.0, and an unticked one as 0.0.
    return {Kind::Check, name, text, at, {}, ticked ? 1.0 : 0.0};
}

Control radio(const QString& name, const QString& text, Cell at, bool selected)
{
    return {Kind::Radio, name, text, at, {}, selected ? 1.0 : 0.0};
}

Control button(const QString& name, const QString& text, Handler onClick, Cell at)
{
    return {Kind::Button, name, text, at, {}, 0, onClick};
}

Control link(const QString& text, Cell at)
{
    return {Kind::Link, {}, text, at};
}

// Each panel keeps the cell it already has.
Panel arranged(std::vector<Panel> panels, Cell at)
{
    return {at, {}, std::move(panels)};
}

Panel stacked(std::vector<Panel> panels, Cell at)
{
    // Every panel's cell is replaced by row i, column 0, so any span it carried is dropped.
    int row = 0;
    for (Panel& p : panels)
        p.at = {row++, 0};
    return {at, {}, std::move(panels)};
}

std::vector<Built> build(QWidget* area, const Panel& page)
{
    std::vector<Built> built;
    // The page itself starts the recursion with a 2 px margin and compact heights.
    layOut(area, page, PageMargin, true, built);
    // Unless the page says otherwise, spare room gathers at the right and at the bottom.
    auto* grid = static_cast<QGridLayout*>(area->layout());
    // rowCount and columnCount are one past the last used index, so the stretch goes to an empty
    // row or column after the content. Example: rows 0 to 3 are used, so row 4 stretches. A page
    // that names its own spare row or column, or Shared, gets nothing added here.
    giveSpareRoom(grid, page.spareRow == -1 ? grid->rowCount() : -1,
                  page.spareColumn == -1 ? grid->columnCount() : -1);
    return built;
}

} // namespace pages
