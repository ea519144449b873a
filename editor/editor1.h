#pragma once

// The main window: the room map, the room list, the command buttons and the
// menus. It holds the editor state, creates the dialogs, and provides the
// window services through which the project logic and the build reach the
// screen.

#include "../images/indexed_image.h"
#include "model/editor_state.h"
#include "model/map_drag.h"

#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BuildWarningsWindow;
class MapPicture;
struct MapRoomMark;
class QAction;
class FileDialogOnDemand;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QScrollArea;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

class TForm1 : public QMainWindow, public WindowServices {
    Q_OBJECT
  public:
    // programDir holds paleta.bmp, shapes1.bmp, shapes2.bmp, floor.dat and
    // config.cnf; firstArgument is the program's optional first argument.
    // Raises IoError when the palette cannot be read.
    explicit TForm1(const std::string& programDir,
                    const std::optional<std::string>& firstArgument = std::nullopt,
                    QWidget* parent = nullptr);
    ~TForm1() override;

    EditorState& State() { return state_; }
    Editor& EditorContext() { return editor_; }
    // What the map shows, as handed to the display.
    const QImage& MapBitmap() const { return bitmap_; }

    // Messages due at start-up (an unusable first argument, missing tile
    // strips); shown once the window is up.
    void ReportStartupMessages();

    // WindowServices
    void SetProgress(int value) override;
    void RedrawMap() override;
    void RefreshMapView() override;
    void MergeRoomIntoMap(const Room& room) override;
    int MapHeight() override;
    void RoomListAppend(const std::string& text) override;
    void RoomListRemoveLast() override;
    void RoomListClear() override;
    void RoomListSelect(int index) override;
    void RoomListSetSelectedText(const std::string& text) override;
    int RoomListSelectedIndex() override;
    std::string RoomListSelectedText() override;
    void SetCaption(const std::string& text) override;
    void RefreshRecentMenu() override;
    void ShowMessage(const std::string& text) override;
    void ShowBuildMessage(const std::string& text) override;
    void ShowBaseLevelFaults(const std::string& path, const std::vector<SourcedFinding>& faults,
                             const std::string& report) override;
    void ShowBuildFaults(const std::string& outputPath, const std::vector<SourcedFinding>& faults,
                         const std::string& report) override;
    void ShowItemsLeftOut(const std::string& path, const std::vector<std::string>& leftOut,
                          const std::string& report) override;
    bool FileExists(const std::string& path) override;
    bool AskYesNo(const std::string& question) override;
    int AskChoice(const std::string& question, const std::vector<std::string>& answers) override;
    bool ShowRoomPropertiesDialog() override;
    RoomDialogValues RoomDialog() override;
    void SetRoomDialog(const RoomDialogValues& values) override;
    void SetRoomDialogRoom(const Room* room) override { dialogRoom_ = room; }
    bool ShowBuildFilesDialog() override;
    std::string BuildFilesText(int field) override;
    void SetBuildFilesText(int field, const std::string& text) override;
    bool BuildNavigationChecked() override;
    void SetBuildNavigationChecked(bool on) override;
    void OpenRoomEditor(int sectorX, int sectorZ) override;

    // True when the project has changes since it was last saved, opened or
    // emptied: the undo history is not at the step of the last save.
    bool ProjectChanged() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void CreateMenus();
    QWidget* CreateSidePanel();
    QWidget* CreateMapPanel();

    // Runs a command; an error ends it with its message in a message box.
    void Command(const std::function<void()>& body);
    // Asks "Zapisać zmiany?" when the project has changed; false to stop.
    bool MaySetProjectAside();
    // The title's "*" and the undo and redo items follow the history.
    void ShowUnsavedState() override;
    bool SaveCommand(); // true when the project was written
    // The status bar says what a command wrote.
    void ShowWritten(const std::string& what);
    // False, saying "Brak pomieszczeń" in the status bar, when there is no room.
    bool HasRooms();
    // Room n (1-based) becomes the current one: the list and the map follow.
    void MakeRoomCurrent(int n);
    // The position label shows where the current room stands.
    void ShowPosition();
    // Every room's mark on the map picture: place, number, name.
    void MarkRoomsOnMap();
    std::vector<MapRoomMark> RoomMarks() const;
    // RefreshMapView for a drag step: the current room stood at `before`;
    // only what changed is painted.
    void RefreshDraggedRoom(const QRect& before);

    void New1Click();
    void Open1Click();
    void Save1Click();
    void Saveas1Click();
    void MakePHD1Click();
    void Exit1Click();
    void Undo1Click();
    void Redo1Click();
    void Open_dinamic(int position);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Button1Click();
    void Button2Click();
    void ListBox1Click();
    void Abaout1Click();
    void Image1MouseDown(QPoint position, Qt::MouseButtons buttons);
    void Image1MouseMove(QPoint position, Qt::MouseButtons buttons);
    void Image1MouseUp(QPoint position, Qt::MouseButtons buttons);
    // A drag of the current room by its top-left corner begins.
    void GrabCurrentByCorner();
    // The drag under way ends: a doorway it tore is asked about.
    void FinishDrag();
    // The status bar says while dragging which doorways letting go would part.
    void ShowTearWhileDragging();
    void Image1DoubleClick(QPoint position);
    // Flip rooms (editor1_flip.cpp): the partner of the current room, its
    // flip slot, and the switched state the map and the 3D views show.
    void CreateFlipActions(QMenu* edit);
    void MakeAlternateClick();
    void FlipSlotClick();
    void ShowFlippedState(bool flipped);
    // The room editor may have switched the state and so the current room.
    void FollowRoomEditorState();
    QAction* flipped1_ = nullptr;

    EditorState state_;
    Editor editor_;
    IndexedImage mapGrid_{};
    IndexedImage mapView_{};
    QImage bitmap_;
    QString caption_;
    int dragSerial_ = 0;
    MapDrag drag_;
    bool dragging_ = false;
    bool tearShown_ = false;
    bool listUpdating_ = false;
    // The map stays scrolled to its bottom until the user scrolls it: the
    // window reaches its size after it is shown.
    bool pinMapToBottom_ = true;
    std::vector<std::string> startupMessages_;

    MapPicture* image1_ = nullptr;
    QScrollArea* scrollBox1_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QLabel* label1_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QMenu* file1_ = nullptr;
    QList<QAction*> recentItems_;
    QAction* undo1_ = nullptr;
    QAction* redo1_ = nullptr;
    FileDialogOnDemand* openDialog1_ = nullptr;
    FileDialogOnDemand* saveDialog1_ = nullptr;
    TForm2* form2_ = nullptr;
    const Room* dialogRoom_ = nullptr; // the room form2_ edits; null for a new one
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    TForm5* form5_ = nullptr;
    BuildWarningsWindow* warnings_ = nullptr; // the last window build's warnings
};
