/*
 * Checks that texts, pictures and object pairs follow the app's language. The value stored under
 * MyAppLanguage::key, 0 for English and 1 for Chinese, decides what an item shows, and it has to
 * be in place before the scene's first frame, when the items first apply it. A later change takes
 * two steps: the new value is stored, then UpdateValue tells the enabled items to read it again. A
 * language button does both in one tap, while some tests make the two calls themselves to look at
 * each alone.
 */
#include "game/localization/my_localization_items.h"

#include <gtest/gtest.h>

#include "game/localization/my_app_language.h"
#include "game/localization/my_language_buttons.h"
#include "game/localization/my_language_event.h"
#include "stage/core/game_object.h"
#include "stage/core/settings_store.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"
#include "tests/support/harness.h"

using namespace wl;

namespace {

// A text, an image and an object pair, the language panel with its buttons.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1920, 1080]},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
    {"name": "Label", "rect": {"size": [600, 100]},
     "components": [{"type": "Text", "text": "authored", "fontSize": 30},
                    {"type": "MyLocalizationTextItem", "chineseValue": "开始", "chineseFontSize": 64,
                     "englishValue": "Start", "englishFontSize": 0}]},
    {"name": "Sign", "rect": {"size": [100, 100]},
     "components": [{"type": "Image", "sprite": "common/music_off"},
                    {"type": "MyLocalizationImageItem", "chineseImg": "common/music_on",
                     "englishImg": "common/button"}]},
    {"name": "Pair", "components": [{"type": "MyLocalizationGOItem", "chineseGO": "Canvas/Pair/Zh",
                                     "englishGO": "Canvas/Pair/En"}],
     "children": [{"name": "Zh"}, {"name": "En"}]},
    {"name": "Flag", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Panel", "rect": {"size": [800, 600]}, "children": [
      {"name": "Chinese", "rect": {"pos": [-200, 0], "size": [200, 200]},
       "components": [{"type": "Image"}, {"type": "MyChangeLanguageButton", "languageType": "Chinese"}]},
      {"name": "English", "rect": {"pos": [200, 0], "size": [200, 200]},
       "components": [{"type": "Image"}, {"type": "MyChangeLanguageButton", "languageType": "English"}]},
      {"name": "Close", "rect": {"pos": [0, -250], "size": [100, 100]},
       "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "Languages", "components": [{"type": "MyLanguageSelectPack", "view": "Canvas/Panel",
     "showBtn": "Canvas/Flag", "closeBtn": "Canvas/Panel/Close"}]}]})";

// The scene's own text "authored" and sprite "common/music_off" belong to neither language, so the
// Expect helpers can pass only once the items have applied one.
class LocalizedItemsTest : public ::testing::Test {
protected:
    // Goes around MyAppLanguage and writes the raw number, before the load, so the items come up
    // in that language without any change event.
    void Load(int stored) {
        h.GetEngine().Store().SetInt(MyAppLanguage::key, stored);
        ASSERT_TRUE(h.LoadSceneJson(kScene));
        h.Frames(1);
    }
    stage::Text* Label() { return h.Find("Canvas/Label")->GetComponent<stage::Text>(); }
    std::string SignSprite() {
        auto& s = h.Find("Canvas/Sign")->GetComponent<stage::Image>()->GetSprite();
        // An Image may have no sprite. The empty name then fails the comparison instead of
        // dereferencing null.
        return s ? s->Name() : "";
    }
    bool Active(const char* path) { return h.Find(path)->ActiveSelf(); }
    void ExpectChinese() {
        EXPECT_EQ(Label()->GetText(), "开始");
        EXPECT_EQ(Label()->fontSize, 64);
        EXPECT_EQ(SignSprite(), "common/music_on");
        EXPECT_TRUE(Active("Canvas/Pair/Zh"));
        EXPECT_FALSE(Active("Canvas/Pair/En"));
    }
    // The font size is left out because it depends on what came before: the English size is 0, so
    // the text keeps 64 after a switch from Chinese but its authored 30 when the scene starts in
    // English.
    void ExpectEnglish() {
        EXPECT_EQ(Label()->GetText(), "Start");
        EXPECT_EQ(SignSprite(), "common/button");
        EXPECT_FALSE(Active("Canvas/Pair/Zh"));
        EXPECT_TRUE(Active("Canvas/Pair/En"));
    }
    stage::testing::Harness h;
};

