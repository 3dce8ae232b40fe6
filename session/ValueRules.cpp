/*
 * Checks and converts the texts typed for numbers and IPv4 addresses. DigitGroups judges a text
 * while it is still being typed, and parseNumber and parseAddress read a finished one. takeNumber
 * joins parsing, clamping and formatting to decide what a held number becomes.
 */
#include "session/ValueRules.h"

#include <algorithm>
#include <cmath>

namespace rules {

bool DigitGroups::admits(QStringView text) const
{
    // Judges one character at a time, so the empty text and empty groups pass: under AddressTyping
    // "1..2" is admitted, while "1234" fails at its fourth digit.
    int groups = 1;
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (++groups > maxGroups) return false;
            digits = 0;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++digits > maxDigits) {
            return false;
        }
    }
    return true;
}

std::optional<double> parseNumber(QStringView text, const NumberBounds& bounds)
{
    const bool hasDigit = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    const DigitGroups& rule = bounds.decimals > 0 ? DecimalTyping : WholeNumberTyping;
    if (!hasDigit || !rule.admits(text)) return std::nullopt;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Admitted digits that still fail to convert are put one above the maximum, so clamping gives
    // the maximum rather than the held value.
    if (!ok || !std::isfinite(number)) return bounds.maximum + 1;
    return number;
}

double clamped(double value, const NumberBounds& bounds)
{
    return std::clamp(value, bounds.minimum, bounds.maximum);
}

QString formatNumber(double value, const NumberBounds& bounds)
{
    if (bounds.decimals > 0) return QString::number(value, 'f', bounds.decimals);
    return QString::number(static_cast<qlonglong>(std::llround(value)));
}

TakenNumber takeNumber(const QString& text, const NumberBounds& bounds, double held)
{
    const std::optional<double> given = parseNumber(text, bounds);
    const double value = given ? clamped(*given, bounds) : held;
    // With bounds 0 to 100 and no decimals, "150" gives 100 and "007" gives 7. Both texts are kept
    // as refused, since the numbers show as "100" and "7".
    if (formatNumber(value, bounds) == text) return {value, std::nullopt};
    return {value, text};
}

std::optional<Octets> parseAddress(QStringView text)
{
    Octets octets{};
    int part = 0;
    int digits = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            // An empty group, a leading point or a fourth point ends the parse.
            if (digits == 0 || ++part > 3) return std::nullopt;
            digits = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++digits > 3) return std::nullopt;
        octets[part] = octets[part] * 10 + (c.unicode() - '0');
        if (octets[part] > 255) return std::nullopt;
    }
    if (part != 3 || digits == 0) return std::nullopt;
    return octets;
}

QString dotted(const Octets& octets)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(octets[0])
        .arg(octets[1])
        .arg(octets[2])
        .arg(octets[3]);
}

} // namespace rules
