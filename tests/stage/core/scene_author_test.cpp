// The authoring command on a small file: the fields a method changed are written where they
// belong, every other byte stays, and whatever cannot be done is refused with the file as it
// was.
#include "stage/core/scene_author.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "stage/core/game_object.h"
#include "stage/core/type_registry.h"
#include "tests/support/harness.h"

namespace stage::testing {

// An authorable component: Fill sets its fields from its object's children.
class AuthorProbe : public Component {
    STAGE_COMPONENT(AuthorProbe, Component)
public:
    // These initial values are what a field holds when the JSON leaves it out, as with A's speed,
    // which is reported below as changing from 1.0.
    int count = 0;
    std::string label;
    std::vector<Ref<GameObject>> items;
    Ref<GameObject> first;
    float speed = 1;

    // The result depends on the children alone, because the list is cleared before it is filled. A
    // second run therefore finds nothing to change, which the repeat check below relies on.
    // Without children, items is empty, first is null and count is 0.
    void Fill() {
        items.clear();
        for (GameObject* c : GetGameObject()->Children()) items.emplace_back(c);
        first = items.empty() ? nullptr : items.front();
        count = int(items.size());
        label = "filled";
    }
    // Also changes a sibling component, which is not written.
    void FillAndNudge() {
        // Needs at least one child, since front() on an empty list is undefined. In the fixture,
        // Root's first child A carries its own AuthorProbe, and that is the one whose speed
        // changes.
        Fill();
        if (auto* other = GetGameObject()->Children().front()->GetComponent<AuthorProbe>())
            other->speed = 0.7f;
    }
    // The new object exists in the loaded scene but has no entry in the JSON text, so the
    // reference in first has no path that could be written. The request is refused for that
    // reason.
    void MakeChild() {
        first = GameObject::Create("Made", GetGameObject());
        count = 1;
    }
    void Noop() {}
    void Add(int n) { count += n; }
    void Throw() { throw std::runtime_error("broken"); }
};

STAGE_REGISTER(AuthorProbe) {
    // The order of these calls is the order in which new keys appear in the output: count, label,
    // items and first come before the speed that the fixture already has. Reordering them changes
    // the expected text below.
    t.Field("count", &AuthorProbe::count)
        .Field("label", &AuthorProbe::label)
        .Field("items", &AuthorProbe::items)
        .Field("first", &AuthorProbe::first)
        .Field("speed", &AuthorProbe::speed);
    t.Method("Fill", &AuthorProbe::Fill)
        .Method("FillAndNudge", &AuthorProbe::FillAndNudge)
        .Method("MakeChild", &AuthorProbe::MakeChild)
        .Method("Noop", &AuthorProbe::Noop)
        .Method("Add", &AuthorProbe::Add)
        .Method("Throw", &AuthorProbe::Throw);
}

namespace {

// Comments, an inline component and a multi-line one, an unrelated object after them.
const char* kFixture = R"(// A fixture: the comments and layout must survive.
{
  "objects": [
    {
      "name": "Root",
      "components": [
        {
          "type": "AuthorProbe",
          /* set by hand */ "speed": 2
        }
      ],
      "children": [
        {"name": "A", "components": [{"type": "AuthorProbe", "count": 7}]},
        {"name": "B"}
      ]
    },
    {"name": "Other", "components": [{"type": "AuthorProbe", "label": "keep"}]}  // untouched
  ]
}
)";

// The path is just a label here, because AuthorText is handed the text itself. Members after
// method keep their defaults, so force has to be set separately where a test wants it.
AuthorRequest Request(const std::string& path, const std::string& component,
                      const std::string& method) {
    return {"fixture.json", path, component, method};
}

TEST(SceneAuthor, WritesTheChangedFieldsInDeclarationOrderAndKeepsTheRest) {
    Harness h;
    std::string out;
    AuthorReport r = AuthorText(kFixture, Request("Root", "AuthorProbe", "Fill"), out);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.lines);
    // Count, label, items and first differ from the loaded values. Speed keeps its 2 because Fill
    // does not touch it, so it is not among the four.
    EXPECT_EQ(r.written, 4);
    // The whole text is compared, so a lost comment, a changed indent or a reformatted neighbour
    // fails the test as surely as a wrong value.
    EXPECT_EQ(out, R"(// A fixture: the comments and layout must survive.
{
  "objects": [
    {
      "name": "Root",
      "components": [
        {
          "type": "AuthorProbe",
          "count": 2,
          "label": "filled",
          "items": [
            "Root/A",
            "Root/B"
          ],
          "first": "Root/A",
          /* set by hand */ "speed": 2
        }
      ],
      "children": [
        {"name": "A", "components": [{"type": "AuthorProbe", "count": 7}]},
        {"name": "B"}
      ]
    },
    {"name": "Other", "components": [{"type": "AuthorProbe", "label": "keep"}]}  // untouched
  ]
}
)");

    // An inline entry stays on its line; an existing value is replaced in place.
    r = AuthorText(kFixture, Request("Root/A", "AuthorProbe", "Fill"), out);
    ASSERT_TRUE(r.ok);
    // A has no children, so count goes from 7 to 0 and label is added. Items stays empty and first
    // stays null, both equal to what was loaded, so neither key is written.
    EXPECT_NE(out.find(R"({"name": "A", "components": [{"type": "AuthorProbe", "count": 0, )"
                       R"("label": "filled"}]},)"),
              std::string::npos)
        << out;

    // Running it again on its own result changes nothing.
    std::string again;
    r = AuthorText(out, Request("Root/A", "AuthorProbe", "Fill"), again);
    EXPECT_TRUE(r.ok);
    // The first pass already stored these values, so comparing fields before and after the method
    // finds no difference and the text comes back byte for byte.
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(again, out);
}

