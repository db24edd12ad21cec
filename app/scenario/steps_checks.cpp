// The checks: what is shown, what a label says, what the store holds, which scene is loaded, the
// time scale, the log, and any field through its describe-list.
#include <cmath>
#include <optional>

#include "app/scenario/scenario.h"
#include "platform/host/log.h"
#include "platform/host/material.h"
#include "platform/host/widgets.h"

namespace scenario {

namespace {

// Dumps the string as a JSON literal, so a failure message shows it in double quotes with inner
// quotes, backslashes and control characters escaped. An empty string therefore appears as ""
// instead of vanishing from the message. The text must be valid UTF-8, because dump throws on
// anything else.
std::string as_text(const std::string& s) {
  return nlohmann::json(s).dump();
}

// An angle's distance from another, the short way round (359 and 1 are 2 apart).
double angle_between(double a, double b) {
  // The remainder brings the gap into 0 up to but not including 360, and the next line folds the
  // upper half back, so the result lies between 0 and 180. For 350 and -350 the gap is 700, the
  // remainder 340 and the answer 20. A NaN angle stays NaN and so fails any <= test made by the
  // caller.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

// `check enabled` and `check disabled`.
Parser enabled_check(bool want) {
  // One parser serves both steps, with want giving the state to look for. The arguments are read
  // when the script is parsed and the inner lambda runs later, so it holds copies of the path and
  // class name and no reference to Args.
  return [want](Args& a) -> Action {
    std::string path = a.name("object path");
    const host::ClassInfo& info = a.class_name("class");
    return [path, cls = info.name, want](Context& c) {
      // The component is looked up when the step runs, not when it is parsed, so the path may name
      // an object that earlier steps brought into being.
      bool on = c.component(path, cls).enabled();
      return Result::check(on == want, path + " " + cls + " is " + (want ? "enabled" : "disabled") +
                                           (on == want ? ""
                                            : on       ? ": it is enabled"
                                                       : ": it is disabled"));
    };
  };
}

}  // namespace

// Registers a name, an argument pattern, a help text and a parser for each check. A parser reads
// its arguments in the order they are written and returns an action that captures them by value. A
// mismatch comes back as Result::check(false, ...) with the value found added to the message,
// while a badly shaped argument throws ParseError before the action exists.
void register_check_steps(StepRegistry& r) {
  r.add("check shown", "PATH", "the object is active in its scene", [](Args& a) -> Action {
    std::string path = a.name("object path");
    return [path](Context& c) {
      host::GameObject* o = c.world.find_path(path);
      // A missing object is a failed check with its own wording, which keeps a mistyped path apart
      // from an object that is merely hidden.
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
            // Hidden is not just the negation of shown: a missing object fails both checks, so a
            // wrong path cannot pass as hidden.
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
            // The comparison is exact, so case, spaces and line breaks all count.
            bool ok = got == want;
            return Result::check(
                ok, path + " says " + as_text(want) + (ok ? "" : ": it says " + as_text(got)));
          };
        });

  r.add("check store", "KEY VALUE|absent", "the store holds VALUE at KEY, or nothing",
        [](Args& a) -> Action {
          std::string key = a.name("key");
          const Token* t = a.peek();
          // Only the bare word counts as the keyword. Peeking leaves the token in place, so a
          // number can still be read by a.integer below. With no token left, absent is false and
          // a.integer has to deal with the missing value.
          bool absent = t && !t->quoted && t->text == "absent";
          int want = 0;
          if (absent) {
            // Called only to consume the token that was peeked at; the returned text is already
            // known.
            a.name("absent");
          } else {
            want = a.integer("value");
          }
          return [key, want, absent](Context& c) {
            host::ProgressStore& s = c.world.store();
            bool has = s.has_key(key);
            std::string got = has ? std::to_string(s.get_int(key)) : "absent";
            // The value branch also needs has, so a missing key cannot pass for VALUE 0, whatever
            // get_int returns for it.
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
      // Goes through the same values_match as check field, so both steps judge numbers alike.
      bool ok = values_match(got, want);
      return Result::check(ok, "time scale is " + host::Value(want).to_string() +
                                   (ok ? "" : ": it is " + host::Value(got).to_string()));
    };
  });

  // Makes the parser for both log checks. The flag is captured by value at both levels because the
  // parameter is gone by the time a script line is parsed, and the parser's own locals are gone
  // when the action runs.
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

  r.add("check error-log contains", "TEXT",
        "some line of the error log (not the debug log) "
        "contains TEXT",
        [](Args& a) -> Action {
          std::string text = a.rest_text("text");
          return [text](Context& c) {
            bool found = false;
            for (const host::LogLine& l : c.world.log().lines()) {
              // Level and text must hold for the same line. An error line with other text plus a
              // debug line containing TEXT do not add up to a match.
              found = found || (l.level == host::LogLine::Level::kError &&
                                l.text.find(text) != std::string::npos);
            }
            return Result::check(found, "error log contains " + as_text(text) +
                                            (found ? "" : ": no error line has it"));
          };
        });

  r.add("check log line", "TEXT", "some log line is exactly TEXT", [](Args& a) -> Action {
    std::string text = a.rest_text("text");
    return [text](Context& c) {
      bool found = false;
      // Compares whole lines, so TEXT "Saved" does not match a line reading "Saved 3", which check
      // log contains would accept.
      for (const host::LogLine& l : c.world.log().lines()) found = found || l.text == text;
      return Result::check(
          found, "log has the line " + as_text(text) + (found ? "" : ": no line is exactly that"));
    };
  });

  r.add("check log count", "TEXT N", "exactly N log lines contain TEXT", [](Args& a) -> Action {
    std::string text = a.name("text");
    // The lower bound is 0, so the step can also state that no line contains TEXT.
    int want = a.integer("count", 0, kMaxInteger);
    a.done();
    return [text, want](Context& c) {
      // The signed cast lets the total be compared with the int want without mixing signed and
      // unsigned.
      const auto got = static_cast<long long>(c.world.log().count(text));
      return Result::check(got == want,
                           std::to_string(want) + " log line(s) contain " + as_text(text) +
                               (got == want ? "" : ": " + std::to_string(got) + " do"));
    };
  });

  r.add("check log order", "FIRST THEN",
        "a log line containing FIRST comes before a later line containing THEN",
        [](Args& a) -> Action {
          std::string first = a.name("first text");
          std::string then = a.name("then text");
          a.done();
          return [first, then](Context& c) {
            std::optional<std::size_t> at;
            bool ok = false;
            auto lines = c.world.log().lines();
            for (std::size_t i = 0; i < lines.size() && !ok; ++i) {
              // THEN is tested before FIRST is recorded, so one line cannot serve as both. With
              // FIRST "a" and THEN "b", the single line "a b" fails, while "a b" followed by "b"
              // passes at the second line. A THEN line seen before any FIRST is ignored.
              if (at && lines[i].text.find(then) != std::string::npos) ok = true;
              // Only the earliest FIRST is kept. That is enough, since a THEN line that follows a
              // later FIRST also follows this one.
              if (!at && lines[i].text.find(first) != std::string::npos) at = i;
            }
            // When the check fails, at tells the two causes apart: set means FIRST was found but
            // nothing after it matched, unset means FIRST never appeared.
            return Result::check(ok, "log has " + as_text(first) + " before " + as_text(then) +
                                         (ok   ? ""
                                          : at ? ": nothing after it has the second"
                                               : ": no line has the first"));
          };
        });

  r.add("check enabled", "PATH CLASS", "the component is switched on", enabled_check(true));
  r.add("check disabled", "PATH CLASS", "the component is switched off", enabled_check(false));

  r.add("check count", "PATH N", "exactly N objects answer to PATH, same-named siblings included",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          int want = a.integer("count", 0, kMaxInteger);
          return [path, want](Context& c) {
            int got = 0;
            // Walks the whole world because find_path yields a single object, which would hide
            // same-named siblings that share the path.
            c.world.visit([&](host::GameObject& o) {
              // Objects already marked destroyed are skipped even if the walk still reaches them.
              if (!o.destroyed() && o.path() == path) ++got;
            });
            return Result::check(got == want, std::to_string(want) + " object(s) at " + path +
                                                  (got == want ? "" : ": " + std::to_string(got)));
          };
        });

