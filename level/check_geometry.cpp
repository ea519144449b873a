/*
 * Holds one room's mesh, portals, alternate room and placed statics to the tables they refer to,
 * and reports each reference that leads nowhere as a fault on the context. Both entry points take
 * a room index that must be valid, since they index the room list with it unchecked. The context's
 * texture totals, room count and static mesh IDs are only read here, so they must be filled in
 * beforehand.
 */
#include "check_context.h"
#include "check_rules.h"

namespace check {
namespace {

// One face can give two faults, one for its corners and one for its texture, as the two tests are
// independent. `corners` must hold at least `n` entries.
void CheckFace(CheckContext& c, const char* kind, std::size_t index, const uint16_t* corners,
               int n, uint16_t texture, std::size_t vertices, int r) {
    for (int k = 0; k < n; ++k)
        if (corners[k] >= vertices) {
            c.Fault(kind, index, "names vertex " + Num(corners[k]) + ", the room has " +
                                     Num((long long)vertices) + " vertices", r);
            // The first bad corner is enough to name the face.
            break;
        }
    // TR3 marks double-sided faces in the texture's top bit; TR2 reads the
    // whole word as the texture and TR1 has no such faces.
    const bool tr3 = c.image.LevelVersion >= LevelVersionTr3;
    // In TR3 the word 0x8005 becomes texture 5; in TR1 it stays 32773 and has to pass the count
    // test below as it is.
    const uint16_t t = tr3 ? (texture & 0x7FFF) : texture;
    if (c.image.LevelVersion == LevelVersionTr2 && (texture & 0x8000))
        c.Fault(kind, index, "texture word " + Num(texture) +
                                 " sets bit 15, which only TR3 reads as double-sided", r);
    else if (t >= c.objectTextures)
        c.Fault(kind, index, "uses object texture " + Num(t) + ", the level has " +
                                 Num((long long)c.objectTextures), r);
}

} // namespace

void CheckRoomMesh(CheckContext& c, int r) {
    const LevelRoom& room = c.image.Rooms[r];
    // Faces and sprites below are all held to this count, so it has to come first.
    const std::size_t vertices =
        c.tr2 ? c.Counted(room.VertexCount, room.VerticesTr2, "vertex", r)
              : c.Counted(room.VertexCount, room.VerticesTr1, "vertex", r);
    const std::size_t rectangles = c.Counted(room.RectangleCount, room.Rectangles, "rectangle", r);
    for (std::size_t i = 0; i < rectangles; ++i)
        CheckFace(c, "rectangle", i, room.Rectangles[i].Vertices, 4, room.Rectangles[i].Texture,
                  vertices, r);
    const std::size_t triangles = c.Counted(room.TriangleCount, room.Triangles, "triangle", r);
    for (std::size_t i = 0; i < triangles; ++i)
        CheckFace(c, "triangle", i, room.Triangles[i].Vertices, 3, room.Triangles[i].Texture,
                  vertices, r);
    const std::size_t sprites = c.Counted(room.SpriteCount, room.Sprites, "sprite", r);
    for (std::size_t i = 0; i < sprites; ++i) {
        const uint8_t* s = room.Sprites[i].Bytes;
        // Both words are read signed, so 0xFFFF is -1 and needs the test below zero; face corners
        // are unsigned and need only the upper bound.
        const long long vertex = I16(s), texture = I16(s + 2);
        if (vertex < 0 || vertex >= (long long)vertices)
            c.Fault("sprite", i, "names vertex " + Num(vertex) + ", the room has " +
                                     Num((long long)vertices) + " vertices", r);
        if (texture < 0 || texture >= (long long)c.spriteTextures)
            c.Fault("sprite", i, "names sprite texture " + Num(texture) + ", the level has " +
                                     Num((long long)c.spriteTextures), r);
    }

    const std::size_t portals = c.Counted(room.PortalCount, room.Portals, "portal", r);
    for (std::size_t i = 0; i < portals; ++i) {
        const long long to = room.Portals[i].AdjoiningRoom;
        // Messages number rooms from one: index 4 is reported as room 5.
        if (!c.RoomExists(to))
            c.Fault("portal", i, "leads into room " + Num(to + 1) + ", the level has " +
                                     RoomRange(c.rooms), r);
        // The games draw room after room through the portals; one into its
        // own room sends them round the same room again.
        else if (to == r)
            c.Fault("portal", i, "leads into its own room", r);
    }
}

// An alternate room of -1 means the room has none and passes without a fault.
void CheckRoomContents(CheckContext& c, int r) {
    const LevelRoom& room = c.image.Rooms[r];
    // The flip map swaps each room with its alternate: one that is its own
    // alternate never changes, and the flip the level was made for never
    // happens.
    if (room.AlternateRoom != -1 && (!c.RoomExists(room.AlternateRoom) || room.AlternateRoom == r))
        c.Fault("alternate room", -1,
                "its alternate room is room " + Num(room.AlternateRoom + 1) +
                    (room.AlternateRoom == r ? ", its own room"
                                             : ", the level has " + RoomRange(c.rooms)),
                r);

    const std::size_t placed = c.tr2 ? c.Counted(room.StaticCount, room.StaticsTr2, "static", r)
                                     : c.Counted(room.StaticCount, room.StaticsTr1, "static", r);
    // The returned light count is dropped, as no light is looked at one by one.
    if (c.tr2)
        c.Counted(room.LightCount, room.LightsTr2, "light", r);
    else
        c.Counted(room.LightCount, room.LightsTr1, "light", r);
    for (std::size_t i = 0; i < placed; ++i) {
        // The ID sits two bytes later in the TR2 form, at byte 18 instead of 16, so this choice
        // must match the array counted above.
        const uint16_t id = c.tr2 ? U16(room.StaticsTr2[i].Bytes + 18)
                                  : U16(room.StaticsTr1[i].Bytes + 16);
        // Statics name their mesh by ID, not by position in a table, hence a lookup and not a
        // range test.
        if (!c.staticMeshIds.count(id))
            c.Fault("static", i, "shows static mesh " + Num(id) + ", which the level does not have",
                    r);
    }
}

} // namespace check
