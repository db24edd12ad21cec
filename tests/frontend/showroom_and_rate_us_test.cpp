// The separate vehicle showroom with its own balance, and the rate-us dialog with its e-mail.
#include <gtest/gtest.h>

#include "fixture.h"
#include "frontend/rate_us_handler.h"
#include "frontend/vehicle_showroom.h"
#include "platform/android/recording_bridge.h"

using namespace fixture;

namespace {

// Runs the showroom script in a small scene of four vehicles. Tests call the script's button
// methods directly, then read the store, the labels and the active flags of the widgets. The panel
// is refreshed by a frame, so looks_owned() and looks_locked() need frame() calls after a change.
class ShowroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.register_scene("Showroom", [this](host::World& w) {
      // The builder runs again on every load of the scene. Without the clear, a second load would
      // leave eight entries here, the first four belonging to the earlier scene.
      vehicles.clear();
      auto& canvas = object(w, "Canvas");
      price_bar = &object(w, "Price_Bar", &canvas);
      balance = &text(w, "Balance", &canvas);
      price = &text(w, "Price", price_bar);
      play = &object(w, "Play", &canvas);
      lock = &object(w, "Lock", &canvas);
      buy = &object(w, "Buy", &canvas);
      too_little = &object(w, "NotEnough", &canvas, false);
      room = &object(w, "Room").add_component<CarSelection>();
      room->Price_Bar = price_bar;
      room->totalEarningTxt = balance;
      room->vehiclePrice = price;
      room->playButton = play;
      room->Lock = lock;
      room->BuyButton = buy;
      room->insuficientCash = too_little;
      room->leftButton = &object(w, "Left", &canvas).add_component<host::Button>();
      room->rightButton = &object(w, "Right", &canvas).add_component<host::Button>();
      for (int k = 0; k < 4; ++k) {
        auto& v = object(w, "Vehicle " + std::to_string(k), nullptr, false);
        auto& stand = object(w, "Stand " + std::to_string(k));
        // Each stand has its own place, x = 10 * k, so a vehicle's position tells which stand it
        // was put on: vehicle 2 must be at x = 20.
        stand.set_position({10.0f * static_cast<float>(k), 0, 5});
        stand.set_euler({0, 30.0f * static_cast<float>(k), 0});
        vehicles.push_back(&v);
        room->vehicleList.push_back(&v);
        room->PlayerPosition.push_back(&stand);
      }
      // Prices, vehicles and stands are parallel lists: entry k of each belongs to vehicle k, so a
      // vehicle added to one must be added to all three.
      room->vehiclesPrice = {0, 1000, 2000, 3000};
    });
    load(world, "Showroom");
  }
  void frame() { world.step(kFrame); }
  // Not the opposite of looks_owned(): if the panel is only partly switched, both return false, so
  // each test names the full state it expects.
  bool looks_locked() {
    return lock->active_self() && buy->active_self() && price_bar->active_self() &&
           !play->active_self();
  }
  bool looks_owned() {
    return !lock->active_self() && !buy->active_self() && !price_bar->active_self() &&
           play->active_self();
  }
  // Reads the vehicles' own active flags instead of the script's index, so a test can compare what
  // is shown with what the script believes.
  int on_view() {
    int found = -1;
    for (std::size_t k = 0; k < vehicles.size(); ++k) {
      if (vehicles[k]->active_self()) found = found < 0 ? static_cast<int>(k) : -2;
    }
    return found;
  }

  host::World world;
  CarSelection* room = nullptr;
  std::vector<host::GameObject*> vehicles;
  // Set by the scene builder, so they hold nothing usable until SetUp() has loaded the scene, and
  // each load points them at the new objects.
  host::GameObject *price_bar, *play, *lock, *buy, *too_little;
  host::Text *balance, *price;
};

TEST_F(ShowroomTest, FreshInstallOnlyTheFirstVehicleIsOwned) {
  frame();
  // The store keys count from one and the lists from zero: index 0 is kept under "Vehicle1", index
  // 3 under "Vehicle4".
  EXPECT_EQ(world.store().get_int("Vehicle1"), 1);
  EXPECT_EQ(on_view(), 0);
  EXPECT_TRUE(looks_owned());
  EXPECT_EQ(balance->text, "$ 0");
  EXPECT_EQ(CarSelection::ins.try_get(), room);
  for (int k = 1; k < 4; ++k) {
    SCOPED_TRACE(k);
    room->NextVehicle();
    frame();
    frame();  // the panel follows the lock state one frame late
    EXPECT_EQ(on_view(), k);
    EXPECT_TRUE(looks_locked());
    // For k = 2 the label must read "$2000". The price has no space after the sign, while the
    // balance label above does.
    EXPECT_EQ(price->text, "$" + std::to_string(1000 * k));
    EXPECT_EQ(vehicles[k]->position(), (host::Vec3{10.0f * static_cast<float>(k), 0, 5}));
  }
}

