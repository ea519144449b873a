#include "memory.h"

#include <cstdint>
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
