#include "widgets/DigitGroupsValidator.h"

DigitGroupsValidator::DigitGroupsValidator(int maxGroups, int maxDigits, QObject* parent)
    : QValidator(parent), maxGroups_(maxGroups), maxDigits_(maxDigits)
{
}

bool DigitGroupsValidator::admits(QStringView text) const
{
    int groups = 1;
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (++groups > maxGroups_) return false;
            digits = 0;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++digits > maxDigits_) {
            return false;
        }
    }
    return true;
}

QValidator::State DigitGroupsValidator::validate(QString& input, int&) const
{
    return admits(input) ? Acceptable : Invalid;
}
