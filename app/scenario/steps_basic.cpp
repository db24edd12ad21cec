// The steps every scenario uses: setting up the device and the store, loading scenes, pressing,
// calling, setting fields, time, triggers and input.
#include <cmath>

#include "app/scenario/scenario.h"
#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"

namespace scenario {

namespace {

// Returns the first collider in component order, or null when there is none. It goes by the end of
// the type name, so "BoxCollider" matches and a name with anything after "Collider" does not.
// Destroyed components are skipped, but one that is switched off is returned, and can_touch relies
// on that. The pointer does not own the component.
host::Component* collider_of(host::GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->destroyed() && c->type_name().ends_with("Collider")) return c.get();
  }
  return nullptr;
}

// The object whose rigid body a collider belongs to: the nearest one up the hierarchy with a body,
// else the collider's own.
host::GameObject& body_object_of(host::GameObject& o) {
  // Starts at the object itself and climbs until parent() is null, so a body on the object wins
  // over one on an ancestor. Whether the body is switched on plays no part.
  for (host::GameObject* at = &o; at; at = at->parent()) {
    for (auto& c : at->components()) {
      // The search is case-sensitive, hence the two spellings; it also accepts names with text
      // before or after them.
      if (!c->destroyed() && (c->type_name().find("Rigidbody") != std::string_view::npos ||
                              c->type_name().find("RigidBody") != std::string_view::npos)) {
        return *at;
      }
    }
  }
  // With no body anywhere above, the object stands for its own body, which is what makes deliver
  // send only once.
  return o;
}

// Describes one side of a contact for the receiver on the other side, so it is built from the
// object that is not being told. The collider pointer is null when that object has none.
host::Contact contact_with(host::GameObject& other) {
  return {collider_of(other), &other, &body_object_of(other)};
}

// Tells the collider's object, and its body's object where that is another one: of a trigger
// entry, or of a collision.
void deliver(host::World& world, host::GameObject& receiver, const host::Contact& contact,
             bool collision = false) {
  // Found before the first send, so a handler that moves the receiver in the hierarchy does not
  // change who is told second.
  host::GameObject& body = body_object_of(receiver);
  auto send = [&](host::GameObject& to) {
    if (collision) {
      world.send_collision_enter(to, contact);
    } else {
      world.send_trigger_enter(to, contact);
    }
  };
  send(receiver);
  // Without this test an object that carries its own body, or has none above it, would be told
  // twice of one contact.
  if (&body != &receiver) send(body);
}

// Whether the physics would report a contact of this object at all: it is shown and its collider
// (when it has one) is switched on.
bool can_touch(host::GameObject& o) {
  // An object without a collider still counts as able to touch, so scenarios can use plain objects
  // as triggers. A hidden ancestor is enough to rule an object out.
  host::Component* collider = collider_of(o);
  return o.active_in_hierarchy() && (!collider || collider->enabled());
}

// `enter` and `collide`: both contacts are made before either side runs, as a physics step
// reports them; nothing reaches either side when one of them could not touch.
Parser contact_step(bool collision) {
  // Works in three stages: this call fixes the kind of contact at registration, the parser it
  // returns reads the two paths, and the action looks the objects up in the loaded scenes when the
  // step runs.
  return [collision](Args& a) -> Action {
    std::string object = a.name("object path");
    std::string other = a.name(collision ? "other object path" : "trigger path");
    return [object, other, collision](Context& c) {
      host::GameObject& o = c.object(object);
      host::GameObject& t = c.object(other);
      // A pair that cannot touch is not an error: the step ends normally and nobody is told. A
      // path that matches no object does fail, in the lookups above.
      if (!can_touch(o) || !can_touch(t)) return Result::done();
      // Each contact is named after its receiver: to_other describes the first object and goes to
      // the second. With `enter Player Door`, Door is told about Player first, then Player about
      // Door.
      host::Contact to_other = contact_with(o);
      host::Contact to_object = contact_with(t);
      deliver(c.world, t, to_other, collision);
      deliver(c.world, o, to_object, collision);
      return Result::done();
    };
  };
}

