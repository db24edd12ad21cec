/*
 * Runs a vehicle showroom on two indices. vehicleindex is the browsing position that the next and
 * previous steps move; activeObjectIdx, shared by the whole class, is the vehicle that the lock
 * state and a purchase refer to. Each frame redraws the lock panels and the balance from isLocked
 * and the store, so the methods that change vehicle or buy one don't touch those panels
 * themselves. Ownership and balance are kept in the progress store.
 */
#include "frontend/vehicle_showroom.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "common/coins.h"
#include "common/progress_keys.h"
#include "frontend/common.h"
#include "platform/host/world.h"

using frontend::hide;
using frontend::show;

void CarSelection::describe(host::Describer<CarSelection>& d) {
  d.class_field("ins", &CarSelection::ins);
  d.field("Price_Bar", &CarSelection::Price_Bar);
  d.field("totalEarningTxt", &CarSelection::totalEarningTxt);
  d.field("vehiclePrice", &CarSelection::vehiclePrice);
  d.field("playButton", &CarSelection::playButton);
  d.field("Lock", &CarSelection::Lock);
  d.field("BuyButton", &CarSelection::BuyButton);
  d.field("insuficientCash", &CarSelection::insuficientCash);
  d.field("leftButton", &CarSelection::leftButton);
  d.field("rightButton", &CarSelection::rightButton);
  d.field("vehicleList", &CarSelection::vehicleList);
  d.field("vehiclesPrice", &CarSelection::vehiclesPrice);
  d.field("PlayerPosition", &CarSelection::PlayerPosition);
  d.field("isLocked", &CarSelection::isLocked);
  d.field("vehicleindex", &CarSelection::vehicleindex);
  d.op("NextVehicle", &CarSelection::NextVehicle);
  d.op("PreviousVehicle", &CarSelection::PreviousVehicle);
  d.op("SelectVehicle", &CarSelection::SelectVehicle);
  d.op("Play", &CarSelection::Play);
  d.op("ShowDialogs", &CarSelection::ShowDialogs);
  d.op("Car_False", &CarSelection::Car_False);
  d.op("Wait", &CarSelection::Wait);
}

// Indices count from 0 and the stored keys from 1: k = 0 reads vehicle(1).
bool CarSelection::owned(int k) const {
  return world().store().get_int(keys::vehicle(k + 1)) == 1;
}

int CarSelection::price_of(int k) const {
  if (k < 0 || static_cast<std::size_t>(k) >= vehiclesPrice.size()) {
    throw std::out_of_range("vehiclesPrice has no entry " + std::to_string(k));
  }
  return vehiclesPrice[static_cast<std::size_t>(k)];
}

void CarSelection::on_created() {
  ins = this;
  ins.set_field_name("CarSelection.ins");
  // The first vehicle is owned from the start. ShowDialogs sells only from index 1 up, so without
  // this flag vehicle 0 would stay locked.
  world().store().set_int(keys::vehicle(1), 1);
}

void CarSelection::on_start() {
  world().set_listener_volume(1);
  world().set_time_scale(1);
  world().device().set_sleep_timeout(host::Device::kNeverSleep);
  isLocked = false;
  // The class-wide index outlives the scene; a showroom that opens on vehicle 0 describes
  // vehicle 0, not the one left on view the last time.
  activeObjectIdx = 0;
  vehicleindex = 0;
  vehicleList.at(0).set_active(true);
}

void CarSelection::on_frame() {
  if (isLocked) {
    show(Lock);
    show(BuyButton);
    show(Price_Bar);
    hide(playButton);
  } else {
    hide(Lock);
    hide(BuyButton);
    hide(Price_Bar);
    show(playButton);
  }
  totalEarningTxt->text = "$ " + std::to_string(world().store().get_int(keys::kScoreCoins));
  // Worked out after the panels are drawn, so a new vehicle or a purchase shows in them one frame
  // later.
  isLocked = !owned(activeObjectIdx);
}

// Shows the vehicle at vehicleindex on its own stand. All vehicles are hidden first so that only
// one is in view. The stands and the prices are parallel to vehicleList and need an entry for each
// vehicle.
void CarSelection::bring_to_stand() {
  activeObjectIdx = vehicleindex;
  Car_False();
  host::GameObject& vehicle = vehicleList.at(static_cast<std::size_t>(vehicleindex));
  host::GameObject& stand = PlayerPosition.at(static_cast<std::size_t>(vehicleindex));
  vehicle.set_position(stand.position());
  vehicle.set_rotation(stand.rotation());
  vehicle.set_active(true);
  vehiclePrice->text = "$" + std::to_string(price_of(vehicleindex));
}

void CarSelection::NextVehicle() {
  // The outer max keeps the limit at 0 for an empty list. Browsing stops at the ends: with three
  // vehicles, a step from index 2 stays at 2.
  const int last = std::max(0, static_cast<int>(vehicleList.size()) - 1);
  vehicleindex = std::min(vehicleindex + 1, last);
  bring_to_stand();
}

void CarSelection::PreviousVehicle() {
  vehicleindex = std::max(vehicleindex - 1, 0);
  bring_to_stand();
}

void CarSelection::SelectVehicle(int index) {
  // Checked before anything changes, so a bad index leaves the current vehicle on view.
  if (index < 0 || static_cast<std::size_t>(index) >= vehicleList.size()) {
    throw std::out_of_range("no vehicle " + std::to_string(index) + " in vehicleList");
  }
  activeObjectIdx = index;
  Car_False();
  vehicleList.at(static_cast<std::size_t>(index)).set_active(true);
}

void CarSelection::Play() {
  if (isLocked) ShowDialogs();
}

void CarSelection::ShowDialogs() {
  const int k = activeObjectIdx;
  host::ProgressStore& store = world().store();
  const int balance = store.get_int(keys::kScoreCoins);
  // The range test stands before price_of, which throws for an index without a price. The upper
  // limit is index 16, whose key is vehicle(17).
  if (k >= 1 && k <= kMaxVehicles - 1 && balance >= price_of(k) && !owned(k)) {
    // With a balance of 500 and a price of 300, 200 remains. The flag set next makes owned(k)
    // true, and on_frame then lifts the lock.
    coins::add(store, keys::kScoreCoins, -std::int64_t{price_of(k)});
    store.set_int(keys::vehicle(k + 1), 1);
  } else {
    show(insuficientCash);
  }
}

void CarSelection::Car_False() {
  for (std::size_t k = 0; k < vehicleList.size(); ++k) vehicleList.at(k).set_active(false);
}

void CarSelection::Wait() {
  hide(insuficientCash);
}
