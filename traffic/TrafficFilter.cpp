/*
 * Builds a frame filter from a command and a free text, and tests frames against it without
 * rendering them. The constructor folds the text to lower case and reads it as hex pairs when it
 * can. It also works out once which of the 256 command labels and which verdict texts contain the
 * text. After that, matches only looks up tables and scans bytes.
 */
#include "traffic/TrafficFilter.h"

#include "traffic/FrameText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace traffic {

namespace {

// Lower-cases only A to Z; every other byte, including those above 127, maps to itself.
constexpr auto Folded = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return table;
}();

// A plain search for the folded needle in the bytes, folding each byte as it is read. The needle
// must not be empty; matches calls this only when the trimmed text was non-empty.
bool containsFolded(const std::uint8_t* bytes, std::size_t length, const std::string& needle)
{
    if (needle.size() > length) return false;
    const char first = needle[0];
    const std::size_t last = length - needle.size();
    for (std::size_t i = 0; i <= last; ++i) {
        if (Folded[bytes[i]] != first) continue;
        std::size_t k = 1;
        while (k < needle.size() && Folded[bytes[i + k]] == needle[k])
            ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

// "a4 00 03" or "A40003" as bytes; empty when the text is not whole hex pairs.
std::string hexPairs(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    // Only spaces are removed, so "a4 00 3" (five digits) gives no hex needle.
    if (digits.isEmpty() || digits.size() % 2 != 0) return {};
    std::string bytes;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        bool ok = false;
        const uint byte = digits.mid(i, 2).toUInt(&ok, 16);
        if (!ok) return {};
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

} // namespace

TrafficFilter::TrafficFilter(std::optional<std::uint8_t> command, const QString& text)
    : command_(command)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return;
    anyText_ = true;
    for (const char c : trimmed.toUtf8())
        needle_.push_back(Folded[static_cast<std::uint8_t>(c)]);
    hexNeedle_ = hexPairs(trimmed);
    for (int c = 0; c < 256; ++c)
        commandNamed_[c] =
            commandLabel(static_cast<std::uint8_t>(c)).contains(trimmed, Qt::CaseInsensitive);
    for (int v = 0; v <= static_cast<int>(Verdict::Stalled); ++v)
        verdictNamed_[v] =
            verdictText(static_cast<Verdict>(v)).contains(trimmed, Qt::CaseInsensitive);
}

bool TrafficFilter::matches(const FrameEntry& entry, const std::uint8_t* bytes) const
{
    if (command_ && entry.command != *command_) return false;
    if (!anyText_) return true;
    // The tests are alternatives, so their order affects only speed: table lookups first, then the
    // text scan, then the hex scan.
    if (commandNamed_[entry.command] || verdictNamed_[static_cast<int>(entry.verdict)]) return true;
    if (containsFolded(bytes, entry.length, needle_)) return true;
    if (hexNeedle_.empty()) return false;
    const auto* hex = reinterpret_cast<const std::uint8_t*>(hexNeedle_.data());
    return std::search(bytes, bytes + entry.length, hex, hex + hexNeedle_.size()) !=
           bytes + entry.length;
}

} // namespace traffic
