/*
 * Turns floor data words into function records and records back into words. The visitor is the one
 * reader: it fills a single scratch record per entry and hands it to a callback, and the list
 * decoder is a visit that moves each record into a vector. Bits without a meaning are kept in
 * place in the spare fields and the head, while end bits are dropped on reading and set again by
 * position on writing. That lets a caller filter, join or reorder records before encoding them.
 */
#include "floor_functions.h"

#include "level_image.h"
#include "trigger_actions.h"

namespace {

constexpr uint16_t EndBit = 0x8000;

std::string Hex(uint16_t word) {
    static const char* const digits = "0123456789ABCDEF";
    std::string text = "0x0000";
    for (int i = 0; i < 4; ++i)
        text[2 + i] = digits[(word >> (12 - 4 * i)) & 0xF];
    return text;
}

// Reads a trigger's words after its entry word; returns the index past them,
// or 0 when the run does not end before `end`.
std::size_t DecodeTrigger(const uint16_t* words, std::size_t end, std::size_t at,
                          TriggerSetup& trigger) {
    // An index past the words is at least 1, so 0 is free to mean failure.
    if (at >= end)
        return 0;
    const uint16_t setup = words[at++];
    trigger.Timer = setup & 0xFF;
    trigger.OneShot = (setup & 0x100) != 0;
    trigger.Mask = (setup >> 9) & 0x1F;
    // Masked but not shifted, so the encoder can OR these bits straight back.
    trigger.SetupSpare = setup & 0xC000;
    // The caller must have set the type already, as it alone tells whether an item word comes
    // next.
    if (TriggerHasItem(trigger.Type)) {
        if (at >= end)
            return 0;
        const uint16_t item = words[at++];
        trigger.Item = item & 0x3FF;
        trigger.ItemSpare = item & 0xFC00;
        // An item word carrying the end bit closes the run with no action
        // (a few shipped levels have such triggers); reading on would take
        // the next list's words.
        if (item & EndBit)
            return at;
    }
    for (;;) {
        if (at >= end)
            return 0;
        const uint16_t word = words[at++];
        TriggerAction action;
        action.Action = (word >> 10) & 0x1F;
        action.Parameter = word & 0x3FF;
        uint16_t ending = word;
        // The extra word moves the end bit: for a camera action it is looked for there and not in
        // the action word.
        if (TriggerActionHasExtraWord(action.Action)) {
            if (at >= end)
                return 0;
            const uint16_t extra = words[at++];
            action.Seconds = extra & 0xFF;
            action.Once = (extra & 0x100) != 0;
            action.Glide = (extra >> 9) & 0x1F;
            action.ExtraSpare = extra & 0x4000;
            ending = extra;
        }
        trigger.Actions.push_back(action);
        if (ending & EndBit)
            return at;
    }
}

// Mirrors DecodeTrigger field by field. Timer 5, one-shot and mask 0x1F give 0x0005 | 0x0100 |
// 0x3E00 = 0x3F05. The masks keep an oversized field from spilling into its neighbours.
void EncodeTrigger(const TriggerSetup& t, std::vector<uint16_t>& out) {
    out.push_back(uint16_t((t.Timer & 0xFF) | (t.OneShot ? 0x100 : 0) | ((t.Mask & 0x1F) << 9) |
                           (t.SetupSpare & 0xC000)));
    if (TriggerHasItem(t.Type)) {
        uint16_t item = uint16_t((t.Item & 0x3FF) | (t.ItemSpare & 0xFC00));
        // With no action to carry the end bit, the item word closes the run, as the decoder
        // accepts.
        if (t.Actions.empty())
            item |= EndBit;
        out.push_back(item);
    }
    for (std::size_t i = 0; i < t.Actions.size(); ++i) {
        const TriggerAction& a = t.Actions[i];
        // Only the run's last action gets the end bit. A final camera action with parameter 5, 3
        // seconds and once set is written as 0x0405, then 0x8103.
        const uint16_t last = i + 1 == t.Actions.size() ? EndBit : 0;
        const uint16_t word = uint16_t(((a.Action & 0x1F) << 10) | (a.Parameter & 0x3FF));
        if (!TriggerActionHasExtraWord(a.Action)) {
            out.push_back(word | last);
            continue;
        }
        out.push_back(word);
        out.push_back(uint16_t((a.Seconds & 0xFF) | (a.Once ? 0x100 : 0) |
                               ((a.Glide & 0x1F) << 9) | (a.ExtraSpare & 0x4000) | last));
    }
}

} // namespace

