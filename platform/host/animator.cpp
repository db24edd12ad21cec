#include "platform/host/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/host/world.h"

namespace host {

namespace {

std::optional<double> number_of(const Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v.v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v.v)) return *d;
  return std::nullopt;
}

std::optional<std::string> part_from(std::optional<Vec3>& out, const Value& v) {
  if (v.is_null()) {
    out.reset();
    return std::nullopt;
  }
  Vec3 p;
  if (auto e = Codec<Vec3>::from(p, v)) return e;
  out = p;
  return std::nullopt;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}

// The part of the pose at `t` seconds from the key-frames that set it: held before the first
// and after the last, linear between.
template <class Get>
std::optional<Vec3> sample(const std::vector<KeyFrame>& frames, float t, Get get) {
  const KeyFrame* before = nullptr;
  for (const KeyFrame& k : frames) {
    if (!get(k)) continue;
    if (k.time >= t) {
      if (!before || k.time <= before->time) return *get(k);
      float u = (t - before->time) / (k.time - before->time);
      return lerp(*get(*before), *get(k), u);
    }
    before = &k;
  }
  if (before) return *get(*before);
  return std::nullopt;
}

}  // namespace

Value Codec<KeyFrames>::to(const KeyFrames& k) {
  Value::List out;
  for (const KeyFrame& f : k.frames) {
    out.push_back(Value::List{f.time, f.position ? Value(*f.position) : Value(),
                              f.rotation ? Value(*f.rotation) : Value()});
  }
  return out;
}

std::optional<std::string> Codec<KeyFrames>::from(KeyFrames& out, const Value& v) {
  const Value::List* l = v.list();
  if (!l) return std::string("expected a list of [time, position, rotation]");
  KeyFrames fresh;
  for (std::size_t i = 0; i < l->size(); ++i) {
    std::string where = "key " + std::to_string(i) + ": ";
    const Value::List* k = (*l)[i].list();
    if (!k || k->size() < 2 || k->size() > 3) {
      return where + "expected [time, position, rotation], got " + (*l)[i].to_string();
    }
    KeyFrame f;
    auto t = number_of((*k)[0]);
    if (!t || *t < 0) return where + "expected a time of 0 or more, got " + (*k)[0].to_string();
    f.time = static_cast<float>(*t);
    if (!fresh.frames.empty() && f.time < fresh.frames.back().time) {
      return where + "its time comes before the key before it";
    }
    if (auto e = part_from(f.position, (*k)[1])) return where + "position: " + *e;
    if (k->size() == 3) {
      if (auto e = part_from(f.rotation, (*k)[2])) return where + "rotation: " + *e;
    }
    fresh.frames.push_back(f);
  }
  out = std::move(fresh);
  return std::nullopt;
}

Value Codec<AnimatorEvent>::to(const AnimatorEvent& e) {
  Value::List out{e.time};
  const Value binding = Codec<ButtonBinding>::to(e.call);
  for (const Value& part : *binding.list()) out.push_back(part);
  return out;
}

std::optional<std::string> Codec<AnimatorEvent>::from(AnimatorEvent& out, const Value& v) {
  const Value::List* l = v.list();
  if (!l || l->size() < 4 || l->size() > 5) {
    return std::string("expected [time, object, class, operation]");
  }
  auto t = number_of((*l)[0]);
  if (!t || *t < 0) return "expected a time of 0 or more, got " + (*l)[0].to_string();
  AnimatorEvent fresh;
  fresh.time = static_cast<float>(*t);
  if (auto e = Codec<ButtonBinding>::from(fresh.call, Value::List(l->begin() + 1, l->end()))) {
    return e;
  }
  fresh.call.target.set_field_name("events target");
  out = std::move(fresh);
  return std::nullopt;
}

void AnimatorState::pose(GameObject& object, double seconds) const {
  float len = length();
  auto t = static_cast<float>(seconds);
  if (loop && len > 0) t = std::fmod(t, len);
  const auto& f = keys.frames;
  if (auto p = sample(f, t, [](const KeyFrame& k) { return k.position; })) {
    object.set_local_position(*p);
  }
  if (auto r = sample(f, t, [](const KeyFrame& k) { return k.rotation; })) {
    object.set_local_euler(*r);
  }
}

GameObject* AnimatorState::object(GameObject& own) {
  if (GameObject* t = target.try_get()) {
    had_target_ = true;
    return t;
  }
  // A target that is gone moves nothing; only a state given none moves its own object.
  return had_target_ ? nullptr : &own;
}

void Animator::on_shown() {
  if (!default_state.empty()) play(default_state);
}

void Animator::on_frame() {
  if (state.empty()) return;
  double before = state_time_;
  state_time_ += world().time().delta;
  std::vector<ButtonBinding> due;
  for (AnimatorState* s : game_object().get_components<AnimatorState>()) {
    if (s->name != state) continue;
    for (const AnimatorEvent& e : s->events) {
      // Each stretch of time [before, now) is seen once, so each event fires once a play.
      if (e.time >= before && e.time < state_time_) due.push_back(e.call);
    }
    if (s->keys.frames.empty()) continue;
    // A state that has ended holds its last pose and lets go of the object, so a script may
    // move it again afterwards.
    if (!s->loop && before > s->length()) continue;
    if (GameObject* o = s->object(game_object())) s->pose(*o, state_time_);
  }
  // After the poses, so an operation sees the frame's pose; stopped when one of them plays
  // another state or hides the animator.
  const std::string playing = state;
  for (const ButtonBinding& b : due) {
    if (state != playing || state_time_ < before || !is_active_and_enabled()) break;
    call_binding(*this, b, "event", "events");
  }
}

}  // namespace host
