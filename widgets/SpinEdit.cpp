/*
 * Holds a number as a double, held_, which is what the edit sends; the line edit's text only
 * displays it. Typing is filtered by a shared digit validator, and the number is read from the
 * text only when editing ends or commit() is called, then clamped and written back through
 * rules::formatNumber. Text set from code goes through rules::takeNumber; a refused text is kept,
 * shown by tinting the background toward red and explained in the tool tip and accessible
 * description, until the user types or setValue clears it.
 */
#include "widgets/SpinEdit.h"

#include "widgets/DigitGroupsValidator.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace {

// One validator per kind, shared by every edit.
const DigitGroupsValidator& typingRule(bool decimal)
{
    // Owned by the application, so they outlive every edit.
    static auto* whole = new DigitGroupsValidator(rules::WholeNumberTyping, qApp);
    static auto* fraction = new DigitGroupsValidator(rules::DecimalTyping, qApp);
    return decimal ? *fraction : *whole;
}

// How much of the warning colour a marked edit's background takes.
constexpr double MarkStrength = 0.3;

QColor blended(const QColor& base, const QColor& tint, double share)
{
    // Each channel moves share of the way from base to tint, rounded: with share 0.3, a green of
    // 255 toward red's 0 gives 255 - 76.5 = 178.5, and lround makes 179. Alpha is not carried
    // over, so the result is opaque.
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                  mix(base.blue(), tint.blue()));
}

} // namespace

SpinEdit::SpinEdit(const Bounds& bounds, double initial, QWidget* parent)
    : QAbstractSpinBox(parent), bounds_(bounds)
{
    lineEdit()->setValidator(&typingRule(bounds.decimals > 0));
    lineEdit()->setMaxLength(bounds.maxLength);
    // Set before the signals below are connected, so the initial text does not fire changed().
    setValue(initial);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
    // What the user types replaces whatever a reply left there.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { markRefused(std::nullopt); });
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { commit(); });
}

QString SpinEdit::text() const
{
    return lineEdit()->text();
}

void SpinEdit::setText(const QString& text)
{
    const rules::TakenNumber taken = rules::takeNumber(text, bounds_, held_);
    held_ = taken.value;
    show(held_);
    markRefused(taken.refused);
}

int SpinEdit::commit()
{
    // A text that does not parse leaves held_ as it was; show() then replaces the typed text, so
    // afterwards the display and held_ agree.
    if (const std::optional<double> typed = parse(text())) held_ = rules::clamped(*typed, bounds_);
    show(held_);
    return value();
}

int SpinEdit::value() const
{
    return static_cast<int>(std::lround(held_));
}

void SpinEdit::setValue(double value)
{
    held_ = rules::clamped(value, bounds_);
    show(held_);
    markRefused(std::nullopt);
}

std::optional<double> SpinEdit::parse(const QString& text) const
{
    return rules::parseNumber(text, bounds_);
}

int SpinEdit::maxLength() const
{
    return lineEdit()->maxLength();
}

void SpinEdit::stepBy(int steps)
{
    // Committing first makes the step start from what the user typed, not from the number held
    // before typing.
    commit();
    setValue(held_ + steps * bounds_.step);
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly()) return StepNone;
    StepEnabled enabled = StepNone;
    if (held_ < bounds_.maximum) enabled |= StepUpEnabled;
    if (held_ > bounds_.minimum) enabled |= StepDownEnabled;
    return enabled;
}

void SpinEdit::show(double value)
{
    const QString shown = rules::formatNumber(value, bounds_);
    // Writing only a differing text avoids a textChanged, and so a changed(), when nothing
    // changed.
    if (lineEdit()->text() != shown) lineEdit()->setText(shown);
}

void SpinEdit::markRefused(const std::optional<QString>& refused)
{
    if (!refused && !refused_) return;
    refused_ = refused;
    tint();
    const QString note = refused_ ? tr("Received \"%1\"; this edit holds and sends %2.")
                                        .arg(*refused_, rules::formatNumber(held_, bounds_))
                                  : QString();
    setToolTip(note.isEmpty() ? note : Qt::convertFromPlainText(note)); // markup is shown as text
    setAccessibleDescription(note);
}

void SpinEdit::tint()
{
    // Each setPalette sends a PaletteChange, which event() would answer with another tint; the
    // flag, restored on return, stops that recursion.
    const QScopedValueRollback busy(tinting_, true);
    setPalette(QPalette()); // the inherited colours, which follow the theme
    if (!refused_) return;
    QPalette marked = palette();
    marked.setColor(QPalette::Base, blended(marked.color(QPalette::Base), Qt::red, MarkStrength));
    setPalette(marked);
}

bool SpinEdit::event(QEvent* event)
{
    const bool handled = QAbstractSpinBox::event(event);
    // A marked edit's background is its own, which a change of theme does not reach by itself.
    const auto type = event->type();
    if ((type == QEvent::PaletteChange || type == QEvent::ApplicationPaletteChange) && refused_ &&
        !tinting_)
        tint();
    return handled;
}
