#include "level_check.h"

#include "floor_data_list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_set>

// Every loop is bounded by a table's count AND the table's real size, so an
// image with any counts at all is checked without reading outside it: the
// checker runs on whatever a damaged file or a fuzzer put into the image.

namespace {

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
int16_t I16(const uint8_t* p) {
    return static_cast<int16_t>(U16(p));
}
uint32_t U32(const uint8_t* p) {
    return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16;
}
int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(U32(p));
}

std::string Num(long long n) {
    return std::to_string(n);
}

// Entries of a table in use: its count, bounded by what the table holds.
template <typename C, typename T> std::size_t InUse(C count, const T& table) {
    const long long n = static_cast<long long>(count);
    return n <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), std::size(table));
}

// "rooms 1 to 20", or "no rooms".
std::string RoomRange(std::size_t rooms) {
    return rooms == 0 ? "no rooms" : "rooms 1 to " + Num(static_cast<long long>(rooms));
}

struct Position {
    long long X, Y, Z;
};

struct Checker {
    explicit Checker(const LevelImage& checked) : image(checked) {}

    const LevelImage& image;
    std::vector<LevelFault> found;
    bool tr2 = UsesTr2Form(image.LevelVersion);
    std::size_t rooms = 0, floorData = 0, items = 0, cameras = 0, boxes = 0, overlaps = 0,
                objectTextures = 0, spriteTextures = 0;
    std::vector<char> listChecked;     // per floor data word: a list starting there was read
    std::vector<char> overlapsChecked; // per overlap word: a list starting there was read
    std::vector<char> sinkCameras;     // cameras that currents pull towards
    std::unordered_set<uint32_t> staticMeshIds;

    void Add(bool warning, std::string table, long long index, int room, int sector,
             std::string what) {
        LevelFault f;
        f.Warning = warning;
        f.Table = std::move(table);
        f.Index = index;
        f.Room = room;
        f.Sector = sector;
        if (room >= 0 && sector >= 0) {
            const std::size_t rows = image.Rooms[room].Grid.SectorsZ;
            f.SectorX = rows ? int(sector / rows) + 1 : 0;
            f.SectorZ = rows ? int(sector % rows) + 1 : 0;
        }
        f.What = std::move(what);
        found.push_back(std::move(f));
    }
    void Fault(std::string table, long long index, std::string what, int room = -1,
               int sector = -1) {
        Add(false, std::move(table), index, room, sector, std::move(what));
    }
    void Warn(std::string table, long long index, std::string what, int room = -1) {
        Add(true, std::move(table), index, room, -1, std::move(what));
    }

    // The entries in use of a table; a count the table cannot hold is a fault.
    template <typename C, typename T>
    std::size_t Counted(C count, const T& table, const char* name, int room = -1) {
        const long long n = static_cast<long long>(count);
        if (n < 0 || static_cast<unsigned long long>(n) > std::size(table))
            Fault(name, -1,
                  std::string(name) + " count " + Num(n) + " does not fit the table, which holds " +
                      Num(static_cast<long long>(std::size(table))) + " entries",
                  room);
        return InUse(count, table);
    }

    bool RoomExists(long long room) const { return room >= 0 && room < (long long)rooms; }

    std::string FloorPlanText(int room) const {
        const LevelRoom& r = image.Rooms[room];
        return "room " + Num(room + 1) + "'s floor plan (x " + Num(r.X) + " to " +
               Num(r.X + 1024LL * r.Grid.SectorsX - 1) + ", z " + Num(r.Z) + " to " +
               Num(r.Z + 1024LL * r.Grid.SectorsZ - 1) + ")";
    }

