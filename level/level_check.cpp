/*
 * Runs tables of rule functions over one level image and turns what they find into text and
 * counts. A check builds a context around the image, has the table counts taken first, then passes
 * that context to each rule in turn; findings gather in its list, which is handed to the caller at
 * the end. The order matters, because rules rely on the counts and on marks left in the context by
 * rules before them. The remaining functions work from a finished list or straight from the image
 * and need no context.
 */
#include "level_check.h"

#include "check_context.h"
#include "check_rules.h"

namespace check {

CheckContext::CheckContext(const LevelImage& checked)
    : image(checked), tr2(UsesTr2Form(checked.LevelVersion)) {}

// Room and sector are 0-based, and -1 leaves that part of the place out. A room given together
// with a sector must exist in the image, since it is used as an index here without a test.
void CheckContext::Add(bool warning, std::string table, long long index, int room, int sector,
                       std::string what) {
    LevelFault f;
    f.Warning = warning;
    f.Table = std::move(table);
    f.Index = index;
    f.Room = room;
    f.Sector = sector;
    if (room >= 0 && sector >= 0) {
        // Sectors are stored one x column after another, each SectorsZ long. With 12 rows, sector
        // 16 gives x 16 / 12 + 1 = 2 and z 16 % 12 + 1 = 5. A room with no rows gets 0 for both
        // instead of a division by zero.
        const std::size_t rows = image.Rooms[room].Grid.SectorsZ;
        f.SectorX = rows ? int(sector / rows) + 1 : 0;
        f.SectorZ = rows ? int(sector % rows) + 1 : 0;
    }
    f.What = std::move(what);
    found.push_back(std::move(f));
}

// Both ends are inclusive: a room at x 2048 with 4 sectors reads "x 2048 to 6143".
std::string CheckContext::FloorPlanText(int room) const {
    const LevelRoom& r = image.Rooms[room];
    return "room " + Num(room + 1) + "'s floor plan (x " + Num(r.X) + " to " +
           Num(r.X + 1024LL * r.Grid.SectorsX - 1) + ", z " + Num(r.Z) + " to " +
           Num(r.Z + 1024LL * r.Grid.SectorsZ - 1) + ")";
}

// The index must lie within the item table of the level's own form. The room is passed out as the
// item stores it, so the caller has to test it before indexing with it.
Position CheckContext::ItemPosition(std::size_t i, long long& room) const {
    if (tr2) {
        const ItemTr2& item = image.ItemsTr2[i];
        room = item.Room;
        return {item.X, item.Y, item.Z};
    }
    const ItemTr1& item = image.ItemsTr1[i];
    room = item.Room;
    return {item.X, item.Y, item.Z};
}

namespace {

// The counts every area relies on, checked once before any rule runs.
void CountTables(CheckContext& c) {
    const LevelImage& image = c.image;
    c.rooms = c.Counted(image.RoomCount, image.Rooms, "room");
    c.floorData = c.Counted(image.FloorDataCount, image.FloorData, "floor data");
    c.items = c.tr2 ? c.Counted(image.ItemCount, image.ItemsTr2, "item")
                    : c.Counted(image.ItemCount, image.ItemsTr1, "item");
    c.cameras = c.Counted(image.CameraCount, image.Cameras, "camera");
    c.boxes = c.tr2 ? c.Counted(image.BoxCount, image.BoxesTr2, "box")
                    : c.Counted(image.BoxCount, image.BoxesTr1, "box");
    c.overlaps = c.Counted(image.OverlapCount, image.Overlaps, "overlap");
    c.objectTextures = c.Counted(image.ObjectTextureCount, image.ObjectTextures, "object texture");
    c.spriteTextures = c.Counted(image.SpriteTextureCount, image.SpriteTextures, "sprite texture");
    // One mark per counted entry, all clear at first; an index must be below the matching count
    // before it is used here.
    c.listChecked.assign(c.floorData, 0);
    c.overlapsChecked.assign(c.overlaps, 0);
    c.sinkCameras.assign(c.cameras, 0);
    const std::size_t statics =
        c.Counted(image.StaticMeshCount, image.StaticMeshes, "static mesh");
    for (std::size_t i = 0; i < statics; ++i)
        c.staticMeshIds.insert(U32(image.StaticMeshes[i].Bytes));
}

// Run on every room in turn, so that the findings of one room stay together.
constexpr RoomRule RoomRules[] = {CheckRoomMesh, CheckRoomSectors, CheckRoomDoorways,
                                  CheckRoomContents, CheckRoomLimits};

// Run once each, after the rooms. Sectors come first: the floor data marks
// the cameras that currents use.
constexpr LevelRule LevelRules[] = {CheckNavigation,   CheckItems,        CheckCameras,
                                    CheckObjectTables, CheckObjectMeshes, CheckSounds,
                                    CheckLimits,       WarnPlayability,   CheckTriggers,
                                    CheckFlipRooms};

} // namespace
} // namespace check

