// The checks: what is shown, what a label says, what the store holds, which scene is loaded, the
// time scale, the log, and any field through its describe-list.
#include <cmath>

#include "app/scenario/scenario.h"
#include "platform/host/widgets.h"

namespace scenario {

namespace {

std::string as_text(const std::string& s) {
  return nlohmann::json(s).dump();
}

}  // namespace

void register_check_steps(StepRegistry& r) {
  r.add("check shown", "PATH", "the object is active in its scene", [](Args& a) -> Action {
    std::string path = a.name("object path");
    return [path](Context& c) {
      host::GameObject* o = c.world.find_path(path);
      if (!o) return Result::check(false, path + " is shown: there is no such object");
      bool ok = o->active_in_hierarchy();
      return Result::check(ok, path + (ok ? " is shown" : " is shown: it is hidden"));
    };
  });

  r.add("check hidden", "PATH", "the object exists and is not active in its scene",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          return [path](Context& c) {
            host::GameObject* o = c.world.find_path(path);
            if (!o) return Result::check(false, path + " is hidden: there is no such object");
            bool ok = !o->active_in_hierarchy();
            return Result::check(ok, path + (ok ? " is hidden" : " is hidden: it is shown"));
          };
        });

  r.add("check text", "PATH TEXT", "the Text on the object says exactly TEXT (quote spaces)",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          std::string want = a.name("text");
          return [path, want](Context& c) {
            auto* text = dynamic_cast<host::Text*>(&c.component(path, "Text"));
            std::string got = text ? text->text : "";
            bool ok = got == want;
            return Result::check(
                ok, path + " says " + as_text(want) + (ok ? "" : ": it says " + as_text(got)));
          };
        });

  r.add("check store", "KEY VALUE|absent", "the store holds VALUE at KEY, or nothing",
        [](Args& a) -> Action {
          std::string key = a.name("key");
          const Token* t = a.peek();
          bool absent = t && !t->quoted && t->text == "absent";
          int want = 0;
          if (absent) {
            a.name("absent");
          } else {
            want = a.integer("value");
          }
          return [key, want, absent](Context& c) {
            host::ProgressStore& s = c.world.store();
            bool has = s.has_key(key);
            std::string got = has ? std::to_string(s.get_int(key)) : "absent";
            bool ok = absent ? !has : has && s.get_int(key) == want;
            std::string wanted = absent ? "absent" : std::to_string(want);
            return Result::check(
                ok, "store " + as_text(key) + " is " + wanted + (ok ? "" : ": it is " + got));
          };
        });

  r.add("check scene", "NAME", "the active scene is NAME", [](Args& a) -> Action {
    std::string want = a.name("scene name");
    return [want](Context& c) {
      const std::string& got = c.world.active_scene().name;
      bool ok = got == want;
      return Result::check(ok, "scene is " + as_text(want) + (ok ? "" : ": it is " + as_text(got)));
    };
  });

  r.add("check time-scale", "SCALE", "the time scale is SCALE", [](Args& a) -> Action {
    double want = a.number("scale");
    return [want](Context& c) {
      double got = c.world.time().scale;
      bool ok = values_match(got, want);
      return Result::check(ok, "time scale is " + host::Value(want).to_string() +
                                   (ok ? "" : ": it is " + host::Value(got).to_string()));
    };
  });

  auto log_check = [](bool want_present) {
    return [want_present](Args& a) -> Action {
      std::string text = a.rest_text("text");
      return [text, want_present](Context& c) {
        bool present = c.world.log().contains(text);
        bool ok = present == want_present;
        std::string what =
            std::string("log ") + (want_present ? "contains " : "lacks ") + as_text(text);
        return Result::check(ok, what + (ok             ? ""
                                         : want_present ? ": no line has it"
                                                        : ": a line has it"));
      };
    };
  };
  r.add("check log contains", "TEXT", "some log line contains TEXT", log_check(true));
  r.add("check log lacks", "TEXT", "no log line contains TEXT", log_check(false));

  r.add("check field", "PATH CLASS FIELD VALUE",
        "the field, read through the describe-list, equals VALUE (numbers within 1e-5)",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          const host::ClassInfo& info = a.class_name("class");
          const host::FieldInfo& field = a.field_of(info);
          ValueSpec want = a.value("value");
          return [path, cls = info.name, name = field.name, want](Context& c) {
            host::Component& target = c.component(path, cls);
            const host::FieldInfo* f = target.class_info().field(name);
            if (!f) throw StepError(std::string(target.type_name()) + " has no field " + name);
            host::Value got = f->get(target);
            host::Value expected = resolve(want, c.world);
            bool ok = values_match(got, expected);
            return Result::check(ok, path + " " + cls + "." + name + " is " + want.text +
                                         (ok ? "" : ": it is " + got.to_string()));
          };
        });
}

}  // namespace scenario
