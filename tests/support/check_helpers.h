#pragma once

// The level checker's tests: a fixture level read into an image, and the
// findings as the console prints them, for failure messages.

#include "level/level_check.h"
#include "level_fixture.h"

#include <memory>
#include <string>
#include <vector>

std::unique_ptr<LevelImage> LoadFixtureImage(const FixtureLevel& level);

std::string FindingsListing(const std::vector<LevelFault>& findings);
