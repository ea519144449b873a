// What the build files dialog names takes effect when it closes: the base
// level at once, a new items file as the document's file; and saving says
// what it wrote.

#include "editor/model/build_files_choice.h"
#include "editor/model/build_inputs.h"
#include "editor/model/project_commands.h"
#include "editor/model/undo_commands.h"
#include "editor/model/undo_history.h"
#include "editor/model/windows1250.h"
#include "model_fixture.h"

#include <filesystem>

namespace {

class BuildFilesChoice : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ClearProject(Ed);
        std::filesystem::current_path(Dir.Path); // short relative paths
    }
    void TearDown() override {
        std::filesystem::current_path(Home);
        ModelTest::TearDown();
    }
    std::string& Named(int field) { return Ui.BuildTexts[field - 1]; }
    const std::filesystem::path Home = std::filesystem::current_path();
};

} // namespace

TEST_F(BuildFilesChoice, TheBaseLevelNamedIsTheProjectsAtOnceAsAStep) {
    AddRoom();
    const std::size_t steps = State.History.Steps.size();
    Named(FieldBaseLevel) = "  caves.phd ";
    TakeBaseLevelChoice(Ed);
    EXPECT_EQ(ProjectText(P.BaseLevelPath), "caves.phd");
    EXPECT_EQ(State.History.Steps.size(), steps + 1);
    EXPECT_EQ(UndoText(State.History), "zmiana levelu bazowego");
    // The same name again, or one the project cannot hold, changes nothing.
    Named(FieldBaseLevel) = "caves.phd";
    TakeBaseLevelChoice(Ed);
    Named(FieldBaseLevel) = std::string(101, 'a');
    TakeBaseLevelChoice(Ed);
    EXPECT_EQ(ProjectText(P.BaseLevelPath), "caves.phd");
    EXPECT_EQ(State.History.Steps.size(), steps + 1);
    UndoProjectStep(State.History, P, &State.Items);
    EXPECT_EQ(ProjectText(P.BaseLevelPath), "");
}

TEST_F(BuildFilesChoice, ANewItemsFileIsWhereTheDocumentIsSaved) {
    AddRoom();
    // Only the player, where the build puts her: the save writes no items file.
    EXPECT_EQ(SaveProjectTo(Ed, "level.vdl"), "Zapisano projekt: level.vdl");
    EXPECT_FALSE(std::filesystem::exists("level.itm"));

    Named(FieldItems) = "wolves.itm";
    TakeItemsFileChoice(Ed);
    EXPECT_EQ(State.ItemsPath, "wolves.itm");
    EXPECT_EQ(ProjectText(P.ItemsPath), "wolves.itm");
    // Undone and redone, the document's file follows the project's.
    UndoCommand(Ed);
    EXPECT_EQ(State.ItemsPath, "");
    RedoCommand(Ed);
    EXPECT_EQ(State.ItemsPath, "wolves.itm");
    EXPECT_EQ(SaveProjectTo(Ed, "level.vdl"),
              "Zapisano projekt i plik obiektów: level.vdl, wolves.itm");
    EXPECT_TRUE(std::filesystem::exists("wolves.itm"));
    EXPECT_EQ(SaveProjectTo(Ed, "level.vdl"), "Zapisano projekt: level.vdl");

    // An existing file named there is left to the build to read.
    WriteFile("other.itm", ReadFile("wolves.itm"));
    Named(FieldItems) = "other.itm";
    TakeItemsFileChoice(Ed);
    EXPECT_EQ(State.ItemsPath, "wolves.itm");
    EXPECT_EQ(ProjectText(P.ItemsPath), "wolves.itm");
}
