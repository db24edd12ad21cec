// Resources and instances: templates load by path once and are never active; an instance is a
// full copy whose references inside the copy point into the copy, created during the call that
// makes it and started before its first frame step.
#include <string>
#include <vector>

#include "tests/platform/host_fixtures.h"

namespace host_test {
namespace {

using Events = std::vector<std::string>;

// Declared ahead because Driver and Spinner refer to each other. That cycle, parent to child and
// back, is what a copy has to rebuild between its own two components.
class Spinner;

// Holds one reference for each case a copy has to settle: an object inside the template, a
// component further down in it, and an object outside it, plus a plain value.
class Driver : public host::Component {
 public:
  HOST_COMPONENT(Driver)
  static void describe(host::Describer<Driver>& d) {
    // Lists the four fields that the copy test reads back from an instance.
    d.field("Wheel", &Driver::Wheel);
    d.field("Spin", &Driver::Spin);
    d.field("Garage", &Driver::Garage);
    d.field("speed", &Driver::speed);
  }
  host::Ref<host::GameObject> Wheel;
  host::Ref<Spinner> Spin;
  host::Ref<host::GameObject> Garage;
  int speed = 0;
};

class Spinner : public host::Component {
 public:
  HOST_COMPONENT(Spinner)
  static void describe(host::Describer<Spinner>& d) { d.field("Owner", &Spinner::Owner); }
  host::Ref<Driver> Owner;
};

// Makes one instance of "Cars/Car" from its first frame step.
class Factory : public host::Component {
 public:
  HOST_COMPONENT(Factory)
  static void describe(host::Describer<Factory>&) {}
  // on_frame runs every frame, so without this flag each further frame would add another car and
  // its entries to the journal.
  bool made = false;
  void on_frame() override {
    if (made) return;
    made = true;
    // The result is dereferenced unchecked and an unknown path loads as null, so the path has to
    // be registered before the first frame, as the Instances constructor does.
    world().instantiate(*world().load_resource("Cars/Car"));
  }
};

class Instances : public HostTest {
 protected:
  Instances() {
    // Has to exist before the template is built: the builder looks it up by name, and a failed
    // look-up would leave Driver::Garage holding null, with no outside reference left to test.
    world.create_object("Garage");
    world.register_resource("Cars/Car", [this](host::World& w) {
      ++builds;
      host::GameObject& car = w.create_object("Car");
      host::GameObject& wheel = w.create_object("Wheel", &car);
      // An offset other than zero, so that a copied position can be told from a default one.
      wheel.set_local_position({1, 0, 2});
      auto& driver = car.add_component<Driver>();
      auto& spinner = wheel.add_component<Spinner>();
      // With frames set, the probe also writes a ".frame" entry to the journal for each frame
      // step, which the order checks below rely on.
      car.add_component<Probe>().frames = true;
      wheel.add_component<Probe>().frames = true;
      driver.Wheel = &wheel;
      driver.Spin = &spinner;
      driver.Garage = w.find("Garage");
      driver.speed = 7;
      spinner.Owner = &driver;
    });
  }
  // Returns the one shared template, not a fresh object, so a change a test makes to it shows up
  // in the instances that test makes afterwards.
  host::GameObject& car_template() { return *world.load_resource("Cars/Car"); }
  int builds = 0;
};

// Both loads give the same pointer and the builder has run once. The template carries two probes
// that record frame steps, so a journal still empty after two frames shows that none of their
// callbacks ran.
TEST_F(Instances, TemplateLoadsOnceByPathAndIsNeverActive) {
  host::GameObject* first = world.load_resource("Cars/Car");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(world.load_resource("Cars/Car"), first);
  EXPECT_EQ(builds, 1);
  EXPECT_FALSE(first->active_in_hierarchy());
  frames(2);
  EXPECT_EQ(journal(), Events{});
}

TEST_F(Instances, UnknownResourcePathIsALoggedError) {
  EXPECT_EQ(world.load_resource("Cars/Nope"), nullptr);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("Cars/Nope"), std::string::npos);
}

// The expected pointers are taken by walking down from the copy, so a reference still aimed at the
// template's wheel or components would fail the comparison.
TEST_F(Instances, CopyIsFullAndItsReferencesPointIntoTheCopy) {
  host::GameObject& tpl = car_template();
  host::GameObject& copy = world.instantiate(tpl);
  ASSERT_NE(&copy, &tpl);
  host::GameObject* wheel = copy.find_child("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->local_position(), (host::Vec3{1, 0, 2}));

  auto* driver = copy.get_component<Driver>();
  auto* spinner = wheel->get_component<Spinner>();
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(driver->speed, 7);
  EXPECT_EQ(driver->Wheel.try_get(), wheel);
  EXPECT_EQ(driver->Spin.try_get(), spinner);  // a component further down the copy
  EXPECT_EQ(spinner->Owner.try_get(), driver);
  EXPECT_EQ(driver->Garage.try_get(), world.find("Garage"));  // outside the copy: unchanged
  EXPECT_TRUE(errors().empty()) << errors()[0];

  // The template is untouched by the copy and by changes to it.
  driver->speed = 99;
  EXPECT_EQ(tpl.get_component<Driver>()->speed, 7);
  // Redirecting the references is for the copy alone; the template's own have to keep pointing at
  // its own parts.
  EXPECT_EQ(tpl.get_component<Driver>()->Spin.try_get(),
            tpl.find_child("Wheel")->get_component<Spinner>());
}

// Created and shown run inside instantiate, parent before child, with both callbacks of one object
// done before the next object begins. The next frame then runs both starts before either frame
// step.
TEST_F(Instances, InstanceIsCreatedDuringTheCallAndStartsBeforeItsFirstFrameStep) {
  host::GameObject& tpl = car_template();
  world.instantiate(tpl);
  EXPECT_EQ(journal(), (Events{"Car.created", "Car.shown", "Wheel.created", "Wheel.shown"}));
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (Events{"Car.start", "Wheel.start", "Car.frame", "Wheel.frame"}));
}

// Factory acts in frame 1, so the car is created there but neither starts nor steps. Frame 2
// brings both starts, then both frame steps. The journal is not cleared in between, so the second
// list repeats the first four entries.
TEST_F(Instances, InstanceMadeInsideAFrameStepStartsBeforeItsOwnFirstFrameStep) {
  world.create_object("Factory").add_component<Factory>();
  frames(1);
  EXPECT_EQ(journal(), (Events{"Car.created", "Car.shown", "Wheel.created", "Wheel.shown"}));
  frames(1);
  EXPECT_EQ(journal(), (Events{"Car.created", "Car.shown", "Wheel.created", "Wheel.shown",
                               "Car.start", "Wheel.start", "Car.frame", "Wheel.frame"}));
}

TEST_F(Instances, InstancePlacedUnderAParentFollowsItAndUnderAHiddenOneWaitsToBeShown) {
  host::GameObject& tpl = car_template();
  host::GameObject& parent = world.create_object("Parking");
  parent.set_position({10, 0, 0});
  host::GameObject& parked = world.instantiate(tpl, &parent);
  EXPECT_EQ(parked.parent(), &parent);
  EXPECT_EQ(parent.child(0), &parked);
  EXPECT_EQ(parked.position(), (host::Vec3{10, 0, 0}));

  // Drops the entries of the parked copy, so that what follows belongs to the hidden one only.
  journal().clear();
  host::GameObject& hidden = world.create_inactive("Hidden");
  world.instantiate(tpl, &hidden);
  EXPECT_EQ(journal(), Events{});
  hidden.set_active(true);
  EXPECT_EQ(journal(), (Events{"Car.created", "Car.shown", "Wheel.created", "Wheel.shown"}));
}

// The template itself is changed before copying. The hidden wheel's probe gets no callback at all,
// while the disabled probe on the visible car is created but not shown, which leaves "Car.created"
// as the only entry.
TEST_F(Instances, CopyKeepsHiddenObjectsAndDisabledComponentsAsTheyWere) {
  host::GameObject& tpl = car_template();
  tpl.find_child("Wheel")->set_active(false);
  tpl.get_component<Probe>()->set_enabled(false);
  host::GameObject& copy = world.instantiate(tpl);
  EXPECT_FALSE(copy.find_child("Wheel")->active_self());
  EXPECT_FALSE(copy.get_component<Probe>()->enabled());
  EXPECT_EQ(journal(), Events{"Car.created"});
}

}  // namespace
}  // namespace host_test