bool TriggerHasItem(int type) {
    return type == TriggerTypeSwitch || type == TriggerTypeKey || type == TriggerTypePickup;
}

// The wider mask matters for an entry such as 0x0027: TR3 reads function 7, TR2 reads 39, which it
// does not know.
int FloorFunctionCode(uint16_t entry, int32_t levelVersion) {
    // TR1 and TR2 mask the entry with 0xFF, TR3 with 0x1F: bits 5-7 carry a
    // TR3 split's heights but make a different, unknown code for the others.
    return levelVersion >= LevelVersionTr3 ? entry & 0x1F : entry & 0xFF;
}

// Expects a code already masked by FloorFunctionCode. Codes 1 to 5 mean the same in each version;
// a code newer than the level's game becomes Unknown, which ends a visit.
FloorKind KindOfFunction(int code, int32_t levelVersion) {
    const bool tr2 = levelVersion >= LevelVersionTr2, tr3 = levelVersion >= LevelVersionTr3;
    switch (code) {
    case 1: return FloorKind::Portal;
    case 2: return FloorKind::FloorSlant;
    case 3: return FloorKind::CeilingSlant;
    case 4: return FloorKind::Trigger;
    case 5: return FloorKind::Kill;
    case 6: return tr2 ? FloorKind::Climb : FloorKind::Unknown;
    default: break;
    }
    if (!tr3)
        return FloorKind::Unknown;
    if (code == 7 || code == 8 || (code >= 11 && code <= 14))
        return FloorKind::FloorSplit;
    if (code == 9 || code == 10 || (code >= 15 && code <= 18))
        return FloorKind::CeilingSplit;
    if (code == 19)
        return FloorKind::Monkey;
    if (code == 20)
        return FloorKind::MinecartLeft;
    if (code == 21)
        return FloorKind::MinecartRight;
    return FloorKind::Unknown;
}

// Every geometry entry takes one operand word (portal room, slant, split
// corners); the other known functions none, the trigger its run.
bool IsGeometry(FloorKind kind) {
    return kind == FloorKind::Portal || kind == FloorKind::FloorSlant ||
           kind == FloorKind::CeilingSlant || kind == FloorKind::FloorSplit ||
           kind == FloorKind::CeilingSplit;
}

// The callback gets a record only once its words have all been read, so a trigger or operand cut
// off by the end is reported as a fault and not handed over.
FloorListFault VisitFloorFunctions(const uint16_t* words, std::size_t end, std::size_t start,
                                   int32_t levelVersion, FloorFunction& function,
                                   FloorFunctionUse use) {
    std::size_t at = start;
    const auto pastEnd = [&](std::size_t where) {
        return FloorListFault{"the list runs past the end of the floor data (" +
                                  std::to_string(end) + " words) before its last entry",
                              where};
    };
    for (;;) {
        if (at >= end)
            return pastEnd(at);
        const uint16_t entry = words[at];
        function.Head = entry & uint16_t(~EndBit);
        function.Kind = KindOfFunction(FloorFunctionCode(entry, levelVersion), levelVersion);
        function.Operand = 0;
        // Assigning a fresh TriggerSetup would drop the action vector's memory, so the vector is
        // moved out, emptied and put back around the reset.
        std::vector<TriggerAction> actions = std::move(function.Trigger.Actions);
        actions.clear();
        function.Trigger = TriggerSetup{};
        function.Trigger.Actions = std::move(actions);
        function.Raw.clear();
        std::size_t next = at + 1;
        if (function.Kind == FloorKind::Unknown) {
            // The length of an unknown function cannot be told, so the next entry cannot be found:
            // the rest goes into Raw. The callback runs before the fault is returned, so callers
            // still receive this record as the last one.
            function.Raw.assign(words + at, words + end);
            use(function);
            return {"unknown floor data function " +
                        std::to_string(FloorFunctionCode(entry, levelVersion)) + " in entry word " +
                        Hex(entry),
                    at};
        }
        if (function.Kind == FloorKind::Trigger) {
            // Entry 0x0204 gives type 2, a switch. It must be stored before DecodeTrigger runs,
            // which reads it to decide on the item word.
            function.Trigger.Type = (entry >> 8) & 0x3F;
            next = DecodeTrigger(words, end, next, function.Trigger);
            // DecodeTrigger does not say which word it lacked, but it gives up only on reaching
            // the end, so that is the place.
            if (next == 0)
                return pastEnd(end);
        } else if (IsGeometry(function.Kind)) {
            if (next >= end)
                return pastEnd(next);
            function.Operand = words[next++];
        }
        // The callback may change or move from the record: the next position and the end bit come
        // from locals, and the next round refills each field.
        use(function);
        at = next;
        if (entry & EndBit)
            return {};
    }
}

