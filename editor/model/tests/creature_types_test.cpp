// The level checker's creatures (level/creature_types) and the editor's
// catalogue tell the same enemies: a creature the checker warns about never
// waking is listed among the enemies the designer places.

#include "editor/model/object_catalogue.h"
#include "level/creature_types.h"
#include "level/level_image.h"

#include <gtest/gtest.h>

TEST(CreatureTypes, EveryCreatureIsAnEnemyOfTheCatalogue) {
    for (int32_t version : {LevelVersionTr1, LevelVersionTr2, LevelVersionTr3}) {
        int creatures = 0;
        for (int id = 0; id < 400; ++id) {
            if (!IsCreatureType(version, id))
                continue;
            ++creatures;
            const ObjectTypeName name = NameOfObjectType(version, id);
            EXPECT_EQ(name.Group, ObjectGroup::Enemies) << version << " " << id << " " << name.Name;
        }
        EXPECT_GT(creatures, 20) << version;
        // What a spawner or a boss wakes is a creature too.
        for (int id = 0; id < 400; ++id)
            if (const int woken = CreatureWokenBy(version, id); woken >= 0) {
                EXPECT_TRUE(IsCreatureType(version, woken)) << version << " " << id;
            }
    }
}
