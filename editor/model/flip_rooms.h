#pragma once

// Flip rooms: a room's partner, the room the game swaps in for it when the
// map flips (a drained pool, a collapsed floor). The partner is a room of the
// project like any other, at its base's place and of its size; it names its
// base (Room::FlipBase) and the flip slot its triggers use (Room::FlipSlot).
// The first three games keep one flip state for the whole level: whichever
// slot's triggers complete, every pair swaps (docs/notes/flip-rooms.md).

#include "editor_state.h"
#include "items_document.h"
#include "project.h"

#include <cstdint>
#include <string>
#include <vector>

// The engine's flip slots, numbered 0 to 9.
constexpr int FlipSlotCount = 10;

// 1-based room numbers throughout; 0 for none.
int FlipBaseOf(const Project& project, int room);
int FlipPartnerOf(const Project& project, int room);
// The room of the pair shown in the given state: the partner when flipped
// and there is one, else the room itself.
int RoomInState(const Project& project, int room, bool flipped);
// True for a room the map and the 3D view leave out in that state: a
// partner in the normal state, a base with a partner in the flipped one.
bool HiddenInState(const Project& project, int room, bool flipped);

// Whether the map and the 3D view draw the room: the room of its pair that
// the state shows, but the current room always, and then not its mate.
bool ShownInState(const Project& project, int room, bool flipped);

// "Hall (alt.)", the base's name cut so the mark fits the 20 bytes.
std::string AlternateName(const std::string& baseName);

// Links a file could hold but the editor cannot show as a pair (a base that
// is not a lower-numbered plain room, two partners of one base, a slot past
// 9) are dropped: the rooms stay, as rooms of their own.
void DropBrokenFlipLinks(Project& project);

// Appends the partner of room `base`: a copy of its record (sectors, shapes,
// textures, portal views) at the same place, named AlternateName, with the
// slot given. The lights, static meshes and sector functions of the base come
// along; its items and cameras stay (the games keep moveables out of a room's
// flipping state). Returns the partner's number, 0 when refused (no such
// room, a partner already or one of its own, a full project).
int AppendFlipPartner(Project& project, ItemsDocument& items, int base, int slot);

// The slot a new pair gets: the one the project's pairs use, else the lowest
// a trigger uses, else 0.
int DefaultFlipSlot(const Project& project, const ItemsDocument& items);

// Bit n set when slot n is used.
uint16_t FlipSlotsOfRooms(const Project& project);
uint16_t FlipSlotsOfTriggers(const ItemsDocument& items);
// The pairs (base numbers) of a slot.
std::vector<int> BasesOfSlot(const Project& project, int slot);
// What the trigger panel says of a slot: "przełącza: Hall ↔ Hall (alt.)",
// or that no room uses it.
std::string FlipSlotDescription(const Project& project, int slot);

// The project's warnings about its pairs, as the build words them (English):
// slots used by triggers but by no pair and the reverse, pairs on different
// slots, a pair whose rooms differ in size or place.
std::vector<std::string> FlipPairWarnings(const Project& project, const ItemsDocument& items);

// ---- commands (with undo)

// "Utwórz wersję alternatywną" on the current room; the partner becomes the
// current room. Says why when refused.
void MakeFlipPartner(Editor& editor);
// Sets the slot of the pair the room belongs to (base or partner).
void SetFlipSlot(Editor& editor, int room, int slot);

// Asked before the last room is deleted when it is a partner: 1 delete it
// only (its base stays, a plain room), 2 delete the base as well (offered
// when the base is the room before it), 0 cancelled. 1 without asking when
// the room is no partner.
int AskFlipDelete(Editor& editor, int room);
