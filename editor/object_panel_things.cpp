// The object panel's things: which the open room holds, their fields, and
// the edits the panel makes of them.

#include "object_panel.h"

#include "../builder/item_placement.h"
#include "model/items_edits.h"
#include "model/items_rooms.h"
#include "model/items_triggers.h"
#include "model/object_catalogue.h"
#include "model/project.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace {

// Heights above the floor a new light and a new camera start at.
constexpr int32_t LightAboveFloor = 768;
// Subtracted from the floor's Y, since a smaller Y is higher: over a floor at -256 a camera starts
// at -1280.
constexpr int32_t CameraAboveFloor = 1024;
// Merge keys of the panel's drags, apart from the map's.
constexpr int DragKeyBase = 1 << 24;

// Runs `visit` on the thing the reference names; nothing when it names none.
template <typename Document, typename Visit>
void WithThing(Document& doc, int slot, ThingRef ref, Visit visit) {
    // Generic over the table, so one visitor serves all four kinds; a const document gives it
    // const things. Items and cameras have one table for the whole document and ignore the slot,
    // while statics and lights are looked up in the room's own.
    const auto in = [&](auto& table) {
        if (ref.Index >= 0 && std::size_t(ref.Index) < table.size())
            visit(table[std::size_t(ref.Index)]);
    };
    if (ref.Kind == ThingKind::Item)
        in(doc.Items);
    else if (ref.Kind == ThingKind::Camera)
        in(doc.Cameras);
    else if (slot >= 0 && std::size_t(slot) < doc.Rooms.size())
        ref.Kind == ThingKind::Static ? in(doc.Rooms[slot].Statics) : in(doc.Rooms[slot].Lights);
}

// Things without an Angle field count as facing 0, so markers and fields need no case of their own
// for them.
template <typename Thing> int16_t AngleOf(const Thing& t) {
    if constexpr (requires { t.Angle; })
        return static_cast<int16_t>(t.Angle);
    return 0;
}

} // namespace

int ObjectPanel::Slot() const {
    // CurrentRoom counts from 1 and the tables from 0: room 1 is slot 0. With no room (0) the slot
    // is -1, which the range checks in WithThing and ThingsOfRoom turn away.
    return editor_.project.CurrentRoom - 1;
}

std::vector<ThingRef> ObjectPanel::ThingsOfRoom() const {
    const ItemsDocument& doc = editor_.state.Items;
    const int slot = Slot();
    // The order is fixed: items, statics, lights, cameras, each by index. The rows of the list
    // depend on it, and so does which of two equally near things Press picks.
    std::vector<ThingRef> things;
    for (std::size_t i = 0; i < doc.Items.size(); ++i)
        if (doc.Items[i].Room == slot)
            things.push_back({ThingKind::Item, int(i)});
    if (slot >= 0 && std::size_t(slot) < doc.Rooms.size()) {
        for (std::size_t i = 0; i < doc.Rooms[slot].Statics.size(); ++i)
            things.push_back({ThingKind::Static, int(i)});
        for (std::size_t i = 0; i < doc.Rooms[slot].Lights.size(); ++i)
            things.push_back({ThingKind::Light, int(i)});
    }
    // One slot for each camera, by camera index; a camera is listed where this puts it.
    const std::vector<int> cameraSlots = CameraSlots(doc, editor_.project);
    for (std::size_t i = 0; i < doc.Cameras.size(); ++i)
        if (cameraSlots[i] == slot)
            things.push_back({ThingKind::Camera, int(i)});
    return things;
}

// Expects a reference from ThingsOfRoom, as the indices are not checked here. Items and cameras
// show their table index, the number triggers use, while lights count from 1: index 0 reads
// "Światło 1".
QString ObjectPanel::NameOf(ThingRef ref, const std::vector<char>& sinks) const {
    const ItemsDocument& doc = editor_.state.Items;
    switch (ref.Kind) {
    case ThingKind::Item: {
        const int type = doc.Items[std::size_t(ref.Index)].Type;
        return QStringLiteral("%1: %2").arg(ref.Index).arg(
            QString::fromStdString(NameOfObjectType(levelVersion_, type).Name));
    }
    case ThingKind::Static: {
        const int mesh = doc.Rooms[std::size_t(Slot())].Statics[std::size_t(ref.Index)].Mesh;
        return QString::fromStdString(NameOfStaticMesh(mesh).Name);
    }
    case ThingKind::Light:
        return QStringLiteral("Światło %1").arg(ref.Index + 1);
    case ThingKind::Camera:
        return sinks[std::size_t(ref.Index)] ? QStringLiteral("Cel prądu %1").arg(ref.Index)
                                             : QStringLiteral("Kamera %1").arg(ref.Index);
    }
    return {};
}

