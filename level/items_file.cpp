#include "items_file.h"

#include "file_io.h"
#include "floor_data_merge.h"
#include "items_fit.h"
#include "items_floor_data.h"
#include "items_links.h"
#include "read_place.h"
#include "side_files_parse.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Layout: signature (length byte 7, "QUILLAN"); int32 item count and the items;
// uint16 count of added floor data words and the words; int32 camera count and
// the cameras; uint16 room count and, per room, uint16 light count and lights,
// uint16 static count and statics; then link entries to the end of the file,
// three uint16 each: 1-based room, 1-based sector, offset into the added floor
// data. The file carries no version: items, lights and statics take the form
// of the image it is saved from or loaded into.
//
// Word 0 of the floor data is the boundary: a build stores there the number of
// words it produced, so every word at or above it, and every sector pointing
// at or above it, was added afterwards by other tools and must survive the
// next rebuild.

namespace {

constexpr uint8_t Signature[8] = {7, 'Q', 'U', 'I', 'L', 'L', 'A', 'N'};

// Record sizes of the image's form.
struct ItemsForm {
    std::size_t Item, Light, Static;
};

ItemsForm FormOf(int32_t levelVersion) {
    if (UsesTr2Form(levelVersion))
        return {sizeof(ItemTr2), sizeof(LightTr2), sizeof(StaticTr2)};
    return {sizeof(ItemTr1), sizeof(LightTr1), sizeof(StaticTr1)};
}

// A table inside the file's bytes: where its records start and how many.
struct Span {
    std::size_t Offset = 0;
    std::size_t Count = 0;
};

struct RoomEntries {
    Span Lights, Statics;
};

// The whole file parsed and checked before anything touches the image, so a
// refused or short file leaves the image exactly as it was.
struct StagedItems {
    Span Items;
    Span AddedFloorData;
    Span Cameras;
    std::vector<RoomEntries> Rooms;
    std::vector<ItemsLink> Links;
};

// The refusal, then on a line of its own the field and its byte.
[[noreturn]] void Refuse(const std::string& path, const std::string& what,
                         const std::string& field, std::size_t at) {
    throw IoError("Invalid items file " + path + ": " + what + "\n" +
                  AboutFile(path, field + " at byte " + GroupedNumber(at)));
}

Span ReadTable(ByteReader& r, const PartName& what, std::size_t count, std::size_t recordSize) {
    return Span{SkipTable(r, what, count, recordSize), count};
}

std::size_t SectorsInUse(const LevelRoom& room) {
    return std::min<std::size_t>(std::size_t(room.Grid.SectorsZ) * room.Grid.SectorsX, MaxSectors);
}

std::size_t RoomsInUse(const LevelImage& image) {
    return std::min<std::size_t>(image.RoomCount, image.Rooms.size());
}

// A count as the number of records its table really has, whatever the image
// holds: nothing is ever read outside a table.
std::size_t CountWithin(int32_t count, std::size_t records) {
    return count < 0 ? 0 : std::min(std::size_t(count), records);
}

// A table of count records of `recordSize` bytes, checked against the bytes
// left before anything relies on it.
void RefuseNegative(const std::string& path, const char* what, int32_t count, std::size_t at) {
    if (count < 0)
        Refuse(path, std::string(what) + " " + std::to_string(count) + " is negative", what, at);
}

// The games number items and cameras in signed 16 bits.
void RefuseBeyond16Bits(const std::string& path, const char* what, int32_t count,
                       std::size_t at) {
    if (count > INT16_MAX)
        Refuse(path,
               std::string(what) + " " + std::to_string(count) +
                   " is beyond the 32767 that a game can number",
               what, at);
}

template <typename R> void StoreTable(std::vector<R>& table, const uint8_t* bytes, Span span) {
    table.resize(span.Count);
    if (span.Count)
        std::memcpy(table.data(), bytes + span.Offset, span.Count * sizeof(R));
}

// Keeps the other form's table as long as the shared count.
template <typename R> void FollowCount(std::vector<R>& table, std::size_t count) {
    table.resize(count);
}

StagedItems ParseItems(const LevelImage& image, const uint8_t* data, std::size_t size,
                       const std::string& path) {
    const ItemsForm form = FormOf(image.LevelVersion);
    ByteReader r{data, size, 0, path};
    SkipBytes(r, sizeof Signature);
    StagedItems staged;

    std::size_t at = r.Pos;
    const int32_t itemCount = ReadField<int32_t>(r, "item count");
    RefuseNegative(path, "item count", itemCount, at);
    RefuseBeyond16Bits(path, "item count", itemCount, at);
    staged.Items = ReadTable(r, "items", std::size_t(itemCount), form.Item);

    // Whether the words fit the 16-bit indices of sectors depends on where
    // they go (items_floor_data.h).
    const uint16_t added = ReadField<uint16_t>(r, "added floor data count");
    staged.AddedFloorData = ReadTable(r, "added floor data", added, sizeof(uint16_t));

    at = r.Pos;
    const int32_t cameraCount = ReadField<int32_t>(r, "camera count");
    RefuseNegative(path, "camera count", cameraCount, at);
    RefuseBeyond16Bits(path, "camera count", cameraCount, at);
    staged.Cameras = ReadTable(r, "cameras", std::size_t(cameraCount), sizeof(Camera));

    at = r.Pos;
    const uint16_t roomCount = ReadField<uint16_t>(r, "room count");
    if (roomCount > MaxRooms)
        Refuse(path,
               "room count " + std::to_string(roomCount) + " is beyond the " +
                   std::to_string(MaxRooms) + " rooms a level can have",
               "room count", at);
    staged.Rooms.resize(roomCount);
    for (std::size_t i = 0; i < roomCount; ++i) {
        const uint16_t lights = ReadField<uint16_t>(r, {"light count", i});
        staged.Rooms[i].Lights = ReadTable(r, {"lights", i}, lights, form.Light);
        const uint16_t statics = ReadField<uint16_t>(r, {"static count", i});
        staged.Rooms[i].Statics = ReadTable(r, {"statics", i}, statics, form.Static);
    }

    // A link naming a room or sector no level has is a broken file; one
    // naming what only this level lacks is left to the fitting.
    while (Remaining(r) > 0) {
        const std::size_t entry = staged.Links.size() + 1;
        const PartName field("link entry", SIZE_MAX, entry);
        at = r.Pos;
        // A cut entry is refused whole, where it starts.
        if (Remaining(r) < 6)
            RaiseShortReadAt(r, ShortFieldText(field.Text(), 6, at, r.Size));
        ItemsLink link;
        link.Room = ReadValue<uint16_t>(r);
        link.Sector = ReadValue<uint16_t>(r);
        link.Offset = ReadValue<uint16_t>(r);
        if (link.Room == 0 || link.Room > MaxRooms)
            Refuse(path,
                   field.Text() + " names room " + std::to_string(link.Room) +
                       ", a level has rooms 1 to " + std::to_string(MaxRooms),
                   field.Text(), at);
        if (link.Sector == 0 || link.Sector > MaxSectors)
            Refuse(path,
                   field.Text() + " names sector " + std::to_string(link.Sector) +
                       ", a room has sectors 1 to " + std::to_string(MaxSectors),
                   field.Text(), at);
        staged.Links.push_back(link);
    }
    return staged;
}

// What of the file fits the level (the level as it is before the merge).
ItemsFit Fit(const LevelImage& image, const uint8_t* bytes, const StagedItems& staged,
             const std::string& path) {
    const ItemsForm form = FormOf(image.LevelVersion);
    ItemsFileView view;
    view.Items = bytes + staged.Items.Offset;
    view.ItemCount = staged.Items.Count;
    view.ItemSize = form.Item;
    view.Cameras = bytes + staged.Cameras.Offset;
    view.CameraCount = staged.Cameras.Count;
    for (const RoomEntries& room : staged.Rooms) {
        view.RoomLights.push_back(room.Lights.Count);
        view.RoomStatics.push_back(room.Statics.Count);
    }
    view.Added.resize(staged.AddedFloorData.Count);
    if (!view.Added.empty())
        std::memcpy(view.Added.data(), bytes + staged.AddedFloorData.Offset,
                    view.Added.size() * sizeof(uint16_t));
    RefuseMisplacedLinks(view.Added, staged.Links, image.LevelVersion, path);
    // A link to a zero word leads to no floor data: the sector had none when
    // the file was saved (older saves of a level whose word 0 is 0 linked
    // every sector to that word).
    for (const ItemsLink& link : staged.Links)
        if (link.Offset >= view.Added.size() || view.Added[link.Offset] != 0)
            view.Links.push_back(link);
    ItemsFit fit = FitItemsToLevel(image, view, path);
    MergeFreshGeometry(image, fit, path);
    return fit;
}

// The kept records of a table in the file, one after the other.
template <typename R>
void StoreKept(std::vector<R>& table, const uint8_t* bytes, Span span,
               const std::vector<std::size_t>& kept) {
    table.resize(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        std::memcpy(&table[k], bytes + span.Offset + kept[k] * sizeof(R), sizeof(R));
}

void ApplyItems(LevelImage& image, const uint8_t* bytes, const StagedItems& staged,
                const ItemsFit& fit, const AddedFloorDataPlace& place) {
    const bool tr2 = UsesTr2Form(image.LevelVersion);

    // Only the table of the image's form takes the records: the other keeps
    // what it held, as long as the shared count.
    image.ItemCount = int32_t(fit.Items.size());
    if (tr2) {
        StoreKept(image.ItemsTr2, bytes, staged.Items, fit.Items);
        FollowCount(image.ItemsTr1, fit.Items.size());
    } else {
        StoreKept(image.ItemsTr1, bytes, staged.Items, fit.Items);
        FollowCount(image.ItemsTr2, fit.Items.size());
    }

    // Added floor data goes behind the floor data of a fresh build, or stays
    // where the level holds it already; the linked sectors point at it.
    ApplyAddedFloorData(image, fit, place);

    image.CameraCount = int32_t(fit.Cameras.size());
    StoreKept(image.Cameras, bytes, staged.Cameras, fit.Cameras);

    // Entries for rooms the level does not have were skipped.
    for (std::size_t i = 0; i < fit.RoomsKept; ++i) {
        LevelRoom& room = image.Rooms[i];
        const RoomEntries& entries = staged.Rooms[i];
        room.LightCount = uint16_t(entries.Lights.Count);
        room.StaticCount = uint16_t(entries.Statics.Count);
        if (tr2) {
            StoreTable(room.LightsTr2, bytes, entries.Lights);
            FollowCount(room.LightsTr1, entries.Lights.Count);
            StoreTable(room.StaticsTr2, bytes, entries.Statics);
            FollowCount(room.StaticsTr1, entries.Statics.Count);
        } else {
            StoreTable(room.LightsTr1, bytes, entries.Lights);
            FollowCount(room.LightsTr2, entries.Lights.Count);
            StoreTable(room.StaticsTr1, bytes, entries.Statics);
            FollowCount(room.StaticsTr2, entries.Statics.Count);
        }
    }
}

} // namespace

std::size_t LargestItemsFile(int32_t levelVersion) {
    // The format counts items and cameras in 32 bits, but the games number
    // both in signed 16 bits; lights and statics have 16-bit counts for each
    // of at most MaxRooms rooms; a sector is linked at most once.
    constexpr std::size_t most16 = 32767, counted16 = 65535;
    const ItemsForm form = FormOf(levelVersion);
    return sizeof Signature + 4 + most16 * form.Item + 2 + counted16 * 2 + 4 +
           most16 * sizeof(Camera) + 2 + MaxRooms * (4 + counted16 * (form.Light + form.Static)) +
           MaxRooms * MaxSectors * 6;
}

std::vector<uint8_t> AssembleItems(const LevelImage& image) {
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    const ItemsForm form = FormOf(image.LevelVersion);
    ByteWriter w;
    WriteBytes(w, Signature, sizeof Signature);

    const std::size_t items =
        CountWithin(image.ItemCount, tr2 ? image.ItemsTr2.size() : image.ItemsTr1.size());
    WriteValue(w, int32_t(items));
    WriteBytes(w, tr2 ? static_cast<const void*>(image.ItemsTr2.data()) : image.ItemsTr1.data(),
               items * form.Item);

    // Everything from the boundary to the end of the floor data was added
    // after the build. A boundary above the count means word 0 is not a
    // build's mark (the level never went through a build, or another tool
    // reused the word): the 16-bit difference would run far past the table,
    // so such a level has no added floor data and no links to save.
    // The count is 16 bits wide, as wide as the sectors' indices.
    const std::size_t count =
        std::min(CountWithin(image.FloorDataCount, image.FloorData.size()), MaxIndexed);
    const uint16_t boundary = count > 0 ? image.FloorData[0] : 0;
    const bool boundaryValid = boundary <= count;
    const uint16_t added = boundaryValid ? uint16_t(count - boundary) : 0;
    WriteValue(w, added);
    WriteBytes(w, image.FloorData.data() + (boundaryValid ? boundary : 0),
               added * sizeof(uint16_t));

    const std::size_t cameras = CountWithin(image.CameraCount, image.Cameras.size());
    WriteValue(w, int32_t(cameras));
    WriteBytes(w, image.Cameras.data(), cameras * sizeof(Camera));

    const std::size_t rooms = RoomsInUse(image);
    WriteValue(w, uint16_t(rooms));
    for (std::size_t i = 0; i < rooms; ++i) {
        const LevelRoom& room = image.Rooms[i];
        const uint16_t lights = uint16_t(std::min<std::size_t>(
            room.LightCount, tr2 ? room.LightsTr2.size() : room.LightsTr1.size()));
        WriteValue(w, lights);
        WriteBytes(w, tr2 ? static_cast<const void*>(room.LightsTr2.data()) : room.LightsTr1.data(),
                   lights * form.Light);
        const uint16_t statics = uint16_t(std::min<std::size_t>(
            room.StaticCount, tr2 ? room.StaticsTr2.size() : room.StaticsTr1.size()));
        WriteValue(w, statics);
        WriteBytes(w,
                   tr2 ? static_cast<const void*>(room.StaticsTr2.data()) : room.StaticsTr1.data(),
                   statics * form.Static);
    }

    // Table order gives links sorted by room, then sector.
    if (boundaryValid) {
        for (std::size_t i = 0; i < rooms; ++i) {
            const LevelRoom& room = image.Rooms[i];
            const std::size_t sectors = SectorsInUse(room);
            for (std::size_t s = 0; s < sectors; ++s) {
                // Index 0 is no floor data at all, whatever word 0 holds (a
                // level that never went through a build has a 0 there).
                const uint16_t index = room.Grid.Sectors[s].FloorDataIndex;
                if (index < boundary || index == 0)
                    continue;
                WriteValue(w, uint16_t(i + 1));
                WriteValue(w, uint16_t(s + 1));
                WriteValue(w, uint16_t(index - boundary));
            }
        }
    }

    return std::move(w.Bytes);
}

namespace {

template <typename T> void AppendRaw(std::vector<uint8_t>& out, const T* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

// Everything of a level that a merge writes to, as the level file holds it:
// when a merge leaves these bytes as they were, the level's file would come
// out the same.
std::vector<uint8_t> MergedParts(const LevelImage& image) {
    const bool tr2 = UsesTr2Form(image.LevelVersion);
    std::vector<uint8_t> out;
    const std::size_t items =
        CountWithin(image.ItemCount, tr2 ? image.ItemsTr2.size() : image.ItemsTr1.size());
    AppendRaw(out, &image.ItemCount, 1);
    if (tr2)
        AppendRaw(out, image.ItemsTr2.data(), items);
    else
        AppendRaw(out, image.ItemsTr1.data(), items);
    AppendRaw(out, &image.FloorDataCount, 1);
    AppendRaw(out, image.FloorData.data(), CountWithin(image.FloorDataCount, image.FloorData.size()));
    AppendRaw(out, &image.CameraCount, 1);
    AppendRaw(out, image.Cameras.data(), CountWithin(image.CameraCount, image.Cameras.size()));
    for (std::size_t r = 0; r < RoomsInUse(image); ++r) {
        const LevelRoom& room = image.Rooms[r];
        AppendRaw(out, &room.LightCount, 1);
        AppendRaw(out, &room.StaticCount, 1);
        const std::size_t lights = std::min<std::size_t>(
            room.LightCount, tr2 ? room.LightsTr2.size() : room.LightsTr1.size());
        const std::size_t statics = std::min<std::size_t>(
            room.StaticCount, tr2 ? room.StaticsTr2.size() : room.StaticsTr1.size());
        if (tr2) {
            AppendRaw(out, room.LightsTr2.data(), lights);
            AppendRaw(out, room.StaticsTr2.data(), statics);
        } else {
            AppendRaw(out, room.LightsTr1.data(), lights);
            AppendRaw(out, room.StaticsTr1.data(), statics);
        }
        for (std::size_t s = 0; s < SectorsInUse(room); ++s)
            AppendRaw(out, &room.Grid.Sectors[s].FloorDataIndex, 1);
    }
    return out;
}

} // namespace

uint8_t MergeItems(LevelImage& image, const uint8_t* data, std::size_t size,
                   const std::string& name, std::vector<std::string>* skipped, bool* changed) {
    ByteReader r{data, size, 0, name};
    uint8_t signature[sizeof Signature];
    if (size < sizeof signature)
        RaiseShortReadAt(r, ShortFieldText("signature", sizeof signature, 0, size));
    ReadBytes(r, signature, sizeof signature);
    if (std::memcmp(signature, Signature, sizeof Signature) != 0)
        return 2;
    const StagedItems staged = ParseItems(image, data, size, name);
    const ItemsFit fit = Fit(image, data, staged, name);
    const AddedFloorDataPlace place = PlaceAddedFloorData(image, fit, name);
    std::vector<uint8_t> before;
    if (changed)
        before = MergedParts(image);
    ApplyItems(image, data, staged, fit, place);
    if (changed)
        *changed = MergedParts(image) != before;
    if (skipped)
        skipped->insert(skipped->end(), fit.Skipped.begin(), fit.Skipped.end());
    return 0;
}

void SaveItems(LevelImage& image, const std::string& path) {
    WriteFileAtomically(path, AssembleItems(image));
}

uint8_t LoadItems(LevelImage& image, const std::string& path, std::vector<std::string>* skipped,
                  bool* changed) {
    if (!FileExists(path))
        return 1;
    // Read-only: a write-protected items file is as good as any other.
    const FileView bytes =
        ReadFileOfAtMost(path, LargestItemsFile(image.LevelVersion), "items file");
    return MergeItems(image, bytes.Data, bytes.Size, path, skipped, changed);
}
