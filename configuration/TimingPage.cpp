/*
 * Builds the timing page from a table of panels: two opto-pulse groups, the time-vend group, the
 * system-mode buttons, the copier-mode column and the read/save buttons. Each helper returns a
 * Panel of Controls that carry an object name, a grid cell and, where given, a Member pointer to
 * where the window keeps the widget, and buildFromTable turns that table into widgets. The
 * controls name MainScreen's click handlers, so the mode buttons enable one group and disable the
 * other. After building, the time-vend group is disabled to match Standard being the mode selected
 * at start.
 */
#include "console/MainScreen.h"

#include "configuration/PageParts.h"
#include "console/PageTable.h"
#include "session/SettingKey.h"
#include "widgets/SpinEdit.h"

#include <QGroupBox>
#include <array>

using namespace pages;

namespace {

using S = MainScreen;

// The timing and time-vend edits take their bounds from the session's setting bounds, so the page
// and the session share one range.
constexpr SpinEdit::Bounds TimingBounds = session::bounds::Timing;
constexpr SpinEdit::Bounds TimeVendBounds = session::bounds::TimeVend;
// The copier interface mode runs from 0 to 7.
constexpr SpinEdit::Bounds CopierModeBounds{0, 7, 1, 1};
// Values shown before a read: 10 mS for each opto-pulse timing, 60 seconds for the time-vend
// period and 5 seconds for its delay.
constexpr int TimingInitial = 10;
constexpr int TimeVendTimerInitial = 60;
constexpr int TimeVendDelayInitial = 5;
constexpr int CopierModeEditWidth = 36; // pixels, one digit with arrows
constexpr int GroupSpacing = 4;         // px between the controls of a group
constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignVCenter;

// A label or value with its object name.
Control shown(Kind kind, const char* name, const char* text, Cell at)
{
    // Designated initializers leave every other Control field at its default.
    return {.kind = kind, .name = name, .text = text, .at = at};
}

// One row of a group: caption, edit, unit; the labels' object names where the page has them.
void addEditRow(std::vector<Control>& controls, int row, const char* caption, Control edit,
                const char* unit, const char* captionName = "", const char* unitName = "")
{
    // The caption is right-aligned in column 0 so it sits against its edit in column 1; the unit
    // follows in column 2.
    Control label = shown(Kind::Caption, captionName, caption, {row, 0});
    label.align = RightAligned;
    controls.push_back(label);
    // The edit's own cell is overwritten here, so callers can build it without one.
    edit.at = {row, 1};
    controls.push_back(edit);
    controls.push_back(shown(Kind::Caption, unitName, unit, {row, 2}));
}

// A spin edit at the page's five-digit width with its text centred; the integer initial value is
// converted to double for the Control.
Control centredEdit(const char* name, const SpinEdit::Bounds& bounds, int initial,
                    Member<SpinEdit> member)
{
    return {.kind = Kind::Spin,
            .name = name,
            .bounds = bounds,
            .initial = double(initial),
            .bind = member,
            .width = FiveDigitEditWidth,
            .look = Centred};
}

// An opto-pulse group: the sense, blind and reset timings and the debiting edge.
struct OptoPulse {
    const char* group;
    const char* title;
    std::array<const char*, 4> names; // sense, blind, reset, trailing edge
    // Object name and text of the caption that shows the group's command codes.
    const char* codeName;
    const char* codeText;
    // The members default to null, and the second group relies on this: it gives none of them.
    std::array<Member<SpinEdit>, 3> edits = {};
    Member<QCheckBox> trailingEdge = nullptr;
    Member<QGroupBox> frame = nullptr;
};

Panel optoPulseGroup(const OptoPulse& o, Cell at)
{
    // spareRow is set to 5, the row after the code caption in row 4, and spareColumn to 2, the
    // unit column.
    Panel panel{.at = at,
                .name = o.group,
                .title = o.title,
                .columnSpacing = GroupSpacing,
                .align = {},
                .spareRow = 5,
                .spareColumn = 2,
                .bind = o.frame};
    const char* const captions[] = {"Sense", "Blind", "Reset"};
    // Row k pairs names[k] with edits[k]: sense in row 0, blind in row 1, reset in row 2, each in
    // mS.
    for (int k = 0; k < 3; ++k) {
        addEditRow(panel.controls, k, captions[k],
                   centredEdit(o.names[k], TimingBounds, TimingInitial, o.edits[k]), "mS");
    }
    // The trailing-edge box goes in row 3, beginning in the edit column under the three edits.
    Control trailingEdge = check(o.names[3], QStringLiteral("Trailing Edge"), {3, 1, 1, 2}, true);
    trailingEdge.bind = o.trailingEdge;
    panel.controls.push_back(trailingEdge);
    // The command-code caption takes row 4 across all three columns.
    panel.controls.push_back(shown(Kind::Caption, o.codeName, o.codeText, {4, 0, 1, 3}));
    return panel;
}

// Where the window keeps the time-vend group and the controls its handlers use.
struct TimeVendMembers {
    Member<QGroupBox> frame;
    Member<SpinEdit> timer;
    Member<SpinEdit> delay;
    Member<QCheckBox> autoVend;
};

// The time-vend group: period, delay and auto-vend, with its help button.
Panel timeVendGroup(Cell at, const TimeVendMembers& m)
{
    // Unlike the opto-pulse groups, this panel sets no spareRow.
    Panel panel{.at = at,
                .name = "TimeVendGroup",
                .title = "TimeVend Settings",
                .columnSpacing = GroupSpacing,
                .align = {},
                .spareColumn = 2,
                .bind = m.frame};
    // The captions break over two lines; the caption and unit labels keep the object names passed
    // here.
    addEditRow(panel.controls, 0, "TimeVend\nTimer",
               centredEdit("TimeVendTimer", TimeVendBounds, TimeVendTimerInitial, m.timer), "Secs",
               "Label13", "Label4");
    addEditRow(panel.controls, 1, "TimeVend\nDelay",
               centredEdit("TimeVendDelay", TimeVendBounds, TimeVendDelayInitial, m.delay), "Secs",
               "Label14", "Label5");
    Control autoVend =
        check("TimeVendAutoVend", QStringLiteral("AutoVend (no button)"), {2, 0, 1, 3}, true);
    autoVend.bind = m.autoVend;
    panel.controls.push_back(autoVend);
    // The command codes sit in row 3, column 0, beside the help button in columns 1 and 2.
    panel.controls.push_back(shown(Kind::Caption, "Label18", "9Ah-W 9Bh-R", {3, 0}));
    Control help = button("bTimeVendHelp", QStringLiteral("TimeVend Help"), &S::bTimeVendHelpClick,
                          {3, 1, 1, 2});
    // The help button is given an empty alignment within its cells.
    help.align = {};
    panel.controls.push_back(help);
    return panel;
}

// The "System Mode" heading over the three mode buttons, Standard selected; the buttons form
// one exclusive set of their own. modes: where the window keeps them.
Panel modeColumn(Cell at, const std::array<Member<QRadioButton>, 3>& modes)
{
    // The command codes stand beside the heading, so the page keeps its height.
    Control heading = shown(Kind::Caption, "LMDLabel1", "System Mode", {0, 0});
    heading.look = Bold;
    // Each mode button takes a whole row across three columns; the last radio argument is true
    // only for row 1, the Standard button.
    auto mode = [](const char* caption, const char* name, int row, Member<QRadioButton> member,
                   Handler handler) {
        Control c = radio(name, QString::fromLatin1(caption), {row, 0, 1, 3}, row == 1);
        // on ties the button to its MainScreen click handler, and bind records where the window
        // keeps it.
        c.on = handler;
        c.bind = member;
        return c;
    };
    // The heading and the code caption share row 0; the three modes take rows 1 to 3, with tight
    // row spacing and no margin.
    return {.at = at,
            .controls = {heading, shown(Kind::Caption, "Label2", "96h-W 97h-R", {0, 1}),
                         mode("Standard", "ModeStandard", 1, modes[0], &S::ModeStandardClick),
                         mode("Steering", "ModeSteering", 2, modes[1], &S::ModeSteeringClick),
                         mode("TimeVend", "ModeTimeVend", 3, modes[2], &S::ModeTimeVendClick)},
            .rowSpacing = 1,
            .columnSpacing = 8,
            .margin = 0,
            .spareColumn = 2};
}

// The opto-pulse help button above the copier interface mode and its note.
Panel copierColumn(Cell at)
{
    // The help button spans both columns of row 0, above the caption and spin edit of row 1.
    Control help = button("TrailingEdgeHelpButton", QStringLiteral("Opto-Pulse Help"),
                          &S::TrailingEdgeHelpButtonClick, {0, 0, 1, 2});
    help.align = {};
    // The mode spin edit names no member and sets no initial value here; spareRow 3 is the row
    // after the note in row 2.
    return {.at = at,
            .controls = {help,
                         shown(Kind::Caption, "LMDSimpleLabel45", "Copier Interface Mode:", {1, 0}),
                         {.kind = Kind::Spin,
                          .name = "GeneralCopierInterfaceMode",
                          .at = {1, 1},
                          .bounds = CopierModeBounds,
                          .width = CopierModeEditWidth},
                         shown(Kind::Caption, "LMDLabel29",
                               "Default: 0 for VUZ\nOther Modes:\nContact Factory for details",
                               {2, 0, 1, 2})},
            .columnSpacing = GroupSpacing,
            .align = {},
            .margin = 0,
            .spareRow = 3};
}

// Read and Save stand side by side in row 0, and the panel is aligned to the bottom of its cell.
Panel timingButtons(Cell at)
{
    Control read =
        button("TimingRead", QStringLiteral("Read Settings"), &S::TimingReadClick, {0, 0});
    Control save =
        button("TimingSave", QStringLiteral("Save Settings"), &S::TimingSaveClick, {0, 1});
    // Both buttons' alignments are cleared in one chained assignment.
    read.align = save.align = {};
    return {.at = at, .controls = {read, save}, .align = Qt::AlignBottom, .margin = 0};
}

} // namespace

