#include "item_tool.h"

#include "file_io.h"
#include "file_lock.h"
#include "items_file.h"
#include "level_check.h"
#include "level_image.h"
#include "level_io.h"
#include "read_place.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

void PrintNotFound(std::ostream& out, const std::string& path) {
    out << "File " << path << " Not Found!.\n";
}

// The findings of the merged level (faults, or warnings) that the level did
// not have before: those the items file brought. A level's findings of its
// own are not the restore's to refuse or report.
std::vector<std::string> BroughtIn(const std::vector<LevelFault>& before,
                                   const std::vector<LevelFault>& after, bool warnings) {
    std::set<std::string> known;
    for (const LevelFault& f : before)
        if (f.Warning == warnings)
            known.insert(FaultText(f));
    std::vector<std::string> brought;
    for (const LevelFault& f : after)
        if (f.Warning == warnings && !known.count(FaultText(f)))
            brought.push_back(FaultText(f));
    return brought;
}

// True when the level has an item of Lara's type. A cutscene level (with
// cinematic frames) needs none, as its actors are moveables of their own.
bool HasLaraOrNeedsNone(const LevelImage& image) {
    if (image.CinematicFrameCount != 0)
        return true;
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    const std::size_t count = std::size_t(std::max(image.ItemCount, 0));
    for (std::size_t i = 0; i < count; ++i) {
        const int16_t type = tr2 ? (i < image.ItemsTr2.size() ? image.ItemsTr2[i].Type : -1)
                                 : (i < image.ItemsTr1.size() ? image.ItemsTr1[i].Type : -1);
        if (type == 0)
            return true;
    }
    return false;
}

// Merges the items file into the level and says what it brought; false when
// the level must not be written. `changed` tells whether the merge changed
// anything the level file holds.
bool RestoreItems(LevelImage& image, const std::string& itemsPath, std::ostream& out,
                  bool& changed) {
    const std::vector<LevelFault> before = CheckLevel(image);
    std::vector<std::string> skipped;
    if (LoadItems(image, itemsPath, &skipped, &changed) != 0) {
        out << "Invalid ITM file format...\n" << NotAnItemsFileText(itemsPath) << "\n";
        return false;
    }
    for (const std::string& line : skipped)
        out << "Warning: " << line << "\n";
    // A level without Lara loads and ends at once: refused on its own, with
    // the reason, before the general list of faults.
    if (!HasLaraOrNeedsNone(image)) {
        out << "The items file " << itemsPath
            << " would leave the level without Lara (no item of type 0 in any of its rooms);"
               " the level was not written.\n";
        return false;
    }
    if (!changed)
        return true; // the level as it was: nothing brought in
    const std::vector<LevelFault> after = CheckLevel(image);
    const std::vector<std::string> faults = BroughtIn(before, after, false);
    if (!faults.empty()) {
        out << "The items file " << itemsPath
            << " would break the level; the level was not written:\n";
        for (const std::string& line : faults)
            out << line << "\n";
        return false;
    }
    for (const std::string& line : BroughtIn(before, after, true))
        out << "Warning: " << line << "\n";
    return true;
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
    // Neither the file written (the items file, or the level in place) may be
    // one of the editor's data files or the program's own.
    const std::string refusal =
        save ? OutputReplacesAProtectedFile("items file", itemsPath, {}, RunningProgramFolder())
             : OutputReplacesAProtectedFile("level file", levelPath, {}, RunningProgramFolder());
    if (!refusal.empty()) {
        out << refusal << ".\n";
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
        out << "Error Opening the file!.\n"
            << (loaded == 1 ? AboutFile(levelPath, "not found") : NotALevelText(levelPath))
            << "\n\n";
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
        bool changed = true;
        if (!RestoreItems(*image, itemsPath, out, changed))
            return ItemToolFailed;
        // Written beside the level and renamed over it only when complete, so
        // a failed restore leaves the user's level as it was; a restore that
        // changed nothing leaves the file alone.
        if (changed && SaveLevelAsRead(*image, levelPath) != 0)
            throw IoError("The level's version word is unknown: the level was not written");
    }
    out << "Done.\n";
    return ItemToolDone;
}
