/*
 * Bodies of the fixture components, which make host behaviour visible to scenarios through debug
 * log lines and counters kept in described fields. The host enters by its callbacks or by the
 * operations and sequences named in describe(), as when on_start schedules Beep by name. The
 * registration function at the end is handed to the command line as an option by the test main.
 */
#include "tests/scenarios/fixture_components.h"

#include "platform/host/world.h"

namespace fixtures {

void FixtureBeeper::on_created() {
  if (announce) world().log().debug(game_object().name() + " created");
}

void FixtureBeeper::Beep() {
  ++count;
  world().log().debug(message);
}

host::Sequence FixtureBlinker::Blink() {
  for (;;) {
    // The wait comes before the count, so with an interval of 0.5 blink 1 is logged half a second
    // after the start, not at once.
    co_await host::wait_seconds(interval);
    ++blinks;
    world().log().debug(game_object().name() + " blink " + std::to_string(blinks));
  }
}

void FixtureCounter::Add(int n) {
  total += n;
  // The sum is already changed here, so an empty Label costs the text and the log line but not the
  // total.
  Label->text = "Total: " + std::to_string(total);
  world().log().debug("counter at " + std::to_string(total));
}

void FixtureProbe::UseTarget() {
  // An empty Target ends the method here, so the line below is logged only after a real use.
  Target->set_active(false);
  world().log().debug("probe used its target");
}

void FixtureProbe::Heartbeat() {
  ++beats;
  world().log().debug("heartbeat " + std::to_string(beats));
}

void FixtureProbe::Report() {
  const host::Device& d = world().device();
  world().log().debug("device: " + std::to_string(d.system_memory_mb()) + " MB, network " +
                      std::to_string(static_cast<int>(d.reachability())));
}

void FixtureTrigger::on_trigger_enter(const host::Contact& contact) {
  ++entries;
  // A contact without an object is logged as "nothing".
  world().log().debug(game_object().name() + " touched by " +
                      (contact.object ? contact.object->name() : "nothing") + " tagged " +
                      contact.tag());
}

void FixtureTrigger::on_collision_enter(const host::Contact& contact) {
  ++collisions;
  world().log().debug(game_object().name() + " hit by " +
                      (contact.object ? contact.object->name() : "nothing"));
}

void FixtureInput::on_frame() {
  horizontal = world().input().axis("Horizontal");
  if (world().input().key_down(key)) world().log().debug(key + " went down");
}

void FixtureSpawner::Spawn() {
  host::GameObject& copy = world().instantiate(Prefab.get());
  world().log().debug("spawned " + copy.path());
}

void register_fixture_components(host::ClassRegistry& registry) {
  registry.add<FixtureBeeper>();
  registry.add<FixtureBlinker>();
  registry.add<FixtureCounter>();
  registry.add<FixtureProbe>();
  registry.add<FixtureTrigger>();
  registry.add<FixtureInput>();
  registry.add<FixtureSpawner>();
}

}  // namespace fixtures
