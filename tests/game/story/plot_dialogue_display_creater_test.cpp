// The dialogue player: taps and their refusals, the ending's timings, an empty list of
// bubbles, and the authoring operation that prepares a panel from its children's names.
#include "game/story/plot_dialogue_display_creater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/presentation/view_item_display.h"
#include "stage/core/scene_author.h"
#include "stage/ui/canvas_group.h"
#include "tests/game/presentation/view_display_fixture.h"
#include "tests/support/message_probe.h"
#include "tests/support/sound_log.h"

using namespace stage;

namespace wl::testing {
namespace {

// Plays dialogue panels against the harness clock and checks which bubble is up, which taps are
// refused and when the finish message arrives. Load builds a panel from generated children and
// lets EditorInit sort them into characters, texts and backgrounds; the tests then call Play, tap
// the next button or call Stop, and read the index, the displays and the probe. Timings are
// measured from a remembered Time::Now(), so the order of waits and taps matters. The later
// template tests apply the same EditorInit to the shipped dialogue template, both as a live object
// and as text.
class DialogueTest : public ViewTest {
protected:
    DialogueTest() {
        stage::testing::MessageProbe::StaticType();  // registered before scene data names it
    }

    // A panel of `chars` characters, `bubbles` bubbles and one background, prepared by
    // EditorInit before its first frame, its finish message sent to Receiver.Done.
    PlotDialogueDisplayCreater* Load(int chars, int bubbles, const std::string& fields = "") {
        // The child names matter: EditorInit derives the three lists from them, so BG, Char0 and
        // Txt0 must keep their prefixes to land in the right list.
        std::string children = R"({"name": "BG", "rect": {"stretch": true}})";
        for (int i = 0; i < chars; ++i)
            children +=
                R"(, {"name": "Char)" + std::to_string(i) + R"(", "rect": {"size": [300, 600]}})";
        for (int i = 0; i < bubbles; ++i)
            children +=
                R"(, {"name": "Txt)" + std::to_string(i) + R"(", "rect": {"size": [600, 300]}})";
        // EXPECT is used here because Load returns a value; the ASSERT macros contain a plain
        // return and compile only in functions that return void.
        EXPECT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Panel", "rect": {},
            "components": [{"type": "PlotDialogueDisplayCreater")" +
                                                (fields.empty() ? "" : ", " + fields) +
                                                R"(}], "children": [)" + children + R"(]},
            {"name": "Receiver", "components": [{"type": "MessageProbe"}]})")));
        EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
        auto* d = h.Find("Canvas/Panel")->GetComponent<PlotDialogueDisplayCreater>();
        d->EditorInit();
        // Set after EditorInit and before the first frame, as the receiver lives in the same scene
        // and can be found only once that scene is loaded.
        d->finMsg = MyMessage(h.Find("Canvas/Receiver"), "Done", "", nullptr);
        probe = h.Find("Canvas/Receiver")->GetComponent<stage::testing::MessageProbe>();
        h.Frames(1);
        return d;
    }
    // Works for children that EditorInit has given a ViewItemDisplay; for another child the lookup
    // would give null and the call would crash.
    bool Showing(const std::string& child) {
        return h.Find("Canvas/Panel/" + child)->GetComponent<ViewItemDisplay>()->isShowing();
    }
    static int Played(const std::string& group) { return stage::testing::PlayedCount(group); }
    // Waits until `at` seconds after `start`, then taps the next button.
    void TapAt(float start, float at) {
        // The wait is computed from the clock, so waits do not add up errors. With the clock at
        // start + 2.0 and at = 2.2, it waits 0.2 s. The moment asked for must still lie ahead.
        h.Seconds(start + at - Time::Now());
        // A failed ASSERT leaves only TapAt, not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(h.Tap("Canvas/Panel/nextBtn"));
    }
    // Set by Load and replaced by each further Load; it points into the loaded scene and must not
    // be used after another scene takes its place.
    stage::testing::MessageProbe* probe = nullptr;
};

// Checks the sorting with mixed spellings: Char_ and c_ are characters, Text, txt and T are
// bubbles, bg_ and BG are backgrounds. Each list keeps the order of the children, and Sign matches
// none, so it gets neither a list entry nor a display.
TEST_F(DialogueTest, EditorInitSortsTheChildrenByNameAndSetsUpTheirDisplays) {
    ASSERT_TRUE(h.LoadSceneJson(CanvasScene(R"({"name": "Panel", "rect": {"size": [400, 300]},
        "components": [{"type": "PlotDialogueDisplayCreater"}],
        "children": [{"name": "bg_sky"}, {"name": "Char_Mia"}, {"name": "Text2"}, {"name": "c_cat"},
                     {"name": "txt1"}, {"name": "BGHouse"}, {"name": "Sign"}, {"name": "T3"}]})")));
    auto* d = h.Find("Canvas/Panel")->GetComponent<PlotDialogueDisplayCreater>();
    d->EditorInit();
    auto names = [](const std::vector<Ref<GameObject>>& list) {
        std::vector<std::string> out;
        for (const auto& o : list) out.push_back(o->Name());
        return out;
    };
    EXPECT_EQ(names(d->characters), (std::vector<std::string>{"Char_Mia", "c_cat"}));
    EXPECT_EQ(names(d->texts), (std::vector<std::string>{"Text2", "txt1", "T3"}));
    EXPECT_EQ(names(d->bgs), (std::vector<std::string>{"bg_sky", "BGHouse"}));
    ASSERT_TRUE(d->nextBtn);
    EXPECT_EQ(d->nextBtn->GetGameObject()->Name(), "nextBtn");
    EXPECT_EQ(d->nextBtn->GetRectTransform()->anchorMax, (Vec2{1, 1}))
        << "stretched over the panel";
    // The panel was authored with a fixed size of 400 by 300, so this shows that EditorInit
    // stretches the panel itself as well as its button.
    EXPECT_EQ(h.Find("Canvas/Panel")->GetRectTransform()->anchorMax, (Vec2{1, 1}));
    auto display = [&](const std::string& n) {
        return h.Find("Canvas/Panel/" + n)->GetComponent<ViewItemDisplay>();
    };
    EXPECT_EQ(display("Char_Mia")->displayAnimType, DisplayAnimType::Move);
    EXPECT_EQ(display("BGHouse")->displayAnimType, DisplayAnimType::Fade);
    EXPECT_EQ(display("nextBtn")->displayAnimType, DisplayAnimType::FadeFast);
    EXPECT_EQ(display("txt1")->displayAnimType, DisplayAnimType::Scale) << "bubbles keep theirs";
    EXPECT_FLOAT_EQ(display("T3")->SoundDelayTime, -1);
    EXPECT_EQ(h.Find("Canvas/Panel/Sign")->GetComponent<ViewItemDisplay>(), nullptr);

    d->EditorInit();
    EXPECT_EQ(d->texts.size(), 3u) << "a second run rebuilds the lists";
    // Eight authored children plus one nextBtn make 9; a second button would make 10.
    EXPECT_EQ(h.Find("Canvas/Panel")->Children().size(), 9u) << "and keeps the one next button";
}

TEST_F(DialogueTest, TapsWithinASecondAdvanceOnceAndAHideRefusesTapsForTwoSeconds) {
    auto* d = Load(2, 3);
    const float t0 = Time::Now();
    d->Play();
    EXPECT_TRUE(h.Find("Canvas/Panel")->GetComponent<CanvasGroup>()->blocksRaycasts);
    h.Seconds(0.9f);
    EXPECT_EQ(d->index, 0) << "the first bubble waits 1 s for the characters";
    h.Seconds(0.2f);
    EXPECT_EQ(d->index, 1);
    EXPECT_TRUE(Showing("Char0"));

    TapAt(t0, 1.5f);  // within 1 s of the first bubble: refused
    h.Seconds(0.5f);
    EXPECT_EQ(d->index, 1);
    EXPECT_TRUE(Showing("Txt0"));

    TapAt(t0, 2.2f);  // hides bubble 0, bubble 1 comes 1 s later
    TapAt(t0, 2.7f);  // refused
    // 3.1 s is just short of the 3.2 s at which bubble 1 is due; the next 0.2 s crosses it.
    // Together the two checks pin the delay from both sides.
    h.Seconds(t0 + 3.1f - Time::Now());
    EXPECT_EQ(d->index, 1);
    h.Seconds(0.2f);
    EXPECT_EQ(d->index, 2);
    EXPECT_FALSE(Showing("Txt0"));

    TapAt(t0, 4.0f);  // 1.8 s after the tap that hid a bubble: refused
    // Now about 5.2 s. Had the tap at 4.0 been accepted, bubble 2 would have come at 5.0 and the
    // index would be 3.
    h.Seconds(1.2f);
    EXPECT_EQ(d->index, 2);
    TapAt(t0, 5.5f);
    h.Seconds(1.2f);
    EXPECT_EQ(d->index, 3);
    EXPECT_TRUE(Showing("Txt2"));
    // Showing the last bubble is not the end: the message needs one more step, a further tap or a
    // Stop.
    EXPECT_EQ(probe->Count(), 0);
}

TEST_F(DialogueTest, WithoutBubblesOneTapEndsTheSequenceWithoutTheBubbleSound) {
    auto* d = Load(1, 0, R"("bgDisplay": false)");
    h.Seconds(0.5f);
    EXPECT_FALSE(Showing("BG")) << "hidden until Play";
    d->Play();
    h.Seconds(1.0f);
    EXPECT_TRUE(Showing("BG"));
    EXPECT_TRUE(Showing("Char0"));
    EXPECT_TRUE(Showing("nextBtn"));
    // Read before the tap so that the single play counted at the end can be put down to the
    // ending.
    EXPECT_EQ(Played("daojuchuxian"), 0);

    ASSERT_TRUE(h.Tap("Canvas/Panel/nextBtn"));
    const float tapped = Time::Now();
    h.Seconds(2.0f);
    ASSERT_EQ(probe->Count(), 1);
    // With no bubble on screen the tap itself starts the ending: 1 s for the character to leave
    // and 0.5 s more, so the message comes 1.5 s after the tap, within the 2 s waited.
    EXPECT_NEAR(probe->LastTime() - tapped, 1.0f + 0.5f, kTimeTolerance);
    EXPECT_EQ(Played("chuxian"), 0);
    EXPECT_EQ(Played("daojuchuxian"), 1) << "only the characters leaving";
    EXPECT_FALSE(Showing("Char0"));
    EXPECT_FALSE(h.Find("Canvas/Panel")->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(DialogueTest, EndingTimingsWithAndWithoutStayingPeople) {
    struct Case {
        bool peopleStay;
        float finishAfter;
        bool charactersShowing;
    };
    // The expected delays are 0.5 + 0.5 = 1 s when the people stay and 0.5 + 1 + 0.5 = 2 s when
    // they leave; the extra second belongs to the characters. The wait of 2.5 s after Stop covers
    // both.
    for (Case c : {Case{true, 0.5f + 0.5f, true}, Case{false, 0.5f + 1 + 0.5f, false}}) {
        SCOPED_TRACE(c.peopleStay ? "peopleStay" : "people leave");
        // Each pass loads a fresh scene with a fresh probe, so the count of 1 below holds for the
        // second pass too.
        auto* d = Load(2, 2, c.peopleStay ? R"("peopleStay": true)" : "");
        d->Play();
        h.Seconds(1.5f);
        const float stopped = Time::Now();
        d->Stop();
        h.Seconds(2.5f);
        ASSERT_EQ(probe->Count(), 1);
        EXPECT_NEAR(probe->LastTime() - stopped, c.finishAfter, kTimeTolerance);
        EXPECT_EQ(Showing("Char1"), c.charactersShowing);
        EXPECT_FALSE(Showing("Txt0"));
        EXPECT_FALSE(Showing("BG"));
    }
}

TEST_F(DialogueTest, StopWhileABubbleIsDueShowsNoBubbleAfterTheEnding) {
    auto* d = Load(0, 3);
    d->Play();
    h.Seconds(1.2f);
    ASSERT_TRUE(h.Tap("Canvas/Panel/nextBtn"));  // hides bubble 0, bubble 1 due in 1 s
    h.Seconds(0.3f);
    // Stop comes 0.3 s after the tap, 0.7 s before bubble 1 is due. If the ending left that
    // pending bubble alive, it would appear over a closed panel within the 3 s waited below.
    d->Stop();
    h.Seconds(3);
    EXPECT_FALSE(Showing("Txt1"));
    EXPECT_EQ(probe->Count(), 1);
}

// A second Stop, during the ending or after it, must not report the end again; a new Play
// starts a sequence that reports once more.
TEST_F(DialogueTest, StopTwiceSendsTheFinishMessageOnce) {
    auto* d = Load(1, 2);
    d->Play();
    h.Seconds(1.5f);
    d->Stop();
    // With a character and no peopleStay the ending takes 2 s, so a second Stop after 0.3 s falls
    // well inside it.
    h.Seconds(0.3f);
    d->Stop();
    h.Seconds(3);
    EXPECT_EQ(probe->Count(), 1) << "a Stop during the ending";
    d->Stop();
    h.Seconds(3);
    EXPECT_EQ(probe->Count(), 1) << "a Stop after the ending";

    d->Play();
    h.Seconds(1.5f);
    d->Stop();
    // This time both calls come in the same frame, with no time for the ending to move on in
    // between. The probe keeps its count from the first run, so 1 + 1 gives 2.
    d->Stop();
    h.Seconds(3);
    EXPECT_EQ(probe->Count(), 2) << "a new Play ends once more";
}

}  // namespace
}  // namespace wl::testing

namespace wl::testing {
namespace {

// The template's lists are kept by hand; they must be what EditorInit derives from the names.
TEST(DialogueTemplate, ListsAreThoseEditorInitMakesFromTheChildrensNames) {
    stage::testing::Harness h;
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"template": "Templates/Dialogue"}]})"));
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    auto* d = h.Find("Dialogue/Panel")->GetComponent<PlotDialogueDisplayCreater>();
    ASSERT_NE(d, nullptr);
    // Flattens the three lists and the button into one list of paths that can be compared as a
    // whole. The "|" after each list keeps the borders visible: an object moved from the end of
    // one list to the start of the next would otherwise give the same sequence. Empty references
    // become "(none)" instead of being followed.
    auto snapshot = [d] {
        std::vector<std::string> out;
        for (const auto* list : {&d->characters, &d->texts, &d->bgs}) {
            for (const auto& o : *list) out.push_back(o ? o->Path() : "(none)");
            out.push_back("|");
        }
        out.push_back(d->nextBtn ? d->nextBtn->GetGameObject()->Path() : "(no button)");
        return out;
    };
    // Must be taken before EditorInit runs, as that call rebuilds the very lists being compared.
    const auto authored = snapshot();
    EXPECT_EQ(d->texts.size(), 3u);
    d->EditorInit();
    EXPECT_EQ(snapshot(), authored);
    EXPECT_EQ(h.Find("Dialogue/Panel")->Children().size(), 7u) << "no second next button";
}

}  // namespace
}  // namespace wl::testing

