/*
 * Checks the countdown rules. CountdownTick lowers the counter by one and reports whether the
 * buttons are live and whether the hand-off is due. PlanFrame picks the screen, clip, button
 * visibility and dot slot for a counter, and it advances a voice stage kept by the caller. The run
 * suite replays paint sequences through one stage variable to show that each clip starts at most
 * once, even when paints repeat or skip counters.
 */
#include "launcher/countdown.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct TickCase {
    int before;
    int after;
    bool live;
    bool due;
};

class CountdownTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(CountdownTickTest, LowersByOneAndTellsLiveAndDue)
{
    const TickCase& c = GetParam();
    TickResult result = CountdownTick(c.before);
    EXPECT_EQ(c.after, result.countdown);
    EXPECT_EQ(c.live, result.buttonsLive);
    EXPECT_EQ(c.due, result.handOffDue);
}

// Only results 16 down to 1 are live; ticking 1 to 0 turns the buttons off and makes the hand-off
// due.
INSTANTIATE_TEST_SUITE_P(Edges, CountdownTickTest,
                         ::testing::Values(TickCase{20, 19, false, false},
                                           TickCase{18, 17, false, false},
                                           TickCase{17, 16, true, false},
                                           TickCase{11, 10, true, false},
                                           TickCase{2, 1, true, false},
                                           TickCase{1, 0, false, true}));

struct FrameCase {
    int countdown;
    int stageIn;
    int screen;
    int clip;
    bool buttons;
    int dotSlot;
    int stageOut;
};

class PlanFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PlanFrameTest, BandDecidesTheFrame)
{
    const FrameCase& c = GetParam();
    // PlanFrame reads and may advance the stage through the pointer, so the stage after the call
    // is checked too.
    int stage = c.stageIn;

    FramePlan plan = PlanFrame(c.countdown, &stage);

    EXPECT_EQ(c.screen, plan.screen);
    EXPECT_EQ(c.clip, plan.clip);
    EXPECT_EQ(c.buttons, plan.buttons);
    EXPECT_EQ(c.dotSlot, plan.dotSlot);
    EXPECT_EQ(c.stageOut, stage);
}

// S1, S2 and S3 are the none, first and second voice stages, in that order.
const int N = DOT_SLOT_NONE;
const int S1 = VOICE_STAGE_NONE;
const int S2 = VOICE_STAGE_FIRST;
const int S3 = VOICE_STAGE_SECOND;

// The counter decides the band: 19 and up is the logo, 18 and 17 are thanks, 16 to 11 the notice,
// 10 to 1 the hint, and 0 and below starting. The first clip plays only in the logo band from S1,
// moving the stage to S2. The second plays only in the notice band from S2, moving it to S3, so
// {16, S1} plays nothing.
INSTANTIATE_TEST_SUITE_P(
    Bands, PlanFrameTest,
    ::testing::Values(
        FrameCase{25, S1, SCREEN_LOGO, CLIP_VOICE01, false, N, S2},
        FrameCase{20, S1, SCREEN_LOGO, CLIP_VOICE01, false, N, S2},
        FrameCase{20, S2, SCREEN_LOGO, CLIP_NONE, false, N, S2},
        FrameCase{20, S3, SCREEN_LOGO, CLIP_NONE, false, N, S3},
        FrameCase{19, S1, SCREEN_LOGO, CLIP_VOICE01, false, N, S2},
        FrameCase{19, S2, SCREEN_LOGO, CLIP_NONE, false, N, S2},
        FrameCase{18, S2, SCREEN_THANKS, CLIP_NONE, false, N, S2},
        FrameCase{17, S1, SCREEN_THANKS, CLIP_NONE, false, N, S1},
        FrameCase{17, S2, SCREEN_THANKS, CLIP_NONE, false, N, S2},
        FrameCase{16, S2, SCREEN_NOTICE, CLIP_VOICE02, true, 15, S3},
        FrameCase{16, S1, SCREEN_NOTICE, CLIP_NONE, true, 15, S1},
        FrameCase{16, S3, SCREEN_NOTICE, CLIP_NONE, true, 15, S3},
        FrameCase{12, S3, SCREEN_NOTICE, CLIP_NONE, true, 11, S3},
        FrameCase{11, S2, SCREEN_NOTICE, CLIP_VOICE02, true, 10, S3},
        FrameCase{10, S2, SCREEN_HINT, CLIP_NONE, true, 9, S2},
        FrameCase{10, S3, SCREEN_HINT, CLIP_NONE, true, 9, S3},
        FrameCase{1, S3, SCREEN_HINT, CLIP_NONE, true, 0, S3},
        FrameCase{0, S3, SCREEN_STARTING, CLIP_NONE, false, N, S3},
        FrameCase{0, S1, SCREEN_STARTING, CLIP_NONE, false, N, S1},
        FrameCase{-1, S2, SCREEN_STARTING, CLIP_NONE, false, N, S2}));