// Six steps are more than four vehicles allow. An index that wrapped round would end at 2 going
// forward, and from 3 at 1 going back, so 3 and 0 show that it stops.
TEST_F(ShowroomTest, NextAndPreviousStopAtTheEnds) {
  for (int i = 0; i < 6; ++i) room->NextVehicle();
  EXPECT_EQ(room->vehicleindex, 3);
  EXPECT_EQ(on_view(), 3);
  for (int i = 0; i < 6; ++i) room->PreviousVehicle();
  EXPECT_EQ(room->vehicleindex, 0);
  EXPECT_EQ(CarSelection::activeObjectIdx, 0);
  EXPECT_EQ(on_view(), 0);
}

TEST_F(ShowroomTest, PayingUsesTheShowroomsOwnBalance) {
  world.store().set_int(keys::kCoinsReward, 5000);  // the game's coins do not count here
  room->NextVehicle();
  frame();
  room->Play();
  EXPECT_TRUE(too_little->active_self());
  EXPECT_EQ(world.store().get_int("Vehicle2"), 0);
  room->Wait();
  EXPECT_FALSE(too_little->active_self());
  world.store().set_int(keys::kScoreCoins, 1000);
  // The balance equals the price here, so this also fixes the limit: 1000 is enough for 1000 and
  // leaves 0.
  room->Play();
  EXPECT_EQ(world.store().get_int(keys::kScoreCoins), 0);
  EXPECT_EQ(world.store().get_int("Vehicle2"), 1);
  EXPECT_EQ(world.store().get_int(keys::kCoinsReward), 5000);
  frame();
  frame();
  EXPECT_TRUE(looks_owned());
  room->Play();  // owned: nothing
  // The balance is now 0, so another attempt to buy would bring the notice up. That it stays
  // hidden shows that Play() does not charge for an owned vehicle.
  EXPECT_FALSE(too_little->active_self());
}

TEST_F(ShowroomTest, AShowroomOpenedAgainDescribesTheVehicleOnView) {
  // Exactly the price of the vehicle at index 3. If the old index were still in force after the
  // reload, Play() would spend all of it and set "Vehicle4".
  world.store().set_int(keys::kScoreCoins, 3000);
  room->NextVehicle();
  room->NextVehicle();
  room->NextVehicle();
  EXPECT_EQ(CarSelection::activeObjectIdx, 3);
  load(world, "Showroom");  // the class-wide index outlives the scene
  frame();
  EXPECT_EQ(on_view(), 0);
  EXPECT_EQ(CarSelection::activeObjectIdx, 0);
  EXPECT_TRUE(looks_owned());
  room->Play();
  EXPECT_EQ(world.store().get_int(keys::kScoreCoins), 3000);
  EXPECT_EQ(world.store().get_int("Vehicle4"), 0);
}

// SelectVehicle() changes the vehicle on view and activeObjectIdx, but leaves vehicleindex and the
// price label as NextVehicle() set them: index 1 and "$1000" while vehicle 2 is shown.
TEST_F(ShowroomTest, SelectVehicleShowsItWithoutMovingOrPricingIt) {
  room->NextVehicle();
  room->SelectVehicle(2);
  EXPECT_EQ(on_view(), 2);
  EXPECT_EQ(CarSelection::activeObjectIdx, 2);
  EXPECT_EQ(room->vehicleindex, 1);
  EXPECT_EQ(price->text, "$1000");
  // Called by name inside a guard, so the error for index 9, outside 0 to 3, ends up in the log
  // and the test can go on to check that nothing changed.
  world.guarded(room, "SelectVehicle", [&] { room->call("SelectVehicle", {9}); });
  EXPECT_EQ(CarSelection::activeObjectIdx, 2);  // refused whole
  EXPECT_EQ(on_view(), 2);
  EXPECT_TRUE(world.log().contains("no vehicle 9 in vehicleList"));
}

// Builds the dialog with five hidden stars and a Send button, and reads the outcome from two
// records: intents started on the recording bridge for e-mail, and opened addresses on the device
// for the store page.
class RateUsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.settings().set("store_page", "https://store.example/details?id=velmora&hl=en&gl=PK");
    world.settings().set("feedback_email", "feedback@studio.example");
    world.register_scene("Menu", [this](host::World& w) {
      stars.clear();
      auto& dialog = object(w, "RateUs");
      for (int k = 0; k < 5; ++k)
        stars.push_back(&object(w, "Star " + std::to_string(k), &dialog, false));
      send = &object(w, "Send", &dialog).add_component<host::Button>();
      // Send starts out unpressable, so a successful press() later shows that OnStarClick()
      // enabled it.
      send->interactable = false;
      rate = &dialog.add_component<RateUsHandler>();
      for (auto* s : stars) rate->stars.push_back(s);
      rate->sendBtn = send;
      // The button finds its target by component and method name. If Send is renamed, this text
      // must follow, as the compiler does not check it.
      send->on_press.push_back({&dialog, "RateUsHandler", "Send", {}});
    });
    load(world, "Menu");
  }
  // The cast is to a reference, so a world with another kind of bridge throws std::bad_cast here
  // instead of handing the tests a null pointer.
  android::RecordingBridge& bridge() {
    return dynamic_cast<android::RecordingBridge&>(
        world.service<android::BridgeService>().bridge());
  }
  int lit() {
    int n = 0;
    for (auto* s : stars) n += s->active_self() ? 1 : 0;
    return n;
  }
  bool dialog_shown() { return rate->game_object().active_self(); }

  host::World world;
  std::vector<host::GameObject*> stars;
  host::Button* send = nullptr;
  RateUsHandler* rate = nullptr;
};

