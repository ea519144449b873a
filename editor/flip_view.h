#pragma once

// What the windows show of flip rooms: the text of each flip slot for the
// trigger panel, and the main window's commands for partners and the
// switched state (editor1_flip.cpp).

#include "../editor/model/project.h"

#include <QString>

#include <array>

// For slots 0 to 9, the rooms each swaps (FlipSlotDescription).
std::array<QString, 10> FlipSlotTexts(const Project& project);
