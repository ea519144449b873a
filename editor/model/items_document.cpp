/*
 * Turns the bytes of an items file into an ItemsDocument and back. Parse walks the file front to
 * back: signature, items, added floor data, cameras, the lights and static meshes of each room,
 * then sector links to the end. ItemsFileBytes writes the same sections in the same order, so a
 * Write helper, its Read twin and the record size used to check counts must change together. Parse
 * throws IoError on damage; ReadItemsFile catches it, hands it on as text and tries the other form
 * for a better reason.
 */
#include "items_document.h"

#include "../../level/file_io.h"
#include "../../level/read_place.h"
#include "../../level/level_image.h"

namespace {

constexpr uint8_t Signature[8] = {7, 'Q', 'U', 'I', 'L', 'L', 'A', 'N'};

// Intensity2 is left out in the TR1 form, so a value that differs from Intensity1 is not kept by
// the file.
void WriteItem(ByteWriter& w, const PlacedItem& item, bool tr2) {
    WriteValue(w, item.Type);
    WriteValue(w, item.Room);
    WriteValue(w, item.X);
    WriteValue(w, item.Y);
    WriteValue(w, item.Z);
    WriteValue(w, item.Angle);
    WriteValue(w, item.Intensity1);
    if (tr2)
        WriteValue(w, item.Intensity2);
    WriteValue(w, item.Flags);
}

PlacedItem ReadItem(ByteReader& r, bool tr2) {
    PlacedItem item;
    item.Type = ReadValue<int16_t>(r);
    item.Room = ReadValue<int16_t>(r);
    item.X = ReadValue<int32_t>(r);
    item.Y = ReadValue<int32_t>(r);
    item.Z = ReadValue<int32_t>(r);
    item.Angle = ReadValue<int16_t>(r);
    item.Intensity1 = ReadValue<int16_t>(r);
    // A TR1 record has one intensity; copying it keeps the pair equal, so code reading the second
    // finds the item's value and not the default -1.
    item.Intensity2 = tr2 ? ReadValue<int16_t>(r) : item.Intensity1;
    item.Flags = ReadValue<uint16_t>(r);
    return item;
}

void WriteLight(ByteWriter& w, const RoomLight& light, bool tr2) {
    WriteValue(w, light.X);
    WriteValue(w, light.Y);
    WriteValue(w, light.Z);
    WriteValue(w, light.Intensity1);
    if (tr2)
        WriteValue(w, light.Intensity2);
    WriteValue(w, light.Fade1);
    if (tr2)
        WriteValue(w, light.Fade2);
}

RoomLight ReadLight(ByteReader& r, bool tr2) {
    RoomLight light;
    light.X = ReadValue<int32_t>(r);
    light.Y = ReadValue<int32_t>(r);
    light.Z = ReadValue<int32_t>(r);
    light.Intensity1 = ReadValue<int16_t>(r);
    light.Intensity2 = tr2 ? ReadValue<int16_t>(r) : light.Intensity1;
    light.Fade1 = ReadValue<int32_t>(r);
    light.Fade2 = tr2 ? ReadValue<int32_t>(r) : light.Fade1;
    return light;
}

void WriteStatic(ByteWriter& w, const RoomStatic& mesh, bool tr2) {
    WriteValue(w, mesh.X);
    WriteValue(w, mesh.Y);
    WriteValue(w, mesh.Z);
    WriteValue(w, mesh.Angle);
    WriteValue(w, mesh.Intensity1);
    if (tr2)
        WriteValue(w, mesh.Intensity2);
    WriteValue(w, mesh.Mesh);
}

RoomStatic ReadStatic(ByteReader& r, bool tr2) {
    RoomStatic mesh;
    mesh.X = ReadValue<int32_t>(r);
    mesh.Y = ReadValue<int32_t>(r);
    mesh.Z = ReadValue<int32_t>(r);
    mesh.Angle = ReadValue<uint16_t>(r);
    mesh.Intensity1 = ReadValue<uint16_t>(r);
    mesh.Intensity2 = tr2 ? ReadValue<uint16_t>(r) : mesh.Intensity1;
    mesh.Mesh = ReadValue<uint16_t>(r);
    return mesh;
}

// A count read from the file, refused when its records cannot all be there:
// a damaged count never makes the reader reserve memory for nothing.
// Where the file ends too soon, in the document's own words: "obiekty:
// liczba 24 wymaga 576 bajtów od bajtu 12, a plik kończy się na 36".
[[noreturn]] void RaiseShortAt(const ByteReader& r, const std::string& what,
                               const std::string& needs) {
    // r.Pos still stands before the data that is short: at the count itself for CountOf, at the
    // first record for CheckedCount.
    throw IoError(what + ": " + needs + " od bajtu " + GroupedNumber(r.Pos) +
                  ", a plik kończy się na " + GroupedNumber(r.Size));
}

// A table's count: read, or the place where the file ends before it.
template <typename T> T CountOf(ByteReader& r, const char* what) {
    if (sizeof(T) > Remaining(r))
        RaiseShortAt(r, std::string("liczba (") + what + ")",
                     "wymaga " + std::to_string(sizeof(T)) + " bajtów");
    return ReadValue<T>(r);
}

std::size_t CheckedCount(const ByteReader& r, int64_t count, std::size_t recordSize,
                         const char* what) {
    // Refused before the cast to uint64_t below, which would turn a negative count into a huge
    // one.
    if (count < 0)
        throw IoError(std::string("liczba (") + what + ") " + std::to_string(count) + " jest ujemna");
    // The product is taken in 64 bits so that it cannot wrap: 2147483647 records of 24 bytes are
    // about 51.5 billion bytes.
    if (static_cast<uint64_t>(count) * recordSize > Remaining(r))
        RaiseShortAt(r, what,
                     "liczba " + std::to_string(count) + " wymaga " +
                         GroupedNumber(static_cast<uint64_t>(count) * recordSize) + " bajtów");
    return static_cast<std::size_t>(count);
}

// Throws at the first thing that does not fit the given form. A wrong form shows only this way,
// through misplaced counts or a broken tail; a file without items, lights and static meshes reads
// equally well in both.
ItemsDocument Parse(const uint8_t* data, std::size_t size, ItemsForm form) {
    const bool tr2 = form == ItemsForm::Tr2;
    ByteReader r{data, size, 0};
    uint8_t signature[8];
    ReadBytes(r, signature, sizeof signature);
    if (std::memcmp(signature, Signature, sizeof Signature) != 0)
        throw IoError("nie zaczyna się od podpisu pliku obiektów");
    ItemsDocument doc;
    doc.Form = form;
    // CountOf runs first, as an argument, so CheckedCount measures what remains after the count,
    // and resize runs only once the records are known to be there.
    doc.Items.resize(CheckedCount(r, CountOf<int32_t>(r, "obiekty"), ItemRecordSize(form), "obiekty"));
    for (PlacedItem& item : doc.Items)
        item = ReadItem(r, tr2);
    doc.AddedFloorData.resize(CheckedCount(r, CountOf<uint16_t>(r, "dane podłogi"), 2, "dane podłogi"));
    for (uint16_t& word : doc.AddedFloorData)
        word = ReadValue<uint16_t>(r);
    doc.Cameras.resize(CheckedCount(r, CountOf<int32_t>(r, "kamery"), 16, "kamery"));
    for (LevelCamera& camera : doc.Cameras) {
        camera.X = ReadValue<int32_t>(r);
        camera.Y = ReadValue<int32_t>(r);
        camera.Z = ReadValue<int32_t>(r);
        camera.Room = ReadValue<int16_t>(r);
        camera.Flags = ReadValue<uint16_t>(r);
    }
    const uint16_t rooms = CountOf<uint16_t>(r, "pomieszczenia");
    // Rooms vary in length, so no record size can check their count; MaxRooms bounds the resize
    // instead.
    if (rooms > MaxRooms)
        throw IoError("liczba pomieszczeń " + std::to_string(rooms) + " przekracza " +
                      std::to_string(MaxRooms) + " pomieszczeń poziomu");
    doc.Rooms.resize(rooms);
    for (RoomContents& room : doc.Rooms) {
        room.Lights.resize(CheckedCount(r, CountOf<uint16_t>(r, "światła"), LightRecordSize(form), "światła"));
        for (RoomLight& light : room.Lights)
            light = ReadLight(r, tr2);
        room.Statics.resize(
            CheckedCount(r, CountOf<uint16_t>(r, "obiekty statyczne"), StaticRecordSize(form),
                         "obiekty statyczne"));
        for (RoomStatic& mesh : room.Statics)
            mesh = ReadStatic(r, tr2);
    }
    // Links have no count of their own: they fill the rest of the file at 6 bytes each. 18 bytes
    // left make three links; 20 leave 2 over and are refused.
    if (Remaining(r) % 6 != 0)
        throw IoError("powiązania sektorów kończą się niepełnym wpisem (" +
                      std::to_string(Remaining(r) % 6) + " z 6 bajtów)");
    doc.Links.resize(Remaining(r) / 6);
    for (SectorLink& link : doc.Links) {
        link.Room = ReadValue<uint16_t>(r);
        link.Sector = ReadValue<uint16_t>(r);
        link.Offset = ReadValue<uint16_t>(r);
        // Both numbers start at 1, so a 0 names nothing.
        if (link.Room == 0 || link.Sector == 0 || link.Sector > MaxSectors)
            throw IoError("powiązanie wskazuje pomieszczenie " + std::to_string(link.Room) +
                          ", sektor " + std::to_string(link.Sector) +
                          ", których żaden poziom nie ma");
    }
    return doc;
}

const char* FormName(ItemsForm form) {
    return form == ItemsForm::Tr2 ? "TR2" : "TR1";
}

} // namespace

