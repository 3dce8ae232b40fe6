#pragma once

#include <chrono>
#include <cstdint>

// How one place in the console sends its request: command, address, the kind of payload, status
// text, pause, and whether both traffic logs are emptied first. The payload itself is built by
// the page's handler and given when the request is sent.
struct RequestSite {
    enum class Address { Frame, Fixed01 };       // FrameAddress, or always 01h
    enum class Payload { Empty, OneByte, Text }; // LEN 0, LEN 1, or the text's length

    std::uint8_t command;
    Address address;
    Payload payload;
    const char* statusText;
    std::chrono::milliseconds pause{0};
    bool emptiesLogs = false;
};
