// karvelt on a level with a flip pair, as a build writes one: room 3 is room
// 2's partner in its place, with lights and statics of its own. Saved and
// restored, the partner keeps them and the level comes back byte for byte.

#include "items_fixture.h"
#include "level_fixture.h"
#include "level_io.h"
#include "temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// Items and cameras inside the rooms (Lara first, whom a restore never
// loses), as a level the editor built has them.
void PlaceInRooms(FixtureLevel& level) {
    for (std::size_t i = 0; i < level.Items.size(); ++i) {
        const int16_t r = int16_t(i % level.Rooms.size());
        level.Items[i].Type = 0;
        level.Items[i].Room = r;
        level.Items[i].X = level.Rooms[r].X + 1536;
        level.Items[i].Y = level.Rooms[r].YBottom;
        level.Items[i].Z = level.Rooms[r].Z + 1536;
    }
    for (std::size_t c = 0; c + 16 <= level.Cameras.size(); c += 16) {
        FixtureBytes at;
        at.I32(level.Rooms[0].X + 1536).I32(0).I32(level.Rooms[0].Z + 1536).U16(0);
        std::copy(at.Bytes.begin(), at.Bytes.end(), level.Cameras.begin() + c);
    }
}

// The real program's exit status (the side files' folder has no spaces).
int Karvelt(const std::string& level, const std::string& items, const char* mode) {
    const std::string command =
        std::string(KARVELT_PATH) + " " + level + " " + items + " " + mode + " > /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KarveltFlipRooms, APartnerKeepsItsLightsAndStatics) {
    for (int32_t version = 1; version <= 4; ++version) {
        SCOPED_TRACE(version);
        FixtureLevel level = MakeFixtureLevel(version, 7);
        level.Rooms.push_back(level.Rooms[1]);
        level.Rooms[1].AlternateRoom = 2;
        FixtureRoom& partner = level.Rooms[2];
        partner.Lights.insert(partner.Lights.end(), level.Rooms[0].Lights.begin(),
                              level.Rooms[0].Lights.end());
        partner.Statics.insert(partner.Statics.end(), level.Rooms[0].Statics.begin(),
                               level.Rooms[0].Statics.end());
        ASSERT_FALSE(partner.Lights.empty());
        ASSERT_FALSE(partner.Statics.empty());
        PlaceInRooms(level);
        // Nothing was added after the build: the restore gives back the file.
        level.FloorData[0] = uint16_t(level.FloorData.size());
        for (FixtureRoom& room : level.Rooms)
            for (FixtureSector& sector : room.Sectors)
                sector.FloorDataIndex = 0;
        const std::vector<uint8_t> bytes = LevelFileBytes(level);
        const std::string name = "flip-" + std::to_string(version);
        const std::string path = WriteSideFile(bytes, name + (version == 1 ? ".phd" : version == 2 ? ".tub" : ".tr2"));
        const std::string items = SideFileFolder() + "/" + name + ".itm";

        ASSERT_EQ(Karvelt(path, items, "/S"), 0);
        const FixtureRecordSizes size = RecordSizesOf(version);
        std::size_t expected =
            8 + 4 + level.Items.size() * size.Item + 2 + 4 + level.Cameras.size() + 2;
        for (const FixtureRoom& room : level.Rooms)
            expected += 2 + room.Lights.size() + 2 + room.Statics.size();
        EXPECT_EQ(ReadBytes(items).size(), expected);
        ASSERT_EQ(Karvelt(path, items, "/R"), 0);
        EXPECT_EQ(ReadBytes(path), bytes);

        const auto image = NewLevelImage();
        ASSERT_EQ(LoadLevel(*image, path), 0);
        EXPECT_EQ(image->Rooms[1].AlternateRoom, 2);
        EXPECT_EQ(image->Rooms[2].LightCount, partner.Lights.size() / size.Light);
        EXPECT_EQ(image->Rooms[2].StaticCount, partner.Statics.size() / size.Static);
    }
}

} // namespace
