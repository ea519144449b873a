/*
 * Checks that TR1 to TR3 floor data lists, sequences of 16-bit words, turn into function records
 * and back without losing a bit. One table of lists drives both the decode and encode round trip
 * and the visitor that reuses a record, so a new row there is tested both ways. Further tests pin
 * single trigger fields, build words from fields alone, and cover lists that end in a fault:
 * functions foreign to the given game version, and lists cut off before their end bit.
 */
#include "floor_functions.h"

#include "level_image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Words = std::vector<uint16_t>;

FloorFunctionList Decode(const Words& words, int32_t version) {
    // The word count is the read limit, so a list without its end bit must fault there and not run
    // on.
    return DecodeFloorFunctions(words.data(), words.size(), 0, version);
}

std::vector<FloorKind> KindsOf(const FloorFunctionList& list) {
    std::vector<FloorKind> kinds;
    for (const FloorFunction& f : list.Functions)
        kinds.push_back(f.Kind);
    return kinds;
}

struct RoundTrip {
    const char* name;
    int32_t version;
    Words words;
    std::vector<FloorKind> kinds;
};

using K = FloorKind;

// Lists assembled by hand from the games' layouts: every function and action
// each game knows, spare bits set where the games ignore them.
const RoundTrip roundTrips[] = {
    {"portal", LevelVersionTr1, {0x8001, 0x0003}, {K::Portal}},
    {"slants then portal", LevelVersionTr1, {0x0002, 0x0102, 0x0003, 0xFF00, 0x8001, 0x0007},
     {K::FloorSlant, K::CeilingSlant, K::Portal}},
    {"pad: item 5, camera 2 for 3 s once", LevelVersionTr1, {0x8104, 0x3F00, 0x0005, 0x0402, 0x8103},
     {K::Trigger}},
    {"end level", LevelVersionTr1Gold, {0x8004, 0x3E00, 0x9C00}, {K::Trigger}},
    {"switch 3 opens door 7", LevelVersionTr1, {0x8204, 0x3E00, 0x0003, 0x8007}, {K::Trigger}},
    {"key, timer 5, flip map, on, off", LevelVersionTr1,
     {0x8304, 0x3E05, 0x0002, 0x0C01, 0x1001, 0x9401}, {K::Trigger}},
    {"pickup: secret, soundtrack, effect", LevelVersionTr1,
     {0x8404, 0x3E00, 0x0009, 0x2802, 0x2019, 0xA40D}, {K::Trigger}},
    {"heavy, antipad, combat, dummy", LevelVersionTr1,
     {0x0504, 0x3E00, 0x8001, 0x0604, 0x2000, 0x8002, 0x0704, 0x3E00, 0x9803, 0x8804, 0x3E00,
      0x8004},
     {K::Trigger, K::Trigger, K::Trigger, K::Trigger}},
    {"current, look at, camera with glide and spare bits", LevelVersionTr1,
     {0x8004, 0xFE1E, 0x0801, 0x1804, 0x0400, 0xC20A}, {K::Trigger}},
    {"slant, kill, trigger", LevelVersionTr1, {0x0002, 0x00FE, 0x0005, 0x8004, 0x3E00, 0x9C00},
     {K::FloorSlant, K::Kill, K::Trigger}},
    {"switch closed by its item word", LevelVersionTr1, {0x8204, 0x3E00, 0x8003}, {K::Trigger}},
    {"TR2 climb, antitrigger, clear bodies", LevelVersionTr2,
     {0x0306, 0x8904, 0x3E00, 0xAC00}, {K::Climb, K::Trigger}},
    {"TR3 splits, monkey, minecarts, trigger", LevelVersionTr3,
     {0x7867, 0x1234, 0x000F, 0xABCD, 0x0013, 0x0014, 0x0015, 0x8004, 0x3E00, 0x9C00},
     {K::FloorSplit, K::CeilingSplit, K::Monkey, K::MinecartLeft, K::MinecartRight, K::Trigger}},
};

