/*
 * Implements the component side of calls by name: operations are looked up in class_info(), while
 * delayed calls and sequences are handed to the world, keyed by this component and the name.
 * Methods that go through world() need the component to be attached to an object first.
 */
#include "platform/host/component.h"

#include <stdexcept>

#include "platform/host/describe.h"
#include "platform/host/world.h"

namespace host {

const std::string& Contact::tag() const {
  // Static, so the returned reference stays valid when there is no object.
  static const std::string none;
  return object ? object->tag() : none;
}

std::string_view Component::type_name() const {
  return class_info().name;
}
bool Component::is_a(std::string_view name) const {
  return class_info().is_a(name);
}
World& Component::world() const {
  return object_->world();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  // Set before the world is told, so its handler already reads the new value.
  enabled_ = on;
  world().on_enabled_changed(*this);
}

void Component::invoke(std::string_view operation, double delay) {
  // The negative interval marks a single call.
  invoke_repeating(operation, delay, -1);
}

void Component::invoke_repeating(std::string_view operation, double delay, double interval) {
  if (destroyed_) return;
  // Checked when scheduling, so an unknown name is logged here and nothing is queued; call()
  // throws for it instead.
  if (!class_info().operation(operation)) {
    world().log().error(std::string(type_name()) + " has no operation \"" + std::string(operation) +
                        "\" to call later");
    return;
  }
  World& w = world();
  // The scheduler takes an absolute time: a delay of 2 asked for at 12.5 is due at 14.5.
  w.scheduler().schedule(this, operation, w.time().time + delay, interval);
}

void Component::cancel_invoke(std::string_view operation) {
  world().scheduler().cancel(this, operation);
}
void Component::cancel_invoke() {
  world().scheduler().cancel_all(this);
}
bool Component::is_invoking(std::string_view operation) const {
  // Without an object there is no world to ask, so the answer is false.
  return object_ && object_->world().scheduler().pending(this, operation);
}
bool Component::is_invoking() const {
  return object_ && object_->world().scheduler().pending(this);
}

void Component::start_sequence(std::string_view name, Sequence sequence) {
  world().start_sequence(*this, name, std::move(sequence));
}
void Component::stop_sequence(std::string_view name) {
  world().stop_sequences(*this, name);
}
void Component::stop_all_sequences() {
  world().stop_sequences(*this);
}
bool Component::is_running(std::string_view name) const {
  return object_ && object_->world().sequence_running(*this, name);
}

void Component::call(std::string_view operation, const std::vector<Value>& args) {
  const OperationInfo* op = class_info().operation(operation);
  if (!op) {
    throw std::invalid_argument(std::string(type_name()) + " has no operation \"" +
                                std::string(operation) + "\"");
  }
  op->call(*this, args);
}

}  // namespace host