std::vector<ThingMarker> ObjectPanel::Markers() const {
    std::vector<ThingMarker> markers;
    const ItemsDocument& doc = editor_.state.Items;
    // Read once, before the loop, because it covers all the cameras of the document.
    const std::vector<char> sinks = SinkCameraFlags(doc);
    for (const ThingRef& ref : ThingsOfRoom()) {
        ThingMarker marker;
        marker.Ref = ref;
        marker.Selected = ref == selected_;
        WithThing(doc, Slot(), ref, [&](const auto& t) {
            marker.X = t.X;
            marker.Z = t.Z;
            marker.Angle = AngleOf(t);
        });
        if (ref.Kind == ThingKind::Item)
            marker.Text = QString::fromStdString(
                NameOfObjectType(levelVersion_, doc.Items[std::size_t(ref.Index)].Type).ShortName);
        else if (ref.Kind == ThingKind::Static)
            marker.Text = QString::fromStdString(
                NameOfStaticMesh(doc.Rooms[std::size_t(Slot())].Statics[std::size_t(ref.Index)].Mesh)
                    .ShortName);
        else
            marker.Text = ref.Kind == ThingKind::Light ? QStringLiteral("Św")
                          : sinks[std::size_t(ref.Index)] ? QStringLiteral("Prąd")
                                                         : QStringLiteral("Kam");
        markers.push_back(marker);
    }
    return markers;
}

void ObjectPanel::ShowFields() {
    const bool any = selected_.Index >= 0;
    const ThingKind kind = selected_.Kind;
    const bool item = any && kind == ThingKind::Item, light = any && kind == ThingKind::Light;
    const bool tr2 = editor_.state.Items.Form == ItemsForm::Tr2;
    QWidget* const fields[] = {x_, y_, z_, angle_, intensity_, intensity2_, fade_, fade2_,
                               invisible_, clearBody_, mask_[0], mask_[1], mask_[2], mask_[3],
                               mask_[4]};
    // The blockers last until the function returns. Without them the first setValue would run
    // FieldsEdited, which would write the fields still showing the previous thing into the new
    // one.
    std::vector<QSignalBlocker> blockers;
    for (QWidget* field : fields)
        blockers.emplace_back(field);
    x_->setEnabled(any);
    y_->setEnabled(any);
    z_->setEnabled(any);
    angle_->setEnabled(item || (any && kind == ThingKind::Static));
    intensity_->setEnabled(any && kind != ThingKind::Camera);
    intensity2_->setEnabled(tr2 && any && kind == ThingKind::Static);
    intensity2_->setVisible(tr2);
    fade_->setEnabled(light);
    fade2_->setEnabled(light && tr2);
    fade2_->setVisible(tr2);
    invisible_->setEnabled(item);
    // The first game has no clear-bodies action: its files carry the bit 0.
    clearBody_->setEnabled(item && tr2);
    clearBody_->setVisible(tr2);
    for (QCheckBox* bit : mask_)
        bit->setEnabled(item);
    roomLabel_->setText(any ? QString::number(Slot() + 1) : QString());
    // With nothing selected no visit takes place, and the disabled fields keep their last values.
    // The same goes for fields the thing's type lacks.
    WithThing(editor_.state.Items, Slot(), selected_, [&](const auto& t) {
        x_->setValue(t.X);
        y_->setValue(t.Y);
        z_->setValue(t.Z);
        angle_->setValue(DegreesOfAngle(AngleOf(t)));
        using Thing = std::decay_t<decltype(t)>;
        if constexpr (requires { t.Intensity1; }) {
            // Statics hold an unsigned value, the others a signed one: 0xFFFF shows as 65535 for a
            // static mesh and as -1 for an item.
            intensity_->setValue(std::is_same_v<Thing, RoomStatic> ? int(t.Intensity1)
                                                                    : int(int16_t(t.Intensity1)));
            intensity2_->setValue(int(t.Intensity2));
        }
        if constexpr (requires { t.Fade1; }) {
            fade_->setValue(t.Fade1);
            fade2_->setValue(t.Fade2);
        }
        if constexpr (std::is_same_v<Thing, PlacedItem>) {
            invisible_->setChecked(t.Flags & ItemInvisible);
            clearBody_->setChecked(t.Flags & ItemClearBody);
            for (int bit = 0; bit < 5; ++bit)
                mask_[bit]->setChecked(t.Flags & (1u << (ItemActivationShift + bit)));
        }
    });
}

