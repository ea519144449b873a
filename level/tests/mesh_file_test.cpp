/*
 * Tests that loading a mesh file replaces the geometry of a level's rooms, record by record from
 * the first room, and that a refused file leaves the image as it was. Old geometry is filled with
 * bytes from 0xC0 up and file records with bytes from 0x10 up, so a few values tell which of the
 * two a room holds. The return value is 0 for a file taken, 1 for a wrong signature and 2 for
 * another version; damaged or absent files arrive as an IoError. Refusals compare the whole image
 * with an earlier copy.
 */
#include "mesh_file.h"
#include "read_place.h"

#include "io_error.h"
#include "items_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An image whose rooms hold recognisable old geometry: room r has r + 1
// vertices, rectangles and triangles, all bytes 0xC0 + r, in both forms.
std::unique_ptr<LevelImage> LevelWithRooms(int32_t version, uint16_t rooms) {
    auto image = NewLevelImage();
    image->LevelVersion = version;
    image->RoomCount = rooms;
    FitTablesToCounts(*image);
    for (uint16_t r = 0; r < rooms; ++r) {
        LevelRoom& room = image->Rooms[r];
        const uint8_t old = uint8_t(0xC0 + r);
        room.VertexCount = room.RectangleCount = room.TriangleCount = uint16_t(r + 1);
        // The first call gave the image its rooms; this one sizes the room's tables to the counts
        // just set, so that fill has entries to write. The room count is unchanged, and the
        // reference room is relied on to stay valid across the call.
        FitTablesToCounts(*image);
        const auto fill = [old](auto& table) {
            std::memset(static_cast<void*>(table.data()), old, table.size() * sizeof table[0]);
        };
        fill(room.VerticesTr1);
        fill(room.VerticesTr2);
        fill(room.Rectangles);
        fill(room.Triangles);
        // A mesh file carries neither of these, so ExpectNewGeometry can check that replacing the
        // geometry leaves the rest of the room alone.
        room.SpriteCount = 1;
        room.Grid.SectorsZ = 3;
    }
    return image;
}

// Room record r of a mesh file: 2 vertices, 1 rectangle, 3 triangles, each
// record filled with its own byte starting at 0x10 * (r + 1).
FixtureBytes& AppendRoom(FixtureBytes& b, int32_t version, int r) {
    // For room 1 the seed is 0x20: the vertices are filled with 0x20 and 0x21, the rectangle with
    // 0x24, the triangles with 0x28 to 0x2A.
    const uint8_t seed = uint8_t(0x10 * (r + 1));
    b.U16(2).Records(2, RecordSizesOf(version).Vertex, seed);
    b.U16(1).Records(1, 10, uint8_t(seed + 4));
    b.U16(3).Records(3, 8, uint8_t(seed + 8));
    return b;
}

std::vector<uint8_t> MeshFile(int32_t version, int rooms) {
    FixtureBytes b = MeshFileStart(uint8_t(version));
    b.U16(uint16_t(rooms));
    for (int r = 0; r < rooms; ++r)
        AppendRoom(b, version, r);
    return b.Bytes;
}

const uint8_t* VertexBytes(const LevelRoom& room, bool tr2) {
    return tr2 ? reinterpret_cast<const uint8_t*>(room.VerticesTr2.data())
               : reinterpret_cast<const uint8_t*>(room.VerticesTr1.data());
}

void ExpectNewGeometry(const LevelRoom& room, int32_t version, int r) {
    const bool tr2 = version >= 3;
    const std::size_t vertex = RecordSizesOf(version).Vertex;
    const uint8_t seed = uint8_t(0x10 * (r + 1));
    EXPECT_EQ(room.VertexCount, 2);
    EXPECT_EQ(VertexBytes(room, tr2)[0], seed);
    // The last byte of the second vertex, which is right only if both records were copied at their
    // full size.
    EXPECT_EQ(VertexBytes(room, tr2)[2 * vertex - 1], seed + 1);
    EXPECT_EQ(VertexBytes(room, !tr2)[0], 0xC0 + r); // the other form is untouched
    EXPECT_EQ(room.RectangleCount, 1);
    // A 16-bit field of a record filled with one byte holds that byte twice, which is the byte
    // times 0x101 in either byte order: for room 0, 0x14 gives 0x1414.
    EXPECT_EQ(room.Rectangles[0].Texture, (seed + 4) * 0x101);
    EXPECT_EQ(room.TriangleCount, 3);
    EXPECT_EQ(room.Triangles[0].Vertices[0], (seed + 8) * 0x101);
    EXPECT_EQ(room.Triangles[2].Texture, (seed + 10) * 0x101);
    EXPECT_EQ(room.SpriteCount, 1);
    EXPECT_EQ(room.Grid.SectorsZ, 3);
}

