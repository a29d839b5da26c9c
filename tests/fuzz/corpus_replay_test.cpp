// Every fuzz target's seeds (the content each reader reads) and the reproducers of faults
// once found, replayed through the same readers with the ordinary compiler: content reads
// without a problem; each reproducer reads to its end and is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fuzz/readers.h"
#include "stage/core/log.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Reader;

// One test case: the reader to run, the file to feed it, and which verdict is right. The
// reproducer flag turns the expectation round, from no problems to at least one.
struct Input {
    Reader reader;
    fs::path file;
    bool reproducer;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const Input& in, std::ostream* os) {
    *os << fuzz::ReaderName(in.reader) << " " << in.file.string();
}

const fs::path kRoot = WANDLIGHT_SOURCE_DIR;

// A plain text search, not a parse: the quoted word counts wherever it stands, and a file that
// cannot be opened gives empty text and so false.
bool IsObjectsFile(const fs::path& file) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    return text.find("\"objects\"") != std::string::npos;
}

// PNG inputs are files with a mode byte in front (see png_input.h); stored puzzle
// compositions are text; the rest are JSON.
const char* Extension(Reader r) {
    if (r == Reader::PngImage) return ".png";
    return r == Reader::PuzzleRecord ? ".txt" : ".json";
}

std::vector<Input> Inputs() {
    std::vector<Input> out;
    // With the error code, a folder that does not exist gives the end iterator instead of
    // throwing, so a reader without reproducers adds nothing. The extension is only the last
    // suffix: Level1.scene.json counts as .json, so scene files need the keep test as well.
    auto add = [&](Reader r, const fs::path& dir, bool reproducer, auto keep) {
        std::vector<fs::path> files;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             it != fs::recursive_directory_iterator(); ++it)
            if (it->path().extension() == Extension(r) && keep(it->path()))
                files.push_back(it->path());
        // Directory order is unspecified; sorting keeps the order of the tests the same on each
        // machine.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) out.push_back({r, f, reproducer});
    };
    auto all = [](const fs::path&) { return true; };
    const fs::path content = kRoot / "content";
    add(Reader::SceneData, content / "scenes", false,
        [](const fs::path& f) { return f.string().ends_with(".scene.json"); });
    add(Reader::SceneData, content / "resources", false, IsObjectsFile);
    add(Reader::InputScript, content / "autoplay", false, all);
    add(Reader::DataAsset, content / "resources", false,
        [](const fs::path& f) { return f.filename() == "PluginSimulator.json"; });
    add(Reader::DataAsset, content / "scenes", false,
        [](const fs::path& f) { return f.filename() == "build.json"; });
    add(Reader::SoundRecipe, content / "sound", false, all);
    add(Reader::PromoList, kRoot / "fuzz/seeds/promo_list", false, all);
    add(Reader::PuzzleRecord, kRoot / "fuzz/seeds/puzzle_record", false, all);
    for (Reader r : fuzz::kReaders)
        add(r, kRoot / "fuzz/reproducers" / fuzz::ReaderName(r), true, all);
    return out;
}

class CorpusReplayTest : public ::testing::TestWithParam<Input> {};

TEST_P(CorpusReplayTest, ReadsToTheEndAndReportsOnlyWhatIsWrong) {
    const Input& in = GetParam();
    std::ifstream file(in.file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // A file that could not be opened also arrives here as an empty string, so this stops a seed
    // from passing unread.
    ASSERT_FALSE(bytes.empty()) << in.file;
    int problems =
        fuzz::ReadInput(in.reader, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (in.reproducer)
        EXPECT_GT(problems, 0) << in.file << " reads as if nothing were wrong";
    else
        EXPECT_EQ(problems, 0) << in.file;
}

INSTANTIATE_TEST_SUITE_P(Inputs, CorpusReplayTest, ::testing::ValuesIn(Inputs()),
                         [](const auto& info) {
                             // GoogleTest wants names that are unique and made of letters, digits
                             // and underscores. A scene seed Level1.scene.json loses only .json
                             // and ends in _seed_Level1_scene. The folder is not part of the name,
                             // so two files of one reader and kind need different stems.
                             std::string name = std::string(fuzz::ReaderName(info.param.reader)) +
                                                (info.param.reproducer ? "_repro_" : "_seed_") +
                                                info.param.file.stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