// Moving out of the scratch record avoids copying its vectors. After a fault the functions read so
// far stay in the list, with an unknown one last.
FloorFunctionList DecodeFloorFunctions(const uint16_t* words, std::size_t end, std::size_t start,
                                       int32_t levelVersion) {
    FloorFunctionList list;
    FloorFunction scratch;
    FloorListFault fault = VisitFloorFunctions(
        words, end, start, levelVersion, scratch,
        [&](FloorFunction& f) { list.Functions.push_back(std::move(f)); });
    list.Fault = std::move(fault.Fault);
    list.FaultAt = fault.FaultAt;
    return list;
}

// End bits follow the position in the vector, not the list a record came from, so functions from
// different lists can be joined. An empty vector gives no words.
std::vector<uint16_t> EncodeFloorFunctions(const std::vector<FloorFunction>& functions) {
    std::vector<uint16_t> out;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const FloorFunction& f = functions[i];
        // Raw words already hold their own end bits, so none is added or cleared here.
        if (f.Kind == FloorKind::Unknown) {
            out.insert(out.end(), f.Raw.begin(), f.Raw.end());
            continue;
        }
        const bool last = i + 1 == functions.size();
        uint16_t head = uint16_t(f.Head & ~EndBit);
        // Trigger.Type wins over the type in Head, so changing the field is enough. Head 0x0004
        // with type 2 is written as 0x0204, or 0x8204 when last; bit 14 stays from Head.
        if (f.Kind == FloorKind::Trigger) // the type lives in the setup fields
            head = uint16_t((head & ~0x3F00) | ((f.Trigger.Type & 0x3F) << 8));
        out.push_back(uint16_t(head | (last ? EndBit : 0)));
        if (f.Kind == FloorKind::Trigger)
            EncodeTrigger(f.Trigger, out);
        else if (IsGeometry(f.Kind))
            out.push_back(f.Operand);
    }
    return out;
}

FloorFunction MakeFunction(FloorKind kind, uint16_t head, uint16_t operand) {
    FloorFunction f;
    f.Kind = kind;
    // Head never holds the end bit, so a word copied from a list can be passed as it is.
    f.Head = uint16_t(head & ~EndBit);
    f.Operand = operand;
    return f;
}

FloorFunction MakeTrigger(const TriggerSetup& setup) {
    FloorFunction f;
    f.Kind = FloorKind::Trigger;
    // Function 4 sits in the low bits and the type from bit 8: an antitrigger, type 9, gives
    // 0x0904.
    f.Head = uint16_t(4 | ((setup.Type & 0x3F) << 8));
    f.Trigger = setup;
    return f;
}

int LastTriggerType(int32_t levelVersion) {
    return levelVersion >= LevelVersionTr2 ? TriggerTypeAntitrigger : TriggerTypeDummy;
}

int LastTriggerAction(int32_t levelVersion) {
    return levelVersion >= LevelVersionTr2 ? ActionClearBodies : ActionSecret;
}