void ExpectOldGeometry(const LevelRoom& room, int r) {
    EXPECT_EQ(room.VertexCount, r + 1);
    // The cast matters because 0xC0C0 has its top bit set: as a signed 16-bit number it would be
    // negative and could not equal 0xC0 * 0x101 = 49,344.
    EXPECT_EQ(uint16_t(room.VerticesTr1[0].X), (0xC0 + r) * 0x101);
    EXPECT_EQ(uint16_t(room.VerticesTr2[0].X), (0xC0 + r) * 0x101);
    EXPECT_EQ(room.RectangleCount, r + 1);
    EXPECT_EQ(room.Rectangles[0].Texture, (0xC0 + r) * 0x101);
    EXPECT_EQ(room.TriangleCount, r + 1);
}

LevelImage Snapshot(const LevelImage& image) {
    return image;
}

// Only an IoError becomes text; another exception escapes and fails the test. The return value is
// dropped, so a file refused with 1 or 2 also gives "no error".
std::string IoMessage(LevelImage& image, const std::string& path) {
    try {
        LoadMeshFile(image, path);
    } catch (const IoError& e) {
        return e.what();
    }
    return "no error";
}

class MeshFileForm : public testing::TestWithParam<int32_t> {};

} // namespace

TEST_P(MeshFileForm, ReplacesTheGeometryOfTheFirstRooms) {
    const int32_t version = GetParam();
    // Two records into six rooms: rooms 3 to 6 keep their geometry.
    auto image = LevelWithRooms(version, 6);
    ASSERT_EQ(LoadMeshFile(*image, WriteSideFile(MeshFile(version, 2), "two.msh")), 0);
    for (int r = 0; r < 2; ++r)
        ExpectNewGeometry(image->Rooms[r], version, r);
    for (int r = 2; r < 6; ++r)
        ExpectOldGeometry(image->Rooms[r], r);
}

TEST_P(MeshFileForm, IgnoresRecordsForRoomsTheLevelLacks) {
    const int32_t version = GetParam();
    auto image = LevelWithRooms(version, 3);
    // Five records, the last two cut short: they are never read.
    std::vector<uint8_t> bytes = MeshFile(version, 5);
    // The 20 bytes come off the fifth record's triangles, 24 bytes for three of 8. A loader that
    // read on to that record would run out of file instead of returning 0.
    bytes.resize(bytes.size() - 20);
    ASSERT_EQ(LoadMeshFile(*image, WriteSideFile(bytes, "five.msh")), 0);
    for (int r = 0; r < 3; ++r)
        ExpectNewGeometry(image->Rooms[r], version, r);
    EXPECT_EQ(image->Rooms.size(), 3u); // no room is added for the extra records
}

INSTANTIATE_TEST_SUITE_P(Versions, MeshFileForm, testing::Values(1, 2, 3, 4));

TEST(MeshFile, RefusesAnotherSignatureOrVersionAndChangesNothing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint8_t result;
    };
    // Adds a room count of 0, so the file is complete after its header and only the signature or
    // the version can be the reason for a refusal.
    auto file = [](FixtureBytes start) { return start.U16(0).Bytes; };
    const std::vector<Case> cases = {
        {"letter case", file(FixtureBytes().U8(16).Text("QUILLAN MSH FILE").I32(2)), 1},
        {"length byte", file(FixtureBytes().U8(15).Text("Quillan MSH file").I32(2)), 1},
        // A PHD file's geometry has the TR1 form too, yet it is not a TUB's.
        {"PHD file into TUB level", MeshFile(1, 1), 2},
        {"TR2 file into TUB level", MeshFile(3, 1), 2},
        {"first byte differs", file(FixtureBytes().U8(16).Text("Quillan MSH file").I32(0x201)), 2},
    };
    auto image = LevelWithRooms(2, 2);
    const LevelImage before = Snapshot(*image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadMeshFile(*image, WriteSideFile(c.bytes, "other.msh")), c.result);
        EXPECT_TRUE(*image == before);
    }
}

TEST(MeshFile, VersionIsTheFirstByteOnly) {
    FixtureBytes b;
    // Read as a whole number the four version bytes would not be 2, whatever their order; the file
    // is still taken for a version 2 level because the first byte alone decides.
    b.U8(16).Text("Quillan MSH file").U8(2).U8(0xFF).U8(0xFF).U8(0xFF).U16(1);
    AppendRoom(b, 2, 0);
    auto image = LevelWithRooms(2, 1);
    ASSERT_EQ(LoadMeshFile(*image, WriteSideFile(b.Bytes, "version.msh")), 0);
    ExpectNewGeometry(image->Rooms[0], 2, 0);
}

