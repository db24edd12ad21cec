// The ad manager's set-up: creation, the SDK's start, switching on, the shared tests, logging.
#include "ads/admob_ads_manager.h"

#include "ads/logging.h"
#include "analytics/admob_ga_helper.h"
#include "common/constantss.h"
#include "common/progress_keys.h"

namespace {
// In seconds, 4 * 60 * 60 = 14400, because it is added to local_time(), which counts seconds.
constexpr double kFourHours = 4 * 60 * 60;
}  // namespace

void AdmobAdsManager::describe(host::Describer<AdmobAdsManager>& d) {
  d.class_field("Instance", &AdmobAdsManager::Instance);
  d.field("enableTestAds", &AdmobAdsManager::enableTestAds);
  d.field("enableRewardedAds", &AdmobAdsManager::enableRewardedAds);
  d.field("firstTime", &AdmobAdsManager::firstTime);
  d.field("bannerPos", &AdmobAdsManager::bannerPos);
  d.field("mediumBannerPos", &AdmobAdsManager::mediumBannerPos);
  d.field("_BannerSize", &AdmobAdsManager::_BannerSize);
  d.field("AndroidAdmob_ID", &AdmobAdsManager::AndroidAdmob_ID);
  d.field("IosAndroid_ID", &AdmobAdsManager::IosAndroid_ID);
  d.field("TestAdmob_ID", &AdmobAdsManager::TestAdmob_ID);
  d.field("isAdmobInitialized", &AdmobAdsManager::isAdmobInitialized);
  d.field("isAdmobBannerInitialized", &AdmobAdsManager::isAdmobBannerInitialized);
  d.op("initAdmob", &AdmobAdsManager::initAdmob);
  d.op("Init", &AdmobAdsManager::Init);
  d.op("OnConsentGiven", &AdmobAdsManager::OnConsentGiven);
  d.op("ShowRewardedAd", &AdmobAdsManager::ShowRewardedAd);
  d.op("GiveReward", &AdmobAdsManager::GiveReward);
  d.op("LoadAppOpenAd", &AdmobAdsManager::LoadAppOpenAd);
  d.op("ShowAppOpenAd", &AdmobAdsManager::ShowAppOpenAd);
}

// Every record pointer starts with a record of its own, so the load methods can read through
// ADMOB_ID without a null test even before on_created picks the one to use.
AdmobAdsManager::AdmobAdsManager()
    : AndroidAdmob_ID(std::make_shared<AdmobId>()),
      IosAndroid_ID(std::make_shared<AdmobId>()),
      TestAdmob_ID(std::make_shared<AdmobId>()),
      ADMOB_ID(std::make_shared<AdmobId>()),
      APPOPEN_TIMEOUT(kFourHours) {}

// This state is static and outlives any one manager. A leftover isSmallBannerLoaded, for example,
// would make the next manager's LoadSmallBanner return at once.
void AdmobAdsManager::reset_process_state() {
  Instance = nullptr;
  isSmallBannerLoaded = false;
  isMediumBannerLoaded = false;
  NotifyReward = RewardUserDelegate();
  MediationHandler::reset_statuses();
  Constantss::isAdPlaying = false;
}

ads_sdk::MobileAds& AdmobAdsManager::sdk() {
  return ads_sdk::mobile_ads(world());
}

void AdmobAdsManager::log(const std::string& line) {
  Logging::Log(world().log(), line);
}

void AdmobAdsManager::paid_line(const std::string& message, const ads_sdk::AdValue& value) {
  // The game's pattern has no closing parenthesis; kept as it is written.
  log("QX >> " + message + " (currency: " + value.currency_code +
      ", value: " + std::to_string(value.value));
}

void AdmobAdsManager::on_created() {
  world().device().set_sleep_timeout(host::Device::kNeverSleep);

  // A reference to a destroyed manager gives null here, so the next manager created becomes the
  // instance instead of being destroyed as a duplicate.
  if (AdmobAdsManager* first = Instance.try_get(); first && first != this) {
    // A second manager (its scene loaded again) goes before it would start.
    world().destroy(game_object());
  } else {
    Instance = this;
    world().keep_across_scenes(game_object());
  }

  // The bound is strict: 1025 MB gives Ads, 1024 MB gives NoAds. With NoAds, ads_switch() fails
  // and the banner, interstitial and app-open methods neither load nor show.
  if (world().device().system_memory_mb() > 1024) {
    log("QX >> System Memory is greater than 1024, Showing Ads");
    adsStatus = AdType::Ads;
  } else {
    log("QX >> System Memory is less than or equal to 1024, Not Showing Ads");
    adsStatus = AdType::NoAds;
  }

  // The pointer is shared, so later edits to the chosen record's texts reach the next load.
  // Putting a new record in TestAdmob_ID or AndroidAdmob_ID after this point does not, since
  // ADMOB_ID still holds the old one.
  ADMOB_ID = enableTestAds ? TestAdmob_ID : AndroidAdmob_ID;

  switch (_BannerSize) {
    case Small:
      bannerSize = ads_sdk::AdSize::banner();
      break;
    case Smart:
      bannerSize = ads_sdk::AdSize::smart_banner();
      break;
    case LeaderBoard:
      bannerSize = ads_sdk::AdSize::leaderboard();
      break;
    // The orientation is read once, at creation; a later rotation does not change the stored size.
    case Adaptive:
      bannerSize = ads_sdk::AdSize::anchored_adaptive(ads_sdk::AdSize::kFullWidth,
                                                      sdk().current_orientation());
      break;
    // An empty size makes LoadBannerAd throw. The content codec accepts only 0 to 3, so this case
    // needs a value set from code.
    default:
      bannerSize.reset();
      break;
  }
}

