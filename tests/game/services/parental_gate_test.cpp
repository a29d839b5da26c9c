/*
 * Works the parental gate through its buttons and the back key and counts which of its two
 * callbacks runs. Every test opens the gate for an owner object, then types an answer or leaves,
 * and reads the counters. The sum comes from the gate itself, so it must be read while the gate is
 * open; ParentalGate::Current() is null once it has closed.
 */
#include "game/services/parental_gate.h"

#include <gtest/gtest.h>

#include "game/localization/my_app_language.h"
#include "stage/core/game_object.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using wl::ParentalGate;

namespace {

class ParentalGateTest : public ::testing::Test {
protected:
    void SetUp() override { h.AddOffscreenRenderer(); }
    // Taps the digits of `number` on the gate's buttons, as a parent would.
    void Type(const std::string& digits) {
        for (char c : digits) {
            // The gate is an instance of a template, hence "(Clone)" in the path. A failed ASSERT
            // leaves this helper but not the calling test, which goes on to its own checks.
            ASSERT_TRUE(h.Tap("ParentalGate(Clone)/Panel/Digit" + std::string(1, c))) << c;
            h.Frames(40);  // past the buttons' click lock
        }
    }
    void Open() {
        // A new owner for each opening, while the counters run on: a test that opens the gate
        // twice sees their sum.
        owner = GameObject::Create("Owner");
        ASSERT_NE(ParentalGate::Ask(
                      owner, [this] { ++passed; }, [this] { ++cancelled; }),
                  nullptr);
        h.Frames(20);
    }
    Harness h;
    GameObject* owner = nullptr;
    int passed = 0;
    int cancelled = 0;
};

TEST_F(ParentalGateTest, TheRightSumPassesOnceAndClosesTheGate) {
    Open();
    ParentalGate* gate = ParentalGate::Current();
    ASSERT_NE(gate, nullptr);
    int sum = gate->Expected();
    EXPECT_GE(sum, 10) << "two digits: a random tap passes once in a hundred";
    // 18 is 9 + 9, the most that two single digits can make.
    EXPECT_LE(sum, 18);
    Type(std::to_string(sum));
    h.Frames(2);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
}

TEST_F(ParentalGateTest, AWrongAnswerAsksAgainAndNeverPasses) {
    Open();
    ParentalGate* gate = ParentalGate::Current();
    // The wrong answer needs two digits as well, since the gate judges a full entry. One less than
    // the sum will do, for example 13 for 14, but 10 would give the single digit 9, so 11 is used
    // there.
    std::string wrong = std::to_string(gate->Expected() == 10 ? 11 : gate->Expected() - 1);
    Type(wrong);
    EXPECT_EQ(passed, 0);
    ASSERT_EQ(ParentalGate::Current(), gate) << "the gate stays open";
    EXPECT_TRUE(gate->Typed().empty()) << "a new sum starts clean";
    // Read again, because the wrong answer has brought a new sum.
    Type(std::to_string(gate->Expected()));
    h.Frames(2);
    EXPECT_EQ(passed, 1);
}

TEST_F(ParentalGateTest, CancelAndTheBackKeyReturnToTheGame) {
    Open();
    ASSERT_TRUE(h.Tap("ParentalGate(Clone)/Panel/CancelButton"));
    h.Frames(2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    h.Frames(40);
    Open();
    h.Back();
    h.Frames(2);
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(passed, 0);
}

TEST_F(ParentalGateTest, AGoneOwnerHearsNothing) {
    Open();
    ParentalGate* gate = ParentalGate::Current();
    // Read before the owner goes. The gate does not hang on its owner: it still takes the right
    // answer and closes, but must not call back into an object that is gone.
    int sum = gate->Expected();
    Destroy(owner);
    h.Frames(1);
    Type(std::to_string(sum));
    h.Frames(2);
    EXPECT_EQ(passed, 0);
    EXPECT_EQ(ParentalGate::Current(), nullptr) << "the gate still closes";
}

TEST_F(ParentalGateTest, TheGateSpeaksTheAppLanguage) {
    for (auto language : {wl::MyAppLanguageType::Chinese, wl::MyAppLanguageType::English}) {
        // Set before the gate opens, so that it is built in this language. Closing it at the end
        // of the turn gives the second language a gate of its own.
        wl::MyAppLanguage::SetRunLanguage(language);
        Open();
        auto* title = h.Find("ParentalGate(Clone)/Panel/Title")->GetComponent<Text>();
        bool chinese = language == wl::MyAppLanguageType::Chinese;
        EXPECT_EQ(title->text, chinese ? "请爸爸妈妈来回答" : "For grown-ups");
        h.Back();
        h.Frames(2);
    }
    // The language is set on the class, not on the harness, so it is put back for the tests that
    // follow.
    wl::MyAppLanguage::SetRunLanguage(std::nullopt);
}

}  // namespace
