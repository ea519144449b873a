#pragma once

// The editor's palette (paleta.bmp). Every picture of the editor is drawn in
// palette indices, and the map and the room views combine them with XOR, OR
// and AND, so a colour has to be chosen for each index those combinations
// produce, not only for the indices the drawing names:
//
//   map background 209, grid lines 253, room thumbnail 90 with lines 253;
//   the current room XORed on the map:   90^209 = 139, 90^253 = 167 (fill),
//                                        253^209 = 44, 253^253 = 0 (outline);
//   other rooms merged (XOR then AND):   90&~209 = 10, 90&~253 = 2 (fill),
//                                        253&~209 = 44, 253&~253 = 0 (outline);
//   the current room over another room:  90^10 = 80, 90^2 = 88 (overlap fill);
//   two merged rooms overlapping:        90&~10 = 80, 90&~2 = 88, 90&~44 = 82;
//   room editor: 209 open sector, 253 solid sector and grid, 247 portal view.
//
// Indices outside that list get a general 6 x 6 x 6 colour cube (0..215) and
// a grey ramp (216..255), so tile pictures have a full range to pick from.

#include <cstdint>

namespace EditorColours {
constexpr uint8_t MapBackground = 209;
constexpr uint8_t GridLine = 253;
constexpr uint8_t RoomFill = 90;
constexpr uint8_t PortalView = 247;
} // namespace EditorColours

// Fills 256 r, g, b triplets with components 0..63 (the editor scales them x4
// for display).
void MakeEditorPalette(uint8_t palette[768]);
