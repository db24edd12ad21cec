// Steps for the simulated outside services: the ad network (per-format answers, latency, answers
// inside the call or never, failing shows, the viewer's choice, the adapter map), the consent
// service (status, form, errors), the analytics file, and the device's local wall clock.
#include <algorithm>
#include <limits>
#include <optional>

#include "app/scenario/scenario.h"
#include "platform/ads_sdk/simulated_network.h"
#include "platform/analytics_sdk/analytics.h"
#include "platform/consent_sdk/simulated_consent.h"

namespace scenario {

namespace {

using ads_sdk::Format;

// The order matters: format_of turns a name's position into the Format value by a cast, so
// "interstitial" at position 2 becomes static_cast<Format>(2). The names must stay in the order of
// the enumerators of ads_sdk::Format. The same list is what read_format accepts and what `ads
// paid` walks, so a name added here reaches both.
const std::vector<std::string> kFormats = {"banner", "medium_banner", "interstitial", "rewarded",
                                           "app_open"};

// Searches kFormats from the front and casts the index of the match. Names from read_format have
// already passed the keyword check, and `ads paid` passes entries of kFormats itself, so the throw
// is only met by a caller that brings a name from elsewhere.
Format format_of(const std::string& name) {
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (kFormats[i] == name) return static_cast<Format>(i);
  }
  throw ParseError("unknown ad format " + name);
}

// The keyword check comes first, so an unknown or quoted word is refused as a ParseError before
// the cast in format_of is reached.
Format read_format(Args& a) {
  return format_of(a.keyword("format", kFormats));
}

// Any word but the two choices is refused by keyword, so false here means that "off" was written,
// not that something was misspelt.
bool read_on_off(Args& a) {
  return a.keyword("on|off", {"on", "off"}) == "on";
}

// The network is looked up from the world each time an action runs. A parser has no world yet, so
// no step can keep a reference to the network from parse time.
ads_sdk::SimulatedAdNetwork& network(Context& c) {
  return ads_sdk::simulated_network(c.world);
}

// Looked up from the running world when the action runs, for the same reason as network.
consent_sdk::SimulatedConsent& consent(Context& c) {
  return consent_sdk::simulated_consent(c.world);
}

// The keyword list and the comparisons have to change together: the last return takes whatever the
// three tests leave, which is only "obtained" as long as the list has these four words.
consent_sdk::ConsentStatus read_status(Args& a) {
  std::string s = a.keyword("status", {"unknown", "not-required", "required", "obtained"});
  if (s == "unknown") return consent_sdk::ConsentStatus::kUnknown;
  if (s == "not-required") return consent_sdk::ConsentStatus::kNotRequired;
  if (s == "required") return consent_sdk::ConsentStatus::kRequired;
  return consent_sdk::ConsentStatus::kObtained;
}

// The unit may be left out, and then the amount is in seconds. The first letter is enough to tell
// the sizes apart: "minutes" and "min" give 60, "hours" and "h" give 3600, the rest 1. So "2 min"
// gives 120 and "-1 hours" gives -3600, as a negative amount is allowed.
double read_seconds(Args& a) {
  double n = a.number("amount");
  double unit = 1;
  if (!a.empty()) {
    std::string u = a.keyword("unit", {"seconds", "s", "minutes", "min", "hours", "h"});
    unit = u.starts_with("m") ? 60 : u.starts_with("h") ? 3600 : 1;
  }
  return n * unit;
}

// [["name", "Ready"|"NotReady", "description"], ...]
ads_sdk::AdapterMap read_adapters(Args& a) {
  // The whole map is checked and built while parsing, so a bad entry is reported before anything
  // runs. Entries are appended in the order written, and an empty list gives an empty map.
  ValueSpec v = a.value("adapter map");
  if (!v.json.is_array()) throw ParseError("ads adapters: a list of [name, state, description]");
  ads_sdk::AdapterMap map;
  for (auto& entry : v.json) {
    // The tests run left to right and stop at the first that holds: the entry is indexed only once
    // it is known to be an array of three. Without the string tests, the conversions below would
    // throw the JSON library's own error instead of a ParseError.
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string() ||
        !entry[2].is_string()) {
      throw ParseError(
          "ads adapters: each entry is [name, \"Ready\" or \"NotReady\", description]");
    }
    std::string state = entry[1];
    if (state != "Ready" && state != "NotReady") {
      throw ParseError("ads adapters: a state is \"Ready\" or \"NotReady\", not " + state);
    }
    // Only the two spellings get this far, so anything that is not "Ready" is "NotReady" here.
    map.push_back(
        {entry[0].get<std::string>(),
         {state == "Ready" ? ads_sdk::AdapterState::kReady : ads_sdk::AdapterState::kNotReady,
          entry[2].get<std::string>()}});
  }
  return map;
}

