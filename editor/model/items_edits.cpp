#include "items_edits.h"

#include "project.h"

#include "../../level/floor_data_list.h"
#include "../../level/level_image.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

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

// Rewrites the operands of the actions `which` picks in every list the
// sector links lead to.
void Renumber(ItemsDocument& document, const Renumbering& to,
              const std::function<bool(int)>& which) {
    if (Unchanged(to))
        return;
    std::vector<uint16_t>& words = document.AddedFloorData;
    const int32_t version =
        document.Form == ItemsForm::Tr2 ? LevelVersionTr2 : LevelVersionTr1;
    std::set<std::size_t> starts;
    for (const SectorLink& link : document.Links)
        if (link.Offset < words.size())
            starts.insert(link.Offset);
    std::set<std::size_t> done; // lists may share words: each action once
    for (std::size_t start : starts)
        for (const FloorDataAction& a :
             ReadFloorDataList(words.data(), words.size(), start, version).Actions) {
            if (!which(a.Action) || done.count(a.At) || std::size_t(a.Operand) >= to.size() ||
                to[a.Operand] < 0)
                continue;
            words[a.At] = uint16_t((words[a.At] & ~0x3FFu) | (uint16_t(to[a.Operand]) & 0x3FFu));
            done.insert(a.At);
        }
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

void RenumberItemReferences(ItemsDocument& document, const Renumbering& items) {
    Renumber(document, items, [](int action) {
        return action == TriggerActionObject || action == TriggerActionLookAt;
    });
}

void RenumberCameraReferences(ItemsDocument& document, const Renumbering& cameras) {
    Renumber(document, cameras, [](int action) {
        return action == TriggerActionCamera || action == TriggerActionCurrent;
    });
}

int16_t AngleOfDegrees(double degrees) {
    const long units = std::lround(degrees * 65536.0 / 360.0);
    return static_cast<int16_t>(static_cast<uint16_t>(units & 0xFFFF));
}

double DegreesOfAngle(int16_t angle) {
    return static_cast<uint16_t>(angle) * 360.0 / 65536.0;
}

int16_t TurnedQuarter(int16_t angle, bool clockwise) {
    const int step = clockwise ? 0x4000 : -0x4000;
    return static_cast<int16_t>(static_cast<uint16_t>((static_cast<int>(angle) + step) & 0xFFFF));
}

void EditItems(Editor& editor, const std::string& text, const std::vector<int>& slots,
               const std::function<void(ItemsDocument&)>& change, int mergeKey) {
    PendingStep pending = BeginStep(editor.project, editor.state.Items, text, slots);
    change(editor.state.Items);
    CommitStep(editor.state.History, editor.project, std::move(pending), mergeKey,
               &editor.state.Items);
}
