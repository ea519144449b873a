#pragma once

#include "project.h"

// The editor's one Project, in static storage for the whole run: zeroed, with
// CurrentRoom 1.
Project& TheProject();
