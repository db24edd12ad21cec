/*
 * Writes small content folders to a temporary place and checks how they are read, both when they
 * are good and when they are broken. The same files go through two routes: check_content returns a
 * list of problems, while load_content prepares a world and throws ContentError if it cannot.
 * After that, scenes and resources are parsed when the world is asked for them, and a bad one is
 * refused without an exception. A small test component supplies fields of many kinds and two
 * operations, so that each kind of value, reference and binding can be got right or wrong. Files
 * must be written before the call that reads them.
 */
#include "platform/content/content_loader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace {

namespace fs = std::filesystem;

// Says when it is created, so a test can tell whether anything of a scene ran.
class Gadget : public host::Component {
 public:
  HOST_COMPONENT(Gadget)
  static void describe(host::Describer<Gadget>& d) {
    // The names given here are the keys a content file uses under "fields"; a key that is not
    // described, such as "colour", is refused as an unknown field.
    d.field("count", &Gadget::count);
    d.field("speed", &Gadget::speed);
    d.field("title", &Gadget::title);
    d.field("on", &Gadget::on);
    d.field("offset", &Gadget::offset);
    d.field("target", &Gadget::target);
    // A reference to a component is written as the path of its object. That object must carry a
    // Text, or the scene is refused even though the path itself matches.
    d.field("label", &Gadget::label);
    d.field("numbers", &Gadget::numbers);
    d.field("items", &Gadget::items);
    // Bindings and animator events find operations by these names. The number of arguments is
    // checked as well: Go takes none and Take takes one, so a binding to Take without arguments is
    // refused at load.
    d.op("Go", &Gadget::Go);
    d.op("Take", &Gadget::Take);
  }
  int count = 0;
  float speed = 0;
  std::string title;
  bool on = false;
  host::Vec3 offset{};
  host::Ref<host::GameObject> target;
  host::Ref<host::Text> label;
  std::vector<int> numbers;
  host::RefList<host::GameObject> items;

  // The log line carries the object's path, which lets a test prove that no gadget of a refused
  // scene was created.
  void on_created() override { world().log().debug("created " + game_object().path()); }
  void Go() {}
  // Adds instead of assigning, so a test can tell a call from the value loaded: 7 from the file
  // and a press with 5 give 12.
  void Take(int n) { count += n; }
};

class ContentTest : public ::testing::Test {
 protected:
  // Also called by hand from the loop over hostile files, to start each case in a new folder. A
  // caller doing so must delete the old folder first, because root_ is overwritten here and
  // TearDown removes only the last one.
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("velmora-content-test-" + std::to_string(rd()));
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "resources");
    // The classes go into the fixture's own registry, which every content call here is given, so
    // Gadget does not have to be in the global one.
    host::register_host_components(registry_);
    registry_.add<Gadget>();
    // The scene known to load. Tests stand on it to see whether a refused scene leaves the current
    // one in place.
    write("scenes/Good.json",
          R"({"objects": [{"name": "Keeper", "components": [{"class": "Gadget"}]}]})");
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& rel, const std::string& text) {
    fs::path p = root_ / rel;
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read at once. Writing the same path again replaces the old text.
    std::ofstream(p) << text;
  }

  // Loads "Good", then tries `scene`; returns the refusal the world recorded ("" when it loaded).
  std::string load_after_good(host::World& world, const std::string& scene) {
    content::load_content(world, root_, registry_);
    world.load_scene("Good");
    // Asking for a scene and having it active are separate: the world is stepped before the active
    // scene is looked at, here and after the second request.
    world.step(1.0 / 60);
    EXPECT_EQ(world.active_scene().name, "Good");
    world.load_scene(scene);
    world.step(1.0 / 60);
    world.step(1.0 / 60);
    // Success is judged by the active scene's name, so the scene asked for must not itself be
    // called "Good".
    if (world.active_scene().name == scene) return "";
    return world.last_load_error();
  }

  fs::path root_;
  host::ClassRegistry registry_;
  host::World world_;
};

