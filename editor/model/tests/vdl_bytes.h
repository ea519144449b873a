#pragma once

// Assembles project file bytes field by field, the way the file's tables lay
// them out, without the project code: the tests compare the writer's output
// with these bytes and feed them to the reader.

#include "fixture_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

struct VdlHeader {
    int Version = 3;
    std::string Description, Comment, BaseLevel, Items, Mesh, Output;
    int CurrentRoom = 1;
    int RoomCount = 0;
};

inline FixtureBytes HeaderBytes(const VdlHeader& h) {
    FixtureBytes b;
    b.Str("Quillan Vdl file", 16).U8(h.Version);
    b.Str(h.Description, 100).Str(h.Comment, 250).Str(h.BaseLevel, 100);
    if (h.Version >= 3)
        b.Str(h.Items, 100).Str(h.Mesh, 100);
    if (h.Version >= 2)
        b.Str(h.Output, 100);
    return b.U8(h.CurrentRoom).U8(h.RoomCount);
}

struct VdlSector { // a LevelSector
    int FloorData = 0, Box = 0xFFFF, Below = 255, Floor = 0, Above = 255, Ceiling = 0;
};

inline FixtureBytes SectorBytes(const VdlSector& s) {
    FixtureBytes b;
    return b.U16(s.FloorData)
        .U16(s.Box)
        .U8(s.Below)
        .U8(s.Floor & 0xFF)
        .U8(s.Above)
        .U8(s.Ceiling & 0xFF);
}

struct VdlRoomSector {
    int FloorShape = 1, CeilingShape = 1, FloorSlope = 0, CeilingSlope = 0;
    int32_t FloorTex[5] = {};   // front, back, top, left, right
    int FloorLights[5] = {};    // front, back, left, right, top
    int32_t CeilingTex[5] = {}; // front, back, bottom, left, right
    int CeilingLights[5] = {};
    int32_t LinkKind = 0;
};

inline FixtureBytes RoomSectorBytes(const VdlRoomSector& s) {
    FixtureBytes b;
    b.U8(s.FloorShape).U8(s.CeilingShape).U8(s.FloorSlope).U8(s.CeilingSlope);
    for (int32_t t : s.FloorTex)
        b.I32(t);
    for (int l : s.FloorLights)
        b.U8(l);
    for (int32_t t : s.CeilingTex)
        b.I32(t);
    for (int l : s.CeilingLights)
        b.U8(l);
    b.Zeros(4).I32(s.LinkKind).Zeros(40);
    return b;
}

struct VdlPortal {
    int Side = 1, Target = 1;
    int32_t Width = 1, Height = 1, AnchorZ = 1, AnchorX = 1;
};

struct VdlRoom {
    int32_t MapX = 0, MapZ = 0;
    std::string Name = "Room";
    int Floor = 127, Ceiling = 139;
    int Textures[10] = {}; // as stored: 16-bit
    int RoomLight = 16;
    int32_t ItemLight = 16;
    int Water = 0, WindRain = 0, Swamp = 0, Sky = 0;
    int SectorsZ = 3, SectorsX = 3;
    // The records in use, in index order; missing ones are filled with defaults.
    std::vector<VdlSector> Sectors;
    std::vector<VdlRoomSector> RoomSectors;
    std::vector<VdlPortal> Portals;
    int PortalCountOverride = -1; // >= 0: write this count instead
    // A flip partner's link: the first two bytes of the room's end padding.
    int FlipBase = 0, FlipSlot = 0;
};

inline FixtureBytes RoomBytes(const VdlRoom& r, int version) {
    FixtureBytes b;
    b.I32(r.MapX).I32(r.MapZ).Str(r.Name, 20).U8(r.Floor).U8(r.Ceiling);
    for (int t : r.Textures)
        b.U16(t);
    b.U8(r.RoomLight).I32(r.ItemLight).U8(r.Water);
    if (version >= 2)
        b.U8(r.WindRain).U8(r.Swamp);
    if (version >= 3)
        b.U8(r.Sky).Zeros(2);
    b.U16(r.SectorsZ).U16(r.SectorsX);
    const std::size_t n = static_cast<std::size_t>(r.SectorsZ) * r.SectorsX;
    for (std::size_t i = 0; i < n; ++i)
        b.Append(SectorBytes(i < r.Sectors.size() ? r.Sectors[i] : VdlSector{}).Bytes);
    for (std::size_t i = 0; i < n; ++i)
        b.Append(
            RoomSectorBytes(i < r.RoomSectors.size() ? r.RoomSectors[i] : VdlRoomSector{}).Bytes);
    b.I32(r.PortalCountOverride >= 0 ? r.PortalCountOverride
                                     : static_cast<int32_t>(r.Portals.size()));
    for (const VdlPortal& p : r.Portals)
        b.U8(p.Side).U16(p.Target).I32(p.Width).I32(p.Height).I32(p.AnchorZ).I32(p.AnchorX);
    return b.U8(r.FlipBase).U8(r.FlipSlot).Zeros(38);
}

// A whole file: header, the rooms, the 40 closing zero bytes.
inline std::vector<uint8_t> VdlFile(VdlHeader header, const std::vector<VdlRoom>& rooms) {
    if (header.RoomCount == 0)
        header.RoomCount = static_cast<int>(rooms.size());
    FixtureBytes b = HeaderBytes(header);
    for (const VdlRoom& r : rooms)
        b.Append(RoomBytes(r, header.Version).Bytes);
    return b.Zeros(40).Bytes;
}
