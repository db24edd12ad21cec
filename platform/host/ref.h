// Checked handles. A component's reference to another object or component is a Ref: using an
// empty or destroyed one throws MissingReference, which the host catches at the edge of the
// callback, delayed call or sequence step and logs with the class and field, so a missing piece
// of content stops one step and never crashes the game.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(std::string field, std::string owner = {})
      : std::runtime_error(field + " is not set or was destroyed"),
        field_(std::move(field)),
        owner_(std::move(owner)) {}
  const std::string& field() const { return field_; }
  // The class the field belongs to, when the handle knows it; the host otherwise names the class
  // whose callback was running (work handed over from another thread has none).
  const std::string& owner() const { return owner_; }

 private:
  std::string field_;
  std::string owner_;
};

// True while the object or component is alive in the world (not yet destroyed).
template <class T>
bool is_alive(const T& t) {
  return !t.destroyed();
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) { reset(p); }  // NOLINT: a Ref is made from a plain pointer on purpose
  Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
  Ref(const Ref&) = default;
  // A field stays itself whatever it is given: its names are kept, so a later error still names
  // the field and not the handle it was copied from. A nameless handle takes the source's names.
  Ref& operator=(const Ref& o) {
    if (this == &o) return *this;
    ptr_ = o.ptr_;
    if (!field_) {
      field_ = o.field_;
      owner_ = o.owner_;
    }
    return *this;
  }

  void reset(T* p = nullptr) {
    if (p) {
      ptr_ = std::static_pointer_cast<T>(p->shared_from_this());
    } else {
      ptr_.reset();
    }
  }
  Ref& operator=(T* p) {
    reset(p);
    return *this;
  }

  // The object, or MissingReference naming this field.
  T& get() const {
    if (T* p = try_get()) return *p;
    throw MissingReference(field_ ? field_ : "reference", owner_ ? owner_ : "");
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }

  // The object, or null when it is unset or destroyed.
  T* try_get() const {
    // The world owns every live object, so the pointer stays valid after the lock ends: objects
    // are only freed at the end of a frame, never during a callback.
    auto p = ptr_.lock();
    if (!p || !is_alive(*p)) return nullptr;
    return p.get();
  }
  bool valid() const { return try_get() != nullptr; }
  explicit operator bool() const { return valid(); }

  const char* field_name() const { return field_; }
  void set_field_name(const char* name) { field_ = name; }
  // The class whose field this is (a name with static lifetime, as ClassInfo's).
  const char* owner_name() const { return owner_; }
  void set_owner_name(const char* name) { owner_ = name; }

 private:
  std::weak_ptr<T> ptr_;
  const char* field_ = nullptr;
  const char* owner_ = nullptr;
};

// A list of references; at() is checked too, for a missing entry as for a destroyed one.
template <class T>
class RefList {
 public:
  T& at(std::size_t i) const {
    if (i < items_.size()) {
      if (T* p = items_[i].try_get()) return *p;
    }
    throw MissingReference(std::string(field_ ? field_ : "list") + "[" + std::to_string(i) + "]",
                           owner_ ? owner_ : "");
  }
  T* try_at(std::size_t i) const { return i < items_.size() ? items_[i].try_get() : nullptr; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }
  void push_back(T* p) { items_.emplace_back(p); }
  const std::vector<Ref<T>>& items() const { return items_; }

  RefList() = default;
  RefList(const RefList&) = default;
  // Like a Ref, a list field keeps its names when it is given another list.
  RefList& operator=(const RefList& o) {
    if (this == &o) return *this;
    items_ = o.items_;
    if (!field_) {
      field_ = o.field_;
      owner_ = o.owner_;
    }
    return *this;
  }

  const char* field_name() const { return field_; }
  void set_field_name(const char* name) { field_ = name; }
  const char* owner_name() const { return owner_; }
  void set_owner_name(const char* name) { owner_ = name; }

 private:
  std::vector<Ref<T>> items_;
  const char* field_ = nullptr;
  const char* owner_ = nullptr;
};

}  // namespace host
