#pragma once

#include <QValidator>
#include <limits>

// What a numeric edit lets the user type: groups of the digits 0-9 separated by points, at most
// maxGroups groups of at most maxDigits digits each ("192.168.1.100", "12.50", "300"). Every
// beginning of such a text is itself such a text, so a text is acceptable or refused, never
// intermediate. Checked by hand rather than by a regular expression: every keystroke and every
// text set from code is checked, and compiling a pattern cost more than building the edit.
class DigitGroupsValidator : public QValidator {
public:
    static constexpr int AnyLength = std::numeric_limits<int>::max();

    DigitGroupsValidator(int maxGroups, int maxDigits, QObject* parent = nullptr);

    bool admits(QStringView text) const;
    State validate(QString& input, int& pos) const override;

private:
    int maxGroups_;
    int maxDigits_;
};
