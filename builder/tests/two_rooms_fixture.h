#pragma once

// Two walled rooms side by side on the map: room 1 of 6 x 6 sectors and
// room 2 of 4 x 4 to its east, room 1 current.

#include "editor/model/project.h"
#include "room_fixture.h"

#include <gtest/gtest.h>

#include <memory>

struct TwoRoomsTest : ::testing::Test {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    void SetUp() override {
        project->RoomCount = 2;
        project->CurrentRoom = 1;
        MakeWalledRoom(project->Rooms[0], 6, 6);
        MakeWalledRoom(project->Rooms[1], 4, 4);
        project->Rooms[0].MapX = 0;
        project->Rooms[0].MapZ = 500;
        project->Rooms[1].MapX = 60; // beside room 1, to its east
        project->Rooms[1].MapZ = 500;
    }
    // Sector (x, z) of room `slot`, 1-based sectors.
    LevelSector& SectorOf(int slot, int x, int z) {
        Room& room = project->Rooms[slot];
        return room.Grid.Sectors[(x - 1) * room.Grid.SectorsZ + z - 1];
    }
};
