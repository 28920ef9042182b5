// The countdown's decisions as rules on plain data: one tick, and what one paint composes.
#pragma once

enum { SCREEN_LOGO = 0, SCREEN_THANKS = 1, SCREEN_NOTICE = 2, SCREEN_HINT = 3, SCREEN_STARTING = 4 };
enum { CLIP_NONE = 0, CLIP_VOICE01 = 1, CLIP_VOICE02 = 2 };
enum { DOT_SLOT_NONE = -1 };
enum {
    COUNTDOWN_START = 20,
    VOICE_STAGE_NONE = 1,   // no clip started yet
    VOICE_STAGE_FIRST = 2,  // VOICE01 started
    VOICE_STAGE_SECOND = 3  // VOICE02 started
};

struct TickResult {
    int countdown;     // one less
    bool buttonsLive;  // 1 <= countdown <= 16
    bool handOffDue;   // countdown reached 0
};

struct FramePlan {
    int screen;    // SCREEN_*
    int clip;      // CLIP_*
    bool buttons;  // draw the three buttons
    int dotSlot;   // 0..15, or DOT_SLOT_NONE
};

TickResult CountdownTick(int countdown);

// The plan for a paint at `countdown`; `*voiceStage` is advanced when a clip is planned.
FramePlan PlanFrame(int countdown, int* voiceStage);