    void Run() {
        rooms = Counted(image.RoomCount, image.Rooms, "room");
        floorData = Counted(image.FloorDataCount, image.FloorData, "floor data");
        items = tr2 ? Counted(image.ItemCount, image.ItemsTr2, "item")
                    : Counted(image.ItemCount, image.ItemsTr1, "item");
        cameras = Counted(image.CameraCount, image.Cameras, "camera");
        boxes = tr2 ? Counted(image.BoxCount, image.BoxesTr2, "box")
                    : Counted(image.BoxCount, image.BoxesTr1, "box");
        overlaps = Counted(image.OverlapCount, image.Overlaps, "overlap");
        objectTextures =
            Counted(image.ObjectTextureCount, image.ObjectTextures, "object texture");
        spriteTextures =
            Counted(image.SpriteTextureCount, image.SpriteTextures, "sprite texture");
        listChecked.assign(floorData, 0);
        overlapsChecked.assign(overlaps, 0);
        sinkCameras.assign(cameras, 0);
        const std::size_t statics = Counted(image.StaticMeshCount, image.StaticMeshes, "static mesh");
        for (std::size_t i = 0; i < statics; ++i)
            staticMeshIds.insert(U32(image.StaticMeshes[i].Bytes));

        for (std::size_t r = 0; r < rooms; ++r)
            CheckRoom(static_cast<int>(r));
        CheckBoxes();
        CheckItems();
        CheckCameras();
        CheckObjectTables();
        CheckSounds();
        WarnPlayability();
    }

    // ---- rooms

    void CheckRoom(int r) {
        const LevelRoom& room = image.Rooms[r];
        const std::size_t vertices =
            tr2 ? Counted(room.VertexCount, room.VerticesTr2, "vertex", r)
                : Counted(room.VertexCount, room.VerticesTr1, "vertex", r);
        const std::size_t rectangles =
            Counted(room.RectangleCount, room.Rectangles, "rectangle", r);
        for (std::size_t i = 0; i < rectangles; ++i)
            CheckFace("rectangle", i, room.Rectangles[i].Vertices, 4, room.Rectangles[i].Texture,
                      vertices, r);
        const std::size_t triangles = Counted(room.TriangleCount, room.Triangles, "triangle", r);
        for (std::size_t i = 0; i < triangles; ++i)
            CheckFace("triangle", i, room.Triangles[i].Vertices, 3, room.Triangles[i].Texture,
                      vertices, r);
        const std::size_t sprites = Counted(room.SpriteCount, room.Sprites, "sprite", r);
        for (std::size_t i = 0; i < sprites; ++i) {
            const uint8_t* s = room.Sprites[i].Bytes;
            const long long vertex = I16(s), texture = I16(s + 2);
            if (vertex < 0 || vertex >= (long long)vertices)
                Fault("sprite", i, "names vertex " + Num(vertex) + ", the room has " +
                                       Num((long long)vertices) + " vertices", r);
            if (texture < 0 || texture >= (long long)spriteTextures)
                Fault("sprite", i, "names sprite texture " + Num(texture) + ", the level has " +
                                       Num((long long)spriteTextures), r);
        }

        const std::size_t portals = Counted(room.PortalCount, room.Portals, "portal", r);
        for (std::size_t i = 0; i < portals; ++i) {
            const long long to = room.Portals[i].AdjoiningRoom;
            if (!RoomExists(to))
                Fault("portal", i, "leads into room " + Num(to + 1) + ", the level has " +
                                       RoomRange(rooms), r);
            else if (to == r)
                Fault("portal", i, "leads into its own room", r);
        }

        CheckSectors(r);

        if (room.AlternateRoom != -1 && (!RoomExists(room.AlternateRoom) || room.AlternateRoom == r))
            Fault("alternate room", -1,
                  "its alternate room is room " + Num(room.AlternateRoom + 1) +
                      (room.AlternateRoom == r ? ", its own room" : ", the level has " + RoomRange(rooms)),
                  r);

        const std::size_t placed = tr2 ? Counted(room.StaticCount, room.StaticsTr2, "static", r)
                                       : Counted(room.StaticCount, room.StaticsTr1, "static", r);
        if (tr2)
            Counted(room.LightCount, room.LightsTr2, "light", r);
        else
            Counted(room.LightCount, room.LightsTr1, "light", r);
        for (std::size_t i = 0; i < placed; ++i) {
            const uint16_t id = tr2 ? U16(room.StaticsTr2[i].Bytes + 18)
                                    : U16(room.StaticsTr1[i].Bytes + 16);
            if (!staticMeshIds.count(id))
                Fault("static", i, "shows static mesh " + Num(id) + ", which the level does not have",
                      r);
        }
    }

