#pragma once

// Byte fixtures for items and mesh files: little-endian bytes assembled by
// hand, independently of the readers and writers under test, plus the record
// sizes of each level version written down on their own.

#include "fixture_bytes.h"
#include "temp_files.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The signatures as the files carry them: length byte, then the letters.
FixtureBytes ItemsFileStart();
FixtureBytes MeshFileStart(uint8_t levelVersion);

// An items file of one item in the version's form, type 0 at (x, 0, z) in
// `room` (0-based), with no floor data, cameras or rooms, and one link entry
// when `linkRoom` is not 0.
std::vector<uint8_t> OneItemFile(int32_t levelVersion, int16_t room, int32_t x, int32_t z,
                                 uint16_t linkRoom = 0, uint16_t linkSector = 0,
                                 uint16_t linkOffset = 0);

// Record sizes in the files, by level version (1 and 2 TR1 form, 3 and 4 TR2).
struct FixtureRecordSizes {
    std::size_t Item, Light, Static, Vertex;
};
FixtureRecordSizes RecordSizesOf(int32_t levelVersion);

// Writes bytes to `name` in a folder private to this test process; returns the
// path. ReadBytes (temp_files.h) reads a file back.
std::string WriteSideFile(const std::vector<uint8_t>& bytes, const std::string& name);
std::string SideFileFolder();

// Runs `body` where file permissions count: as root (whom write protection
// does not stop) in a child process under the unprivileged user "nobody",
// otherwise directly. Returns what `body` returns (0 to 125), 126 when it
// threw, -1 when the privileges could not be dropped (the caller skips), -2
// when no child could be started or it did not end normally. The side file folder is readable by
// that user.
int RunWithoutPrivileges(const std::function<int()>& body);