// Writes all the fields back at once, so it relies on ShowFields having filled them from this same
// thing. The reference and slot are taken before the edit, since the Refresh that follows may
// clear selected_.
void ObjectPanel::FieldsEdited(const std::string& text) {
    if (selected_.Index < 0)
        return;
    const ThingRef ref = selected_;
    const int slot = Slot();
    const Project& project = editor_.project;
    Edit(text, [&](ItemsDocument& doc) {
        WithThing(doc, slot, ref, [&](auto& t) {
            using Thing = std::decay_t<decltype(t)>;
            if constexpr (std::is_same_v<Thing, PlacedItem>) {
                // The item's present room is passed along with the point. A negative result means
                // no room was found, and the item keeps the one it has. If the room does change,
                // Refresh drops the item from the list and the selection.
                const int room = RoomAtWorldPoint(project, x_->value(), z_->value(), t.Room);
                if (room >= 0)
                    t.Room = static_cast<int16_t>(room); // the room follows the position
                t.Intensity1 = t.Intensity2 = static_cast<int16_t>(intensity_->value());
                // Only the bits shown in the panel are cleared and set again; the others pass
                // through untouched. Boxes 1 and 3 ticked give 0b101 shifted up by
                // ItemActivationShift.
                uint16_t flags = t.Flags & ~(ItemInvisible | ItemActivationMask);
                flags |= invisible_->isChecked() ? ItemInvisible : 0;
                // Where the box is disabled the document has no such action, so the bit stays as
                // it was read.
                if (clearBody_->isEnabled())
                    flags = (flags & ~ItemClearBody) | (clearBody_->isChecked() ? ItemClearBody : 0);
                for (int bit = 0; bit < 5; ++bit)
                    flags |= mask_[bit]->isChecked() ? 1u << (ItemActivationShift + bit) : 0;
                t.Flags = flags;
            }
            t.X = x_->value();
            t.Y = y_->value();
            t.Z = z_->value();
            if constexpr (requires { t.Angle; })
                t.Angle = static_cast<decltype(t.Angle)>(AngleOfDegrees(angle_->value()));
            if constexpr (std::is_same_v<Thing, RoomStatic>) {
                t.Intensity1 = static_cast<uint16_t>(intensity_->value());
                t.Intensity2 = static_cast<uint16_t>(intensity2_->value());
            }
            if constexpr (std::is_same_v<Thing, RoomLight>) {
                t.Intensity1 = static_cast<int16_t>(intensity_->value());
                // This field is disabled for lights, so it returns what ShowFields read from the
                // light.
                t.Intensity2 = static_cast<int16_t>(intensity2_->value());
                t.Fade1 = fade_->value();
                t.Fade2 = fade2_->value();
            }
        });
    });
}

// Picking comes before placing, so a press near a thing never puts a second one on top of it, even
// with placing on.
bool ObjectPanel::Press(int64_t x, int64_t z, int sx, int sz, bool exact, int64_t reach) {
    const std::vector<ThingMarker> markers = Markers();
    const ThingMarker* nearest = nullptr;
    // Distances are compared squared, which needs no root. With a reach of 100, a thing 60 east
    // and 80 north gives 3600 + 6400 = 10000 and is just within it. On a tie the later marker
    // wins, so a camera is picked before an item at the same point.
    int64_t best = reach * reach;
    for (const ThingMarker& m : markers) {
        const int64_t d = (m.X - x) * (m.X - x) + (m.Z - z) * (m.Z - z);
        if (d <= best) {
            best = d;
            nearest = &m;
        }
    }
    if (nearest) {
        Grab(nearest->Ref);
        return true;
    }
    if (!Placing())
        return false;
    PlaceOnSector(sx, sz, x, z, exact);
    return true;
}