std::size_t ItemRecordSize(ItemsForm form) {
    return form == ItemsForm::Tr2 ? 24 : 22;
}

// Three coordinates, an intensity and a fade make 18 bytes; the TR2 form adds 2 for the second
// intensity and 4 for the second fade.
std::size_t LightRecordSize(ItemsForm form) {
    return form == ItemsForm::Tr2 ? 24 : 18;
}

std::size_t StaticRecordSize(ItemsForm form) {
    return form == ItemsForm::Tr2 ? 20 : 18;
}

ItemsForm FormOfLevelVersion(int32_t levelVersion) {
    return UsesTr2Form(levelVersion) ? ItemsForm::Tr2 : ItemsForm::Tr1;
}

// The record form comes from doc.Form alone, so it must be right for the base level before this is
// called.
std::vector<uint8_t> ItemsFileBytes(const ItemsDocument& doc) {
    const bool tr2 = doc.Form == ItemsForm::Tr2;
    ByteWriter w;
    WriteBytes(w, Signature, sizeof Signature);
    WriteValue(w, static_cast<int32_t>(doc.Items.size()));
    for (const PlacedItem& item : doc.Items)
        WriteItem(w, item, tr2);
    WriteValue(w, static_cast<uint16_t>(doc.AddedFloorData.size()));
    for (uint16_t word : doc.AddedFloorData)
        WriteValue(w, word);
    WriteValue(w, static_cast<int32_t>(doc.Cameras.size()));
    for (const LevelCamera& camera : doc.Cameras) {
        WriteValue(w, camera.X);
        WriteValue(w, camera.Y);
        WriteValue(w, camera.Z);
        WriteValue(w, camera.Room);
        WriteValue(w, camera.Flags);
    }
    WriteValue(w, static_cast<uint16_t>(doc.Rooms.size()));
    for (const RoomContents& room : doc.Rooms) {
        WriteValue(w, static_cast<uint16_t>(room.Lights.size()));
        for (const RoomLight& light : room.Lights)
            WriteLight(w, light, tr2);
        WriteValue(w, static_cast<uint16_t>(room.Statics.size()));
        for (const RoomStatic& mesh : room.Statics)
            WriteStatic(w, mesh, tr2);
    }
    // Written without a count, so the links have to stay the last section.
    for (const SectorLink& link : doc.Links) {
        WriteValue(w, link.Room);
        WriteValue(w, link.Sector);
        WriteValue(w, link.Offset);
    }
    // A member of a local is not moved implicitly on return; without std::move the whole buffer
    // would be copied.
    return std::move(w.Bytes);
}

