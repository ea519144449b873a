#pragma once

// The 3D view's marks of sectors that carry functions besides their shape:
// an outline on the floor, coloured by what the sector holds (a trigger,
// kill Lara, climbable walls, a monkey-swing ceiling), and for the sectors
// that trigger the selected item a see-through tinted floor as well.

#include "../editor/model/project.h"
#include "../editor/model/sector_functions.h"
#include "room_scene.h"

#include <vector>

// Colours of the marks, by what the sector holds (the first that applies).
struct MarkColour {
    float R, G, B;
};
constexpr MarkColour TriggersSelectedColour{1.0f, 0.9f, 0.1f};
constexpr MarkColour TriggerColour{0.95f, 0.35f, 0.95f};
constexpr MarkColour KillColour{1.0f, 0.15f, 0.1f};
constexpr MarkColour ClimbColour{0.2f, 0.9f, 0.3f};
constexpr MarkColour MonkeyColour{0.2f, 0.75f, 1.0f};

// Appends the marks of the room's sectors: `marks` holds one per sector in
// the room's sector order (x * SectorsZ + z, 0-based), as SectorMarksOfRoom
// gives them. Walls get none: there is no floor to mark.
void AppendSectorMarks(Scene& scene, const Room& room,
                       const std::vector<SectorFunctionMark>& marks);
