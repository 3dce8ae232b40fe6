#pragma once

#include "widgets/SpinEdit.h"

#include <QString>
#include <array>
#include <cstddef>
#include <variant>
#include <vector>

class IpAddressEdit;
class LinkLabel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class MainScreen;

// Pages described as data: a page is a panel, a grid of controls and of further panels. Every
// page is built this way: MainScreen::buildFromTable lays the table out, keeps each control
// whose row binds it in that window member, and connects each row's action to its handler.
namespace pages {

using Handler = void (MainScreen::*)();
using SpinHandler = void (MainScreen::*)(SpinEdit* changed);

// What a control runs: a button or a link when clicked, a spin or IP edit when its value
// changes, a radio button when it becomes the selected one.
using Action = std::variant<std::monostate, Handler, SpinHandler>;

// The window member that keeps a built control for the handlers that read or write it.
template <typename W> using Member = W* MainScreen::*;
// One slot of a member array of spin edits.
template <std::size_t N> struct Slot {
    std::array<SpinEdit*, N> MainScreen::*array;
    std::size_t index;
};
using Bind = std::variant<std::monostate, Member<QLabel>, Member<QLineEdit>, Member<SpinEdit>,
                          Member<QCheckBox>, Member<QRadioButton>, Member<IpAddressEdit>,
                          Member<LinkLabel>, Member<QGroupBox>, Slot<6>, Slot<16>>;

enum class Kind {
    Caption, // a label naming something; never written
    Value,   // a value label that nothing writes
    Edit,    // single-line edit, text shown in clear
    Spin,    // SpinEdit, whole-number or decimal by its bounds
    Check,
    Radio,   // one of the radio buttons of its panel, one selectable at a time
    Button,  // runs its handler when pressed
    Link,    // drawn as a web link with the hand pointer; a click runs its handler, if any
    Date,    // date edit with a pop-up calendar
    Clock,   // the computer's time of day, running by itself
    Address, // IP-address edit
    Custom,  // made by the control's make function
};

// How a control differs from the plain one of its kind.
enum Look : unsigned {
    Plain = 0,
    Bold = 1,
    Centred = 2,  // text centred in an edit or a label
    ReadOnly = 4, // edits
    Hidden = 8,
    Elastic = 16, // a label that takes the width of its cell, whatever its text; a text it cuts
                  // short shows whole in its tool tip
};

// A place in a grid, in rows and columns.
struct Cell {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

struct Control {
    Kind kind = Kind::Caption;
    QString name = {}; // object name; empty for an unnamed caption
    QString text = {}; // caption, or the initial text of an edit or a label
    Cell at = {};
    SpinEdit::Bounds bounds = {}; // an edit uses maxLength alone
    double initial = 0;           // spin edits; check boxes and radio buttons: 1 when ticked
    Action on = {};               // buttons, links, spin and IP edits, radio buttons
    // What a screen reader calls an edit or spin edit; by default the caption on its left, or
    // above it, or the title of its group.
    QString spoken = {};
    Bind bind = {};
    int width = 0; // px; 0: from its bounds or text
    unsigned look = Plain;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter; // in its cell; none fills the cell
    QWidget* (*make)(QWidget* parent) = nullptr;            // Custom controls
};

// A panel's spare room, instead of going to one row or column, is shared by its cells as their
// contents allow.
constexpr int Shared = -2;

struct Panel {
    Cell at = {}; // place in the grid of the enclosing panel
    std::vector<Control> controls = {};
    std::vector<Panel> panels = {};
    QString name = {};  // object name of the panel's widget
    QString title = {}; // a panel with a title is framed by a group box
    // px between rows and columns; a panel of panels alone keeps them 4 px apart at least
    int rowSpacing = 2;
    int columnSpacing = 3;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop; // in its cell; none fills the cell
    int margin = -1; // px around its grid; by default 2 on a page, 4 in a frame, else 0
    // The row and the column that take spare room, or Shared; a page adds an empty one after
    // its last.
    int spareRow = -1;
    int spareColumn = -1;
    int width = 0; // px, fixed; 0: as laid out
    int height = 0;
    Bind bind = {}; // group boxes
    // Its fields and choices, and those of its panels, take the low heights of a dense page
    // rather than the ones the style asks for.
    bool compact = true;
};

// Rows of a table, by kind.
Control caption(const QString& text, Cell at);
Control value(const QString& name, const QString& text, Cell at);
Control edit(const QString& name, const QString& text, int maxLength, Cell at);
Control spin(const QString& name, const SpinEdit::Bounds& bounds, double initial, Cell at);
Control check(const QString& name, const QString& text, Cell at, bool ticked = false);
Control radio(const QString& name, const QString& text, Cell at, bool selected = false);
Control button(const QString& name, const QString& text, Handler onClick, Cell at);
Control link(const QString& text, Cell at);

// The panels, each at its own cell, as one panel (a page, or a part of one).
Panel arranged(std::vector<Panel> panels, Cell at = {});

// The panels one under the other, in the order given, as one panel.
Panel stacked(std::vector<Panel> panels, Cell at = {});

// A control or a panel as built, with where the window keeps it.
struct Built {
    QWidget* widget;
    const Bind* bind;
    const Control* control; // nullptr for a panel
};

// Lays page out on area; returns what was built, in table order, for the window to bind and
// connect. The pointers in it point into page.
std::vector<Built> build(QWidget* area, const Panel& page);

} // namespace pages
