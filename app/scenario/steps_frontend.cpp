// Steps for the front-end screens: slow background loads; slider values, fill amounts and
// anchored positions; the addresses and e-mails the screens hand to the device.
#include <cmath>
#include <set>

#include "app/front_end/play.h"
#include "app/front_end/screen_draw.h"
#include "app/front_end/world_model.h"
#include "app/scenario/scenario.h"
#include "platform/android/recording_bridge.h"
#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"

namespace scenario {

namespace {

// Renders text as a JSON literal, so messages show where it begins and ends, with special
// characters escaped and an empty string visible as "".
std::string quoted(const std::string& s) {
  return nlohmann::json(s).dump();
}

bool close_to(double a, double b) {
  return std::fabs(a - b) <= 1e-5;
}

// Only the recording bridge keeps the started intents and has the no-handler switch, so the e-mail
// steps cannot work with another implementation. The cast detects that and ends the step with an
// error rather than a failed check.
android::RecordingBridge& recording_bridge(Context& c) {
  auto* b =
      dynamic_cast<android::RecordingBridge*>(&c.world.service<android::BridgeService>().bridge());
  if (!b) throw StepError("the Android bridge of this run is not the recording one");
  return *b;
}

// Looks the component up by its class name and then casts it to W, so cls and W must name the same
// widget. A failed cast throws, which lets callers use the reference without a null test.
template <class W>
W& widget(Context& c, const std::string& path, const char* cls) {
  auto* w = dynamic_cast<W*>(&c.component(path, cls));
  if (!w) throw StepError(path + " has no " + cls);
  return *w;
}

// "A/*/C" matches "A/B/C": each * stands for one name.
bool path_matches(const std::string& pattern, const std::string& path) {
  std::size_t p = 0, q = 0;
  // The bound on q is inclusive so that a pattern longer than the path still enters the loop and
  // is rejected there, instead of reading past the end.
  while (p < pattern.size() && q <= path.size()) {
    if (pattern[p] == '*') {
      std::size_t end = path.find('/', q);
      if (end == std::string::npos) end = path.size();
      if (end == q) return false;
      q = end;
      ++p;
    } else {
      if (q >= path.size() || pattern[p] != path[q]) return false;
      ++p;
      ++q;
    }
  }
  return p == pattern.size() && q == path.size();
}

}  // namespace

// The parsers read arguments first and return actions that work on the world later. Most steps
// here are checks that report a match or mismatch; screenshot, load frames and email app do
// something instead and return Result::done, throwing StepError when they cannot.
void register_frontend_steps(StepRegistry& r) {
  r.add("check drawn", "TEXT | PATTERN N",
        "what the screen draws now: a text that reads TEXT exactly; or N pictures (images) of "
        "objects whose path matches PATTERN (* stands for one name), each wholly on the screen",
        [](Args& a) -> Action {
          std::string what = a.name("text or pattern");
          // The number of arguments selects the form: nothing after the first means a text search,
          // anything more is read as the picture count. A text with spaces therefore has to be
          // quoted.
          if (a.empty()) {
            return [what](Context& c) {
              bool found = false;
              for (const auto& d : app::front_end::draw_screens(c.world)) {
                found =
                    found || (d.kind == app::front_end::DrawCommand::Kind::kText && d.text == what);
              }
              return Result::check(found, "the screen shows " + quoted(what));
            };
          }
          int want = a.integer("count");
          return [what, want](Context& c) {
            int n = 0;
            for (const auto& d : app::front_end::draw_screens(c.world)) {
              const host::CanvasRect& r = d.rect;
              // The edges are inclusive, so a picture that exactly fills the canvas counts, while
              // one reaching past any side by a fraction does not.
              bool on_screen = r.x >= 0 && r.y >= 0 && r.x + r.w <= host::kCanvasWidth &&
                               r.y + r.h <= host::kCanvasHeight;
              if (d.kind == app::front_end::DrawCommand::Kind::kImage && on_screen &&
                  path_matches(what, d.path)) {
                ++n;
              }
            }
            return Result::check(
                n == want, "the screen draws " + std::to_string(want) + " pictures of " + what +
                               (n == want ? "" : ": it draws " + std::to_string(n)));
          };
        });

  r.add("check names hidden", "",
        "no text the screen draws now is the name of an object of the loaded scenes",
        [](Args&) -> Action {
          return [](Context& c) {
            std::set<std::string> names;
            // The names are gathered into a set before the draw list is scanned, so repeated names
            // cost nothing and each text needs one lookup.
            c.world.visit([&](host::GameObject& o) { names.insert(o.name()); });
            std::string shown;
            for (const auto& d : app::front_end::draw_screens(c.world)) {
              // Only a text equal to a whole name counts. With an object called "Title", the text
              // "Title" is reported but "Title 2" is not.
              if (d.kind == app::front_end::DrawCommand::Kind::kText && names.count(d.text)) {
                shown += (shown.empty() ? "" : ", ") + quoted(d.text) + " (" + d.path + ")";
              }
            }
            // The collected list doubles as the verdict: empty means success, otherwise it names
            // the offending texts with their paths.
            return Result::check(shown.empty(), "no object's name on the screen" +
                                                    (shown.empty() ? "" : ": " + shown));
          };
        });

  r.add("check view", "PATH|none",
        "the window looks through the camera on the object at PATH (the shown, enabled camera "
        "enabled last); none: no camera is shown",
        [](Args& a) -> Action {
          std::string path = a.name("camera object path");
          return [path](Context& c) {
            app::front_end::CameraView v = app::front_end::choose_camera(c.world);
            std::string seen = v.object ? v.object->path() : "none";
            // The word none is handled before the path lookup, so it always means no camera and is
            // never searched for as an object.
            if (path == "none") {
              return Result::check(!v.object, "the view is through no camera" +
                                                  (v.object ? ": it is through " + seen : ""));
            }
            host::GameObject* o = c.world.find_path(path);
            if (!o) return Result::check(false, "the view is through " + path + ": no such object");
            // Compares the objects themselves, not their paths. Same-named siblings can share a
            // path, and only the one find_path returns is accepted.
            bool ok = v.object == o;
            return Result::check(
                ok, "the view is through " + path + (ok ? "" : ": it is through " + seen));
          };
        });

  r.add("screenshot", "FILE",
        "draws what the screen shows now into a PNG picture (1280x720), as the window would, "
        "without playing a frame; FILE is a path inside the current folder (no absolute path, "
        "no \"..\") or temp:NAME. Needs a display (xvfb-run gives one)",
        [](Args& a) -> Action {
          std::string file = a.file_path("picture file", "the current folder");
          return [file](Context& c) {
            // A temp: name is turned into a real path by the context; anything else is used as
            // written, relative to the process's current folder.
            std::filesystem::path to =
                file.starts_with("temp:") ? c.file(file) : std::filesystem::path(file);
            std::string why;
            // save_picture returns false on failure and leaves the reason in why. That is thrown
            // as an error because this step performs an action and has no expectation to compare.
            if (!app::front_end::save_picture(c.world, to.string(), c.content_dir.string(), why)) {
              throw StepError("screenshot " + to.string() + ": " + why);
            }
            return Result::done();
          };
        });

  r.add("check pressable", "PATH",
        "a player can press the Button on the object now: shown, interactable, on the screen and "
        "nothing over it",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          return [path](Context& c) {
            auto& button = widget<host::Button>(c, path, "Button");
            std::string why;
            // The button's own state is tested first, so a disabled button is reported as such
            // even when something also covers it. An empty why at the end means the check passed.
            if (!button.is_active_and_enabled() || !button.interactable) {
              why = "it is hidden, disabled or not interactable";
            } else if (host::PressPoint p = host::press_point(button); p.placed && !p.point) {
              // With no point left to press, the cover path separates the two causes: empty means
              // off the screen, otherwise it names the object in the way.
              why = p.cover.empty() ? "it lies off the screen" : "covered by " + p.cover;
            }
            return Result::check(why.empty(),
                                 path + " can be pressed" + (why.empty() ? "" : ": " + why));
          };
        });

