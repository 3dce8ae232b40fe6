/*
 * Accepts or refuses each whole text by the digit-group rule it keeps.
 */
#include "widgets/DigitGroupsValidator.h"

DigitGroupsValidator::DigitGroupsValidator(const rules::DigitGroups& rule, QObject* parent)
    : QValidator(parent), rule_(rule)
{
}

QValidator::State DigitGroupsValidator::validate(QString& input, int&) const
{
    return rule_.admits(input) ? Acceptable : Invalid;
}
