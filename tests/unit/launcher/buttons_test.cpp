#include "launcher/buttons.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

typedef std::array<int, BUTTON_COUNT> States;

// The window's button regions: left and top edges inside, right and bottom edges outside.
struct Rect {
    int left, top, right, bottom;
};
const Rect kRegions[BUTTON_COUNT] = {
    {372, 47, 473, 80},    // Cancel
    {312, 207, 473, 240},  // Start now
    {312, 242, 473, 275},  // Custom install
};

void HitTest(int x, int y, bool inRegion[BUTTON_COUNT])
{
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        const Rect& r = kRegions[i];
        inRegion[i] = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }
}

// ---------------------------------------------------------------------------------------------
// One pointer move from all idle: which button hovers, and whether the hand shows.

struct PointCase {
    const char* name;
    int x, y;
    bool overButton;
    States after;
};

class PointerPositionTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointerPositionTest, MoveHoversTheButtonUnderThePointer)
{
    const PointCase& c = GetParam();
    States states = {BTN_IDLE, BTN_IDLE, BTN_IDLE};
    bool inRegion[BUTTON_COUNT];
    HitTest(c.x, c.y, inRegion);

    EXPECT_EQ(c.overButton, TrackPointer(states.data(), inRegion));
    EXPECT_EQ(c.after, states);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PointerPositionTest,
    ::testing::Values(
        PointCase{"InsideStartNow", 400, 220, true, {BTN_IDLE, BTN_HOVER, BTN_IDLE}},
        PointCase{"GapBetweenStartNowAndCustom", 400, 241, false, {BTN_IDLE, BTN_IDLE, BTN_IDLE}},
        PointCase{"RightEdgeOfCancel", 473, 60, false, {BTN_IDLE, BTN_IDLE, BTN_IDLE}},
        PointCase{"TopLeftCornerOfCancel", 372, 47, true, {BTN_HOVER, BTN_IDLE, BTN_IDLE}},
        PointCase{"LastPixelOfCustom", 472, 274, true, {BTN_IDLE, BTN_IDLE, BTN_HOVER}},
        PointCase{"Elsewhere", 100, 100, false, {BTN_IDLE, BTN_IDLE, BTN_IDLE}}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The transitions of each rule on its own, from every state a button can be in.

struct TrackCase {
    const char* name;
    States before;
    std::array<bool, BUTTON_COUNT> inRegion;
    States after;
    bool overButton;
};

class TrackPointerTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackPointerTest, MoveTransitions)
{
    const TrackCase& c = GetParam();
    States states = c.before;
    EXPECT_EQ(c.overButton, TrackPointer(states.data(), c.inRegion.data()));
    EXPECT_EQ(c.after, states);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, TrackPointerTest,
    ::testing::Values(
        TrackCase{"IdleInsideHovers", {0, 0, 0}, {false, true, false}, {0, 1, 0}, true},
        TrackCase{"HoverInsideStays", {0, 1, 0}, {false, true, false}, {0, 1, 0}, true},
        TrackCase{"PressedInsideStays", {0, 2, 0}, {false, true, false}, {0, 2, 0}, true},
        TrackCase{"HoverOutsideGoesIdle", {0, 1, 0}, {false, false, false}, {0, 0, 0}, false},
        TrackCase{"PressedOutsideGoesIdle", {0, 2, 0}, {false, false, false}, {0, 0, 0}, false},
        TrackCase{"PressedLeavesOntoOther", {0, 2, 0}, {false, false, true}, {0, 0, 1}, true}),
    [](const ::testing::TestParamInfo<TrackCase>& info) { return std::string(info.param.name); });

struct PressReleaseCase {
    const char* name;
    States before;
    States afterPress;
    std::vector<int> firedOnRelease;  // from `before`
};

class PressReleaseTest : public ::testing::TestWithParam<PressReleaseCase> {};

TEST_P(PressReleaseTest, PressPromotesFirstHoverReleaseFiresPressed)
{
    const PressReleaseCase& c = GetParam();
    States pressed = c.before;
    PressButton(pressed.data());
    EXPECT_EQ(c.afterPress, pressed);

    States released = c.before;
    int fired[BUTTON_COUNT] = {-1, -1, -1};
    int count = ReleaseButton(released.data(), fired);
    EXPECT_EQ(c.firedOnRelease, std::vector<int>(fired, fired + count));
    EXPECT_EQ(c.before, released) << "release changes no state";
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, PressReleaseTest,
    ::testing::Values(
        PressReleaseCase{"AllIdle", {0, 0, 0}, {0, 0, 0}, {}},
        PressReleaseCase{"HoverBecomesPressed", {0, 0, 1}, {0, 0, 2}, {}},
        PressReleaseCase{"OnlyFirstHoverIsPressed", {1, 1, 0}, {2, 1, 0}, {}},
        PressReleaseCase{"PressedStaysPressed", {0, 2, 0}, {0, 2, 0}, {BTN_START_NOW}},
        PressReleaseCase{"EveryPressedFiresInOrder", {2, 0, 2}, {2, 0, 2},
                         {BTN_CANCEL, BTN_CUSTOM}}),
    [](const ::testing::TestParamInfo<PressReleaseCase>& info) {
        return std::string(info.param.name);
    });

// ---------------------------------------------------------------------------------------------
// Whole gestures, as the window procedure applies the rules to its mouse messages.

enum EventKind { MOVE, PRESS, RELEASE };

struct Event {
    EventKind kind;
    int x, y;
};

Event Move(int x, int y) { return Event{MOVE, x, y}; }
const Event Press = {PRESS, 0, 0};
const Event Release = {RELEASE, 0, 0};

struct GestureCase {
    const char* name;
    std::vector<Event> events;
    std::vector<int> fired;
    States after;
};

class GestureTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureTest, FiresOnlyAPressReleasedWithoutLeaving)
{
    const GestureCase& c = GetParam();
    States states = {BTN_IDLE, BTN_IDLE, BTN_IDLE};
    std::vector<int> fired;

