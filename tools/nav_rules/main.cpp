// nav_rules LEVEL...: what each level's navigation data breaks of the rules
// the games' own levels keep (see nav_rules.h). One line a level with the
// count of each rule's findings, then a few examples; exit 1 when any level
// breaks a rule, 2 when one cannot be read.

#include "nav_rules.h"

#include "../../level/box_tables.h"
#include "../../level/level_io.h"

#include <algorithm>

#include <cstdlib>
#include <iostream>
#include <vector>
#include <string>

namespace {

// What one box holds: its rectangle in sectors, floor, flags, list and zones.
void PrintBox(const LevelImage& image, std::size_t b) {
    const BoxRect r = ReadBox(image, b);
    std::cout << "box " << b << ": x " << r.X0 / 1024 << "-" << r.X1 / 1024 << ", z "
              << r.Z0 / 1024 << "-" << r.Z1 / 1024 << ", floor " << r.TrueFloor << ", flags 0x"
              << std::hex << (r.OverlapIndex & 0xC000) << std::dec << "; lists";
    for (uint16_t n : ReadOverlapList(image, r.OverlapIndex & OverlapStartMask))
        std::cout << " " << n;
    std::cout << "; zones";
    for (int a = 0; a < ZoneArrayCount(image.LevelVersion); ++a)
        std::cout << " " << ZoneWord(image, a, b);
    std::cout << "\n";
}

// How many zones array `array` has: a level where every enemy can reach
// every floor within its step has one (besides water and unreachable nooks).
std::size_t Zones(const LevelImage& image, int array) {
    std::vector<uint16_t> seen;
    for (std::size_t b = 0; b < std::size_t(std::max(image.BoxCount, 0)); ++b)
        seen.push_back(ZoneWord(image, array, b));
    std::sort(seen.begin(), seen.end());
    return std::size_t(std::unique(seen.begin(), seen.end()) - seen.begin());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Usage: nav_rules LEVEL...   or   nav_rules LEVEL --box N...\n";
        return 2;
    }
    if (argc >= 4 && std::string(argv[2]) == "--box") {
        auto image = NewLevelImage();
        if (LoadLevelWithoutTexturePages(*image, argv[1]) != 0)
            return 2;
        for (int i = 3; i < argc; ++i)
            if (std::size_t(std::atol(argv[i])) < std::size_t(std::max(image->BoxCount, 0)))
                PrintBox(*image, std::size_t(std::atol(argv[i])));
        return 0;
    }
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        auto image = NewLevelImage();
        if (LoadLevelWithoutTexturePages(*image, argv[i]) != 0) {
            std::cerr << argv[i] << ": cannot be read\n";
            result = 2;
            continue;
        }
        const NavRuleReport report = CheckNavigationRules(*image);
        std::cout << argv[i] << ": " << report.Boxes << " boxes, " << image->OverlapCount
                  << " overlap words, " << report.Links << " links, "
                  << report.Crossings << " crossings";
        bool broken = false;
        for (int r = 0; r < NavRuleCount; ++r) {
            std::cout << "; " << NavRuleName(NavRule(r)) << " " << report.Count[r];
            broken |= report.Count[r] != 0;
        }
        std::cout << "; ground 1 zones " << Zones(*image, 0) << "\n";
        for (const NavFinding& f : report.Examples)
            std::cout << "  " << NavRuleName(f.Rule) << ": " << f.What << "\n";
        if (broken && result == 0)
            result = 1;
    }
    return result;
}
