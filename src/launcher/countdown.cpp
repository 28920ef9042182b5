// The countdown's decisions: one tick, and what one paint composes.
#include "launcher/countdown.h"

#include <limits.h>

TickResult CountdownTick(int countdown)
{
    TickResult result;
    result.countdown = countdown > INT_MIN ? countdown - 1 : countdown;
    result.buttonsLive = result.countdown >= 1 && result.countdown <= 16;
    result.handOffDue = result.countdown == 0;
    return result;
}

FramePlan PlanFrame(int countdown, int* voiceStage)
{
    FramePlan plan;
    plan.clip = CLIP_NONE;
    plan.buttons = false;
    plan.dotSlot = DOT_SLOT_NONE;

    int stage = voiceStage != 0 ? *voiceStage : 0;

    if (countdown >= 19) {
        // Anything above the first value still shows the logo.
        plan.screen = SCREEN_LOGO;
        if (stage == VOICE_STAGE_NONE) {
            plan.clip = CLIP_VOICE01;
            *voiceStage = VOICE_STAGE_FIRST;
        }
    } else if (countdown >= 17) {
        plan.screen = SCREEN_THANKS;
    } else if (countdown >= 11) {
        plan.screen = SCREEN_NOTICE;
        // The second clip follows only a first one: a run whose logo was never painted stays
        // silent rather than starting in the middle of the story.
        if (stage == VOICE_STAGE_FIRST) {
            plan.clip = CLIP_VOICE02;
            *voiceStage = VOICE_STAGE_SECOND;
        }
        plan.buttons = true;
        plan.dotSlot = countdown - 1;
    } else if (countdown >= 1) {
        plan.screen = SCREEN_HINT;
        plan.buttons = true;
        plan.dotSlot = countdown - 1;
    } else {
        // The counter never passes 0 in a run; a value below it is shown as the hand-off
        // screen, like 0 itself.
        plan.screen = SCREEN_STARTING;
    }
    return plan;
}
