// Lines typed one after another in the app language; a press shows them all whole.
#include "game/presentation/typed_lines.h"

#include <gtest/gtest.h>

#include "game/localization/my_app_language.h"
#include "stage/ui/text.h"
#include "tests/game/presentation/view_display_fixture.h"

using namespace stage;

namespace wl::testing {
namespace {

// Gives the JSON of one line object with its text in both languages and a Typewriter of 1 second.
// The arguments are pasted in without escaping, so a quote or backslash in one of them would break
// the JSON.
std::string Line(const char* name, const char* zh, const char* en) {
    return std::string(R"({"name": ")") + name + R"(", "rect": {"size": [900, 80]}, "components": [
        {"type": "Text", "text": ""}, {"type": "MyLocalizationTextItem", "chineseValue": ")" + zh +
           R"(", "englishValue": ")" + en + R"("}, {"type": "Typewriter", "duration": 1}]})";
}

class TypedLinesTest : public ViewTest {
protected:
    // Sets the language before the scene is built, so the texts come up in it from the first
    // frame. The component is looked up again after the load, because a pointer from an earlier
    // load belongs to that scene.
    void Load(MyAppLanguageType language) {
        MyAppLanguage::SetRunLanguage(language);
        LoadCanvas(R"({"name": "Preview", "rect": {"size": [1920, 1080]}, "components": [
            {"type": "Image", "color": [0, 0, 0, 0]},
            {"type": "TypedLines", "interval": 1, "lines": [
                {"object": "Canvas/Preview/A", "component": "Typewriter"},
                {"object": "Canvas/Preview/B", "component": "Typewriter"}]}], "children": [)" +
                   Line("A", "小熊在等我们", "The bear waits") + ", " +
                   Line("B", "快出发吧", "Off we go") + "]}");
        lines = h.Find("Canvas/Preview")->GetComponent<TypedLines>();
    }
    std::string Shown(const char* name) {
        return h.Find(std::string("Canvas/Preview/") + name)->GetComponent<Text>()->text;
    }
    TypedLines* lines = nullptr;
};

// With an interval and a duration of 1 second, A types from 0 to 1 and B from 1 to 2. The looks at
// 0.5, 1.1 and 2.2 seconds fall inside A, just inside B and after both.
TEST_F(TypedLinesTest, EachLineTypesTheAppLanguageInItsTurn) {
    struct Case {
        MyAppLanguageType language;
        // Half is counted in characters, not bytes: 3 of the 6 Chinese characters, and 7 of the 14
        // English ones with spaces counted.
        const char *halfA, *wholeA, *wholeB;
    } cases[] = {{MyAppLanguageType::Chinese, "小熊在", "小熊在等我们", "快出发吧"},
                 {MyAppLanguageType::English, "The bea", "The bear waits", "Off we go"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MyAppLanguage::Name(c.language));
        Load(c.language);
        lines->Play();
        EXPECT_EQ(Shown("A"), "");
        EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Preview/B")), 0) << "hidden until its turn";
        h.Seconds(0.5f);
        EXPECT_EQ(Shown("A"), c.halfA) << "half the letters, each whole";
        EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Preview/B")), 0);
        h.Seconds(0.6f);
        EXPECT_EQ(Shown("A"), c.wholeA);
        EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Preview/B")), 1);
        EXPECT_NE(Shown("B"), c.wholeB) << "still typing";
        h.Seconds(1.1f);
        EXPECT_EQ(Shown("B"), c.wholeB);
        EXPECT_TRUE(lines->AllShown());
    }
    // The run language is static and outlives the test, so it is cleared for the tests that
    // follow.
    MyAppLanguage::SetRunLanguage(std::nullopt);
}

TEST_F(TypedLinesTest, ATapShowsEveryLineWholeAndLaterTurnsTypeNothingAgain) {
    Load(MyAppLanguageType::English);
    lines->Play();
    h.Seconds(0.3f);
    // At 0.3 seconds A is partly typed and B has not had its turn, so the tap must finish one line
    // and bring up the other.
    ASSERT_TRUE(h.Tap("Canvas/Preview"));
    h.Frames(1);
    EXPECT_EQ(Shown("A"), "The bear waits");
    EXPECT_EQ(Shown("B"), "Off we go");
    EXPECT_FLOAT_EQ(Alpha(h.Find("Canvas/Preview/B")), 1);
    EXPECT_TRUE(lines->AllShown());
    // This reaches about 1.5 seconds, past B's turn at 1. A line typed again would be about half
    // written here.
    h.Seconds(1.2f);
    EXPECT_EQ(Shown("B"), "Off we go") << "its turn came after the tap: not typed again";
    ASSERT_TRUE(h.Tap("Canvas/Preview"));
    h.Frames(1);
    EXPECT_EQ(Shown("A"), "The bear waits") << "a second tap changes nothing";
    MyAppLanguage::SetRunLanguage(std::nullopt);
}

}  // namespace
}  // namespace wl::testing
