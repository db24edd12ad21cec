// Tweens: a transform's world position, local position or local rotation eased to a target over
// a duration of scaled game time (they stand still while the time scale is 0). They advance in
// the frame loop's frame systems, after the components' frame steps; a tween made in a frame
// first moves in the next one and lands exactly on its target in the frame its time is up.
//
//   tween::move_local(plank, plank_pos, 5.0f, tween::kDefaultEase, [this] { Lower(); }, this);
//
// Several tweens may run on one transform at once; two on the same property both write it, the
// younger last. A tween whose object is destroyed (or about to be) ends quietly, without its
// completion. The completion runs once, at the host's guarded edge: an error in it is logged
// with the owner's class and the game goes on. When an owner is given and has been destroyed by
// then, the completion is skipped.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/math.h"
#include "platform/host/world.h"

namespace tween {

// Easing curves. In/Out/InOut: slow at the start, at the end, at both.
enum class Ease : int {
  kLinear,
  kInSine,
  kOutSine,
  kInOutSine,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInBack,
  kOutBack,
  kInOutBack,
};
// The ease of every tween that names none: quick at first, settling gently on the target.
inline constexpr Ease kDefaultEase = Ease::kOutQuad;

// The eased share of the way at share t (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
float evaluate(Ease ease, float t);
// Content writes eases by these names: "Linear", "InSine", …, "OutQuad", …, "InOutBack".
std::string_view ease_name(Ease ease);
std::optional<Ease> ease_from_name(std::string_view name);

using Done = std::function<void()>;

namespace detail {
struct TweenState;
}

// A tween in flight; empty once it has completed or ended.
class Handle {
 public:
  Handle() = default;
  explicit Handle(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  bool active() const;
  // Ends the tween where it is, without its completion.
  void kill();

 private:
  std::weak_ptr<detail::TweenState> state_;
};

// World position of `target` to `to`.
Handle move(host::GameObject& target, host::Vec3 to, float seconds, Ease ease = kDefaultEase,
            Done done = {}, const host::Component* owner = nullptr);
// Local position (in the parent's space) to `to`.
Handle move_local(host::GameObject& target, host::Vec3 to, float seconds, Ease ease = kDefaultEase,
                  Done done = {}, const host::Component* owner = nullptr);
// Local rotation to the Euler angles `degrees`, the shorter way round.
Handle rotate_local(host::GameObject& target, host::Vec3 degrees, float seconds,
                    Ease ease = kDefaultEase, Done done = {},
                    const host::Component* owner = nullptr);
// Ends every tween of `target` without completions; returns how many.
int kill_all(host::GameObject& target);

// The world's tweens, a frame system.
class TweenSystem : public host::System {
 public:
  explicit TweenSystem(host::World& world) : world_(world) {}
  void frame_step(double dt) override;
  Handle add(std::shared_ptr<detail::TweenState> state);
  int kill_all(const host::GameObject& target);
  std::size_t active_count() const;

 private:
  host::World& world_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

}  // namespace tween

namespace host {
// An ease field is written by name ("OutQuad") or by its number in the list above.
template <>
struct Codec<tween::Ease> {
  static constexpr const char* kType = "ease";
  static Value to(tween::Ease e) { return std::string(tween::ease_name(e)); }
  static std::optional<std::string> from(tween::Ease& out, const Value& v);
};
}  // namespace host