// One scene: Canvas with Panel (a Gadget, whose fields the case fills), Label (a Text) and Play (a
// Button, whose binding the case writes).
std::string scene_with(const std::string& gadget_fields, const std::string& bindings = "[]",
                       const std::string& gadget_class = "Gadget") {
  return R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Panel", "components": [{"class": ")" +
         gadget_class + R"(", "fields": )" + gadget_fields + R"(}]},
      {"name": "Label", "components": [{"class": "Text"}]},
      {"name": "Play", "components": [{"class": "Button", "fields": {"on_press": )" +
         bindings + R"(}}]}
    ]}]})";
}

struct BadCase {
  // Shown by SCOPED_TRACE when a check fails, to tell which case it was.
  const char* kind;
  std::string text;
  const char* object;  // the object path the message must name
  const char* field;   // and the field
  // A part of the message that gives the reason; the rest of the wording is free to change.
  const char* detail;
};

TEST_F(ContentTest, BadSceneIsRefusedNamingFileObjectAndFieldAndTheOldSceneStays) {
  // References are full paths from a root object, so "Panel" matches nothing while "Canvas/Panel"
  // does. In the case of the open string, the 5000 letters run on into the template's own text
  // until its next line break, which is why the parser complains about a line feed. Where a case
  // has two bindings or events, the first is good, so the index [1] shows that the right entry is
  // blamed.
  const std::vector<BadCase> cases = {
      {"malformed JSON", scene_with(R"({"count": 3,, "speed": 1})"), "Canvas/Panel",
       "components[0].fields.count", "malformed JSON"},
      {"malformed JSON: the parser's reason shows", scene_with(R"({"count": 3,, "speed": 1})"),
       "Canvas/Panel", "components[0].fields.count",
       "malformed JSON: parse error at line 2, column 82: syntax error while parsing object key - "
       "unexpected ','; expected string literal"},
      {"malformed JSON: a long string left open is cut after the reason",
       scene_with(R"({"title": ")" + std::string(5000, 'a')), "Canvas/Panel",
       "components[0].fields.title",
       "invalid string: control character U+000A (LF) must be escaped"},
      {"unknown component", scene_with("{}", "[]", "Gizmo"), "Canvas/Panel", "components[0] Gizmo",
       "unknown component class"},
      {"unknown field", scene_with(R"({"colour": 3})"), "Canvas/Panel", "Gadget.colour",
       "unknown field"},
      {"wrong type: text for an int", scene_with(R"({"count": "three"})"), "Canvas/Panel",
       "Gadget.count", "expected an integer"},
      {"wrong type: fraction for an int", scene_with(R"({"count": 2.5})"), "Canvas/Panel",
       "Gadget.count", "expected an integer"},
      {"wrong type: number for a vector", scene_with(R"({"offset": 1})"), "Canvas/Panel",
       "Gadget.offset", "expected [x, y, z]"},
      {"wrong type: list entry", scene_with(R"({"numbers": [1, "two"]})"), "Canvas/Panel",
       "Gadget.numbers", "entry 1"},
      {"wrong type: object without the component",
       scene_with(R"({"label": {"ref": "Canvas/Panel"}})"), "Canvas/Panel", "Gadget.label",
       "has no component"},
      {"reference that matches nothing", scene_with(R"({"target": {"ref": "Canvas/Nowhere"}})"),
       "Canvas/Panel", "Gadget.target", "\"Canvas/Nowhere\" matches nothing"},
      {"reference in a list", scene_with(R"({"items": [{"ref": "Canvas"}, {"ref": "Panel"}]})"),
       "Canvas/Panel", "Gadget.items", "\"Panel\" matches nothing"},
      {"reference to a missing resource", scene_with(R"({"target": {"resource": "Props/None"}})"),
       "Canvas/Panel", "Gadget.target", "no resource file"},
      {"binding to an operation the class lacks",
       scene_with("{}", R"([[{"ref": "Canvas/Panel"}, "Gadget", "Fly"]])"), "Canvas/Play",
       "Button.on_press[0]", "Gadget has no operation \"Fly\""},
      {"binding to a component the target lacks",
       scene_with("{}", R"([[{"ref": "Canvas/Label"}, "Gadget", "Go"]])"), "Canvas/Play",
       "Button.on_press[0]", "has no component \"Gadget\""},
      {"binding with the wrong number of arguments",
       scene_with("{}", R"([[{"ref": "Canvas/Panel"}, "Gadget", "Go"],
                            [{"ref": "Canvas/Panel"}, "Gadget", "Take"]])"),
       "Canvas/Play", "Button.on_press[1]", "takes 1 argument(s), the binding gives 0"},
      {"binding to a target that matches nothing",
       scene_with("{}", R"([[{"ref": "Canvas/Gone"}, "Gadget", "Go"]])"), "Canvas/Play",
       "Button.on_press", "\"Canvas/Gone\" matches nothing"},
      {"animator event calling an operation the class lacks",
       R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel",
           "components": [{"class": "Gadget"}, {"class": "AnimatorState", "fields": {"name": "Show",
             "events": [[1.5, {"ref": "Canvas/Panel"}, "Gadget", "Go"],
                        [2, {"ref": "Canvas/Panel"}, "Gadget", "Fly"]]}}]}]}]})",
       "Canvas/Panel", "AnimatorState.events[1]", "Gadget has no operation \"Fly\""},
      {"unknown object key",
       R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", "activ": false}]}]})",
       "Canvas/Panel", "activ", "unknown key"},
      {"bad transform",
       R"({"objects": [{"name": "Canvas", "children": [{"name": "Panel", "position": [1, 2]}]}]})",
       "Canvas/Panel", "position", "expected [x, y, z]"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // A new world for each case, so neither the log nor the last error can come from an earlier
    // one. The file is simply overwritten.
    host::World world;
    write("scenes/Bad.json", c.text);
    std::string error = load_after_good(world, "Bad");
    EXPECT_NE(error.find((root_ / "scenes" / "Bad.json").string()), std::string::npos) << error;
    // The separators on both sides pin the whole path: a message about "Canvas" or about something
    // below "Canvas/Panel" would not pass for "Canvas/Panel".
    EXPECT_NE(error.find(std::string(": ") + c.object + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_NE(error.find(c.detail), std::string::npos) << error;
    EXPECT_EQ(world.active_scene().name, "Good");
    // Shows that creation does get logged, without which the next check would prove nothing.
    EXPECT_TRUE(world.log().contains("created Keeper"));
    // Matches as a fragment, so "created Canvas/Panel" would be caught too. The scene has to be
    // checked as a whole before its first component is created.
    EXPECT_FALSE(world.log().contains("created Canvas")) << "something of the refused scene ran";
  }
}

TEST_F(ContentTest, FillsObjectsFieldsReferencesAndBindings) {
  // Inside a resource, paths start at the name of its own root object, hence "Crate/Lid".
  write("resources/Props/Crate.json",
        R"({"object": {"name": "Crate", "children": [{"name": "Lid"}],
            "components": [{"class": "Gadget", "fields": {"target": {"ref": "Crate/Lid"}}}]}})");
  // References run both ways through the file: Play's binding names Panel, which comes later, and
  // Panel names Canvas, which comes earlier. They can therefore be resolved only once all the
  // objects are known.
  write("scenes/Full.json", R"({"objects": [
    {"name": "Canvas", "tag": "UI", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [{"name": "Label", "active": false, "components": [{"class": "Text", "fields": {"text": "Hi"}}]},
                  {"name": "Play", "components": [{"class": "Button", "fields": {"on_press": [
                      [{"ref": "Panel"}, "Gadget", "Take", [5]]]}}]}]},
    {"name": "Panel", "components": [{"class": "Gadget", "enabled": false, "fields": {
      "count": 7, "speed": 2.5, "title": "T", "on": true, "offset": [1, 0, -1],
      "target": {"ref": "Canvas"}, "label": {"ref": "Canvas/Label"}, "numbers": [4, 5],
      "items": [{"ref": "Canvas/Play"}, null]}}]}
  ]})");
  write("build_list.json", R"(["Good", "Full"])");
  write("settings.json", R"({"store_page": "https://example.org/app"})");
  content::load_content(world_, root_, registry_);
  EXPECT_EQ(world_.build_list(), (std::vector<std::string>{"Good", "Full"}));
  EXPECT_EQ(world_.settings().get_or("store_page", ""), "https://example.org/app");

  // Loads by position in the build list, counted from 0, so 1 is "Full".
  world_.load_scene(1);
  world_.step(1.0 / 60);
  ASSERT_EQ(world_.active_scene().name, "Full") << world_.last_load_error();
  host::GameObject* canvas = world_.find_path("Canvas");
  // The label is inactive, and finding it by path must still work.
  host::GameObject* label = world_.find_path("Canvas/Label");
  host::GameObject* panel = world_.find_path("Panel");
  ASSERT_TRUE(canvas && label && panel);
  EXPECT_EQ(canvas->tag(), "UI");
  EXPECT_EQ(canvas->local_position(), (host::Vec3{1, 2, 3}));
  EXPECT_NEAR(canvas->local_euler().y, 90, 1e-3);
  EXPECT_EQ(canvas->local_scale(), (host::Vec3{2, 2, 2}));
  EXPECT_FALSE(label->active_self());
  EXPECT_EQ(label->get_component<host::Text>()->text, "Hi");

  auto* g = panel->get_component<Gadget>();
  ASSERT_TRUE(g);
  EXPECT_FALSE(g->enabled());
  EXPECT_EQ(g->count, 7);
  EXPECT_FLOAT_EQ(g->speed, 2.5f);
  EXPECT_EQ(g->title, "T");
  EXPECT_TRUE(g->on);
  EXPECT_EQ(g->offset, (host::Vec3{1, 0, -1}));
  EXPECT_EQ(g->target.try_get(), canvas);
  EXPECT_EQ(g->label.try_get(), label->get_component<host::Text>());
  EXPECT_EQ(g->numbers, (std::vector<int>{4, 5}));
  // The null entry keeps its place: the list has two entries, and the second one is empty instead
  // of being dropped.
  ASSERT_EQ(g->items.size(), 2u);
  EXPECT_EQ(g->items.try_at(0), world_.find_path("Canvas/Play"));
  EXPECT_EQ(g->items.try_at(1), nullptr);

  // The binding runs with its arguments even on a disabled component: a press calls by name.
  auto* play = world_.find_path("Canvas/Play")->get_component<host::Button>();
  EXPECT_TRUE(play->press());
  // The 7 from the file plus the 5 from the binding.
  EXPECT_EQ(g->count, 12);

  // A resource's references point inside it, and an instance's inside the instance.
  host::GameObject* crate = world_.load_resource("Props/Crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->get_component<Gadget>()->target.try_get(), crate->find_child("Lid"));
  // Had the reference been copied as it was, the copy would point at the lid of the loaded crate.
  host::GameObject& copy = world_.instantiate(*crate);
  EXPECT_EQ(copy.get_component<Gadget>()->target.try_get(), copy.find_child("Lid"));
}

TEST_F(ContentTest, BadResourceIsRefusedWithFileObjectAndField) {
  // The reference would have to read "Level 1/Marker", because paths in a resource begin with the
  // root's name even for an object that refers to itself.
  write("resources/Levels/Level 1.json",
        R"({"object": {"name": "Level 1", "children": [{"name": "Marker", "components": [
            {"class": "Gadget", "fields": {"target": {"ref": "Marker"}}}]}]}})");
  // The broken resource does not stop this call; it is refused only when it is asked for below.
  content::load_content(world_, root_, registry_);
  EXPECT_EQ(world_.load_resource("Levels/Level 1"), nullptr);
  std::string file = (root_ / "resources" / "Levels" / "Level 1.json").string();
  EXPECT_TRUE(
      world_.log().contains(file + ": Level 1/Marker: Gadget.target: reference \"Marker\""));
}

