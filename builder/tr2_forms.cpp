/*
 * Fills the TR2 vertex, item and box records of a level image from its TR1 tables. Each pass
 * limits the stored count to the source table's size, resizes the target to match and converts
 * record by record, so the TR1 tables, room flags and level version must be set before the call.
 * The version affects only the rooms; items and boxes convert alike for all.
 */
#include "tr2_forms.h"

#include "../level/room_flags.h"

#include <algorithm>
#include <cstring>

void DeriveTr2Forms(LevelImage& image) {
    const bool tr3 = image.LevelVersion == LevelVersionTr3;
    const std::size_t rooms = std::min<std::size_t>(image.RoomCount, image.Rooms.size());
    for (std::size_t r = 0; r < rooms; ++r) {
        LevelRoom& room = image.Rooms[r];
        const bool wet = HasRoomFlag(room, RoomFlagWater) || HasRoomFlag(room, RoomFlagSwamp);
        const std::size_t vertices = std::min<std::size_t>(room.VertexCount, room.VerticesTr1.size());
        room.VerticesTr2.resize(vertices);
        for (std::size_t v = 0; v < vertices; ++v) {
            const VertexTr1& from = room.VerticesTr1[v];
            VertexTr2& to = room.VerticesTr2[v];
            to.X = from.X;
            to.Y = from.Y;
            to.Z = from.Z;
            to.Light = from.Light;
            if (tr3) {
                // TR3 lights vertices by a 15-bit colour: the editor's light
                // 0..31 turned into a grey, brightest at 0.
                const uint16_t c =
                    static_cast<uint16_t>(31 - (static_cast<uint16_t>(from.Light) >> 8));
                // The same value fills all three five-bit channels: light 16 * 256 gives c = 15
                // and so 0x3DEF.
                to.Colour = static_cast<uint16_t>((c << 10) | (c << 5) | c);
                to.Attributes = wet ? 0x2000 : 0x0010;
            } else {
                to.Colour = 0xFFFF;
                to.Attributes = 0;
            }
        }
        room.LightWord1 = tr3 ? 0 : static_cast<int16_t>(0xFFFF);
        room.LightWord2 = 3;
    }
    // A negative count means no items; converted to size_t it would turn huge and the minimum
    // would pick the whole table.
    const std::size_t items =
        image.ItemCount < 0 ? 0 : std::min<std::size_t>(image.ItemCount, image.ItemsTr1.size());
    // Resizing keeps the records already present, whose Intensity2 the loop reads before
    // overwriting them.
    image.ItemsTr2.resize(items);
    for (std::size_t i = 0; i < items; ++i) {
        ItemTr2& to = image.ItemsTr2[i];
        to = ToItemTr2(image.ItemsTr1[i], to.Intensity2); // the base level's second intensity stays
    }
    const std::size_t boxes =
        image.BoxCount < 0 ? 0 : std::min<std::size_t>(image.BoxCount, image.BoxesTr1.size());
    image.BoxesTr2.resize(boxes);
    for (std::size_t b = 0; b < boxes; ++b) {
        const BoxTr1& from = image.BoxesTr1[b];
        BoxTr2& to = image.BoxesTr2[b];
        // World units become whole sectors of 1024 with the remainder dropped: 3072 gives 3, and
        // so does 4095.
        to.Zmin = static_cast<uint8_t>(from.Zmin / 1024);
        to.Zmax = static_cast<uint8_t>(from.Zmax / 1024);
        to.Xmin = static_cast<uint8_t>(from.Xmin / 1024);
        to.Xmax = static_cast<uint8_t>(from.Xmax / 1024);
        to.TrueFloor = from.TrueFloor;
        to.OverlapIndex = from.OverlapIndex;
    }
    // The zones need no second form: the box builder writes them in the
    // level version's arrays.
}
