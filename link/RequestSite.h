#pragma once

#include <chrono>
#include <cstdint>

class TMainScreen;

// Everything about one command the console sends: its name for people reading traffic, how its
// request goes out (address, the kind of payload, status text, pause, whether both traffic logs
// are emptied first) and what happens to its reply. The payload itself is built by the page's
// handler and given when the request is sent.
struct RequestSite {
    enum class Address { Frame, Fixed01 };       // FrameAddress, or always 01h
    enum class Payload { Empty, OneByte, Text }; // LEN 0, LEN 1, or the text's length

    // What the poll tick does with the reply: the decoder that reads it into its page and, for a
    // step of a sequence, the chain step that sends the next request. Both are plain functions of
    // the page file, given the window whose controls they fill.
    struct Reply {
        enum class When : std::uint8_t {
            Unstated,   // the row says nothing; refused at compile time
            OnlyLogged, // the reply is logged and nothing else happens
            IfPayload,  // decoder and chain step run on a reply with a payload (LEN not 0)
            Always,     // decoder and chain step run on any reply, an empty one too
        };
        // A decoder or chain step. It knows whether one was given without comparing the
        // function's address with null, which a sanitizer build cannot do at compile time.
        class Step {
        public:
            constexpr Step() = default;
            constexpr Step(void (&function)(TMainScreen&)) : function_(&function), given_(true) {}
            constexpr explicit operator bool() const { return given_; }
            void operator()(TMainScreen& screen) const { function_(screen); }

        private:
            void (*function_)(TMainScreen&) = nullptr;
            bool given_ = false;
        };

        When when = When::Unstated;
        Step decode{};
        Step chain{};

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
    Reply reply;
};
