/*
 * Supplies a small scene to play when the content has no first scene. Registering stores a builder
 * under kDemoScene, so it must happen before that scene is loaded. The builder wires a text and a
 * lamp into a clock component, which on start sets off a repeating call that counts and an endless
 * sequence that switches the lamp.
 */
#include "app/demo.h"

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

namespace app {

namespace {

class DemoClock : public host::Component {
 public:
  HOST_COMPONENT(DemoClock)
  static void describe(host::Describer<DemoClock>& d) {
    d.field("Label", &DemoClock::Label);
    d.field("Lamp", &DemoClock::Lamp);
    // "Tick" is also the name on_start passes to invoke_repeating, so the two strings must change
    // together.
    d.op("Tick", &DemoClock::Tick);
    d.sequence("Blink", &DemoClock::Blink);
  }
  host::Ref<host::Text> Label;
  host::Ref<host::GameObject> Lamp;

  void on_start() override {
    world().log().debug(
        "demo: the game's scenes are not in the content yet; this small scene shows the host "
        "running delayed calls and a sequence");
    invoke_repeating("Tick", 1, 1);
    start_sequence("Blink", Blink());
  }

  void Tick() {
    ++seconds_;
    Label->text = "Seconds: " + std::to_string(seconds_);
    world().log().debug("demo: " + Label->text);
  }

  // Each wait hands control back to the host; without it this endless loop would never return. A
  // lamp that starts on goes off at 2.5 s and on again at 5 s.
  host::Sequence Blink() {
    for (;;) {
      co_await host::wait_seconds(2.5);
      Lamp->set_active(!Lamp->active_self());
      world().log().debug(std::string("demo: the lamp is ") + (Lamp->active_self() ? "on" : "off"));
    }
  }

 private:
  int seconds_ = 0;
};

}  // namespace

void register_demo_scene(host::World& world) {
  world.register_scene(kDemoScene, [](host::World& w) {
    host::GameObject& canvas = w.create_object("Canvas");
    host::GameObject& label = w.create_object("Seconds", &canvas);
    auto& text = label.add_component<host::Text>();
    text.text = "Seconds: 0";
    host::GameObject& lamp = w.create_object("Lamp");
    host::GameObject& clock = w.create_object("Clock");
    auto& c = clock.add_component<DemoClock>();
    c.Label = &text;
    c.Lamp = &lamp;
  });
}

}  // namespace app