    void CheckFace(const char* kind, std::size_t index, const uint16_t* corners, int n,
                   uint16_t texture, std::size_t vertices, int r) {
        for (int k = 0; k < n; ++k)
            if (corners[k] >= vertices) {
                Fault(kind, index, "names vertex " + Num(corners[k]) + ", the room has " +
                                       Num((long long)vertices) + " vertices", r);
                break;
            }
        // TR2 and TR3 mark double-sided faces in the texture's top bit.
        const uint16_t t = tr2 ? (texture & 0x7FFF) : texture;
        if (t >= objectTextures)
            Fault(kind, index, "uses object texture " + Num(t) + ", the level has " +
                                   Num((long long)objectTextures), r);
    }

    bool BoxIndexValid(uint16_t box) const {
        if (image.LevelVersion >= LevelVersionTr3) {
            // TR3 keeps the material in bits 0-3 and the box in bits 4-14.
            const unsigned index = (box >> 4) & 0x7FF;
            return index == 0x7FF || index < boxes;
        }
        return box == 0xFFFF || box < boxes;
    }

    void CheckSectors(int r) {
        const SectorGrid& grid = image.Rooms[r].Grid;
        const std::size_t wanted = std::size_t(grid.SectorsZ) * grid.SectorsX;
        if (wanted == 0)
            Fault("sector", -1, "the room has no sectors (" + Num(grid.SectorsX) + " x " +
                                    Num(grid.SectorsZ) + ")", r);
        if (wanted > std::size(grid.Sectors))
            Fault("sector", -1, Num(grid.SectorsX) + " x " + Num(grid.SectorsZ) +
                                    " sectors, beyond the " +
                                    Num((long long)std::size(grid.Sectors)) + " a room holds", r);
        const std::size_t sectors = std::min<std::size_t>(wanted, std::size(grid.Sectors));
        for (std::size_t s = 0; s < sectors; ++s) {
            const LevelSector& sector = grid.Sectors[s];
            const int si = static_cast<int>(s);
            if (sector.FloorDataIndex != 0) {
                if (sector.FloorDataIndex >= floorData)
                    Fault("sector", -1, "floor data index " + Num(sector.FloorDataIndex) +
                                            " is beyond the " + Num((long long)floorData) +
                                            " words of floor data", r, si);
                else
                    CheckFloorDataList(sector.FloorDataIndex, r, si);
            }
            const struct {
                uint8_t room;
                const char* name;
            } links[] = {{sector.RoomBelow, "room below"}, {sector.RoomAbove, "room above"}};
            for (const auto& link : links) {
                if (link.room == 255)
                    continue;
                if (!RoomExists(link.room))
                    Fault("sector", -1, std::string("its ") + link.name + " is room " +
                                            Num(link.room + 1) + ", the level has " +
                                            RoomRange(rooms), r, si);
                else if (link.room == r)
                    Fault("sector", -1, std::string("its ") + link.name + " is its own room", r, si);
            }
            if (!BoxIndexValid(sector.BoxIndex))
                Fault("sector", -1, "box index " + Num(sector.BoxIndex) + " names no box, the level has " +
                                        Num((long long)boxes) + " boxes", r, si);
        }
    }

    void CheckFloorDataList(std::size_t start, int r, int s) {
        if (listChecked[start])
            return;
        listChecked[start] = 1;
        const FloorDataList list =
            ReadFloorDataList(std::data(image.FloorData), floorData, start, image.LevelVersion);
        const std::string where = "the list at word " + Num((long long)start) + ": ";
        if (!list.Fault.empty())
            Fault("floor data", (long long)list.FaultAt, where + list.Fault, r, s);
        for (std::size_t at : list.Portals) {
            const uint16_t to = image.FloorData[at];
            if (!RoomExists(to))
                Fault("floor data", (long long)at, where + "a portal to room " + Num(to + 1) +
                                                       ", the level has " + RoomRange(rooms), r, s);
        }
        for (const FloorDataAction& a : list.Actions) {
            if (a.Action == TriggerActionObject || a.Action == TriggerActionLookAt) {
                if ((std::size_t)a.Operand >= items)
                    Fault("floor data", (long long)a.At, where + "a trigger names item " +
                                                             Num(a.Operand) + ", the level has " +
                                                             Num((long long)items) + " items", r, s);
            } else if (a.Action == TriggerActionCamera || a.Action == TriggerActionCurrent) {
                if ((std::size_t)a.Operand >= cameras)
                    Fault("floor data", (long long)a.At, where + "a trigger names camera " +
                                                             Num(a.Operand) + ", the level has " +
                                                             Num((long long)cameras) + " cameras", r, s);
                else if (a.Action == TriggerActionCurrent)
                    sinkCameras[a.Operand] = 1;
            }
        }
    }

