/*
 * Collects the description of each flip slot into one array as Qt text, indexed by slot.
 */
#include "flip_view.h"

#include "model/flip_rooms.h"

std::array<QString, 10> FlipSlotTexts(const Project& project) {
    std::array<QString, 10> texts;
    for (int slot = 0; slot < FlipSlotCount; ++slot)
        texts[std::size_t(slot)] = QString::fromStdString(FlipSlotDescription(project, slot));
    return texts;
}
