// A speech bubble sized to its words: lines kept apart and inside the picture's text area, the
// bubble grown upwards from its bottom edge for long words, one language shown alone.
#include "game/story/speech_bubble_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/ui/text.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Loads a small canvas scene with a speech bubble holding a Chinese line above an English one,
// then measures where the words ended up. Load builds the scene and lets frames pass, and the
// small helpers read positions and heights back from the laid-out objects, so a test must call
// Load before any of them. One test runs short, medium and long texts through the same limits; the
// other hides a language and shows it again. Both are skipped when there is no font to measure
// with.
class BubbleFitTest : public ViewTest {
protected:
    // A 820 x 410 bubble at (0, 100) with a Chinese line above an English one.
    SpeechBubbleFit* Load(const std::string& zh, const std::string& en) {
        // The two texts are pasted into the JSON as they are, so a quote or backslash in either
        // would break the scene.
        const std::string json = R"({"name": "Txt", "rect": {"pos": [0, 100], "size": [820, 410]},
            "components": [{"type": "SpeechBubbleFit"}], "children": [
            {"name": "Zh", "rect": {"pos": [0, 104], "size": [700, 64]},
             "components": [{"type": "Text", "fontSize": 42, "alignment": "MiddleCenter", "text": ")" +
                                 zh + R"("}]},
            {"name": "En", "rect": {"pos": [0, 28], "size": [700, 84]},
             "components": [{"type": "Text", "fontSize": 31, "alignment": "MiddleCenter", "text": ")" +
                                 en + R"("}]}]})";
        EXPECT_TRUE(h.LoadSceneJson(CanvasScene(json)));
        h.Frames(2);
        return h.Find("Canvas/Txt")->GetComponent<SpeechBubbleFit>();
    }
    // The name is joined straight onto the bubble's path: "" gives the bubble itself and "/Zh" a
    // child, so the slash belongs to the caller. T adds its own slash.
    RectTransform* R(const std::string& name) { return h.Find("Canvas/Txt" + name)->GetRectTransform(); }
    Text* T(const std::string& name) { return h.Find("Canvas/Txt/" + name)->GetComponent<Text>(); }
    float Top(const std::string& name) {
        // Half the preferred height is added to the centre because the words are centred in their
        // box; the box may be taller than they are.
        return R("/" + name)->AnchoredPosition().y + T(name)->PreferredHeight() / 2;
    }
    float Bottom(const std::string& name) {
        return R("/" + name)->AnchoredPosition().y - T(name)->PreferredHeight() / 2;
    }
    // As authored this is 100 - 410 / 2 = -105, and it must stay there however tall the bubble
    // grows.
    float BubbleBottom() { return R("")->AnchoredPosition().y - R("")->sizeDelta.y / 2; }
};

TEST_F(BubbleFitTest, LinesThatWrapStayApartInsideTheTextArea) {
    if (!TextFontAvailable()) GTEST_SKIP() << "no font face to measure with";
    const struct {
        const char* zh;
        const char* en;
    } cases[] = {
        {"好！", "OK!"},
        {"别担心！医药箱里的工具都可以用。", "Don't worry! We can use every tool in the doctor's kit."},
        {"它想把项圈上的宝石送给你，谢谢你救了它。它想把项圈上的宝石送给你，谢谢你救了它。",
         "It wants to give you the gem on its collar, to say thank you, and again, and again and again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zh);
        Load(c.zh, c.en);
        const float height = R("")->sizeDelta.y;
        EXPECT_GE(height, 410) << "never below its authored size";
        EXPECT_NEAR(BubbleBottom(), 100 - 205, 0.5f) << "the bottom edge and the tail stay";
        EXPECT_GE(Bottom("Zh"), Top("En")) << "the Chinese line runs into the English one";
        // The text area runs from 12% to 66.7% of the height, counted from the top, while
        // positions count from the centre. At a height of 410 that is from 155.8 down to about
        // -68.5.
        EXPECT_LE(Top("Zh"), height * (0.5f - 0.12f) + 0.5f) << "above the text area";
        EXPECT_GE(Bottom("En"), height * (0.5f - 0.667f) - 0.5f) << "below the text area";
    }
    // This reads the bubble left by the last case, so the longest texts must stay last in the
    // table.
    EXPECT_GT(R("")->sizeDelta.y, 410) << "the longest words grew the bubble";
}

TEST_F(BubbleFitTest, OneLanguageShowsAloneInTheMiddleAndTheOtherComesBackWhenShown) {
    if (!TextFontAvailable()) GTEST_SKIP() << "no font face to measure with";
    Load("好！", "OK!");
    h.Find("Canvas/Txt/En")->SetActive(false);
    h.Frames(1);
    const float height = R("")->sizeDelta.y;
    // The middle of the same text area: at a height of 410, 0.1065 * 410 is about 43.7.
    const float middle = height * (0.5f - (0.12f + 0.667f) / 2);
    EXPECT_NEAR(R("/Zh")->AnchoredPosition().y, middle, 0.5f);
    h.Find("Canvas/Txt/En")->SetActive(true);
    h.Frames(1);
    EXPECT_GT(R("/Zh")->AnchoredPosition().y, middle + 1) << "laid out again for both";
    EXPECT_GE(Bottom("Zh"), Top("En"));
}

}  // namespace
}  // namespace wl::testing