namespace wl::testing {
namespace {

// Reads in binary mode because the tests compare the text byte for byte, and a text mode stream
// may translate line endings. A file that cannot be opened gives an empty string, which the caller
// asserts against.
std::string DialogueTemplateText() {
    std::ifstream in(
        std::string(WANDLIGHT_SOURCE_DIR) + "/content/resources/Templates/Dialogue.json",
        std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// EditorInit run by the authoring command on the template: the file in the repository is what
// it writes, from the file itself and from a copy whose lists were taken out.
TEST(DialogueTemplate, EditorInitFromTheContentToolsWritesTheTemplateAsItIs) {
    stage::testing::Harness h;
    const std::string authored = DialogueTemplateText();
    ASSERT_FALSE(authored.empty());
    // Within the template's own text the object is addressed as Panel; seen from a scene that
    // instantiates the template it is Dialogue/Panel.
    const stage::AuthorRequest request{"Dialogue.json", "Panel", "PlotDialogueDisplayCreater",
                                       "EditorInit"};
    std::string out;
    stage::AuthorReport r = stage::AuthorText(authored, request, out);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.lines);
    // Nothing was written because the derived values equal the authored ones, yet out still
    // receives the full text.
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(out, authored);

    // Cuts out the lines from the characters list up to the nextBtn line. This relies on the
    // file's layout: characters, texts and bgs stand on whole lines directly before nextBtn.
    const size_t from = authored.find("\"characters\": [");
    const size_t to = authored.find("\"nextBtn\"");
    // Without this check a missing key would leave npos in the arithmetic below and cut the wrong
    // text or throw.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    // Adding 1 to the position of the preceding newline gives the first character of the line: a
    // newline at 120 gives 121. If there were no newline, npos + 1 wraps to 0, the start of the
    // text.
    const size_t lineStart = authored.rfind('\n', from) + 1,
                 nextLine = authored.rfind('\n', to) + 1;
    const std::string stripped = authored.substr(0, lineStart) + authored.substr(nextLine);
    r = stage::AuthorText(stripped, request, out);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.lines);
    EXPECT_EQ(r.written, 3) << "characters, texts and bgs";
    // Equality here means that the restored lists also return to their old place and formatting,
    // not just with the same values.
    EXPECT_EQ(out, authored);
}

// A scene that instantiates the template holds no panel of its own to write to.
TEST(DialogueTemplate, TheAuthoringCommandRefusesAnObjectOfATemplateInstance) {
    stage::testing::Harness h;
    const std::string scene = R"({"objects": [{"template": "Templates/Dialogue"}]})";
    std::string out;
    stage::AuthorReport r = stage::AuthorText(
        scene, {"scene.json", "Dialogue/Panel", "PlotDialogueDisplayCreater", "EditorInit"}, out);
    EXPECT_FALSE(r.ok);
    // A refused request still fills out, with the input unchanged, so a caller that writes it back
    // alters nothing.
    EXPECT_EQ(out, scene);
    // Guards the back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(r.lines.empty());
    EXPECT_NE(r.lines.back().find("comes from a template instance"), std::string::npos)
        << r.lines.back();
}

}  // namespace
}  // namespace wl::testing
