// Every shipped scene in Chinese and in English: no text mixes the two, and no line runs out
// of its rectangle. On the start screen the child switches the language through the flag
// button and its panel, and every localized text follows at once.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "game/localization/my_app_language.h"
#include "game/localization/my_localization_items.h"
#include "stage/core/game_object.h"
#include "stage/core/scene_manager.h"
#include "stage/core/settings_store.h"
#include "stage/core/transform.h"
#include "stage/ui/text.h"
#include "tests/support/harness.h"

using namespace stage;
using wl::MyAppLanguageType;

namespace {

// Tests raw bytes without decoding: a UTF-8 continuation byte lies in 0x80 to 0xBF, so it can't be
// taken for one of the lead bytes looked for here.
bool HasChinese(const std::string& s) {
    // UTF-8 lead bytes of the CJK blocks (U+3000 ... U+9FFF, U+FF00 ... U+FFEF).
    for (size_t i = 0; i < s.size(); ++i) {
        // Where plain char is signed, byte 0xE3 would read as -29 and fail the range test below;
        // the cast prevents that.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xE3 && c <= 0xE9) return true;
        // Lead byte 0xEF also begins characters below U+FF00, so the second byte decides: the
        // fullwidth exclamation mark, EF BC 81, counts, while a byte order mark, EF BB BF, does
        // not. The length test keeps a string ending in 0xEF from being read past its end.
        if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xBC) return true;
    }
    return false;
}

// Takes two Latin letters in a row to make a word, so a lone letter, as in "A1", may stand in a
// Chinese text.
bool HasEnglishWord(const std::string& s) {
    static const std::regex word("[A-Za-z]{2,}");
    return std::regex_search(s, word);
}

std::vector<Text*> LiveTexts() {
    std::vector<Text*> out;
    for (Component* c : FindObjectsOfType(Text::StaticType())) out.push_back(static_cast<Text*>(c));
    return out;
}

// Empty when the text fits its rectangle, else what runs out.
std::string Overflow(const Text& text) {
    const RectTransform* rect = text.GetGameObject()->GetRectTransform();
    if (!rect || text.GetText().empty()) return {};
    const Vec2 size = rect->Size();
    // One unit of slack on both axes: a height of 40 passes in a rectangle of 39 and fails in one
    // of 38.5.
    if (text.PreferredHeight() > size.y + 1)
        return "lines " + std::to_string(text.PreferredHeight()) + " high in " + std::to_string(size.y);
    // Width is checked only for text that doesn't wrap; wrapped text that needs more room grows in
    // height and is caught above.
    if (!text.wrap && text.PreferredWidth() > size.x + 1)
        return "line " + std::to_string(text.PreferredWidth()) + " wide in " + std::to_string(size.x);
    return {};
}

TEST(OneLanguageScenario, EveryShippedSceneShowsOneLanguageAndEveryLineFits) {
    // The fit checks measure text, so the test stops here when there is no font to measure with.
    ASSERT_TRUE(TextFontAvailable());
    std::vector<std::string> scenes;
    {
        // This engine lives only long enough to give the list, which is copied out before the
        // block destroys it.
        stage::testing::Harness h;
        scenes = h.GetEngine().Scenes().BuildList();
    }
    ASSERT_GE(scenes.size(), 10u) << "the build list: start, loading, map and seven chapters";
    for (MyAppLanguageType language : {MyAppLanguageType::Chinese, MyAppLanguageType::English}) {
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene + " in " + wl::MyAppLanguage::Name(language));
            stage::testing::Harness h;
            // Stored before the scene loads, so its texts meet the chosen language from the start;
            // the new harness for each pass keeps one scene's state out of the next.
            h.GetEngine().Store().SetInt(wl::MyAppLanguage::key, int(language));
            ASSERT_TRUE(h.LoadScene(scene));
            h.Seconds(0.5f);
            int localized = 0;
            for (Text* text : LiveTexts()) {
                const std::string& s = text->GetText();
                const std::string where = text->GetGameObject()->Path() + ": '" + s + "'";
                if (language == MyAppLanguageType::English)
                    EXPECT_FALSE(HasChinese(s)) << where;
                else
                    EXPECT_FALSE(HasEnglishWord(s)) << where;
                // Comparing with an empty string, rather than testing a flag, puts the measured
                // and the available size into the failure message.
                EXPECT_EQ(Overflow(*text), "") << where;
                // The comparison adds 1 for a text that carries a localization item and 0
                // otherwise.
                localized += text->GetGameObject()->GetComponent<wl::MyLocalizationTextItem>() != nullptr;
            }
            // Without this, a scene that came up with no localized texts would pass, since the
            // loop would have had little or nothing to check.
            EXPECT_GT(localized, 0) << "the scene has words";
        }
    }
}

TEST(OneLanguageScenario, TheFlagButtonOpensThePanelAndEveryTextFollowsTheChoice) {
    stage::testing::Harness h;
    h.GetEngine().Store().SetInt(wl::MyAppLanguage::key, int(MyAppLanguageType::Chinese));
    ASSERT_TRUE(h.LoadScene("Start"));
    h.Seconds(2.5f);
    // Compares each localization item with the Text on the same object, which must exist because
    // the pointer is used unchecked.
    auto expectAll = [&](bool chinese) {
        int n = 0;
        for (Component* c : FindObjectsOfType(wl::MyLocalizationTextItem::StaticType())) {
            auto* item = static_cast<wl::MyLocalizationTextItem*>(c);
            const Text* text = item->GetGameObject()->GetComponent<Text>();
            EXPECT_EQ(text->GetText(), chinese ? item->chineseValue : item->englishValue)
                << item->GetGameObject()->Path();
            const int size = chinese ? item->chineseFontSize : item->englishFontSize;
            // A size of zero or less in the item sets no expectation for the font size.
            if (size > 0) {
                EXPECT_EQ(text->fontSize, size) << item->GetGameObject()->Path();
            }
            ++n;
        }
        EXPECT_GE(n, 3) << "the subtitle, the start button and the panel's title";
    };
    const std::string flag = "Canvas/Panel/group_music_fade/Settings/LanguageButton";
    ASSERT_TRUE(h.Tap("Canvas/Panel/group_music_fade/Settings/Cog"));
    h.Seconds(0.6f);
    ASSERT_TRUE(h.Tap(flag));
    h.Seconds(0.2f);
    ASSERT_TRUE(h.Find("Canvas/LanguagePanel")->ActiveSelf());
    expectAll(true);
    ASSERT_TRUE(h.Tap("Canvas/LanguagePanel/Card/English"));
    h.Seconds(0.2f);
    EXPECT_FALSE(h.Find("Canvas/LanguagePanel")->ActiveSelf()) << "a choice closes the panel";
    EXPECT_EQ(h.GetEngine().Store().GetInt(wl::MyAppLanguage::key), 0);
    // The choice closed the panel, so it is opened again before the texts are compared, and once
    // more after the switch back to Chinese.
    ASSERT_TRUE(h.Tap(flag));
    h.Seconds(0.2f);
    expectAll(false);
    ASSERT_TRUE(h.Tap("Canvas/LanguagePanel/Card/Chinese"));
    h.Seconds(0.2f);
    ASSERT_TRUE(h.Tap(flag));
    h.Seconds(0.2f);
    expectAll(true);
    // Close is the way out that makes no choice; the panel must go away through it as well.
    ASSERT_TRUE(h.Tap("Canvas/LanguagePanel/Card/Close"));
    h.Seconds(0.2f);
    EXPECT_FALSE(h.Find("Canvas/LanguagePanel")->ActiveSelf());
}

}  // namespace
