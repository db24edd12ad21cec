// The first scene from its content file: the consent dialog, the splash, the app-open request at
// 13 s and the menu at 14 s; and the consent SDK's flow in GDPRS.
#include "ads/ads_consent_first_controller.h"
#include "ads/gdprs.h"
#include "ads/register.h"
#include "ads_fixture.h"
#include "analytics/register.h"
#include "platform/consent_sdk/simulated_consent.h"
#include "platform/content/content_loader.h"
#include "platform/host/widgets.h"

namespace ads_test {
namespace {

constexpr const char* kFirstScene = "First Scene";

// Registers the component classes and loads the content once per test. After that start() brings
// the scene up with a chosen stored consent, press() and controller() act as the player, and
// seconds() moves time. Settings a test needs of its own go in before start(), so they are in
// place whenever the scene's components read them.
class FirstScene : public AdsTest {
 protected:
  FirstScene() {
    // The registry must know the classes before load_content is handed it to build objects from
    // the content.
    host::register_host_components(registry);
    register_ads_components(registry);
    register_analytics_components(registry);
    content::load_content(world, VELMORA_CONTENT_DIR, registry);
    // The menu is another screen's business; here it only has to be there.
    world.register_scene(scenes::kMainMenu, [](host::World& w) { w.create_object("Menu"); });
    world.settings().set("consent_debug", "true");
    // The status for which the Gdprs tests below expect no form, so the scene's own ConsentPanel
    // is the only dialog here.
    consent_sdk::simulated_consent(world).behaviour().status =
        consent_sdk::ConsentStatus::kNotRequired;
  }

  // The stored consent is written before the scene loads, because the scene chooses between dialog
  // and splash as it starts. A failed ASSERT returns only from this helper, and the calling test
  // runs on.
  void start(int consent) {
    world.store().set_int(keys::kConsentAd, consent);
    world.load_scene(kFirstScene);
    world.step(kFrame);  // the scene replaces the empty one at the end of this frame
    world.step(kFrame);  // and starts
    ASSERT_EQ(world.active_scene().name, kFirstScene);
  }
  // Throws with the path in the message, so a renamed object in the content fails the test by name
  // instead of through a null pointer. Hidden objects are found too, which the active_self()
  // checks depend on.
  host::GameObject& at(const char* path) {
    host::GameObject* o = world.find_path(path);
    if (!o) throw std::runtime_error(std::string("no object ") + path);
    return *o;
  }
  // Valid only while the first scene is loaded, since the controller goes away with it when the
  // menu comes.
  AdsConsentFirstController& controller() {
    return *at("Controller").get_component<AdsConsentFirstController>();
  }
  void press(const char* path) { ASSERT_TRUE(at(path).get_component<host::Button>()->press()); }
  // After the wait the network is idle, but answers from the last frame may still sit in the main
  // thread's queue until the next frame handles them.
  void seconds(double s) {
    world.run_seconds(s, kFrame);
    net.wait_idle();
  }

