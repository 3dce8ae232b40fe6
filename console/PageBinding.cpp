/*
 * Builds a page from its table and wires each built widget to the window. For every entry that
 * pages::build returns, in table order, the widget is first stored in the window member its row
 * binds, if any. Then the row's action is connected to the widget's signal. A spin handler is
 * handed the spin edit that changed, and a plain handler is connected by control kind. A row whose
 * binding or kind does not fit its widget throws std::logic_error while the page is being built.
 */
#include "console/MainScreen.h"

#include "console/PageTable.h"
#include "widgets/IpAddressEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/SpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>
#include <variant>

namespace {

// Checked downcast. qobject_cast yields null when the widget is not a W, and that case becomes an
// exception naming the widget's object name.
template <typename W> W* as(QWidget* widget)
{
    auto* w = qobject_cast<W*>(widget);
    // A row that binds a control to a member of another type is a fault of the table.
    if (!w)
        throw std::logic_error("A page table binds " + widget->objectName().toStdString() +
                               " to a member of another type.");
    return w;
}

// Keeps a built widget in the window member a row names.
struct Keep {
    MainScreen* window;
    QWidget* widget;

    // The row binds nothing, so nothing is kept.
    void operator()(std::monostate) const {}
    // A null member pointer in the variant is skipped rather than dereferenced.
    template <typename W> void operator()(W* MainScreen::*member) const
    {
        if (member) window->*member = as<W>(widget);
    }
    // Slots hold spin edits only, and at() throws std::out_of_range when the index is not below N.
    template <std::size_t N> void operator()(const pages::Slot<N>& slot) const
    {
        (window->*slot.array).at(slot.index) = as<SpinEdit>(widget);
    }
};

} // namespace

void MainScreen::buildFromTable(QWidget* area, const pages::Panel& page)
{
    using pages::Kind;
    for (const pages::Built& b : pages::build(area, page)) {
        std::visit(Keep{this, b.widget}, *b.bind);
        // Panels come back with no control, so a group box is only bound, never connected.
        if (!b.control) continue;
        const pages::Control& c = *b.control;
        // A spin handler is tried first because it takes the changed spin edit. The lambda copies
        // the handler and captures the widget pointer.
        if (const auto* handler = std::get_if<pages::SpinHandler>(&c.on)) {
            auto* spin = as<SpinEdit>(b.widget);
            connect(spin, &SpinEdit::changed, this,
                    [this, spin, handler = *handler] { guarded([&] { (this->*handler)(spin); }); });
            continue;
        }
        const auto* handler = std::get_if<pages::Handler>(&c.on);
        // A row with no action gets no connection.
        if (!handler) continue;
        switch (c.kind) {
        case Kind::Button:
            connectHandler(as<QPushButton>(b.widget), &QPushButton::clicked, *handler);
            break;
        case Kind::Link:
            connectHandler(as<LinkLabel>(b.widget), &LinkLabel::clicked, *handler);
            break;
        case Kind::Spin:
            connectHandler(as<SpinEdit>(b.widget), &SpinEdit::changed, *handler);
            break;
        case Kind::Address:
            connectHandler(as<IpAddressEdit>(b.widget), &IpAddressEdit::changed, *handler);
            break;
        // QRadioButton::toggled fires for the button losing the selection too, and the check below
        // skips that case.
        case Kind::Radio:
            // A selection made from a reply runs the handler just as a click does.
            connect(as<QRadioButton>(b.widget), &QRadioButton::toggled, this,
                    [this, handler = *handler](bool selected) {
                        if (selected) guarded([&] { (this->*handler)(); });
                    });
            break;
        // Any other kind, such as Caption, Edit or Check, cannot carry a plain handler.
        default:
            throw std::logic_error("A page table gives " + c.name.toStdString() +
                                   " a handler its kind cannot run.");
        }
    }
}
