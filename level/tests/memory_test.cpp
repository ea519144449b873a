#include "memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/mman.h>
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
