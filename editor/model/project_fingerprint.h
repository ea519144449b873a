#pragma once

// A fingerprint of what the project file would hold, so the editor can tell
// whether the Project has changed since it was last saved, opened or emptied.
// Thumbnails, unused room slots, sectors and portal views beyond the counts,
// and the bytes after a string's length are left out: none of them reach the
// file, and a change in them is not work the user could lose.

#include "project.h"

#include <cstdint>

uint64_t ProjectFingerprint(const Project& project);
