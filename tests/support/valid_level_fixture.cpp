#include "valid_level_fixture.h"

#include "items_fixture.h"

namespace {

bool Tr2Form(int32_t version) {
    return version >= 3;
}

FixtureRoom MakeRoom(int32_t version, int32_t x, int16_t toRoom, uint16_t borderIndex,
                     uint16_t innerIndex, uint16_t box) {
    FixtureRoom room;
    room.X = x;
    room.Z = 0;
    room.YBottom = 0;
    room.YTop = -2048;
    room.Vertices = {{0, 0, 0, 10}, {1024, 0, 0, 10}, {1024, 0, 1024, 10}, {0, 0, 1024, 10}};
    room.Rectangles = {{{0, 1, 2, 3}, 0}};
    // TR3 marks a double-sided face in the texture's top bit.
    room.Triangles = {{{0, 1, 2}, uint16_t(version == 4 ? 0x8001 : 1)}};
    room.Sprites = FixtureBytes().U16(3).U16(0).Bytes; // vertex 3, sprite texture 0
    FixturePortal portal;
    portal.AdjoiningRoom = toRoom;
    portal.Normal = {int16_t(toRoom == 1 ? -1 : 1), 0, 0};
    // The opening of the middle row on the plane the rooms share an edge of:
    // room 0's x 2048 (room 1's west edge), room 1's x 3072 (room 0's east
    // edge), from the floor up to the ceiling.
    const int16_t plane = toRoom == 1 ? 2048 : 1024;
    portal.Corners = {{{plane, 0, 1024}, {plane, -2048, 1024}, {plane, -2048, 2048},
                       {plane, 0, 2048}}};
    room.Portals = {portal};
    room.SectorsZ = room.SectorsX = 3;
    room.Sectors.assign(9, FixtureSector{0, 0xFFFF, 255, -8, 255, -8});
    FixtureSector inner{innerIndex, uint16_t(version == 4 ? box << 4 : box), 255, 0, 255, -8};
    room.Sectors[4] = inner;
    room.Sectors[7].FloorDataIndex = borderIndex;
    room.Lights = PatternBytes(Tr2Form(version) ? 24 : 18, 5);
    // One static showing static mesh ID 5, its ID in the record's last word.
    const std::size_t staticSize = Tr2Form(version) ? 20 : 18;
    room.Statics = std::vector<uint8_t>(staticSize, 0);
    room.Statics[staticSize - 2] = 5;
    return room;
}

FixtureBytes CameraRecord(int32_t x, int32_t y, int32_t z, uint16_t room) {
    FixtureBytes b;
    return b.I32(x).I32(y).I32(z).U16(room).U16(0);
}

} // namespace

std::vector<uint16_t> FixtureMeshWords(uint16_t vertices,
                                       const std::vector<std::array<uint16_t, 4>>& triangles) {
    std::vector<uint16_t> w(5, 0); // sphere centre and radius, the skipped word
    w.push_back(vertices);
    w.insert(w.end(), 3 * std::size_t(vertices), 0);
    w.push_back(uint16_t(-int(vertices))); // shades, one a vertex
    w.insert(w.end(), vertices, 4096);
    w.push_back(0); // textured rectangles
    w.push_back(uint16_t(triangles.size()));
    for (const auto& t : triangles)
        w.insert(w.end(), t.begin(), t.end());
    w.push_back(0); // coloured rectangles
    w.push_back(0); // coloured triangles
    if (w.size() % 2)
        w.push_back(0); // the next mesh starts on four bytes
    return w;
}

