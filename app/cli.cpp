/*
 * Turns a command line into one of four runs and an exit code. run_cli binds each option to a
 * local variable, lets CLI11 fill them in, registers the component classes, and hands the values
 * to play, check, draw_map or the scenario runner. Registration comes after a successful parse and
 * before whichever run was asked for. The code here returns 2 for a command line that makes no
 * sense and 1 for a run that could not start or that found problems. Inside play, the autopilot
 * branches off before the player's progress store is opened.
 */
#include "app/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/autopilot/autopilot.h"
#include "app/content_checks.h"
#include "app/content_dir.h"
#include "app/demo.h"
#include "app/front_end/play.h"
#include "app/front_end/window_module.h"
#include "app/map/level_map.h"
#include "app/modules.h"
#include "app/scenario/scenario.h"
#include "app/screen_checks.h"
#include "app/version.h"
#include "common/progress_keys.h"
#include "platform/android/desktop_bridge.h"
#include "platform/android/system_opener.h"
#include "platform/content/content_loader.h"
#include "platform/host/world.h"

#ifndef VELMORA_DEFAULT_CONTENT_DIR
#define VELMORA_DEFAULT_CONTENT_DIR "content"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// Runs before the options are declared, so the folder found here is what --help shows as the
// default. The last resort, the source tree's folder, is returned without a test, so the result
// may name a folder that is not there.
std::string default_content(const char* argv0) {
  return find_content(process_lookup(argv0, VELMORA_DEFAULT_CONTENT_DIR)).dir;
}

// Each subcommand that takes --content writes to the one string passed in, which works because a
// run accepts a single subcommand. CLI11 applies the directory check to a value that was typed,
// not to the default.
void add_content_option(CLI::App* sub, std::string& content) {
  sub->add_option("--content", content,
                  "content folder (default: $VELMORA_CONTENT, else ../share/velmora beside the "
                  "installed executable, else the source tree's content/)")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
}

// A number from `lo` to `hi`: nan and infinity are refused too (a plain range lets nan through,
// and a frame time or a play time of nan or infinity would never end the loop).
CLI::Validator finite_range(double lo, double hi) {
  // CLI11 reads an empty return as success and any other string as the error to print, so the
  // lambda hands back its reason instead of throwing.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double v = 0;
        std::size_t used = 0;
        try {
          // stod stops at the first character it cannot use and puts the count in `used`: "0.5x"
          // gives 0.5 with 3 of 4 characters read, so the size comparison below refuses it. A
          // number too large for a double throws and is refused through used = 0.
          v = std::stod(text, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        if (used != text.size() || !std::isfinite(v) || v < lo || v > hi) {
          std::ostringstream why;
          why << "must be a number from " << lo << " to " << hi << ", not " << text;
          return why.str();
        }
        return "";
      },
      "NUMBER");
}

// A level number, 1 to 20, said so when the text is anything else.
CLI::Validator level_option() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::size_t used = 0;
        int v = 0;
        try {
          v = std::stoi(text, &used);
        } catch (const std::exception&) {
          used = 0;
        }
        // "4.5" reads as 4 with 1 of 3 characters used, so it is refused, not rounded. Text too
        // large for an int throws, which leaves `used` at 0.
        if (used == 0 || used != text.size() || v < 1 || v > 20) {
          return "must be a level number from 1 to 20, not " + text;
        }
        return "";
      },
      "N");
}