TEST_F(LocalizedItemsTest, TheChildSwitchesTheLanguageMidSceneAndEveryItemFollows) {
    Load(1);
    ExpectChinese();
    // The scene has the panel active, so the select pack must have hidden it during the first
    // frame.
    EXPECT_FALSE(Active("Canvas/Panel")) << "the panel waits for the flag";
    ASSERT_TRUE(h.Tap("Canvas/Flag"));
    EXPECT_TRUE(Active("Canvas/Panel"));
    ASSERT_TRUE(h.Tap("Canvas/Panel/English"));
    ExpectEnglish();
    EXPECT_EQ(Label()->fontSize, 64) << "an English size of 0 keeps the size the text has";
    EXPECT_EQ(h.GetEngine().Store().GetInt(MyAppLanguage::key), 0)
        << "the English button (1) stores English (0)";
    // The panel stays open after a choice, so this tap lands without going through the flag again.
    ASSERT_TRUE(h.Tap("Canvas/Panel/Chinese"));
    ExpectChinese();
    ASSERT_TRUE(h.Tap("Canvas/Panel/Close"));
    EXPECT_FALSE(Active("Canvas/Panel"));
}

TEST_F(LocalizedItemsTest, AnItemDisabledDuringAChangeCatchesUpWhenShownAgain) {
    Load(0);
    ExpectEnglish();
    h.Find("Canvas/Label")->SetActive(false);
    // Set changes the language without telling anyone. The items hear of it through UpdateValue,
    // which is why both calls are needed.
    MyAppLanguage::Set(MyAppLanguageType::Chinese);
    MyLanguageEvent::UpdateValue();
    EXPECT_EQ(Label()->GetText(), "Start") << "a disabled item hears nothing";
    // The item applies the current language as it is enabled, with neither an event nor a frame in
    // between.
    h.Find("Canvas/Label")->SetActive(true);
    EXPECT_EQ(Label()->GetText(), "开始");
    MyAppLanguage::Set(MyAppLanguageType::English);
    // The language is already English here, so the text staying Chinese shows that the item reacts
    // to the event's name and not to the changed value.
    MyLanguageEvent::Trigger("Other");
    EXPECT_EQ(Label()->GetText(), "开始") << "only UpdateValue is a language change";
}

TEST_F(LocalizedItemsTest, AnItemThatCannotApplyItsLanguageLeavesItsObjectAsAuthored) {
    // A Text item on an object without Text, and a button value outside the two.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
        {"name": "Bare", "components": [{"type": "MyLocalizationTextItem", "chineseValue": "开始"}]},
        {"name": "Odd", "components": [{"type": "MyChangeLanguageButton"}]}]})"));
    h.GetEngine().Store().SetInt(MyAppLanguage::key, 1);
    // Bare's item starts in this frame and finds no Text to write to. Getting through the frame is
    // the check for it.
    h.Frames(1);
    auto* odd = h.Find("Odd")->GetComponent<MyChangeLanguageButton>();
    // The value 5 is neither of the two languages. Play must then leave the store alone, so the 1
    // written above has to survive.
    odd->languageType = MyLanguageType(5);
    odd->Play();
    EXPECT_EQ(h.GetEngine().Store().GetInt(MyAppLanguage::key), 1);
}

TEST_F(LocalizedItemsTest, TheLanguagePanelOnAFirstRunStoresTheSystemsLanguage) {
    // Load is not used here because it would store a language, and this test needs the key to be
    // absent.
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    EXPECT_FALSE(MyAppLanguage::HasKey());
    h.Frames(1);
    EXPECT_TRUE(MyAppLanguage::HasKey());
    // The default of -9 is no valid language, so a missing key cannot pass for a stored 0. Which
    // of the two is stored depends on the machine running the test, so either is accepted and the
    // items are checked against it.
    const int stored = h.GetEngine().Store().GetInt(MyAppLanguage::key, -9);
    EXPECT_TRUE(stored == 0 || stored == 1);
    if (stored == 1) ExpectChinese(); else ExpectEnglish();
}

}  // namespace
