/*
 * Checks the three button rules, which act on an array of BUTTON_COUNT states: TrackPointer for a
 * pointer move, PressButton for a press and ReleaseButton for a release. The first two suites call
 * each rule once from a fixed state and compare the whole array. The gesture suite starts with
 * every button idle and feeds moves, presses and releases through the same rules. The state array
 * is all that carries over between calls, so a press can promote only what a move left hovering,
 * and a release reports only what a press left pressed.
 */
#include "launcher/buttons.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// One state per button. The literal cases use 0, 1 and 2 for the idle, hover and pressed states
// their names describe. The expected results place BTN_CANCEL at index 0, BTN_START_NOW at 1 and
// BTN_CUSTOM at 2.
typedef std::array<int, BUTTON_COUNT> States;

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
    // TrackPointer rewrites the states in place and also returns whether any region held the
    // pointer, so both are checked.
    EXPECT_EQ(c.overButton, TrackPointer(states.data(), c.inRegion.data()));
    EXPECT_EQ(c.after, states);
}

// In PressedLeavesOntoOther, {0, 2, 0} with the point in button 2 becomes {0, 0, 1}: the press is
// dropped, not carried to the new button.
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
    // Press and release each start from the same `before` rather than one after the other, so each
    // rule is checked on its own.
    States pressed = c.before;
    PressButton(pressed.data());
    EXPECT_EQ(c.afterPress, pressed);

    States released = c.before;
    // Slots are filled with -1 so that anything past the returned count cannot pass for a fired
    // button.
    int fired[BUTTON_COUNT] = {-1, -1, -1};
    // Returns how many pressed buttons were written into `fired`, in index order; with {2, 0, 2}
    // that is 2, giving BTN_CANCEL then BTN_CUSTOM.
    int count = ReleaseButton(released.data(), fired);
    EXPECT_EQ(c.firedOnRelease, std::vector<int>(fired, fired + count));
    EXPECT_EQ(c.before, released) << "release changes no state";
}

// A press promotes only the first hovered button in index order, so {1, 1, 0} becomes {2, 1, 0}.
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

// A pointer move says which button's region holds the point, or that none does. Which points
// those are is the launcher's geometry, not these rules': the regions built from the real
// artwork are checked point by point in tests/e2e/win/resources_check.cpp.
enum EventKind { MOVE, PRESS, RELEASE };
const int NO_BUTTON = -1;

struct Event {
    EventKind kind;
    int button;  // for a move: the button under the pointer, or NO_BUTTON
};

Event Onto(int button) { return Event{MOVE, button}; }
// Press and Release name no button, because the rules find it from the states alone.
const Event OffButtons = {MOVE, NO_BUTTON};
const Event Press = {PRESS, NO_BUTTON};
const Event Release = {RELEASE, NO_BUTTON};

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
    // Starting all idle, with no move seen yet, is why a press before the first move has nothing
    // to promote.
    States states = {BTN_IDLE, BTN_IDLE, BTN_IDLE};
    std::vector<int> fired;

    for (const Event& event : c.events) {
        if (event.kind == MOVE) {
            // Only the named button's region holds the point, and NO_BUTTON leaves every flag
            // false.
            bool inRegion[BUTTON_COUNT];
            for (int i = 0; i < BUTTON_COUNT; ++i)
                inRegion[i] = i == event.button;
            EXPECT_EQ(event.button != NO_BUTTON, TrackPointer(states.data(), inRegion));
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

// A fired button stays pressed after the release until a later move. Leaving a pressed button and
// coming back only hovers it, so OffAndBackAbandonsPress fires nothing.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    ::testing::Values(
        GestureCase{"ClickStartNow", {Onto(BTN_START_NOW), Press, Release}, {BTN_START_NOW},
                    {BTN_IDLE, BTN_PRESSED, BTN_IDLE}},
        GestureCase{"ClickCustom", {Onto(BTN_CUSTOM), Press, Release}, {BTN_CUSTOM},
                    {BTN_IDLE, BTN_IDLE, BTN_PRESSED}},
        GestureCase{"ClickCancel", {Onto(BTN_CANCEL), Press, Release}, {BTN_CANCEL},
                    {BTN_PRESSED, BTN_IDLE, BTN_IDLE}},
        GestureCase{"MoveWithinButtonKeepsPress",
                    {Onto(BTN_START_NOW), Press, Onto(BTN_START_NOW), Release}, {BTN_START_NOW},
                    {BTN_IDLE, BTN_PRESSED, BTN_IDLE}},
        GestureCase{"OffAndBackAbandonsPress",
                    {Onto(BTN_START_NOW), Press, OffButtons, Onto(BTN_START_NOW), Release}, {},
                    {BTN_IDLE, BTN_HOVER, BTN_IDLE}},
        GestureCase{"StraightOntoCustomFiresNothing",
                    {Onto(BTN_START_NOW), Press, Onto(BTN_CUSTOM), Release}, {},
                    {BTN_IDLE, BTN_IDLE, BTN_HOVER}},
        GestureCase{"PressWithNothingHovered", {OffButtons, Press, Release}, {},
                    {BTN_IDLE, BTN_IDLE, BTN_IDLE}},
        GestureCase{"ReleaseWithNothingPressed", {Onto(BTN_START_NOW), Release}, {},
                    {BTN_IDLE, BTN_HOVER, BTN_IDLE}},
        GestureCase{"NoMoveYetMeansNoPress", {Press, Release}, {},
                    {BTN_IDLE, BTN_IDLE, BTN_IDLE}},
        GestureCase{"PressBeforeFirstMoveIsNotRemembered", {Press, Onto(BTN_START_NOW), Release},
                    {}, {BTN_IDLE, BTN_HOVER, BTN_IDLE}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
