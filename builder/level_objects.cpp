/*
 * Turns items, room statics and cameras into the flat lists the 3D view draws, from either a level
 * image or the editor's items document. An items file takes the first route: it is loaded into a
 * temporary image that holds just the project's room grids and positions, then read like any
 * level. Both routes share one rule for choosing between model and sprite, and both turn 0-based
 * rooms into 1-based ones.
 */
#include "level_objects.h"

#include "../level/items_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Copies the value out because a field inside a byte record need not be aligned for its type. The
// caller must make sure that enough bytes follow.
template <typename T> T Read(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A room static: x, y, z (int32), rotation, then the light word(s), and the
// static id last (TR1 18 bytes, TR2 and TR3 20).
PlacedObject StaticOf(const uint8_t* b, std::size_t size, int32_t version, int room) {
    PlacedObject o;
    o.Kind = ObjectKind::Static;
    o.X = float(Read<int32_t>(b));
    o.Y = float(Read<int32_t>(b + 4));
    o.Z = float(Read<int32_t>(b + 8));
    o.Angle = Read<uint16_t>(b + 12);
    o.Intensity = version == LevelVersionTr3 ? -1 : Read<uint16_t>(b + 14);
    // Counting back from the end finds the id in both forms: at byte 16 of an 18-byte record and
    // at byte 18 of a 20-byte one.
    o.Type = Read<uint16_t>(b + size - 2);
    o.Room = room;
    return o;
}

// An item of the level or of the items document as the view draws it: the
// type's model where the base level has one, else its sprite. TR3 keeps a
// colour in the intensity word, which the preview leaves aside.
PlacedObject ItemObject(int type, int32_t x, int32_t y, int32_t z, int angle, int intensity,
                        int room, int32_t version, const BaseObjects& base) {
    PlacedObject o;
    o.Type = type;
    // A type the base level has neither as model nor as sprite stays a Moveable; one it has as
    // both is drawn as the model.
    o.Kind = !base.Moveables.count(type) && base.Sprites.count(type) ? ObjectKind::Sprite
                                                                     : ObjectKind::Moveable;
    o.X = float(x), o.Y = float(y), o.Z = float(z);
    // The cast keeps the same 16 bits, so a stored angle of -16384 becomes 49152, the same
    // direction without a sign.
    o.Angle = uint16_t(angle);
    o.Intensity = version == LevelVersionTr3 || intensity < 0 ? -1 : intensity;
    o.Room = room + 1;
    return o;
}

} // namespace

std::vector<PlacedObject> PlacedObjectsOfLevel(const LevelImage& image, const BaseObjects& base) {
    std::vector<PlacedObject> objects;
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    // The stored count and the array can disagree, so the smaller one bounds the loop. A negative
    // count is raised to 0 first, since as an unsigned size it would turn huge.
    const std::size_t items = std::min<std::size_t>(
        std::size_t(std::max(image.ItemCount, 0)), tr2 ? image.ItemsTr2.size() : image.ItemsTr1.size());
    for (std::size_t i = 0; i < items; ++i) {
        const ItemTr1 item = tr2 ? ToItemTr1(image.ItemsTr2[i]) : image.ItemsTr1[i];
        objects.push_back(ItemObject(item.Type, item.X, item.Y, item.Z, item.Angle, item.Intensity,
                                     item.Room, image.LevelVersion, base));
    }
    const std::size_t rooms = std::min<std::size_t>(image.RoomCount, image.Rooms.size());
    for (std::size_t r = 0; r < rooms; ++r) {
        const LevelRoom& room = image.Rooms[r];
        const std::size_t statics =
            std::min<std::size_t>(room.StaticCount, tr2 ? room.StaticsTr2.size() : room.StaticsTr1.size());
        // The record size passed here decides where StaticOf looks for the id, so it must belong
        // to the same form as the bytes. Unlike ItemObject, StaticOf expects a room that is
        // already 1-based.
        for (std::size_t s = 0; s < statics; ++s)
            objects.push_back(tr2 ? StaticOf(room.StaticsTr2[s].Bytes, sizeof(StaticTr2), image.LevelVersion, int(r) + 1)
                                  : StaticOf(room.StaticsTr1[s].Bytes, sizeof(StaticTr1), image.LevelVersion, int(r) + 1));
    }
    return objects;
}