void ObjectPanel::Grab(ThingRef ref) {
    // Each press gets a key other than the last one's, so two drags of the same thing stay two
    // undo steps, while the moves within one drag share a key. The remainder keeps the key between
    // DragKeyBase and twice that: 0 leads to DragKeyBase + 1, then DragKeyBase + 2.
    dragKey_ = DragKeyBase + (dragKey_ + 1) % DragKeyBase;
    Select(ref);
    dragged_ = ref;
    emit Edited();
}

// Does not look at Placing() itself; Press checks it before calling.
void ObjectPanel::PlaceOnSector(int sx, int sz, int64_t x, int64_t z, bool exact) {
    if (exact) {
        Place(x, z);
        return;
    }
    const FloorPoint centre = SectorCentre(editor_.project.Rooms[Slot()], sx, sz);
    Place(centre.X, centre.Z);
}

void ObjectPanel::Drag(int64_t x, int64_t z, int slot) {
    // Both are cleared after placing, so moving the mouse with the button still down does not drag
    // the new thing.
    if (dragged_.Index >= 0 && dragKey_ != 0)
        MoveThing(dragged_, x, z, slot, dragKey_);
}

void ObjectPanel::Place(int64_t x, int64_t z) {
    const Project& project = editor_.project;
    const int slot = Slot();
    const int32_t floor = RoomFloorY(project.Rooms[slot], x, z);
    const ThingKind kind = ChosenKind();
    const int16_t type = ChosenType();
    ThingRef placed{kind, -1};
    Edit("wstawienie obiektu", [&](ItemsDocument& doc) {
        // The size before push_back is the index the new thing gets. It is stored in placed,
        // outside the edit, for the Select at the end.
        const auto at = [](auto& table) { return int(table.size()); };
        switch (kind) {
        case ThingKind::Item:
            placed.Index = at(doc.Items);
            doc.Items.push_back(NewItemOnFloor(project, slot, type, x, z));
            break;
        case ThingKind::Static: {
            RoomContents& contents = ContentsOfRoom(doc, std::size_t(slot));
            placed.Index = at(contents.Statics);
            contents.Statics.push_back(RoomStatic{int32_t(x), floor, int32_t(z), 0, 0x1000,
                                                  0x1000, uint16_t(type)});
            break;
        }
        case ThingKind::Light: {
            RoomContents& contents = ContentsOfRoom(doc, std::size_t(slot));
            placed.Index = at(contents.Lights);
            // Y is the floor's minus the height, as smaller is higher: a floor at 0 puts the light
            // at -768.
            contents.Lights.push_back(RoomLight{int32_t(x), floor - LightAboveFloor, int32_t(z),
                                                4096, 4096, 4096, 4096});
            break;
        }
        case ThingKind::Camera:
            placed.Index = at(doc.Cameras);
            doc.Cameras.push_back(LevelCamera{int32_t(x), floor - CameraAboveFloor, int32_t(z),
                                              int16_t(slot), 0});
            break;
        }
    });
    dragKey_ = 0;
    dragged_ = ThingRef{};
    // Comes after Edit, because only then does the document hold the new thing for the list to
    // show.
    Select(placed);
}

void ObjectPanel::MoveThing(ThingRef ref, int64_t x, int64_t z, int toSlot, int mergeKey) {
    const Project& project = editor_.project;
    const int slot = Slot();
    Edit(
        "przesunięcie obiektu",
        [&](ItemsDocument& doc) {
            WithThing(doc, slot, ref, [&](auto& t) {
                using Thing = std::decay_t<decltype(t)>;
                if constexpr (std::is_same_v<Thing, PlacedItem>) {
                    // A slot of -1, or one past the project's rooms, leaves the item's room as it
                    // is before MoveItemOnFloor works on it.
                    if (toSlot >= 0 && toSlot < project.RoomCount)
                        t.Room = static_cast<int16_t>(toSlot); // the room the point lies in first
                    MoveItemOnFloor(project, t, x, z);
                } else {
                    // What hangs above the floor keeps its height over it.
                    const int32_t before = RoomFloorY(project.Rooms[slot], t.X, t.Z);
                    // The floor under the old position had to be read before X and Z are
                    // overwritten. If it goes from -256 to -512, the thing moves by -256: a light
                    // at Y -1024 ends at -1280, still 768 above the floor.
                    const int32_t after = RoomFloorY(project.Rooms[slot], x, z);
                    t.X = int32_t(x);
                    t.Z = int32_t(z);
                    t.Y += after - before;
                }
            });
        },
        mergeKey);
}

