#pragma once

#include "session/Decoded.h"
#include "session/ValueReader.h"

#include <QString>
#include <array>
#include <optional>

namespace session {

// What a controller holds, as a value: the settings a profile carries, what identifies the
// controller and the status texts it reports, each starting as the window's controls start.
// Replies' values go in by the rules the window's edits keep; requests are built from it.
class Settings final : public ValueReader {
public:
    Settings();

    const Value& value(Key key) const { return values_[index(key)]; }
    // The text key holds; empty for a key that holds no text.
    QString text(Key key) const
    {
        const auto* held = std::get_if<QString>(&value(key));
        return held ? *held : QString();
    }
    void set(Key key, const Value& value);
    // What last arrived for key when it is not what the value shows ("65500" for a cash limit
    // held as 65000, "x25" for a number that is none); none otherwise.
    const std::optional<QString>& mark(Key key) const { return marks_[index(key)]; }
    // Takes a reply's values, in order; a key without a value keeps the one it holds.
    void apply(const Decoded& decoded);

    int number(Key key) override;
    bool flag(Key key) override;
    int mode() override;
    QString address(Key key) override;

    bool operator==(const Settings& other) const = default;

private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::array<Value, KeyCount> values_;
    std::array<std::optional<QString>, KeyCount> marks_;
};

} // namespace session
