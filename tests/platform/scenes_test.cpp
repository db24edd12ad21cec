// Scenes: the build list, loading by name or index at the end of the frame, unloading that ends
// the old scene's delayed calls and sequences, objects that survive scene changes, and
// background loads whose activation is held.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// Keeps a delayed call and a sequence going, and counts what of them still runs.
class Busy : public host::Component {
 public:
  HOST_COMPONENT(Busy)
  static void describe(host::Describer<Busy>& d) {
    d.op("Ring", &Busy::Ring);
    d.sequence("Loop", &Busy::Loop);
  }
  int rings = 0;
  int loops = 0;
  void Ring() {
    ++rings;
    note(*this, "ring");
  }
  host::Sequence Loop() {
    for (;;) {
      co_await host::next_frame();
      ++loops;
      note(*this, "loop");
    }
  }
  void on_start() override {
    invoke_repeating("Ring", 0.25, 0.25);
    start_sequence("Loop", Loop());
  }
};

// Asks to survive scene changes from its first callback, as the game's managers do.
class Keeper : public host::Component {
 public:
  HOST_COMPONENT(Keeper)
  static void describe(host::Describer<Keeper>&) {}
  void on_created() override { world().keep_across_scenes(game_object()); }
};

// Shows another object of its scene from its hidden hook, as a menu that opens a panel on close.
class Revealer : public host::Component {
 public:
  HOST_COMPONENT(Revealer)
  static void describe(host::Describer<Revealer>& d) { d.field("Panel", &Revealer::Panel); }
  host::Ref<host::GameObject> Panel;
  void on_hidden() override {
    if (auto* p = Panel.try_get()) p->set_active(true);
  }
};

// A loading screen that starts the next background load as soon as it is shown.
class LoadOnShow : public host::Component {
 public:
  HOST_COMPONENT(LoadOnShow)
  static void describe(host::Describer<LoadOnShow>&) {}
  static inline std::shared_ptr<host::AsyncLoad> next;
  void on_shown() override { next = world().load_scene_async("Level"); }
};

class Scenes : public HostTest {
 protected:
  Scenes() {
    world.register_scene("Menu", [](host::World& w) {
      w.create_object("M1").add_component<Probe>();
      w.create_object("M2").add_component<Probe>();
    });
    world.register_scene("Level", [](host::World& w) {
      w.create_object("L1").add_component<Probe>();
      w.create_inactive("LHidden").add_component<Probe>();
    });
    world.register_scene("Broken", [](host::World& w) {
      w.create_object("B1").add_component<Probe>();
      throw std::runtime_error("content missing");
    });
    world.set_build_list({"Menu", "Level"});
  }
  void load(const char* name) {
    world.load_scene(name);
    frames(1);
  }
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndReplacesTheOldScene) {
  load("Menu");
  EXPECT_EQ(world.active_scene().name, "Menu");
  EXPECT_EQ(world.active_scene().build_index, 0);
  host::Ref<host::GameObject> m1(world.find("M1"));
  frames(1);
  journal().clear();

  world.load_scene("Level");
  EXPECT_EQ(world.active_scene().name, "Menu");
  EXPECT_TRUE(m1.valid());
  frames(1);
  EXPECT_EQ(world.active_scene().name, "Level");
  EXPECT_EQ(world.active_scene().build_index, 1);
  EXPECT_FALSE(m1.valid());
  EXPECT_EQ(world.find("M1"), nullptr);
  // Every component of the old scene is hidden before any is destroyed; then the new one comes.
  EXPECT_EQ(journal(), (Events{"M1.hidden", "M2.hidden", "M1.destroyed", "M2.destroyed",
                               "L1.created", "L1.shown"}));
}

TEST_F(Scenes, LoadByBuildIndex) {
  world.load_scene(1);
  frames(1);
  EXPECT_EQ(world.active_scene().name, "Level");
  EXPECT_NE(world.find("L1"), nullptr);
}

