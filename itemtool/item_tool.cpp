#include "item_tool.h"

#include "file_io.h"
#include "file_lock.h"
#include "items_file.h"
#include "level_check.h"
#include "level_image.h"
#include "level_io.h"

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

void PrintNotFound(std::ostream& out, const std::string& path) {
    out << "File " << path << " Not Found!.\n";
}

// The faults of the merged level that the level did not have before: those
// the items file brought. A level's faults of its own are not the restore's
// to refuse.
std::vector<std::string> FaultsBroughtIn(const std::vector<LevelFault>& before,
                                         const std::vector<LevelFault>& after) {
    std::set<std::string> known;
    for (const LevelFault& f : before)
        if (!f.Warning)
            known.insert(FaultText(f));
    std::vector<std::string> brought;
    for (const LevelFault& f : after)
        if (!f.Warning && !known.count(FaultText(f)))
            brought.push_back(FaultText(f));
    return brought;
}

} // namespace

int RunItemTool(int argc, const char* const* argv, std::ostream& out) {
    out << "KARVELT.EXE. v2.0, Save/Restore Items in a PHD/TUB/TR2 level.\n\n";
    const std::string mode = argc >= 4 ? argv[3] : "";
    const bool save = mode == "/S" || mode == "/s";
    const bool restore = mode == "/R" || mode == "/r";
    // A run that could do nothing says how to call it and fails, rather than
    // reading the level for nothing and reporting success.
    if (!save && !restore) {
        out << "Sintax: KARVELT infile.phd/tub/tr2  items_file /S|/R\n"
               "\n"
               "/S will Save the Items from infile into items_file\n"
               "/R will Restore the Items from items_file\n"
               "\n"
               "\n";
        return ItemToolFailed;
    }
    const std::string levelPath = argv[1];
    const std::string itemsPath = argv[2];

    if (!FileExists(levelPath)) {
        PrintNotFound(out, levelPath);
        return ItemToolFailed;
    }
    // Saving would turn the level into an items file; restoring would read
    // the level as its own items and write over them.
    if (SameFile(levelPath, itemsPath)) {
        out << "The items file " << itemsPath << " is the level file " << levelPath
            << ": nothing written.\n";
        return ItemToolFailed;
    }
    // A restore holds the level from reading it to writing it back, so that
    // concurrent restores run one after the other and none is lost.
    std::optional<FileLock> lock;
    if (restore)
        lock.emplace(levelPath, [&] {
            out << "Waiting for another program to finish with " << levelPath << "..."
                << std::endl;
        });
    out << "Opening the file...\n";
    const auto image = NewLevelImage();
    // Saving the items needs everything but the texture pages.
    const uint8_t loaded = save ? LoadLevelWithoutTexturePages(*image, levelPath)
                                : LoadLevel(*image, levelPath);
    if (loaded != 0) {
        out << "Error Opening the file!.\n\n";
        return ItemToolFailed;
    }

    if (save) {
        out << "Saving...\n";
        SaveItems(*image, itemsPath);
    } else {
        if (!FileExists(itemsPath)) {
            PrintNotFound(out, itemsPath);
            return ItemToolFailed;
        }
        out << "Restoring...\n";
        const std::vector<LevelFault> before = CheckLevel(*image);
        std::vector<std::string> skipped;
        if (LoadItems(*image, itemsPath, &skipped) != 0) {
            out << "Invalid ITM file format...\n";
            return ItemToolFailed;
        }
        for (const std::string& line : skipped)
            out << "Warning: " << line << "\n";
        const std::vector<std::string> faults = FaultsBroughtIn(before, CheckLevel(*image));
        if (!faults.empty()) {
            out << "The items file " << itemsPath
                << " would break the level; the level was not written:\n";
            for (const std::string& line : faults)
                out << line << "\n";
            return ItemToolFailed;
        }
        // Written beside the level and renamed over it only when complete, so
        // a failed restore leaves the user's level as it was.
        if (SaveLevelAsRead(*image, levelPath) != 0)
            throw IoError("The level's version word is unknown: the level was not written");
    }
    out << "Done.\n";
    return ItemToolDone;
}