TEST(FloorFunctions, HandAssembledListsReadAndWriteBackExactly) {
    for (const RoundTrip& c : roundTrips) {
        SCOPED_TRACE(c.name);
        const FloorFunctionList list = Decode(c.words, c.version);
        EXPECT_EQ(list.Fault, "");
        EXPECT_EQ(KindsOf(list), c.kinds);
        // Exact equality means the records must keep bits the games ignore: 0xFE1E is timer 30
        // with mask 0x1F, plus two spare top bits that have to come back.
        EXPECT_EQ(EncodeFloorFunctions(list.Functions), c.words);
    }
}

// One record visits every list in turn, forwards and backwards, and each
// function it is handed is the one a fresh decode gives: nothing of a switch's
// item, a timer or a camera's actions carries over to the next function.
TEST(FloorFunctions, AVisitReusingOneRecordSeesWhatADecodeSees) {
    // Declared outside the lambda so that whatever one list leaves in the record is still there
    // when the next visit starts.
    FloorFunction scratch;
    const auto visit = [&](const RoundTrip& c) {
        SCOPED_TRACE(c.name);
        std::vector<FloorFunction> seen;
        const FloorListFault fault =
            VisitFloorFunctions(c.words.data(), c.words.size(), 0, c.version, scratch,
                                [&](FloorFunction& f) { seen.push_back(f); });
        EXPECT_EQ(fault.Fault, "");
        EXPECT_EQ(EncodeFloorFunctions(seen), c.words);
        const FloorFunctionList decoded = Decode(c.words, c.version);
        ASSERT_EQ(seen.size(), decoded.Functions.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            // Encoding alone would miss some leftovers: a pad trigger writes no item word, so a
            // stale Item shows only when the fields are compared.
            EXPECT_EQ(seen[i].Trigger.Item, decoded.Functions[i].Trigger.Item);
            EXPECT_EQ(seen[i].Trigger.Timer, decoded.Functions[i].Trigger.Timer);
            EXPECT_EQ(seen[i].Trigger.Actions.size(), decoded.Functions[i].Trigger.Actions.size());
            EXPECT_EQ(seen[i].Operand, decoded.Functions[i].Operand);
        }
    };
    for (const RoundTrip& c : roundTrips)
        visit(c);
    // Going backwards, a list meets the leftovers of the neighbour after it instead of the one
    // before it.
    for (auto c = std::rbegin(roundTrips); c != std::rend(roundTrips); ++c)
        visit(*c);
}

TEST(FloorFunctions, TriggerFieldsAsTheGamesReadThem) {
    // 0x8104 is the end bit, type 1 and function 4. 0x3F00 holds mask 0x1F from bit 9 up, one-shot
    // in bit 8 and timer 0 in the low byte. An action has its number from bit 10 up, so 0x0402 is
    // action 1 with parameter 2; as a camera it takes a second word, 0x8103: end bit, once, 3
    // seconds.
    const FloorFunctionList pad = Decode({0x8104, 0x3F00, 0x0005, 0x0402, 0x8103}, LevelVersionTr1);
    ASSERT_EQ(pad.Functions.size(), 1u);
    const TriggerSetup& t = pad.Functions[0].Trigger;
    EXPECT_EQ(t.Type, TriggerTypePad);
    EXPECT_EQ(t.Timer, 0);
    EXPECT_TRUE(t.OneShot);
    EXPECT_EQ(t.Mask, 0x1F);
    ASSERT_EQ(t.Actions.size(), 2u);
    EXPECT_EQ(t.Actions[0].Action, ActionObject);
    EXPECT_EQ(t.Actions[0].Parameter, 5);
    EXPECT_EQ(t.Actions[1].Action, ActionCamera);
    EXPECT_EQ(t.Actions[1].Parameter, 2);
    EXPECT_EQ(t.Actions[1].Seconds, 3);
    EXPECT_TRUE(t.Actions[1].Once);

    // For a key the word after the timer, 0x0002, is the item and not an action, so three actions
    // remain; the last, 0x9401, is action 5 with parameter 1 and the end bit.
    const FloorFunctionList key = Decode({0x8304, 0x3E05, 0x0002, 0x0C01, 0x1001, 0x9401}, 1);
    const TriggerSetup& k = key.Functions[0].Trigger;
    EXPECT_EQ(k.Type, TriggerTypeKey);
    EXPECT_EQ(k.Timer, 5);
    EXPECT_EQ(k.Item, 2);
    ASSERT_EQ(k.Actions.size(), 3u);
    EXPECT_EQ(k.Actions[2].Action, ActionFlipOff);
    EXPECT_EQ(k.Actions[2].Parameter, 1);

    const FloorFunctionList climb = Decode({0x8306}, LevelVersionTr2);
    // The directions share the high byte with the end bit: 0x8306 >> 8 would give 0x83, so Head
    // has to come without that bit.
    EXPECT_EQ(climb.Functions[0].Head >> 8, ClimbPlusZ | ClimbPlusX);
}

