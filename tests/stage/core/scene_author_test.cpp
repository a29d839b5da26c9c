// The authoring command on a small file: the fields a method changed are written where they
// belong, every other byte stays, and whatever cannot be done is refused with the file as it
// was.
#include "stage/core/scene_author.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
    int count = 0;
    std::string label;
    std::vector<Ref<GameObject>> items;
    Ref<GameObject> first;
    float speed = 1;

    // Everything comes from the children, so a second run gives the same values. For Root in the
    // fixture that is count 2, items A and B, and first A.
    void Fill() {
        // Without this a value loaded from the file would stay in front and each run would make
        // the list longer.
        items.clear();
        for (GameObject* c : GetGameObject()->Children()) items.emplace_back(c);
        first = items.empty() ? nullptr : items.front();
        count = int(items.size());
        label = "filled";
    }
    // Also changes a sibling component, which is not written.
    void FillAndNudge() {
        // Needs an object with at least one child, as the first is taken without a check.
        Fill();
        if (auto* other = GetGameObject()->Children().front()->GetComponent<AuthorProbe>())
            other->speed = 0.7f;
    }
    void MakeChild() {
        // The new object exists only in the running scene. `first` then points to something the
        // file has no path for, which the command has to refuse.
        first = GameObject::Create("Made", GetGameObject());
        count = 1;
    }
    void Noop() {}
    // Fill while another program saves the file at `savedMeanwhile`.
    void FillWhileSaved() {
        Fill();
        // Appends to the file between the command's reading and its writing. Fill has run before,
        // so there are also changes waiting to be written.
        std::ofstream(savedMeanwhile, std::ios::app) << "\n// saved by an editor\n";
    }
    // Static because the command creates the component itself and calls the method without
    // arguments, so the test has no other way to hand over the path.
    static inline std::string savedMeanwhile;
    // Registered to be refused: the command can only call methods without a parameter.
    void Add(int n) { count += n; }
    void Throw() { throw std::runtime_error("broken"); }
};

STAGE_REGISTER(AuthorProbe) {
    // The order of registration is the order in which new fields appear in the file, so moving a
    // line here changes the expected text of the tests.
    t.Field("count", &AuthorProbe::count)
        .Field("label", &AuthorProbe::label)
        .Field("items", &AuthorProbe::items)
        .Field("first", &AuthorProbe::first)
        .Field("speed", &AuthorProbe::speed);
    t.Method("Fill", &AuthorProbe::Fill)
        .Method("FillAndNudge", &AuthorProbe::FillAndNudge)
        .Method("MakeChild", &AuthorProbe::MakeChild)
        .Method("Noop", &AuthorProbe::Noop)
        .Method("FillWhileSaved", &AuthorProbe::FillWhileSaved)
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

AuthorRequest Request(const std::string& path, const std::string& component,
                      const std::string& method) {
    // AuthorText gets the scene as text, so this file name is never opened in the tests that use
    // it.
    return {"fixture.json", path, component, method};
}

TEST(SceneAuthor, WritesTheChangedFieldsInDeclarationOrderAndKeepsTheRest) {
    Harness h;
    std::string out;
    AuthorReport r = AuthorText(kFixture, Request("Root", "AuthorProbe", "Fill"), out);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.lines);
    // count, label, items and first. Fill leaves `speed` alone, so it keeps its 2 and its comment.
    EXPECT_EQ(r.written, 4);
    // The new fields go between "type" and "speed", in the order of registration and with the
    // indentation of their neighbours. References are written as object paths.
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
    // A has no children, so `items` and `first` keep their defaults and are not added. `count`
    // goes from 7 to 0 and is written although 0 is its default, because the file already has an
    // entry for it.
    EXPECT_NE(out.find(R"({"name": "A", "components": [{"type": "AuthorProbe", "count": 0, )"
                       R"("label": "filled"}]},)"),
              std::string::npos)
        << out;

    // Running it again on its own result changes nothing.
    std::string again;
    r = AuthorText(out, Request("Root/A", "AuthorProbe", "Fill"), again);
    EXPECT_TRUE(r.ok);
    // Counts changed fields and not visited ones, so a result that is already up to date gives 0.
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(again, out);
}

