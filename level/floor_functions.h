#pragma once

// A sector's floor data list taken apart into its functions and put back
// together word for word. Every bit the games do not give a meaning to is
// carried along, so decoding and encoding a list gives back its exact words.
//
// Entry word: function in bits 0-4 (TR1 and TR2 read the whole low byte),
// sub-function in bits 8-14, bit 15 on the last entry of the list.
// Trigger: entry (type in bits 8-13), setup word (timer 0-7, one-shot 8, mask
// 9-13), the item word for switch, key and pickup triggers (item in 0-9), then
// actions (parameter 0-9, action 10-14, bit 15 on the last); a camera action
// is followed by an extra word (seconds 0-7, once 8, glide 9-13) whose bit 15
// then ends the run.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <string>
#include <vector>

enum class FloorKind : uint8_t {
    Portal,        // 1: the room beside, in the operand
    FloorSlant,    // 2
    CeilingSlant,  // 3
    Trigger,       // 4
    Kill,          // 5: kills Lara on the floor or in the water
    Climb,         // 6 (TR2, TR3): walls in bits 8-11 of the entry word
    FloorSplit,    // 7, 8, 11-14 (TR3): triangulated floor
    CeilingSplit,  // 9, 10, 15-18 (TR3)
    Monkey,        // 19 (TR3): monkey-swing ceiling
    MinecartLeft,  // 20 (TR3)
    MinecartRight, // 21 (TR3)
    Unknown,       // a function the level's game does not have
};

enum : int {
    TriggerTypeTrigger = 0,
    TriggerTypePad = 1,
    TriggerTypeSwitch = 2,
    TriggerTypeKey = 3,
    TriggerTypePickup = 4,
    TriggerTypeHeavy = 5,
    TriggerTypeAntipad = 6,
    TriggerTypeCombat = 7,
    TriggerTypeDummy = 8,
    TriggerTypeAntitrigger = 9, // TR2, TR3
};

enum : int {
    ActionObject = 0,
    ActionCamera = 1,
    ActionCurrent = 2,
    ActionFlipMap = 3,
    ActionFlipOn = 4,
    ActionFlipOff = 5,
    ActionLookAt = 6,
    ActionEndLevel = 7,
    ActionSoundtrack = 8,
    ActionFlipEffect = 9,
    ActionSecret = 10,
    ActionClearBodies = 11, // TR2, TR3
};

// Climb walls, as bits of the entry word's sub-function.
enum : int { ClimbPlusZ = 1, ClimbPlusX = 2, ClimbMinusZ = 4, ClimbMinusX = 8 };

struct TriggerAction {
    int Action = ActionObject;
    int Parameter = 0;      // item, camera, flip slot, track, effect or secret
    // The camera's extra word.
    int Seconds = 0;
    bool Once = false;
    int Glide = 0;
    uint16_t ExtraSpare = 0; // bit 14 of the extra word
};

struct TriggerSetup {
    int Type = TriggerTypeTrigger;
    int Timer = 0;
    bool OneShot = false;
    int Mask = 0x1F;
    uint16_t SetupSpare = 0; // bits 14-15 of the setup word
    int Item = 0;            // switch, key and pickup triggers
    uint16_t ItemSpare = 0;  // bits 10-15 of the item word
    std::vector<TriggerAction> Actions;
};

struct FloorFunction {
    FloorKind Kind = FloorKind::Unknown;
    uint16_t Head = 0;    // the entry word without its end bit
    uint16_t Operand = 0; // portal room, slant or split corners
    TriggerSetup Trigger;
    // Unknown: the words from this entry to the end of what could be read,
    // written back as they were (end bits and all).
    std::vector<uint16_t> Raw;
};

struct FloorFunctionList {
    std::vector<FloorFunction> Functions;
    // Empty when the list ends with its end bit; else why it does not, found
    // at word FaultAt. Functions before the fault are kept.
    std::string Fault;
    std::size_t FaultAt = 0;
};

// True for triggers whose setup word is followed by the item they belong to.
bool TriggerHasItem(int type);
// The function code of an entry word, masked as the level's game masks it.
int FloorFunctionCode(uint16_t entry, int32_t levelVersion);
FloorKind KindOfFunction(int code, int32_t levelVersion);
// Portals, slants and TR3 splits: what the build makes from the rooms' shape.
bool IsGeometry(FloorKind kind);

// Decodes the list starting at word `start`, reading no further than `end`
// (at most `count`). An unknown function takes every word up to `end`.
FloorFunctionList DecodeFloorFunctions(const uint16_t* words, std::size_t end, std::size_t start,
                                       int32_t levelVersion);

// Why a list could not be read to its end bit, and where; empty Fault when it
// could.
struct FloorListFault {
    std::string Fault;
    std::size_t FaultAt = 0;
};

// Decodes the same list function by function into `scratch`, handing each to
// `use` as it is read. `scratch` is filled anew for every function but keeps
// its memory, so a caller that only looks at the functions (the checker, the
// restore comparing geometry) reads thousands of lists without allocating.
// What a visit hands each function to: a callable borrowed for the length of
// the call. Unlike std::function it never allocates, whatever the callable
// captures, which matters when thousands of lists are visited.
class FloorFunctionUse {
public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FloorFunctionUse>>>
    FloorFunctionUse(F&& use) // implicit: made from any callable, as a std::function is
        : object_(const_cast<void*>(static_cast<const void*>(&use))),
          call_([](void* object, FloorFunction& f) { (*static_cast<std::remove_reference_t<F>*>(object))(f); }) {}
    void operator()(FloorFunction& f) const { call_(object_, f); }

private:
    void* object_;
    void (*call_)(void*, FloorFunction&);
};

FloorListFault VisitFloorFunctions(const uint16_t* words, std::size_t end, std::size_t start,
                                   int32_t levelVersion, FloorFunction& scratch,
                                   FloorFunctionUse use);

// The words of a list: end bit on the last entry (and on the last action or
// its camera word of a trigger), cleared elsewhere. An Unknown entry is
// written raw and should be last.
std::vector<uint16_t> EncodeFloorFunctions(const std::vector<FloorFunction>& functions);

// Entries built from their fields.
FloorFunction MakeFunction(FloorKind kind, uint16_t head, uint16_t operand = 0);
FloorFunction MakeTrigger(const TriggerSetup& setup);

// The highest trigger type and the highest action the level's game has
// (items-and-triggers.md 6.4, 6.5): TR1 types 0 to 8 and actions 0 to 10;
// TR2 and TR3 add the antitrigger (type 9) and clear bodies (action 11).
// Higher numbers belong to later games. (floor_data_list.h names a few of
// these actions too, for the readers that use it.)
int LastTriggerType(int32_t levelVersion);
int LastTriggerAction(int32_t levelVersion);
