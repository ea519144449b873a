#pragma once

// What the level checker's rules share: the image, the counts of its tables
// as far as they can be trusted, and the list of findings. Each area of rules
// (sectors and floor data, geometry, objects and animations, navigation,
// placement, limits) lives in a file of its own and only adds findings here;
// `CheckLevel` runs them in the order of check_rules.h.
//
// Why a fault is one: most rules find an index, an offset or a count that
// the games follow without a bounds check (a face's vertex, a texture, a
// trigger's item or camera, a sector's box or floor data, a mesh pointer, an
// animation's frames, a sound's sample): past its table the game reads
// memory that is not the table, and crashes or draws, plays or walks on
// garbage. A rule with another reason says it where it stands. What the
// games' own levels hold is at most a warning.
//
// Every loop is bounded by a table's count AND the table's real size, so an
// image with any counts at all is checked without reading outside it: the
// checker runs on whatever a damaged file or a fuzzer put into the image.

#include "floor_data_list.h"
#include "level_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

namespace check {

inline uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline int16_t I16(const uint8_t* p) {
    return static_cast<int16_t>(U16(p));
}
inline uint32_t U32(const uint8_t* p) {
    return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16;
}
inline int32_t I32(const uint8_t* p) {
    return static_cast<int32_t>(U32(p));
}

inline std::string Num(long long n) {
    return std::to_string(n);
}

// "0x8204": a floor data word as the format notes write it.
inline std::string HexWord(unsigned word) {
    static const char* const digits = "0123456789ABCDEF";
    std::string text = "0x0000";
    for (int i = 0; i < 4; ++i)
        text[2 + i] = digits[(word >> (12 - 4 * i)) & 0xF];
    return text;
}

// "value is beyond the count what".
inline std::string Beyond(long long value, std::size_t count, const char* what) {
    return Num(value) + " is beyond the " + Num(static_cast<long long>(count)) + " " + what;
}

// Entries of a table in use: its count, bounded by what the table holds.
template <typename C, typename T> std::size_t InUse(C count, const T& table) {
    const long long n = static_cast<long long>(count);
    return n <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), std::size(table));
}

// "rooms 1 to 20", or "no rooms".
inline std::string RoomRange(std::size_t rooms) {
    return rooms == 0 ? "no rooms" : "rooms 1 to " + Num(static_cast<long long>(rooms));
}

struct Position {
    long long X, Y, Z;
};

struct CheckContext {
    explicit CheckContext(const LevelImage& checked);

    const LevelImage& image;
    std::vector<LevelFault> found;
    bool tr2 = false; // the TR2 form of items, boxes, vertices and statics (TR2 and TR3)
    std::size_t rooms = 0, floorData = 0, items = 0, cameras = 0, boxes = 0, overlaps = 0,
                objectTextures = 0, spriteTextures = 0;
    std::vector<char> listChecked;     // per floor data word: a list starting there was read
    std::vector<char> overlapsChecked; // per overlap word: a list starting there was read
    std::vector<char> sinkCameras;     // cameras that currents pull towards
    std::vector<int> wallLinkOf;       // per floor data word: a list's portal room, -1 none, -2 unread
    std::unordered_set<uint32_t> staticMeshIds;
    FloorDataList list; // read into again for every list, so its memory is kept

    void Add(bool warning, std::string table, long long index, int room, int sector,
             std::string what);
    void Fault(std::string table, long long index, std::string what, int room = -1,
               int sector = -1) {
        Add(false, std::move(table), index, room, sector, std::move(what));
    }
    void Warn(std::string table, long long index, std::string what, int room = -1,
              int sector = -1) {
        Add(true, std::move(table), index, room, sector, std::move(what));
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
    std::string FloorPlanText(int room) const;
    Position ItemPosition(std::size_t i, long long& room) const;
};

} // namespace check
