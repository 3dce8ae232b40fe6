#include "support/ConsoleFixture.h"

#include "session/ControllerSession.h"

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
    const auto buffers = screen->session().guardedRegions();
    ASSERT_EQ(buffers.size(), 4u);
    for (const auto& buffer : buffers) {
        SCOPED_TRACE(buffer.name);
        const auto* bytes = static_cast<const char*>(buffer.first);
        EXPECT_EQ(__asan_region_is_poisoned(const_cast<char*>(bytes), buffer.size), nullptr);
        EXPECT_TRUE(__asan_address_is_poisoned(bytes + buffer.size));
        EXPECT_TRUE(__asan_address_is_poisoned(bytes + buffer.size + 7));
    }
    EXPECT_TRUE(__asan_address_is_poisoned(static_cast<const char*>(buffers.back().first) - 1));
}
#endif