void ObjectPanel::Turn(bool clockwise) {
    const ThingRef ref = selected_;
    Edit("obrót obiektu", [&](ItemsDocument& doc) {
        WithThing(doc, Slot(), ref, [&](auto& t) {
            // Types without an Angle field are left as they are. The cast back keeps the field's
            // own type, which need not be int16_t.
            if constexpr (requires { t.Angle; })
                t.Angle = static_cast<decltype(t.Angle)>(TurnedQuarter(int16_t(t.Angle), clockwise));
        });
    });
}

void ObjectPanel::CopySelected() {
    const ThingRef ref = selected_;
    if (ref.Index < 0)
        return;
    const int slot = Slot();
    ThingRef copy = ref;
    // The copy stands one sector east of the original.
    Edit("kopiowanie obiektu", [&](ItemsDocument& doc) {
        const auto duplicate = [&](auto& table) {
            // Taken by value: push_back may move the table's storage, and a reference into it
            // would then dangle.
            auto thing = table[std::size_t(ref.Index)];
            thing.X += 1024;
            copy.Index = int(table.size());
            table.push_back(thing);
        };
        if (ref.Kind == ThingKind::Item)
            duplicate(doc.Items);
        else if (ref.Kind == ThingKind::Camera)
            duplicate(doc.Cameras);
        else if (ref.Kind == ThingKind::Static)
            duplicate(doc.Rooms[std::size_t(slot)].Statics);
        else
            duplicate(doc.Rooms[std::size_t(slot)].Lights);
    });
    // Moves the selection to the copy, so a second copy lands one more sector east and not on top
    // of the first.
    Select(copy);
}

void ObjectPanel::DeleteSelected() {
    const ThingRef ref = selected_;
    if (ref.Index < 0)
        return;
    const int slot = Slot();
    // Triggers name items and cameras by number: their actions go with them.
    const ItemsDocument& items = editor_.state.Items;
    // Only items and cameras can be named by triggers here; statics and lights count 0 and are
    // deleted without a question. Answering no returns before Edit, so the document and the undo
    // history stay untouched.
    const std::size_t actions = ref.Kind == ThingKind::Item ? ActionsNamingItem(items, ref.Index)
                                : ref.Kind == ThingKind::Camera
                                    ? ActionsNamingCamera(items, ref.Index)
                                    : 0;
    if (actions > 0 &&
        !editor_.ui.AskYesNo("Wyzwalacze odwołują się do " +
                             std::string(ref.Kind == ThingKind::Item ? "tego obiektu" : "tej kamery") +
                             " (akcje: " + std::to_string(actions) +
                             "). Usunięcie usunie te akcje, a wyzwalacze bez akcji znikną. Usunąć?"))
        return;
    Edit("usunięcie obiektu", [&](ItemsDocument& doc) {
        const std::size_t index = std::size_t(ref.Index);
        if (ref.Kind == ThingKind::Item)
            DeleteItems(doc, {index});
        else if (ref.Kind == ThingKind::Camera)
            DeleteCameras(doc, {index});
        else if (ref.Kind == ThingKind::Static)
            doc.Rooms[std::size_t(slot)].Statics.erase(doc.Rooms[std::size_t(slot)].Statics.begin() +
                                                       long(index));
        else
            doc.Rooms[std::size_t(slot)].Lights.erase(doc.Rooms[std::size_t(slot)].Lights.begin() +
                                                      long(index));
    });
    // The old reference must not outlive the deletion. With light 2 erased, the former light 3
    // takes its index, and the Refresh inside Edit would have kept it selected. Select also clears
    // dragged_, so no later drag moves it.
    Select(ThingRef{});
}

// The one way this panel changes the document. Refresh runs before the signal, so views that
// redraw on Edited already find a selection that fits the new state. Drags pass the key of their
// press, the other edits leave it at 0.
void ObjectPanel::Edit(const std::string& text, const std::function<void(ItemsDocument&)>& change,
                       int mergeKey) {
    EditItems(editor_, text, {}, change, mergeKey);
    Refresh();
    emit Edited();
}