// A damaged file is refused whole: no room takes any of its geometry.
TEST(MeshFile, RefusesDamagedFilesAndChangesNothing) {
    // The first room is sound and the second has the given counts with just as many records, so
    // damage met in room 2 comes after room 1 could already have been changed.
    auto roomWith = [](uint16_t vertices, uint16_t rectangles, uint16_t triangles) {
        FixtureBytes b = MeshFileStart(3);
        b.U16(2);
        AppendRoom(b, 3, 0);
        b.U16(vertices).Records(vertices, 12, 1);
        b.U16(rectangles).Records(rectangles, 10, 1);
        b.U16(triangles).Records(triangles, 8, 1);
        return b.Bytes;
    };
    std::vector<uint8_t> cut = MeshFile(3, 2);
    cut.pop_back();
    const auto cutShort = [](std::vector<uint8_t> bytes) {
        bytes.pop_back();
        return bytes;
    };
    // Where the second room's record starts.
    FixtureBytes first = MeshFileStart(3);
    first.U16(2);
    AppendRoom(first, 3, 0);
    const std::size_t second = first.Bytes.size();
    const auto ends = [](const std::vector<uint8_t>& bytes) {
        return ", the file ends at " + GroupedNumber(bytes.size());
    };
    // Each with its message and, on a line of its own, the table or field,
    // what it needed, its byte and where the file ends (empty: any place).
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
        std::string place;
    };
    // With no triangles the file ends in their 2-byte count. Cutting one byte leaves that count
    // starting at the last byte left, size() - 1.
    const std::vector<uint8_t> vertices = cutShort(roomWith(2001, 0, 0));
    // 1251 triangles of 8 bytes need 10,008 bytes. With no vertices or rectangles they start after
    // the room's three 2-byte counts, at second + 6, and the cut leaves 10,007.
    const std::vector<uint8_t> triangles = cutShort(roomWith(0, 0, 1251));
    const std::vector<Case> cases = {
        {"ends inside the second room", cut, "Read beyond end of file", ""},
        {"shorter than the signature", FixtureBytes().U8(16).Text("Quillan").Bytes,
         "Read beyond end of file", "signature needs 17 bytes at byte 0, the file ends at 8"},
        {"no level version", FixtureBytes().U8(16).Text("Quillan MSH file").U8(3).Bytes,
         "Read beyond end of file", "level version needs 4 bytes at byte 17, the file ends at 18"},
        {"no room count", MeshFileStart(3).Bytes, "Read beyond end of file",
         "room count needs 2 bytes at byte 21, the file ends at 21"},
        {"2001 vertices, then the triangle count cut", vertices, "Read beyond end of file",
         "room 2 triangles count needs 2 bytes at byte " + GroupedNumber(vertices.size() - 1) +
             ends(vertices)},
        {"more triangles than the file holds", triangles, "Read beyond end of file",
         "room 2 triangles: count 1251 needs 10,008 bytes at byte " + GroupedNumber(second + 6) +
             ends(triangles)},
    };
    auto image = LevelWithRooms(3, 2);
    const LevelImage before = Snapshot(*image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteSideFile(c.bytes, "damaged.msh");
        const std::string message = IoMessage(*image, path);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // The place stands on a line of its own after the path. An empty place still demands that
        // line and its path.
        EXPECT_NE(message.find("\n" + path + ": " + c.place), std::string::npos) << message;
        EXPECT_TRUE(*image == before);
    }
    // A room past what a generated room may hold is the file's business:
    // its counts are bounded only by their width and the file's bytes.
    ASSERT_EQ(LoadMeshFile(*image, WriteSideFile(roomWith(4000, 6000, 2500), "large.msh")), 0);
    EXPECT_EQ(image->Rooms[1].VertexCount, 4000);
    EXPECT_EQ(image->Rooms[1].VerticesTr2.size(), 4000u);
    // The TR1 table gets the new size too, though a version 3 file has no data for it, so both
    // forms stay as long as VertexCount.
    EXPECT_EQ(image->Rooms[1].VerticesTr1.size(), 4000u);
    EXPECT_EQ(image->Rooms[1].RectangleCount, 6000);
    EXPECT_EQ(image->Rooms[1].Rectangles.size(), 6000u);
    EXPECT_EQ(image->Rooms[1].TriangleCount, 2500);
    EXPECT_EQ(image->Rooms[1].Triangles.size(), 2500u);
}

TEST(MeshFile, MissingFileIsNotFound) {
    auto image = LevelWithRooms(1, 1);
    EXPECT_EQ(IoMessage(*image, SideFileFolder() + "/none.msh"), "File not found");
}

TEST(MeshFile, WriteProtectedFileIsRead) {
    const std::string path = WriteSideFile(MeshFile(1, 1), "protected.msh");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    auto image = LevelWithRooms(1, 1);
    // Where write protection is enforced: opening for writing would be
    // refused there.
    const int result = RunWithoutPrivileges([&] {
        // The function answers 0 or 1, which leaves -1 to mean that it could not be run without
        // privileges.
        return LoadMeshFile(*image, path) == 0 && image->Rooms[0].VertexCount == 2 &&
                       image->Rooms[0].TriangleCount == 3
                   ? 0
                   : 1;
    });
    if (result == -1)
        GTEST_SKIP() << "cannot run without privileges";
    EXPECT_EQ(result, 0);
    ASSERT_EQ(LoadMeshFile(*image, path), 0);
    ExpectNewGeometry(image->Rooms[0], 1, 0);
}
