/*
 * Pins down what the project fingerprint depends on, from both sides: each edit in the first table
 * must change the value, each edit in the second must leave it alone. Both tests compare against
 * the fingerprint of an untouched project. A fresh project is built for each case, so edits never
 * add up.
 */
#include "editor/model/project_fingerprint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// A zeroed project with one 4 x 3 room, as the heap holds it in the tests.
std::unique_ptr<Project> OneRoomProject() {
    auto project = std::make_unique<Project>();
    // Clears the padding too, so two projects built here start out equal byte for byte and only
    // the edit can make their fingerprints differ.
    std::memset(static_cast<void*>(project.get()), 0, sizeof(Project));
    project->CurrentRoom = 1;
    project->RoomCount = 1;
    Room& room = project->Rooms[0];
    // 4 x 3 gives 12 sectors, indices 0 to 11. The tests rely on this: sector 11 is the last that
    // counts, sector 12 the first that does not.
    room.Grid.SectorsZ = 4;
    room.Grid.SectorsX = 3;
    SetShortString(room.Name, "Hall");
    room.PortalCount = 1;
    return project;
}

} // namespace

TEST(ProjectFingerprint, ChangesWithEveryFieldTheFileHolds) {
    const struct {
        const char* what;
        std::function<void(Project&)> change;
    } cases[] = {
        {"description", [](Project& p) { SetShortString(p.Description, "x"); }},
        {"output path", [](Project& p) { SetShortString(p.OutputPath, "a.phd"); }},
        {"current room", [](Project& p) { p.CurrentRoom = 2; }},
        {"room count", [](Project& p) { p.RoomCount = 2; }},
        {"map position", [](Project& p) { p.Rooms[0].MapX = 10; }},
        {"name", [](Project& p) { SetShortString(p.Rooms[0].Name, "Hall2"); }},
        {"default texture", [](Project& p) { p.Rooms[0].DefaultTextures[9] = -1; }},
        {"sky flag", [](Project& p) { p.Rooms[0].Sky = 1; }},
        {"size", [](Project& p) { p.Rooms[0].Grid.SectorsX = 4; }},
        {"last sector in use", [](Project& p) { p.Rooms[0].Grid.Sectors[11].Floor = 3; }},
        {"sector shape", [](Project& p) { p.Rooms[0].RoomSectors[11].FloorShape = 2; }},
        {"portal in use", [](Project& p) { p.Rooms[0].Portals[0].TargetRoom = 2; }},
    };
    const auto base = OneRoomProject();
    const uint64_t original = ProjectFingerprint(*base);
    for (const auto& c : cases) {
        auto project = OneRoomProject();
        c.change(*project);
        EXPECT_NE(ProjectFingerprint(*project), original) << c.what;
    }
}

// Each edit lands just outside a limit set by OneRoomProject: room slot 1 with a room count of 1,
// portal 1 with a portal count of 1, character 10 of a four-letter name.
TEST(ProjectFingerprint, IgnoresWhatNeverReachesTheFile) {
    const struct {
        const char* what;
        std::function<void(Project&)> change;
    } cases[] = {
        {"thumbnail", [](Project& p) { p.Rooms[0].Thumbnail.Width = 32; }},
        {"unused room slot", [](Project& p) { p.Rooms[1].MapX = 99; }},
        {"sector beyond the size", [](Project& p) { p.Rooms[0].Grid.Sectors[12].Floor = 3; }},
        {"portal beyond the count", [](Project& p) { p.Rooms[0].Portals[1].Side = 4; }},
        {"bytes after a name", [](Project& p) { p.Rooms[0].Name.Chars[10] = 'z'; }},
        {"bytes after a path", [](Project& p) { p.BaseLevelPath.Chars[50] = 'q'; }},
    };
    const auto base = OneRoomProject();
    const uint64_t original = ProjectFingerprint(*base);
    for (const auto& c : cases) {
        auto project = OneRoomProject();
        c.change(*project);
        EXPECT_EQ(ProjectFingerprint(*project), original) << c.what;
    }
}
