#pragma once

// A sector's floor data list as the games read it: a run of entries, each a
// setup word (function in bits 0-4, bit 15 on the last entry) and the words
// its function takes. Triggers carry a trigger word and a run of action words
// (operand in bits 0-9, action in bits 10-14, bit 15 on the last); a camera
// action is followed by one more word, whose bit 15 then ends the run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum : int {
    FloorFunctionPortal = 1,
    FloorFunctionFloorSlant = 2,
    FloorFunctionCeilingSlant = 3,
    FloorFunctionTrigger = 4,
};

enum : int {
    TriggerActionObject = 0,
    TriggerActionCamera = 1,
    TriggerActionCurrent = 2, // an underwater current towards a sink camera
    TriggerActionLookAt = 6,
};

struct FloorDataEntry {
    std::size_t At = 0; // index of the setup word
    int Function = 0;
    std::size_t Words = 0; // setup word included
};

struct FloorDataAction {
    std::size_t At = 0;    // index of the action word
    std::size_t Entry = 0; // the trigger it belongs to, an index into Entries
    int Action = 0;
    int Operand = 0;
};

struct FloorDataList {
    std::vector<FloorDataEntry> Entries;
    std::vector<FloorDataAction> Actions;
    std::vector<std::size_t> Portals; // indices of portal entries' room words
    // Empty when the list is well formed; else why the games cannot read it,
    // found at word FaultAt. Entries read before the fault are kept.
    std::string Fault;
    std::size_t FaultAt = 0;
};

// The highest floor data function a level version knows: TR1 has 1 to 5, TR2
// adds 6 (climbable walls), TR3 7 to 21.
int LastFloorFunction(int32_t levelVersion);

// Reads the list that starts at word `start` of the `count` words. Never
// reads outside them.
FloorDataList ReadFloorDataList(const uint16_t* words, std::size_t count, std::size_t start,
                                int32_t levelVersion);
// The same into `list`, whose memory is kept: a loop over thousands of lists
// (a level's triggers) reads them all without allocating.
void ReadFloorDataList(const uint16_t* words, std::size_t count, std::size_t start,
                       int32_t levelVersion, FloorDataList& list);
