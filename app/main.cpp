// The wandlight executable: the game in a window, or headless on the fixed-step clock.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "demo/register_types.h"
#include "game/register_types.h"
#include "stage/register_types.h"

namespace {

// A usage error exits with this (help and --version exit 0).
constexpr int kUsageError = 2;

// Each call binds an option to a field by reference, so cli.parse writes straight into options,
// which must outlive the parse. Defaults come from the fields' own initial values, which keeps the
// help text in step with AppOptions. Ranges and names are checked later, in RunApp.
void AddPlayOptions(CLI::App& cli, wl::AppOptions& options) {
    cli.add_flag("--headless", options.headless, "Run without a window on the fixed-step clock");
    cli.add_option("--scene", options.scene, "Start in this scene instead of Start");
    // A windowed run ends at this time too, while 0 sets it no limit. A headless run given 0 stops
    // after 5 s, and one that plays a script goes by the script's state instead.
    cli.add_option("--seconds", options.seconds,
                   "Headless: run this many seconds of game time, then exit");
    cli.add_option("--autoplay", options.autoplay,
                   "Play an input script from content/autoplay (name or path), then exit");
    cli.add_option("--screenshots", options.screenshotDir, "Save PNG screenshots into this folder");
    // RunApp refuses 0 or less here even when no screenshot folder is given.
    cli.add_option("--screenshot-every", options.screenshotEvery,
                   "Seconds of game time between screenshots")
        ->default_val(options.screenshotEvery);
    cli.add_option("--data-dir", options.dataDir, "Keep the settings store in this folder");
    cli.add_option("--language", options.language,
                   "Show this run in zh or en (the stored choice stays)");
    cli.add_option("--promo-url", options.promoUrl,
                   "Cross-promotion server, http(s)://host[:port] (default: none, the kept lists)");
    cli.add_option("--ads", options.ads,
                   "Ads drawn by the desktop stand-in: none (default: no ads, nothing locked), "
                   "fill, nofill or slow")
        ->default_val(options.ads);
    // The default fills the field without counting as given, so a replayed script's own seed can
    // still replace it.
    cli.add_option("--seed", options.seed, "Seed of the random numbers (runs repeat exactly)")
        ->default_val(options.seed);
    cli.add_option("--record", options.record,
                   "Record the input of this run as an input script into FILE (replay it "
                   "with --autoplay FILE)");
    cli.add_flag("--verbose", options.verbose,
                 "Print every log line (also WANDLIGHT_LOG=debug); by default only warnings, "
                 "errors and one line per scene");
}

void AddWindowOptions(CLI::App& cli, wl::AppOptions& options) {
    const char* group = "Window";
    // Kept as text and split in RunApp: "1280x720" gives 1280 and 720, while "1280x" or "0x720"
    // ends the run with status 2.
    cli.add_option("--size", options.size, "Window or offscreen size, WIDTHxHEIGHT")
        ->default_val(options.size)
        ->group(group);
    // The parser accepts this together with --windowed; RunApp then refuses the pair.
    cli.add_flag("--fullscreen", options.fullscreen,
                 "Start fullscreen and remember it (F11 or Alt+Enter switch while playing)")
        ->group(group);
    cli.add_flag("--windowed", options.windowed, "Start in a window and remember it")
        ->group(group);
}

// These modes exclude one another by order, not by the parser: RunApp looks at --validate first,
// then --author, then --dress-catalogue, and runs just the first it finds.
void AddAuthoringOptions(CLI::App& cli, wl::AppOptions& options) {
    const char* group = "Authoring";
    cli.add_flag("--validate", options.validate,
                 "Check all content and exit (non-zero on any problem)")
        ->group(group);
    cli.add_option("--dress-catalogue", options.dressCatalogue,
                   "Write the dress catalogues built in this scene, then exit")
        ->group(group);
    // Exactly four values or a usage error, so the vector is either empty or safe to index from 0
    // to 3, as Author does.
    cli.add_option("--author", options.author,
                   "Run an authoring method on a content file and write back what it changed: "
                   "FILE OBJECT COMPONENT METHOD")
        ->expected(4)
        ->group(group);
    // This and the two flags below are read only when --author is given.
    cli.add_flag("--force", options.authorForce,
                 "--author: replace values even when they hold comments")
        ->group(group);
    cli.add_flag("--dry-run", options.authorDryRun, "--author: report the changes, write nothing")
        ->group(group);
    cli.add_flag("--outside-content", options.authorOutsideContent,
                 "--author: take a file outside the content folder")
        ->group(group);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Art is decoded on worker threads; with glibc's growing mmap threshold those large
    // buffers end up in arenas that are never returned. A fixed threshold gives them back.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    wl::AppOptions options;
    // The name is fixed: usage lines say "wandlight", not the path it was started by.
    CLI::App cli{"Wandlight: a children's story-and-makeover game", "wandlight"};
    cli.set_version_flag("--version", "wandlight " WANDLIGHT_VERSION);
    AddPlayOptions(cli, options);
    AddWindowOptions(cli, options);
    AddAuthoringOptions(cli, options);
    // Success derives from ParseError, so it has to be caught first; otherwise --help and
    // --version would exit with the usage error's status.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);  // --help, --version
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own status, which varies with the kind of error,
        // is dropped.
        cli.exit(e);
        return kUsageError;
    }
    // Counted after the parse because the value alone can't tell: "--size 1280x720" equals the
    // default, yet must still win over a recorded script's size.
    options.seedGiven = cli.count("--seed") > 0;
    options.sizeGiven = cli.count("--size") > 0;
    // Registration comes after the parse, so help and usage errors skip it, and before RunApp,
    // which loads scenes.
    stage::RegisterTypes();
    wl::RegisterTypes();
    demo::RegisterTypes();
    return wl::RunApp(options);
}