// Row 0 holds the three groups in columns 0 to 2; the mode and copier columns start in row 1 and
// span two rows, and the buttons sit in row 2 under the time-vend group.
void MainScreen::buildTimingPage(QWidget* page)
{
    // The first opto-pulse group is the one bound to OptoPulseGroup, so it is the only one the
    // mode buttons enable and disable.
    buildFromTable(
        page,
        {.panels = {optoPulseGroup(
                        {.group = "OptoPulseGroup",
                         .title = "Opto-Pulse #1",
                         .names = {"TimingSense1", "TimingBlind1", "TimingReset1", "TrailingEdge1"},
                         .codeName = "Label17",
                         .codeText = "98h-W 99h-R Pos#1",
                         .edits = {&S::pulseSenseTime_, &S::pulseBlindTime_, &S::pulseResetTime_},
                         .trailingEdge = &S::pulseTrailingEdge_,
                         .frame = &S::OptoPulseGroup},
                        {0, 0}),
                    // No request carries the second input's timings.
                    optoPulseGroup(
                        {.group = "GroupBox3",
                         .title = "Opto-Pulse #2",
                         .names = {"TimingSense2", "TimingBlind2", "TimingReset3", "TrailingEdge2"},
                         .codeName = "Label25",
                         .codeText = "98h-W 99h-R Pos#2"},
                        {0, 1}),
                    timeVendGroup({0, 2}, {.frame = &S::TimeVendGroup,
                                           .timer = &S::TimeVendTimer,
                                           .delay = &S::TimeVendDelay,
                                           .autoVend = &S::TimeVendAutoVend}),
                    modeColumn({1, 0, 2, 1},
                               {&S::ModeStandard, &S::ModeSteering, &S::ModeTimeVend}),
                    copierColumn({1, 1, 2, 1}), timingButtons({2, 2})},
         .rowSpacing = 4,
         .columnSpacing = 6,
         .margin = 3,
         .spareRow = 1,
         .spareColumn = Shared,
         .compact = false});
    TimeVendGroup->setEnabled(false); // TimeVend mode is not selected at start
}