TEST(FloorFunctions, TriggersBuiltFromFieldsGiveTheGamesWords) {
    TriggerSetup pad;
    pad.Type = TriggerTypePad;
    pad.OneShot = true;
    TriggerAction camera;
    camera.Action = ActionCamera;
    camera.Parameter = 2;
    camera.Seconds = 3;
    camera.Once = true;
    pad.Actions = {TriggerAction{ActionObject, 5}, camera};
    // The head carries an end bit on purpose: a trigger follows, so the encoder must clear it and
    // write 0x0002.
    FloorFunction slant = MakeFunction(FloorKind::FloorSlant, 0x8002, 0x0201);
    EXPECT_EQ(EncodeFloorFunctions({slant, MakeTrigger(pad)}),
              (Words{0x0002, 0x0201, 0x8104, 0x3F00, 0x0005, 0x0402, 0x8103}));

    // No mask is set here, yet 0x3E00 is expected: a default setup has all five mask bits on.
    TriggerSetup sw;
    sw.Type = TriggerTypeSwitch;
    sw.Item = 3;
    sw.Actions = {TriggerAction{ActionObject, 7}};
    EXPECT_EQ(EncodeFloorFunctions({MakeTrigger(sw)}), (Words{0x8204, 0x3E00, 0x0003, 0x8007}));
}

TEST(FloorFunctions, FunctionsAGameDoesNotHaveAreKeptRaw) {
    // Climb is TR2's: to TR1 it is unknown, and so are bits 5-7 outside TR3.
    const struct {
        int32_t version;
        Words words;
        // Functions decoded before the unknown one.
        std::size_t known;
    } cases[] = {
        {LevelVersionTr1, {0x0002, 0x0101, 0x8006}, 1},
        {LevelVersionTr2, {0x0013, 0x8004, 0x3E00, 0x9C00}, 0},
        {LevelVersionTr2, {0x8022, 0x0101}, 0},
        {LevelVersionTr3, {0x0005, 0x8016, 0x1234}, 1},
    };
    for (const auto& c : cases) {
        const FloorFunctionList list = Decode(c.words, c.version);
        EXPECT_NE(list.Fault, "");
        ASSERT_EQ(list.Functions.size(), c.known + 1);
        EXPECT_EQ(list.Functions.back().Kind, FloorKind::Unknown);
        // An unknown function has no known length, so its raw words run to the end of the input,
        // even past an end bit: in the last case 0x8016 and 0x1234 are both raw, and the fault is
        // at 3 - 2 = 1.
        EXPECT_EQ(list.FaultAt, c.known ? c.words.size() - list.Functions.back().Raw.size() : 0u);
        EXPECT_EQ(EncodeFloorFunctions(list.Functions), c.words);
    }
    // The same word is a TR3 floor slant with split bits.
    EXPECT_EQ(KindsOf(Decode({0x8022, 0x0101}, LevelVersionTr3)), std::vector{K::FloorSlant});
}

TEST(FloorFunctions, ListsWithoutTheirEndBitAreFaults) {
    const Words cases[] = {
        {0x0002, 0x0101},                 // last entry without its end bit
        {0x8004, 0x3E00, 0x0005},         // last action without it
        {0x8004, 0x3E00, 0x0401, 0x0003}, // camera word without it
        {0x8204, 0x3E00},                 // no item word
        {0x8001},                         // portal without its room
    };
    for (const Words& words : cases) {
        const FloorFunctionList list = Decode(words, LevelVersionTr2);
        EXPECT_NE(list.Fault, "") << words.size();
        // The fault may lie at the size itself, where the absent word would have been, but not
        // beyond.
        EXPECT_LE(list.FaultAt, words.size());
    }
}

} // namespace
