/*
 * Checks how a message finds its receivers by object, component name and method name, and what its
 * result means. Small components register methods under names and write what they hear into one
 * shared list, which the tests compare in order. The fixture empties that list and builds a target
 * with two takers around a component that has no methods. A send succeeds when the target and the
 * named component exist, even if nothing takes the message, whereas the optional form succeeds
 * only when something does.
 */
#include "game/presentation/my_message.h"

#include <gtest/gtest.h>

#include "stage/core/transform.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using wl::MyMessage;

namespace wl {

// One list for the whole program, created on first use. It outlives each test, so it has to be
// cleared before a new expectation is checked.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Takes "Play" and "Take"; `tag` tells the receivers apart.
class MessageTaker : public Component {
    STAGE_COMPONENT(MessageTaker, Component)
public:
    std::string tag = "taker";
    void Play() { Heard().push_back(tag + ":Play"); }
    // Writes down what arrived: the object's name for a GameObject, "component" for another kind
    // of object and "none" for null.
    void Take(Object* o) {
        auto* g = dynamic_cast<GameObject*>(o);
        Heard().push_back(tag + ":Take " + (o ? (g ? g->Name() : "component") : "none"));
    }
};
// Sending goes by these registered names, so a method left out here would not be found even though
// the class has it.
STAGE_REGISTER(MessageTaker) {
    t.Method("Play", &MessageTaker::Play);
    t.Method("Take", &MessageTaker::Take);
}

// Has none of the methods.
class Bystander : public Component {
    STAGE_COMPONENT(Bystander, Component)
};
// Registers the type without methods. It can be named as a component but has nothing to hear a
// message with.
STAGE_REGISTER(Bystander) {}

// Another player of "Play", and one derived from the taker.
class OtherPlayer : public Component {
    STAGE_COMPONENT(OtherPlayer, Component)
public:
    void Play() { Heard().push_back("other:Play"); }
};
STAGE_REGISTER(OtherPlayer) {
    t.Method("Play", &OtherPlayer::Play);
}
// Adds no methods of its own, so hearing "Play" shows that methods registered for the base class
// are found on a derived one.
class DerivedTaker : public MessageTaker {
    STAGE_COMPONENT(DerivedTaker, MessageTaker)
};
STAGE_REGISTER(DerivedTaker) {}

}  // namespace wl

namespace {

using Strings = std::vector<std::string>;

class MyMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        wl::Heard().clear();
        target = GameObject::Create("Target");
        first = target->AddComponent<wl::MessageTaker>();
        first->tag = "first";
        // Placed between the takers so that a send has to carry on past a component without the
        // method. The order of adding is also the order expected in the list.
        target->AddComponent<wl::Bystander>();
        second = target->AddComponent<wl::MessageTaker>();
        second->tag = "second";
    }
    Harness h;
    GameObject* target = nullptr;
    wl::MessageTaker* first = nullptr;
    wl::MessageTaker* second = nullptr;
};

TEST_F(MyMessageTest, DefaultsAndAMessageWithoutTargetSendsNothing) {
    MyMessage m;
    EXPECT_EQ(m.MessageName, "Play");
    EXPECT_EQ(m.ComponentName, "");
    EXPECT_FALSE(m.TargetGO);
    EXPECT_FALSE(m.value);
    EXPECT_FALSE(m.SendMessage());

    // Built while the target is alive and sent after it is destroyed, so the message must notice
    // the loss instead of using the old pointer.
    MyMessage gone(target, "Play", "", nullptr);
    DestroyImmediate(target);
    EXPECT_FALSE(gone.SendMessage()) << "a destroyed target is a missing one";
    EXPECT_TRUE(wl::Heard().empty());
}