TEST_F(RateUsTest, ThreeStarsSendTheFeedbackEmail) {
  EXPECT_FALSE(send->press());  // not pressable before a star
  rate->OnStarClick(3);
  EXPECT_EQ(lit(), 3);
  EXPECT_TRUE(send->press());
  // An ASSERT, since the next line takes the first element and must not run on an empty list. The
  // same holds for the extras below.
  ASSERT_EQ(bridge().started().size(), 1u);
  const android::Intent& mail = bridge().started()[0];
  EXPECT_EQ(mail.action, android::kActionSendTo);
  EXPECT_EQ(mail.data, "mailto:");
  ASSERT_EQ(mail.extras.size(), 3u);
  EXPECT_EQ(mail.extras[0],
            (std::pair<std::string, android::Arg>{android::kExtraSubject, std::string("Velmora")}));
  EXPECT_EQ(mail.extras[1],
            (std::pair<std::string, android::Arg>{
                android::kExtraEmail, std::vector<std::string>{"feedback@studio.example"}}));
  EXPECT_EQ(mail.extras[2], (std::pair<std::string, android::Arg>{
                                android::kExtraText, std::string("Please Type Your Feedback!")}));
  // Handles taken while building and starting the intent must all be given back, on this path as
  // well as on the failing one.
  EXPECT_EQ(bridge().live_handles(), 0u);
  EXPECT_TRUE(world.device().opened_urls().empty());
  EXPECT_FALSE(dialog_shown());
}

TEST_F(RateUsTest, FourOrFiveStarsOpenTheStorePage) {
  for (int stars_given : {4, 5}) {
    SCOPED_TRACE(stars_given);
    // Send() closes the dialog, so the second round has to show it again before
    // EXPECT_FALSE(dialog_shown()) means anything.
    rate->game_object().set_active(true);
    rate->OnStarClick(stars_given);
    rate->Send();
    EXPECT_FALSE(dialog_shown());
    EXPECT_EQ(lit(), stars_given);
  }
  EXPECT_EQ(world.device().opened_urls(),
            (std::vector<std::string>(2, "https://store.example/details?id=velmora&hl=en&gl=PK")));
  EXPECT_TRUE(bridge().started().empty());
}

// Going from 5 down to 2 must put out the stars above the second as well as light the first two.
// Send() then follows the lower number to the e-mail.
TEST_F(RateUsTest, TheLastChoiceCounts) {
  rate->OnStarClick(5);
  rate->OnStarClick(2);
  EXPECT_EQ(lit(), 2);
  EXPECT_EQ(rate->starGiven, 2);
  rate->Send();
  EXPECT_EQ(bridge().started().size(), 1u);
  EXPECT_TRUE(world.device().opened_urls().empty());
}

TEST_F(RateUsTest, NoStarAtAllIsTheEmailPath) {
  // Called directly, because the button cannot be pressed before a star is chosen.
  rate->Send();
  EXPECT_EQ(bridge().started().size(), 1u);
}

TEST_F(RateUsTest, LaterAndNeverCloseAndStoreNothing) {
  rate->OnStarClick(4);
  rate->Never();
  EXPECT_FALSE(dialog_shown());
  rate->game_object().set_active(true);
  EXPECT_EQ(lit(), 4);  // kept as it was
  EXPECT_EQ(rate->starGiven, 4);
  rate->Later();
  EXPECT_FALSE(dialog_shown());
  EXPECT_FALSE(world.store().has_key("RateUs"));
}

TEST_F(RateUsTest, NoEmailAppPassesTheFailureOnAndTheDialogStays) {
  bridge().set_no_handler(true);
  rate->OnStarClick(1);
  // The press counts as done although the start inside it fails: the error is logged and does not
  // come out of press(). The dialog stays open because the failure comes before it is closed.
  EXPECT_TRUE(send->press());
  EXPECT_TRUE(dialog_shown());
  EXPECT_EQ(bridge().live_handles(), 0u);
  // Innermost first, the failing start included: the activity and the class it was read
  // through, then the intent and its class (the address and its class went once set).
  EXPECT_EQ(bridge().released(),
            (std::vector<std::string>{"uri mailto:", "class android.net.Uri", "activity",
                                      "class velmora.host.HostActivity", "intent",
                                      "class android.content.Intent"}));
  EXPECT_EQ(world.log().count("No Activity found to handle Intent"), 1u);
  // Without the button in between, the exception reaches the caller, and the handles must still be
  // released on the way out.
  EXPECT_THROW(rate->SendEmail("a@b.example", "Velmora", "x"), android::BridgeError);
  EXPECT_EQ(bridge().live_handles(), 0u);
}

}  // namespace