// `enable` and `disable`.
Parser switch_step(bool on) {
  // The class is checked against the registry while parsing, and only its name is kept for the
  // run. The component lookup also accepts a subclass of it.
  return [on](Args& a) -> Action {
    std::string path = a.name("object path");
    const host::ClassInfo& info = a.class_name("class");
    return [path, cls = info.name, on](Context& c) {
      c.component(path, cls).set_enabled(on);
      return Result::done();
    };
  };
}

}  // namespace

// As with the other modules, parsers check what can be known before the run and actions capture
// their arguments by value. Changes to the Context or the world, such as the frame time, the time
// scale or the store, stay in force for the steps that follow, so the order of lines in a scenario
// matters.
void register_basic_steps(StepRegistry& r) {
  r.add("frame-time", "SECONDS", "real seconds per frame from here on (1/60 unless set)",
        [](Args& a) -> Action {
          // The lower bound also keeps the division by the frame time in `advance` away from zero.
          double s = a.number("seconds", 0.001, 1);
          return [s](Context& c) {
            c.frame_time = s;
            return Result::done();
          };
        });

  r.add("time-scale", "SCALE", "sets the time scale (0 stops game time)", [](Args& a) -> Action {
    double s = a.number("scale", 0, 100);
    return [s](Context& c) {
      c.world.set_time_scale(s);
      return Result::done();
    };
  });

  r.add("advance", "N frames|seconds",
        "runs N frames, or the whole number of frames nearest to N seconds", [](Args& a) -> Action {
          // The unit comes after the number, so the first bound is the larger of the two limits,
          // 100,000. The test below narrows it to 600 once the unit turns out to be seconds.
          double n = a.number("count", 0, std::max<double>(kMaxStepFrames, kMaxStepSeconds));
          std::string unit = a.keyword("unit", {"frame", "frames", "second", "seconds", "s"});
          bool frames = unit.starts_with("frame");
          if (!frames && n > kMaxStepSeconds) {
            throw ParseError("advance: at most " + std::to_string(int(kMaxStepSeconds)) +
                             " seconds a step");
          }
          // A fraction makes sense for seconds only: "2.5 seconds" is accepted, "2.5 frames" is
          // refused.
          if (frames && n != std::floor(n)) throw ParseError("advance: a whole number of frames");
          return [n, frames](Context& c) {
            // Seconds become frames only when the step runs, because an earlier `frame-time` step
            // may have changed the frame length. At 1/60, 2.5 seconds give 150 frames, 0.01
            // seconds (0.6 of a frame) round up to 1, and 0.005 seconds (0.3) round down to none.
            int count =
                frames ? static_cast<int>(n) : static_cast<int>(std::lround(n / c.frame_time));
            c.advance_frames(count);
            return Result::done();
          };
        });

  r.add("store set", "KEY VALUE", "writes an integer to the progress store", [](Args& a) -> Action {
    std::string key = a.name("key");
    int v = a.integer("value");
    return [key, v](Context& c) {
      // Writes to the store the world has at this moment. A later `store file` puts another store
      // in its place, so it should come before the values that are meant to be in the file.
      c.world.store().set_int(key, v);
      return Result::done();
    };
  });

  r.add("store file", "PATH",
        "plays on the store file at PATH (inside the scenario's folder, or temp:NAME) instead of a "
        "fresh one in memory",
        [](Args& a) -> Action {
          std::string path = a.file_path("path");
          return [path](Context& c) {
            host::StoreOpenReport report;
            std::filesystem::path file = c.file(path);
            // Any exception from opening the file becomes a StepError, so the run ends as a failed
            // step with the reason in its text.
            try {
              c.world.set_store(host::SqliteStore::open(file.string(), &report));
            } catch (const std::exception& e) {
              throw StepError("store file: " + std::string(e.what()));
            }
            // The store opened, but had something to report. The message is printed with the line
            // number and does not count as a failure.
            if (!report.message.empty())
              c.out << "line " << c.line << ": " << report.message << "\n";
            return Result::done();
          };
        });

  r.add("setting", "KEY VALUE", "sets a setting", [](Args& a) -> Action {
    std::string key = a.name("key");
    // Read as a name, so the setting is stored as text even when it looks like a number.
    std::string v = a.name("value");
    return [key, v](Context& c) {
      c.world.settings().set(key, v);
      return Result::done();
    };
  });

  r.add("device memory", "MB", "sets the device's system memory", [](Args& a) -> Action {
    // The upper bound is 16,777,216 MB, which is 16 TiB.
    int mb = a.integer("megabytes", 0, 1 << 24);
    return [mb](Context& c) {
      c.world.device().set_system_memory_mb(mb);
      return Result::done();
    };
  });

  r.add("device network", "none|mobile|local", "sets network reachability (0, 1, 2)",
        [](Args& a) -> Action {
          std::string k = a.keyword("reachability", {"none", "mobile", "local", "0", "1", "2"});
          // Each state can be given as a word or as its number. The last arm takes what remains of
          // the keyword list, "local" and "2".
          host::Reachability v = (k == "none" || k == "0")     ? host::Reachability::kNone
                                 : (k == "mobile" || k == "1") ? host::Reachability::kMobileData
                                                               : host::Reachability::kLocalNetwork;
          return [v](Context& c) {
            c.world.device().set_reachability(v);
            return Result::done();
          };
        });

  r.add("load scene", "NAME", "loads a scene by name; it takes effect at the end of one frame",
        [](Args& a) -> Action {
          std::string name = a.scene_name();
          return [name](Context& c) {
            c.world.load_scene(name);
            // Without this frame the next step would still look up its paths in the old scene.
            c.advance_frames(1);
            return Result::done();
          };
        });

  r.add("load index", "N",
        "loads the scene at build index N; it takes effect at the end of one frame",
        [](Args& a) -> Action {
          int index = a.integer("build index");
          const ParseContext& pc = a.context();
          // The negative test must come first: cast to an unsigned size, -1 would become a huge
          // number. The upper end is checked only when the content is known before the run; with a
          // build list of 3, index 2 passes and 3 is refused.
          if (index < 0 ||
              (pc.content_known && static_cast<std::size_t>(index) >= pc.build_list_size)) {
            throw ParseError("load index: the build list has no index " + std::to_string(index));
          }
          return [index](Context& c) {
            c.world.load_scene(index);
            c.advance_frames(1);
            return Result::done();
          };
        });

  r.add("show", "PATH", "shows an object (sets its own active flag)", [](Args& a) -> Action {
    std::string path = a.name("object path");
    return [path](Context& c) {
      c.object(path).set_active(true);
      return Result::done();
    };
  });

  r.add("hide", "PATH", "hides an object (clears its own active flag)", [](Args& a) -> Action {
    std::string path = a.name("object path");
    return [path](Context& c) {
      c.object(path).set_active(false);
      return Result::done();
    };
  });

  r.add(
      "press", "PATH",
      "presses the Button on an object as a player would, running its bound operations; fails "
      "when something covers it",
      [](Args& a) -> Action {
        std::string path = a.name("object path");
        return [path](Context& c) {
          // press_as_player reports its verdict in the result and the switch turns it into an
          // outcome: only kPressed lets the scenario go on. The other kinds end the run, each with
          // a message that says what stood in the way.
          auto* button = dynamic_cast<host::Button*>(&c.component(path, "Button"));
          host::PressResult result;
          if (button) result = host::press_as_player(*button);
          switch (result.kind) {
            case host::PressResult::Kind::kPressed:
              return Result::done();
            case host::PressResult::Kind::kCovered:
              throw StepError("the button " + path + " cannot be pressed: covered by " +
                              result.cover);
            case host::PressResult::Kind::kOffScreen:
              throw StepError("the button " + path + " cannot be pressed: it lies off the screen");
            // Leaves the switch for the general message below, which also catches any kind not
            // listed here.
            case host::PressResult::Kind::kRefused:
              break;
          }
          throw StepError("the button " + path +
                          " cannot be pressed (hidden, disabled or not interactable)");
        };
      });

  r.add("call", "PATH CLASS OPERATION [ARGUMENT...]",
        "runs a named operation of a component now; an error in it is logged as at any host edge",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          const host::ClassInfo& info = a.class_name("class");
          const host::OperationInfo& op = a.operation_of(info);
          std::vector<ValueSpec> args = a.rest_values();
          // Counted while parsing, against the operation of the class as named. A list is one
          // argument, so `[1, 2]` counts once.
          if (args.size() != op.arity) {
            throw ParseError("call: " + info.name + "." + op.name + " takes " +
                             std::to_string(op.arity) + " argument(s), given " +
                             std::to_string(args.size()));
          }
          return [path, cls = info.name, name = op.name, args](Context& c) {
            host::Component& target = c.component(path, cls);
            std::vector<host::Value> values;
            // References can be resolved only now, against the loaded scenes. One that matches
            // nothing throws outside the guarded call, so it ends the run, unlike an error inside
            // the operation, which is logged.
            for (auto& s : args) values.push_back(resolve(s, c.world));
            c.world.guarded(&target, name, [&] { target.call(name, values); });
            return Result::done();
          };
        });

  r.add("set", "PATH CLASS FIELD VALUE | CLASS FIELD VALUE",
        "sets a field of a component through its describe-list; without PATH, a class-wide field "
        "(isTimeOver, instance)",
        [](Args& a) -> Action {
          // Has to be decided before any word is read, since the first word is a class in one form
          // and an object path in the other.
          if (names_class_field(a)) {
            const ClassField field = read_class_field(a);
            ValueSpec v = a.value("value");
            return [field, v](Context& c) {
              // The setter returns a text when it refuses the value and nothing when it worked.
              // The refusal ends the run as a StepError.
              if (auto e = field.info(c).set(resolve(v, c.world))) {
                throw StepError(field.cls + "." + field.name + ": " + *e);
              }
              return Result::done();
            };
          }
          std::string path = a.name("object path");
          const host::ClassInfo& info = a.class_name("class");
          const host::FieldInfo& field = a.field_of(info);
          ValueSpec v = a.value("value");
          return [path, cls = info.name, name = field.name, v](Context& c) {
            host::Component& target = c.component(path, cls);
            // Looked up again on the component's own class, because the component found may be a
            // subclass of the class named. The field found while parsing only proves that the name
            // exists and supplies its spelling.
            const host::FieldInfo* f = target.class_info().field(name);
            if (!f) throw StepError(std::string(target.type_name()) + " has no field " + name);
            if (auto e = f->set(target, resolve(v, c.world))) {
              throw StepError(cls + "." + name + ": " + *e);
            }
            return Result::done();
          };
        });

  r.add("enter", "OBJECT TRIGGER",
        "OBJECT enters TRIGGER's trigger volume: both sides (and their bodies' objects) are told, "
        "unless either is hidden or its collider is switched off",
        contact_step(false));
  r.add("collide", "OBJECT OTHER",
        "OBJECT collides with OTHER (a collision, not a trigger entry): both sides are told, "
        "unless either is hidden or its collider is switched off",
        contact_step(true));
  r.add("enable", "PATH CLASS", "switches the component on", switch_step(true));
  r.add("disable", "PATH CLASS", "switches the component off", switch_step(false));

  r.add("input axis", "NAME VALUE", "sets an input axis (-1..1)", [](Args& a) -> Action {
    std::string name = a.name("axis");
    double v = a.number("value");
    return [name, v](Context& c) {
      c.world.input().set_axis(name, static_cast<float>(v));
      return Result::done();
    };
  });

  r.add("input key", "NAME down|up",
        "holds a key down (it counts as pressed in the next frame) "
        "or lets it go",
        [](Args& a) -> Action {
          std::string name = a.name("key");
          bool down = a.keyword("state", {"down", "up"}) == "down";
          return [name, down](Context& c) {
            // No frame is run here, so the game sees the key only after an `advance`. A "down"
            // followed directly by "up" leaves no frame in between in which the key is held.
            if (down) {
              c.world.input().press_key(name);
            } else {
              c.world.input().release_key(name);
            }
            return Result::done();
          };
        });
}

}  // namespace scenario
