// The building puzzle played by fingers on its development scene: pieces placed, moved,
// turned and resized; a piece let go on nothing vanishes once; the done button shows once at
// the set count; a second finger changes nothing; the composition survives a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/presentation/view_item_display.h"
#include "game/puzzle/trash_can.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/physics2d/collider2d.h"
#include "stage/store/sqlite_settings_store.h"
#include "stage/ui/slider.h"
#include "tests/game/puzzle/puzzle_fixture.h"

using namespace stage;
using namespace wl;
using namespace wl::testing;

namespace {

// Plays the PuzzleSample scene with simulated fingers and checks what that leaves in the work
// area, the handle, the sound and log records and the settings store. A dragged piece goes from
// the palette into the handle, which edits a copy; a tap on the handle's background ends the edit
// and puts the result on the placed piece. Stored text must be in the store before the scene
// starts, because the pieces are rebuilt from it then. Sound counts add up over a test, so a step
// counted alone needs a baseline first.
struct TempStore {
    std::string path =
        (std::filesystem::temp_directory_path() / "wandlight_puzzle_test.db").string();
    // Cleaning at construction as well keeps a file left by an aborted run from being loaded as
    // the first session's composition.
    TempStore() { Clean(); }
    ~TempStore() { Clean(); }
    void Clean() const {
        // SQLite may keep "-wal" and "-shm" files beside the database, so all three names go
        // together. Removing a name that does not exist returns false and does not throw.
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path + end);
    }
};

// False for a missing object as well as for an inactive one, so a test that needs proof of
// destruction looks the object up and compares with nullptr.
bool Shown(stage::testing::Harness& h, const std::string& path) {
    GameObject* o = h.Find(path);
    return o && o->ActiveInHierarchy();
}

using PuzzleGame = PuzzleFixture;

