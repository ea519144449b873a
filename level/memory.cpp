#include "memory.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void Prefault(void* data, std::size_t bytes) {
    constexpr std::size_t Large = std::size_t(1) << 16;
    if (bytes < Large)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + page - 1) / page * page;
    const std::uintptr_t to = (begin + bytes) / page * page;
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

void PreferLargePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t Large = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + Large - 1) / Large * Large;
    const std::uintptr_t to = (begin + bytes) / Large * Large;
    if (to > from)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void PreferLargePagesForHeap(std::size_t reserve) {
#ifdef __GLIBC__
    if (reserve > std::size_t(INT32_MAX) || ::mallopt(M_TOP_PAD, int(reserve)) != 1)
        return;
    // The heap grows by the pad the next time it grows at all: a block larger
    // than the free space at its top brings that about in a young heap (one
    // with free pieces that large elsewhere serves it from those, and takes
    // the advice at its next growth no more). Freed, it leaves the pad at the
    // top.
    const std::size_t top = ::mallinfo2().keepcost;
    if (top < reserve) {
        // Kept where the compiler cannot see it unused, or the pair goes.
        void* volatile block = std::malloc(top + 1);
        std::free(block);
    }
    // The free space at the top, where the next blocks come from.
    char* const end = static_cast<char*>(::sbrk(0));
    const std::size_t free = ::mallinfo2().keepcost;
    PreferLargePages(end - free, free);
#else
    (void)reserve;
#endif
}
