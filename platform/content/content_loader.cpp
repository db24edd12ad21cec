/*
 * Turns a folder of JSON files into scenes and resources of a host::World, or into a list of what
 * is wrong with them. load_content indexes the folder and registers a callback per file; that
 * callback runs build_file, where a FileBuilder creates the objects first and fills component
 * fields second. A field naming a resource asks the world to load it, which can enter build_file
 * again for another file. Problems are gathered as text and thrown together in a ContentError.
 * check_content takes the same route in a world of its own and returns the problems.
 */
#include "platform/content/content_loader.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/host/animator.h"
#include "platform/host/widgets.h"

namespace content {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Content is read from files anyone may hand the game (a level from a player's bug report), so
// what a file can make the reader do is bounded: only regular files of a sane size, nesting no
// deeper than any real scene, and no value echoed whole into a message.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
constexpr int kMaxDepth = 128;
constexpr std::size_t kMaxShown = 80;
// Compared with the string's size, so it counts bytes, not letters.
constexpr std::size_t kMaxNameLength = 256;

// `text` as a message shows it: long values are cut, with their length.
std::string cut(const std::string& text, std::size_t max = kMaxShown) {
  // A value of 100 characters shows its first 80, then "... (100 characters)".
  if (text.size() <= max) return text;
  return text.substr(0, max) + "... (" + std::to_string(text.size()) + " characters)";
}

// The parser's own message without its code ("[json.exception.parse_error.101] "), cut longer
// than a value is, so the reason after the line and column still shows: "parse error at line 3,
// column 12: syntax error while parsing object key - unexpected ','; expected string literal".
std::string parser_reason(std::string text) {
  if (text.starts_with("[json.exception.")) {
    // Without a closing "] " the text is kept whole, so an unexpected message format loses nothing
    // but its tidiness.
    if (std::size_t end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  }
  return cut(text, 200);
}

std::string shown(const json& j) {
  // The replace handler keeps dump from throwing on bytes that are not valid UTF-8, and the indent
  // of -1 keeps the value on one line.
  return cut(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string first_with_count(const std::vector<std::string>& problems) {
  if (problems.empty()) return "content error";
  std::string out = problems.front();
  // Three problems give the first one followed by "(and 2 more problems)"; two give "(and 1 more
  // problem)".
  if (problems.size() > 1) {
    out += " (and " + std::to_string(problems.size() - 1) + " more problem" +
           (problems.size() > 2 ? "s" : "") + ")";
  }
  return out;
}

}  // namespace

// The base class is initialised before the member, so first_with_count still reads the full list
// before it is moved into problems_.
ContentError::ContentError(std::vector<std::string> problems)
    : std::runtime_error(first_with_count(problems)), problems_(std::move(problems)) {}

namespace {

// Where a parse error happened, in the terms of the format: the path of the object being read
// and the key inside it. The parser only gives a byte offset, so a second, event-driven pass
// follows the file up to the error.
class ErrorLocator final : public nlohmann::json_sax<json> {
 public:
  // Both results stay empty until parse_error calls describe, and also when the error lies outside
  // the root value; parse_file then prints its own placeholders.
  std::string object_path;
  std::string field;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t& s) override {
    // Names are remembered as they go by, because describe builds the object path from the names
    // of the frames still open at the error.
    if (!frames_.empty() && frames_.back().object && frames_.back().key == "name") {
      frames_.back().name = s;
    }
    return value();
  }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return push(true); }
  bool key(string_t& k) override {
    // A key event comes only between the start and end of an object, so there is a frame to write
    // to.
    frames_.back().key = k;
    return true;
  }
  bool end_object() override { return pop(); }
  bool start_array(std::size_t) override { return push(false); }
  bool end_array() override { return pop(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    describe();
    // Returning false ends the pass; nothing after the first error is read.
    return false;
  }

 private:
  // One open object or list. The stack of frames, from the root value inwards, is the position of
  // the parser in the document.
  struct Frame {
    bool object;
    std::string segment;  // how the parent reaches this frame: "key" or "[i]"
    std::string key;      // objects: the key being read
    // For lists, the index the next element will have.
    std::size_t count = 0;
    std::string name;
  };

  // Must run while the parent is still on top of the stack, since it reads the parent's key or
  // takes the parent's next index. In the list [7, {}], value() counts the 7, so the object
  // becomes "[1]" and the count moves on to 2.
  std::string child_segment() {
    if (frames_.empty()) return "";
    Frame& top = frames_.back();
    if (top.object) return top.key;
    return "[" + std::to_string(top.count++) + "]";
  }
  bool value() {
    // Plain values push no frame but still take up an index, so they are counted here to keep
    // later "[i]" segments right.
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().count;
    return true;
  }
  bool push(bool object) {
    // The segment is worked out before the push, or the new frame would be taken for its own
    // parent.
    Frame f{object, child_segment(), "", 0, ""};
    frames_.push_back(std::move(f));
    return true;
  }
  bool pop() {
    frames_.pop_back();
    return true;
  }
  // Tells objects of the scene from other JSON objects such as components or field values. These
  // are the "object" directly under the root of a resource file and the elements of an "objects"
  // or "children" list. Frame 0 is the document itself and has no parent to look at.
  bool is_scene_object(std::size_t i) const {
    if (!frames_[i].object || i == 0) return false;
    if (frames_[i].segment == "object" && i == 1) return true;
    return frames_[i].segment.starts_with("[") &&
           (frames_[i - 1].segment == "objects" || frames_[i - 1].segment == "children");
  }
  // Splits the open frames into an object path and a field. If the text breaks inside the "class"
  // of the first component of B, a child of A, the scene objects give "A/B" and the frames after B
  // give "components[0].class". An object whose name has not been read yet appears as "?", so a
  // name written late in the object is missing from the path.
  void describe() {
    std::size_t last = 0;
    bool any = false;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      if (!is_scene_object(i)) continue;
      if (!object_path.empty()) object_path += "/";
      object_path += frames_[i].name.empty() ? "?" : frames_[i].name;
      last = i;
      any = true;
    }
    // Starts after the innermost scene object, or after the nameless root frame when there is
    // none.
    std::size_t from = any ? last + 1 : 1;
    auto add = [&](const std::string& seg) {
      if (seg.empty()) return;
      if (!field.empty() && !seg.starts_with("[")) field += ".";
      field += seg;
    };
    for (std::size_t i = from; i < frames_.size(); ++i) add(frames_[i].segment);
    // The last key read stands even when its value is complete, so a missing comma is reported at
    // the key before it. An error directly in a list names the list without an index.
    if (!frames_.empty() && frames_.back().object) add(frames_.back().key);
  }

  std::vector<Frame> frames_;
};

ContentError file_problem(const fs::path& file, const std::string& what) {
  return ContentError({file.string() + ": (top): (file): " + what});
}

// A FIFO or a device in place of a content file would hang the reader or fill the memory, so
// only regular files are read, and only up to the size limit.
std::string read_text(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec) throw file_problem(file, "cannot be read: " + ec.message());
  if (fs::is_directory(status)) throw file_problem(file, "is a folder, not a file");
  if (!fs::is_regular_file(status)) throw file_problem(file, "is not a regular file");
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) throw file_problem(file, "cannot be read: " + ec.message());
  // The size is tested before the buffer below is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    throw file_problem(file, "is " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(kMaxFileBytes >> 20) +
                                 " MiB a content file may be");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw file_problem(file, "cannot be read");
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // The file may have shrunk since its size was taken, so only the bytes really read are kept.
  // Such a short read sets the end and fail flags but not bad, which is why only bad counts as an
  // error below; bytes added after the size was taken are not read.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw file_problem(file, "cannot be read");
  return text;
}

