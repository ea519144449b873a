#pragma once

// The level checker: everything that would keep a level from loading or
// running in the game, found in a LevelImage before anyone writes it, and the
// warnings about what loads but is hard to play.
//
// Every finding says where (room, sector, table and entry) and what. Rooms
// and sectors are counted from 1, as the editor and the items file show them
// (a sector also gives its editor column x and row z); table entries from 0,
// as the level's own indices name them.

#include "level_image.h"

#include <cstddef>
#include <string>
#include <vector>

struct LevelFault {
    bool Warning = false; // loads, but hard to play
    std::string Table;    // the kind of entry: "sector", "floor data", "rectangle", "item", ...
    long long Index = -1; // the entry of Table, -1 for the table as a whole
    int Room = -1;        // 0-based room the finding is in, -1 when none
    int Sector = -1;      // 0-based sector of that room, -1 when none
    int SectorX = 0, SectorZ = 0; // the sector's 1-based editor column and row
    std::string What;
};

// Every fault and warning of the level, faults of one room together.
std::vector<LevelFault> CheckLevel(const LevelImage& image);

// Only the rules of the tables the objects and sounds need (meshes,
// animations, models, textures, the palette, sounds) and the game's limits:
// what a level keeps of another it is built on, checked without its rooms.
std::vector<LevelFault> CheckObjectAndSoundTables(const LevelImage& image);

// The rules a level's navigation data keeps when it was built for creatures
// to find their way (the build's navigation choice): every walkable sector
// lies in its box at its floor height, the overlaps are symmetric and list
// only touching boxes, the zones agree with the step limits of their arrays,
// and the counts stay within the game's limits. Asked for, not run on every
// level: original levels list overlaps one way where a step is too high to
// climb back, and the one-box-per-height navigation lets every box list
// every other.
std::vector<LevelFault> CheckNavigationData(const LevelImage& image);

// One line: "room 3, sector 17 (x 2, z 5): floor data index 40000 is beyond
// the 1234 words of floor data".
std::string FaultText(const LevelFault& fault);

std::size_t CountFaults(const std::vector<LevelFault>& findings); // warnings not counted

// True when (x, z) lies on the room's sectors, its border ring included.
bool InsideFloorPlan(const LevelRoom& room, long long x, long long z);

// The size of a level in the terms of the checker's report.
struct LevelSummary {
    std::size_t Rooms = 0, Vertices = 0, Faces = 0, Boxes = 0, FloorDataWords = 0;
};
LevelSummary SummarizeLevel(const LevelImage& image);