    for (const Event& event : c.events) {
        if (event.kind == MOVE) {
            bool inRegion[BUTTON_COUNT];
            HitTest(event.x, event.y, inRegion);
            TrackPointer(states.data(), inRegion);
        } else if (event.kind == PRESS) {
            PressButton(states.data());
        } else {
            int out[BUTTON_COUNT];
            int count = ReleaseButton(states.data(), out);
            fired.insert(fired.end(), out, out + count);
        }
    }

    EXPECT_EQ(c.fired, fired);
    EXPECT_EQ(c.after, states);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    ::testing::Values(
        GestureCase{"ClickStartNow", {Move(400, 220), Press, Release}, {BTN_START_NOW},
                    {BTN_IDLE, BTN_PRESSED, BTN_IDLE}},
        GestureCase{"ClickCustom", {Move(400, 250), Press, Release}, {BTN_CUSTOM},
                    {BTN_IDLE, BTN_IDLE, BTN_PRESSED}},
        GestureCase{"ClickCancel", {Move(372, 47), Press, Release}, {BTN_CANCEL},
                    {BTN_PRESSED, BTN_IDLE, BTN_IDLE}},
        GestureCase{"MoveWithinButtonKeepsPress",
                    {Move(400, 220), Press, Move(472, 239), Release}, {BTN_START_NOW},
                    {BTN_IDLE, BTN_PRESSED, BTN_IDLE}},
        GestureCase{"OffAndBackAbandonsPress",
                    {Move(400, 220), Press, Move(100, 100), Move(400, 220), Release}, {},
                    {BTN_IDLE, BTN_HOVER, BTN_IDLE}},
        GestureCase{"IntoTheGapAbandonsPress",
                    {Move(400, 220), Press, Move(400, 240), Move(400, 220), Release}, {},
                    {BTN_IDLE, BTN_HOVER, BTN_IDLE}},
        GestureCase{"StraightOntoCustomFiresNothing",
                    {Move(400, 220), Press, Move(400, 250), Release}, {},
                    {BTN_IDLE, BTN_IDLE, BTN_HOVER}},
        GestureCase{"PressWithNothingHovered", {Move(100, 100), Press, Release}, {},
                    {BTN_IDLE, BTN_IDLE, BTN_IDLE}},
        GestureCase{"ReleaseWithNothingPressed", {Move(400, 220), Release}, {},
                    {BTN_IDLE, BTN_HOVER, BTN_IDLE}},
        GestureCase{"NoMoveYetMeansNoPress", {Press, Release}, {},
                    {BTN_IDLE, BTN_IDLE, BTN_IDLE}},
        GestureCase{"PressBeforeFirstMoveIsNotRemembered", {Press, Move(400, 220), Release}, {},
                    {BTN_IDLE, BTN_HOVER, BTN_IDLE}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