  host::ClassRegistry registry;
};

TEST_F(FirstScene, AFreshInstallWaitsOnTheDialogThenAcceptingLeadsToTheAdAndTheMenu) {
  start(0);
  // Over four times the 14 s the splash takes, so a countdown that ran behind the dialog would
  // have left the scene by now.
  seconds(60);
  EXPECT_TRUE(at("Canvas/ConsentPanel").active_self());
  EXPECT_FALSE(at("Canvas/Splash").active_self());
  EXPECT_EQ(world.active_scene().name, kFirstScene);
  EXPECT_EQ(ad_requests() + net.count("initialize"), 0u);  // no ad request without consent

  press("Canvas/ConsentPanel/Accept");
  EXPECT_EQ(world.store().get_int(keys::kConsentAd), 1);
  EXPECT_TRUE(at("Canvas/Splash").active_self());
  EXPECT_FALSE(at("Canvas/ConsentPanel").active_self());
  // The countdown begins at the press, not at the scene's start. At 12.9 s the SDK has started and
  // the app-open ad is loaded, yet nothing has asked to show it.
  seconds(12.9);
  EXPECT_EQ(net.count("initialize"), 1u);
  EXPECT_EQ(net.count("load_app_open"), 1u);
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad:ShowCall"), 0u);
  // 12.9 + 0.2 = 13.1 s crosses the 13 s mark but not the one at 14 s, so the ad is asked for
  // while the first scene is still up.
  seconds(0.2);
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad:ShowCall"), 1u);
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad:WillDisplay"), 1u);
  EXPECT_EQ(world.active_scene().name, kFirstScene);
  // 13.1 + 1 = 14.1 s, past the change to the menu.
  seconds(1);
  EXPECT_EQ(world.active_scene().name, scenes::kMainMenu);
  EXPECT_EQ(count("QX >> Admob: AppOpen Ad:ShowCall"), 1u);  // asked once
  // The ad manager came along; the first scene's controller did not.
  EXPECT_NE(world.find_component<MediationHandler>(), nullptr);
  EXPECT_EQ(world.find_component<AdsConsentFirstController>(), nullptr);
}

TEST_F(FirstScene, ASecondRunGoesStraightToTheSplash) {
  start(1);
  EXPECT_TRUE(at("Canvas/Splash").active_self());
  EXPECT_FALSE(at("Canvas/ConsentPanel").active_self());
  // 13.95 s and then 0.1 s bracket the 14 s mark closely. Even with the two frames start() ran,
  // 2/60 s, the first stretch ends near 13.98 s.
  seconds(13.95);
  EXPECT_EQ(world.active_scene().name, kFirstScene);
  seconds(0.1);
  EXPECT_EQ(world.active_scene().name, scenes::kMainMenu);
}

TEST_F(FirstScene, AWithdrawalBringsTheDialogBackAtTheNextStart) {
  start(1);
  controller().On_withdraw();
  EXPECT_EQ(world.store().get_int(keys::kConsentAd), 0);
  seconds(15);
  // Loaded directly and not through start(), which would write the consent key itself and hide
  // whether the withdrawal was stored.
  world.load_scene(kFirstScene);  // the next start
  seconds(0.1);
  EXPECT_TRUE(at("Canvas/ConsentPanel").active_self());
  EXPECT_FALSE(at("Canvas/Splash").active_self());
}

TEST_F(FirstScene, AcceptingFromAnotherButtonStoresItWithoutTheSplash) {
  start(0);
  controller().On_consentokMainbutton();
  seconds(1);
  EXPECT_EQ(world.store().get_int(keys::kConsentAd), 1);
  EXPECT_TRUE(at("Canvas/ConsentPanel").active_self());
  EXPECT_FALSE(at("Canvas/Splash").active_self());
  EXPECT_EQ(net.count("initialize"), 1u);  // the SDK may start now
  // Well past 14 s: accepting this way starts no countdown to the menu, unlike the dialog's Accept
  // button.
  seconds(20);
  EXPECT_EQ(world.active_scene().name, kFirstScene);
}

TEST_F(FirstScene, LinksOpenTheirPagesAndLeaveTheDialogUp) {
  world.settings().set("privacy_policy", "https://studio.example/privacy");
  world.settings().set("developer_page", "https://store.example/dev?id=Studio&hl=en&gl=PK");
  start(0);
  press("Canvas/ConsentPanel/Privacy");
  press("Canvas/ConsentPanel/More");
  // The pages are listed in the order of the presses, and the query string with its & signs must
  // come through unchanged.
  EXPECT_EQ(world.device().opened_urls(),
            (std::vector<std::string>{"https://studio.example/privacy",
                                      "https://store.example/dev?id=Studio&hl=en&gl=PK"}));
  EXPECT_TRUE(at("Canvas/ConsentPanel").active_self());
}

TEST_F(FirstScene, WithoutAnAdManagerTheMenuStillComesAt14Seconds) {
  start(1);
  world.destroy(at("AdmobAdsManager"));
  // The static pointer is cleared by hand so that nothing can reach the destroyed manager through
  // it.
  AdmobAdsManager::Instance = nullptr;
  // Runs through both marks, 13 s where the app-open ad would be asked for and 14 s for the menu.
  // The error count below shows that the missing manager is passed over quietly.
  seconds(14.1);
  EXPECT_EQ(world.active_scene().name, scenes::kMainMenu);
  EXPECT_EQ(world.log().error_count(), 0u);
}

// GDPRS, on its own object, against the simulated consent service.
class Gdprs : public AdsTest {
 protected:
  // Initialised from the base class's world, which is constructed before this member.
  consent_sdk::SimulatedConsent& consent = consent_sdk::simulated_consent(world);
  // Waiting after each frame lets the next frame handle the answer, so 30 frames leave room for
  // the whole chain of update, load, show and reload. Calls add up over the test: a second run()
  // adds another GDPRS object and the counts continue.
  void run() {
    world.settings().set("consent_debug", "true");
    world.settings().set("consent_test_device_hashed_id", "0123456789ABCDEF0123456789ABCDEF");
    world.create_object("GDPRS").add_component<GDPRS>();
    for (int i = 0; i < 30; ++i) {
      world.step(kFrame);
      consent.wait_idle();
    }
  }
  std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (auto& l : world.log().lines()) {
      if (l.level == host::LogLine::Level::kError) out.push_back(l.text);
    }
    return out;
  }
};

TEST_F(Gdprs, WhereConsentIsNotRequiredNoFormIsShown) {
  consent.behaviour().status = consent_sdk::ConsentStatus::kNotRequired;
  run();
  EXPECT_EQ(consent.calls(), (std::vector<std::string>{"update", "load_form"}));
  consent.behaviour().form_available = false;
  run();
  // The count still stands at 1 from the first run, so the second one stopped after its update,
  // and having no form is not logged as an error.
  EXPECT_EQ(consent.count("load_form"), 1u);  // no form: none loaded
  EXPECT_TRUE(errors().empty());
}

TEST_F(Gdprs, WhereRequiredTheFormIsShownAndReloadedAfterDismissal) {
  consent.behaviour().status = consent_sdk::ConsentStatus::kRequired;
  run();
  // The closing load_form follows the dismissal. No second show comes after it, because the status
  // is kObtained by then.
  EXPECT_EQ(consent.calls(),
            (std::vector<std::string>{"update", "load_form", "show_form", "load_form"}));
  EXPECT_EQ(consent.consent_status(), consent_sdk::ConsentStatus::kObtained);
}

TEST_F(Gdprs, AFormDismissedWhileStillRequiredIsLoadedAndShownAgain) {
  consent.behaviour().status = consent_sdk::ConsentStatus::kRequired;
  // Leaves consent required after each dismissal, so the flow keeps going round through load and
  // show until the test changes this value.
  consent.behaviour().status_after_form = consent_sdk::ConsentStatus::kRequired;
  consent.behaviour().answer_inline = false;
  consent.behaviour().latency_ms = 0;
  world.create_object("GDPRS").add_component<GDPRS>();
  for (int i = 0; i < 4; ++i) {
    world.step(kFrame);
    consent.wait_idle();
  }
  EXPECT_GE(consent.count("show_form"), 1u);
  consent.behaviour().status_after_form = consent_sdk::ConsentStatus::kObtained;  // player agrees
  for (int i = 0; i < 30; ++i) {
    world.step(kFrame);
    consent.wait_idle();
  }
  EXPECT_GE(consent.count("show_form"), 2u);
  // One load opens the flow and each dismissal brings one more, so two shows go with three loads.
  // The last form loaded stays unshown because consent has been obtained.
  EXPECT_EQ(consent.count("load_form"), consent.count("show_form") + 1);
  EXPECT_EQ(consent.consent_status(), consent_sdk::ConsentStatus::kObtained);
}

TEST_F(Gdprs, EachErrorIsLoggedAndEndsTheFlow) {
  struct Case {
    const char* step;
    std::vector<std::string> calls;
  };
  for (Case c : {Case{"update", {"update"}}, Case{"load", {"update", "load_form"}},
                 Case{"show", {"update", "load_form", "show_form"}}}) {
    SCOPED_TRACE(c.step);
    // A new world for each case, so the calls and the error count belong to that case alone.
    host::World w;
    auto& s = consent_sdk::simulated_consent(w);
    // Consent must be required, or the flow would not get as far as the show step that the third
    // case makes fail.
    s.behaviour().status = consent_sdk::ConsentStatus::kRequired;
    consent_sdk::FormError e{3, std::string("failed at ") + c.step};
    // Copied into a std::string because == on two const char* would compare addresses. The
    // conditional below yields the chosen field itself, so the assignment sets the error for just
    // that step.
    std::string step = c.step;
    (step == "update" ? s.behaviour().update_error
     : step == "load" ? s.behaviour().load_error
                      : s.behaviour().show_error) = e;
    w.create_object("GDPRS").add_component<GDPRS>();
    for (int i = 0; i < 20; ++i) {
      w.step(kFrame);
      s.wait_idle();
    }
    EXPECT_EQ(s.calls(), c.calls);
    EXPECT_EQ(w.log().error_count(), 1u);
    EXPECT_TRUE(w.log().contains(e.message));
  }
}

TEST_F(Gdprs, AnAnswerWithNeitherFormNorErrorIsLoggedAndEndsTheFlow) {
  consent.behaviour().status = consent_sdk::ConsentStatus::kRequired;
  // Keeps the status at required, so an empty answer arrives in the very state in which a loaded
  // form would be shown.
  consent.behaviour().status_after_form = consent_sdk::ConsentStatus::kRequired;
  run();
  ASSERT_EQ(consent.consent_status(), consent_sdk::ConsentStatus::kRequired);
  std::size_t shows = consent.count("show_form");
  // Drops whatever run() logged, leaving errors() to count only what the direct call below writes.
  world.log().clear();
  GDPRS& g = *world.find_component<GDPRS>();
  g.OnLoadConsentForm(nullptr, std::nullopt);
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_EQ(g._consentForm, nullptr);
  EXPECT_EQ(consent.count("show_form"), shows);
}

TEST_F(Gdprs, DebugSettingsGoOutOnlyWhenTheDebugSettingIsOn) {
  // The same hash that run() lists as a test device. Without this match the debug geography has no
  // effect, as in the first Gdprs test, where kNotRequired stands and no form appears.
  consent.behaviour().device_hashed_id = "0123456789ABCDEF0123456789ABCDEF";
  consent.behaviour().status = consent_sdk::ConsentStatus::kNotRequired;
  run();
  auto p = consent.last_parameters();
  ASSERT_TRUE(p && p->debug_settings);
  EXPECT_FALSE(p->tag_for_under_age_of_consent);
  EXPECT_EQ(p->debug_settings->debug_geography, consent_sdk::DebugGeography::kEea);
  EXPECT_EQ(p->debug_settings->test_device_hashed_ids,
            std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
  EXPECT_EQ(consent.count("show_form"), 1u);  // the debug geography made consent required here

  host::World shipped;  // the shipped settings have the debug setting off
  shipped.settings().set("consent_debug", "false");
  auto& g = shipped.create_object("GDPRS").add_component<GDPRS>();
  EXPECT_FALSE(g.request_parameters().debug_settings.has_value());
}

// Reads settings.json itself, since the fixtures above switch consent_debug on in their worlds.
TEST(ShippedSettings, KeepTheConsentDebugSettingOff) {
  auto settings =
      content::read_settings(std::filesystem::path(VELMORA_CONTENT_DIR) / "settings.json");
  // operator[] on the map gives an empty string for an absent key, so a setting dropped from the
  // file fails its check below.
  std::map<std::string, std::string> m(settings.begin(), settings.end());
  EXPECT_EQ(m["consent_debug"], "false");
  EXPECT_EQ(m["consent_test_device_hashed_id"].size(), 32u);
  EXPECT_FALSE(m["privacy_policy"].empty());
  EXPECT_FALSE(m["developer_page"].empty());
}

}  // namespace
}  // namespace ads_test