TEST_F(PuzzleGame, APieceLetGoOnNothingVanishesOnceWithAStar) {
    Start();
    TapPiece("Apple");
    ASSERT_EQ(Keys(), (std::vector<std::string>{"Apple"}));
    // Placing the apple may have played this group already, so the banana's sound is checked as a
    // difference from here.
    const int sounds = Played("daojuchuxian");
    DragPiece("Banana", Nowhere());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple"})) << "the banana is going at once";
    EXPECT_EQ(Played("daojuchuxian"), sounds + 1);
    // Each comparison adds 0 or 1, so this counts the children with "Star" in their name; a second
    // vanishing would leave two.
    int stars = 0;
    for (GameObject* c : ctrl->factoryArea->Children())
        stars += c->Name().find("Star") != std::string::npos;
    EXPECT_EQ(stars, 1) << "a star where it was";
    EXPECT_FALSE(Shown(h, kArm + "Hand/Content/Banana")) << "the handle let it go";
    // Another edit ending later does not remove it again.
    h.Seconds(1.2f);
    // The pear lands on the plate and stays in the handle, so the background tap is what ends this
    // edit. If the banana were still remembered as the piece to remove, this is where it would go
    // a second time and raise the sound count.
    DragPiece("Pear", PlateAt(60));
    Tap("Canvas/Puzzle/Arm/Bg");
    h.Seconds(1.2f);
    EXPECT_EQ(Played("daojuchuxian"), sounds + 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple", "Pear"}));
    // Keys() already left the banana out right after its release, so it cannot show that the
    // object is gone; the lookup among the children can.
    EXPECT_EQ(ctrl->factoryArea->FindChild("Banana"), nullptr) << "destroyed after its exit";
}

TEST_F(PuzzleGame, TheDoneButtonShowsOnceWhenTheSixthPieceIsPlaced) {
    Start();
    auto* next = ctrl->nextBtn->GetComponent<ViewItemDisplay>();
    // This index goes up by one per show, so comparing it at the end reveals a repeated show,
    // which isShowing() alone would hide.
    const int showsBefore = next->currentIndex;
    for (const char* key : {"Apple", "Pear", "Grapes", "Orange", "Strawberry"}) TapPiece(key);
    EXPECT_EQ(Pieces().size(), 5u);
    EXPECT_FALSE(ctrl->nextBtnIsShow) << "five is not more than enoughtCount";
    EXPECT_FALSE(next->isShowing());
    TapPiece("Banana");
    EXPECT_TRUE(ctrl->nextBtnIsShow);
    EXPECT_TRUE(next->isShowing());
    // Two more pieces after the sixth give the button two chances to show again. Both repeat a key
    // already on the plate, which is allowed and counts as a new piece: 6 + 2 = 8.
    DragPiece("Apple", PlateAt(-120));
    Tap("Canvas/Puzzle/Arm/Bg");
    TapPiece("Pear");
    EXPECT_EQ(Pieces().size(), 8u);
    EXPECT_EQ(next->currentIndex, showsBefore + 1) << "shown once";
    Tap("Canvas/Puzzle/Next");
    Tap("Canvas/Puzzle/Next");  // again while it fades away
    // Tap() waits 0.3 s itself, so the first tap is 0.3 + 0.3 + 1.5 = 2.1 s old at the end. A
    // second finish begun by the second tap would be due at about 1.5 s, early enough to show up
    // in the sound count.
    h.Seconds(1.5f);
    EXPECT_TRUE(Shown(h, "Canvas/Done")) << "the finish message, 1.2 s after next";
    EXPECT_EQ(Played("笑声"), 1) << "finished once";
}

// A scene may have other drop targets where the puzzle lies (a chapter's room beneath its
// panel): only another piece, the base or the bin hold a piece.
TEST_F(PuzzleGame, APieceLetGoOverAColliderThatIsNotThePuzzlesStillVanishes) {
    Start();
    TapPiece("Apple");
    // The collider sits on the very object Nowhere() points at, so the same release that hit
    // nothing in the first test now has a collider under it. The two frames let it take part
    // before the drag begins.
    auto* other = h.Find("Canvas/Banner")->AddComponent<stage::BoxCollider2D>();
    other->isTrigger = true;
    h.Frames(2);
    DragPiece("Banana", Nowhere());
    h.Seconds(1.2f);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple"})) << "the banana touched nothing of the puzzle";
    EXPECT_FALSE(arm->isActive);
}

TEST_F(PuzzleGame, ResizingStopsAtTheSizeLimits) {
    Start();
    DragPiece("Pear", PlateAt());
    ASSERT_TRUE(arm->isActive) << "a piece on the plate stays in the handle";
    // The handle works on its own copy, a different object from the one Pieces() returns after the
    // edit; the limits are checked on both.
    PuzzleItem* copy = arm->dragItem.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->scaleValue, 0.5f);
    // scaleValue is the size as a fraction from 0 (scaleMin) to 1 (scaleMax). It starts at 0.5,
    // and the taps have to carry it to 1 and leave it there.
    for (int i = 0; i < 8; ++i) Tap(kArm + "Tools/Plus");
    EXPECT_FLOAT_EQ(copy->scaleValue, 1);
    EXPECT_FLOAT_EQ(arm->scaleSlider->Value(), 1);
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, copy->scaleMax);
    // The sound belongs to the tap, not to a change of size: eight taps give eight sounds, even
    // where the value stays at its limit.
    EXPECT_EQ(Played("doudou"), 8);
    Tap("Canvas/Puzzle/Arm/Bg");
    PuzzleItem* pear = Pieces().at(0);
    EXPECT_FLOAT_EQ(pear->GetTransform()->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(pear->GetTransform()->LocalScale().y, 2);
    EXPECT_FLOAT_EQ(pear->scaleValue, 1);
    // Picked up again, it shrinks to the smallest size and no further.
    ASSERT_TRUE(h.Tap("Canvas/Puzzle/Work/Pear"));
    h.Seconds(0.3f);
    ASSERT_TRUE(arm->isActive);
    // The earlier pointer belonged to the edit that the background tap ended, so the copy is
    // fetched anew after the second pick-up.
    copy = arm->dragItem.Get();
    EXPECT_FLOAT_EQ(arm->scaleSlider->Value(), 1) << "the slider starts at the piece's size";
    // The whole range from 1 to 0 has to be covered now, not just half of it, hence more taps than
    // before.
    for (int i = 0; i < 13; ++i) Tap(kArm + "Tools/Minus");
    EXPECT_FLOAT_EQ(copy->scaleValue, 0);
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().x, copy->scaleMin);
    Tap("Canvas/Puzzle/Arm/Bg");
    EXPECT_FLOAT_EQ(Pieces().at(0)->GetTransform()->LocalScale().x, 0.3f);
}

