/*
 * Runs the HTTP client against a server owned by the test, where the path's first part selects how
 * the request is answered. Results come through a callback while frames run, so each test that
 * expects one keeps running frames, with short sleeps to give the network real time. Those loops
 * are bounded, so an answer that never comes fails the test instead of hanging it.
 */
#include "stage/net/http_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "stage/core/game_object.h"
#include "tests/support/harness.h"
#include "tests/support/promo_server.h"

using namespace stage;
using namespace stage::testing;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    HttpClient& Client() { return HttpClient::Get(); }
    // Fetches `url` for `owner` and runs frames until it is answered (at most `frames`).
    std::optional<HttpResult> FetchAndWait(const std::string& url, Object* owner = nullptr,
                                           int frames = 600) {
        // Stays empty if no callback came, which callers can thus tell apart from a result whose
        // `ok` is false.
        std::optional<HttpResult> got;
        Client().Fetch(url, owner, [&](const HttpResult& r) { got = r; });
        EXPECT_FALSE(got) << "never inside the call";
        // Also stops once nothing is pending, so a request that was dropped without an answer does
        // not use up all the frames.
        for (int i = 0; i < frames && !got && Client().Pending() > 0; ++i) {
            h.Frames(1);
            // Frames alone could run out before the server has had time to answer.
            if (Client().Pending() > 0 && !got)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }
    const std::string kList = "/port/api/appList?type=1";
    Harness h;
    PromoServer server;
};

TEST_F(HttpClientTest, AGoodAnswerArrivesOnTheMainThreadInALaterFrame) {
    // The test's thread is the one that runs the frames, so the callback must report this same id.
    auto main = std::this_thread::get_id();
    std::optional<std::thread::id> on;
    std::string body;
    Client().Fetch(server.Base("/good") + kList, nullptr, [&](const HttpResult& r) {
        on = std::this_thread::get_id();
        body = r.body;
    });
    for (int i = 0; i < 600 && !on; ++i) {
        h.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(on);
    EXPECT_EQ(*on, main);
    EXPECT_EQ(body, server.GoodBody());
}

struct BadCase {
    const char* way;
    const char* errorPart;  // part of the failure's reason
};

TEST_F(HttpClientTest, EveryBadAnswerFailsWithoutABody) {
    Client().SetLimits({2000, 3000, 64 * 1024, 3});
    for (BadCase c : {BadCase{"/truncated", ""}, BadCase{"/oversized", "larger than"},
                      BadCase{"/status500", "status 500"}, BadCase{"/loop", ""},
                      BadCase{"/tofile", ""}, BadCase{"/nothing-here", "status 404"}}) {
        // Each request is waited for before the next starts, so a failure belongs to the case
        // named in the message.
        auto r = FetchAndWait(server.Base(c.way) + kList);
        ASSERT_TRUE(r) << c.way;
        EXPECT_FALSE(r->ok) << c.way;
        EXPECT_TRUE(r->body.empty()) << c.way;
        EXPECT_NE(r->error.find(c.errorPart), std::string::npos) << c.way << ": " << r->error;
    }
    // Four is the first request plus the three redirects that the limits above allow.
    EXPECT_LE(server.Hits("/loop/port/api/appList"), 4) << "redirects are bounded";
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetchedAlsoAfterARedirect) {
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "http://"}) {
        auto r = FetchAndWait(url);
        // A refused address is still answered through the callback, not met with silence.
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->ok) << url;
    }
    auto viaFile = FetchAndWait(server.Base("/tofile") + kList);
    ASSERT_TRUE(viaFile);
    EXPECT_FALSE(viaFile->ok) << "a redirect to file: is refused";
    // The counterpart to the refusal above: redirects as such are followed, so it is the target
    // that decides.
    auto redirected = FetchAndWait(server.Base("/redirect") + kList);
    ASSERT_TRUE(redirected);
    EXPECT_TRUE(redirected->ok) << redirected->error;
    EXPECT_EQ(redirected->body, server.GoodBody());
}

TEST_F(HttpClientTest, FramesRunOnWhileARequestHangsAndItTimesOut) {
    Client().SetLimits({2000, 400, 1 << 20, 3});
    std::optional<HttpResult> got;
    Client().Fetch(server.Base("/slow") + kList, nullptr, [&](const HttpResult& r) { got = r; });
    while (server.Held() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The server holds its answer until released: had any frame waited for it, these frames
    // would not have run while it is still held.
    h.Frames(120);
    // Still held after 120 frames, so the request was open the whole time they ran.
    EXPECT_EQ(server.Held(), 1);
    EXPECT_FALSE(got);
    // A thousand rounds of at least 2 ms give two seconds or more, well beyond the 400 ms limit.
    for (int i = 0; i < 1000 && !got; ++i) {
        h.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(got) << "the total timeout ends it";
    EXPECT_FALSE(got->ok);
    server.Release();
}

TEST_F(HttpClientTest, AGoneRequesterGetsNothing) {
    GameObject* owner = GameObject::Create("Asker");
    bool called = false;
    Client().Fetch(server.Base("/good") + kList, owner, [&](const HttpResult&) { called = true; });
    // Comes before any frame has run, so the answer cannot have been delivered while the owner
    // still existed.
    Destroy(owner);
    for (int i = 0; i < 300 && Client().Pending() > 0; ++i) {
        h.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The request must leave the pending count even though nobody is told of its result.
    EXPECT_EQ(Client().Pending(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, AClientWithAHangingRequestStillShutsDown) {
    // A client of its own, so destroying it leaves the shared one alone. Its 60000 stands where
    // the timeout test has 400, so a timeout is not what ends the transfer here.
    auto client = std::make_unique<HttpClient>(HttpLimits{2000, 60000, 1 << 20, 3});
    client->Fetch(server.Base("/slow") + kList, nullptr, [](const HttpResult&) {});
    while (server.Held() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client.reset();  // aborts the transfer instead of waiting for the server's answer
    // The server is still holding its answer, which proves that the destructor returned without
    // it.
    EXPECT_EQ(server.Held(), 1);
    server.Release();
}

}  // namespace
