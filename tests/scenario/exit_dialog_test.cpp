// The back key on the start screen by input: the exit dialog asks before the app quits.
#include <gtest/gtest.h>

#include "stage/core/scene.h"
#include "stage/core/settings_store.h"
#include "stage/ui/text.h"
#include "tests/support/harness.h"

using namespace stage;

namespace {

TEST(ExitDialogScenario, TheExitDialogAsksAndOnlyLeaveQuits) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Chinese");
        stage::testing::Harness h;
        h.GetEngine().Store().SetInt("MyAppLanguage", language);
        std::string title;
        bool quitBeforeLeave = false;
        std::string failure;
        bool passed = h.PlayScript("exit_dialog", failure, [&] {
            if (GameObject* t = h.Find("ExitConfirm(Clone)/Panel/Title"))
                title = t->GetComponent<Text>()->GetText();
            if (!Log::Contains("autoplay: tap ExitConfirm(Clone)/Panel/ActionButton"))
                quitBeforeLeave |= h.GetEngine().QuitRequested();
        });
        ASSERT_TRUE(passed) << failure;
        EXPECT_FALSE(quitBeforeLeave) << "the back key alone never quits";
        EXPECT_EQ(title, language == 0 ? "Leaving already?" : "要走了吗？");
        EXPECT_TRUE(Log::Contains("ExitConfirmDialog: stay"));
        h.Frames(3);
        EXPECT_TRUE(Log::Contains("ExitConfirmDialog: leave"));
        EXPECT_TRUE(h.GetEngine().QuitRequested());
    }
}

}  // namespace

namespace {

// The desktop's stand-ins for the plug-in's pages take the back key as a phone's dialog does:
// the first press on the start screen opens the rating prompt, back closes it, the next press
// opens the exit dialog, back on it closes it (stay) and asks nothing more.
TEST(ExitDialogScenario, BackClosesAnOpenPageInsteadOfAskingAgain) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language == 0 ? "English" : "Chinese");
        stage::testing::Harness h;
        h.GetEngine().Store().SetInt("MyAppLanguage", language);
        ASSERT_TRUE(h.LoadScene("Start"));
        h.Seconds(1.5f);
        auto open = [&](const std::string& root) { return h.Find(root + "(Clone)") != nullptr; };

        h.Back();
        h.Seconds(0.5f);
        ASSERT_TRUE(open("RatePrompt")) << "the first press shows something";
        GameObject* title = h.Find("RatePrompt(Clone)/Panel/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Text>()->GetText(),
                  language == 0 ? "Having fun?" : "喜欢这个游戏吗？");
        h.Back();
        h.Seconds(0.5f);
        EXPECT_FALSE(open("RatePrompt")) << "back closes the prompt";
        EXPECT_FALSE(open("ExitConfirm")) << "and asks nothing else";

        h.Back();
        h.Seconds(0.5f);
        ASSERT_TRUE(open("ExitConfirm"));
        h.Back();
        h.Seconds(0.5f);
        EXPECT_FALSE(open("ExitConfirm")) << "back on the dialog closes it";
        EXPECT_TRUE(Log::Contains("ExitConfirmDialog: stay"));
        h.Seconds(1);
        EXPECT_FALSE(open("ExitConfirm")) << "no second dialog follows";
        EXPECT_FALSE(h.GetEngine().QuitRequested());

        h.Back();
        h.Seconds(0.5f);
        EXPECT_TRUE(open("ExitConfirm")) << "a later press asks again";
    }
}

// The rating prompt's buttons only close it: nothing leaves the app from a child's tap.
TEST(ExitDialogScenario, TheRatingPromptsButtonsOnlyCloseIt) {
    for (const char* button : {"CloseButton", "ActionButton"}) {
        SCOPED_TRACE(button);
        stage::testing::Harness h;
        ASSERT_TRUE(h.LoadScene("Start"));
        h.Seconds(1.5f);
        h.Back();
        h.Seconds(1);
        ASSERT_TRUE(h.Tap(std::string("RatePrompt(Clone)/Panel/") + button));
        h.Seconds(0.5f);
        EXPECT_EQ(h.Find("RatePrompt(Clone)"), nullptr);
        EXPECT_FALSE(h.GetEngine().QuitRequested());
    }
    EXPECT_TRUE(Log::Contains("RatePromptDialog: rate (no rating page on desktop)"));
}

}  // namespace

namespace {

// The small door in the start screen's corner asks too: stay keeps playing, a second tap
// while the dialog is open opens no second one, and only leave quits.
TEST(ExitDialogScenario, TheQuitButtonAsksBeforeTheGameEnds) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(1.5f);
    const std::string door = "Canvas/Panel/group_music_fade/QuitButton";
    auto dialogs = [&] {
        int n = 0;
        for (GameObject* root : h.GetEngine().Scenes().ActiveScene()->RootObjects())
            n += root->Name() == "ExitConfirm(Clone)";
        return n;
    };
    ASSERT_TRUE(h.Tap(door));
    h.Seconds(0.5f);
    ASSERT_EQ(dialogs(), 1);
    EXPECT_FALSE(h.GetEngine().QuitRequested()) << "the tap alone quits nothing";
    ASSERT_TRUE(h.Tap(door));
    h.Seconds(0.5f);
    EXPECT_EQ(dialogs(), 1) << "no second dialog over the first";

    ASSERT_TRUE(h.Tap("ExitConfirm(Clone)/Panel/CloseButton"));
    h.Seconds(0.5f);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_FALSE(h.GetEngine().QuitRequested());

    ASSERT_TRUE(h.Tap(door));
    h.Seconds(0.5f);
    ASSERT_TRUE(h.Tap("ExitConfirm(Clone)/Panel/ActionButton"));
    h.Frames(3);
    EXPECT_TRUE(h.GetEngine().QuitRequested());
}

}  // namespace