TEST_F(PuzzleGame, ASecondFingerNeitherMovesNorEndsThePieceTheFirstOneHolds) {
    Start();
    TapPiece("Apple");
    const Vec2 plate = PlateAt(80);
    // Finger 1 is left down on purpose; everything up to its Lift() happens during one unfinished
    // drag.
    PressAndMove(At(kPalette + "Pear"), plate, 1);
    ASSERT_TRUE(arm->isDraging);
    const Vec3 held = arm->hand->GetTransform()->Position();
    // Finger 2 on the piece in the handle, dragged far away and lifted.
    const Vec2 copyAt = At(kArm + "Hand/Content/Pear");
    // Finger 2 starts on the held piece itself, the place where a handler that ignored finger
    // numbers would take over the drag.
    PressAndMove(copyAt, copyAt + Vec2{-300, 200}, 2);
    EXPECT_EQ(arm->hand->GetTransform()->Position(), held) << "the grip stays under finger 1";
    Lift(copyAt + Vec2{-300, 200}, 2);
    EXPECT_TRUE(arm->isDraging) << "finger 2's release ends nothing";
    // Finger 2 on the placed apple, and on the background.
    h.PointerDown(At("Canvas/Puzzle/Work/Apple"), 2);
    h.Frames(1);
    Lift(At("Canvas/Puzzle/Work/Apple"), 2);
    ASSERT_TRUE(ctrl->pickUpGO);
    EXPECT_EQ(ctrl->pickUpGO->Name(), "Pear") << "the pear stays the piece being edited";
    EXPECT_TRUE(Shown(h, "Canvas/Puzzle/Work/Apple")) << "the apple was not picked up";
    EXPECT_TRUE(arm->isDraging);
    // Finger 1 still moves it, and its release ends the drag.
    MoveFinger(plate, plate + Vec2{-40, 0}, 1);
    EXPECT_NE(arm->hand->GetTransform()->Position(), held);
    Lift(plate + Vec2{-40, 0}, 1);
    EXPECT_FALSE(arm->isDraging);
    EXPECT_TRUE(arm->isActive) << "on the plate: the handle stays for turning and sizing";
}

TEST_F(PuzzleGame, ASecondFingerOnThePieceWhileTheDialTurnsItDoesNothing) {
    Start();
    DragPiece("Pear", PlateAt());
    ASSERT_TRUE(arm->isActive);
    const Vec2 knob = At(kArm + "Tools/Dial/Knob");
    const Vec2 dial = At(kArm + "Tools/Dial");
    // Finger 1 turns the knob a quarter round, to the right of the dial.
    const Vec2 right = dial + Vec2{(dial - knob).Length(), 0};
    h.PointerDown(knob, 1);
    h.Frames(1);
    MoveFinger(knob, right, 1);
    // The angle is read from the handle and compared with the placed piece at the end, so the test
    // holds whatever exact angle the drag gives.
    const float turned = arm->content->GetTransform()->LocalEulerAngles().z;
    EXPECT_NE(turned, 0);
    const Vec3 grip = arm->hand->GetTransform()->Position();
    const Vec2 copyAt = At(kArm + "Hand/Content/Pear");
    // Finger 1 still holds the knob here, so the handle is busy turning although no piece is being
    // dragged.
    PressAndMove(copyAt, copyAt + Vec2{200, 150}, 2);
    EXPECT_FALSE(arm->isDraging) << "finger 2 took no drag";
    EXPECT_EQ(arm->hand->GetTransform()->Position(), grip);
    Lift(copyAt + Vec2{200, 150}, 2);
    EXPECT_TRUE(arm->isActive) << "finger 2 ended nothing";
    Lift(right, 1);
    Tap("Canvas/Puzzle/Arm/Bg");
    EXPECT_NEAR(Pieces().at(0)->GetTransform()->LocalEulerAngles().z, turned, 0.01f);
}

TEST_F(PuzzleGame, TheTurnButtonsAddThirtyDegrees) {
    Start();
    DragPiece("Orange", PlateAt());
    Tap(kArm + "Tools/Left");
    Tap(kArm + "Tools/Left");
    // Two turns left and one right give 30 + 30 - 30 = 30. Swapped directions would end at -30, or
    // 330, and fail.
    Tap(kArm + "Tools/Right");
    Tap("Canvas/Puzzle/Arm/Bg");
    EXPECT_NEAR(Pieces().at(0)->GetTransform()->LocalEulerAngles().z, 30, 0.01f);
}