    // ---- navigation

    void CheckBoxes() {
        for (std::size_t b = 0; b < boxes; ++b) {
            long long zmin, zmax, xmin, xmax;
            int16_t overlapIndex;
            if (tr2) {
                const BoxTr2& box = image.BoxesTr2[b];
                zmin = box.Zmin, zmax = box.Zmax, xmin = box.Xmin, xmax = box.Xmax;
                overlapIndex = box.OverlapIndex;
            } else {
                const BoxTr1& box = image.BoxesTr1[b];
                zmin = box.Zmin, zmax = box.Zmax, xmin = box.Xmin, xmax = box.Xmax;
                overlapIndex = box.OverlapIndex;
            }
            if (zmin >= zmax || xmin >= xmax)
                Fault("box", (long long)b, "is empty: z " + Num(zmin) + " to " + Num(zmax) +
                                               ", x " + Num(xmin) + " to " + Num(xmax));
            // Bits 14 and 15 flag blockable and blocked boxes.
            const std::size_t first = static_cast<uint16_t>(overlapIndex) & 0x3FFF;
            if (first >= overlaps)
                Fault("box", (long long)b, "overlap index " + Num((long long)first) +
                                               " is beyond the " + Num((long long)overlaps) +
                                               " overlap words");
            else
                CheckOverlapList(first, b);
        }
        // The zone block: whole arrays, one word a box each.
        Counted(static_cast<long long>(image.BoxCount) * ZoneArrayCount(image.LevelVersion),
                image.Zones, "zone word");
        if (image.ZoneCount != image.BoxCount)
            Fault("zone", -1, Num(image.ZoneCount) + " zones for " + Num(image.BoxCount) +
                                  " boxes: the level needs one per box");
    }

    void CheckOverlapList(std::size_t first, std::size_t box) {
        if (overlapsChecked[first])
            return;
        overlapsChecked[first] = 1;
        for (std::size_t at = first;; ++at) {
            if (at >= overlaps) {
                Fault("overlap", (long long)first,
                      "the list of box " + Num((long long)box) +
                          " runs past the end of the overlaps without its end bit");
                break;
            }
            const uint16_t word = image.Overlaps[at];
            if ((word & 0x7FFFu) >= boxes)
                Fault("overlap", (long long)at, "names box " + Num(word & 0x7FFF) +
                                                    ", the level has " + Num((long long)boxes) +
                                                    " boxes");
            if (word & 0x8000)
                break;
        }
    }

    // ---- things placed in rooms

    Position ItemPosition(std::size_t i, long long& room) const {
        if (tr2) {
            const ItemTr2& item = image.ItemsTr2[i];
            room = item.Room;
            return {item.X, item.Y, item.Z};
        }
        const ItemTr1& item = image.ItemsTr1[i];
        room = item.Room;
        return {item.X, item.Y, item.Z};
    }

    // Checks that a thing's room exists and its position lies in that room's
    // floor plan (the border ring included).
    void CheckPlacement(const char* kind, std::size_t i, long long room, Position at) {
        if (!RoomExists(room))
            Fault(kind, (long long)i, "is in room " + Num(room + 1) + ", the level has " +
                                          RoomRange(rooms));
        else if (!InsideFloorPlan(image.Rooms[room], at.X, at.Z))
            Fault(kind, (long long)i, "stands at x " + Num(at.X) + ", z " + Num(at.Z) +
                                          ", outside " + FloorPlanText(static_cast<int>(room)),
                  static_cast<int>(room));
    }

    void CheckItems() {
        for (std::size_t i = 0; i < items; ++i) {
            long long room = 0;
            const Position at = ItemPosition(i, room);
            CheckPlacement("item", i, room, at);
        }
    }

