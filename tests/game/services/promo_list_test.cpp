/*
 * Hands the reader JSON bodies as plain strings, with no server involved, and checks what it
 * keeps, drops or refuses. A body of the wrong shape fails as a whole: ok is false, apps is empty
 * and a line is logged. Within a good body the faults stay local: an entry with a bad link is left
 * out, and an entry with a bad icon stays but loses the icon. The log is shared by the tests, so
 * those that read it clear it first.
 */
#include "game/services/promo_list.h"

#include <gtest/gtest.h>

#include "stage/core/log.h"

using wl::PromoList;
using wl::PromoListReader;

namespace {

PromoList Read(const std::string& body) {
    return PromoListReader::Read(body, "test");
}

TEST(PromoListReader, AGoodListKeepsItsEntriesInOrder) {
    // The first entry carries the key "extra", which the reader does not know; it is ignored and
    // does not cost the entry its place.
    PromoList l = Read(R"({"status":"success","data":{"num":2,"apps":[
        {"app_name":"小猫医生","app_image":"https://x.example/a.png","app_link":"market://details?id=a","extra":1},
        {"app_name":"B","app_image":"http://x.example/b.png","app_link":"https://x.example/b"}]}})");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.num, 2);
    ASSERT_EQ(l.apps.size(), 2u);
    EXPECT_EQ(l.apps[0].name, "小猫医生");
    EXPECT_EQ(l.apps[0].link, "market://details?id=a");
    EXPECT_EQ(l.apps[1].image, "http://x.example/b.png");
}

TEST(PromoListReader, ABodyThatIsNotTheListFailsWithTheLogLine) {
    // The bodies break at different depths: empty, not JSON, an array at the top, a status other
    // than success, data missing or of the wrong type, apps that is not an array, a status that is
    // a number, a body cut short, and bytes that are not UTF-8.
    for (const char* body :
         {"", "<html></html>", "[1,2]", R"({"status":"fail"})", R"({"status":"success"})",
          R"({"status":"success","data":[]})", R"({"status":"success","data":{"num":1,"apps":{}}})",
          R"({"status":1,"data":{"num":1,"apps":[]}})", "{\"status\":\"succ", "\xff\xfe{}"}) {
        // Cleared for every body, or the line logged for the first would satisfy the check for all
        // the others.
        stage::Log::Clear();
        PromoList l = Read(body);
        EXPECT_FALSE(l.ok) << body;
        EXPECT_TRUE(l.apps.empty()) << body;
        EXPECT_TRUE(stage::Log::Contains("获取数据失败")) << body;
    }
}

TEST(PromoListReader, EntriesWithoutAUsableLinkAreSkippedWithALogLine) {
    stage::Log::Clear();
    // The raw string needs the delimiter J because the text contains )" after alert(1), which
    // would end a plain R"( string. Of the seven records five are skipped: no link, two refused
    // schemes, a space in the link, and one that is not an object. The last two stay, each without
    // its icon, so dropped is 5 + 2 = 7.
    PromoList l = Read(R"J({"status":"success","data":{"num":6,"apps":[
        {"app_name":"no link"},
        {"app_name":"js","app_link":"javascript:alert(1)"},
        {"app_name":"file","app_link":"file:///etc/passwd"},
        {"app_name":"space","app_link":"https://a b"},
        "not an object",
        {"app_name":"ok","app_link":"market://details?id=ok","app_image":"file:///x.png"},
        {"app_name":"spaced icon","app_link":"market://details?id=s","app_image":"http://a.example/a b.png"}]}})J");
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.apps.size(), 2u);
    EXPECT_EQ(l.apps[0].name, "ok");
    EXPECT_TRUE(l.apps[0].image.empty()) << "an icon that is not http(s) is dropped";
    EXPECT_TRUE(l.apps[1].image.empty()) << "an icon address with a space is dropped";
    EXPECT_EQ(stage::Log::Count("skipped"), 5);
    EXPECT_EQ(l.dropped, 7) << "five entries and two icons";
}

TEST(PromoListReader, TheCountIsBoundedAndMayDifferFromTheRecords) {
    // A count out of bounds does not fail the list. A negative one becomes 0, 99999 is cut to
    // kMaxApps, but 1e9 is read as 0 and not as the maximum.
    EXPECT_EQ(Read(R"({"status":"success","data":{"num":-3,"apps":[]}})").num, 0);
    EXPECT_EQ(Read(R"({"status":"success","data":{"num":1e9,"apps":[]}})").num, 0);
    EXPECT_EQ(Read(R"({"status":"success","data":{"num":99999,"apps":[]}})").num,
              PromoListReader::kMaxApps);
    std::string many = R"({"status":"success","data":{"num":5,"apps":[)";
    // The records have a limit of their own: five hundred usable entries are cut to kMaxApps.
    for (int i = 0; i < 500; ++i)
        many += std::string(i ? "," : "") + R"({"app_link":"market://details?id=x"})";
    many += "]}}";
    EXPECT_EQ(Read(many).apps.size(), size_t(PromoListReader::kMaxApps));
}

TEST(PromoListReader, OnlyWebAndStoreLinksOpen) {
    struct Case {
        const char* link;
        bool opens;
    };
    for (Case c : {Case{"https://a.example/x", true}, Case{"HTTP://a.example", true},
                   Case{"market://details?id=a", true}, Case{"market://", false},
                   Case{"intent://x#Intent;end", false}, Case{"javascript:x", false},
                   Case{"file:///etc/passwd", false}, Case{"mailto:a@b.c", false},
                   Case{"https://a.example/\nx", false}, Case{"", false}})
        EXPECT_EQ(PromoListReader::IsOpenableLink(c.link), c.opens) << c.link;
}

}  // namespace
