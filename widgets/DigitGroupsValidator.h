#pragma once

#include "session/ValueRules.h"

#include <QValidator>

// What a numeric edit lets the user type, by its digit-group rule: every beginning of an accepted
// text is itself accepted, so a text is acceptable or refused, never intermediate. Checked by hand
// rather than by a regular expression: every keystroke and every text set from code is checked,
// and compiling a pattern cost more than building the edit.
class DigitGroupsValidator : public QValidator {
public:
    explicit DigitGroupsValidator(const rules::DigitGroups& rule, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    rules::DigitGroups rule_;
};
