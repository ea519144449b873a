#pragma once

// The flags of a game room (the low byte of LevelRoom::RoomFlags) that the
// build sets from the project's flag bytes and the rules that read them.

#include "level_image.h"

#include <cstdint>

enum RoomFlag : uint8_t {
    RoomFlagWater = 0x01,
    RoomFlagSky = 0x08,
    RoomFlagWindRain = 0x20, // wind in TR2, rain in TR3
    RoomFlagSwamp = 0x80,    // TR3
};

inline bool HasRoomFlag(const LevelRoom& room, RoomFlag flag) {
    return (room.RoomFlags[0] & flag) != 0;
}

inline bool ContainsWater(const LevelRoom& room) {
    return HasRoomFlag(room, RoomFlagWater);
}

// Water and swamp rooms show their ceiling from above as well (their surface
// seen from below and from above), in every game.
constexpr bool CeilingIsDoubleSided(bool water, bool swamp) {
    return water || swamp;
}
