#include "memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <malloc.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::uintptr_t Mb = std::uintptr_t(1) << 20;

// The stretches of [from, to) that the system marks for large pages ("hg"
// among a mapping's VmFlags in /proc/self/smaps).
std::vector<std::pair<std::uintptr_t, std::uintptr_t>> LargePageStretches(std::uintptr_t from,
                                                                          std::uintptr_t to) {
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> marked;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    std::uintptr_t start = 0, end = 0;
    while (std::getline(smaps, line)) {
        std::uintptr_t a = 0, b = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> a >> dash >> b && dash == '-') {
            start = a;
            end = b;
        } else if (line.rfind("VmFlags:", 0) == 0 && line.find(" hg") != std::string::npos &&
                   start < to && end > from) {
            marked.emplace_back(std::max(start, from), std::min(end, to));
        }
    }
    return marked;
}

} // namespace

// Large pages are asked for only inside the range, on whole 2 MB stretches:
// rounding outwards would change memory the caller does not own.
TEST(Memory, LargePagesAreAskedForOnlyInsideTheRange) {
    void* mapped = ::mmap(nullptr, 12 * Mb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    const auto raw = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t base = (raw + 2 * Mb - 1) / (2 * Mb) * (2 * Mb); // 2 MB aligned
    // From 1 MB past an aligned address for 6 MB: only [2 MB, 6 MB) of it is
    // made of whole aligned stretches.
    PreferLargePages(reinterpret_cast<void*>(base + Mb), 6 * Mb);
    // A range holding no whole stretch is left alone.
    PreferLargePages(reinterpret_cast<void*>(base + 7 * Mb), 2 * Mb);
    const auto marked = LargePageStretches(raw, raw + 12 * Mb);
    ::munmap(mapped, 12 * Mb);
    if (marked.empty())
        GTEST_SKIP() << "this system does not take large page advice";
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].first - base, 2 * Mb);
    EXPECT_EQ(marked[0].second - base, 6 * Mb);
}

namespace {

// In a process of its own: 0 when the heap's top holds the reserve and takes
// large pages, 2 when the system takes no large page advice, 1 otherwise.
[[noreturn]] void ExitWithTheHeapsTop(std::size_t reserve) {
    PreferLargePagesForHeap(reserve);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    const std::size_t top = ::mallinfo2().keepcost;
    if (top < reserve)
        std::_Exit(1);
    const auto marked = LargePageStretches(end - top, end);
    if (marked.empty())
        std::_Exit(2);
    const bool whole = marked.size() == 1 &&
                       marked[0].first == (end - top + 2 * Mb - 1) / (2 * Mb) * (2 * Mb) &&
                       marked[0].second == end / (2 * Mb) * (2 * Mb);
    std::_Exit(whole ? 0 : 1);
}

} // namespace

// The free space at the heap's top, where the next blocks come from, holds
// the reserve and takes large pages. Run in a fresh process, as the programs
// call it first thing: a heap that other tests broke into pieces may serve
// the growing block from a piece.
TEST(Memory, TheHeapsTopHoldsTheReserveInLargePages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer serves allocations from a heap of its own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithTheHeapsTop(16 * Mb),
                [](int status) {
                    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2);
                },
                "");
}
