/*
 * Turns the game's command line into a GameOptions. Most options are bound straight to its fields,
 * so an option that is not given leaves the field's default or an empty optional. Values are
 * checked during parsing, and a refused one ends it with an exit status. What depends on several
 * options together, or on whether an option was given at all, is worked out after parsing has
 * succeeded.
 */
#include "GameOptions.h"

#include "game/localization/LanguageCode.h"
#include "platform/cli/CommandLine.h"

namespace game {

std::optional<int> GameOptions::Parse(int argc, const char* const* argv, GameOptions& options) {
    using platform::CommandLine;
    CommandLine line("quillibar", "Quillibar, the runner: plays the levels in a window.");
    CLI::App& o = line.Options();
    o.add_option("--data-dir", options.dataDir, "progress and settings in DIR")->type_name("DIR");
    // The option is kept as well as its value, since a level number of 0 may be the default or may
    // have been typed; only its count tells them apart.
    CLI::Option* levelNum = o.add_option("--level-num", options.levelNum, "start on level L of the world")
                                ->type_name("L")
                                ->transform(CommandLine::Whole("a level number", 0));
    CLI::Option* worldNum = o.add_option("--world", options.worldNum, "the world of --level-num")
                                ->type_name("W")
                                ->transform(CommandLine::Whole("a world number", 0));
    std::string screen;
    o.add_option("--screen", screen, "the window's size in pixels (default 1280x720)")
        ->type_name("WxH")
        ->transform(CommandLine::ScreenSize(320, 180, 7680, 4320));
    // Neither flag is bound to a variable: what counts is the order in which they were typed, read
    // back after parsing.
    CLI::Option* fullScreen = o.add_flag("--fullscreen")->description("full screen, over the stored choice");
    CLI::Option* windowed = o.add_flag("--windowed")->description("a window, over the stored choice");
    o.add_option("--scene", options.scene, "start in the scene NAME (UIGallery: every interface element)")
        ->type_name("NAME");
    o.add_option("--language", options.language, "texts in the language CODE (EN, DE, SV, PT_BR, JA, ...)")
        ->type_name("CODE")
        ->check(CLI::Validator(
            [](std::string& code) -> std::string {
                // A validator accepts with an empty string and refuses with a message.
                // GameSession::Begin dereferences the result of the same lookup without testing
                // it, so an unknown name must be stopped here.
                const auto known = VXLocalization::LanguageCodeFromName(code);
                return known && *known != VXLocalization::LanguageCode::Undefined
                           ? std::string()
                           : "takes a language code (EN, SV, PT_BR, ...), not " + code;
            },
            ""));
    o.add_option("--mode", options.mode,
                 "start as the kiosk demo (demo, mobiledemo) or the beta test (betatest)")
        ->type_name("MODE")
        ->check(CLI::Validator(
            [](std::string& mode) -> std::string {
                return mode == "demo" || mode == "betatest" || mode == "mobiledemo"
                           ? std::string()
                           : "takes demo, betatest or mobiledemo, not " + mode;
            },
            ""));
    o.add_option("--replay", options.replayFile,
                 "play the replay FILE (a kept best run plays its own level), then take over")
        ->type_name("FILE");
    o.add_option("--record", options.recordFile, "write the first attempt as a replay to FILE")
        ->type_name("FILE");
    o.add_option("--screenshot", options.screenshotFile, "save a PNG of frame N, then quit")
        ->type_name("FILE");
    o.add_option("--screenshot-frame", options.screenshotFrame, "the frame of --screenshot (default 120)")
        ->type_name("N")
        ->transform(CommandLine::Whole("a frame number", 0));
    o.add_option("--headless", options.headlessSeconds, "run without a window for that long")
        ->type_name("SECONDS")
        ->transform(CommandLine::PositiveSeconds());
    bool noVsync = false;
    o.add_flag("--no-vsync", noVsync, "do not wait for the display's refresh");
    o.add_option("--seed", options.seed, "where the attempts' seeds come from (default: new every run)")
        ->type_name("N")
        ->transform(CommandLine::Whole<uint32_t>("a whole number"));

    // Must come before everything below: the locals and the option counts are filled only by
    // parsing.
    if (auto exit = line.Parse(argc, argv)) return exit;
    // Without --screen the default size in the fields stands.
    if (!screen.empty()) CommandLine::ReadScreenSize(screen, options.screenWidth, options.screenHeight);
    // The later of --fullscreen and --windowed holds.
    for (const CLI::Option* given : o.parse_order())
        if (given == fullScreen || given == windowed) options.fullScreen = given == fullScreen ? 1 : 0;
    if (noVsync) options.vsync = false;
    // Either option is enough: --world 1 alone means level 0 of world 1.
    options.levelGiven = levelNum->count() > 0 || worldNum->count() > 0;
    // Options that only change how the game runs, such as --headless or --mode, still start at the
    // intro. With --replay alone both flags are false, which lets GameSession::Begin take the
    // level from a kept run.
    options.startAtIntro = levelNum->count() == 0 && worldNum->count() == 0 && !options.replayFile &&
                           !options.recordFile && !options.scene;
    return std::nullopt;
}

}  // namespace game
