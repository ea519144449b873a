/*
 * Reduces a project to one 64-bit number by feeding its header fields, then its rooms in use,
 * through a single Hasher whose Value carries over from field to field. The result depends on the
 * order of the calls, and a field left out here can change without the fingerprint showing it.
 */
#include "project_fingerprint.h"

#include <algorithm>

namespace {

// FNV-1a over the fields one by one: hashing whole records would take in
// their padding bytes, whose contents are not part of the project.
struct Hasher {
    uint64_t Value = 14695981039346656037ull;

    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            Value = (Value ^ bytes[i]) * 1099511628211ull;
        }
    }
    // Hashes the value's bytes as they lie in memory, so T must have no padding.
    template <typename T> void Field(const T& value) { Bytes(&value, sizeof value); }
    template <std::size_t N> void Text(const ShortString<N>& text) {
        const std::size_t length = std::min<std::size_t>(text.Length, N);
        // The length goes in before the characters, so "ab" then "c" feeds different bytes than
        // "a" then "bc".
        Field(static_cast<uint8_t>(length));
        Bytes(text.Chars, length);
    }
};

void HashRoom(Hasher& h, const Room& room) {
    h.Field(room.MapX);
    h.Field(room.MapZ);
    h.Text(room.Name);
    h.Field(room.DefaultFloor);
    h.Field(room.DefaultCeiling);
    h.Field(room.DefaultTextures);
    h.Field(room.RoomLight);
    h.Field(room.ItemLight);
    h.Field(room.Water);
    h.Field(room.WindRain);
    h.Field(room.Swamp);
    h.Field(room.Sky);
    h.Field(room.Reserved);
    h.Field(room.Grid.SectorsZ);
    h.Field(room.Grid.SectorsX);
    // Widened before multiplying, since two uint16_t values multiply as int and 65535 * 65535
    // would overflow; the cap keeps the reads inside the arrays.
    const std::size_t sectors =
        std::min<std::size_t>(std::size_t{room.Grid.SectorsZ} * room.Grid.SectorsX, MaxSectors);
    h.Bytes(room.Grid.Sectors, sectors * sizeof(LevelSector));
    h.Bytes(room.RoomSectors, sectors * sizeof(RoomSector));
    h.Field(room.PortalCount);
    // The raw count is hashed above, but a count of -1 reads no views.
    const int portals = std::clamp(room.PortalCount, 0, MaxPortalViews);
    h.Bytes(room.Portals, static_cast<std::size_t>(portals) * sizeof(PortalView));
    h.Field(room.FlipBase);
    h.Field(room.FlipSlot);
}

} // namespace

uint64_t ProjectFingerprint(const Project& project) {
    Hasher h;
    h.Text(project.Description);
    h.Text(project.Comment);
    h.Text(project.BaseLevelPath);
    h.Text(project.ItemsPath);
    h.Text(project.MeshPath);
    h.Text(project.OutputPath);
    h.Field(project.Navigation);
    h.Field(project.CurrentRoom);
    h.Field(project.RoomCount);
    const int rooms = std::min<int>(project.RoomCount, MaxProjectRooms);
    for (int i = 0; i < rooms; ++i) {
        HashRoom(h, project.Rooms[i]);
    }
    return h.Value;
}
