// The failure model: a missing or destroyed reference, or an unknown operation, stops only the
// step that met it. The host writes one error line naming the class and field; what the step did
// before stays done and the game goes on.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/widgets.h"
#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

// Uses its Target in whichever callback a test picks; `before` counts the work done ahead of the
// failing use and `after` the work that should never happen.
class Fragile : public host::Component {
 public:
  HOST_COMPONENT(Fragile)
  static void describe(host::Describer<Fragile>& d) {
    // Error lines are expected to join the class and these field names, as in "Fragile.Target" or
    // "Fragile.Wheels[1]".
    d.field("Target", &Fragile::Target);
    d.field("Wheels", &Fragile::Wheels);
    d.op("Use", &Fragile::Use);
    d.op("UseWheel", &Fragile::UseWheel);
    d.sequence("UseLater", &Fragile::UseLater);
  }
  // Empty unless a test assigns it, so Use fails by default.
  host::Ref<host::GameObject> Target;
  host::RefList<host::GameObject> Wheels;
  int before = 0;
  int after = 0;
  // Rises only if UseLater is resumed after the step in which Use failed.
  int steps_after_failure = 0;
  bool use_in_start = false;
  int uses_in_frame = 0;

  void Use() {
    ++before;
    game_object().set_tag("Touched");  // a change to the world made before the failure
    // An empty or destroyed Target throws here, so the increment below is skipped while the tag
    // and `before` keep their new values.
    Target->set_name("Renamed");
    ++after;
  }
  void UseWheel(int index) {
    ++before;
    // at() throws for a null or destroyed entry and for an index past the end, so one call covers
    // all three cases.
    Wheels.at(static_cast<std::size_t>(index)).set_name("Renamed");
    ++after;
  }
  host::Sequence UseLater() {
    // Waiting a frame first puts the failure in a resumed step instead of inside start_sequence.
    co_await host::next_frame();
    Use();
    co_await host::next_frame();
    ++steps_after_failure;
  }
  void on_start() override {
    if (use_in_start) Use();
  }
  void on_frame() override {
    if (uses_in_frame > 0) {
      // Counted down before Use, because a throw would skip anything after it and the next frame
      // would fail again.
      --uses_in_frame;
      Use();
    }
  }
};

// Counts its frame steps: the game going on.
class Heartbeat : public host::Component {
 public:
  HOST_COMPONENT(Heartbeat)
  static void describe(host::Describer<Heartbeat>&) {}
  int beats = 0;
  void on_frame() override { ++beats; }
};

class Thrower : public host::Component {
 public:
  HOST_COMPONENT(Thrower)
  static void describe(host::Describer<Thrower>&) {}
  // A standard exception, not the host's own MissingReference, thrown at every frame step.
  void on_frame() override { throw std::runtime_error("wheel fell off"); }
};

class FailureModel : public HostTest {
 protected:
  // The base class has already built the world by now, so the heartbeat can be created in it
  // before the test body runs.
  FailureModel() { heart = &world.create_object("Heart").add_component<Heartbeat>(); }
  Fragile& make_fragile() {
    // Created inactive so a test can fill the fields before on_start. Delayed calls and button
    // bindings reach it even if it is never activated.
    host::GameObject& o = world.create_inactive("Fragile");
    return o.add_component<Fragile>();
  }
  // Exactly one error line, naming `what`.
  void expect_one_error_naming(const std::string& what) {
    auto e = errors();
    std::string all;
    for (auto& line : e) all += line + "\n";
    // The assertion guards e[0] against an empty list. It returns from this helper only, so the
    // calling test carries on after a failure.
    ASSERT_EQ(e.size(), 1u) << all;
    EXPECT_NE(e[0].find(what), std::string::npos) << e[0];
  }
  Heartbeat* heart = nullptr;
};