// A command line that cannot be read exits 2, as a malformed scenario does; --help and --version
// exit 0. Without a command the message names the commands there are.
int parse_failed(CLI::App& cli, const CLI::ParseError& e, int argc, char** argv) {
  if (e.get_exit_code() == 0) return cli.exit(e);
  // A subcommand was recognised, so the error lies in what follows it: CLI11 prints its own
  // message, and its own exit code is dropped in favour of 2.
  if (!cli.get_subcommands().empty()) {
    cli.exit(e);
    return 2;
  }
  std::string names;
  // Without a filter get_subcommands gives the parsed subcommands, of which there are none here;
  // with a filter that accepts everything it gives the declared ones.
  auto all = cli.get_subcommands([](CLI::App*) { return true; });
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The first name gets no separator, the last gets " or ", those between get a comma: four
    // commands read "play, run, check or map".
    names += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i]->get_name();
  }
  const std::string word = argc > 1 ? argv[1] : "";
  if (word.empty()) {
    std::cerr << "velmora: name a command: " << names;
  } else if (word.starts_with("-")) {
    std::cerr << "velmora: no option " << word << " before the command; name a command: " << names;
  } else {
    std::cerr << "velmora: no command \"" << word << "\"; name one of " << names;
  }
  std::cerr << " (velmora --help says what each does)\n";
  return 2;
}

// The lower bound also rules out zero and negative steps, with which a run counted in frame time
// would never reach its end.
CLI::Option* add_frame_time_option(CLI::App* sub, double& frame_time) {
  return sub->add_option("--frame-time", frame_time, "real seconds per frame, a fixed step")
      ->check(finite_range(0.001, 1.0))
      ->capture_default_str();
}

std::string step_list() {
  std::string out = "Steps (docs/scenarios.md describes them):\n";
  for (auto& [verb, kind] : scenario::default_steps().all()) {
    std::string head = "  " + verb + (kind.usage.empty() ? "" : " " + kind.usage);
    // Pads to 44 columns so that the help texts line up. A longer head is not cut; it pushes its
    // help text to the right, still one space apart.
    if (head.size() < 44) head.resize(44, ' ');
    out += head + " " + kind.help + "\n";
  }
  // This step is written out by hand, after the entries taken from the step table.
  out +=
      "  content DIR                                (first step only) the content folder, "
      "relative to --content\n";
  return out;
}

// The levels run from `from` to `to`, both included. The default is the whole road, and run_cli
// narrows it: --level 7 gives 7 to 7, --from 7 gives 7 to 20.
struct AutopilotChoice {
  bool on = false;     // --autopilot
  bool watch = false;  // --watch
  int from = 1, to = 20;
};

// The content's "store_sync" setting: "each-write" syncs every store write to the disk (a power
// cut then loses nothing either); anything else, or none, commits without a sync (a killed game
// still loses nothing). Read before the store opens, ahead of the rest of the settings.
host::StoreSync store_sync(const std::string& content_dir) {
  try {
    for (const auto& [key, value] :
         content::read_settings(fs::path(content_dir) / "settings.json")) {
      if (key == "store_sync" && value == "each-write") return host::StoreSync::kEachWrite;
    }
  } catch (const content::ContentError&) {
    // The load that follows reports it.
  }
  return host::StoreSync::kOnCommit;
}

