#pragma once

// The items document: everything of a level that the items file (ITM)
// carries, held field by field so the editor can place and change it, and
// written back to the very bytes it was read from when nothing changed.
//
// The file has no version: its items, lights and static meshes take the
// record form of the base level (TR1 form for TR1 and TR1 Gold levels, TR2
// form for TR2 and TR3). The document keeps the fields of the wider TR2 form;
// a TR1 record fills the first of each pair and writes only that one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ItemsForm { Tr1, Tr2 };

struct PlacedItem {
    int16_t Type = 0;
    int16_t Room = 0; // 0-based
    int32_t X = 0, Y = 0, Z = 0;
    int16_t Angle = 0;          // 65536 units a full turn; 0 faces +Z
    int16_t Intensity1 = -1;    // -1: lit by the room's lights
    int16_t Intensity2 = -1;    // TR2 form only
    uint16_t Flags = 0;
    bool operator==(const PlacedItem&) const = default;
};

// The player's object type, the same in every game.
constexpr int16_t LaraType = 0;

// The item flags word as the games read it at level start.
constexpr uint16_t ItemInvisible = 0x0100;
constexpr uint16_t ItemActivationMask = 0x3E00;
constexpr int ItemActivationShift = 9;
// TR2 and TR3: the body of this creature goes at the clear-bodies action.
constexpr uint16_t ItemClearBody = 0x8000;
// Set by the games at run time ("reversed", for items that start active);
// files carry it 0, and it is kept as read. The file has no one-shot bit of
// an item: one-shot belongs to the trigger's setup word.
constexpr uint16_t ItemReversed = 0x4000;

struct RoomLight {
    int32_t X = 0, Y = 0, Z = 0;
    int16_t Intensity1 = 0, Intensity2 = 0; // TR3 keeps its colour and kind here
    int32_t Fade1 = 0, Fade2 = 0;           // the second of each pair: TR2 form only
    bool operator==(const RoomLight&) const = default;
};

struct RoomStatic {
    int32_t X = 0, Y = 0, Z = 0;
    uint16_t Angle = 0;
    uint16_t Intensity1 = 0, Intensity2 = 0;
    uint16_t Mesh = 0; // the static mesh's ID in the base level
    bool operator==(const RoomStatic&) const = default;
};

struct LevelCamera {
    int32_t X = 0, Y = 0, Z = 0;
    int16_t Room = 0; // 0-based; a current's strength for a sink
    uint16_t Flags = 0;
    bool operator==(const LevelCamera&) const = default;
};

// A room's lights and static meshes; they carry no room number of their own,
// the file lists them room by room from the first.
struct RoomContents {
    std::vector<RoomLight> Lights;
    std::vector<RoomStatic> Statics;
    bool operator==(const RoomContents&) const = default;
};

// A sector pointing into the added floor data.
struct SectorLink {
    uint16_t Room = 0;   // 1-based
    uint16_t Sector = 0; // 1-based in the room's sector table
    uint16_t Offset = 0; // words from the start of the added floor data
    bool operator==(const SectorLink&) const = default;
};

struct ItemsDocument {
    ItemsForm Form = ItemsForm::Tr1;
    std::vector<PlacedItem> Items;
    std::vector<uint16_t> AddedFloorData;
    std::vector<LevelCamera> Cameras;
    std::vector<RoomContents> Rooms; // Rooms[0] is room 1
    std::vector<SectorLink> Links;
    bool operator==(const ItemsDocument&) const = default;
};

// Record sizes of a form.
std::size_t ItemRecordSize(ItemsForm form);
std::size_t LightRecordSize(ItemsForm form);
std::size_t StaticRecordSize(ItemsForm form);

// The form a level version's items take (LevelVersion values).
ItemsForm FormOfLevelVersion(int32_t levelVersion);

// The bytes of the items file.
std::vector<uint8_t> ItemsFileBytes(const ItemsDocument& document);

// Reads an items file of the given form. Problem is empty when it was read;
// else it says what is wrong, and the document is empty. A file that reads
// cleanly only in the other form is reported as such.
struct ItemsReadResult {
    ItemsDocument Document;
    std::string Problem;
};
ItemsReadResult ReadItemsFile(const uint8_t* data, std::size_t size, ItemsForm form);

// The form a file reads cleanly in, when the base level does not tell:
// the TR1 form unless only the TR2 form fits.
ItemsForm GuessItemsForm(const uint8_t* data, std::size_t size);

// Room `room` (0-based) of the document, made when the document has fewer.
RoomContents& ContentsOfRoom(ItemsDocument& document, std::size_t room);