TEST(SceneAuthor, ChangesOutsideTheComponentAreReportedNotWritten) {
    Harness h;
    std::string out;
    AuthorReport r = AuthorText(kFixture, Request("Root", "AuthorProbe", "FillAndNudge"), out);
    ASSERT_TRUE(r.ok);
    // The request names Root's component. The nudge lands on A's component, so it must not reach
    // the text even though the request as a whole succeeds.
    EXPECT_EQ(out.find("\"speed\": 0.7"), std::string::npos);
    bool reported = false;
    for (const auto& line : r.lines)
        reported |=
            line.find("not written: Root/A AuthorProbe.speed: 1.0 -> 0.7") != std::string::npos;
    EXPECT_TRUE(reported) << ::testing::PrintToString(r.lines);
}

// Each case pairs one obstacle with a fragment of the message it must give. Fragments keep the
// test independent of the rest of the wording.
TEST(SceneAuthor, RefusesWhatItCannotDoAndLeavesTheTextAlone) {
    struct Case {
        const char* what;
        const char* text;
        AuthorRequest request;
        const char* message;
    };
    // The broken instance T is unrelated to the requested object R. The request is refused all the
    // same, because the file as a whole has to load without problems.
    const char* templated = R"({"objects": [{"template": "Test/Nothing", "name": "T"},
        {"name": "R", "components": [{"type": "AuthorProbe"}]}]})";
    // Child X makes Fill change items from empty to one entry, so the array holding the comment
    // would have to be replaced. Without the child the value would not change and the comment
    // would not be in the way.
    const char* commented = R"({"objects": [{"name": "R", "children": [{"name": "X"}],
        "components": [{"type": "AuthorProbe", "items": [/* none yet */]}]}]})";
    const Case cases[] = {
        {"unknown object", kFixture, Request("Root/Nope", "AuthorProbe", "Fill"),
         "no object 'Root/Nope'"},
        {"unknown component", kFixture, Request("Root", "Probe", "Fill"), "no component 'Probe'"},
        {"unknown method", kFixture, Request("Root", "AuthorProbe", "Nope"), "no method 'Nope'"},
        {"method with an argument", kFixture, Request("Root", "AuthorProbe", "Add"),
         "takes an argument"},
        {"method that throws", kFixture, Request("Root", "AuthorProbe", "Throw"), "failed: broken"},
        {"reference to a made object", kFixture, Request("Root", "AuthorProbe", "MakeChild"),
         "not in the file"},
        {"a file that does not load", templated, Request("R", "AuthorProbe", "Fill"),
         "does not load cleanly"},
        {"a comment in a replaced value", commented, Request("R", "AuthorProbe", "Fill"),
         "--force"},
        {"not JSON", "{\"objects\": [", Request("R", "AuthorProbe", "Fill"), "does not parse"},
    };
    Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A leftover value shows that a refusal assigns the output: it must end up equal to the
        // input text, not merely be left alone.
        std::string out = "stale";
        AuthorReport r = AuthorText(c.text, c.request, out);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.written, 0);
        EXPECT_EQ(out, c.text);
        bool said = false;
        for (const auto& line : r.lines) said |= line.find(c.message) != std::string::npos;
        EXPECT_TRUE(said) << ::testing::PrintToString(r.lines);
    }

    // --force replaces a value that holds a comment.
    AuthorRequest forced = Request("R", "AuthorProbe", "Fill");
    // The same text and method as the refused case above, so the flag is the one difference
    // between refusal and success.
    forced.force = true;
    std::string out;
    ASSERT_TRUE(AuthorText(commented, forced, out).ok);
    EXPECT_NE(out.find(R"("items": ["R/X"])"), std::string::npos) << out;
}

TEST(SceneAuthor, AFileIsWrittenOnlyWhenItsRequestSucceeds) {
    Harness h;
    const auto path = std::filesystem::temp_directory_path() / "wandlight_author_fixture.json";
    // Binary mode prevents newline translation, which would break the byte comparison on some
    // platforms. The temporary stream is destroyed at the end of the statement, so the file is
    // flushed and closed before AuthorFile opens it.
    auto write = [&] { std::ofstream(path, std::ios::binary) << kFixture; };
    auto read = [&] {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    write();
    // The fixture is on disk first, so the comparison after this failure shows that the existing
    // file was left as it was.
    AuthorRequest bad{path.string(), "Root", "AuthorProbe", "Nope"};
    EXPECT_FALSE(AuthorFile(bad).ok);
    EXPECT_EQ(read(), kFixture);

    // The trailing true asks for a dry run. It succeeds like the real request below, so the
    // unchanged file is due to that flag and not to an error.
    AuthorRequest dry{path.string(), "Root", "AuthorProbe", "Fill", false, true};
    EXPECT_TRUE(AuthorFile(dry).ok);
    EXPECT_EQ(read(), kFixture) << "a dry run writes nothing";

    AuthorRequest good{path.string(), "Root", "AuthorProbe", "Fill"};
    AuthorReport r = AuthorFile(good);
    EXPECT_TRUE(r.ok);
    EXPECT_NE(read().find("\"label\": \"filled\""), std::string::npos);
    // The summary is the last report line, and its count matches the four fields that the text
    // test gets from the same request.
    EXPECT_NE(r.lines.back().find("wrote 4 fields"), std::string::npos);
    std::filesystem::remove(path);

    // The request that has just succeeded now fails, because the file was removed. This has to
    // come last, after the checks that read the file.
    EXPECT_FALSE(AuthorFile(good).ok) << "a missing file";
}

}  // namespace
}  // namespace stage::testing