// There are three ways through: the autopilot without a window, the autopilot in a window, and a
// player's own game. Returns 1 when the world, the store, the content or the named scene cannot be
// had, and otherwise what the chosen run returns.
int play(const std::string& content_dir, const std::string& store_path,
         front_end::PlayOptions options, int level, const std::string& scene,
         const AutopilotChoice& autopilot) {
  autopilot::RunOptions road;
  road.levels.from = autopilot.from;
  road.levels.to = autopilot.to;
  road.levels.watch_openings = autopilot.watch;
  road.frame_time = options.frame_time;
  road.realtime = options.realtime;
  // Captures by reference, so it must not be called after this function returns. It runs at once
  // under --autopilot, or goes to the front end below as options.headless. In that second case
  // `road` still follows --level: with --level 7 it covers level 7 alone.
  auto run_road = [&] {
    return autopilot::run_road(
        [&](int from) { return autopilot::new_player_world(content_dir, from); }, content_dir, road,
        std::cout);
  };
  if (autopilot.on) {
    // In real time with a display the window shows it (an attract mode); else headless.
    if (!(options.realtime && front_end::window_built() && front_end::has_display())) {
      return run_road();
    }
    std::unique_ptr<host::World> world = autopilot::new_player_world(content_dir, autopilot.from);
    if (!world) return 1;
    // In the window the openings are shown whether or not --watch was given. This must be set
    // before the driver is built from road.levels.
    road.levels.watch_openings = true;
    autopilot::Driver driver(*world, content_dir, road.levels);
    std::vector<autopilot::LevelResult> results;
    driver.on_level_end = [](const autopilot::LevelResult& r) {
      std::cout << autopilot::progress_line(r, 20) << "\n" << std::flush;
    };
    // before_frame goes first, so done() is asked after the driver has acted; false means there is
    // nothing left to play. The driver is held by reference and outlives the play call below.
    options.driver = [&driver] {
      driver.before_frame();
      return !driver.done();
    };
    int code = front_end::play(*world, options);
    std::cout << "\n" << autopilot::summary_table(driver.results());
    // all_of is true for an empty list and knows nothing of levels that were not reached, so the
    // count must match too. Levels 5 to 20 need 20 - 5 + 1 = 16 results; if the run stops after
    // three wins, 3 is not 16 and the exit code is 1.
    bool every = !driver.results().empty() &&
                 static_cast<int>(driver.results().size()) == autopilot.to - autopilot.from + 1 &&
                 std::all_of(driver.results().begin(), driver.results().end(),
                             [](const autopilot::LevelResult& r) { return r.won; });
    // A nonzero code from the front end takes precedence over the result of the levels.
    return code != 0 ? code : every ? 0 : 1;
  }
  options.headless = run_road;
  host::StoreOpenReport report;
  std::unique_ptr<host::UnsavedOverlay> store;
  try {
    // A store that cannot be written does not stop a player from playing: the game plays on in
    // memory and says so, on screen and here. Only a second running copy is refused, since two
    // copies on one store would overwrite each other's progress.
    store = host::open_store_for_play(store_path, &report, store_sync(content_dir));
  } catch (const std::exception& e) {
    std::cerr << "velmora: " << e.what() << "\n";
    return 1;
  }
  if (!report.message.empty()) std::cerr << "velmora: " << report.message << "\n";
  // Taken before the store is moved into the world below. The move passes on ownership and leaves
  // the object where it is, so the reference stays good for as long as the world lives.
  host::UnsavedOverlay& overlay = *store;

  host::World world(std::move(store));
  // Covers a store that already had unsaved progress to report when it was opened; the callback
  // below covers one that fails during play.
  if (!overlay.unsaved().empty()) world.set_notice("Progress is not being saved");
  // The callback holds the world by reference, which works because the world owns the overlay that
  // keeps the callback. The path is copied.
  overlay.on_unsaved([&world, store_path](const std::string& reason) {
    std::cerr << "velmora: the progress store " << store_path << " can no longer be written ("
              << reason << "): the game plays on, but progress made now is not saved.\n";
    world.set_notice("Progress is not being saved");
  });
  // The echo is switched on before the first line is logged, so that stdout gets the build line as
  // well.
  if (options.log) world.log().set_echo(stdout);
  // The first line of every log says which build wrote it.
  world.log().debug(version_line());
  // On a desktop the store pages, the privacy page and the feedback e-mail open with the
  // system's opener.
  auto opener = std::make_shared<android::SystemOpener>();
  opener->set_report([](const std::string& line) { std::cerr << "velmora: " << line << "\n"; });
  android::install_desktop_platform(world, opener);
  // The device clock starts at the machine's time; from here the frame loop moves it on.
  world.device().set_local_time(
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
  try {
    // Unlike the check further down, a problem here ends the run: each one is printed and nothing
    // is played.
    content::load_content(world, content_dir);
  } catch (const content::ContentError& e) {
    for (auto& p : e.problems()) std::cerr << p << "\n";
    return 1;
  }
  // A bad scene is refused when it loads; saying so at start saves a long drive to find out.
  for (auto& p : content::check_content(content_dir)) std::cerr << "warning: " << p << "\n";

  const auto& list = world.build_list();
  // The order of these cases matters. Without a usable first scene the demonstration plays, even
  // when --scene or --level was given. After that a named scene is tried, then a level, then build
  // index 0. Scene and level cannot both be set, since their options exclude each other.
  if (list.empty() || !world.has_scene(list.front())) {
    std::cout << "velmora: the content has no first scene yet; playing the demonstration scene\n";
    register_demo_scene(world);
    world.load_scene(kDemoScene);
  } else if (!scene.empty()) {
    if (!world.has_scene(scene)) {
      std::cerr << "velmora: no scene \"" << scene << "\" in " << content_dir << "\n";
      return 1;
    }
    world.load_scene(scene);
  } else if (level > 0) {
    // Straight onto the road: the level as the level selection would start it.
    world.store().set_int(keys::kSelectedLevelIndex, level - 1);
    world.load_scene(scenes::kGamePlay);
  } else {
    world.load_scene(0);
  }
  return front_end::play(world, options);
}

// Gathers the findings of four checkers into one list before printing, so one run shows them all
// and the total on the last line matches the lines above it. Problems go to stdout, as they are
// this command's result.
int check(const std::string& content_dir) {
  auto problems = content::check_content(content_dir);
  // Built once and shared by the two checks that take an index, and by the totals printed at the
  // end.
  content::ContentIndex index = content::index_content(content_dir);
  for (auto& p : check_game_content(index)) problems.push_back(p);
  for (auto& p : check_screens(index)) problems.push_back(p);
  for (auto& p : autopilot::check_routes(content_dir)) problems.push_back(p);
  for (auto& p : problems) std::cout << p << "\n";
  std::cout << content_dir << ": " << index.scenes.size() << " scene(s), " << index.resources.size()
            << " resource(s), " << problems.size() << " problem(s)\n";
  return problems.empty() ? 0 : 1;
}

// Returns 2 for a name that is no level, like other command line errors, and 1 when the content,
// the map or the picture fails. The name is tested first, so a mistyped one costs no content load.
int draw_map(const std::string& content_dir, const std::string& level, const std::string& out,
             float pixels_per_metre) {
  int number = map::level_number(level);
  if (!number) {
    std::cerr << "velmora map: \"" << level
              << "\" is no level; name one as \"Level 4\" (1 to 20)\n";
    return 2;
  }
  // A store in memory gives the world what it needs without opening the player's progress file.
  host::World world(std::make_unique<host::MemoryStore>());
  try {
    content::load_content(world, content_dir);
    map::LevelMap m = map::map_level(world, number);
    std::string why;
    // `why` carries both kinds of failure: the reason there is no window module, or what
    // write_map_png returns. An empty `why` after this block means that the picture was written.
    if (const front_end::WindowModule* window = front_end::window_module(why)) {
      why = window->write_map_png(m, out, {pixels_per_metre, front_end::find_font()});
    }
    if (!why.empty()) {
      std::cerr << "velmora map: " << why << "\n";
      return 1;
    }
    std::cout << out << ": " << m.level << ", " << m.items.size() << " boxes, x " << m.min_x
              << " to " << m.max_x << " m, z " << m.min_z << " to " << m.max_z << " m\n";
  } catch (const content::ContentError& e) {
    for (auto& p : e.problems()) std::cerr << p << "\n";
    return 1;
  } catch (const map::MapError& e) {
    std::cerr << "velmora map: " << e.what() << "\n";
    return 1;
  }
  // Errors logged while the level was loaded and placed are shown after the picture is written.
  // They do not change the exit code.
  for (auto& line : world.log().lines()) {
    if (line.level == host::LogLine::Level::kError) std::cerr << "log: " << line.text << "\n";
  }
  return 0;
}

}  // namespace