    void CheckCameras() {
        for (std::size_t i = 0; i < cameras; ++i) {
            // A sink keeps the current's strength where a camera keeps its room.
            if (sinkCameras[i])
                continue;
            const uint8_t* c = image.Cameras[i].Bytes;
            CheckPlacement("camera", i, I16(c + 12), {I32(c), I32(c + 4), I32(c + 8)});
        }
    }

    // ---- objects, animations, textures

    void CheckObjectTables() {
        const std::size_t meshBytes = 2 * InUse(image.MeshDataCount, image.MeshData);
        Counted(image.MeshDataCount, image.MeshData, "mesh data");
        const std::size_t meshPointers =
            Counted(image.MeshPointerCount, image.MeshPointers, "mesh pointer");
        for (std::size_t i = 0; i < meshPointers; ++i)
            if (image.MeshPointers[i] >= meshBytes)
                Fault("mesh pointer", (long long)i, "points at byte " + Num(image.MeshPointers[i]) +
                                                        ", the mesh data has " +
                                                        Num((long long)meshBytes) + " bytes");

        const std::size_t frameBytes = 2 * Counted(image.FrameCount, image.Frames, "frame");
        const std::size_t animations =
            Counted(image.AnimationCount, image.Animations, "animation");
        const std::size_t stateChanges =
            Counted(image.StateChangeCount, image.StateChanges, "state change");
        const std::size_t dispatches =
            Counted(image.AnimDispatchCount, image.AnimDispatches, "anim dispatch");
        const std::size_t commands =
            Counted(image.AnimCommandCount, image.AnimCommands, "anim command");
        const std::size_t meshNodes = Counted(image.MeshNodeCount, image.MeshNodes, "mesh node");
        const auto beyond = [](long long value, std::size_t count, const char* what) {
            return Num(value) + " is beyond the " + Num((long long)count) + " " + what;
        };

        for (std::size_t i = 0; i < animations; ++i) {
            const uint8_t* a = image.Animations[i].Bytes;
            const long long frame = U32(a), next = U16(a + 20);
            const long long changes = U16(a + 24), firstChange = U16(a + 26);
            const long long numCommands = U16(a + 28), firstCommand = U16(a + 30);
            if ((std::size_t)frame >= frameBytes)
                Fault("animation", (long long)i, "frame offset " + beyond(frame, frameBytes, "bytes of frames"));
            if ((std::size_t)next >= animations)
                Fault("animation", (long long)i, "next animation " + beyond(next, animations, "animations"));
            if (changes > 0 && (std::size_t)(firstChange + changes) > stateChanges)
                Fault("animation", (long long)i, "state changes " + Num(firstChange) + " to " +
                                                     beyond(firstChange + changes - 1, stateChanges, "state changes"));
            if (numCommands > 0 && (std::size_t)firstCommand >= commands)
                Fault("animation", (long long)i, "first command " + beyond(firstCommand, commands, "command words"));
        }
        for (std::size_t i = 0; i < stateChanges; ++i) {
            const uint8_t* s = image.StateChanges[i].Bytes;
            const long long count = U16(s + 2), first = U16(s + 4);
            if (count > 0 && (std::size_t)(first + count) > dispatches)
                Fault("state change", (long long)i, "dispatches " + Num(first) + " to " +
                                                        beyond(first + count - 1, dispatches, "anim dispatches"));
        }
        for (std::size_t i = 0; i < dispatches; ++i) {
            const long long next = I16(image.AnimDispatches[i].Bytes + 4);
            if (next < 0 || (std::size_t)next >= animations)
                Fault("anim dispatch", (long long)i, "next animation " + beyond(next, animations, "animations"));
        }

        const std::size_t moveables = Counted(image.MoveableCount, image.Moveables, "moveable");
        for (std::size_t i = 0; i < moveables; ++i) {
            const uint8_t* m = image.Moveables[i].Bytes;
            const long long meshes = U16(m + 4), firstMesh = U16(m + 6);
            const long long tree = U32(m + 8), frame = U32(m + 12), animation = U16(m + 16);
            if ((std::size_t)(firstMesh + meshes) > meshPointers)
                Fault("moveable", (long long)i, "meshes " + Num(firstMesh) + " to " +
                                                    beyond(firstMesh + meshes - 1, meshPointers, "mesh pointers"));
            // Every mesh but the first hangs from a node of four words.
            if (meshes > 1 && (std::size_t)(tree + 4 * (meshes - 1)) > meshNodes)
                Fault("moveable", (long long)i, "mesh tree at " + beyond(tree, meshNodes, "mesh node words") +
                                                    " for its " + Num(meshes) + " meshes");
            if (animation != 0xFFFF) {
                if ((std::size_t)animation >= animations)
                    Fault("moveable", (long long)i, "animation " + beyond(animation, animations, "animations"));
                if ((std::size_t)frame >= frameBytes)
                    Fault("moveable", (long long)i, "frame offset " + beyond(frame, frameBytes, "bytes of frames"));
            }
        }
        const std::size_t staticMeshes = InUse(image.StaticMeshCount, image.StaticMeshes);
        for (std::size_t i = 0; i < staticMeshes; ++i) {
            const long long mesh = U16(image.StaticMeshes[i].Bytes + 4);
            if ((std::size_t)mesh >= meshPointers)
                Fault("static mesh", (long long)i, "mesh " + beyond(mesh, meshPointers, "mesh pointers"));
        }

        const std::size_t sequences =
            Counted(image.SpriteSequenceCount, image.SpriteSequences, "sprite sequence");
        for (std::size_t i = 0; i < sequences; ++i) {
            const uint8_t* s = image.SpriteSequences[i].Bytes;
            const long long length = -static_cast<long long>(I16(s + 4)), first = I16(s + 6);
            if (length < 0 || first < 0 || (std::size_t)(first + length) > spriteTextures)
                Fault("sprite sequence", (long long)i, Num(length) + " sprites from " + Num(first) +
                                                           " do not fit the " +
                                                           Num((long long)spriteTextures) +
                                                           " sprite textures");
        }
        const long long pages = image.TileCount < 0 ? 0 : image.TileCount;
        for (std::size_t i = 0; i < objectTextures; ++i) {
            const long long tile = U16(image.ObjectTextures[i].Bytes + 2) & 0x7FFF;
            if (tile >= pages)
                Fault("object texture", (long long)i, "texture page " + beyond(tile, pages, "pages"));
        }
        for (std::size_t i = 0; i < spriteTextures; ++i) {
            const long long tile = U16(image.SpriteTextures[i].Bytes);
            if (tile >= pages)
                Fault("sprite texture", (long long)i, "texture page " + beyond(tile, pages, "pages"));
        }
        CheckAnimatedTextures();
    }