TEST(PlanFrame, DotSlotFollowsTheCounterThroughTheLiveBands)
{
    for (int countdown = 16; countdown >= 1; --countdown) {
        // S3 keeps any clip from starting; only the buttons and the slot are looked at here.
        int stage = S3;
        FramePlan plan = PlanFrame(countdown, &stage);
        EXPECT_TRUE(plan.buttons) << countdown;
        // For example, 16 uses slot 15 and 1 uses slot 0.
        EXPECT_EQ(countdown - 1, plan.dotSlot) << countdown;
    }
}

// Runs as the window sees them: the counters at which a paint is handled, in order, and the
// clips those paints start.
struct RunCase {
    const char* name;
    std::vector<int> paints;
    std::vector<std::pair<int, int>> clips;  // (counter, clip)
};

class VoiceClipRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(VoiceClipRunTest, EachClipStartsAtMostOnce)
{
    const RunCase& c = GetParam();
    // One stage for the whole run, as the window keeps it between paints.
    int stage = VOICE_STAGE_NONE;
    std::vector<std::pair<int, int>> started;

    for (int countdown : c.paints) {
        FramePlan plan = PlanFrame(countdown, &stage);
        if (plan.clip != CLIP_NONE) {
            started.emplace_back(countdown, plan.clip);
        }
    }

    EXPECT_EQ(c.clips, started);
}

// The counters from `from` down to `to`, both included, one per tick.
std::vector<int> Counters(int from, int to)
{
    std::vector<int> counters;
    for (int countdown = from; countdown >= to; --countdown) {
        counters.push_back(countdown);
    }
    return counters;
}

// A run that starts at 18 never reaches the logo band, so the stage stays at none and the notice
// clip is skipped too. A run that misses the notice band never plays the second clip. A late paint
// at 11 still does.
INSTANTIATE_TEST_SUITE_P(
    Runs, VoiceClipRunTest,
    ::testing::Values(
        RunCase{"WholeRun", Counters(20, 1), {{20, CLIP_VOICE01}, {16, CLIP_VOICE02}}},
        RunCase{"RepaintsWithinBands", {20, 20, 19, 19, 18, 16, 16, 15, 16, 11},
                {{20, CLIP_VOICE01}, {16, CLIP_VOICE02}}},
        RunCase{"FirstPaintAtNineteen", Counters(19, 1), {{19, CLIP_VOICE01}, {16, CLIP_VOICE02}}},
        RunCase{"LogoNeverPaintedStaysSilent", Counters(18, 1), {}},
        RunCase{"NoticeBandMissed", {20, 19, 18, 17, 10, 9, 1}, {{20, CLIP_VOICE01}}},
        RunCase{"NoticeLatePaint", {20, 11, 10}, {{20, CLIP_VOICE01}, {11, CLIP_VOICE02}}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