  r.add("check rotation", "PATH [X, Y, Z] TOLERANCE",
        "the object's world rotation, as Euler degrees, is within TOLERANCE degrees of each "
        "angle (the short way round)",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          ValueSpec want = a.value("angles");
          const auto& j = want.json;
          // The size test must come before the indexing, since reading past the end of a const
          // JSON array is undefined. Whole numbers and decimals both pass is_number.
          if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
              !j[2].is_number()) {
            throw ParseError("check rotation: the angles are [x, y, z] in degrees");
          }
          const host::Vec3 angles{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
          // No two angles are more than 180 apart in angle_between, so a tolerance of 180 accepts
          // any finite rotation.
          double tolerance = a.number("tolerance", 0, 180);
          return [path, angles, tolerance, text = want.text](Context& c) {
            host::Vec3 got = c.object(path).euler();
            // The three angles are judged one by one, not as a combined orientation. (0, 180, 0)
            // and (180, 0, 180) describe the same turn, yet they do not match at a small
            // tolerance, so write the triple that euler() reports.
            bool ok = angle_between(got.x, angles.x) <= tolerance &&
                      angle_between(got.y, angles.y) <= tolerance &&
                      angle_between(got.z, angles.z) <= tolerance;
            return Result::check(ok, path + " is turned " + text +
                                         (ok ? "" : ": it is " + host::Value(got).to_string()));
          };
        });