json parse_file(const fs::path& file) {
  // The text is kept as a string because a failed parse reads it a second time to locate the
  // error.
  std::string text = read_text(file);
  // Every reader of the document recurses, so nesting is refused while parsing.
  const json::parser_callback_t depth_limit = [&file](int depth, json::parse_event_t,
                                                      json&) -> bool {
    if (depth > kMaxDepth) {
      // This ContentError is no json::exception, so it passes the catch below and reaches the
      // caller with its own message.
      throw file_problem(file, "nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }
    return true;
  };
  try {
    return json::parse(text, depth_limit);
  } catch (const json::exception& e) {
    ErrorLocator where;
    // The return value is of no interest: the text is already known to be malformed, and the
    // result is what the locator has stored.
    json::sax_parse(text, &where);
    std::string msg = file.string() + ": ";
    msg += where.object_path.empty() ? "(top)" : where.object_path;
    msg += ": ";
    msg += where.field.empty() ? "(file)" : where.field;
    msg += ": malformed JSON: ";
    msg += parser_reason(e.what());
    throw ContentError({msg});
  }
}

// Names a value for "expected ..., got ..." messages. Strings, lists and objects are named by type
// alone, while a number falls through to the default and is shown itself, as in "got 42".
std::string kind_of(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return shown(j);
  }
}

// Files being built right now: a resource that refers to itself, through others or not, would
// otherwise build forever.
std::set<fs::path>& files_in_progress() {
  static std::set<fs::path> files;
  return files;
}

// Builds one file, once. Wrong content is recorded by problem() and the work goes on where it can,
// so a single run reports as many mistakes as possible; finish() then throws them together.
// Objects made before a failure stay in the world, and roots() lets build_file find them.
class FileBuilder {
 public:
  FileBuilder(host::World& world, const fs::path& file, FileKind kind,
              const host::ClassRegistry& registry)
      : world_(world), file_(file), kind_(kind), registry_(registry) {}

  void build() {
    // The document must live until the last fill, because pending_ holds pointers into it.
    json doc = parse_file(file_);
    if (!doc.is_object()) {
      problem("(top)", "(file)", "expected an object, got " + kind_of(doc));
      // Throws here, since a problem has just been recorded; the code below can rely on an object.
      finish();
    }
    const char* top = kind_ == FileKind::kScene ? "objects" : "object";
    for (auto& [k, v] : doc.items()) {
      if (k != top)
        problem("(top)", k, "unknown key (a " + kind_name() + " file has \"" + top + "\")");
    }
    auto it = doc.find(top);
    if (it == doc.end()) {
      problem("(top)", top, "missing");
    } else if (kind_ == FileKind::kScene) {
      if (!it->is_array()) {
        problem("(top)", top, "expected a list of objects, got " + kind_of(*it));
      } else {
        // Top-level objects have no parent and an empty parent path, so their own name is their
        // whole path. An empty list is accepted and makes nothing.
        for (auto& o : *it) make_object(o, nullptr, "");
      }
    } else {
      if (!it->is_object()) {
        problem("(top)", top, "expected an object, got " + kind_of(*it));
      } else {
        make_object(*it, nullptr, "");
      }
    }
    // Every object and component exists now, so references can point anywhere in the file.
    for (auto& p : pending_) fill(p);
    // Problems of both passes leave together, so a bad name and a bad reference show up in the
    // same error.
    finish();
  }

  // Objects made so far, for a failed resource to take back.
  const std::vector<host::GameObject*>& roots() const { return roots_; }

 private:
  struct Pending {
    host::Component* component;
    const host::ClassInfo* info;
    // Points into the document held by build(), not to a copy.
    const json* fields;
    std::string object_path;
  };

  std::string kind_name() const { return kind_ == FileKind::kScene ? "scene" : "resource"; }

  void problem(const std::string& object_path, const std::string& field, const std::string& what) {
    problems_.push_back(file_.string() + ": " + object_path + ": " + field + ": " + what);
  }

  void finish() {
    // The list is moved out, so the builder cannot be built with again after this; roots_ is
    // untouched and still usable.
    if (!problems_.empty()) throw ContentError(std::move(problems_));
  }

  // Takes exactly three numbers, whole or fractional, so [1, 2.5, 0] passes while [1, 2] and [1,
  // 2, "3"] give nothing.
  static std::optional<host::Vec3> vec3(const json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (auto& x : j) {
      if (!x.is_number()) return std::nullopt;
    }
    return host::Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  // Makes the object, then its components, then its children by recursion, whose depth the
  // parser's nesting limit bounds. An object with a bad name is still made, so that the mistakes
  // inside it are found in the same run; the recorded problem makes the file fail in the end.
  void make_object(const json& j, host::GameObject* parent, const std::string& parent_path) {
    std::string where = parent_path.empty() ? "" : parent_path + "/";
    if (!j.is_object()) {
      problem(parent_path.empty() ? "(top)" : parent_path, "children",
              "expected an object, got " + kind_of(j));
      return;
    }
    std::string name;
    auto n = j.find("name");
    if (n == j.end() || !n->is_string() || n->get<std::string>().empty()) {
      name = "?";
      problem(where + name, "name", n == j.end() ? "missing" : "expected a non-empty string");
    } else {
      name = n->get<std::string>();
      if (name.size() > kMaxNameLength) {
        problem(where + cut(name), "name",
                "longer than " + std::to_string(kMaxNameLength) + " characters");
        // The long name would otherwise be repeated in the path of each message about this object
        // and its children.
        name = "?";
      } else if (name.find('/') != std::string::npos) {
        problem(where + name, "name", "contains '/'");
      }
    }
    std::string path = where + name;

    host::GameObject& o = world_.create_object(name, parent);
    // Only parentless objects are listed, as these are what build_file destroys when a resource
    // fails.
    if (!parent) roots_.push_back(&o);
    objects_.emplace(path, &o);  // the first of same-named siblings keeps the path

    // nlohmann::json iterates object keys in sorted order, so "children" and "components" come up
    // before "position" and "tag". Noting them here and handling them after the loop means the
    // object has its own values before anything is attached to it.
    const json* components = nullptr;
    const json* children = nullptr;
    for (auto& [k, v] : j.items()) {
      if (k == "name") continue;
      if (k == "tag") {
        if (v.is_string()) {
          o.set_tag(v.get<std::string>());
        } else {
          problem(path, k, "expected a string, got " + kind_of(v));
        }
      } else if (k == "active") {
        if (v.is_boolean()) {
          o.set_active(v.get<bool>());
        } else {
          problem(path, k, "expected true or false, got " + kind_of(v));
        }
      } else if (k == "position" || k == "rotation" || k == "scale") {
        auto p = vec3(v);
        if (!p) {
          problem(path, k, "expected [x, y, z], got " + shown(v));
        } else if (k == "position") {
          o.set_local_position(*p);
        } else if (k == "rotation") {
          o.set_local_euler(*p);
        } else {
          o.set_local_scale(*p);
        }
      } else if (k == "components") {
        if (v.is_array()) {
          components = &v;
        } else {
          problem(path, k, "expected a list, got " + kind_of(v));
        }
      } else if (k == "children") {
        if (v.is_array()) {
          children = &v;
        } else {
          problem(path, k, "expected a list, got " + kind_of(v));
        }
      } else {
        problem(path, k,
                "unknown key (an object has name, tag, active, position, rotation, scale, "
                "components, children)");
      }
    }
    if (components) {
      for (std::size_t i = 0; i < components->size(); ++i) {
        make_component((*components)[i], o, path, i);
      }
    }
    if (children) {
      for (auto& c : *children) make_object(c, &o, path);
    }
  }

  // Adds the component and applies "enabled" at once, but only queues its fields, as they may
  // refer to objects not made yet. Without a usable class there is nothing to add, so those cases
  // return early; an unknown key or a bad "enabled" is recorded and the component is made all the
  // same.
  void make_component(const json& j, host::GameObject& o, const std::string& path, std::size_t i) {
    std::string at = "components[" + std::to_string(i) + "]";
    if (!j.is_object()) {
      problem(path, at, "expected {\"class\": ..., \"fields\": {...}}, got " + kind_of(j));
      return;
    }
    for (auto& [k, v] : j.items()) {
      if (k != "class" && k != "enabled" && k != "fields") {
        problem(path, at + "." + k, "unknown key (a component has class, enabled, fields)");
      }
    }
    auto cls = j.find("class");
    if (cls == j.end() || !cls->is_string()) {
      problem(path, at + ".class", cls == j.end() ? "missing" : "expected a class name");
      return;
    }
    std::string name = cls->get<std::string>();
    const host::ClassInfo* info = registry_.find(name);
    if (!info) {
      problem(path, at + " " + name, "unknown component class \"" + name + "\"");
      return;
    }
    // A registered class without a make function counts as abstract.
    if (!info->make) {
      problem(path, at + " " + name, "\"" + name + "\" is abstract and cannot be placed");
      return;
    }
    // The address of this component goes into pending_, so it must stay valid until the second
    // pass.
    host::Component& c = o.add_component(*info);
    if (auto e = j.find("enabled"); e != j.end()) {
      if (e->is_boolean()) {
        c.set_enabled(e->get<bool>());
      } else {
        problem(path, name + ".enabled", "expected true or false, got " + kind_of(*e));
      }
    }
    if (auto f = j.find("fields"); f != j.end()) {
      if (f->is_object()) {
        pending_.push_back({&c, info, &*f, path});
      } else {
        problem(path, name + ".fields", "expected an object of field values, got " + kind_of(*f));
      }
    }
  }

  // Looks for the full path from a top-level object, such as "Canvas/Panel/Title"; a bare name
  // finds only a top-level object. Among siblings of the same name the first one made is found.
  host::GameObject* resolve(const std::string& path) const {
    auto it = objects_.find(path);
    return it == objects_.end() ? nullptr : it->second;
  }

  // JSON to the host's value, with references resolved; an error text when it cannot be.
  std::optional<host::Value> to_value(const json& j, std::string& error) {
    switch (j.type()) {
      case json::value_t::null:
        return host::Value{};
      case json::value_t::boolean:
        return host::Value{j.get<bool>()};
      case json::value_t::number_integer:
        return host::Value{j.get<std::int64_t>()};
      case json::value_t::number_unsigned: {
        auto u = j.get<std::uint64_t>();
        // The parser gives integers without a minus sign the unsigned type, so 5 passes through
        // here as well. The largest accepted value is 9223372036854775807; one more would not fit
        // the signed value and is refused.
        if (u > static_cast<std::uint64_t>(INT64_MAX)) {
          error = "integer out of range: " + shown(j);
          return std::nullopt;
        }
        return host::Value{static_cast<std::int64_t>(u)};
      }
      case json::value_t::number_float:
        return host::Value{j.get<double>()};
      case json::value_t::string:
        return host::Value{j.get<std::string>()};
      case json::value_t::array: {
        host::Value::List list;
        for (std::size_t i = 0; i < j.size(); ++i) {
          auto v = to_value(j[i], error);
          if (!v) {
            // Each level of nesting puts its index in front, so a bad second entry in the first
            // inner list reads "entry 0: entry 1: ...".
            error = "entry " + std::to_string(i) + ": " + error;
            return std::nullopt;
          }
          list.push_back(std::move(*v));
        }
        return host::Value{std::move(list)};
      }
      case json::value_t::object: {
        // The object must have this one key and nothing else; a "ref" beside another key falls
        // through to the error at the end of this case.
        if (j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
          std::string p = j["ref"].get<std::string>();
          if (host::GameObject* o = resolve(p)) return host::Value{o};
          error = "reference \"" + cut(p) + "\" matches nothing in this " + kind_name();
          return std::nullopt;
        }
        if (j.size() == 1 && j.contains("resource") && j["resource"].is_string()) {
          std::string p = j["resource"].get<std::string>();
          // Asked first so that a path without a file and a file that fails to build get different
          // messages.
          if (!world_.has_resource(p)) {
            error = "reference to resource \"" + cut(p) + "\" matches no resource file";
            return std::nullopt;
          }
          // This may run another FileBuilder for that file before returning. Its problems are
          // thrown in its own ContentError, not added to this builder's list, so only the failure
          // is noted here.
          if (host::GameObject* o = world_.load_resource(p)) return host::Value{o};
          error = "resource \"" + cut(p) + "\" could not be loaded (see its own problems)";
          return std::nullopt;
        }
        error = "expected {\"ref\": PATH} or {\"resource\": PATH}, got " + shown(j);
        return std::nullopt;
      }
      default:
        error = "unsupported value " + shown(j);
        return std::nullopt;
    }
  }

  // Runs in the second pass and takes each field by itself: one that is unknown, cannot be
  // converted or is refused by its setter is recorded, and the next is still tried.
  void fill(const Pending& p) {
    const std::string& cls = p.info->name;
    for (auto& [k, v] : p.fields->items()) {
      std::string field = cls + "." + k;
      const host::FieldInfo* f = p.info->field(k);
      if (!f) {
        // The message lists the fields the class does have, so a misspelt key can be corrected
        // from it.
        std::string known;
        for (auto& x : p.info->fields) known += (known.empty() ? "" : ", ") + x.name;
        problem(p.object_path, field,
                "unknown field (" + cls + " has " + (known.empty() ? "no fields" : known) + ")");
        continue;
      }
      std::string error;
      auto value = to_value(v, error);
      if (!value) {
        problem(p.object_path, field, error);
        continue;
      }
      // The setter returns a text when it refuses the value and nothing when it has taken it.
      if (auto e = f->set(*p.component, *value)) {
        problem(p.object_path, field, *e);
        continue;
      }
      // The bindings are read back from the component, so this must follow a successful set. The
      // cast leaves alone other classes that happen to have a field of this name.
      if (k == "on_press") {
        if (auto* button = dynamic_cast<host::Button*>(p.component)) {
          for (std::size_t i = 0; i < button->on_press.size(); ++i) {
            check_binding(button->on_press[i], p.object_path,
                          field + "[" + std::to_string(i) + "]");
          }
        }
      }
      // The same check for animator events, whose binding sits in the call member of each entry.
      if (k == "events") {
        if (auto* state = dynamic_cast<host::AnimatorState*>(p.component)) {
          for (std::size_t i = 0; i < state->events.size(); ++i) {
            check_binding(state->events[i].call, p.object_path,
                          field + "[" + std::to_string(i) + "]");
          }
        }
      }
    }
  }

  // A press or an animator event must find what it calls: the target's component and the
  // operation of its class.
  void check_binding(const host::ButtonBinding& b, const std::string& path, const std::string& at) {
    // Each step needs the one before it: the object, its component, the operation of that
    // component's class, then the argument count. The first that fails is reported and ends the
    // check.
    host::GameObject* target = b.target.try_get();
    if (!target) {
      problem(path, at, "the binding has no target object");
      return;
    }
    host::Component* c = target->get_component(b.component);
    if (!c) {
      problem(path, at,
              target->path() + " has no component \"" + b.component + "\"" +
                  (registry_.find(b.component) ? "" : " (no class of that name)"));
      // The addition tells a misspelt class name from a real class that this object lacks.
      return;
    }
    const host::OperationInfo* op = c->class_info().operation(b.operation);
    if (!op) {
      problem(path, at, b.component + " has no operation \"" + b.operation + "\"");
      return;
    }
    // The count must match exactly: an operation of one argument bound with two is a problem, just
    // as one bound with none is.
    if (op->arity != b.args.size()) {
      problem(path, at,
              b.component + "." + b.operation + " takes " + std::to_string(op->arity) +
                  " argument(s), the binding gives " + std::to_string(b.args.size()));
    }
  }

  host::World& world_;
  fs::path file_;
  FileKind kind_;
  // Held by reference, so the registry must outlive the builder.
  const host::ClassRegistry& registry_;
  std::vector<std::string> problems_;
  std::vector<host::GameObject*> roots_;
  // Keyed by path within this file, so references cannot reach objects the world already had.
  std::unordered_map<std::string, host::GameObject*> objects_;
  std::vector<Pending> pending_;
};

}  // namespace

// Marks the file as busy for as long as it is being built, and takes the mark away on success and
// on failure alike. If resource A refers to B and B back to A, entering A a second time finds the
// mark and throws.
void build_file(host::World& world, const fs::path& file, FileKind kind,
                const host::ClassRegistry& registry) {
  auto& busy = files_in_progress();
  if (busy.count(file)) {
    throw ContentError({file.string() + ": (top): (file): refers to itself through resources"});
  }
  busy.insert(file);
  // Declared outside the try block so that the handler can still reach the objects made before the
  // failure.
  FileBuilder builder(world, file, kind, registry);
  try {
    // Whatever is thrown is caught, not only ContentError, because a mark left behind would make
    // later builds of this file fail as self-references.
    builder.build();
  } catch (...) {
    busy.erase(file);
    // A failed scene is discarded by the world; a failed resource's objects are taken back here.
    if (kind == FileKind::kResource) {
      for (auto* r : builder.roots()) world.destroy(*r);
    }
    // Passes on the same exception, with its full list of problems.
    throw;
  }
  busy.erase(file);
}

// Lists the content without opening any file. Scenes are the .json files directly in the scenes
// folder, named by file name; resources are searched through all levels and named by relative path
// without extension, so resources/ui/Button.json becomes "ui/Button". Problems are returned beside
// whatever was found.
ContentIndex index_content(const fs::path& root) {
  ContentIndex index;
  index.root = root;
  // A folder that cannot be listed, or a content file that is a folder or no regular file, is a
  // problem of the content like any other: named, never thrown past the caller.
  auto add_file = [&](const fs::directory_entry& e, auto&& take) {
    // Other files are passed over without a word; the comparison is exact, so ".JSON" does not
    // count.
    if (e.path().extension() != ".json") return;
    std::error_code ec;
    // The status follows symbolic links, so a link to a regular file is accepted.
    const fs::file_status status = e.status(ec);
    if (ec) {
      index.problems.push_back(e.path().string() +
                               ": (top): (file): cannot be read: " + ec.message());
    } else if (fs::is_directory(status)) {
      index.problems.push_back(e.path().string() + ": (top): (file): is a folder, not a file");
    } else if (!fs::is_regular_file(status)) {
      index.problems.push_back(e.path().string() + ": (top): (file): is not a regular file");
    } else {
      take(e.path());
    }
  };
  auto listing_failed = [&](const fs::path& folder, const std::error_code& ec) {
    index.problems.push_back(folder.string() +
                             ": (top): (folder): cannot be listed: " + ec.message());
  };
  std::error_code ec;
  const fs::path scenes = root / "scenes";
  // A missing folder is no problem; there are simply no scenes.
  if (fs::is_directory(scenes, ec)) {
    fs::directory_iterator it(scenes, ec), end;
    // Increment reports failure through ec instead of throwing. The loop then stops, and entries
    // found before that stay in the index.
    for (; !ec && it != end; it.increment(ec)) {
      add_file(*it, [&](const fs::path& file) {
        index.scenes.emplace_back(file.stem().string(), file);
      });
    }
    if (ec) listing_failed(scenes, ec);
  }
  const fs::path resources = root / "resources";
  if (fs::is_directory(resources, ec)) {
    // With its default options this iterator does not descend into linked folders.
    fs::recursive_directory_iterator it(resources, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      add_file(*it, [&](const fs::path& file) {
        fs::path rel = file.lexically_relative(resources);
        rel.replace_extension();
        // The generic form uses '/' on every platform, so resource names in content files need no
        // variants.
        index.resources.emplace_back(rel.generic_string(), file);
      });
      // A "Level 3.json" folder is reported above; its insides are no resources of their own.
      std::error_code dir_ec;
      // This must come before the increment, which is what would enter the folder.
      if (it->path().extension() == ".json" && it->is_directory(dir_ec))
        it.disable_recursion_pending();
    }
    if (ec) listing_failed(resources, ec);
  }
  // Directories are listed in no fixed order; sorting makes registration and checking go the same
  // way on each run.
  std::sort(index.scenes.begin(), index.scenes.end());
  std::sort(index.resources.begin(), index.resources.end());
  return index;
}

// Returns the scene names in file order, or throws all bad entries at once. Whether a scene of
// each name exists is not tested here; check_content does that.
std::vector<std::string> read_build_list(const fs::path& file) {
  json doc = parse_file(file);
  std::vector<std::string> problems;
  std::vector<std::string> names;
  if (!doc.is_array()) {
    throw ContentError(
        {file.string() + ": (top): (file): expected a list of scene names, got " + kind_of(doc)});
  }
  for (std::size_t i = 0; i < doc.size(); ++i) {
    std::string at = file.string() + ": (top): [" + std::to_string(i) + "]: ";
    if (!doc[i].is_string()) {
      problems.push_back(at + "expected a scene name, got " + kind_of(doc[i]));
      continue;
    }
    std::string name = doc[i].get<std::string>();
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      problems.push_back(at + "\"" + name + "\" is listed twice");
    }
    names.push_back(name);
  }
  if (!problems.empty()) throw ContentError(std::move(problems));
  return names;
}