TEST_F(Scenes, UnknownSceneOrIndexOrFailingBuilderIsALoggedErrorAndTheSceneStays) {
  load("Menu");
  struct Case {
    const char* what;
    std::function<void(host::World&)> request;
    const char* error;
  };
  const Case cases[] = {
      {"name", [](host::World& w) { w.load_scene("Nowhere"); }, "Nowhere"},
      {"index", [](host::World& w) { w.load_scene(7); }, "7"},
      {"background", [](host::World& w) { w.load_scene_async("Nowhere"); }, "Nowhere"},
      {"builder", [](host::World& w) { w.load_scene("Broken"); }, "content missing"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    world.log().clear();
    k.request(world);
    frames(2);
    EXPECT_EQ(world.active_scene().name, "Menu");
    EXPECT_NE(world.find("M1"), nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(k.error), std::string::npos) << errors()[0];
  }
  EXPECT_TRUE(entries_with("B1").empty());  // the broken scene's objects were never created
}

TEST_F(Scenes, ChangeEndsTheOldScenesDelayedCallsAndSequences) {
  world.register_scene("Busy",
                       [](host::World& w) { w.create_object("Worker").add_component<Busy>(); });
  load("Busy");
  frames(3);
  ASSERT_FALSE(entries_with("ring").empty());
  ASSERT_FALSE(entries_with("loop").empty());
  load("Level");
  journal().clear();
  frames(10);
  EXPECT_EQ(entries_with("Worker"), Events{});
}

TEST_F(Scenes, ComponentShownWhileItsSceneIsUnloadedIsStillHiddenBeforeItIsDestroyed) {
  world.register_scene("Panels", [](host::World& w) {
    host::GameObject& panel = w.create_inactive("Panel");
    panel.add_component<Probe>();
    w.create_object("Menu").add_component<Revealer>().Panel = &panel;
  });
  load("Panels");
  load("Level");
  EXPECT_EQ(entries_with("Panel"),
            (Events{"Panel.created", "Panel.shown", "Panel.hidden", "Panel.destroyed"}));
}

TEST_F(Scenes, ObjectsKeptAcrossScenesSurviveWithTheirCallsAndSequences) {
  host::GameObject& keeper = world.create_object("Keeper");
  keeper.add_component<Probe>();
  Busy& busy = keeper.add_component<Busy>();
  world.keep_across_scenes(keeper);
  load("Menu");
  load("Level");
  int rings = busy.rings, loops = busy.loops;
  journal().clear();
  frames(4);
  EXPECT_EQ(busy.rings, rings + 4);
  EXPECT_EQ(busy.loops, loops + 4);
  EXPECT_TRUE(entries_with("Keeper.").size() == 8u);  // rings and loops only: no lifecycle
  EXPECT_EQ(world.find("Keeper"), &keeper);
}

TEST_F(Scenes, ObjectAskingToSurviveFromItsCreatedCallbackSurvives) {
  world.register_scene("Boot", [](host::World& w) {
    host::GameObject& o = w.create_object("Manager");
    o.add_component<Keeper>();
    o.add_component<Probe>();
  });
  load("Boot");
  load("Menu");
  load("Level");
  EXPECT_NE(world.find("Manager"), nullptr);
  EXPECT_EQ(entries_with("Manager"), (Events{"Manager.created", "Manager.shown", "Manager.start"}));
}

TEST_F(Scenes, ObjectMarkedToSurviveWhileItsSceneIsBuiltIsCreatedWithTheSceneAndSurvives) {
  world.register_scene("Boot", [](host::World& w) {
    host::GameObject& o = w.create_object("Manager");
    o.add_component<Probe>();
    w.keep_across_scenes(o);
    w.create_object("Splash").add_component<Probe>();
  });
  world.load_scene("Boot");
  EXPECT_EQ(world.find("Manager"), nullptr);  // not before the scene is there
  frames(1);
  EXPECT_EQ(journal(),
            (Events{"Manager.created", "Manager.shown", "Splash.created", "Splash.shown"}));
  load("Level");
  ASSERT_NE(world.find("Manager"), nullptr);
  EXPECT_EQ(entries_with("Manager"), (Events{"Manager.created", "Manager.shown", "Manager.start"}));
}

TEST_F(Scenes, BackgroundLoadHeldAtNineTenthsUntilActivationIsAllowedThenDone) {
  load("Menu");
  world.set_background_load_frames(3);
  std::shared_ptr<host::AsyncLoad> op = world.load_scene_async("Level");
  op->allow_activation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    frames(1);
    progress.push_back(op->progress);
  }
  EXPECT_NEAR(progress[0], 0.3f, 1e-6);
  EXPECT_NEAR(progress[1], 0.6f, 1e-6);
  for (int i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f);
  EXPECT_FALSE(op->done);
  EXPECT_EQ(world.active_scene().name, "Menu");
  EXPECT_NE(world.find("M1"), nullptr);
  EXPECT_TRUE(entries_with("L1").empty());  // the waiting scene's objects are not created yet

  op->allow_activation = true;
  frames(1);
  EXPECT_TRUE(op->done);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(world.active_scene().name, "Level");
  EXPECT_EQ(world.find("M1"), nullptr);
  EXPECT_EQ(entries_with("L1"), (Events{"L1.created", "L1.shown"}));
}