// The locals below must be declared, with their defaults, before the options that bind to them:
// CLI11 keeps references, and capture_default_str copies the value of that moment into the help.
// Parsing then overwrites those that were given.
int run_cli(int argc, char** argv, const CliOptions& options) {
  CLI::App cli{
      "Velmora, a driving game of parking, loading and delivery missions.\n"
      "Plays in a window or in the terminal, runs scenarios (the game's end-to-end tests and\n"
      "replayable bug reports), and checks the content files."};
  // Exactly one subcommand is required, so after the parse the dispatch at the end can test three
  // of them and take the fourth for granted.
  cli.require_subcommand(1);
  cli.set_version_flag("--version", version_line(), "print the version and the commit built from");

  std::string content_dir = default_content(argc > 0 ? argv[0] : nullptr);
  std::string store_path = host::default_store_path();
  // Serves the run command only; play keeps its step in play_options.
  double frame_time = 1.0 / 60.0;
  std::string scenario_file;
  bool echo_log = false;

  front_end::PlayOptions play_options;
  CLI::App* play_cmd = cli.add_subcommand(
      "play",
      "Plays from build index 0. With a display ($DISPLAY or $WAYLAND_DISPLAY) it opens a window: "
      "arrow keys or W A S D drive, space is the handbrake, click a button (or press its number), "
      "Esc quits. Without one, or with --console, it plays in the terminal: it prints what is on "
      "screen and reads commands (help lists them). When standard input is no terminal and no "
      "command comes from it within 2 s, nobody is there to play: the autopilot plays the whole "
      "road (with --seconds, the game plays alone that long, its log printed as it is written). "
      "While the content has no first scene, it plays a small demonstration scene "
      "instead.");
  add_content_option(play_cmd, content_dir);
  play_cmd->add_option("--store", store_path, "the progress store file")->capture_default_str();
  add_frame_time_option(play_cmd, play_options.frame_time);
  play_cmd
      ->add_option("--seconds", play_options.seconds, "how long to play headless, in frame time")
      ->check(finite_range(0, 1e6))
      ->capture_default_str();
  play_cmd->add_flag("--console", play_options.console, "play in the terminal, display or not");
  play_cmd->add_flag("--realtime", play_options.realtime,
                     "in the terminal, the game runs on at its frame time while you type, "
                     "instead of a command at a time; the autopilot plays at its frame time "
                     "(in the window when there is a display: an attract mode)");
  AutopilotChoice autopilot_choice;
  play_cmd->add_flag("--autopilot", autopilot_choice.on,
                     "the autopilot plays the whole road as a player does (the buttons, the "
                     "driving controls, each level's route in content/routes), headless and as "
                     "fast as it goes unless --realtime; a line per level, a table, exit 0 only "
                     "when every level was won. What play does with no display and no commands");
  play_cmd->add_flag("--watch", autopilot_choice.watch,
                     "with the autopilot: watch each level's opening instead of pressing Skip");
  // 0 stands for "not given" here and in `level`, which is unambiguous because level_option
  // refuses anything below 1.
  int from_level = 0;
  play_cmd->add_flag("--log", play_options.log,
                     "print the game's log as it is written (in the terminal it stays off the "
                     "screen otherwise)");
  play_cmd->add_option("--screenshot", play_options.screenshot,
                       "play --seconds of frames as fast as they draw, save the last frame as a "
                       "PNG picture (1280x720) there and close; needs a display (Xvfb will do)");
  int level = 0;
  play_cmd
      ->add_option("--level", level,
                   "start level N (1-20) in the gameplay scene instead of the first scene")
      ->check(level_option());
  std::string scene;
  // excludes looks the other option up by name and throws when it does not exist yet, so --level
  // has to be added before --scene, and both before --from.
  play_cmd
      ->add_option("--scene", scene,
                   "start in the scene of that name (\"Practice Yard\") instead of the first")
      ->excludes("--level");
  play_cmd
      ->add_option("--from", from_level, "with the autopilot: start at level N (1-20), go on to 20")
      ->check(level_option())
      ->excludes("--level")
      ->excludes("--scene");

  CLI::App* run_cmd = cli.add_subcommand(
      "run",
      "Runs a scenario file headless: one step a line. Prints a line per check and "
      "\"N passed, N failed\"; exits 1 at the first failed check, 2 when the file has malformed "
      "steps (nothing runs then). The store is fresh and in memory unless the scenario names a "
      "file.");
  run_cmd->add_option("--scenario", scenario_file, "the scenario file")
      ->required()
      ->check(CLI::ExistingFile);
  add_content_option(run_cmd, content_dir);
  add_frame_time_option(run_cmd, frame_time);
  run_cmd->add_flag("--log", echo_log, "print the game's log as it is written");
  run_cmd->footer(step_list());

  CLI::App* check_cmd = cli.add_subcommand(
      "check",
      "Reads every content file (build list, settings, scenes, resources) and lists every "
      "problem, each naming the file, the object and the field. Exits 1 when there is one.");
  add_content_option(check_cmd, content_dir);

  std::string map_level_name, map_out;
  // 0 means that no scale was given. --scale itself starts at 0.01, so a typed value cannot be
  // mistaken for it.
  float map_scale = 0;
  CLI::App* map_cmd = cli.add_subcommand(
      "map",
      "Draws a level from above for its author, to scale with a metre grid: the ground, the "
      "solids (lighter the higher), the vehicles, the triggers with their tags (dashed: shown "
      "later in the level), the collectibles and the cameras. The level is placed as a run "
      "places it, its \" New\" content too. Writes a PNG.");
  map_cmd->add_option("level", map_level_name, "the level, as \"Level 4\"")->required();
  map_cmd->add_option("--out", map_out, "the PNG file to write")->required();
  map_cmd->add_option("--scale", map_scale, "pixels per metre (default: fits about 1800 pixels)")
      ->check(finite_range(0.01, 1000));
  add_content_option(map_cmd, content_dir);

  try {
    // --help and --version end up in the catch below too, since CLI11 reports them as exceptions
    // with exit code 0.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parse_failed(cli, e, argc, argv);
  }

  host::ClassRegistry& registry = host::ClassRegistry::global();
  register_all_components(registry);
  // The hook is optional, and calling an empty std::function would throw. Its classes go into the
  // same global registry, after the game's own.
  if (options.extra_components) options.extra_components(registry);

  play_options.content = content_dir;
  if (*play_cmd) {
    // Counting the option tells a typed --seconds from the default, even when both have the same
    // value.
    play_options.seconds_given = play_cmd->count("--seconds") > 0;
    // --level and --from exclude each other, so at most one of these two lines applies. --level
    // sets both ends; --from leaves the end at 20.
    if (level > 0) autopilot_choice.from = autopilot_choice.to = level;
    if (from_level > 0) autopilot_choice.from = from_level;
    // Both options would have no effect on a player's own game, so they are refused instead of
    // being ignored. The count is used because it also works for --watch, a flag with no value to
    // compare.
    for (const char* only : {"--from", "--watch"}) {
      if (play_cmd->count(only) > 0 && !autopilot_choice.on) {
        std::cerr << "velmora: " << only << " is for the autopilot (--autopilot)\n";
        return 2;
      }
    }
    if (play_options.console && !play_options.screenshot.empty()) {
      std::cerr << "velmora: --screenshot draws the window; leave out --console\n";
      return 2;
    }
    // play's autopilot branches never look at the scene, so the combination is turned down here.
    if (!scene.empty() && autopilot_choice.on) {
      std::cerr << "velmora: the autopilot plays from the first scene, not from --scene\n";
      return 2;
    }
    return play(content_dir, store_path, play_options, level, scene, autopilot_choice);
  }
  if (*check_cmd) return check(content_dir);
  if (*map_cmd) return draw_map(content_dir, map_level_name, map_out, map_scale);
  // Only the run command is left at this point. The registry is passed explicitly, so scenarios
  // see the extra classes too.
  scenario::RunOptions run;
  run.content_root = content_dir;
  run.frame_time = frame_time;
  run.echo_log = echo_log;
  run.registry = &registry;
  return scenario::run_file(scenario_file, run, std::cout);
}

}  // namespace app