void AdmobAdsManager::on_start() {
  if (Instance.try_get() != this) return;  // a duplicate never starts the SDK
  // Without the player's consent the SDK stays off; the first scene starts it on acceptance.
  if (consent_given()) Init();
}

void AdmobAdsManager::initAdmob() {
  Init();
}

// Before on_start has run there is nothing to do, because on_start reads the consent itself. The
// sdk_started_ test turns away a repeated acceptance, and the consent test a call made without
// one.
void AdmobAdsManager::OnConsentGiven() {
  if (!started() || sdk_started_ || !consent_given()) return;
  Init();
}

void AdmobAdsManager::Init() {
  if (!consent_given()) return;
  // Set before the request rather than in its callback, so that a second OnConsentGiven during
  // initialisation does not start the SDK again.
  sdk_started_ = true;
  AdmobGA_Helper::GA_Log(world().log(), AdmobGAEvents::Initializing);
  sdk().initialize(on_main(
      "initialisation callback",
      [](AdmobAdsManager& m, const ads_sdk::AdapterMap& statuses) { m.OnInitialized(statuses); }));
}

// Runs on the main thread through on_main. Each adapter is reported separately, and being ready is
// not enough to start loading: MediationAdapterConsent acts only on the SDK's own network.
void AdmobAdsManager::OnInitialized(const ads_sdk::AdapterMap& statuses) {
  log("QX >> Admob:Initialized");
  AdmobGA_Helper::GA_Log(world().log(), AdmobGAEvents::Initialized);
  for (const auto& [name, status] : statuses) {
    switch (status.state) {
      case ads_sdk::AdapterState::kNotReady:
        log("QX >> Adapter: " + status.description + " not ready.Name=" + name);
        AdmobGA_Helper::GA_Log(world().log(), AdmobGAEvents::AdaptersNotInitialized);
        break;
      case ads_sdk::AdapterState::kReady:
        log("QX >> Adapter: " + name + " is initialized.");
        MediationAdapterConsent(name);
        break;
    }
  }
}

void AdmobAdsManager::MediationAdapterConsent(const std::string& AdapterClassname) {
  // A substring test, so the network's name may stand anywhere within a longer adapter class name.
  // Other adapters leave the flags and ads untouched.
  if (AdapterClassname.find(ads_sdk::kOwnNetworkName) == std::string::npos) return;
  log("QX >> Admob consent is send");
  // Both flags must be set before the loads below: ready_test() fails while isAdmobInitialized is
  // false, and each banner, interstitial and app-open load would return without a request.
  isAdmobInitialized = true;
  isAdmobBannerInitialized = true;
  if (enableRewardedAds) LoadRewardedVideo();
  LoadSmallBanner();
  LoadMediumBanner();
  LoadInterstitial();
  LoadAppOpenAd();
}

ads_sdk::AdRequest AdmobAdsManager::CreateAdRequest() {
  return ads_sdk::AdRequest{};
}

// Read from the store on every call, not cached, so a withdrawal takes effect at the next load or
// show. Any value but 0 counts as consent.
bool AdmobAdsManager::consent_given() const {
  return world().store().get_int(keys::kConsentAd) != 0;
}

bool AdmobAdsManager::ready_test() const {
  return isAdmobInitialized && consent_given();
}

// Has its own flag, but the show methods for banners ask for ready_test() as well, so both flags
// must be true there.
bool AdmobAdsManager::banner_ready_test() const {
  return isAdmobBannerInitialized && consent_given();
}

bool AdmobAdsManager::ads_switch() const {
  return adsStatus == AdType::Ads;
}

bool AdmobAdsManager::network_test() const {
  return world().device().online();
}

namespace host {

// The order of the texts must match the slots in from(), since entries are told apart by position
// alone. A null record becomes an empty list.
Value Codec<std::shared_ptr<AdmobId>>::to(const std::shared_ptr<AdmobId>& id) {
  if (!id) return Value::List{};
  return Value::List{id->ADMOB_APP_ID,
                     id->ADMOB_BANNER_AD_ID,
                     id->ADMOB_MEDIUMBANNER_AD_ID,
                     id->ADMOB_INTERTITIAL_AD_ID,
                     id->ADMOB_REWARDED_AD_ID,
                     id->ADMOB_AppOpen_AD_ID};
}

std::optional<std::string> Codec<std::shared_ptr<AdmobId>>::from(std::shared_ptr<AdmobId>& out,
                                                                 const Value& v) {
  const Value::List* l = v.list();
  if (!l || l->size() != 6) {
    return std::string(
        "expected six texts: app, banner, medium banner, interstitial, rewarded, app-open");
  }
  std::string* slots[6];
  // The texts go into a new record that replaces the target only after all six have been read, so
  // a bad entry leaves the target as it was. Holders of the old record keep it unchanged.
  auto fresh = std::make_shared<AdmobId>();
  slots[0] = &fresh->ADMOB_APP_ID;
  slots[1] = &fresh->ADMOB_BANNER_AD_ID;
  slots[2] = &fresh->ADMOB_MEDIUMBANNER_AD_ID;
  slots[3] = &fresh->ADMOB_INTERTITIAL_AD_ID;
  slots[4] = &fresh->ADMOB_REWARDED_AD_ID;
  slots[5] = &fresh->ADMOB_AppOpen_AD_ID;
  for (std::size_t i = 0; i < 6; ++i) {
    if (auto e = Codec<std::string>::from(*slots[i], (*l)[i])) {
      // The index counts from 0: a bad medium banner text, third in the list, is reported as
      // "entry 2".
      return "entry " + std::to_string(i) + ": " + *e;
    }
  }
  out = std::move(fresh);
  return std::nullopt;
}

}  // namespace host
