/*
 * Picks the errors that a build would copy into the new level out of the object and sound checks,
 * and words them as one message of limited length.
 */
#include "base_level_check.h"

#include "build_check.h"

#include "../level/level_check.h"

std::vector<SourcedFinding> CarriedBaseLevelFaults(const LevelImage& base) {
    std::vector<SourcedFinding> faults;
    for (LevelFault& f : CheckObjectAndSoundTables(base)) {
        if (f.Warning || !CarriedFromBaseLevel(f.Table))
            continue;
        SourcedFinding fault;
        fault.Source = FindingSource::BaseLevel;
        fault.Finding = std::move(f);
        faults.push_back(std::move(fault));
    }
    return faults;
}

std::string BaseLevelFaultReport(const std::string& path, const std::vector<SourcedFinding>& faults) {
    constexpr std::size_t shown = 20;
    std::string text = "Base level has faults: " + path;
    for (std::size_t i = 0; i < faults.size() && i < shown; ++i)
        text += "\n" + FaultText(faults[i].Finding);
    // With 23 faults, twenty lines are followed by "... and 3 more faults".
    if (faults.size() > shown)
        text += "\n... and " + std::to_string(faults.size() - shown) + " more faults";
    return text;
}