TEST_F(MyMessageTest, ComponentNamePicksTheComponentsThatHearIt) {
    target->AddComponent<wl::OtherPlayer>();
    target->AddComponent<wl::DerivedTaker>()->tag = "derived";
    struct Case {
        std::string componentName;
        bool sent;  // false: the object lacks that component
        Strings heard;
    };
    // A base name also picks derived components, but a derived name does not pick the base:
    // "MessageTaker" reaches three receivers and "DerivedTaker" one. The plain object has a
    // Transform but no RectTransform, hence the different results.
    const std::vector<Case> cases{
        {"", true, {"first:Play", "second:Play", "other:Play", "derived:Play"}},
        {"OtherPlayer", true, {"other:Play"}},
        {"MessageTaker", true, {"first:Play", "second:Play", "derived:Play"}},
        {"DerivedTaker", true, {"derived:Play"}},
        {"Bystander", true, {}},  // it has no Play: nothing hears it
        {"Transform", true, {}},
        {"RectTransform", false, {}},
        {"Missing", false, {}},
    };
    for (const auto& c : cases) {
        wl::Heard().clear();
        Log::Clear();
        MyMessage m(target, "Play", c.componentName, nullptr);
        EXPECT_EQ(m.SendMessage(), c.sent) << c.componentName << ": a missing component fails";
        EXPECT_EQ(wl::Heard(), c.heard) << c.componentName;
        // The warning must appear exactly when the send fails, so this checks its absence in the
        // successful cases too.
        EXPECT_EQ(Log::Contains("has no component '" + c.componentName + "' for 'Play'"), !c.sent)
            << c.componentName;
        for (const auto& line : Log::Lines())
            EXPECT_NE(line.level, LogLevel::Error) << "a receiver without the method is no error";
    }
}

TEST_F(MyMessageTest, AMessageNothingTakesIsLoggedOnce) {
    MyMessage m(target, "Jump", "", nullptr);
    Log::Clear();
    // The result stays true because the target exists and no component was named. The missing
    // method shows in the log alone, once for three sends.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(m.SendMessage());
    int told = 0;
    for (const auto& line : Log::Lines())
        told += line.text.find("nothing on Target has a method 'Jump'") != std::string::npos;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(wl::Heard().empty());
}

TEST_F(MyMessageTest, AnOptionalMessageReachesItsTakersAndIsQuietWithoutThem) {
    Log::Clear();
    // Unlike SendMessage, this form returns false when nothing has the method, and it logs
    // nothing, not even for a null target.
    EXPECT_FALSE(MyMessage::SendIfReceived(target, "Jump"));
    EXPECT_FALSE(MyMessage::SendIfReceived(nullptr, "Play"));
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_TRUE(MyMessage::SendIfReceived(target, "Play"));
    EXPECT_EQ(wl::Heard(), (std::vector<std::string>{"first:Play", "second:Play"}));
}

TEST_F(MyMessageTest, TheArgumentIsPassedAndNotCopied) {
    GameObject* gift = GameObject::Create("Gift");
    MyMessage m(target, "Take", "", gift);
    EXPECT_TRUE(m.SendMessage());
    EXPECT_EQ(wl::Heard(), (Strings{"first:Take Gift", "second:Take Gift"}));

    // CopyOf keeps the target and the method name but drops the argument, so the takers then
    // receive null.
    MyMessage copy = MyMessage::CopyOf(m);
    EXPECT_EQ(copy.TargetGO.Get(), target);
    EXPECT_EQ(copy.MessageName, "Take");
    EXPECT_FALSE(copy.value) << "a copy has no argument until the caller sets one";
    wl::Heard().clear();
    copy.SendMessage();
    EXPECT_EQ(wl::Heard(), (Strings{"first:Take none", "second:Take none"}));

    MyMessage plain = m;  // an ordinary C++ copy keeps everything
    EXPECT_EQ(plain.value.Get(), gift);
}

TEST_F(MyMessageTest, TheComponentFormNamesTheComponentsType) {
    // The cast selects the constructor that takes a component. The message goes by the type's
    // name, so after a change of target it looks for a MessageTaker there and fails if there is
    // none.
    MyMessage m(target, "Play", static_cast<const Component*>(first));
    EXPECT_EQ(m.ComponentName, "MessageTaker");
    EXPECT_FALSE(m.value);
    GameObject* other = GameObject::Create("Other");
    m.TargetGO = other;  // carries no MessageTaker
    EXPECT_FALSE(m.SendMessage());
    EXPECT_TRUE(wl::Heard().empty());
}

TEST_F(MyMessageTest, SendMessageOneTimeOnATransformUsesItsObject) {
    EXPECT_TRUE(MyMessage::SendMessageOneTime(target->GetTransform(), "Play", "", nullptr));
    EXPECT_EQ(wl::Heard(), (Strings{"first:Play", "second:Play"}));
    // Overloads exist for both a Transform and a GameObject, so a bare nullptr would be ambiguous
    // and the cast has to pick one.
    EXPECT_FALSE(
        MyMessage::SendMessageOneTime(static_cast<GameObject*>(nullptr), "Play", "", nullptr));
    EXPECT_TRUE(Log::Contains("MyMessage: no target object for 'Play'"));
}

}  // namespace