TEST_F(FailureModel, MissingReferenceStopsOnlyItsStepAtEachEdgeOfTheHost) {
  struct Case {
    const char* edge;
    std::function<void(Fragile&, host::World&)> arrange;
  };
  const Case cases[] = {
      {"start", [](Fragile& f, host::World&) { f.use_in_start = true; }},
      {"frame step", [](Fragile& f, host::World&) { f.uses_in_frame = 1; }},
      {"delayed call", [](Fragile& f, host::World&) { f.invoke("Use", 0.25); }},
      {"sequence step",
       [](Fragile& f, host::World&) { f.start_sequence("UseLater", f.UseLater()); }},
      {"button press",
       [](Fragile& f, host::World& w) {
         auto& button = w.create_object("Button").add_component<host::Button>();
         button.on_press.push_back({&f.game_object(), "Fragile", "Use", {}});
         // The press counts as accepted even though its binding fails: the error stays in the log
         // and does not change the result.
         ASSERT_TRUE(button.press());
       }},
      {"main-thread work",
       [](Fragile& f, host::World& w) {
         host::Ref<Fragile> ref(&f);
         w.main_thread().post([ref] { ref->Use(); });
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.edge);
    host::World& w = world;
    // The cases share one world, so an earlier case's error line would break the count of exactly
    // one.
    w.log().clear();
    Fragile& f = make_fragile();
    // Activation does not run on_start at once; it waits for the next frame, which is why the
    // "start" case can still set use_in_start afterwards.
    f.game_object().set_active(true);
    k.arrange(f, w);
    int beats = heart->beats;
    // One frame would do for most edges. The sequence needs more: it must wait, fail in a later
    // step, and then have a further frame in which it could wrongly resume.
    frames(3);
    expect_one_error_naming("Fragile.Target");
    EXPECT_EQ(f.before, 1);
    EXPECT_EQ(f.after, 0);
    EXPECT_EQ(f.game_object().tag(), "Touched");
    EXPECT_EQ(f.steps_after_failure, 0);
    EXPECT_FALSE(f.is_running("UseLater"));
    // All three frames reached the heartbeat, including the one with the failure.
    EXPECT_EQ(heart->beats, beats + 3);
    w.destroy(f.game_object());
    frames(1);
  }
}

TEST_F(FailureModel, DestroyedReferenceIsCaughtLikeAnEmptyOne) {
  Fragile& f = make_fragile();
  host::GameObject& target = world.create_object("Target");
  f.Target = &target;
  f.game_object().set_active(true);
  frames(1);
  // Called directly while the target is alive, this run completes and accounts for one each of
  // `before` and `after`; the later delayed run adds only to `before`.
  f.Use();
  EXPECT_EQ(target.name(), "Renamed");
  world.destroy(target);
  frames(1);
  f.invoke("Use", 0);
  frames(2);
  expect_one_error_naming("Fragile.Target");
  EXPECT_EQ(f.before, 2);
  EXPECT_EQ(f.after, 1);
}

TEST_F(FailureModel, ReferenceAssignedFromAnotherStillNamesItsOwnField) {
  Fragile& f = make_fragile();
  host::Ref<host::GameObject> empty;
  // Neither source belongs to a described field. Assigning from a named Ref and then from a
  // temporary must replace the target but leave the field's own name in place.
  f.Target = empty;
  f.Target = host::Ref<host::GameObject>();
  f.invoke("Use", 0);
  frames(1);
  expect_one_error_naming("Fragile.Target");
}

TEST_F(FailureModel, CheckedListNamesTheFieldAndTheEntry) {
  Fragile& f = make_fragile();
  host::GameObject& kept = world.create_object("Kept");
  host::GameObject& lost = world.create_object("Lost");
  f.Wheels.push_back(&kept);
  f.Wheels.push_back(&lost);
  f.Wheels.push_back(nullptr);
  world.destroy(lost);
  frames(1);

  EXPECT_EQ(&f.Wheels.at(0), &kept);
  // try_at answers null both for a destroyed entry and for an index past the end, where at()
  // throws. With three entries, 3 is the first index out of range.
  EXPECT_EQ(f.Wheels.try_at(1), nullptr);
  EXPECT_EQ(f.Wheels.try_at(5), nullptr);
  EXPECT_THROW(f.Wheels.at(3), host::MissingReference);

  struct Case {
    int index;
    const char* names;
  };
  // Entry 1 was destroyed, entry 2 was null from the start and 9 is past the end; the error must
  // give the index in each case.
  for (Case k :
       {Case{1, "Fragile.Wheels[1]"}, Case{2, "Fragile.Wheels[2]"}, Case{9, "Fragile.Wheels[9]"}}) {
    SCOPED_TRACE(k.index);
    world.log().clear();
    host::Button& b = world.create_object("B").add_component<host::Button>();
    b.on_press.push_back({&f.game_object(), "Fragile", "UseWheel", {k.index}});
    b.press();
    expect_one_error_naming(k.names);
  }
  EXPECT_EQ(f.after, 0);
}

TEST_F(FailureModel, UnknownOperationNamesAreLoggedErrors) {
  Fragile& f = make_fragile();
  f.invoke("Vanish", 1.0);
  // The unknown name is refused when it is scheduled, so nothing is pending and the error is there
  // before any frame has run.
  EXPECT_FALSE(f.is_invoking("Vanish"));
  expect_one_error_naming("Vanish");
  EXPECT_NE(errors()[0].find("Fragile"), std::string::npos);

  world.log().clear();
  host::Button& b = world.create_object("B").add_component<host::Button>();
  b.on_press.push_back({&f.game_object(), "Fragile", "Vanish", {}});
  b.on_press.push_back({&f.game_object(), "Fragile", "UseWheel", {}});  // wrong argument count
  EXPECT_TRUE(b.press());
  // Each binding fails by itself: the unknown name in the first does not keep the second from
  // being tried and logged.
  auto e = errors();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_NE(e[0].find("Vanish"), std::string::npos) << e[0];
  EXPECT_NE(e[1].find("UseWheel"), std::string::npos) << e[1];

  // A direct call throws to its caller, whereas invoke and button bindings log the error.
  EXPECT_THROW(f.call("Vanish"), std::invalid_argument);
}

TEST_F(FailureModel, ButtonBindingToARemovedObjectIsLoggedAndLaterBindingsStillRun) {
  Fragile& gone = make_fragile();
  host::GameObject& target = world.create_object("Target");
  Fragile& fine = world.create_object("Fine").add_component<Fragile>();
  fine.Target = &target;
  host::Button& b = world.create_object("B").add_component<host::Button>();
  // The broken binding comes first on purpose: fine.after can reach 1 only if the press goes on
  // past it.
  b.on_press.push_back({&gone.game_object(), "Fragile", "Use", {}});
  b.on_press.push_back({&fine.game_object(), "Fragile", "Use", {}});
  world.destroy(gone.game_object());
  frames(1);
  EXPECT_TRUE(b.press());
  // Here the binding's own target is what is missing, so the error names the button's field and
  // not one of Fragile's.
  expect_one_error_naming("Button.on_press target");
  EXPECT_EQ(fine.after, 1);
}

TEST_F(FailureModel, CallbackArrivingForAComponentThatIsGoneIsOneLoggedError) {
  Fragile& f = make_fragile();
  f.game_object().set_active(true);
  host::Ref<Fragile> handle(&f);
  world.destroy(f.game_object());
  frames(1);  // the component is freed now
  world.main_thread().post([handle] { handle->Use(); });
  frames(2);
  // The handle is a local Ref, not a described field, so the error is expected to name the place
  // where the work ran.
  expect_one_error_naming("main-thread work");
  EXPECT_EQ(heart->beats, 3);
}

TEST_F(FailureModel, OtherExceptionsInCallbacksAreLoggedWithTheClassAndTheGameGoesOn) {
  world.create_object("T").add_component<Thrower>();
  frames(2);
  auto e = errors();
  // Two errors in two frames also show that a component that threw is still called in the next
  // frame.
  ASSERT_EQ(e.size(), 2u);  // once per frame step that threw
  EXPECT_NE(e[0].find("Thrower"), std::string::npos) << e[0];
  EXPECT_NE(e[0].find("wheel fell off"), std::string::npos) << e[0];
  EXPECT_EQ(heart->beats, 2);
}

}  // namespace
}  // namespace host_test