ItemsReadResult ReadItemsFile(const uint8_t* data, std::size_t size, ItemsForm form) {
    ItemsReadResult result;
    try {
        // Assigned only when Parse returns, so after a failure Document is still the default one,
        // with Form Tr1 whichever form was asked for.
        result.Document = Parse(data, size, form);
        return result;
    } catch (const IoError& error) {
        result.Problem = error.what();
    }
    const ItemsForm other = form == ItemsForm::Tr2 ? ItemsForm::Tr1 : ItemsForm::Tr2;
    // The size test keeps memcmp within a short buffer. Without the signature the other form would
    // fail too, so the first reason stands.
    if (size >= sizeof Signature && std::memcmp(data, Signature, sizeof Signature) == 0) {
        try {
            Parse(data, size, other);
            result.Problem = std::string("zawiera rekordy ") + FormName(other) +
                             ", a poziom bazowy wymaga rekordów " + FormName(form);
        } catch (const IoError&) {
            // Damaged in both forms: the reason in the expected form stands.
        }
    }
    return result;
}

// Tr1 wins both doubtful cases: a file that reads in both forms and one that reads in neither.
ItemsForm GuessItemsForm(const uint8_t* data, std::size_t size) {
    return ReadItemsFile(data, size, ItemsForm::Tr1).Problem.empty() ||
                   !ReadItemsFile(data, size, ItemsForm::Tr2).Problem.empty()
               ? ItemsForm::Tr1
               : ItemsForm::Tr2;
}

// Rooms added on the way are empty: asking for room 4 of a document with 2 makes 5. Growing can
// move the vector's storage, so a reference from an earlier call must not be kept across this one.
RoomContents& ContentsOfRoom(ItemsDocument& document, std::size_t room) {
    if (document.Rooms.size() <= room)
        document.Rooms.resize(room + 1);
    return document.Rooms[room];
}
