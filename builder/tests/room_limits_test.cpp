#include "builder/room_limits.h"

#include "builder/room_geometry.h"
#include "editor/model/project.h"
#include "editor/model/room_operations.h"
#include "level/level_image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The properties dialog of an existing room keeps its sectors while the size
// stays, so a room whose fresh layout fits may pass the limits through its
// edits: those sectors are counted, exactly as the build meshes them.
TEST(RoomLimits, AnEditedRoomOfUnchangedSizeIsJudgedByItsOwnSectors) {
    RoomDialogValues values;
    values.Length = values.Width = 24;
    for (int& texture : values.Textures)
        texture = 1;
    auto room = std::make_unique<Room>();
    CopyDialogValues(*room, values);
    FillRoomSectors(*room, values.Length, values.Width);
    const BuiltRoomCounts fresh = CountBuiltRoom(values, LevelVersionTr1);
    EXPECT_EQ(CountBuiltRoom(values, LevelVersionTr1, room.get()).Vertices, fresh.Vertices);

    // Every other inner sector raised a step: each stands on its own block.
    for (int z = 1; z < values.Length - 1; ++z)
        for (int x = 1; x < values.Width - 1; ++x)
            if ((x + z) % 2)
                --room->Grid.Sectors[z * values.Width + x].Floor;
    const BuiltRoomCounts edited = CountBuiltRoom(values, LevelVersionTr1, room.get());
    auto built = std::make_unique<LevelRoom>();
    built->Grid = room->Grid;
    GenerateRoomMesh(*built, *room, false, 1);
    EXPECT_EQ(edited.Vertices, built->VertexCount);
    EXPECT_EQ(edited.Rectangles, built->RectangleCount);
    EXPECT_EQ(edited.Triangles, built->TriangleCount);
    ASSERT_LE(fresh.Vertices, 1500);
    ASSERT_GT(edited.Vertices, 1500);

    EXPECT_EQ(RoomLimitMessage(values, LevelVersionTr1), "");
    const std::string message = RoomLimitMessage(values, LevelVersionTr1, room.get());
    EXPECT_EQ(message.rfind("Po zbudowaniu pomieszczenie przekroczy limity gry TR1:\n"
                            "wierzchołki: " + std::to_string(edited.Vertices) +
                                " (gra przyjmuje najwyżej 1500)",
                            0),
              0u)
        << message;
    // A new size lays every sector out afresh: the edits no longer count.
    values.Length = 23;
    EXPECT_EQ(RoomLimitMessage(values, LevelVersionTr1, room.get()), "");
}
