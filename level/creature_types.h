#pragma once

// The object types that are creatures: items the games give an AI (a mind
// that hunts Lara) only when a trigger's object action names them. An
// activation mask preset in the item's flags (0x3E00) does not do it: the
// games set a creature's AI up in the trigger handler alone, so a creature
// no trigger names stands where it was placed for the whole level.

#include <cstdint>

// True when items of `type` are creatures in a level of `levelVersion` (TR1
// Gold as TR1). Types the notes on object types are unsure of count as no
// creature (see creature_types.cpp), so no sound level is warned about them.
bool IsCreatureType(int32_t levelVersion, int type);

// The creature type that items of `type` wake while playing, -1 for none:
// TR3's flying-mutant and raptor spawners send out the level's own flying
// mutants and raptors, and Puna calls up the lizard men. Shipped TR3 levels
// hold such creatures that no trigger names (Crash Site, Temple of Puna,
// Lost City of Tinnos).
int CreatureWokenBy(int32_t levelVersion, int type);