    // A count of ranges, then per range its length less one and the textures.
    void CheckAnimatedTextures() {
        const std::size_t words =
            Counted(image.AnimatedTextureCount, image.AnimatedTextures, "animated texture");
        if (words == 0)
            return;
        const uint16_t* w = std::data(image.AnimatedTextures);
        std::size_t at = 1;
        for (long long range = 0; range < w[0]; ++range) {
            if (at >= words) {
                Fault("animated texture", (long long)at, "range " + Num(range) +
                                                             " runs past the end of the table");
                return;
            }
            const std::size_t last = at + 1 + w[at];
            for (std::size_t k = at + 1; k <= last; ++k) {
                if (k >= words) {
                    Fault("animated texture", (long long)k, "range " + Num(range) +
                                                                " runs past the end of the table");
                    return;
                }
                if (w[k] >= objectTextures)
                    Fault("animated texture", (long long)k, "names object texture " + Num(w[k]) +
                                                                ", the level has " +
                                                                Num((long long)objectTextures));
            }
            at = last + 1;
        }
    }

    void CheckSounds() {
        const std::size_t mapEntries = tr2 ? 370 : 256;
        const std::size_t details =
            Counted(image.SoundDetailCount, image.SoundDetails, "sound detail");
        for (std::size_t i = 0; i < mapEntries; ++i) {
            const long long detail = I16(image.SoundMap + 2 * i);
            if (detail != -1 && (detail < 0 || (std::size_t)detail >= details))
                Fault("sound map", (long long)i, "names sound detail " + Num(detail) +
                                                     ", the level has " + Num((long long)details));
        }
        const std::size_t samples =
            Counted(image.SampleIndexCount, image.SampleIndices, "sample index");
        for (std::size_t i = 0; i < details; ++i) {
            const long long sample = U16(image.SoundDetails[i].Bytes);
            if ((std::size_t)sample >= samples)
                Fault("sound detail", (long long)i, "names sample " + Num(sample) +
                                                        ", the level has " + Num((long long)samples));
        }
        // TR1 levels carry their samples; the indices are offsets into them.
        if (!tr2)
            for (std::size_t i = 0; i < samples; ++i)
                if ((long long)image.SampleIndices[i] >= (long long)image.SampleBytes)
                    Fault("sample index", (long long)i, "points at byte " + Num(image.SampleIndices[i]) +
                                                            ", the samples have " + Num(image.SampleBytes) +
                                                            " bytes");
        const std::size_t sources =
            Counted(image.SoundSourceCount, image.SoundSources, "sound source");
        for (std::size_t i = 0; i < sources; ++i) {
            const long long sound = U16(image.SoundSources[i].Bytes + 12);
            if ((std::size_t)sound >= mapEntries)
                Fault("sound source", (long long)i, "plays sound " + Num(sound) + ", the sound map has " +
                                                        Num((long long)mapEntries));
        }
    }

