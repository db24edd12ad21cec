/*
 * Checks how a reward gets from an ad to its caller, and how the mediation base class passes calls
 * on to an implementation. A delegate holds a component and the name of one of its operations; the
 * tests invoke it with the target alive, destroyed, outlived together with its world, or faulty,
 * and look at the offer's counter and the world's log. The later tests use a fake in place of a
 * real ad manager and step the world to see in which frame a reward lands. Statuses are static, so
 * they are reset before tests that could read them.
 */
#include "ads/mediation_handler.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/testing/fake_mediation.h"
#include "platform/host/world.h"

namespace {

// An offer with a reward operation that counts, and one that uses a reference nobody set.
class Offer : public host::Component {
 public:
  // Operations are found by the text given in describe, so a delegate's name must match that text
  // exactly.
  HOST_COMPONENT(Offer)
  static void describe(host::Describer<Offer>& d) {
    d.op("Give", &Offer::Give);
    d.op("GiveBroken", &Offer::GiveBroken);
  }
  void Give() { ++given; }
  void GiveBroken() {
    // Counted before the fault, so a test can see that the operation was entered and that its
    // earlier work is not undone.
    ++given;
    // Panel is never set, so using it raises a fault that the delegate has to catch.
    Panel->set_active(true);
  }
  int given = 0;
  host::Ref<host::GameObject> Panel;
};

class Reward : public ::testing::Test {
 protected:
  void SetUp() override { MediationHandler::reset_statuses(); }
  host::World world;
};

TEST_F(Reward, DelegateRunsItsOperationEachTimeItIsInvoked) {
  Offer& offer = world.create_object("Offer").add_component<Offer>();
  world.step(0.02);
  RewardUserDelegate d(offer, "Give");
  // True means that a target and an operation name were given. It does not promise that the target
  // is still alive; target_alive answers that.
  ASSERT_TRUE(d);
  d();
  d.Invoke();
  EXPECT_EQ(offer.given, 2);
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(Reward, DelegateOfAGoneComponentWritesOneLineAndNothingElse) {
  host::GameObject& o = world.create_object("Offer");
  Offer& offer = o.add_component<Offer>();
  RewardUserDelegate d(offer, "Give");
  world.destroy(o);
  world.step(0.02);  // removal takes effect at the end of the frame
  EXPECT_FALSE(d.target_alive());

  world.log().clear();
  d();
  auto lines = world.log().lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, host::LogLine::Level::kError);
  EXPECT_EQ(lines[0].text, "RewardUserDelegate: Offer.Give is gone; the reward was not given");
}

TEST_F(Reward, DelegateOutlivingItsWorldIsHarmless) {
  // Declared outside the inner block so that it outlives the world created there, and with it that
  // world's log.
  RewardUserDelegate d;
  {
    host::World other;
    Offer& offer = other.create_object("Offer").add_component<Offer>();
    d = RewardUserDelegate(offer, "Give");
  }
  d();  // nothing to reach and nowhere to write; above all, no crash
  EXPECT_FALSE(d.target_alive());
}

TEST_F(Reward, FaultsInsideTheRewardOperationAreCaughtAndNamed) {
  Offer& offer = world.create_object("Offer").add_component<Offer>();
  // The field name is set by hand so that the fault can be reported as "Offer.Panel".
  offer.Panel.set_field_name("Panel");
  RewardUserDelegate broken(offer, "GiveBroken");
  // An unknown operation name throws nothing at the caller; it ends as an error line that contains
  // the name.
  RewardUserDelegate misnamed(offer, "NoSuchReward");
  broken();
  misnamed();
  EXPECT_EQ(offer.given, 1);  // what ran before the fault stays done
  // One error for each of the two delegates, and neither exception reached the test.
  EXPECT_EQ(world.log().error_count(), 2u);
  EXPECT_TRUE(world.log().contains("Offer.Panel is not set or was destroyed"));
  EXPECT_TRUE(world.log().contains("NoSuchReward"));
}

TEST_F(Reward, AnEmptyDelegateDoesNothing) {
  RewardUserDelegate d;
  EXPECT_FALSE(d);
  d();
  EXPECT_EQ(world.log().lines().size(), 0u);
}

TEST(Mediation, StatusesStartAtZeroAndTheForwardersReachTheirOperations) {
  MediationHandler::reset_statuses();
  EXPECT_EQ(static_cast<int>(MediationHandler::iAdStatus), 0);
  EXPECT_EQ(static_cast<int>(MediationHandler::riAdStatus), 0);
  EXPECT_EQ(MediationHandler::adsStatus, AdType::NoAds);
  // Pins the number as well as the name, so inserting or reordering values is noticed.
  EXPECT_EQ(static_cast<int>(AdLoadingStatus::NoInventory), 3);

  host::World world;
  FakeMediation& fake = world.create_object("Ads").add_component<FakeMediation>();
  world.step(0.02);
  // The lookup asks for the base class and must find the derived component, which is how callers
  // reach any implementation.
  ASSERT_EQ(world.find_component<MediationHandler>(), &fake);
  fake.ShowSbanner(BannerAnchor::Top);
  fake.ShowMbanner(BannerAnchor::BottomLeft);
  fake.hideSmallBanner();
  fake.hideMediumBanner();
  fake.call("ShowSbanner", {4});  // by name, as a button would
  // Anchors arrive as numbers: Top is 0 and BottomLeft is 4. The call by name passes a plain 4 and
  // must end in the same operation as the typed calls.
  EXPECT_EQ(fake.calls(), (std::vector<std::string>{"ShowSmallBanner(0)", "ShowMediumBanner(4)",
                                                    "HideSmallBannerEvent", "HideMediumBannerEvent",
                                                    "ShowSmallBanner(4)"}));
  EXPECT_TRUE(fake.is_a("MediationHandler"));
}

TEST(Mediation, FakeGrantsNextFrameWithholdsOrHoldsAsTold) {
  host::World world;
  FakeMediation& fake = world.create_object("Ads").add_component<FakeMediation>();
  Offer& offer = world.create_object("Offer").add_component<Offer>();
  world.step(0.02);

  fake.ShowRewardedVideo(RewardUserDelegate(offer, "Give"));
  EXPECT_EQ(offer.given, 0);  // delivered on the main thread's next frame
  world.step(0.02);
  EXPECT_EQ(offer.given, 1);

  fake.viewer = FakeMediation::Viewer::kClosesEarly;
  fake.ShowRewardedVideo(RewardUserDelegate(offer, "Give"));
  // An earned reward needs one frame, so three are enough to show that none is coming.
  world.run_frames(3);
  EXPECT_EQ(offer.given, 1);

  fake.viewer = FakeMediation::Viewer::kHolds;
  fake.ShowRewardedVideo(RewardUserDelegate(offer, "Give"));
  world.run_frames(3);
  EXPECT_EQ(offer.given, 1);
  // A held reward is run inside this call, with no frame in between, unlike the normal delivery.
  fake.deliver_reward();
  EXPECT_EQ(offer.given, 2);

  // Set back to earning, so that the missing video is the one reason left for no reward.
  fake.viewer = FakeMediation::Viewer::kEarns;
  fake.rewarded_ready = false;  // nothing to show: no reward
  fake.ShowRewardedVideo(RewardUserDelegate(offer, "Give"));
  world.run_frames(3);
  EXPECT_EQ(offer.given, 2);
}

}  // namespace