  r.add("check materials", "PATH [NAME, ...]",
        "the object's Renderer draws with the materials of these objects, in order",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          ValueSpec want = a.value("material names");
          // The list's shape is settled while parsing, so a malformed one stops the script before
          // this step acts. An empty list is valid and matches a Renderer without materials.
          if (!want.json.is_array()) {
            throw ParseError("check materials: the names are a list: [\"Black_Mat\"]");
          }
          std::vector<std::string> names;
          for (const auto& n : want.json) {
            if (!n.is_string()) throw ParseError("check materials: each name is a \"text\"");
            names.push_back(n.get<std::string>());
          }
          return [path, names, text = want.text](Context& c) {
            auto& r = dynamic_cast<host::Renderer&>(c.component(path, "Renderer"));
            std::vector<std::string> got;
            for (std::size_t i = 0; i < r.materials.size(); ++i) {
              host::Material* m = r.materials.try_at(i);
              // An empty slot keeps its place as "(none)", so the materials after it are still
              // compared at their own positions.
              got.push_back(m ? m->game_object().name() : "(none)");
            }
            std::string shown;
            for (auto& g : got) shown += (shown.empty() ? "" : ", ") + as_text(g);
            // Vector equality covers length, order and repeats: [A, B] matches neither [B, A] nor
            // [A, B, B].
            return Result::check(got == names,
                                 path + " draws with " + text +
                                     (got == names ? "" : ": it draws with [" + shown + "]"));
          };
        });

  r.add("check field", "PATH CLASS FIELD VALUE | CLASS FIELD VALUE",
        "the field, read through the describe-list, equals VALUE (numbers within 1e-5); without "
        "PATH, a class-wide field (isTimeOver, instance)",
        [](Args& a) -> Action {
          // The two argument shapes must be told apart before anything is read as a path, or the
          // class name of the short form would be taken for one.
          if (names_class_field(a)) {
            const ClassField field = read_class_field(a);
            ValueSpec want = a.value("value");
            return [field, want](Context& c) {
              host::Value got = field.info(c).get();
              // The expected value is resolved against the world when the check runs, not when the
              // line is parsed, so it reflects the state at that moment.
              bool ok = values_match(got, resolve(want, c.world));
              return Result::check(ok, field.cls + "." + field.name + " is " + want.text +
                                           (ok ? "" : ": it is " + got.to_string()));
            };
          }
          std::string path = a.name("object path");
          const host::ClassInfo& info = a.class_name("class");
          // Class and field are looked up while parsing; the action keeps only their names.
          const host::FieldInfo& field = a.field_of(info);
          ValueSpec want = a.value("value");
          return [path, cls = info.name, name = field.name, want](Context& c) {
            host::Component& target = c.component(path, cls);
            // Looks the field up again by name in the component's own class info, so that f comes
            // from the object it is about to read. A null result becomes a StepError because there
            // is no value to compare.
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
