#pragma once

// Where a read came short, in words: the file, the table or field, the count,
// the byte it needed and where the file ends. The first line of such an error
// stays "Read beyond end of file" (after the file's name); the place follows
// on a line of its own:
//   Kingdom.tr2: Read beyond end of file
//   Kingdom.tr2: room 12 vertices: count 65000 needs 780,000 bytes at byte
//   1,204,512, the file ends at 4,172,190

#include "file_io.h"

#include <cstddef>
#include <string>
#include <string_view>

// 1,204,512: numbers in messages, grouped by thousands.
std::string GroupedNumber(unsigned long long n);

// "WHAT: count N needs B bytes at byte P, the file ends at S".
std::string ShortTableText(std::string_view what, unsigned long long count,
                           unsigned long long bytes, std::size_t at, std::size_t fileSize);

// "WHAT needs B bytes at byte P, the file ends at S".
std::string ShortFieldText(std::string_view what, unsigned long long bytes, std::size_t at,
                           std::size_t fileSize);

// The message of a short read with its place: the first line as every short
// read has it, then `detail`, each after the reader's name when it has one.
std::string ShortReadMessage(std::string_view name, const std::string& detail);

// The message with the file's name before each of its lines.
std::string AboutFileEachLine(std::string_view path, const std::string& message);

[[noreturn]] void RaiseShortReadAt(const ByteReader& r, const std::string& detail);

// The name of a part of a file, put into words only when a message needs it
// (a reader names thousands of parts and refuses at most one): "room 3
// lights", "link entry 12", "item count".
struct PartName {
    const char* What = "";
    std::size_t Room = SIZE_MAX;  // 0-based, shown from 1; SIZE_MAX: none
    std::size_t Entry = SIZE_MAX; // shown as it is after the name; SIZE_MAX: none
    PartName(const char* what) : What(what) {}
    PartName(const char* what, std::size_t room, std::size_t entry = SIZE_MAX)
        : What(what), Room(room), Entry(entry) {}
    std::string Text() const;
};

// A field of the file: read, or refused with its name and place.
template <typename T> T ReadField(ByteReader& r, const PartName& what) {
    if (sizeof(T) > Remaining(r))
        RaiseShortReadAt(r, ShortFieldText(what.Text(), sizeof(T), r.Pos, r.Size));
    return ReadValue<T>(r);
}

// Steps over a table of `count` records of `recordSize` bytes, or refuses it
// with its name and place; returns where its records start.
std::size_t SkipTable(ByteReader& r, const PartName& what, std::size_t count,
                      std::size_t recordSize);

// A path as a message shows it: up to its first NUL byte (where the system
// stops reading it too), control bytes and DEL written as \xNN.
std::string PrintablePath(std::string_view path);

// Why a file is no level: "PATH: its version word 0x00000021 is none of
// TR1, TR1 Gold, TR2 or TR3" (or that it is shorter than a version word).
std::string NotALevelText(const std::string& path);

// Why a file is no items file: what it starts with instead of the signature.
std::string NotAnItemsFileText(const std::string& path);

// Why a file is no mesh file: what it starts with instead of the signature.
std::string NotAMeshFileText(const std::string& path);