// The far edges are excluded, so a point on the line between two adjoining rooms belongs to just
// one of them, and a room without sectors contains nothing.
bool InsideFloorPlan(const LevelRoom& room, long long x, long long z) {
    return x >= room.X && x < room.X + 1024LL * room.Grid.SectorsX && z >= room.Z &&
           z < room.Z + 1024LL * room.Grid.SectorsZ;
}

std::vector<LevelFault> CheckLevel(const LevelImage& image) {
    check::CheckContext context{image};
    check::CountTables(context);
    for (std::size_t r = 0; r < context.rooms; ++r)
        for (check::RoomRule rule : check::RoomRules)
            rule(context, static_cast<int>(r));
    for (check::LevelRule rule : check::LevelRules)
        rule(context);
    // A member of a local object is not moved implicitly on return; without the move the whole
    // list would be copied.
    return std::move(context.found);
}

std::vector<LevelFault> CheckObjectAndSoundTables(const LevelImage& image) {
    check::CheckContext context{image};
    // The rules run here read the same counts as in a full check, so they are taken here too.
    check::CountTables(context);
    for (check::LevelRule rule : {check::CheckObjectTables, check::CheckObjectMeshes,
                                  check::CheckSounds, check::CheckLimits})
        rule(context);
    return std::move(context.found);
}

// A finding with no room, sector or index comes out as its bare message. A table whose index is -1
// is not named in the prefix, so the message itself has to make clear which table is meant.
std::string FaultText(const LevelFault& f) {
    using check::Num;
    std::string text;
    const auto part = [&](const std::string& p) { text += (text.empty() ? "" : ", ") + p; };
    if (f.Room >= 0)
        part("room " + Num(f.Room + 1));
    if (f.Sector >= 0)
        part("sector " + Num(f.Sector + 1) + " (x " + Num(f.SectorX) + ", z " + Num(f.SectorZ) + ")");
    if (f.Index >= 0)
        part(f.Table + " " + Num(f.Index));
    return (text.empty() ? "" : text + ": ") + f.What;
}

std::size_t CountFaults(const std::vector<LevelFault>& findings) {
    return static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [](const LevelFault& f) { return !f.Warning; }));
}

LevelSummary SummarizeLevel(const LevelImage& image) {
    using check::InUse;
    LevelSummary s;
    s.Rooms = InUse(image.RoomCount, image.Rooms);
    for (std::size_t r = 0; r < s.Rooms; ++r) {
        const LevelRoom& room = image.Rooms[r];
        s.Vertices += InUse(room.VertexCount, room.VerticesTr1);
        s.Faces += InUse(room.RectangleCount, room.Rectangles) +
                   InUse(room.TriangleCount, room.Triangles);
    }
    // Only the box table of the level's own form is counted, chosen by the same version test the
    // checker uses.
    s.Boxes = UsesTr2Form(image.LevelVersion) ? InUse(image.BoxCount, image.BoxesTr2)
                                              : InUse(image.BoxCount, image.BoxesTr1);
    s.FloorDataWords = InUse(image.FloorDataCount, image.FloorData);
    return s;
}
