/*
 * Keeps the level panel in line with the stored "UnlockedLevels" number, which is the index of the
 * newest open level. SetUp redraws locks, video button and flare from that number; it runs on
 * creation, on each showing and after a reward. The video path goes from LoadlevelVideo through a
 * timed wait to WatchVideoToUnlockLevel, and the reward reaches UnlockLevelVideo. The menu
 * controller finds this component through the static instance and calls SnapTo.
 */
#include "frontend/level_selection.h"

#include "common/progress_keys.h"
#include "frontend/common.h"
#include "frontend/ui_layout.h"
#include "platform/host/world.h"

using frontend::hide;
using frontend::show;

namespace {
constexpr int kLastLevel = scenes::kLevelCount - 1;  // 19
}

void Level_Selection::describe(host::Describer<Level_Selection>& d) {
  d.class_field("instance", &Level_Selection::instance);
  d.field("Levels", &Level_Selection::Levels);
  d.field("Level_Locks", &Level_Selection::Level_Locks);
  d.field("mediation", &Level_Selection::mediation);
  d.field("videoBtn", &Level_Selection::videoBtn);
  d.field("MsgBox", &Level_Selection::MsgBox);
  d.field("Description", &Level_Selection::Description);
  d.field("flare", &Level_Selection::flare);
  d.field("scrollRect", &Level_Selection::scrollRect);
  d.field("content", &Level_Selection::content);
  d.field("LoadingPannel", &Level_Selection::LoadingPannel);
  d.op("SetUp", &Level_Selection::SetUp);
  d.op("LoadlevelVideo", &Level_Selection::LoadlevelVideo);
  d.op("WatchVideoToUnlockLevel", &Level_Selection::WatchVideoToUnlockLevel);
  d.op("ShowMsgBox", &Level_Selection::ShowMsgBox);
  d.op("DisableMsgBox", &Level_Selection::DisableMsgBox);
  d.op("UnlockLevelVideo", &Level_Selection::UnlockLevelVideo);
  d.op("SnapTo", &Level_Selection::SnapTo);
}

void Level_Selection::on_created() {
  mediation = world().find_component<MediationHandler>();
  instance = this;
  instance.set_field_name("Level_Selection.instance");
  world().device().set_sleep_timeout(host::Device::kNeverSleep);
  SetUp();
}

// Mode and progress may have changed while the panel was hidden, so it is redrawn each time.
void Level_Selection::on_shown() {
  SetUp();
}

void Level_Selection::SetUp() {
  host::ProgressStore& store = world().store();
  // Reads the store on every call, so the loops below see the value that the clamp may just have
  // written.
  auto unlocked = [&] { return store.get_int(keys::kUnlockedLevels); };
  // Outside mode 0 nothing is redrawn and the stored number is not clamped.
  if (store.get_int(keys::kModeSelect) != 0) return;
  for (std::size_t k = 0; k < Level_Locks.size(); ++k) Level_Locks.at(k).set_active(true);
  // Keeps the number a valid level index: a stored 20 becomes 19.
  if (unlocked() >= scenes::kLevelCount) store.set_int(keys::kUnlockedLevels, kLastLevel);
  for (int j = 0; j <= unlocked(); ++j) {
    Level_Locks.at(static_cast<std::size_t>(j)).set_active(false);
    // With 3 stored, covers 0 to 3 go and the video button lands on cover 4. With 19 there is no
    // next cover, so the button is not placed.
    if (j == unlocked() && j + 1 <= kLastLevel) {
      frontend::place_on(videoBtn.get(), Level_Locks.at(static_cast<std::size_t>(j + 1)));
      videoBtn->game_object().set_active(true);
    }
  }
  for (int j = 0; j <= unlocked(); ++j) {
    // The flare goes on the newest open level alone: with 3 stored, on Levels entry 3.
    if (j <= kLastLevel && j == unlocked()) {
      frontend::place_on(flare.at(0), Levels.at(static_cast<std::size_t>(j)));
      flare.at(0).game_object().set_active(true);
    }
  }
  if (unlocked() >= kLastLevel) {
    frontend::place_on(flare.at(0), Levels.at(kLastLevel));
    flare.at(0).game_object().set_active(true);
  }
}

void Level_Selection::LoadlevelVideo() {
  show(LoadingPannel);
  if (mediation && frontend::reachable(*this)) mediation->LoadRewardedVideo();
  // The 7 s wait runs even when no video could be requested, so the loading panel is always taken
  // down by the next step.
  invoke("WatchVideoToUnlockLevel", 7);
}

void Level_Selection::WatchVideoToUnlockLevel() {
  hide(LoadingPannel);
  // A missing mediation object gives the same message as a missing connection.
  if (!mediation || !frontend::reachable(*this)) {
    ShowMsgBox("NO INTERNET CONNECTION!");
  } else {
    mediation->ShowRewardedVideo(RewardUserDelegate(*this, "UnlockLevelVideo"));
  }
}

void Level_Selection::ShowMsgBox(std::string msg) {
  Description->text = std::move(msg);
  show(MsgBox);
  invoke("DisableMsgBox", 1.5);
}

void Level_Selection::DisableMsgBox() {
  hide(MsgBox);
}

void Level_Selection::UnlockLevelVideo() {
  host::ProgressStore& store = world().store();
  store.set_int(keys::kUnlockedLevels, store.get_int(keys::kUnlockedLevels) + 1);
  // Moves the covers, button and flare on at once; in mode 0 it also brings a result of 20 back to
  // 19.
  SetUp();
}

void Level_Selection::SnapTo(host::Ref<host::GameObject> target) {
  target.set_field_name("SnapTo target");
  host::RectTransform& list = content.get();
  host::GameObject& view = scrollRect->game_object();
  // Comes before the measuring, which depends on current positions.
  frontend::update_layout(view);
  const host::Vec3 a = frontend::to_local(view, list.game_object().position());
  const host::Vec3 b = frontend::to_local(view, target->position() + host::Vec3{0, 350, 0});
  // Both points are in the view's own coordinates, so their difference is the shift wanted. With
  // the list at x -100 and the target at 900, x becomes -1000.
  frontend::set_anchored(list, {a.x - b.x, a.y - b.y, list.anchored_position.z});
  // Adds 500 to the x just set, so -1000 ends as -500, and sets y to 0, so the list moves only
  // sideways.
  frontend::set_anchored(list, {list.anchored_position.x + 500, 0, list.anchored_position.z});
}
