// Where pictures go: the desktop's XDG_PICTURES_DIR, read without expanding anything but a
// leading $HOME, else ~/Pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "stage/platform/paths.h"
#include "tests/support/temp_home.h"

using namespace stage;

namespace {

TEST(PicturesDir, EntriesOfUserDirsAreReadSafely) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The last column is the folder read, with an empty string when no usable entry is found. Of
    // two entries the later one wins (A, then B gives B), and blanks around the line and a
    // carriage return are ignored. The key must match whole, so XDG_PICTURES_DIRX does not count.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME/Fotos\"  \r\n", "/home/kid/Fotos"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/kid/B"},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"XDG_PICTURES_DIR=\"${HOME}/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/$USER\"\n", ""},
        {"XDG_PICTURES_DIR=\"/a/`id`\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/unquoted\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/off\"\n", ""},
        {"XDG_PICTURES_DIRX=\"$HOME/other\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::UserDirFromText(c.text, "XDG_PICTURES_DIR", "/home/kid"), c.expected) << c.text;
}

TEST(PicturesDir, TheFileOfTheConfigFolderElsePicturesInTheHome) {
    stage::testing::TempHome home;
    EXPECT_EQ(Paths::PicturesDir(), (home.Dir() / "Pictures").string()) << "no file";
    std::filesystem::create_directories(home.Dir() / ".config");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // PicturesDir reads it. The answer must change after each rewrite, so a result kept from the
    // first call would fail here.
    std::ofstream(home.Dir() / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(Paths::PicturesDir(), (home.Dir() / "Bilder").string());
    std::ofstream(home.Dir() / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
    EXPECT_EQ(Paths::PicturesDir(), (home.Dir() / "Pictures").string()) << "the home itself means unset";
    // XDG_CONFIG_HOME moves the file.
    std::filesystem::create_directories(home.Dir() / "conf");
    std::ofstream(home.Dir() / "conf/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/photos\"\n";
    // The file under .config is still there and would give Pictures, so /srv/photos can come only
    // from the conf folder.
    setenv("XDG_CONFIG_HOME", (home.Dir() / "conf").c_str(), 1);
    EXPECT_EQ(Paths::PicturesDir(), "/srv/photos");
}

}  // namespace