    // ---- what loads but plays badly

    void WarnPlayability() {
        // Portals by room, to find rooms nothing looks into and portals with
        // no way back.
        std::vector<std::vector<char>> leadsTo(rooms, std::vector<char>(rooms, 0));
        std::vector<char> seen(rooms, 0);
        for (std::size_t r = 0; r < rooms; ++r) {
            const LevelRoom& room = image.Rooms[r];
            for (std::size_t p = 0, n = InUse(room.PortalCount, room.Portals); p < n; ++p) {
                const long long to = room.Portals[p].AdjoiningRoom;
                if (RoomExists(to) && to != (long long)r)
                    leadsTo[r][to] = seen[to] = 1;
            }
        }
        for (std::size_t r = 0; r < rooms; ++r) {
            const LevelRoom& room = image.Rooms[r];
            if (rooms > 1 && !seen[r])
                Warn("room", -1, "no portal of another room leads into it, so it is never seen from outside", int(r));
            for (std::size_t p = 0, n = InUse(room.PortalCount, room.Portals); p < n; ++p) {
                const long long to = room.Portals[p].AdjoiningRoom;
                if (RoomExists(to) && to != (long long)r && !leadsTo[to][r])
                    Warn("portal", (long long)p, "leads into room " + Num(to + 1) +
                                                     ", which has no portal back: a one-way portal",
                         int(r));
            }
        }
        for (std::size_t i = 0; i < items; ++i) {
            long long room = 0;
            const Position at = ItemPosition(i, room);
            bool inside = false;
            for (std::size_t r = 0; r < rooms && !inside; ++r)
                inside = InsideFloorPlan(image.Rooms[r], at.X, at.Z) &&
                         at.Y >= image.Rooms[r].YTop && at.Y <= image.Rooms[r].YBottom;
            if (!inside)
                Warn("item", (long long)i, "stands at x " + Num(at.X) + ", y " + Num(at.Y) +
                                               ", z " + Num(at.Z) + ", outside every room");
        }
    }
};

} // namespace

bool InsideFloorPlan(const LevelRoom& room, long long x, long long z) {
    return x >= room.X && x < room.X + 1024LL * room.Grid.SectorsX && z >= room.Z &&
           z < room.Z + 1024LL * room.Grid.SectorsZ;
}

std::vector<LevelFault> CheckLevel(const LevelImage& image) {
    Checker checker{image};
    checker.Run();
    return std::move(checker.found);
}

std::string FaultText(const LevelFault& f) {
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
    LevelSummary s;
    s.Rooms = InUse(image.RoomCount, image.Rooms);
    for (std::size_t r = 0; r < s.Rooms; ++r) {
        const LevelRoom& room = image.Rooms[r];
        s.Vertices += InUse(room.VertexCount, room.VerticesTr1);
        s.Faces += InUse(room.RectangleCount, room.Rectangles) +
                   InUse(room.TriangleCount, room.Triangles);
    }
    s.Boxes = UsesTr2Form(image.LevelVersion) ? InUse(image.BoxCount, image.BoxesTr2)
                                              : InUse(image.BoxCount, image.BoxesTr1);
    s.FloorDataWords = InUse(image.FloorDataCount, image.FloorData);
    return s;
}
