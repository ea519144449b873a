#include "tr2_forms.h"

#include <cstring>

void DeriveTr2Forms(LevelImage& image) {
    const bool tr3 = image.LevelVersion == LevelVersionTr3;
    for (int r = 0; r < image.RoomCount; ++r) {
        LevelRoom& room = image.Rooms[r];
        const bool wet = (room.RoomFlags[0] & 0x01) || (room.RoomFlags[0] & 0x80);
        for (int v = 0; v < room.VertexCount && v < static_cast<int>(MaxVertices); ++v) {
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
                to.Colour = static_cast<uint16_t>((c << 10) | (c << 5) | c);
                to.Attributes = wet ? 0x2000 : 0x0010;
            } else {
                to.Colour = 0xFFFF;
                to.Attributes = 0;
            }
        }
    }
    for (int r = 0; r < image.RoomCount; ++r) {
        image.Rooms[r].LightWord1 = tr3 ? 0 : static_cast<int16_t>(0xFFFF);
        image.Rooms[r].LightWord2 = 3;
    }
    for (int i = 0; i < image.ItemCount && i < static_cast<int>(MaxItems); ++i) {
        const ItemTr1& from = image.ItemsTr1[i];
        ItemTr2& to = image.ItemsTr2[i];
        to = ToItemTr2(from, to.Intensity2); // the base level's second intensity stays
    }
    for (int b = 0; b < image.BoxCount && b < static_cast<int>(MaxBoxes); ++b) {
        const BoxTr1& from = image.BoxesTr1[b];
        BoxTr2& to = image.BoxesTr2[b];
        to.Zmin = static_cast<uint8_t>(from.Zmin / 1024);
        to.Zmax = static_cast<uint8_t>(from.Zmax / 1024);
        to.Xmin = static_cast<uint8_t>(from.Xmin / 1024);
        to.Xmax = static_cast<uint8_t>(from.Xmax / 1024);
        to.TrueFloor = from.TrueFloor;
        to.OverlapIndex = from.OverlapIndex;
    }
    for (int z = 0; z < image.ZoneCount && z < static_cast<int>(MaxBoxes); ++z)
        std::memset(&image.ZonesTr2[z], 0, sizeof(ZoneTr2));
}
