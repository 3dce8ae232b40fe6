#pragma once

#include <cstddef>

// Sanitizer and fuzz builds (TUNEWRIGHT_GUARD_BUFFERS) put poisoned bytes between buffers that
// share one block, so that AddressSanitizer reports a read or write running from one buffer
// into the next; other builds keep the buffers side by side and these do nothing.
#ifdef TUNEWRIGHT_GUARD_BUFFERS
#include <sanitizer/asan_interface.h>
#endif

namespace BufferGuards {

constexpr std::size_t Size = 32;

inline void poison([[maybe_unused]] const void* guard, [[maybe_unused]] std::size_t size)
{
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    ASAN_POISON_MEMORY_REGION(guard, size);
#endif
}

// Before the memory holding a guard is given back (a window on the stack).
inline void unpoison([[maybe_unused]] const void* guard, [[maybe_unused]] std::size_t size)
{
#ifdef TUNEWRIGHT_GUARD_BUFFERS
    ASAN_UNPOISON_MEMORY_REGION(guard, size);
#endif
}

} // namespace BufferGuards
