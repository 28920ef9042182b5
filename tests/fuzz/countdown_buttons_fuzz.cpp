// The countdown and button rules, on arbitrary counters and on fuzzed runs of events.
//
// Input: four bytes of counter and four of voice stage for one free call of each rule, then one
// byte per event of a run that starts at counter 20 and stage 1: paint, tick, pointer move (the
// high bits say which button regions hold the point), press, release.
//
// Checks: CountdownTick and PlanFrame agree with the band table for every counter and stage, a
// clip is planned exactly when the stage moves on and the stage only ever moves 1 -> 2 -> 3; in a
// run each clip starts at most once and VOICE02 never before VOICE01; button states stay within
// idle, hover and pressed; a move leaves exactly the buttons under the point non-idle, turning
// idle ones into hover and keeping the others; a press presses the first hovered button and
// nothing else; a release reports the pressed buttons in index order; and while the regions do
// not overlap, at most one button is ever out of idle.
#include <limits.h>

#include "fuzz_support.h"
#include "launcher/buttons.h"
#include "launcher/countdown.h"

namespace {

int ReadInt(const uint8_t* p)
{
    unsigned v = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 |
                 static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[3]) << 24;
    int out;
    memcpy(&out, &v, sizeof(out));
    return out;
}

void CheckTick(int countdown)
{
    TickResult r = CountdownTick(countdown);
    if (countdown != INT_MIN)
        FUZZ_CHECK(r.countdown == countdown - 1);
    FUZZ_CHECK(r.buttonsLive == (r.countdown >= 1 && r.countdown <= 16));
    FUZZ_CHECK(r.handOffDue == (r.countdown == 0));
}

FramePlan CheckPlan(int countdown, int* stage)
{
    const int before = *stage;
    FramePlan p = PlanFrame(countdown, stage);
    int screen = countdown >= 19 ? SCREEN_LOGO
               : countdown >= 17 ? SCREEN_THANKS
               : countdown >= 11 ? SCREEN_NOTICE
               : countdown >= 1 ? SCREEN_HINT
               : SCREEN_STARTING;
    FUZZ_CHECK(p.screen == screen);
    bool live = countdown >= 1 && countdown <= 16;
    FUZZ_CHECK(p.buttons == live);
    FUZZ_CHECK(p.dotSlot == (live ? countdown - 1 : DOT_SLOT_NONE));
    if (screen == SCREEN_LOGO && before == VOICE_STAGE_NONE) {
        FUZZ_CHECK(p.clip == CLIP_VOICE01 && *stage == VOICE_STAGE_FIRST);
    } else if (screen == SCREEN_NOTICE && before == VOICE_STAGE_FIRST) {
        FUZZ_CHECK(p.clip == CLIP_VOICE02 && *stage == VOICE_STAGE_SECOND);
    } else {
        FUZZ_CHECK(p.clip == CLIP_NONE && *stage == before);
    }
    return p;
}

void CheckMove(int states[BUTTON_COUNT], unsigned regions)
{
    int before[BUTTON_COUNT];
    memcpy(before, states, sizeof(before));
    bool inRegion[BUTTON_COUNT];
    for (int i = 0; i < BUTTON_COUNT; ++i)
        inRegion[i] = (regions >> i) & 1u;
    bool over = TrackPointer(states, inRegion);
    FUZZ_CHECK(over == ((regions & 7u) != 0));
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (!inRegion[i])
            FUZZ_CHECK(states[i] == BTN_IDLE);
        else
            FUZZ_CHECK(states[i] == (before[i] == BTN_IDLE ? BTN_HOVER : before[i]));
    }
}

void CheckPress(int states[BUTTON_COUNT])
{
    int before[BUTTON_COUNT];
    memcpy(before, states, sizeof(before));
    PressButton(states);
    int first = -1;
    for (int i = 0; i < BUTTON_COUNT && first < 0; ++i) {
        if (before[i] == BTN_HOVER)
            first = i;
    }
    for (int i = 0; i < BUTTON_COUNT; ++i)
        FUZZ_CHECK(states[i] == (i == first ? BTN_PRESSED : before[i]));
}

void CheckRelease(const int states[BUTTON_COUNT])
{
    int fired[BUTTON_COUNT] = {-1, -1, -1};
    int n = ReleaseButton(states, fired);
    int expected = 0;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (states[i] == BTN_PRESSED) {
            FUZZ_CHECK(expected < n && fired[expected] == i);
            ++expected;
        }
    }
    FUZZ_CHECK(n == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    int counter = ReadInt(data);
    int freeStage = ReadInt(data + 4);
    CheckTick(counter);
    CheckPlan(counter, &freeStage);
    data += 8;
    size -= 8;

    int countdown = COUNTDOWN_START;
    int stage = VOICE_STAGE_NONE;
    bool live = false;
    int states[BUTTON_COUNT] = {BTN_IDLE, BTN_IDLE, BTN_IDLE};
    int clips[3] = {0, 0, 0};
    bool disjoint = true;

    for (size_t i = 0; i < size; ++i) {
        const unsigned op = data[i] % 5;
        const unsigned regions = data[i] / 5 % 8;
        if (op == 0) {
            const int before = stage;
            FramePlan p = CheckPlan(countdown, &stage);
            FUZZ_CHECK(stage >= before);
            clips[p.clip]++;
            if (p.clip == CLIP_VOICE02)
                FUZZ_CHECK(clips[CLIP_VOICE01] == 1);
        } else if (op == 1) {
            CheckTick(countdown);
            TickResult t = CountdownTick(countdown);
            countdown = t.countdown;
            live = t.buttonsLive;
            if (t.handOffDue)
                break;
        } else if (!live) {
            continue;
        } else if (op == 2) {
            disjoint = disjoint && (regions & (regions - 1)) == 0;
            CheckMove(states, regions);
        } else if (op == 3) {
            CheckPress(states);
        } else {
            CheckRelease(states);
        }
        int busy = 0;
        for (int b = 0; b < BUTTON_COUNT; ++b) {
            FUZZ_CHECK(states[b] == BTN_IDLE || states[b] == BTN_HOVER || states[b] == BTN_PRESSED);
            busy += states[b] != BTN_IDLE;
        }
        if (disjoint)
            FUZZ_CHECK(busy <= 1);
        FUZZ_CHECK(clips[CLIP_VOICE01] <= 1 && clips[CLIP_VOICE02] <= 1);
    }
    return 0;
}