// Everything a child may do to a composition, then the next button.
void BuildAndSave(PuzzleFixture& f) {
    f.TapPiece("Apple");
    f.DragPiece("Pear", f.PlateAt(-150));
    f.Tap(kArm + "Tools/Plus");
    f.Tap(kArm + "Tools/Left");
    f.Tap("Canvas/Puzzle/Arm/Bg");
    f.TapPiece("Grapes");
    f.DragPiece("Banana", f.PlateAt(160));
    f.Tap(kArm + "Tools/Right");
    f.Tap(kArm + "Tools/Minus");
    f.Tap(kArm + "Tools/Minus");
    f.Tap("Canvas/Puzzle/Arm/Bg");
    f.TapPiece("Orange");
    f.TapPiece("Strawberry");
    f.Tap("Canvas/Puzzle/Next");
}

TEST(PuzzleRestartTest, TheCompositionSurvivesARestartExactly) {
    // Declared before both sessions and so destroyed after them; the database is removed once
    // neither uses it.
    TempStore file;
    std::vector<PuzzleItemData> before;
    std::string stored;
    {
        // gtest leaves TestBody() pure virtual, so the fixture needs this empty override to be
        // created by hand, twice within one test.
        struct Session : PuzzleFixture {
            void TestBody() override {}
        } s;
        // The store has to be replaced before Start(), because the scene reads the composition
        // while it starts.
        s.h.GetEngine().ReplaceStore(OpenSettingsFile(file.path));
        s.Start();
        BuildAndSave(s);
        // Copies of the data are kept outside the block, since the pieces themselves go with the
        // session.
        for (PuzzleItem* p : s.Pieces()) before.push_back(p->Data());
        // The test has not called Save() up to here, so this text was written by the game during
        // play.
        stored = s.h.GetEngine().Store().GetString("Puzzle");
    }
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(std::count(stored.begin(), stored.end(), '|'), 6);
    struct Session : PuzzleFixture {
        void TestBody() override {}
    } s;
    s.h.GetEngine().ReplaceStore(OpenSettingsFile(file.path));
    s.Start();
    std::vector<PuzzleItemData> after;
    for (PuzzleItem* p : s.Pieces()) after.push_back(p->Data());
    ASSERT_EQ(after.size(), before.size());
    // Position and scale must come back bit for bit, while the angle may differ by 1e-4. The text
    // comparison below is stricter: saving what was loaded must not drift.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key) << i << ": in order";
        EXPECT_EQ(after[i].position, before[i].position) << before[i].key;
        EXPECT_EQ(after[i].scale, before[i].scale) << before[i].key;
        EXPECT_NEAR(after[i].angle.z, before[i].angle.z, 1e-4f) << before[i].key;
    }
    s.ctrl->Save();
    EXPECT_EQ(s.h.GetEngine().Store().GetString("Puzzle"), stored) << "saved again, the same text";
    EXPECT_TRUE(s.Pieces().at(0)->isFirm);
}

}  // namespace