bool PlacedObjectsOfItemsFile(const Project& project, const std::string& path,
                              const BaseObjects& base, std::vector<PlacedObject>& objects,
                              std::string& error, std::vector<std::string>* skipped,
                              std::vector<CameraMarker>* cameras) {
    // Cleared before anything can fail, so a false return leaves no objects of an earlier file
    // behind. The cameras are replaced only on success.
    objects.clear();
    // The items file needs the rooms it names (their statics and sector
    // links land in them); their geometry does not matter here.
    auto image = NewLevelImage();
    // Without a base level the file is read in the TR1 form. The version also decides which item
    // and static arrays PlacedObjectsOfLevel reads afterwards, so it must be set before loading.
    image->LevelVersion = base.LevelVersion == LevelVersionNone ? LevelVersionTr1 : base.LevelVersion;
    image->RoomCount = project.RoomCount;
    image->Rooms.resize(project.RoomCount);
    for (std::size_t r = 0; r < project.RoomCount; ++r) {
        image->Rooms[r].Grid = project.Rooms[r].Grid;
        image->Rooms[r].X = int32_t(RoomWorldX(project.Rooms[r]));
        image->Rooms[r].Z = int32_t(RoomWorldZ(project.Rooms[r]));
    }
    try {
        const uint8_t result = LoadItems(*image, path, skipped);
        if (result == 1) {
            error = "Items file " + path + " not found";
            return false;
        }
        if (result == 2) {
            error = "Items file " + path + " is not an items file";
            return false;
        }
    } catch (const std::exception& e) {
        // A failure thrown while reading becomes an ordinary false with its reason, like the two
        // result codes above.
        error = "Items file " + path + " cannot be read (" + e.what() + ")";
        return false;
    }
    objects = PlacedObjectsOfLevel(*image, base);
    if (cameras)
        *cameras = CameraMarkersOfLevel(*image);
    return true;
}

std::vector<CameraMarker> CameraMarkersOfLevel(const LevelImage& image) {
    const std::size_t count =
        std::min(image.Cameras.size(), std::size_t(std::max(image.CameraCount, 0)));
    std::vector<CameraMarker> markers(count);
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t* record = image.Cameras[i].Bytes;
        CameraMarker& m = markers[i];
        m.X = float(Read<int32_t>(record));
        m.Y = float(Read<int32_t>(record + 4));
        m.Z = float(Read<int32_t>(record + 8));
        // The record's room is 0-based: a stored 4 becomes 5, and a stored -1 becomes 0.
        m.Room = Read<int16_t>(record + 12) + 1;
        m.Index = int(i);
    }
    return markers;
}

std::vector<PlacedObject> PlacedObjectsOfDocument(const ItemsDocument& document, const BaseObjects& base,
                                                  int selectedItem, int selectedStaticRoom,
                                                  int selectedStatic) {
    std::vector<PlacedObject> objects;
    for (std::size_t i = 0; i < document.Items.size(); ++i) {
        const PlacedItem& item = document.Items[i];
        PlacedObject o = ItemObject(item.Type, item.X, item.Y, item.Z, item.Angle, item.Intensity1,
                                    item.Room, base.LevelVersion, base);
        // The default selection of -1 matches nothing, as indexes start at 0.
        o.Selected = int(i) == selectedItem;
        o.Index = int(i);
        objects.push_back(o);
    }
    for (std::size_t r = 0; r < document.Rooms.size(); ++r)
        for (std::size_t s = 0; s < document.Rooms[r].Statics.size(); ++s) {
            const RoomStatic& stat = document.Rooms[r].Statics[s];
            PlacedObject o;
            o.Kind = ObjectKind::Static;
            o.Type = stat.Mesh;
            o.X = float(stat.X), o.Y = float(stat.Y), o.Z = float(stat.Z);
            o.Angle = stat.Angle;
            o.Intensity = base.LevelVersion == LevelVersionTr3 ? -1 : stat.Intensity1;
            o.Room = int(r) + 1;
            // Static indexes start again at 0 in each room, so the room must match too. The
            // comparison uses the 0-based r, not the 1-based o.Room.
            o.Selected = int(r) == selectedStaticRoom && int(s) == selectedStatic;
            // Index counts within the static's own room, whereas an item's counts through the
            // whole document; Kind and Room are needed to lead back to the right entry.
            o.Index = int(s);
            objects.push_back(o);
        }
    return objects;
}
