/*
 * Runs tweens from shared TweenState records: start captures the target's pose and the world's
 * clock, TweenSystem's list keeps the record alive, and a Handle only watches it through a weak
 * pointer. A frame step turns elapsed time into a share, bends it with evaluate and writes the
 * pose with apply. Ending a tween, whether by kill, a lost target or arrival, just sets its over
 * flag. The list is swept once, at the end of the frame step, so its indices hold while
 * completions run.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tween {

namespace detail {
enum class Kind { kMove, kMoveLocal, kRotateLocal };

struct TweenState {
  std::weak_ptr<host::GameObject> target;
  Kind kind = Kind::kMove;
  host::Vec3 from{}, to{};
  host::Quat from_rotation{}, to_rotation{};
  double start = 0;
  double duration = 0;
  Ease ease = kDefaultEase;
  Done done;
  std::weak_ptr<const host::Component> owner;
  bool has_owner = false;
  bool over = false;
};
}  // namespace detail

namespace {
// Indexed by the numeric value of Ease, so the order must match the enum; both name lookups rely
// on it.
constexpr std::array<std::string_view, 19> kNames = {
    "Linear",  "InSine",    "OutSine",    "InOutSine", "InQuad",   "OutQuad",    "InOutQuad",
    "InCubic", "OutCubic",  "InOutCubic", "InQuart",   "OutQuart", "InOutQuart", "InExpo",
    "OutExpo", "InOutExpo", "InBack",     "OutBack",   "InOutBack"};

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// The lock ends on return, so the raw pointer does not keep the object alive: use it at once and
// don't store it.
host::GameObject* live_target(const detail::TweenState& s) {
  auto t = s.target.lock();
  if (!t || t->destroyed() || t->destroy_pending()) return nullptr;
  return t.get();
}

Handle start(host::GameObject& target, detail::Kind kind, host::Vec3 to, float seconds, Ease ease,
             Done done, const host::Component* owner) {
  auto s = std::make_shared<detail::TweenState>();
  s->target = target.weak_from_this();
  s->kind = kind;
  s->to = to;
  switch (kind) {
    case detail::Kind::kMove:
      s->from = target.position();
      break;
    case detail::Kind::kMoveLocal:
      s->from = target.local_position();
      break;
    case detail::Kind::kRotateLocal:
      s->from_rotation = target.local_rotation();
      // A quaternion holds no full turns, so a target of 370 degrees ends at the same pose as 10.
      s->to_rotation = host::Quat::from_euler(to).normalized();
      break;
  }
  s->start = target.world().time().time;
  // A negative duration becomes 0, which makes the tween land in the first frame step that handles
  // it.
  s->duration = std::max(0.0f, seconds);
  s->ease = ease;
  s->done = std::move(done);
  if (owner) {
    s->owner = owner->weak_from_this();
    // An expired weak pointer looks like one that was never set; the flag tells a destroyed owner
    // from no owner at all.
    s->has_owner = true;
  }
  return target.world().service<TweenSystem>().add(std::move(s));
}

// With end set, share is ignored and the stored target is written as it is, so interpolation
// rounding cannot leave the object slightly off.
void apply(detail::TweenState& s, host::GameObject& o, float share, bool end) {
  switch (s.kind) {
    case detail::Kind::kMove:
      o.set_position(end ? s.to : host::Vec3::lerp(s.from, s.to, share));
      break;
    case detail::Kind::kMoveLocal:
      o.set_local_position(end ? s.to : host::Vec3::lerp(s.from, s.to, share));
      break;
    case detail::Kind::kRotateLocal:
      o.set_local_rotation(end ? s.to_rotation
                               : host::Quat::slerp(s.from_rotation, s.to_rotation, share));
      break;
  }
}
}  // namespace

// Only the input is clamped. The Back curves leave 0..1 on the way: kOutBack at 0.5 gives 1 -
// 0.338 + 0.425, about 1.088, so the object overshoots before it settles.
float evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float c3 = kBack + 1;
  const float c2 = kBack * 1.525f;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::kOutSine:
      return std::sin(t * kPi / 2);
    case Ease::kInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::kInOutQuad:
      // The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 1 - 0.25 / 2 = 0.875.
      // The other InOut powers are built the same way.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::kInCubic:
      return t * t * t;
    case Ease::kOutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::kInOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::kInQuart:
      return t * t * t * t;
    case Ease::kOutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::kInOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::kInExpo:
      // The power alone would give 2^-10, about 0.001, at 0; the exact ends of the Expo curves
      // need their own cases.
      return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::kOutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::kInOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::kInBack:
      return c3 * t * t * t - kBack * t * t;
    case Ease::kOutBack:
      return 1 + c3 * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::kInOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

std::string_view ease_name(Ease ease) {
  auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : "Linear";
}

std::optional<Ease> ease_from_name(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

// An ended tween stays in the list until the sweep, so a successful lock alone does not mean it is
// running.
bool Handle::active() const {
  auto s = state_.lock();
  return s && !s->over;
}

void Handle::kill() {
  if (auto s = state_.lock()) s->over = true;
}

Handle move(host::GameObject& target, host::Vec3 to, float seconds, Ease ease, Done done,
            const host::Component* owner) {
  return start(target, detail::Kind::kMove, to, seconds, ease, std::move(done), owner);
}

Handle move_local(host::GameObject& target, host::Vec3 to, float seconds, Ease ease, Done done,
                  const host::Component* owner) {
  return start(target, detail::Kind::kMoveLocal, to, seconds, ease, std::move(done), owner);
}

Handle rotate_local(host::GameObject& target, host::Vec3 degrees, float seconds, Ease ease,
                    Done done, const host::Component* owner) {
  return start(target, detail::Kind::kRotateLocal, degrees, seconds, ease, std::move(done), owner);
}

int kill_all(host::GameObject& target) {
  auto* system = target.world().find_service<TweenSystem>();
  return system ? system->kill_all(target) : 0;
}

// The handle is made first, because the move below empties state.
Handle TweenSystem::add(std::shared_ptr<detail::TweenState> state) {
  Handle h(state);
  tweens_.push_back(std::move(state));
  return h;
}

int TweenSystem::kill_all(const host::GameObject& target) {
  int n = 0;
  for (auto& s : tweens_) {
    // An expired target locks to null and so never matches.
    if (!s->over && s->target.lock().get() == &target) {
      s->over = true;
      ++n;
    }
  }
  return n;
}

std::size_t TweenSystem::active_count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->over; }));
}

// Progress comes from the world clock, not from summed steps, so the step argument is unused and
// no error builds up.
void TweenSystem::frame_step(double) {
  const double now = world_.time().time;
  // Tweens started by a completion wait for the next frame.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Holds its own reference: a completion may start a tween, and the growing vector would
    // invalidate a reference into it.
    std::shared_ptr<detail::TweenState> s = tweens_[i];
    if (s->over) continue;
    host::GameObject* o = live_target(*s);
    if (!o) {
      s->over = true;
      continue;
    }
    double elapsed = now - s->start;
    // Within kEpsilon of the end counts as arrived. A zero duration also fails this test, which
    // keeps it away from the division below.
    if (elapsed + host::Scheduler::kEpsilon < s->duration) {
      float share = static_cast<float>(elapsed / s->duration);
      apply(*s, *o, evaluate(s->ease, share), false);
      continue;
    }
    apply(*s, *o, 1, true);
    // Set before the completion runs, so inside it the handle already reads inactive and kill_all
    // does not count this tween.
    s->over = true;
    if (!s->done) continue;
    const host::Component* owner = nullptr;
    if (s->has_owner) {
      auto locked = s->owner.lock();
      if (!locked || locked->destroyed()) continue;
      owner = locked.get();
    }
    Done done = std::move(s->done);
    world_.guarded(owner, "tween completion", done);
  }
  // Also drops tweens that completions killed during this pass.
  std::erase_if(tweens_, [](auto& s) { return s->over; });
}

}  // namespace tween

namespace host {
// Accepts an exact, case-sensitive name or a number from 0 to 18, so 5 means "OutQuad". On failure
// it returns the message and leaves out untouched. The upper bound is the last enumerator and must
// move if a curve is appended.
std::optional<std::string> Codec<tween::Ease>::from(tween::Ease& out, const Value& v) {
  if (auto* s = std::get_if<std::string>(&v.v)) {
    if (auto e = tween::ease_from_name(*s)) {
      out = *e;
      return std::nullopt;
    }
    return "no ease named \"" + *s + "\"";
  }
  if (auto* i = std::get_if<std::int64_t>(&v.v)) {
    if (*i >= 0 && *i <= static_cast<std::int64_t>(tween::Ease::kInOutBack)) {
      out = static_cast<tween::Ease>(*i);
      return std::nullopt;
    }
  }
  return "expected an ease name such as \"OutQuad\", got " + v.to_string();
}
}  // namespace host