TEST(SceneAuthor, ChangesOutsideTheComponentAreReportedNotWritten) {
    Harness h;
    std::string out;
    AuthorReport r = AuthorText(kFixture, Request("Root", "AuthorProbe", "FillAndNudge"), out);
    ASSERT_TRUE(r.ok);
    // The nudge lands on Root/A while the request names Root, so the new speed may appear only in
    // the report.
    EXPECT_EQ(out.find("\"speed\": 0.7"), std::string::npos);
    bool reported = false;
    for (const auto& line : r.lines)
        reported |=
            line.find("not written: Root/A AuthorProbe.speed: 1.0 -> 0.7") != std::string::npos;
    EXPECT_TRUE(reported) << ::testing::PrintToString(r.lines);
}

TEST(SceneAuthor, RefusesWhatItCannotDoAndLeavesTheTextAlone) {
    struct Case {
        const char* what;
        const char* text;
        AuthorRequest request;
        const char* message;
    };
    // The request is for R, which is fine in itself; the unknown template of another object is
    // enough to refuse the file.
    const char* templated = R"({"objects": [{"template": "Test/Nothing", "name": "T"},
        {"name": "R", "components": [{"type": "AuthorProbe"}]}]})";
    // Two children share the path R/X, so the request cannot tell which one is meant.
    const char* twins = R"({"objects": [{"name": "R", "children": [
        {"name": "X", "components": [{"type": "AuthorProbe"}]},
        {"name": "X", "components": [{"type": "AuthorProbe", "label": "filled"}]}]}]})";
    // The child X makes Fill change `items`, whose present value holds nothing but a comment that
    // a replacement would lose.
    const char* commented = R"({"objects": [{"name": "R", "children": [{"name": "X"}],
        "components": [{"type": "AuthorProbe", "items": [/* none yet */]}]}]})";
    // `message` is only a part of the expected line, so the wording around it may change.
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
        {"an empty name in the path", kFixture, Request("Root//A", "AuthorProbe", "Fill"),
         "'Root//A' is not an object path"},
        {"siblings of one name", twins, Request("R/X", "AuthorProbe", "Fill"),
         "'R/X' names more than one object"},
    };
    Harness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Any leftover would do: it shows that a refusal also sets `out`, to the text exactly as
        // it came in.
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
    forced.force = true;
    std::string out;
    ASSERT_TRUE(AuthorText(commented, forced, out).ok);
    // The new value stays on one line because the entry it belongs to is written on one line.
    EXPECT_NE(out.find(R"("items": ["R/X"])"), std::string::npos) << out;
}

// A content folder of its own (WANDLIGHT_CONTENT) with the fixture in it, and a folder
// outside it.
class AuthorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() /
                ("wandlight_author_" + std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an aborted run is cleared first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(content_ = root_ / "content");
        std::filesystem::create_directories(outside_ = root_ / "outside");
        // Copied into a string because setenv may invalidate what getenv returned. The optional
        // keeps a variable that was unset apart from one that was set but empty, and TearDown
        // restores either.
        if (const char* was = std::getenv("WANDLIGHT_CONTENT")) previous_ = was;
        ::setenv("WANDLIGHT_CONTENT", content_.c_str(), 1);
        file_ = content_ / "fixture.json";
        Write(file_, kFixture);
    }
    void TearDown() override {
        if (previous_) ::setenv("WANDLIGHT_CONTENT", previous_->c_str(), 1);
        else ::unsetenv("WANDLIGHT_CONTENT");
        std::filesystem::remove_all(root_);
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the caller goes on. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static bool Said(const AuthorReport& r, const std::string& what) {
        for (const auto& line : r.lines)
            if (line.find(what) != std::string::npos) return true;
        return false;
    }
    // Only the files the test made: no temporary left beside them.
    std::vector<std::string> FilesIn(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Directory iteration has no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }
    AuthorRequest Fill(const std::filesystem::path& path) const {
        // Names Root, so on the fixture a successful request writes four fields.
        return {path.string(), "Root", "AuthorProbe", "Fill"};
    }

    Harness h_;
    std::filesystem::path root_, content_, outside_, file_;
    std::optional<std::string> previous_;
};