FixtureLevel MakeValidFixtureLevel(int32_t version) {
    FixtureLevel l = MakeFixtureLevel(version, 3); // every block present
    const bool tr2 = Tr2Form(version);
    l.CinematicFrames.clear(); // a level Lara plays, not a cutscene
    for (uint8_t& b : l.Palette8)
        b &= 63; // six bits a component
    l.Rooms = {MakeRoom(version, 0, 1, 3, 1, 0), MakeRoom(version, 2048, 0, 0, 10, 1)};
    l.FloorData = {0,
                   0x8002, 0x0001,          // floor slant
                   0x0001, 1,               // portal to room 1
                   0x8004, 0x3E00,          // trigger: item 0, camera 0
                   0x0000, 0x0400, 0x8000,  //
                   0x8004, 0x3E00, 0x8801,  // trigger: current to camera 1
                   0x8004, 0x3E00, 0x9C00}; // trigger: end the level
    l.Rooms[1].Sectors[8].FloorDataIndex = 13; // an opening in the border ring
    l.Rooms[1].Sectors[8].Floor = 0;

    // Mesh 0: three shaded vertices and a textured triangle; mesh 1 from
    // byte 56: nothing but its empty lists.
    l.MeshData = FixtureMeshWords(3, {{0, 1, 2, 0}});
    const std::vector<uint16_t> empty = FixtureMeshWords(0, {});
    l.MeshData.insert(l.MeshData.end(), empty.begin(), empty.end());
    l.MeshPointers = {0, 56};
    // Animation 0: frames from byte 0, next animation 1, one state change,
    // one command; animation 1: frames from byte 2, back to 0.
    l.Animations = FixtureBytes()
                       .I32(0).U8(1).U8(2).U16(0).I32(0).I32(0)
                       .U16(0).U16(1).U16(1).U16(0).U16(1).U16(0).U16(1).U16(0)
                       .I32(2).U8(1).U8(2).U16(0).I32(0).I32(0)
                       .U16(0).U16(1).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0)
                       .Bytes;
    l.StateChanges = FixtureBytes().U16(1).U16(1).U16(0).Bytes;
    l.AnimDispatches = FixtureBytes().U16(0).U16(1).U16(0).U16(0).Bytes;
    l.AnimCommands = {1, 0};
    l.MeshNodes = {0, 0, 0, 0};
    l.Frames = std::vector<uint16_t>(8, 0);
    l.Moveables = FixtureBytes().I32(0).U16(2).U16(0).I32(0).I32(0).U16(0).Bytes;
    l.StaticMeshes = FixtureBytes().I32(5).U16(1).Records(1, 26, 0).Bytes;
    l.ObjectTextures = FixtureBytes().U16(0).U16(0).Records(1, 16, 0)
                           .U16(0).U16(0).Records(1, 16, 0).Bytes;
    l.SpriteTextures = FixtureBytes().U16(0).Records(1, 14, 0).Bytes;
    l.SpriteSequences = FixtureBytes().I32(FixturePickupType).U16(0xFFFF).U16(0).Bytes;
    // A sink keeps the current's strength (30) where a camera keeps its room.
    l.Cameras = CameraRecord(1000, -500, 1000, 0).Append(CameraRecord(-99999, 0, 0, 30).Bytes).Bytes;
    l.SoundSources = FixtureBytes().I32(1000).I32(0).I32(1000).U16(0).U16(0).Bytes;

    l.Boxes.assign(2, FixtureBox{});
    for (int b = 0; b < 2; ++b) {
        l.Boxes[b].Xmin = 2048 * b;
        l.Boxes[b].Xmax = 2048 * b + 3072;
        l.Boxes[b].Zmin = 0;
        l.Boxes[b].Zmax = 3072;
        l.Boxes[b].OverlapIndex = int16_t(b);
    }
    l.Overlaps = {0x8001, 0x8000};
    l.Zones = std::vector<uint8_t>(2 * (tr2 ? 20 : 12), 0);
    l.AnimatedTextures = {1, 1, 0, 1};

    l.Items.assign(2, FixtureItem{});
    l.Items[0].X = 1536;
    l.Items[0].Z = 1536;
    l.Items[1].Type = FixturePickupType;
    l.Items[1].Room = 1;
    l.Items[1].X = 2048 + 1536;
    l.Items[1].Z = 1536;
    l.Items[1].Y = -256;

    // Sound 0 plays detail 0, which plays sample 0; nothing else sounds.
    l.SoundMap = std::vector<uint8_t>(tr2 ? 740 : 512, 0xFF);
    l.SoundMap[0] = l.SoundMap[1] = 0;
    l.SoundDetails = FixtureBytes().U16(0).U16(0).U16(0).U16(0).Bytes;
    l.SampleIndices = {0};
    if (!tr2)
        l.Samples = std::vector<uint8_t>(4, 0);
    return l;
}

FixtureLevel MakeShippedFixtureLevel(int32_t version) {
    FixtureLevel l = MakeValidFixtureLevel(version);
    l.Cameras = CameraRecord(-3000, -500, 1000, 0).Append(CameraRecord(-99999, 0, 0, 30).Bytes).Bytes;
    return l;
}