TEST_F(ContentTest, CheckListsEveryProblemOfEveryFile) {
  write("scenes/Bad.json", scene_with(R"({"count": "x", "title": 3})"));
  write("resources/Broken.json", R"({"object": {"name": "B", "components": [{"class": "Nope"}]}})");
  write("build_list.json", R"(["Good", "Missing"])");
  write("settings.json", R"({"a": "1", "b": 2})");
  auto problems = content::check_content(root_, registry_);
  // Captures the list by reference and looks for a fragment, so the folder in front of each file
  // name does not matter.
  auto has = [&](const std::string& fragment) {
    for (auto& p : problems) {
      if (p.find(fragment) != std::string::npos) return true;
    }
    return false;
  };
  // Two from Bad.json, whose second wrong field is reported along with the first, and one each
  // from Broken.json, the build list and the settings. The exact count also shows that Good.json
  // adds none and that nothing is reported twice.
  EXPECT_EQ(problems.size(), 5u);
  EXPECT_TRUE(has("Bad.json: Canvas/Panel: Gadget.count: expected an integer"));
  EXPECT_TRUE(has("Bad.json: Canvas/Panel: Gadget.title: expected a string"));
  EXPECT_TRUE(has("Broken.json: B: components[0] Nope"));
  EXPECT_TRUE(has("build_list.json: (top): [1]: no scene file"));
  EXPECT_TRUE(has("settings.json: (top): b: expected a string"));
  // A root that does not exist is a problem in itself, not an empty and therefore valid content
  // folder.
  EXPECT_TRUE(content::check_content(root_ / "nothing here", registry_).size() == 1);
}

