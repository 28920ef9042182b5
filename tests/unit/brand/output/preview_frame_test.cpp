// The frame at a counter is the one the launcher paints at that counter: its own plan decides
// the screen, the buttons and the strip, and the preview's named stages agree with it.
#include <gtest/gtest.h>

#include "artwork/layout.h"
#include "brand/output/brand_output.h"
#include "brand/output/preview.h"
#include "launcher/countdown.h"

namespace {

// Every picture of its own colour: red says which picture, green which kind.
void Paint(Conversion* c)
{
    for (int p = 0; p < PICTURE_COUNT; ++p) {
        int w = SCREEN_WIDTH, h = SCREEN_HEIGHT;
        if (IsButtonPicture(p)) w = 101 + 20 * (p - PICTURE_BTN_CANCEL), h = 33;
        if (IsDotsPicture(p)) w = 300, h = 30;
        c->pictures[p] = NewPicture(w, h, ::Colour{(uint8_t)(10 * p), (uint8_t)(IsScreenPicture(p) ? 1 : 2), 0}, 255);
        c->havePicture[p] = true;
    }
}

uint8_t RedAt(const Picture& picture, int x, int y) { return picture.rgba[((size_t)y * picture.width + x) * 4]; }

}  // namespace

TEST(PreviewFrame, ShowsWhatThePlanOfEachCounterNames)
{
    Conversion c;
    Paint(&c);
    const int screenOf[] = {PICTURE_SCREEN_LOGO, PICTURE_SCREEN_THANKS, PICTURE_SCREEN_NOTICE,
                            PICTURE_SCREEN_HINT, PICTURE_SCREEN_STARTING};
    for (int counter = 0; counter <= COUNTDOWN_START; ++counter) {
        int stage = VOICE_STAGE_NONE;
        FramePlan plan = PlanFrame(counter, &stage);
        Picture frame = PreviewFrame(c, counter);
        ASSERT_EQ(frame.width, SCREEN_WIDTH);
        ASSERT_EQ(frame.height, SCREEN_HEIGHT);
        EXPECT_EQ(RedAt(frame, 0, 0), 10 * screenOf[plan.screen]) << counter;
        EXPECT_EQ(RedAt(frame, CANCEL_LEFT, CANCEL_TOP), plan.buttons ? 10 * PICTURE_BTN_CANCEL : 10 * screenOf[plan.screen])
            << counter;
        EXPECT_EQ(RedAt(frame, CUSTOM_LEFT + c.pictures[PICTURE_BTN_CUSTOM].width - 1, CUSTOM_TOP + 32),
                  plan.buttons ? 10 * PICTURE_BTN_CUSTOM : 10 * screenOf[plan.screen]) << counter;
        // The strip of 16 - counter lit dots, cut to the width the launcher copies.
        int strip = plan.dotSlot == DOT_SLOT_NONE ? -1 : 10 * (PICTURE_DOTS_00 + 16 - counter);
        EXPECT_EQ(RedAt(frame, DOTS_LEFT, DOTS_TOP), strip < 0 ? 10 * screenOf[plan.screen] : strip) << counter;
        EXPECT_EQ(RedAt(frame, DOTS_LEFT + DOTS_WIDTH, DOTS_TOP), 10 * screenOf[plan.screen]) << counter;
    }
}

TEST(PreviewFrame, TheNamedStagesAreTheLaunchersPlan)
{
    const int screenOf[] = {PREVIEW_LOGO, PREVIEW_THANKS, PREVIEW_NOTICE, PREVIEW_HINT, -1};
    for (const PreviewStage& stage : PREVIEW_STAGES) {
        int voiceStage = VOICE_STAGE_NONE;
        FramePlan plan = PlanFrame(stage.counter, &voiceStage);
        EXPECT_EQ(stage.screen, screenOf[plan.screen]) << stage.name;
        EXPECT_EQ(stage.buttons, plan.buttons) << stage.name;
        EXPECT_EQ(stage.lit, plan.dotSlot == DOT_SLOT_NONE ? -1 : 15 - plan.dotSlot) << stage.name;
    }
}
