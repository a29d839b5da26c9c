/*
 * Checks that audio added to an engine as a module moves with scaled game time. At half speed 60
 * frames make 0.5 s, so the one-second music fade stands at 0.5, and the sound delayed by 1 s
 * starts on frame 120, not on 119.
 */
#include "stage/audio/audio_module.h"

#include <gtest/gtest.h>

#include "stage/core/engine.h"
#include "stage/platform/paths.h"

namespace stage {
namespace {

TEST(AudioModule, AdvancesByTheEnginesGameTime) {
    EXPECT_EQ(AudioModule::Find(), nullptr);
    Engine engine;
    // An engine alone brings no audio; Find answers only after AddModule.
    EXPECT_EQ(AudioModule::Find(), nullptr);
    engine.AddModule(
        std::make_unique<AudioModule>(engine, Paths::ContentDir() + "/sound", AudioOutput::None));
    AudioSystem* audio = AudioModule::Find();
    ASSERT_NE(audio, nullptr);

    engine.Time().timeScale = 0.5f;  // a 1 s delay of game time takes 2 s of frames
    audio->Sounds().Play("click_btn", 1.0f);
    audio->Music().Play("start");
    engine.StepFrames(60);
    EXPECT_NEAR(audio->Music().FadeLevel("start"), 0.5f, 0.01f);
    engine.StepFrames(59);
    EXPECT_TRUE(audio->Sounds().PlayedGroups().empty());
    engine.StepFrames(1);
    EXPECT_EQ(audio->Sounds().PlayedGroups(), (std::vector<std::string>{"click_btn"}));
}

}  // namespace
}  // namespace stage