TEST_F(ContentTest, MalformedBuildListOrSettingsStopTheLoad) {
  write("build_list.json", R"(["Good", 3])");
  // Caught by hand because the message matters here: it has to name the file and the index of the
  // bad entry, counted from 0.
  try {
    content::load_content(world_, root_, registry_);
    FAIL() << "a build list with a number in it was read";
  } catch (const content::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("build_list.json: (top): [1]: expected a scene name"),
              std::string::npos);
  }
  // The build list is made valid again, so the exception below can come only from the settings,
  // whose text breaks off after the colon.
  write("build_list.json", R"(["Good"])");
  write("settings.json", R"({"a": )");
  EXPECT_THROW(content::load_content(world_, root_, registry_), content::ContentError);
}

TEST_F(ContentTest, ResourceThatRefersToItselfIsRefusedNotBuiltForever) {
  // Building the resource needs its target, which is the same resource again; without a guard this
  // would never end.
  write(
      "resources/Loop.json",
      R"({"object": {"name": "Loop", "components": [{"class": "Gadget", "fields": {"target": {"resource": "Loop"}}}]}})");
  content::load_content(world_, root_, registry_);
  EXPECT_EQ(world_.load_resource("Loop"), nullptr);
  EXPECT_TRUE(world_.log().contains("refers to itself"));
}