// Values must be strings, so 3 or true is refused rather than converted. The pairs come out sorted
// by key, not in file order.
std::vector<std::pair<std::string, std::string>> read_settings(const fs::path& file) {
  json doc = parse_file(file);
  if (!doc.is_object()) {
    throw ContentError(
        {file.string() + ": (top): (file): expected an object of settings, got " + kind_of(doc)});
  }
  std::vector<std::string> problems;
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [k, v] : doc.items()) {
    if (!v.is_string()) {
      problems.push_back(file.string() + ": (top): " + k + ": expected a string, got " +
                         kind_of(v));
      continue;
    }
    out.emplace_back(k, v.get<std::string>());
  }
  if (!problems.empty()) throw ContentError(std::move(problems));
  return out;
}

void load_content(host::World& world, const fs::path& root, const host::ClassRegistry& registry) {
  ContentIndex index = index_content(root);
  // Thrown before anything is registered, so a folder with such problems leaves the world as it
  // was.
  if (!index.problems.empty()) throw ContentError(index.problems);
  for (auto& [name, file] : index.scenes) {
    // The path is copied because the index ends with this function, while the registry is captured
    // by reference and must live as long as the world may build content. The file is parsed when
    // the callback runs, so mistakes inside it do not surface here.
    world.register_scene(name, [file = file, &registry](host::World& w) {
      build_file(w, file, FileKind::kScene, registry);
    });
  }
  for (auto& [path, file] : index.resources) {
    world.register_resource(path, [file = file, &registry](host::World& w) {
      build_file(w, file, FileKind::kResource, registry);
    });
  }
  std::error_code ec;
  // Both this list and the settings are optional. A failed lookup counts as absent, since the
  // error code is not examined.
  if (fs::path list = root / "build_list.json"; fs::exists(list, ec)) {
    world.set_build_list(read_build_list(list));
  }
  if (fs::path settings = root / "settings.json"; fs::exists(settings, ec)) {
    // The settings are read and checked as a whole before the first is set, so a bad entry leaves
    // them all unset.
    for (auto& [k, v] : read_settings(settings)) world.settings().set(k, v);
  }
}

