// Small components for the fixture content in content/fixtures: each shows one host rule in a
// scenario (delayed calls, sequences, buttons, missing references, triggers, input, resources).
// Test builds only; the game never registers them.
#pragma once

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

namespace fixtures {

// Logs `message` `delay` seconds after it starts, through a delayed call.
class FixtureBeeper : public host::Component {
 public:
  HOST_COMPONENT(FixtureBeeper)
  static void describe(host::Describer<FixtureBeeper>& d) {
    d.field("delay", &FixtureBeeper::delay);
    d.field("message", &FixtureBeeper::message);
    d.field("announce", &FixtureBeeper::announce);
    d.field("count", &FixtureBeeper::count);
    d.op("Beep", &FixtureBeeper::Beep);
    d.op("BeepLater", &FixtureBeeper::BeepLater);
  }
  float delay = 1;
  std::string message = "beep";
  bool announce = false;  // logs "<object> created" when created
  int count = 0;

  void on_created() override;
  void on_start() override { invoke("Beep", delay); }
  void Beep();
  void BeepLater(float seconds) { invoke("Beep", seconds); }
};

// A sequence that logs "<object> blink N" every `interval` seconds of game time.
class FixtureBlinker : public host::Component {
 public:
  HOST_COMPONENT(FixtureBlinker)
  static void describe(host::Describer<FixtureBlinker>& d) {
    d.field("interval", &FixtureBlinker::interval);
    d.field("blinks", &FixtureBlinker::blinks);
    d.sequence("Blink", &FixtureBlinker::Blink);
  }
  float interval = 0.5f;
  int blinks = 0;

  void on_start() override { start_sequence("Blink", Blink()); }
  host::Sequence Blink();
};

// A total shown on a label; buttons bind to Bump and Add.
class FixtureCounter : public host::Component {
 public:
  HOST_COMPONENT(FixtureCounter)
  static void describe(host::Describer<FixtureCounter>& d) {
    d.field("total", &FixtureCounter::total);
    d.field("Label", &FixtureCounter::Label);
    d.op("Bump", &FixtureCounter::Bump);
    d.op("Add", &FixtureCounter::Add);
  }
  int total = 0;
  host::Ref<host::Text> Label;

  void Bump() { Add(1); }
  void Add(int n);
};

// Uses its Target a second after it starts, and beats every second: with Target left empty the
// use is a caught error and the beats go on.
class FixtureProbe : public host::Component {
 public:
  HOST_COMPONENT(FixtureProbe)
  static void describe(host::Describer<FixtureProbe>& d) {
    d.field("Target", &FixtureProbe::Target);
    d.field("beats", &FixtureProbe::beats);
    d.op("UseTarget", &FixtureProbe::UseTarget);
    d.op("Heartbeat", &FixtureProbe::Heartbeat);
    d.op("Report", &FixtureProbe::Report);
  }
  host::Ref<host::GameObject> Target;
  int beats = 0;

  void on_start() override {
    invoke("UseTarget", 1);
    invoke_repeating("Heartbeat", 1, 1);
  }
  void UseTarget();
  void Heartbeat();
  // Logs what the device says: "device: 1024 MB, network 0".
  void Report();
};

// Logs "<object> touched by <other> tagged <tag>" on each trigger entry.
class FixtureTrigger : public host::Component {
 public:
  HOST_COMPONENT(FixtureTrigger)
  static void describe(host::Describer<FixtureTrigger>& d) {
    d.field("Partner", &FixtureTrigger::Partner);
    d.field("entries", &FixtureTrigger::entries);
    d.field("collisions", &FixtureTrigger::collisions);
  }
  host::Ref<host::GameObject> Partner;
  int entries = 0;
  int collisions = 0;
  void on_trigger_enter(const host::Contact& contact) override;
  void on_collision_enter(const host::Contact& contact) override;
};

// Copies the "Horizontal" axis every frame and logs keys that go down.
class FixtureInput : public host::Component {
 public:
  HOST_COMPONENT(FixtureInput)
  static void describe(host::Describer<FixtureInput>& d) {
    d.field("horizontal", &FixtureInput::horizontal);
    d.field("key", &FixtureInput::key);
  }
  float horizontal = 0;
  std::string key = "Space";
  void on_frame() override;
};

// Places copies of a resource.
class FixtureSpawner : public host::Component {
 public:
  HOST_COMPONENT(FixtureSpawner)
  static void describe(host::Describer<FixtureSpawner>& d) {
    d.field("Prefab", &FixtureSpawner::Prefab);
    d.op("Spawn", &FixtureSpawner::Spawn);
  }
  host::Ref<host::GameObject> Prefab;
  void Spawn();
};

void register_fixture_components(host::ClassRegistry& registry);

}  // namespace fixtures
