// The back key on the start screen by input: the exit dialog asks before the app quits.
#include <gtest/gtest.h>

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
            if (!Log::Contains("autoplay: tap ExitConfirm(Clone)/Panel/LeaveButton"))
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
