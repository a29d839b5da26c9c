// The plug-in channel's JNI back end on a real Java VM, against a stand-in plug-in class
// (java/org/wandlight/test/StandInPlugin.java) that records the calls it gets and answers
// as each test asks. Skipped, with the reason, where no JDK is present.
#ifdef WANDLIGHT_HAVE_JNI
#include "stage/android/jni_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "game/services/android_plugin.h"
#include "stage/android/java_vm.h"
#include "stage/core/type_registry.h"
#include "tests/stage/android/test_jvm.h"
#include "tests/support/harness.h"

namespace stage::testing {

// The thread and frame are noted on arrival, so a test can prove where and when a message was
// delivered, not only that it came.
struct HeardMessage {
    std::string method;
    std::string argument;
    std::thread::id thread;
    long long frame;
};

// The list outlives each test's engine, so SetUp empties it. It has no lock: it relies on messages
// being handed over on the frame thread, which the tests below check.
std::vector<HeardMessage>& HeardByBridge() {
    static std::vector<HeardMessage> heard;
    return heard;
}

// Every message of the contract, and Echo (the stand-in's answer with a call's argument).
#define JNI_TEST_MESSAGES(X) \
    X(onOpenSuccess)         \
    X(onOpenFail)            \
    X(onOpenEnd)             \
    X(RewardSuccess)         \
    X(RewardFinish)          \
    X(RewardClose)           \
    X(getBannerHeight)       \
    X(HideBanner)            \
    X(CloseMusic)            \
    X(OpenMusic)             \
    X(Echo)

// Stands where the ad bridge receives the plug-in's messages.
class JniTestBridge : public Component {
    STAGE_COMPONENT(JniTestBridge, Component)
public:
// Each message gets a method of its own that records its own name, so a message delivered to the
// wrong method shows up under the wrong name.
#define JNI_TEST_HEAR(name)               \
    void name(std::string argument) {     \
        Hear(#name, std::move(argument)); \
    }
    JNI_TEST_MESSAGES(JNI_TEST_HEAR)
#undef JNI_TEST_HEAR

private:
    void Hear(const char* method, std::string argument) {
        HeardByBridge().push_back({method, std::move(argument), std::this_thread::get_id(),
                                   Engine::Current().Time().frameCount});
    }
};

// Binds every method under the text of its name, from the same list that declared them, so a
// message added to the list cannot be declared and left unbound.
STAGE_REGISTER(JniTestBridge) {
#define JNI_TEST_BIND(name) t.Method(#name, &JniTestBridge::name);
    JNI_TEST_MESSAGES(JNI_TEST_BIND)
#undef JNI_TEST_BIND
}

}  // namespace stage::testing

namespace {

using namespace stage;
using namespace stage::testing;
using wl::AndroidPlugin;

constexpr const char* kStandIn = "org/wandlight/test/StandInPlugin";
constexpr const char* kStoreLink = "market://details?id=org.example.garden";

// Empty text gives no lines at all, and a newline at the end adds no empty one, so "no calls yet"
// compares equal to an empty list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class JniPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        vm = TestJvm(whyNot);
        if (!vm) GTEST_SKIP() << "JVM test skipped: " << whyNot;
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        // The class wrapper needs the environment pointer, which is only known here; that is why
        // the member is optional.
        standIn.emplace(env, kStandIn);
        standIn->Call("reset");
        HeardByBridge().clear();
        channel = &PluginChannel::Get();
        UsePlugin(kStandIn);
        GameObject::Create(AndroidPlugin::kReceiverName)->AddComponent<JniTestBridge>();
        AndroidPlugin::Connect();
        // Drops whatever the VM printed during set-up, so that the check in TearDown speaks of
        // this test alone.
        TakeJvmOutput();
    }
    void TearDown() override {
        if (!vm) return;
        // The plug-in's own threads have to finish first; a warning they print later would be
        // counted against the next test.
        standIn->Call("awaitSenders");
        EXPECT_EQ(TakeJvmOutput(), "") << "the VM's checked JNI saw a misuse";
        EXPECT_FALSE(env->ExceptionCheck()) << "an exception was left pending";
    }

