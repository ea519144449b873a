#pragma once

// Byte-exact file access for every file format of the project. Files are read
// whole into memory and parsed from there; files are assembled in memory and
// written to a temporary file beside the target, renamed into place only when
// complete, so a failed write never leaves a half-written file over good data.
// Failures raise IoError: "Read beyond end of file" for a short read, "Disk
// full" for a short write, the operating system's reason otherwise.

#include "io_error.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

bool FileExists(const std::string& path);

// True when both paths name one existing file, however they are spelt
// (relative, through links, hard links): writing one would replace the other.
bool SameFile(const std::string& a, const std::string& b);

// The whole file; raises IoError with the system's reason when it cannot be
// opened or read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// A file's bytes for reading only: mapped whole where the system allows it,
// with its pages brought in at once (a large level is then neither copied nor
// faulted in page by page), read into memory otherwise. Raises IoError like
// ReadWholeFile.
struct FileView {
    const uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::vector<uint8_t> Read; // the bytes when the file could not be mapped

    explicit FileView(const std::string& path);
    ~FileView();
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

private:
    void* Mapped = nullptr;
};

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target. On any failure the temporary file is removed, the target is
// untouched, and IoError is raised.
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