// Content files may come from anyone (a level attached to a bug report): whatever a file holds,
// every reader reports a problem naming the file, and nothing aborts, hangs or eats the memory.
struct HostileCase {
  const char* name;
  const char* file;  // relative to the content root
  // A function, so that a text of many megabytes is built only when its case runs.
  std::function<std::string()> text;
  const char* detail;  // what the problem must say
};

// Puts the brackets in place of the numbers list, so depth 2 gives "[[]]". The JSON is well formed
// at any depth, which leaves the nesting itself as the only thing to object to.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "[";
    close += "]";
  }
  return R"({"objects": [{"name": "Deep", "components": [{"class": "Gadget", "fields": {"numbers": )" +
         open + close + "}}]}]}";
}

TEST_F(ContentTest, HostileFilesAreProblemsNeverCrashesOrHangs) {
  const std::string huge(4u << 20, 'x');  // within the size limit, far too long to show
  // 1e309 is beyond the largest double, about 1.8e308, so it counts as malformed although its
  // syntax is right. The sizes sit on both sides of the 16 MiB limit: 20 MiB is refused for its
  // size, while 4 MiB gets through to the checks on the value. Lambdas that use the long text hold
  // it by reference, so it must outlive the table.
  const HostileCase cases[] = {
      {"number too large in a scene", "scenes/Num.json",
       [] { return scene_with(R"({"speed": 1e309})"); }, "malformed JSON"},
      {"number too large in the build list", "build_list.json", [] { return "[1e309]"; },
       "malformed JSON"},
      {"number too large in the settings", "settings.json", [] { return R"({"a": 1e309})"; },
       "malformed JSON"},
      {"number too large in a resource", "resources/Num.json",
       [] { return R"({"object": {"name": "N", "position": [1e309, 0, 0]}})"; }, "malformed JSON"},
      {"nesting far too deep", "scenes/Deep.json", [] { return nested(100000); },
       "nested more than"},
      {"a file of 20 MB", "scenes/Big.json",
       [] { return R"({"objects": [{"name": ")" + std::string(20u << 20, 'n') + R"("}]})"; },
       "more than the 16 MiB"},
      {"a value of 4 MB", "scenes/Long.json",
       [&] { return R"({"objects": [{"name": "L", "position": ")" + huge + R"("}]})"; },
       "characters)"},
      {"a reference of 4 MB", "scenes/Ref.json",
       [&] { return scene_with(R"({"target": {"ref": ")" + huge + R"("}})"); }, "characters)"},
      {"a name of 4 MB", "scenes/Name.json",
       [&] { return R"({"objects": [{"name": ")" + huge + R"("}]})"; }, "longer than"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the folder before SetUp picks another, so each case has one bad file and nothing left
    // from the case before.
    fs::remove_all(root_);
    SetUp();
    write(c.file, c.text());
    std::vector<std::string> problems = content::check_content(root_, registry_);
    // One bad file gives one problem and no others that follow from it. Stopping here on a
    // mismatch also protects the access to the first entry below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(fs::path(c.file).filename().string()), std::string::npos)
        << problems[0].substr(0, 300);
    EXPECT_NE(problems[0].find(c.detail), std::string::npos) << problems[0].substr(0, 300);
    // Bounds the message even when the offending value has 4 million characters, so a long value
    // has to be cut when it is quoted.
    EXPECT_LT(problems[0].size(), 600u);
    // Playing the content: the build list and settings stop the load with the same problem;
    // a scene or resource is refused when it loads.
    host::World world;
    world.log().set_echo(nullptr);
    // Two ways to be refused, depending on the file. A bad build list or settings file makes
    // load_content throw, so the last branch is reached only when one was wrongly accepted. A bad
    // scene or resource passes that call and is refused when it is loaded by its name, which is
    // the file name without folder and extension.
    try {
      content::load_content(world, root_, registry_);
      if (std::string(c.file).starts_with("scenes/")) {
        EXPECT_NE(load_after_good(world, fs::path(c.file).stem().string()), "");
      } else if (std::string(c.file).starts_with("resources/")) {
        EXPECT_EQ(world.load_resource(fs::path(c.file).stem().string()), nullptr);
      } else {
        ADD_FAILURE() << "loaded";
      }
    } catch (const content::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos);
    }
  }
}

