#pragma once

// The doorways between rooms, and whether they still meet once rooms move.
//
// A doorway is made of ends, each held by one room and naming another: a
// wall sector linked to the room beside (LinkKind 2, the grid's RoomAbove), a
// floor or ceiling sector linked to the room below or above (RoomBelow,
// RoomAbove), and a portal view. An end leads into the other room when every
// sector past it lies inside the other room's walls; it lines up when, in
// addition, the other room's ends of the same kind towards this room meet
// it: a wall link faces a wall link back one sector further in, a portal
// view covers the same world rectangle from the other side, a floor link
// stands over a ceiling link. A room whose side of the doorway is not made
// yet asks only that the end leads inside.
//
// Moving rooms on the map keeps their heights, so only places count here.

#include "project.h"

#include <cstdint>
#include <string>
#include <vector>

enum class DoorwayKind : uint8_t { Side, Below, Above, View };

struct DoorwayEnd {
    int Room = 0;  // 0-based: the room that holds the end
    int Other = 0; // 0-based: the room it leads into
    DoorwayKind Kind = DoorwayKind::Side;
    int Index = 0; // the sector's entry (Side, Below, Above) or the portal view's, 0-based

    friend bool operator==(const DoorwayEnd&, const DoorwayEnd&) = default;
};

// Where every room in use stands, in world sectors (its corner sector, as the
// build places it); a caller puts moved rooms elsewhere.
std::vector<MapSector> RoomCorners(const Project& project);

// Every doorway end of the rooms in use that names another room in use, by
// room, then sectors, then portal views.
std::vector<DoorwayEnd> RoomDoorways(const Project& project);

// Whether every sector past the end lies inside the other room's walls with
// the rooms at `corners`.
bool DoorwayLeadsInside(const Project& project, const std::vector<MapSector>& corners,
                        const DoorwayEnd& end);

// The ends that line up with the rooms at `corners`.
std::vector<DoorwayEnd> DoorwaysThatLineUp(const Project& project,
                                           const std::vector<MapSector>& corners);

// The ends that line up with the rooms at `before` and no longer at `after`.
std::vector<DoorwayEnd> TornDoorways(const Project& project, const std::vector<MapSector>& before,
                                     const std::vector<MapSector>& after);

// The rooms joined to `room` (0-based) by doorways that line up where the
// rooms stand, directly or through other rooms; `room` first, then in order.
std::vector<int> JoinedRooms(const Project& project, int room);
// The same with the rooms at `corners`.
std::vector<int> JoinedRooms(const Project& project, const std::vector<MapSector>& corners,
                             int room);

// The rooms (1-based) joined to `room` (0-based) by a doorway that lines up
// where the rooms stand: those a new layout of its sectors would cut off.
std::vector<int> RoomsJoinedTo(const Project& project, int room);

// The rooms on the far side of torn ends from the rooms in `moved`, in order,
// each once (1-based, as the editor names them).
std::vector<int> RoomsTornFrom(const std::vector<DoorwayEnd>& torn, const std::vector<int>& moved);

// "Przesunięcie rozłączy przejście do pomieszczenia 2", or for more rooms
// "... przejścia do pomieszczeń 2 i 3": `change` is the subject.
std::string TearStatement(const std::string& change, const std::vector<int>& rooms);

// "Przesunięcie rozłączy przejście do pomieszczenia 2 — przesunąć?", or for
// more rooms "... przejścia do pomieszczeń 2 i 3 — ...": `change` is the
// subject ("Przesunięcie"), `ask` the question after the dash.
std::string TearQuestion(const std::string& change, const std::vector<int>& rooms,
                         const std::string& ask);
