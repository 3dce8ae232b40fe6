#pragma once

#include <chrono>
#include <cstdint>

class QByteArray;
class QByteArrayView;
namespace session {
struct Decoded;
struct FieldSlots;
class ValueReader;
} // namespace session

// A function a row names, which knows whether one was given without comparing its address with
// null: a sanitizer build cannot do that at compile time.
template <typename Function> class Given {
public:
    constexpr Given() = default;
    constexpr Given(Function& function) : function_(&function), given_(true) {}
    constexpr explicit operator bool() const { return given_; }
    template <typename... Args> decltype(auto) operator()(Args&&... args) const
    {
        return function_(static_cast<Args&&>(args)...);
    }

private:
    Function* function_ = nullptr;
    bool given_ = false;
};

// Everything about one command the console sends: its name for people reading traffic, how its
// request goes out (address, the kind of payload, status text, pause, whether both traffic logs
// are emptied first) and what happens to its reply. Plain C++: the simulator reads it too.
struct RequestSite {
    // Takes a reply's payload (LEN bytes) apart into the values it carries; the field slots keep
    // what an earlier reply left, for a reply with fewer fields.
    using Decoder = session::Decoded(QByteArrayView payload, session::FieldSlots& fields);
    // Builds a request's payload from the values it carries.
    using Builder = QByteArray(session::ValueReader& values);

    enum class Address { Frame, Fixed01 };       // FrameAddress, or always 01h
    enum class Payload { Empty, OneByte, Text }; // LEN 0, LEN 1, or the text's length

    // What happens to the reply: the decoder that takes its values and, for a step of a
    // sequence, the command whose request goes out next.
    struct Reply {
        enum class When : std::uint8_t {
            Unstated,   // the row says nothing; refused at compile time
            OnlyLogged, // the reply is logged and nothing else happens
            IfPayload,  // decoded and followed on a reply with a payload (LEN not 0)
            Always,     // decoded and followed on any reply, an empty one too
        };
        When when = When::Unstated;
        Given<Decoder> decode{};
        std::uint8_t next = 0; // the next request's command; 0 for none

        constexpr bool runsOn(std::uint32_t payloadLength) const
        {
            return when == When::Always || (when == When::IfPayload && payloadLength != 0);
        }
    };

    std::uint8_t command;
    const char* name;
    Address address;
    Payload payload;
    const char* statusText;
    std::chrono::milliseconds pause{0};
    bool emptiesLogs = false;
    // Where the payload comes from when the request is sent by its row alone (a chain step, a
    // run of sequences): built from the values, or always the same text. Others are given theirs.
    Given<Builder> build{};
    const char* fixed = nullptr;
    bool echoesPayload = false; // the payload's text goes into the sent log above the frame
    Reply reply;
};
