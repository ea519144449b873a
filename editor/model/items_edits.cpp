/*
 * Deletes items and cameras by index, converts angles and wraps document edits as undo steps. A
 * delete first closes the gaps in its table, which yields the old-to-new Renumbering, and then
 * passes that to RenumberReferences to update the floor data. The Renumbering also goes back to
 * the caller, for indices held elsewhere.
 */
#include "items_edits.h"

#include "project.h"

#include "items_triggers.h"

#include <algorithm>
#include <cmath>

namespace {

// Deleting {3, 1, 1} from five entries returns {0, -1, 1, -1, 2} and leaves three. Sorted, unique
// indices let k match them in one pass; an index past the end matches nothing.
template <typename T> Renumbering Erase(std::vector<T>& table, std::vector<std::size_t> indices) {
    Renumbering to(table.size(), 0);
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    std::size_t next = 0, k = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (k < indices.size() && indices[k] == i) {
            to[i] = -1;
            ++k;
        } else {
            to[i] = long(next);
            table[next++] = table[i];
        }
    }
    table.resize(next);
    return to;
}

bool Unchanged(const Renumbering& to) {
    for (std::size_t i = 0; i < to.size(); ++i)
        if (to[i] != long(i))
            return false;
    return true;
}

} // namespace

Renumbering DeleteItems(ItemsDocument& document, std::vector<std::size_t> indices) {
    Renumbering to = Erase(document.Items, std::move(indices));
    RenumberItemReferences(document, to);
    return to;
}

Renumbering DeleteCameras(ItemsDocument& document, std::vector<std::size_t> indices) {
    Renumbering to = Erase(document.Cameras, std::move(indices));
    RenumberCameraReferences(document, to);
    return to;
}

namespace {

std::size_t RenumberReferences(ItemsDocument& document, const Renumbering& to,
                               std::size_t (*renumber)(SectorFunctionsDocument&,
                                                       const std::vector<long>&)) {
    // Leaves early so that floor data with nothing to renumber is not decoded and stored again.
    if (Unchanged(to) || document.Links.empty())
        return 0;
    SectorFunctionsDocument functions = SectorFunctionsOf(document);
    const std::size_t dropped = renumber(functions, to);
    // Stored even when nothing was dropped, since surviving references may have new numbers.
    StoreSectorFunctions(document, functions);
    return dropped;
}

} // namespace

std::size_t RenumberItemReferences(ItemsDocument& document, const Renumbering& items) {
    return RenumberReferences(document, items, RenumberItems);
}

std::size_t RenumberCameraReferences(ItemsDocument& document, const Renumbering& cameras) {
    return RenumberReferences(document, cameras, RenumberCameras);
}

// The mask drops whole turns: 360 gives 0, and 270 gives 49152, held as -16384.
int16_t AngleOfDegrees(double degrees) {
    const long units = std::lround(degrees * 65536.0 / 360.0);
    return static_cast<int16_t>(static_cast<uint16_t>(units & 0xFFFF));
}

// The unsigned cast keeps the result from 0 to below 360: -16384 gives 270, not -90.
double DegreesOfAngle(int16_t angle) {
    return static_cast<uint16_t>(angle) * 360.0 / 65536.0;
}

int16_t TurnedQuarter(int16_t angle, bool clockwise) {
    const int step = clockwise ? 0x4000 : -0x4000;
    return static_cast<int16_t>(static_cast<uint16_t>((static_cast<int>(angle) + step) & 0xFFFF));
}

// BeginStep gets the document before the change and CommitStep after it, so change must finish all
// its edits before it returns.
void EditItems(Editor& editor, const std::string& text, const std::vector<int>& slots,
               const std::function<void(ItemsDocument&)>& change, int mergeKey) {
    PendingStep pending = BeginStep(editor.project, editor.state.Items, text, slots);
    change(editor.state.Items);
    CommitStep(editor.state.History, editor.project, std::move(pending), mergeKey,
               &editor.state.Items);
}