TEST_F(Scenes, SceneBroughtInByABackgroundLoadMayStartTheNextOne) {
  world.register_scene(
      "Loading", [](host::World& w) { w.create_object("Screen").add_component<LoadOnShow>(); });
  load("Menu");
  auto first = world.load_scene_async("Loading");
  frames(1);
  EXPECT_TRUE(first->done);
  EXPECT_EQ(world.active_scene().name, "Loading");
  ASSERT_NE(LoadOnShow::next, nullptr);
  frames(1);
  EXPECT_TRUE(LoadOnShow::next->done);
  EXPECT_EQ(world.active_scene().name, "Level");
  LoadOnShow::next.reset();
}

TEST_F(Scenes, BackgroundLoadNotHeldIsDoneOnceTheNewSceneReplacedTheOld) {
  load("Menu");
  world.set_background_load_frames(2);
  auto op = world.load_scene_async(1);
  frames(1);
  EXPECT_FALSE(op->done);
  EXPECT_EQ(world.active_scene().name, "Menu");
  frames(1);
  EXPECT_TRUE(op->done);
  EXPECT_EQ(world.active_scene().name, "Level");
}

// A loading screen hidden mid-load, or a scene left while its load is held, must not leave that
// load parked in front of every later one.
TEST_F(Scenes, HeldLoadEndsWithTheSceneThatAskedAndNeverBlocksLaterLoads) {
  struct Case {
    const char* name;
    std::function<void(host::World&)> interrupt;
  };
  const Case cases[] = {
      {"a scene change", [](host::World& w) { w.load_scene("Menu"); }},
      {"a newer background load", [](host::World&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("Menu");
    auto held = world.load_scene_async("Level");
    held->allow_activation = false;
    frames(3);
    ASSERT_FLOAT_EQ(held->progress, 0.9f);
    c.interrupt(world);
    frames(1);
    auto next = world.load_scene_async("Level");
    frames(2);
    EXPECT_TRUE(held->abandoned);
    EXPECT_FALSE(held->done);
    EXPECT_TRUE(next->done);
    EXPECT_FALSE(next->abandoned);
    EXPECT_EQ(world.active_scene().name, "Level");
    // The abandoned scene was built but never shown: only the one that came in was created.
    EXPECT_EQ(entries_with("L1.created").size(), 1u);
    journal().clear();
  }
}

}  // namespace
}  // namespace host_test
