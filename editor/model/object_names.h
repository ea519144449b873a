#pragma once

// Internal to the object catalogue: the per-game name tables.

#include "object_catalogue.h"

#include <cstdint>
#include <span>

struct NameRow {
    int32_t First, Last;
    ObjectGroup Group;
    const char* Name;  // "%d" counts within the row from 1
    const char* Short; // likewise; at most 8 characters
};

// Ids First..Last are the inventory models of the pickups from World on.
struct InventoryRow {
    int32_t First, Last, World;
};

struct NameTable {
    std::span<const NameRow> Rows;
    std::span<const InventoryRow> Inventory;
    std::span<const int32_t> EffectSprites; // sprite sequences that are no items
    int32_t ObjectLimit;                    // ids from here on are no items
    std::span<const int32_t> Invisible;     // types the game never draws
};

NameTable Tr1Names();
NameTable Tr2Names();
NameTable Tr3Names();
