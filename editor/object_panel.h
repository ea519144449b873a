#pragma once

// The object panel of the room editor: what stands in the open room (items,
// static meshes, room lights, cameras) as a list, the fields of the chosen
// one, and the catalogue of types to place. The room editor hands it the
// presses and drags on its top view in world units; every change is one undo
// step of the items document.
//
// Children: "ObjectPlacing" (placing on or off), "ObjectKind" (what a click
// places), "ObjectCatalogue", "ObjectType", "ObjectList", "ObjectX",
// "ObjectY", "ObjectZ", "ObjectAngle", "ObjectIntensity", "ObjectIntensity2",
// "ObjectFade", "ObjectFade2", "ObjectInvisible", "ObjectClearBody" (TR2, TR3),
// "ObjectMask1".."ObjectMask5",
// "ObjectTurnLeft", "ObjectTurnRight", "ObjectCopy", "ObjectDelete".

#include "model/editor_state.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ObjectCatalogueWidget;
struct BaseObjects;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
struct BaseTextures;

enum class ThingKind { Item, Static, Light, Camera };

// One thing of the open room: its kind and its index in its table (items and
// cameras of the document, statics and lights of the room).
struct ThingRef {
    ThingKind Kind = ThingKind::Item;
    int Index = -1;
    bool operator==(const ThingRef&) const = default;
};

// A marker of the top view.
struct ThingMarker {
    ThingRef Ref;
    int64_t X = 0, Z = 0;
    int16_t Angle = 0;
    QString Text;
    bool Selected = false;
};

class ObjectPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ObjectPanel(Editor& editor, QWidget* parent = nullptr);

    // The room editor was activated: the base level's catalogue and the
    // room's things are shown afresh.
    void Activate(std::shared_ptr<const BaseTextures> textures);
    // The document changed under the panel (undo, redo): show it again.
    void Refresh();

    bool Placing() const;
    // A press on the top view at world (x, z), in sector (sx, sz): picks the
    // thing within `reach` units, else places one (placing on) at the
    // sector's centre, or at the point itself with `exact`. True when it
    // handled the press.
    bool Press(int64_t x, int64_t z, int sx, int sz, bool exact, int64_t reach);
    // A press that picked the thing (in the 3D view): it is selected, and
    // what the button held down does next moves it, as one undo step.
    void Grab(ThingRef ref);
    // Placing on: a thing of the chosen kind and type at the centre of sector
    // (sx, sz) of the open room, or with `exact` at world (x, z).
    void PlaceOnSector(int sx, int sz, int64_t x, int64_t z, bool exact);
    // The button held down and moved: the picked thing follows to world
    // (x, z). An item goes into room `slot` (0-based) when the point lies in
    // several rooms (one above another); -1 lets the point tell.
    void Drag(int64_t x, int64_t z, int slot = -1);

    std::vector<ThingMarker> Markers() const;
    ThingRef Selected() const { return selected_; }
    // What the views light: the selected thing, or while nothing is, the one
    // a drag took out of the open room (the list shows that room's only).
    ThingRef Lit() const { return selected_.Index >= 0 ? selected_ : dragged_; }
    // The base level's models the catalogue shows (null before Activate).
    std::shared_ptr<const BaseObjects> BaseObjectsShown() const;
    void Select(ThingRef ref);

  signals:
    void Edited(); // the document changed: the views draw it again
    void SelectionChanged();
    void PlacingToggled(bool on);

  private:
    QWidget* BuildFields();
    QWidget* BuildButtons();
    void ShowList();
    void ShowFields();
    int Slot() const;
    int16_t ChosenType() const;
    ThingKind ChosenKind() const;
    std::vector<ThingRef> ThingsOfRoom() const;
    // `sinks`: SinkCameraFlags of the document, read once for the whole list.
    QString NameOf(ThingRef ref, const std::vector<char>& sinks) const;
    void Place(int64_t x, int64_t z);
    void MoveThing(ThingRef ref, int64_t x, int64_t z, int slot, int mergeKey);
    void FieldsEdited(const std::string& text);
    void Turn(bool clockwise);
    void CopySelected();
    void DeleteSelected();
    // One undo step of the document; the panel and the views follow.
    void Edit(const std::string& text, const std::function<void(ItemsDocument&)>& change,
              int mergeKey = 0);

    Editor& editor_;
    ThingRef selected_{ThingKind::Item, -1};
    // The thing a press picked: a drag moves it even when it has left the
    // open room (items and cameras keep their index).
    ThingRef dragged_{ThingKind::Item, -1};
    int dragKey_ = 0;
    bool showing_ = false;
    int32_t levelVersion_ = 1;

    QCheckBox* placing_ = nullptr;
    QComboBox* kind_ = nullptr;
    ObjectCatalogueWidget* catalogue_ = nullptr;
    QSpinBox* type_ = nullptr;
    QListWidget* list_ = nullptr;
    QSpinBox* x_ = nullptr;
    QSpinBox* y_ = nullptr;
    QSpinBox* z_ = nullptr;
    QDoubleSpinBox* angle_ = nullptr;
    QSpinBox* intensity_ = nullptr;
    QSpinBox* intensity2_ = nullptr;
    QSpinBox* fade_ = nullptr;
    QSpinBox* fade2_ = nullptr;
    QCheckBox* invisible_ = nullptr;
    QCheckBox* clearBody_ = nullptr;
    QCheckBox* mask_[5] = {};
    QLabel* roomLabel_ = nullptr;
};
