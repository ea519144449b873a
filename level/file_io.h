#pragma once

// Byte-exact file access for every file format of the project. Files are read
// whole into memory and parsed from there; files are assembled in memory and
// written to a temporary file beside the target, renamed into place only when
// complete, so a failed write never leaves a half-written file over good data.
// Failures raise IoError: "Read beyond end of file" for a short read, "Disk
// full" for a short write, the operating system's reason otherwise.

#include "file_identity.h"
#include "io_error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

bool FileExists(const std::string& path);

// The whole file; raises IoError with the system's reason when it cannot be
// opened or read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// The first `most` bytes of the file (all of a shorter one); nothing beyond
// them is read. Raises IoError like ReadWholeFile.
std::vector<uint8_t> ReadFileStart(const std::string& path, std::size_t most);

// A run of a file's bytes: `Size` bytes from offset `From`.
struct ByteSpan {
    std::size_t From = 0;
    std::size_t Size = 0;
};

// A file's bytes for reading only, shared by the blocks of a level that look
// at them: at most `most` bytes of it, nothing beyond them read. They are read
// into memory, never mapped: a file that another program shortens meanwhile
// then gives fewer bytes (and "Read beyond end of file"), where a mapping
// would end the program with SIGBUS. Raises IoError with the system's reason
// when the file cannot be opened or read.
struct FileView {
    const uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::unique_ptr<uint8_t[]> Bytes;

    explicit FileView(const std::string& path, std::size_t most = SIZE_MAX);
    // The whole file but for the span that `unneeded` names once it has seen
    // the first `head` bytes (all of them when it names none): those bytes
    // are never read, and what Data holds there is undefined. Size is the
    // file's size all the same (where the file ends inside the span, Size
    // says so).
    FileView(const std::string& path, std::size_t head,
             const std::function<ByteSpan(const uint8_t*, std::size_t)>& unneeded);
    FileView(FileView&&) = default;
    FileView& operator=(FileView&&) = default;
};

// The whole file, refused with "PATH: longer than any KIND can be (N bytes at
// most)" once more than `largest` bytes turn up: an oversized (or sparse)
// file costs no more memory than the largest file of its kind.
FileView ReadFileOfAtMost(const std::string& path, std::size_t largest, const std::string& kind);

// Why no file can be written under `path`, as the writers refuse it: "PATH:
// is a folder", a name ending in '/', a named pipe, device or socket
// ("PATH: is a device, not a regular file: nothing written"). Empty when the
// path can take a file.
std::string OutputProblem(const std::string& path);

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target (so a rewritten file gets a new inode: hard links to the
// old one keep the old bytes). Only a regular file is replaced; the rewritten
// file keeps its owner, group and mode where the program may set them, a new
// one gets 0666 masked by the umask. On any failure, and when SIGINT, SIGTERM
// or SIGHUP stops the program, the temporary file is removed; the target is
// untouched, and IoError is raised (OutputProblem's messages, "FOLDER:
// Permission denied (cannot create a file here)", the system's reason).
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

// One run of bytes of a file written in pieces.
struct BytePiece {
    const void* Data = nullptr;
    std::size_t Size = 0;
};

// The same, the file's bytes being the pieces one after the other: large
// blocks go to the file from where they stand, never copied into one buffer.
void WriteFileAtomically(const std::string& path, const std::vector<BytePiece>& pieces);

inline void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFileAtomically(path, bytes.data(), bytes.size());
}

// A cursor over bytes in memory. Reads past the end raise "Read beyond end of
// file", after the file's name when the reader has one, and consume nothing.
struct ByteReader {
    const uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Pos = 0;
    std::string_view Name = {};
};

// The message of an error about a file: its name, then what went wrong.
inline std::string AboutFile(std::string_view path, const std::string& message) {
    return std::string(path) + ": " + message;
}

[[noreturn]] inline void RaiseShortRead(const ByteReader& r) {
    const std::string message = "Read beyond end of file";
    throw IoError(r.Name.empty() ? message : AboutFile(r.Name, message));
}

inline ByteReader MakeReader(const std::vector<uint8_t>& bytes) {
    return ByteReader{bytes.data(), bytes.size(), 0};
}

inline std::size_t Remaining(const ByteReader& r) {
    return r.Size - r.Pos;
}

inline void ReadBytes(ByteReader& r, void* out, std::size_t n) {
    if (n > Remaining(r))
        RaiseShortRead(r);
    if (n)
        std::memcpy(out, r.Data + r.Pos, n);
    r.Pos += n;
}

inline void SkipBytes(ByteReader& r, std::size_t n) {
    if (n > Remaining(r))
        RaiseShortRead(r);
    r.Pos += n;
}

// Little-endian scalars (the machines this runs on are little-endian).
template <typename T> T ReadValue(ByteReader& r) {
    static_assert(std::is_trivially_copyable_v<T>);
    T value;
    ReadBytes(r, &value, sizeof(T));
    return value;
}

// Bytes being assembled for a file.
struct ByteWriter {
    std::vector<uint8_t> Bytes;
};

inline void WriteBytes(ByteWriter& w, const void* data, std::size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    w.Bytes.insert(w.Bytes.end(), p, p + n);
}

template <typename T> void WriteValue(ByteWriter& w, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    WriteBytes(w, &value, sizeof(T));
}

inline void WriteZeros(ByteWriter& w, std::size_t n) {
    w.Bytes.insert(w.Bytes.end(), n, 0);
}