TEST_F(AuthorFiles, AFileIsWrittenOnlyWhenItsRequestSucceeds) {
    AuthorRequest bad{file_.string(), "Root", "AuthorProbe", "Nope"};
    EXPECT_FALSE(AuthorFile(bad).ok);
    EXPECT_EQ(Read(file_), kFixture);

    AuthorRequest dry = Fill(file_);
    dry.dryRun = true;
    // A dry run reports success like a real one, so only the unchanged file tells them apart.
    EXPECT_TRUE(AuthorFile(dry).ok);
    EXPECT_EQ(Read(file_), kFixture) << "a dry run writes nothing";

    AuthorReport r = AuthorFile(Fill(file_));
    EXPECT_TRUE(r.ok);
    EXPECT_NE(Read(file_).find("\"label\": \"filled\""), std::string::npos);
    // The summary is the last line of the report.
    EXPECT_NE(r.lines.back().find("wrote 4 fields"), std::string::npos);
    // A temporary file left behind by the write would show up as a second name.
    EXPECT_EQ(FilesIn(content_), std::vector<std::string>{"fixture.json"});
    std::filesystem::remove(file_);

    EXPECT_FALSE(AuthorFile(Fill(file_)).ok) << "a missing file";
}

// A disk that fills up mid-write (a file size limit, as a full disk answers a write) leaves
// the original whole and no temporary beside it.
TEST_F(AuthorFiles, AFailedWriteLeavesTheOriginalWhole) {
    struct rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    // The default action of SIGXFSZ ends the process; ignored, the write fails with an error that
    // the command can report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    // Well below the size of the fixture, so the write breaks off partway. Only the soft limit is
    // lowered, because an unprivileged process could not raise the hard one again.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so nothing but the command runs under it; it is
    // lifted before the checks, whose own output might go to a file.
    AuthorReport r = AuthorFile(Fill(file_));
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Said(r, "cannot write the file")) << ::testing::PrintToString(r.lines);
    EXPECT_TRUE(Said(r, "the file is as it was"));
    // Holds only if the original is not opened for writing before the new text is complete.
    EXPECT_EQ(Read(file_), kFixture);
    EXPECT_EQ(FilesIn(content_), std::vector<std::string>{"fixture.json"});
}

TEST_F(AuthorFiles, AChangeSavedMeanwhileIsNotOverwritten) {
    AuthorProbe::savedMeanwhile = file_.string();
    AuthorRequest request = Fill(file_);
    request.method = "FillWhileSaved";
    AuthorReport r = AuthorFile(request);
    // Static, so it would otherwise carry over into later tests.
    AuthorProbe::savedMeanwhile.clear();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(Said(r, "changed since it was read")) << ::testing::PrintToString(r.lines);
    // The appended line is there and none of Fill's fields are: the other program's version wins
    // whole, without a merge.
    EXPECT_EQ(Read(file_), std::string(kFixture) + "\n// saved by an editor\n");
    EXPECT_EQ(FilesIn(content_), std::vector<std::string>{"fixture.json"});
}

TEST_F(AuthorFiles, TakesRegularFilesInTheContentFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path away = outside_ / "away.json";
    Write(away, kFixture);
    // The link's own path is inside the folder, so the check has to follow it to where it leads.
    fs::create_symlink(away, content_ / "link_out.json");
    // Opening a FIFO for reading waits for a writer, so a command that opened it before checking
    // its type would hang this test.
    ASSERT_EQ(::mkfifo((content_ / "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* what;
        fs::path file;
        const char* message;
    };
    const Case cases[] = {
        {"a file outside the content folder", away, "outside the content folder"},
        {"a link out of the content folder", content_ / "link_out.json",
         "outside the content folder"},
        {"a FIFO (would block)", content_ / "pipe.json", "not a regular file"},
        {"a folder", content_, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AuthorReport r = AuthorFile(Fill(c.file));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(Said(r, c.message)) << ::testing::PrintToString(r.lines);
    }
    // Neither the direct path nor the link may have changed the file.
    EXPECT_EQ(Read(away), kFixture);

    // Asked to, it writes outside; a link inside the folder is followed and stays a link.
    AuthorRequest outside = Fill(away);
    // Lifts the folder check for this request only; the default is to refuse.
    outside.outsideContent = true;
    EXPECT_TRUE(AuthorFile(outside).ok);
    EXPECT_NE(Read(away).find("\"label\": \"filled\""), std::string::npos);
    fs::create_symlink(file_, content_ / "link_in.json");
    EXPECT_TRUE(AuthorFile(Fill(content_ / "link_in.json")).ok);
    // Renaming a finished file onto the link's path would put a regular file in its place, so the
    // link has to be resolved before anything is written.
    EXPECT_TRUE(fs::is_symlink(content_ / "link_in.json"));
    // The fields must arrive in the file the link points to.
    EXPECT_NE(Read(file_).find("\"label\": \"filled\""), std::string::npos);
}

}  // namespace
}  // namespace stage::testing
