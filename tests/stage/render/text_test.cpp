/*
 * Renders and measures text, both through the Text component on a canvas and directly through
 * TextRaster. Component tests build a Text with MakeText, draw a frame and count lit pixels in
 * regions of the screen; layout tests compare the lines and widths that TextRaster::Layout
 * returns. Six canvas units make one screen pixel and y grows upwards. Most expectations are
 * bounds and not exact sizes, because glyph measures come from the installed font.
 */
#include "stage/ui/text.h"

#include <gtest/gtest.h>

#include "stage/render/text_raster.h"
#include "stage/render/texture.h"
#include "tests/stage/render/render_fixture.h"

using namespace stage;
using namespace stage::testing;

namespace {

class TextTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing font shows up as
        // this one message and not as a string of wrong pixel counts.
        ASSERT_TRUE(TextFontAvailable()) << "the font fonts-wqy-microhei must be installed";
    }
    // The size is in canvas units, and so is the font size of 60, which comes out about 10 pixels
    // high. A test that needs another size or colour changes the returned component before
    // rendering.
    Text* MakeText(const std::string& s, Vec2 size, TextAnchor align = TextAnchor::MiddleCenter) {
        GameObject* o = GameObject::Create("Text", ui.Canvas(), ObjectKind::Rect);
        o->GetRectTransform()->sizeDelta = size;
        auto* t = o->AddComponent<Text>();
        t->text = s;
        t->fontSize = 60;
        t->alignment = align;
        return t;
    }
    // The threshold of 60 takes in partly covered glyph edges while leaving out the dark
    // background.
    static bool Lit(Color32 c) { return c.r > 60 || c.g > 60 || c.b > 60; }
};

TEST_F(TextTest, ChineseAndEnglishRenderInTheirColour) {
    Text* t = MakeText("Hello 你好", {1500, 300});
    t->fontSize = 120;
    t->color = Color(1, 1, 0, 1);
    renderer->RenderNow();
    // The 1500 x 300 rect is 250 x 50 pixels around the centre, which is the region counted here.
    // Low blue is required as well, so white text would not count as yellow.
    int lit = Count(35, 65, 285, 115, [](Color32 c) { return c.r > 60 && c.g > 60 && c.b < 40; });
    EXPECT_GT(lit, 150);
    EXPECT_EQ(Count(0, 0, kW, kH, [](Color32 c) { return c.b > 60; }), 0) << "tinted, never white";
}

TEST_F(TextTest, HanCharactersHaveTheirOwnGlyphs) {
    // A face without Chinese would draw the same missing-glyph box for both.
    TextStyle st;
    st.size = 40;
    auto a = TextRaster::Render("你", st), b = TextRaster::Render("好", st);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->Bytes(), b->Bytes());
    // This compares pointers: the second request must return the very same texture, not an equal
    // copy.
    EXPECT_EQ(TextRaster::Render("你", st), a) << "cached";
    EXPECT_EQ(TextRaster::Render("", st), nullptr);
}

TEST_F(TextTest, PreferredSizesFollowTextWrapAndLineSpacing) {
    Text* t = MakeText("你好你好你好你好", {200, 100});
    t->wrap = false;
    float one = t->PreferredHeight();
    float wide = t->PreferredWidth();
    // Eight characters of 60 are about 480 wide; asking for seven at nine tenths, 378, leaves room
    // for the font's own advances.
    EXPECT_GT(wide, 7 * 60 * 0.9f);
    t->wrap = true;
    float wrapped = t->PreferredHeight();
    // At 200 wide three characters of 60 fit, so eight make lines of 3, 3 and 2. Asking for 2.5
    // times the single line allows for line gaps.
    EXPECT_GE(wrapped, one * 2.5f) << "eight Han characters of 60 break into lines of three";
    EXPECT_FLOAT_EQ(t->PreferredWidth(), wide) << "preferred width ignores wrapping";
    t->lineSpacing = 2;
    EXPECT_GT(t->PreferredHeight(), wrapped * 1.5f);
    t->text = "a\nb";
    t->wrap = false;
    t->lineSpacing = 1;
    EXPECT_GT(t->PreferredHeight(), one * 1.5f) << "newlines start lines";
}

TEST_F(TextTest, EnglishWrapsAtSpacesAndChinesePunctuationStaysWithItsLine) {
    TextStyle st;
    st.size = 40;
    // Wide enough for "hello wor" but not for "hello world", so a break by characters would split
    // the word while a break at the space moves it down whole.
    st.wrapWidth = TextRaster::Layout("hello wor", st).width;
    auto l = TextRaster::Layout("hello world again", st);
    ASSERT_GE(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0], "hello");
    EXPECT_EQ(l.lines[1], "world");
    st.wrapWidth = TextRaster::Layout("你好你", st).width + 1;
    l = TextRaster::Layout("你好你好你好", st);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[0], "你好你") << "Han characters break anywhere";
    // Three characters fit and the full stop would be the fourth. Since it may not start a line,
    // it takes the character before it along.
    l = TextRaster::Layout("你好你。", st);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.lines[1], "你。") << "no line starts with a full stop";
    for (float w : l.widths) EXPECT_LE(w, st.wrapWidth + 0.5f * 40);
}

TEST_F(TextTest, ADialogueLineIsBalancedInsteadOfLeavingOneCharacterAlone) {
    // A dialogue bubble's Chinese text: 42 bold in a 700 wide rect, at two canvas scales.
    for (float scale : {1.0f, 0.5f}) {
        TextStyle st;
        // Font size and wrap width shrink together, to 21 and 350, so the breaks must not change.
        // Seventeen characters of about 42 need 714, just over the 700 available; filling the
        // first line first would leave a tiny rest, while balancing gives 9 and 8.
        st.size = int(42 * scale);
        st.bold = true;
        st.wrapWidth = 700 * scale;
        auto l = TextRaster::Layout("看，小猫咪不疼了，还穿上了新鞋子！", st);
        ASSERT_EQ(l.lines.size(), 2u) << scale;
        EXPECT_EQ(l.lines[0], "看，小猫咪不疼了，");
        EXPECT_EQ(l.lines[1], "还穿上了新鞋子！");
        for (float w : l.widths) EXPECT_LE(w, st.wrapWidth);
    }
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRect) {
    struct Case {
        TextAnchor align;
        int column, row;  // 0..2 each: where the lit pixels must be
    } cases[] = {{TextAnchor::UpperLeft, 0, 2},
                 {TextAnchor::MiddleCenter, 1, 1},
                 {TextAnchor::LowerRight, 2, 0}};
    for (const Case& c : cases) {
        // Loading an empty scene drops the text of the previous case, which would otherwise be
        // counted too.
        h.LoadSceneJson(R"({"objects": []})");
        MakeText("Ab", {1800, 1000}, c.align);
        renderer->RenderNow();
        // The rect covers [10, 310) x [7, 173): thirds of 100 x 55 pixels.
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                int x0 = 10 + col * 100, y0 = 7 + row * 55;
                bool lit = Count(x0, y0, x0 + 100, y0 + 55, Lit) > 0;
                // Compared in both directions: the expected third must be lit and the other eight
                // must stay dark. Row 0 is the bottom one, so UpperLeft expects row 2.
                EXPECT_EQ(lit, col == c.column && row == c.row)
                    << int(c.align) << " third " << col << "," << row;
            }
        }
    }
}

}  // namespace