    // Swaps the back end in the middle of a test. The channel owns the new one, so the returned
    // reference is good only until the next swap.
    JniPlugin& UsePlugin(const std::string& className) {
        channel->SetBackend(nullptr);  // the old back end goes first; the new one listens
        channel->SetBackend(std::make_unique<JniPlugin>(vm, className));
        return *channel->BackendAs<JniPlugin>();
    }
    std::vector<std::string> JavaCalls() { return Lines(standIn->GetText("calls")); }
    // One "method argument" line per message. An empty argument still leaves the space, hence
    // expected values such as "RewardFinish ".
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (const auto& m : HeardByBridge()) out.push_back(m.method + " " + m.argument);
        return out;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so an engine is alive
    // through both.
    Harness h;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    std::optional<JavaClass> standIn;
    PluginChannel* channel = nullptr;
};

TEST_F(JniPluginTest, EveryCallOfTheContractReachesJavaWithItsArgument) {
    EXPECT_TRUE(channel->BackendAs<JniPlugin>()->HasClass());
    std::vector<std::string> expected;
    for (const auto& call : AndroidPlugin::Calls()) {
        if (call.takesArgument) {
            AndroidPlugin::Call(call.name, kStoreLink);
            expected.push_back(std::string(call.name) + "(" + kStoreLink + ")");
        } else {
            AndroidPlugin::Call(call.name);
            expected.push_back(call.name);
        }
    }
    EXPECT_EQ(JavaCalls(), expected);
    // Made on the calling thread, which created the VM and stays attached to it.
    for (const std::string& thread : Lines(standIn->GetText("callThreads")))
        EXPECT_EQ(thread, "main");
    EXPECT_FALSE(Log::Contains("plugin: Java class")) << "every method was found";
}

TEST_F(JniPluginTest, EveryMessageReachesTheBridgeOnTheFrameThreadAtTheNextFrame) {
    // Half of them sent inside the call, half from threads of the plug-in's own.
    std::vector<std::string> sent;
    // Flips after each message: the first is sent inside the call, the second from a thread of the
    // plug-in, and so on.
    bool ownThread = false;
    for (const std::string& message : AndroidPlugin::Messages()) {
        standIn->Call("answer", {"ShowBanner", message, "from " + message}, ownThread);
        sent.push_back(message + " from " + message);
        ownThread = !ownThread;
    }
    h.Frames(1);
    // The frame in which the call is made. With a count of 5 here, every message has to be heard
    // at 6.
    long long callFrame = h.GetEngine().Time().frameCount;
    AndroidPlugin::Call("ShowBanner");
    EXPECT_TRUE(HeardByBridge().empty()) << "never inside the call";
    // Once this returns, every message has been sent, so the next frame must deliver them all;
    // without it a slow thread could miss that frame.
    standIn->Call("awaitSenders");
    EXPECT_TRUE(HeardByBridge().empty()) << "never between frames on Java's threads";

    h.Frames(1);
    std::vector<std::string> heard = Heard();
    // The senders' threads finish in no fixed order, so both lists are sorted and only their
    // contents are compared.
    std::sort(heard.begin(), heard.end());
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(heard, sent);
    for (const auto& m : HeardByBridge()) {
        EXPECT_EQ(m.thread, std::this_thread::get_id()) << m.method;
        EXPECT_EQ(m.frame, callFrame + 1) << m.method;
    }
    EXPECT_FALSE(Log::Contains("plugin message")) << "each one found its receiver";
}

// The first answer comes from a thread of the plug-in and the second from inside the call. The
// heard list is not emptied in between, so the last check shows both the order and that the first
// message is not delivered twice.
TEST_F(JniPluginTest, ARewardedVideoAnsweredLaterArrivesInOrder) {
    standIn->Call("answer", {"IsRewardVideoReady", "RewardSuccess", ""}, true);
    standIn->Call("answer", {"ShowRewardVideo", "RewardFinish", ""}, false);
    AndroidPlugin::Call("IsRewardVideoReady");
    standIn->Call("awaitSenders");
    h.Frames(1);
    ASSERT_EQ(Heard(), (std::vector<std::string>{"RewardSuccess "}));
    AndroidPlugin::Call("ShowRewardVideo");
    h.Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RewardSuccess ", "RewardFinish "}));
}