  r.add("check covered", "PATH [by COVER]",
        "the Button on the object is shown but something lies over it (COVER: that object's path), "
        "so a press cannot reach it",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          std::string cover;
          // The word by is required before a cover path. Without it cover stays empty, which below
          // means that any covering object will do.
          if (!a.empty()) {
            a.keyword("by", {"by"});
            cover = a.name("cover path");
          }
          return [path, cover](Context& c) {
            auto& button = widget<host::Button>(c, path, "Button");
            host::PressPoint p = host::press_point(button);
            // Covered is narrower than not pressable: a hidden button, one without a rectangle or
            // one off the screen does not qualify. Unlike check pressable, this does not ask
            // whether the button is interactable.
            bool covered = button.game_object().active_in_hierarchy() && p.placed && !p.point &&
                           !p.cover.empty();
            bool ok = covered && (cover.empty() || p.cover == cover);
            // Names the first condition that failed, in the same order as the test above. The last
            // branch is also reached when the button is covered, but by an object other than
            // COVER.
            std::string got = !button.game_object().active_in_hierarchy() ? "it is hidden"
                              : !p.placed                                 ? "it has no rectangle"
                              : p.point                                   ? "nothing covers it"
                              : p.cover.empty()                           ? "it lies off the screen"
                                                                          : "covered by " + p.cover;
            return Result::check(ok, path + " is covered" + (cover.empty() ? "" : " by " + cover) +
                                         (ok ? "" : ": " + got));
          };
        });

  r.add("load frames", "N",
        "background scene loads take N frames to reach 0.9 from here on (1 unless set)",
        [](Args& a) -> Action {
          int frames = a.integer("frames", 0, kMaxStepFrames);
          // The range above lets 0 through, and this line turns it down with a message that states
          // the minimum.
          if (frames < 1) throw ParseError("load frames: at least 1");
          return [frames](Context& c) {
            // Changes a setting of the world, not one load, so it holds for later loads until this
            // step sets another number.
            c.world.set_background_load_frames(frames);
            return Result::done();
          };
        });

  r.add("check slider", "PATH VALUE", "the Slider's value is VALUE (within 1e-5)",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          double want = a.number("value");
          return [path, want](Context& c) {
            // A missing slider raises an error instead of comparing as some default value, so the
            // step cannot pass by accident on the wrong object.
            double got = widget<host::Slider>(c, path, "Slider").value();
            bool ok = close_to(got, want);
            return Result::check(ok, path + " slider is " + number_text(want) +
                                         (ok ? "" : ": it is " + number_text(got)));
          };
        });

  r.add("check fill", "PATH VALUE", "the Image's fill amount is VALUE (within 1e-5)",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          double want = a.number("fill amount");
          return [path, want](Context& c) {
            double got = widget<host::Image>(c, path, "Image").fill_amount();
            bool ok = close_to(got, want);
            return Result::check(ok, path + " fill is " + number_text(want) +
                                         (ok ? "" : ": it is " + number_text(got)));
          };
        });

  r.add("check material", "PATH NAME VALUE",
        "the Image's material float NAME is VALUE (within 1e-5; a float never written reads 0)",
        [](Args& a) -> Action {
          std::string path = a.name("object path");
          std::string name = a.name("property name");
          double want = a.number("value");
          return [path, name, want](Context& c) {
            // Since an unwritten float reads 0, a misspelt NAME would pass with VALUE 0; a nonzero
            // VALUE also proves that the property was written.
            double got = widget<host::Image>(c, path, "Image").material_float(name);
            bool ok = close_to(got, want);
            return Result::check(ok, path + " " + name + " is " + number_text(want) +
                                         (ok ? "" : ": it is " + number_text(got)));
          };
        });

  r.add(
      "check anchored", "PATH X Y", "the element's anchored position is (X, Y) (within 1e-5)",
      [](Args& a) -> Action {
        std::string path = a.name("object path");
        double x = a.number("x");
        double y = a.number("y");
        return [path, x, y](Context& c) {
          host::Vec3 got = widget<host::RectTransform>(c, path, "RectTransform").anchored_position;
          // Each axis has its own tolerance. The position is a three-part vector, but its z plays
          // no part here.
          bool ok = close_to(got.x, x) && close_to(got.y, y);
          std::string want = "(" + number_text(x) + ", " + number_text(y) + ")";
          return Result::check(
              ok, path + " is anchored at " + want +
                      (ok ? ""
                          : ": it is at (" + number_text(got.x) + ", " + number_text(got.y) + ")"));
        };
      });

  r.add("check opened", "ADDRESS|none",
        "the last address the device was asked to open is ADDRESS; none: it opened nothing",
        [](Args& a) -> Action {
          std::string want = a.name("address");
          return [want](Context& c) {
            const auto& opened = c.world.device().opened_urls();
            // The emptiness test guards back(), which must not be called on an empty list. Only
            // the latest address counts: after opening A and then B, a check for A fails.
            bool ok = want == "none" ? opened.empty() : !opened.empty() && opened.back() == want;
            std::string got = opened.empty() ? "nothing" : quoted(opened.back());
            return Result::check(ok, "opened " + (want == "none" ? want : quoted(want)) +
                                         (ok ? "" : ": the last was " + got));
          };
        });

  r.add("check email", "TO SUBJECT BODY",
        "the last e-mail app started (ACTION_SENDTO) was for TO with SUBJECT and BODY",
        [](Args& a) -> Action {
          std::string to = a.name("recipient");
          std::string subject = a.name("subject");
          std::string body = a.name("body");
          return [to, subject, body](Context& c) {
            const auto& started = recording_bridge(c).started();
            std::string what =
                "e-mail to " + quoted(to) + ", " + quoted(subject) + ", " + quoted(body);
            if (started.empty()) return Result::check(false, what + ": no e-mail app was started");
            // Only the latest intent is examined, so check one e-mail before the next is started.
            const android::Intent& i = started.back();
            // Reads an extra as text. One that is missing or holds another type yields an empty
            // string, so the comparisons and the failure message need no null handling.
            auto text = [&](const char* name) {
              const android::Arg* v = i.extra(name);
              const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
              return s ? *s : std::string();
            };
            const android::Arg* recipients = i.extra(android::kExtraEmail);
            // The recipients must be stored as a list of strings. With any other type get_if gives
            // null, and the check fails instead of throwing.
            const auto* list =
                recipients ? std::get_if<std::vector<std::string>>(recipients) : nullptr;
            // The list pointer is tested before it is dereferenced. The list must hold TO and
            // nobody else, and the data must be exactly "mailto:", so an intent that puts the
            // address there instead does not match.
            bool ok = i.action == android::kActionSendTo && i.data == "mailto:" && list &&
                      *list == std::vector<std::string>{to} &&
                      text(android::kExtraSubject) == subject && text(android::kExtraText) == body;
            std::string got = "action " + i.action + ", data " + i.data + ", subject " +
                              quoted(text(android::kExtraSubject)) + ", body " +
                              quoted(text(android::kExtraText));
            return Result::check(ok, what + (ok ? "" : ": it was " + got));
          };
        });

  r.add("check emails", "N", "N e-mail apps were started in this run", [](Args& a) -> Action {
    int want = a.integer("count");
    return [want](Context& c) {
      std::size_t got = recording_bridge(c).started().size();
      // The cast avoids a signed and unsigned comparison. A negative N turns into a huge number
      // and so cannot match.
      bool ok = got == static_cast<std::size_t>(want);
      return Result::check(ok, std::to_string(want) + " e-mail(s) started" +
                                   (ok ? "" : ": " + std::to_string(got) + " were"));
    };
  });

  r.add("email app", "none|present",
        "whether the device has an app for the e-mail intent (present unless set)",
        [](Args& a) -> Action {
          bool none = a.keyword("app", {"none", "present"}) == "none";
          return [none](Context& c) {
            // Both words set the switch, so present restores the handler after an earlier none.
            recording_bridge(c).set_no_handler(none);
            return Result::done();
          };
        });
}

}  // namespace scenario
