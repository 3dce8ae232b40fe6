#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <limits>
#include <optional>

// How a value is typed, read and held, the same for an edit in the window and for a setting of a
// session without one.
namespace rules {

// Groups of the digits 0-9 separated by points, at most maxGroups groups of at most maxDigits
// digits each ("192.168.1.100", "12.50", "300"). Every beginning of such a text is itself such a
// text, so typing is refused at the first character that leaves the rule.
struct DigitGroups {
    static constexpr int AnyLength = std::numeric_limits<int>::max();
    int maxGroups;
    int maxDigits;
    bool admits(QStringView text) const;
};
inline constexpr DigitGroups WholeNumberTyping{1, DigitGroups::AnyLength};
inline constexpr DigitGroups DecimalTyping{2, DigitGroups::AnyLength};
inline constexpr DigitGroups AddressTyping{4, 3};

// A number's range and how it is shown.
struct NumberBounds {
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    int maxLength = 5;
    int decimals = 0; // 0 for a whole number
};

// The number a text stands for, unclamped: digits, and for a decimal one point, with at least
// one digit ("12", "12.", ".5", not "."). A run of digits too long for a double's exact range
// lies above every maximum. None for any other text.
std::optional<double> parseNumber(QStringView text, const NumberBounds& bounds);
double clamped(double value, const NumberBounds& bounds);
QString formatNumber(double value, const NumberBounds& bounds);

// What a number held as held becomes when text arrives for it: the number the text stands for,
// clamped, or held when the text is none; refused keeps the text when it is not what the number
// is shown as.
struct TakenNumber {
    double value;
    std::optional<QString> refused;
};
TakenNumber takeNumber(const QString& text, const NumberBounds& bounds, double held);

// An IPv4 address as four numbers 0-255.
using Octets = std::array<int, 4>;
// Four groups of one to three digits, each at most 255; none for any other text.
std::optional<Octets> parseAddress(QStringView text);
// Dotted decimal without leading zeros.
QString dotted(const Octets& octets);

} // namespace rules
