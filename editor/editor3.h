#pragma once

// The room editor: a modal window that edits the current room in place, sector
// by sector. Tab 1 shows the room from above (walls, open floor, portal
// views), tabs 2 and 3 show one row or one column of sectors as a vertical
// section where clicks set floor and ceiling heights, shapes, textures, lights
// and room links. Every change goes straight into the Room and is one step of
// the editor's undo history: Ctrl+Z and Ctrl+Y undo and redo here the steps
// that changed only the open room.

#include "model/editor_state.h"
#include "model/room_edits.h"
#include "model/room_views.h"
#include "room_view_image.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLayout;
class QVBoxLayout;
class ObjectPanel;
class TriggerPanel;
class QPainter;
class RoomEditorSide;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QKeyEvent;
class QMouseEvent;

// The undo text of the doorway command's steps.
extern const char* const DoorwayStepText;

class TForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit TForm3(Editor& editor, QWidget* parent = nullptr);

    // Opens the window modally, maximised at every opening: the maximised
    // state is asked for again (Qt drops it when the window is hidden) and
    // the window takes the screen's free area, for window managers that do
    // not maximise dialogs.
    int ExecMaximised();
    // The same, opened on sector (x, z) of the current room (1-based editor
    // column and row): its row in the back/front section, its column in the
    // left/right one.
    int ExecOnSector(int x, int z);
    ~TForm3() override;

    // The editing state the window keeps for the whole run.
    int SelectedShape(SectionView view) const;
    int LinkMode(SectionView view) const;
    int SelectedPortalSide() const { return portalSide_; }
    // Why the tile strips could not be loaded (naming each file and its
    // folder), or empty; the main window reports it once at start-up.
    const std::string& TilesProblem() const { return tilesProblem_; }
    // Sector (x, z) of the open room (1-based) becomes the one the sector
    // panel shows and edits; its tab comes to the front. False when the room
    // has no such sector.
    bool SelectSector(int x, int z);
    // The chosen sectors grow to the rectangle from the chosen sector to
    // (x, z); false when there is none chosen or no such sector.
    bool ExtendSelection(int x, int z);
    // "Połącz z sąsiednim pomieszczeniem": the chosen sectors become a
    // doorway into the room beside, above or below, in both rooms, as one
    // undo step; a message says why when they cannot.
    void JoinNeighbouringRoomClick();

    void setVisible(bool visible) override;

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Esc does not close this window: only its "Ok." buttons and its close
    // command do.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool recording_ = false;
    // One section view's controls.
    struct SectionControls {
        SectionView View;
        RoomViewImage* Image = nullptr;
        QScrollArea* Scroll = nullptr;
        QSpinBox* Slice = nullptr;
        QSpinBox* Run = nullptr;
        QSpinBox* Above = nullptr;
        QSpinBox* Side = nullptr;
        QSpinBox* Below = nullptr;
        QSpinBox* FloorTextures[5] = {};
        QSpinBox* FloorLights[5] = {};
        QSpinBox* CeilingTextures[5] = {};
        QSpinBox* CeilingLights[5] = {};
        QButtonGroup* Shapes = nullptr;
        uint8_t Shape = 1;
        int32_t LinkMode = 1;
    };

    Room& CurrentRoom();
    QWidget* BuildTopTab();
    void AddTopView(QGridLayout* grid, QWidget* page);
    // "Stan przełączony" (editor3_flip.cpp): the room of the current one's
    // flip pair that the state shows is edited, and the 3D view shows the
    // state.
    QCheckBox* BuildFlipToggle(QWidget* page);
    void SwitchFlippedState(bool flipped);
    QCheckBox* flipped_ = nullptr;
    QGroupBox* BuildPortalGroup(QWidget* page);
    void AddPortalList(QVBoxLayout* side, QWidget* page);
    QWidget* BuildSectionTab(SectionControls& controls);
    void AddSectionView(SectionControls& controls, QGridLayout* grid, QWidget* page);
    QLayout* BuildSliceFields(SectionControls& controls, QWidget* page);
    QGroupBox* BuildShapeButtons(SectionControls& controls, QWidget* page);
    QLayout* BuildLinkFields(SectionControls& controls, QWidget* page);
    QWidget* BuildPanel(SectionControls& controls, const int numbers[4][5]);
    void LoadTiles();

    // Runs a handler and shows any error it raises in a message box.
    void Guarded(const std::function<void()>& handler);
    // Undoes or redoes the last step when it changed only the open room.
    void UndoInRoom(bool redo);
    // A message box of this window; closing it reactivates the window.
    void Message(const std::string& text);

    void FormActivate();
    void ApplyInitialScroll();
    void KeepInitialScroll(QScrollArea* scroll);
    void SetCaptionText(const QString& coordinates = QString());

    void RedrawRoomViews();
    // The items document's objects in the 3D view, the panel's pick lit.
    void ShowObjectsIn3D();
    void DrawSectionViews();
    void PresentRoomViews();

    void Image1MouseDown(QMouseEvent* event);
    void Image1MouseMove(QMouseEvent* event);
    // Presses and drags that the object panel takes; false when it leaves them.
    bool ObjectMouse(QMouseEvent* event, bool press);
    void PaintObjectMarkers(QPainter& painter);
    // The doorway command's action, in the window's menu and the top view's
    // context menu (Ctrl with the right button).
    void BuildDoorwayCommand(QLayout* layout);
    void ShowTopViewMenu(const QPoint& globalAt);
    // Redraws after a step that changed rooms besides the open one.
    void RoomsChanged();
    void RefillPortalList();

    // The sector panel (editor3_triggers.cpp): the selected sector's trigger
    // and functions, edited as steps of the items document.
    QWidget* BuildSidePanels(QWidget* page);
    void ShowSectorSettings();
    // The sector panel warns while the chosen sector is a wall; a room edit
    // may have made it one, or opened it.
    void ShowSectorWall();
    // Names the sectors, in every room, whose triggers name the selected item.
    void ShowItemTriggers();
    void SectorSettingsEdited();
    // A press while the panel waits for an item: the item under it is taken.
    bool PickTriggerItem(QMouseEvent* event);
    // The panel asked for an item (camera): the views wait for a click; the
    // click, Escape or a click on nothing ends the waiting.
    void StartItemPick();
    void EndItemPick();
    // Sectors with triggers or functions, those naming the selected item, and
    // the selected sector, over the top view.
    void PaintSectorMarks(QPainter& painter);
    // After an edit or undo the main window's unsaved mark follows.
    void ItemsChanged();
    void SectionMouseDown(SectionControls& controls, QMouseEvent* event);
    void SectionMouseMove(SectionControls& controls, QMouseEvent* event);
    void LinkFieldChanged(SectionControls& controls, QSpinBox* field);

    void Button1Click(); // add a portal view
    void Button5Click(); // replace the selected one
    void Button4Click(); // delete the last one
    void ListBox1Click(int row);
    void SelectPortalSide(int side);
    PortalValues PortalControls() const;

    SectionPanel ReadPanel(const SectionControls& controls) const;
    void ShowPick(SectionControls& controls, const SectorPick& pick);

    Editor& editor_;
    RoomTiles tiles_{};
    RoomViews views_{};
    bool viewsReady_ = false;
    bool inLinkRule_ = false;
    std::string tilesProblem_;
    int portalSide_ = 1;
    // The sector the next opening shows; 0 when none was asked for.
    int openOnX_ = 0, openOnZ_ = 0;

    QImage topBitmap_;
    QImage leftRightBitmap_;
    QImage backFrontBitmap_;

    QTabWidget* pages_ = nullptr;
    RoomEditorSide* side_ = nullptr; // the 3D view and the base level's textures
    ObjectPanel* objects_ = nullptr; // what stands in the room
    TriggerPanel* triggers_ = nullptr; // what the selected sector does
    QTabWidget* sidePanels_ = nullptr; // objects, sector
    QLabel* itemTriggers_ = nullptr;   // who triggers the selected item
    int sectorRoom_ = 0;              // the room (1-based) of the selected sector
    int sectorX_ = 0, sectorZ_ = 0;   // 1-based; 0 while none is selected
    int selectionEndX_ = 0, selectionEndZ_ = 0; // the chosen rectangle's far corner
    QAction* joinRooms_ = nullptr;
    bool pickingItem_ = false;        // the sector panel waits for a click on an item
    int32_t triggerGame_ = 0;         // the game the sector panel offers
    QSplitter* splitter_ = nullptr;  // the tabs and the side
    QSplitter* topSplitter_ = nullptr; // the top view, the portal views and the panels
    RoomViewImage* image1_ = nullptr;
    QScrollArea* scroll1_ = nullptr;
    QListWidget* list_ = nullptr;
    QRadioButton* sides_[6] = {};
    QSpinBox* portalRoom_ = nullptr;
    QSpinBox* portalWidth_ = nullptr;
    QSpinBox* portalLength_ = nullptr;
    SectionControls leftRight_;
    SectionControls backFront_;
};