TEST_F(ContentTest, OnlyRegularFilesAreReadAndUnreadableFoldersAreProblems) {
  // A FIFO would block the reader for ever; /dev/zero would fill the memory.
  ASSERT_EQ(mkfifo((root_ / "scenes" / "Pipe.json").c_str(), 0600), 0);
  // The link has an ordinary name, so the reader has to judge what it leads to, not the directory
  // entry.
  fs::create_symlink("/dev/zero", root_ / "resources" / "Zero.json");
  // A folder with the name of a content file, placed one level down to show that subfolders are
  // searched as well.
  fs::create_directories(root_ / "resources" / "Levels" / "Level 3.json");
  std::vector<std::string> problems = content::check_content(root_, registry_);
  // Reads the list through a reference, so after problems is assigned again below it searches the
  // new result.
  auto has = [&](const std::string& fragment) {
    for (auto& p : problems) {
      if (p.find(fragment) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Pipe.json: (top): (file): is not a regular file"));
  EXPECT_TRUE(has("Zero.json: (top): (file): is not a regular file"));
  EXPECT_TRUE(has("Level 3.json: (top): (file): is a folder, not a file"));
  // With such entries in the tree the load itself stops, whereas a regular scene file with bad
  // text is refused only when that scene is loaded.
  EXPECT_THROW(content::load_content(world_, root_, registry_), content::ContentError);

  // A folder that cannot be listed (root ignores modes: then it is only checked as non-root).
  if (geteuid() != 0) {
    fs::remove(root_ / "scenes" / "Pipe.json");
    fs::permissions(root_ / "resources", fs::perms::none);
    problems = content::check_content(root_, registry_);
    // Restored before the result is checked, because TearDown could not delete the tree while the
    // folder is closed to its owner.
    fs::permissions(root_ / "resources", fs::perms::owner_all);
    EXPECT_TRUE(has("cannot be listed"));
  }
}

}  // namespace