// The flag picks between the calls with and without an argument, which have different Java
// signatures.
struct ThrowCase {
    const char* name;
    const char* call;
    bool withArgument;
};
// Makes GoogleTest print the case's name in place of the raw bytes of the struct.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class JniPluginThrows : public JniPluginTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(JniPluginThrows, AJavaExceptionIsLoggedAndClearedAndTheNextCallGoesThrough) {
    const ThrowCase& c = GetParam();
    standIn->Call("refuse", {c.call});
    if (c.withArgument)
        AndroidPlugin::Call(c.call, kStoreLink);
    else
        AndroidPlugin::Call(c.call);
    // This has to hold before the next call: with an exception pending, JNI allows hardly any
    // function to be called.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(Log::Contains(std::string("plugin call ") + c.call +
                              " threw java.lang.IllegalStateException: the stand-in refuses " +
                              c.call))
        << "the log line describes the exception";
    AndroidPlugin::Call("RateUs");
    std::vector<std::string> calls = JavaCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "RateUs");
}

INSTANTIATE_TEST_SUITE_P(Cases, JniPluginThrows,
                         ::testing::Values(ThrowCase{"WithoutArgument", "ShowExit", false},
                                           ThrowCase{"WithArgument", "ShowNewGame", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnusableClassCase {
    const char* name;
    const char* className;
    const char* log;
};
void PrintTo(const UnusableClassCase& c, std::ostream* os) {
    *os << c.name;
}

class JniPluginUnusableClass : public JniPluginTest,
                               public ::testing::WithParamInterface<UnusableClassCase> {};

TEST_P(JniPluginUnusableClass, IsLoggedWithTheReasonAndItsCallsDoNothing) {
    const UnusableClassCase& c = GetParam();
    JniPlugin& plugin = UsePlugin(c.className);
    EXPECT_FALSE(plugin.HasClass());
    EXPECT_FALSE(env->ExceptionCheck());
    // The expected text starts with the opening bracket's contents. The second case also carries
    // the closing bracket, so there nothing may follow the cause.
    EXPECT_TRUE(Log::Contains(std::string("plugin: cannot load Java class '") + c.className +
                              "' (" + c.log))
        << c.log;
    AndroidPlugin::Call("ShowBanner");
    AndroidPlugin::Call("ShowNewGame", kStoreLink);
    h.Frames(1);
    EXPECT_TRUE(JavaCalls().empty());
    // The call is still logged by name although no Java method runs.
    EXPECT_TRUE(Log::Contains("plugin call: ShowBanner"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JniPluginUnusableClass,
    ::testing::Values(
        UnusableClassCase{"Missing", "org/wandlight/test/NoSuchPlugin",
                          "java.lang.NoClassDefFoundError: org/wandlight/test/NoSuchPlugin"},
        // Its static set-up throws when the class is loaded.
        UnusableClassCase{"FailingSetUp", "org/wandlight/test/UnreadyPlugin",
                          "java.lang.ExceptionInInitializerError, caused by "
                          "java.lang.IllegalStateException: no ad network configured)"}),
    [](const auto& info) { return std::string(info.param.name); });

// JNI looks classes up by names with slashes, while Java source writes dots; both spellings have
// to lead to the same class.
TEST_F(JniPluginTest, AClassNameWithDotsIsFoundToo) {
    JniPlugin& plugin = UsePlugin("org.wandlight.test.StandInPlugin");
    ASSERT_TRUE(plugin.HasClass());
    EXPECT_TRUE(plugin.Listens());
    AndroidPlugin::Call("RateUs");
    EXPECT_EQ(JavaCalls(), (std::vector<std::string>{"RateUs"}));
}

// A class can be loaded and still lack parts of the contract. Without the native sendMessage it
// cannot send messages, so Listens is false, yet the static methods it does have must stay
// callable.
TEST_F(JniPluginTest, MethodsTheClassLacksAreLoggedOnceAndTheRestStillWork) {
    JniPlugin& plugin = UsePlugin("org/wandlight/test/BrokenPlugin");
    ASSERT_TRUE(plugin.HasClass());
    EXPECT_FALSE(plugin.Listens());
    EXPECT_TRUE(
        Log::Contains("plugin: Java class 'org/wandlight/test/BrokenPlugin' declares no "
                      "'static native void sendMessage(String, String)' "
                      "(java.lang.NoSuchMethodError"));
    JavaClass broken(env, "org/wandlight/test/BrokenPlugin");
    // Made twice, so that the count of 1 below proves the complaint is not repeated with each
    // call.
    AndroidPlugin::Call("ShowNewGame", kStoreLink);  // its ShowNewGame takes an int
    AndroidPlugin::Call("ShowNewGame", kStoreLink);
    AndroidPlugin::Call("RateUs");  // an instance method
    AndroidPlugin::Call("ShowBanner");
    EXPECT_EQ(broken.GetInt("banners"), 1);
    EXPECT_EQ(Log::Count("gives no 'static void ShowNewGame(String)' (java.lang.NoSuchMethodError"),
              1);
    EXPECT_EQ(Log::Count("gives no 'static void RateUs()' (java.lang.NoSuchMethodError"), 1);
}

// The text is checked at both ends of the trip, so two conversion errors that cancel each other
// out are still caught by the units in the middle.
struct TextCase {
    const char* name;
    std::string sent;      // UTF-8 from the game
    std::string units;     // the UTF-16 code units Java gets
    std::string returned;  // UTF-8 the game gets back from Java
};
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class JniPluginText : public JniPluginTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(JniPluginText, TextRoundTripsThroughJava) {
    const TextCase& c = GetParam();
    standIn->Call("answer", {"ShowNewGame", "Echo", "$argument"}, true);
    AndroidPlugin::Call("ShowNewGame", c.sent);
    EXPECT_EQ(standIn->GetText("argumentUnits"), c.units);
    standIn->Call("awaitSenders");
    h.Frames(1);
    ASSERT_EQ(HeardByBridge().size(), 1u);
    EXPECT_EQ(HeardByBridge()[0].argument, c.returned);
}

// The star, U+1F31F, lies beyond 16 bits, so Java gets the pair d83c df1f. In InvalidBytes ff
// gives one fffd, and the cut-off e5 95 gives one for both bytes. The literals are split because a
// following "b" would be read as another hex digit, and the NUL case passes its length because a
// plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, JniPluginText,
    ::testing::Values(TextCase{"Chinese", "去商店看看", "53bb 5546 5e97 770b 770b", "去商店看看"},
                      TextCase{"BeyondTheFirstPlane", "Lv1 森林 🌟",
                               "004c 0076 0031 0020 68ee 6797 0020 d83c df1f", "Lv1 森林 🌟"},
                      TextCase{"Empty", "", "", ""},
                      TextCase{"EmbeddedNul", std::string("a\0b", 3), "0061 0000 0062",
                               std::string("a\0b", 3)},
                      TextCase{"InvalidBytes",
                               "a\xff"
                               "b\xe5\x95",
                               "0061 fffd 0062 fffd",
                               "a\xef\xbf\xbd"
                               "b\xef\xbf\xbd"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unset Text is passed to Java as null. A null method leaves nobody to deliver to, so that
// message is dropped with a log line; a null argument is only an empty one.
TEST_F(JniPluginTest, NullsFromJavaAreHandled) {
    JavaClass::Text none;
    standIn->Call("send", {none, "lost"}, false);
    standIn->Call("send", {"RewardFinish", none}, true);
    standIn->Call("awaitSenders");
    h.Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RewardFinish "})) << "null reads as empty";
    EXPECT_TRUE(
        Log::Contains("plugin: a message from Java names no method; dropped (argument "
                      "'lost')"));
}

// One message is sent inside the call and one from another thread, which makes the 2 in the log.
// The new back end and the extra frame come before the check, to show that the messages were not
// stored for later.
TEST_F(JniPluginTest, MessagesWhileNoBackEndListensAreDroppedAndCounted) {
    channel->SetBackend(nullptr);
    standIn->Call("send", {"RewardFinish", ""}, false);
    standIn->Call("send", {"RewardClose", ""}, true);
    standIn->Call("awaitSenders");
    h.Frames(1);
    UsePlugin(kStandIn);
    h.Frames(1);
    EXPECT_TRUE(HeardByBridge().empty()) << "a reward nobody waited for is not granted later";
    EXPECT_TRUE(Log::Contains("plugin: 2 message(s) came from Java while no game listened"));
}

TEST_F(JniPluginTest, AThreadOutsideTheVmIsAttachedForTheCallAndDetachedAfter) {
    JniPlugin* plugin = channel->BackendAs<JniPlugin>();
    jint before = JNI_OK, during = JNI_OK, after = JNI_OK;
    // A thread started by C++ is unknown to the VM until it is attached. GetEnv answers for the
    // thread that asks, so all three states are read in here and compared after the join.
    std::thread worker([&] {
        JNIEnv* e = nullptr;
        before = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
        {
            // Attaches for the length of this block; its end has to detach again, or the call
            // below would not start from a detached thread.
            jni::ThreadEnv scope(vm);
            during = scope.Attached() ? JNI_OK : JNI_ERR;
        }
        // Goes straight to the back end with no attachment around it, so Call has to attach and
        // detach by itself.
        plugin->Call(PluginCall{"ShowNewGame", kStoreLink, true}, *channel);
        after = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    });
    worker.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_EQ(during, JNI_OK);
    EXPECT_EQ(after, JNI_EDETACHED) << "the thread is left as it was found";
    EXPECT_EQ(JavaCalls(),
              (std::vector<std::string>{std::string("ShowNewGame(") + kStoreLink + ")"}));
    EXPECT_EQ(standIn->GetText("callThreads"), "wandlight-native");

    // The opposite case: this thread was attached before the call, so the call must not detach it.
    AndroidPlugin::Call("RateUs");
    JNIEnv* mainEnv = nullptr;
    EXPECT_EQ(vm->GetEnv(reinterpret_cast<void**>(&mainEnv), JNI_VERSION_1_6), JNI_OK)
        << "a thread that was attached stays attached";
}

TEST_F(JniPluginTest, ManyCallsLeaveNoLocalReferencesBehind) {
    // Checked JNI warns once a native frame holds more than 32 local references; the main
    // thread never returns to Java, so one leaked reference per call would pass that soon.
    standIn->Call("answer", {"ShowNewGame", "Echo", "$argument"}, false);
    standIn->Call("refuse", {"ShowExit"});
    // Each round takes three paths: text out and echoed back, a call that throws, and a plain
    // call. That makes 200 messages, 600 recorded calls and 200 logged exceptions.
    for (int i = 0; i < 200; ++i) {
        AndroidPlugin::Call("ShowNewGame", "去商店 " + std::to_string(i));
        AndroidPlugin::Call("ShowExit");
        AndroidPlugin::Call("ShowCommon");
        h.Frames(1);
    }
    EXPECT_EQ(HeardByBridge().size(), 200u);
    EXPECT_EQ(JavaCalls().size(), 600u);
    EXPECT_EQ(Log::Count("plugin call ShowExit threw"), 200);
    // Taking the output empties it, so TearDown no longer sees what the loop printed and the
    // search has to happen here.
    std::string output = TakeJvmOutput();
    EXPECT_EQ(output.find("JNI local refs"), std::string::npos) << output;
}

// The new channel lives beside the fixture's own. A single recorded call shows that only the
// channel it was made on passed it to Java.
TEST_F(JniPluginTest, TheBuildTimeChannelFindsTheVmOfThisProcess) {
    EXPECT_EQ(jni::FindJavaVm(), vm);
    std::unique_ptr<PluginChannel> made = JniPlugin::Channel(kStandIn);
    JniPlugin* plugin = made->BackendAs<JniPlugin>();
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(plugin->HasClass());
    EXPECT_TRUE(plugin->Listens());
    made->Call("ShowSplash");
    EXPECT_EQ(JavaCalls(), (std::vector<std::string>{"ShowSplash"}));
}

}  // namespace

#else  // no JDK when the build was configured

#include <gtest/gtest.h>

// Keeps the suite present in a build without JNI, so the run reports a skip and its reason instead
// of silently having no such tests.
TEST(JniPluginTest, NeedsAJdk) {
    GTEST_SKIP() << "JVM test skipped: no JDK (jni.h, javac, libjvm) was found when the build was "
                    "configured; install openjdk-17-jdk-headless (scripts/install-deps) and "
                    "configure again";
}

#endif
