#include "support/ConsoleFixture.h"

#include "link/Unit2.h"

// Sanitizer builds put poisoned bytes between the shared buffers and around Payload, so that
// an overrun from one buffer into the next is reported; other builds have no guards to test.
#if defined(TUNEWRIGHT_GUARD_BUFFERS) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUNEWRIGHT_ASAN 1
#endif
#endif
#if defined(TUNEWRIGHT_GUARD_BUFFERS) && defined(__SANITIZE_ADDRESS__)
#define TUNEWRIGHT_ASAN 1
#endif

#ifdef TUNEWRIGHT_ASAN
#include <sanitizer/asan_interface.h>

using GuardedBuffers = ConsoleFixture;

TEST_F(GuardedBuffers, TheByteAfterEachBufferIsPoisonedAndTheBuffersAreNot)
{
    auto& b = Unit2::Buffers();
    const struct {
        const char* name;
        const void* first;
        std::size_t size;
    } buffers[] = {
        {"HexText", b.HexText, sizeof b.HexText},
        {"TxFrame", b.TxFrame, sizeof b.TxFrame},
        {"RxBuffer", b.RxBuffer, sizeof b.RxBuffer},
        {"FieldSlots", b.FieldSlots.slot, sizeof b.FieldSlots.slot},
        {"Payload", screen->Payload, sizeof screen->Payload},
    };
    for (const auto& buffer : buffers) {
        SCOPED_TRACE(buffer.name);
        const auto* bytes = static_cast<const char*>(buffer.first);
        EXPECT_EQ(__asan_region_is_poisoned(const_cast<char*>(bytes), buffer.size), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(bytes + buffer.size));
        EXPECT_TRUE(__asan_address_is_poisoned(bytes + buffer.size + 7));
    }
    EXPECT_TRUE(__asan_address_is_poisoned(screen->Payload - 1));
}
#endif
