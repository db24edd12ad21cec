/*
 * Holds the behaviour behind the widgets: reading their content values, keeping amounts in range,
 * and acting on presses and sounds. A press travels from Button::press() through call_binding() to
 * an operation called by name on another object's component. Audio is tracked as state, with a
 * list of started clip names and a countdown for the current clip.
 */
#include "platform/host/widgets.h"

#include <algorithm>

#include "platform/host/animator.h"
#include "platform/host/audio.h"
#include "platform/host/material.h"
#include "platform/host/shape.h"
#include "platform/host/world.h"

namespace host {

// Names match exactly, including case and the space in "top left"; on an error `out` keeps its old
// value.
std::optional<std::string> Codec<TextAlignment>::from(TextAlignment& out, const Value& v) {
  static const char* const kKnown[] = {"left", "center", "right", "top left", "top", "top right"};
  if (const auto* s = std::get_if<std::string>(&v.v)) {
    for (const char* k : kKnown) {
      if (*s == k) {
        out.value = *s;
        return std::nullopt;
      }
    }
  }
  return "expected left, center, right, top left, top or top right, got " + v.to_string();
}

void Image::set_fill_amount(float f) {
  fill_amount_ = std::clamp(f, 0.0f, 1.0f);
}

// A name that was never set reads as 0, the same as one set to 0.
float Image::material_float(const std::string& name) const {
  auto it = material_floats_.find(name);
  return it == material_floats_.end() ? 0.0f : it->second;
}

void Slider::set_value(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
}

// Writes all four entries even without arguments, and a destroyed target becomes null. The
// arguments stay one nested list, so two of them still give four entries and not five.
Value Codec<ButtonBinding>::to(const ButtonBinding& b) {
  return Value::List{b.target.try_get(), b.component, b.operation, Value::List(b.args)};
}

std::optional<std::string> Codec<ButtonBinding>::from(ButtonBinding& out, const Value& v) {
  const Value::List* l = v.list();
  // The fourth entry may be left out; the binding then has no arguments.
  if (!l || l->size() < 3 || l->size() > 4) {
    return std::string("expected [object, component, operation, arguments]");
  }
  GameObject* target = nullptr;
  if (auto e = object_from_value(target, (*l)[0])) return e;
  auto* component = std::get_if<std::string>(&(*l)[1].v);
  auto* operation = std::get_if<std::string>(&(*l)[2].v);
  if (!component || !operation) return std::string("component and operation are names");
  out.target.reset(target);
  out.target.set_field_name("on_press target");
  out.component = *component;
  out.operation = *operation;
  out.args.clear();
  if (l->size() == 4) {
    const Value::List* args = (*l)[3].list();
    if (!args) return std::string("arguments are a list");
    out.args = *args;
  }
  return std::nullopt;
}

// Two guards are nested on purpose: a missing target or component is thrown under the caller's
// guard, while the operation itself runs under one for the component it belongs to.
void call_binding(Component& caller, const ButtonBinding& b, std::string_view what,
                  std::string_view field) {
  World& w = caller.world();
  w.guarded(&caller, what, [&] {
    // Named here too, for bindings made in code rather than read from content.
    GameObject* found = b.target.try_get();
    if (!found) throw MissingReference(std::string(field) + " target");
    GameObject& target = *found;
    Component* c = target.get_component(b.component);
    if (!c) throw MissingReference(std::string(field) + " " + target.path() + " " + b.component);
    w.guarded(c, b.operation, [&] { c->call(b.operation, b.args); });
  });
}

// True means the press was accepted, even when nothing is bound; an inactive or non-interactable
// button runs no binding.
bool Button::press() {
  if (!is_active_and_enabled() || !interactable) return false;
  for (const ButtonBinding& b : on_press) call_binding(*this, b, "press", "on_press");
  return true;
}

// Calling this while a clip is playing restarts the countdown and records the clip again.
void AudioSource::play() {
  if (!is_active_and_enabled()) return;  // a source on a hidden object stays silent
  playing_ = true;
  remaining_ = clip_length;
  played_.push_back(clip);
}

// Leaves playing_ and remaining_ alone, so a one-shot neither interrupts nor prolongs the current
// clip.
void AudioSource::play_one_shot(const std::string& clip_name) {
  if (!is_active_and_enabled()) return;
  played_.push_back(clip_name);
}

void AudioSource::on_shown() {
  if (play_on_awake) play();
}

// A looping clip, or one without a positive length, is never ended here. Otherwise unscaled time
// is counted down: a 0.5 s clip at 0.2 s a frame leaves 0.3, 0.1, then -0.1, and stops on the
// third frame.
void AudioSource::on_frame() {
  if (!playing_ || loop || clip_length <= 0) return;
  remaining_ -= world().time().unscaled_delta;
  if (remaining_ <= 0) playing_ = false;
}

void register_host_components(ClassRegistry& registry) {
  registry.add<Text>();
  registry.add<InputField>();
  registry.add<Image>();
  registry.add<Slider>();
  registry.add<RectTransform>();
  registry.add<ScrollRect>();
  registry.add<Button>();
  registry.add<HoldControl>();
  registry.add<AudioSource>();
  registry.add<Animator>();
  registry.add<AnimatorState>();
  registry.add<Shape>();
  registry.add<Camera>();
  registry.add<Material>();
  registry.add<Renderer>();
}

}  // namespace host