// Reports mistakes in the content by returning them: first those of the folder listing, then of
// the build list, the settings, the resources and the scenes. An empty result means none was
// found.
std::vector<std::string> check_content(const fs::path& root, const host::ClassRegistry& registry) {
  std::vector<std::string> problems;
  auto add = [&](const std::vector<std::string>& more) {
    for (auto& p : more) {
      // A file that is built more than once would bring the same text again, so repeats are
      // dropped.
      if (std::find(problems.begin(), problems.end(), p) == problems.end()) problems.push_back(p);
    }
  };
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {root.string() + ": not a content folder"};
  ContentIndex index = index_content(root);
  add(index.problems);

  if (fs::path list = root / "build_list.json"; fs::exists(list, ec)) {
    try {
      // The list is returned only when each entry is valid, so the counter matches the position in
      // the JSON file.
      for (std::size_t i = 0; auto& name : read_build_list(list)) {
        bool found = std::any_of(index.scenes.begin(), index.scenes.end(),
                                 [&](auto& s) { return s.first == name; });
        if (!found) {
          add({list.string() + ": (top): [" + std::to_string(i) + "]: no scene file \"" +
               (root / "scenes" / (name + ".json")).string() + "\""});
        }
        ++i;
      }
    } catch (const ContentError& e) {
      add(e.problems());
    }
  }
  if (fs::path settings = root / "settings.json"; fs::exists(settings, ec)) {
    try {
      // Called only for the problems it throws; the settings themselves are not used.
      read_settings(settings);
    } catch (const ContentError& e) {
      add(e.problems());
    }
  }

  // Every file is built as a template of a world of its own: never live, so nothing is created
  // and nothing runs.
  host::World world;
  world.log().set_echo(nullptr);
  for (auto& [path, file] : index.resources) {
    // The problems are collected here and the exception passed on, so the world still learns that
    // the build failed. The captured add outlives the callbacks, because the world is declared
    // after it and destroyed first.
    world.register_resource(path, [file = file, &registry, &add](host::World& w) {
      try {
        build_file(w, file, FileKind::kResource, registry);
      } catch (const ContentError& e) {
        add(e.problems());
        throw;
      }
    });
  }
  // Loading starts only after all resources are registered, so one may refer to another that sorts
  // later. The result is ignored, as the problems arrive through add.
  for (auto& [path, file] : index.resources) world.load_resource(path);
  for (auto& [name, file] : index.scenes) {
    std::string key = "\x01scene " + name;  // never a resource path of the content
    // Scenes are loaded by way of resource callbacks, but build_file still gets kScene, so the
    // file must have an "objects" list and messages call it a scene.
    world.register_resource(key, [file = file, &registry, &add](host::World& w) {
      try {
        build_file(w, file, FileKind::kScene, registry);
      } catch (const ContentError& e) {
        add(e.problems());
        throw;
      }
    });
    world.load_resource(key);
  }
  return problems;
}

}  // namespace content