namespace {

using PuzzleStored = PuzzleFixture;

TEST_F(PuzzleStored, AHostileCompositionLoadsItsGoodPiecesInOrderAndReportsTheRest) {
    const std::string pos = R"("position":{"x":10,"y":20,"z":0})";
    // Of seven records two load. The reader rejects three (the text "NaN", 1e38 and the cut one);
    // Kiwi and Victory are well-formed records and fail later, for lack of a template, with a log
    // line of their own.
    h.GetEngine().Store().SetString(
        "Puzzle", R"({"key":"Apple",)" + pos + "}|" +                      // fine
                      R"({"key":"Kiwi",)" + pos + "}|" +                   // no such piece
                      R"({"key":"Pear","position":{"x":"NaN","y":0}}|)" +  // not a number
                      R"({"key":"Victory",)" + pos + "}|" +                // no template in Lv3/
                      R"({"key":"Pear","position":{"x":1e38,"y":0}}|)" +   // far away
                      R"({"key":"Grapes",)" + pos + R"(,"scale":{"x":0.5,"y":0.5}}|)" +  // older
                      R"({"key":"Orange","posit)");                                      // cut off
    Log::Clear();
    Start();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple", "Grapes"}));
    EXPECT_EQ(Log::Count("Puzzle: piece"), 3) << "the bad records, each reported";
    EXPECT_EQ(Log::Count("no piece template Lv3/Kiwi"), 1);
    EXPECT_EQ(Log::Count("no piece template Lv3/Victory"), 1);
    // The record gives no z for its scale, and 1 is filled in.
    EXPECT_EQ(Pieces().at(1)->GetTransform()->LocalScale(), (Vec3{0.5f, 0.5f, 1}));
    // The game goes on with them.
    TapPiece("Pear");
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple", "Grapes", "Pear"}));
}

TEST_F(PuzzleStored, ThousandsOfStoredPiecesLoadUpToTheLimitAndThePaletteMakesNoMore) {
    std::string text;
    // The modulo keeps x between 0 and 49, so the records are rejected for their number alone and
    // not for their position.
    for (int i = 0; i < 3000; ++i)
        text += R"({"key":"Apple","position":{"x":)" + std::to_string(i % 50) + R"(,"y":0}}|)";
    h.GetEngine().Store().SetString("Puzzle", text);
    Log::Clear();
    Start();
    EXPECT_EQ(Pieces().size(), puzzle_limits::kPieces);
    EXPECT_EQ(Log::Count("pieces past the first"), 1);
    TapPiece("Pear");
    EXPECT_EQ(Pieces().size(), puzzle_limits::kPieces) << "no piece beyond the limit";
    EXPECT_GE(Log::Count("no more are made"), 1);
}

TEST_F(PuzzleStored, WithoutTheEditorRebuiltPiecesArePicturesOnly) {
    h.GetEngine().Store().SetString("Puzzle", R"({"key":"Apple","position":{"x":0,"y":0,"z":0}}|)");
    // Start() would let the scene run for half a second and rebuild the piece with its editor
    // parts before the flag could be cleared. Without it ctrl and arm stay null, so fixture
    // helpers such as Pieces() cannot be used here.
    ASSERT_TRUE(h.LoadScene("PuzzleSample"));
    PuzzleCtrl::Instance()->PuzzleItemEditor = false;  // as scene data would set it
    PuzzleCtrl::Instance()->Load();
    h.Frames(1);
    GameObject* apple = h.Find("Canvas/Puzzle/Work/Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->GetComponent<PuzzleItem>(), nullptr);
    EXPECT_EQ(apple->GetComponent<Collider2D>(), nullptr);
}

}  // namespace

namespace {

TEST_F(PuzzleGame, APieceLetGoOverTheBinIsThrownAwayWithThePieceItStandsFor) {
    Start();
    TapPiece("Apple");
    TapPiece("Grapes");
    const Vec2 bin = At("Canvas/Puzzle/Trash");
    // The bin takes it, not the end of an edit (which would place it and play "chuxian").
    const int placed = Played("chuxian");
    Log::Clear();
    // Straight from the palette into the bin.
    DragPiece("Pear", bin);
    EXPECT_EQ(Log::Count("Open"), 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple", "Grapes"}));
    EXPECT_FALSE(arm->isActive) << "the handle let go";
    // A placed piece picked up and carried to the bin goes for good.
    PressAndMove(At("Canvas/Puzzle/Work/Grapes"), bin);
    Lift(bin);
    h.Seconds(1.2f);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple"}));
    EXPECT_EQ(h.Find("Canvas/Puzzle/Work/Grapes"), nullptr);
    EXPECT_FALSE(arm->isActive);
    EXPECT_EQ(Played("daojuchuxian"), 2);
    EXPECT_EQ(Played("chuxian"), placed);
    EXPECT_FALSE(h.Find("Canvas/Puzzle/Trash")->GetComponent<TrashCan>()->IsOpen());
    ctrl->Save();
    std::vector<PuzzleItemData> stored;
    // Reading the saved text back shows that thrown pieces are gone from the store too, not just
    // from the screen.
    ReadPuzzleComposition(h.GetEngine().Store().GetString("Puzzle"), stored);
    EXPECT_EQ(stored.size(), 1u) << "nothing thrown away is kept";
}

}  // namespace

namespace {

TEST_F(PuzzleStored, NoPiecesSaveAnEmptyTextAndAnEmptyKeySavesAndLoadsNothing) {
    Start();
    ctrl->Save();
    EXPECT_TRUE(h.GetEngine().Store().HasKey("Puzzle"));
    // The fallback "unset" tells a stored empty text from a key that was never written.
    EXPECT_EQ(h.GetEngine().Store().GetString("Puzzle", "unset"), "");
    ctrl->Load();
    EXPECT_TRUE(Pieces().empty());

    TapPiece("Apple");
    ctrl->saveKey = "";
    ctrl->Save();
    EXPECT_EQ(h.GetEngine().Store().GetString("Puzzle", "unset"), "") << "nothing written";
    // A readable pear is planted under the key now in use, so a Load() that did read it would
    // change Keys().
    h.GetEngine().Store().SetString("", R"({"key":"Pear","position":{"x":0,"y":0}}|)");
    ctrl->Load();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Apple"})) << "nothing read";
}

}  // namespace
