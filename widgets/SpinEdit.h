#pragma once

#include "session/ValueRules.h"

#include <QAbstractSpinBox>
#include <optional>

// A spin edit that holds one number between its bounds and shows it.
//
// Only unsigned decimal digits are a number (and one point for decimal edits). While the user
// types, the text may be anything the typing rules allow; when editing ends (Enter, focus
// leaves, a step, or commit() before a request is built) the edit shows the number it holds: the
// typed number clamped to the bounds, or the number it held before when the text is not a
// number. Text set from code is treated the same way at once; when the edit cannot show that text
// as it stands, it keeps it as refusedText(), marks itself and says both texts in its tool tip,
// until the user types or a text it can hold arrives. changed() fires on every change of the
// shown text: typed, stepped or set from code.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    using Bounds = rules::NumberBounds;

    SpinEdit(const Bounds& bounds, double initial, QWidget* parent = nullptr);

    // What the edit shows, which is what it holds unless the user is still typing.
    QString text() const;
    // Shows the number text stands for, clamped to the bounds; a text that is not a number keeps
    // the number held before. Either way a text other than the one shown is kept as refusedText().
    void setText(const QString& text);
    // The text last set from code that the edit could not show as it stands; empty when none.
    QString refusedText() const { return refused_.value_or(QString()); }
    bool hasRefusedText() const { return refused_.has_value(); }

    // Ends any editing, so that the edit shows the number it holds, and returns it: a request
    // built from the edit takes this, never the text being typed.
    int commit();

    // The held number as a whole number; while the user types it is the number held before.
    int value() const;
    double number() const { return held_; }
    void setValue(double value);

    // The number a text stands for, unclamped; none for a text that is not a number.
    std::optional<double> parse(const QString& text) const;

    double minimum() const { return bounds_.minimum; }
    double maximum() const { return bounds_.maximum; }
    double singleStep() const { return bounds_.step; }
    int maxLength() const;

    void stepBy(int steps) override;

signals:
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    bool event(QEvent* event) override;

private:
    void show(double value);
    void markRefused(const std::optional<QString>& refused);
    void tint();

    Bounds bounds_;
    double held_ = 0;
    std::optional<QString> refused_;
    bool tinting_ = false;
};