// "WHAT: N" passes when N were counted, and says how many there were when not.
Result count_check(const std::string& what, int want, int got) {
  // The match is exact, not a minimum. With want 2 and got 3 for "consent calls update", the check
  // fails with the text "consent calls update: 2 (there were 3)".
  return Result::check(got == want,
                       what + ": " + std::to_string(want) +
                           (got == want ? "" : " (there were " + std::to_string(got) + ")"));
}

}  // namespace

// Each parser reads its arguments into locals and returns an action that captures them by value,
// because the locals are gone when the action runs. Most actions here only change how the
// simulated services will behave; the changed settings are then met by the game's own calls in
// later steps. The checks read back what the services recorded. A verb may be registered once over
// all modules, as a second add throws.
void register_ads_steps(StepRegistry& r) {
  r.add("ads load", "FORMAT fill|error|no-ad|never [MESSAGE]",
        "how the ad network answers a load of FORMAT (banner, medium_banner, interstitial, "
        "rewarded, app_open); error takes the message",
        [](Args& a) -> Action {
          Format f = read_format(a);
          std::string k = a.keyword("answer", {"fill", "error", "no-ad", "never"});
          std::optional<std::string> message;
          // Only "error" takes a message. After the other answers nothing is read here, so done()
          // below refuses extra words, as in `ads load banner fill hello`.
          if (k == "error" && !a.empty()) message = a.rest_text("message");
          a.done();
          // The last arm stands for "never", the only choice of the keyword list not tested by
          // name.
          ads_sdk::LoadAnswer answer = k == "fill"    ? ads_sdk::LoadAnswer::kFill
                                       : k == "error" ? ads_sdk::LoadAnswer::kError
                                       : k == "no-ad" ? ads_sdk::LoadAnswer::kNoAd
                                                      : ads_sdk::LoadAnswer::kNever;
          return [f, answer, message](Context& c) {
            auto& b = network(c).behaviour(f);
            b.answer = answer;
            // An `error` without a message leaves the format's earlier error_message as it was, so
            // a text given by a previous step is still in force.
            if (message) b.error_message = *message;
            return Result::done();
          };
        });

  r.add("ads latency", "FORMAT MILLISECONDS", "the ad network answers FORMAT after this long",
        [](Args& a) -> Action {
          Format f = read_format(a);
          // The value is stored in milliseconds as written, with no unit conversion, and may be at
          // most 60,000, which is one minute.
          int ms = a.integer("milliseconds", 0, 60'000);
          if (ms < 0) throw ParseError("ads latency: must not be negative");
          return [f, ms](Context& c) {
            network(c).behaviour(f).latency_ms = ms;
            return Result::done();
          };
        });

  r.add("ads inline", "FORMAT on|off", "the ad network answers FORMAT inside the call that asked",
        [](Args& a) -> Action {
          Format f = read_format(a);
          bool on = read_on_off(a);
          return [f, on](Context& c) {
            network(c).behaviour(f).answer_inline = on;
            return Result::done();
          };
        });

  r.add("ads show", "FORMAT succeeds|fails [MESSAGE]",
        "whether showing FORMAT works; fails takes the message", [](Args& a) -> Action {
          Format f = read_format(a);
          bool fails = a.keyword("outcome", {"succeeds", "fails"}) == "fails";
          std::optional<std::string> message;
          // As with `ads load`, a message is read only for the failing outcome, and done() refuses
          // words after "succeeds".
          if (fails && !a.empty()) message = a.rest_text("message");
          a.done();
          return [f, fails, message](Context& c) {
            auto& b = network(c).behaviour(f);
            b.show_fails = fails;
            // Without a message, the show error text set earlier for this format is kept.
            if (message) b.show_error_message = *message;
            return Result::done();
          };
        });

  r.add("ads viewer", "earns|closes|watches",
        "what the viewer of a rewarded video does: earns the reward, closes early, or keeps "
        "watching until `ads finish`",
        [](Args& a) -> Action {
          std::string k = a.keyword("choice", {"earns", "closes", "watches"});
          return [k](Context& c) {
            auto& b = network(c).behaviour(Format::kRewarded);
            // Three choices are held in two flags: "earns" sets the first, "watches" the second,
            // and "closes" leaves both false. Both are written each time, so nothing of an earlier
            // choice remains. Only the rewarded format is touched.
            b.viewer_earns_reward = k == "earns";
            b.viewer_keeps_watching = k == "watches";
            return Result::done();
          };
        });

  r.add("ads finish", "earned|closed", "the viewer who kept watching stops: with or without reward",
        [](Args& a) -> Action {
          bool earned = a.keyword("outcome", {"earned", "closed"}) == "earned";
          return [earned](Context& c) {
            // Whether anyone is watching is known only during the run, so this is a StepError,
            // which ends the run, and not a ParseError. The scenario needs `ads viewer watches`
            // and a shown rewarded video before this step.
            if (network(c).watching() == 0) throw StepError("ads finish: nobody is watching");
            network(c).finish_watching(earned);
            return Result::done();
          };
        });

  r.add("ads clicks", "FORMAT on|off", "the viewer clicks ads of FORMAT", [](Args& a) -> Action {
    Format f = read_format(a);
    bool on = read_on_off(a);
    return [f, on](Context& c) {
      network(c).behaviour(f).viewer_clicks = on;
      return Result::done();
    };
  });

  r.add("ads adapters", "[[NAME, Ready|NotReady, DESCRIPTION], ...]",
        "the adapter map the SDK's initialisation reports, in order", [](Args& a) -> Action {
          ads_sdk::AdapterMap map = read_adapters(a);
          return [map](Context& c) {
            // The map is assigned whole: a second `ads adapters` replaces the first and does not
            // add to it.
            network(c).init_behaviour().adapters = map;
            return Result::done();
          };
        });

  r.add("ads init", "later MILLISECONDS|inline|never", "when the SDK's initialisation answers",
        [](Args& a) -> Action {
          std::string k = a.keyword("when", {"later", "inline", "never"});
          // A number is read only after "later"; the other two choices store a latency of 0. `ads
          // init later 200` therefore leaves both flags below false and the latency at 200.
          int ms = k == "later" ? a.integer("milliseconds", 0, 60'000) : 0;
          return [k, ms](Context& c) {
            auto& b = network(c).init_behaviour();
            // All three fields are written by each step, so "later" also undoes an earlier "never"
            // or "inline".
            b.never = k == "never";
            b.answer_inline = k == "inline";
            b.latency_ms = ms;
            return Result::done();
          };
        });

  r.add("ads workers", "N", "how many threads the ad network answers on", [](Args& a) -> Action {
    // More threads than a machine gives a process would end the run, not fail a step.
    int n = a.integer("threads", 1, 64);
    return [n](Context& c) {
      network(c).set_worker_threads(n);
      return Result::done();
    };
  });

  r.add("ads settle-each-frame", "on|off",
        "on (the default): each frame waits for the answers asked for so far, so runs repeat "
        "exactly; off: answers race the frames",
        [](Args& a) -> Action {
          bool on = read_on_off(a);
          return [on](Context& c) {
            network(c).set_settle_each_frame(on);
            return Result::done();
          };
        });

  r.add("ads on-screen", "FORMAT SECONDS",
        "a shown interstitial, rewarded video or app-open ad stays on the screen this long (real "
        "time) before it ends by itself; 0, the default, closes it in the answer that opened it",
        [](Args& a) -> Action {
          Format f = read_format(a);
          double seconds = a.number("seconds", 0, 3600);
          // Checked in the parser, so a format that is not full-screen is refused with its line
          // before the run starts.
          if (!ads_sdk::full_screen(f)) {
            throw ParseError("ads on-screen: a banner stays until it is hidden");
          }
          return [f, seconds](Context& c) {
            network(c).behaviour(f).on_screen_seconds = seconds;
            return Result::done();
          };
        });

  r.add(
      "ads close", "FORMAT",
      "the viewer closes the full-screen ad of FORMAT on the screen with its close control",
      [](Args& a) -> Action {
        Format f = read_format(a);
        return [f](Context& c) {
          // Closes the first matching ad in the network's order, one per step, and passes over
          // entries whose id is 0. It returns right after the close, so the loop does not go on
          // over a list that closing may have changed. When nothing matches, the step fails the
          // run.
          for (const ads_sdk::OnScreenAd& ad : network(c).on_screen()) {
            if (ad.format == f && ad.id != 0) {
              network(c).close(ad.id);
              return Result::done();
            }
          }
          throw StepError("ads close: no " + std::string(ads_sdk::to_string(f)) + " on the screen");
        };
      });

  r.add("check on-screen", "FORMAT N",
        "N ads of FORMAT are on the screen now, as the network shows them (shown banners with an "
        "ad; full-screen ads from opening to closing)",
        [](Args& a) -> Action {
          Format f = read_format(a);
          int want = a.integer("count", 0, 100);
          return [f, want](Context& c) {
            // The list is kept in a local so that begin and end belong to the same list. Entries
            // with id 0 are counted here, although `ads close` passes over them.
            auto ads = network(c).on_screen();
            int got = static_cast<int>(
                std::count_if(ads.begin(), ads.end(),
                              [f](const ads_sdk::OnScreenAd& ad) { return ad.format == f; }));
            return count_check(std::string(ads_sdk::to_string(f)) + " on the screen", want, got);
          };
        });

  r.add("check ads", "KIND|any N",
        "N calls of KIND reached the ad network (initialize, load_interstitial, show_rewarded, "
        "create_banner, ...); any: every call",
        [](Args& a) -> Action {
          std::string kind = a.name("kind");
          int want = a.integer("count");
          return [kind, want](Context& c) {
            // "any" takes the size of the whole request list, other words the count for that kind.
            // The kind is read as a free name and not as a keyword, so the parser does not refuse
            // an unknown one.
            std::size_t got = kind == "any" ? network(c).requests().size() : network(c).count(kind);
            return count_check("ad network calls " + kind, want, static_cast<int>(got));
          };
        });

  r.add("consent status", "unknown|not-required|required|obtained",
        "what the consent service's update settles on for this device", [](Args& a) -> Action {
          auto s = read_status(a);
          return [s](Context& c) {
            consent(c).behaviour().status = s;
            return Result::done();
          };
        });

  // This is stored apart from the status set by `consent status`, so a scenario can begin with
  // "required" and move to "obtained" when the form is dismissed.
  r.add("consent after-form", "unknown|not-required|required|obtained",
        "the status once the player has dismissed the form", [](Args& a) -> Action {
          auto s = read_status(a);
          return [s](Context& c) {
            consent(c).behaviour().status_after_form = s;
            return Result::done();
          };
        });

  r.add("consent answer", "empty|normal",
        "empty: the service answers a form request with neither a form nor an error",
        [](Args& a) -> Action {
          bool empty = a.keyword("answer", {"empty", "normal"}) == "empty";
          return [empty](Context& c) {
            consent(c).behaviour().empty_form_answer = empty;
            return Result::done();
          };
        });

  r.add("ads paid", "VALUE CURRENCY",
        "what the network reports as each ad's revenue from here on (VALUE in micros, an integer; "
        "CURRENCY a code such as USD)",
        [](Args& a) -> Action {
          // Micros are millionths of the currency unit: 1500000 stands for 1.5. The int limit
          // allows a little over 2147 units for an ad.
          int value = a.integer("value", 0, std::numeric_limits<int>::max());
          std::string currency = a.name("currency");
          // Only the length is checked, 1 to 8 characters; a code is not compared with a list of
          // known currencies.
          if (currency.empty() || currency.size() > 8) {
            throw ParseError("ads paid: the currency is a short code such as USD");
          }
          return [value, currency](Context& c) {
            // The same value is written to every format in kFormats, replacing what each had
            // before. There is no way to name a single format in this step.
            for (const std::string& name : kFormats) {
              network(c).behaviour(format_of(name)).paid = ads_sdk::AdValue{currency, value};
            }
            return Result::done();
          };
        });

  r.add("consent form", "available|none", "whether the consent service has a form",
        [](Args& a) -> Action {
          bool on = a.keyword("form", {"available", "none"}) == "available";
          return [on](Context& c) {
            consent(c).behaviour().form_available = on;
            return Result::done();
          };
        });

  r.add("consent error", "update|load|show MESSAGE|none",
        "the consent service fails that step with MESSAGE (none: it does not fail)",
        [](Args& a) -> Action {
          std::string step = a.keyword("step", {"update", "load", "show"});
          // The message is all the remaining words, so `consent error load no network` gives "no
          // network".
          std::string message = a.rest_text("message");
          return [step, message](Context& c) {
            std::optional<consent_sdk::FormError> e;
            // For the word "none" the optional stays empty, and assigning it below clears an error
            // set earlier. The error code is 1 whatever the message says.
            if (message != "none") e = consent_sdk::FormError{1, message};
            // The conditional that follows yields the chosen field itself and not a copy, which
            // needs the three fields to have the same type. The two fields not chosen keep their
            // errors, so several steps can be made to fail side by side.
            auto& b = consent(c).behaviour();
            (step == "update" ? b.update_error : step == "load" ? b.load_error : b.show_error) = e;
            return Result::done();
          };
        });

  r.add("consent device", "HASHED_ID", "this device's identifier as the consent service hashes it",
        [](Args& a) -> Action {
          std::string id = a.name("hashed id");
          return [id](Context& c) {
            // The text is stored exactly as written; no hashing is done here, so the scenario has
            // to give the hashed form.
            consent(c).behaviour().device_hashed_id = id;
            return Result::done();
          };
        });

  r.add("check consent", "update|load_form|show_form N",
        "N calls of that kind reached the consent service", [](Args& a) -> Action {
          std::string kind = a.keyword("call", {"update", "load_form", "show_form"});
          int want = a.integer("count");
          return [kind, want](Context& c) {
            // The word is handed to the service unchanged, so the choices above have to be the
            // names it counts its calls under.
            int got = static_cast<int>(consent(c).count(kind));
            return count_check("consent calls " + kind, want, got);
          };
        });

  r.add("analytics file", "PATH",
        "analytics events go to PATH (inside the scenario's folder, or temp:NAME) instead of the "
        "data folder",
        [](Args& a) -> Action {
          // The path is checked while parsing, but turned into a place on disk only in the action,
          // because the temporary folder belongs to the run's Context.
          std::string path = a.file_path("path");
          return [path](Context& c) {
            analytics_sdk::analytics(c.world).set_file(c.file(path));
            return Result::done();
          };
        });

  r.add("check analytics", "EVENT", "an analytics event of that name was sent in this run",
        [](Args& a) -> Action {
          std::string name = a.name("event name");
          return [name](Context& c) {
            // Kept in a local, as the search and the comparison with end must use the same list.
            // One event of exactly this name is enough, however often it was sent.
            auto events = analytics_sdk::analytics(c.world).events();
            bool ok = std::find(events.begin(), events.end(), name) != events.end();
            return Result::check(ok, "analytics event " + name);
          };
        });

  r.add("clock set", "SECONDS", "the device's local wall clock, in seconds since the epoch",
        [](Args& a) -> Action {
          // Seconds since the epoch run past the general bound of step numbers (1.7e9 is 2023).
          double t = a.number("seconds", -1e11, 1e11);
          return [t](Context& c) {
            // Sets an absolute time, whatever the clock showed before; `clock advance` moves it
            // from where it stands.
            c.world.device().set_local_time(t);
            return Result::done();
          };
        });

  r.add("clock advance", "N [seconds|minutes|hours]",
        "moves the device's local wall clock (back, for a negative N); game time does not move",
        [](Args& a) -> Action {
          // The unit is already worked in, so the action gets plain seconds: `clock advance -2
          // hours` moves the clock by -7200.
          double s = read_seconds(a);
          return [s](Context& c) {
            c.world.device().advance_local_time(s);
            return Result::done();
          };
        });
}

}  // namespace scenario
