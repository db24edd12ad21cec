/*
 * Checks the car wash script by letting the vehicle enter markers and then moving the clock on.
 * Entering the wash bay locks the car at the pose and starts a timed run: the machine works from 2
 * s to 12 s, and the shine goes out at 15 s. The end of the wash shows the park marker, so a test
 * has to let those 12 s pass before it parks there. Parking then hands over to the next car after
 * 2 s without winning the level.
 */
#include "objectives/paking_point_for_10th_level1.h"
#include "parking_fixture.h"
#include "platform/host/material.h"

namespace parking_test {
namespace {

class CarWash : public ParkingTest {
 protected:
  CarWash() {
    wash_bay = &make_marker("WashBay", "ParkPointTruck");
    park = &make_marker("CarPark", "ParkPoint", {0, 0, 50});
    park->set_active(false);
    final_park = &make_marker("FinalPark", "ParkPoint", {20, 0, 50});
    final_park->set_active(false);
    pose = &world.create_object("WashPose", level);
    pose->set_local_position({0.5f, 0.2f, 22});
    pose->set_local_euler({0, 180, 0});
    wash_camera = &world.create_inactive("WashCamera", level);
    machine = &world.create_object("CarWashMachine", level);
    // The machine's Animator starts disabled, and washing() reads this flag as the sign that the
    // wash is running.
    machine->add_component<host::Animator>().set_enabled(false);
    water1 = &world.create_inactive("Water1", level);
    water2 = &world.create_inactive("Water2", level);
    shine = &world.create_inactive("Shine", vehicle);
    next_car = &make_vehicle("NextCar");
    next_car->set_active(false);
    // A material is shared content, as a resource template would be.
    body_paint = &world.create_object("Paint").add_component<host::Material>();
    // Neither of the script's two textures, so finding "car_dirty" after the start shows that the
    // script sets it and does not rely on what the material held.
    body_paint->main_texture = "clean_from_last_run";

    script = &vehicle->add_component<PakingPointfor10thLevel1>();
    script->Cube = pose;
    script->Camera = wash_camera;
    script->CarWashMachine = machine;
    script->Water1 = water1;
    script->Water2 = water2;
    script->shine = shine;
    script->Nextcar = next_car;
    script->Next_ParkingPoint = park;
    script->FinalParkPoint = final_park;
    script->carmat = body_paint;
    script->dirty = "car_dirty";
    script->clearTex = "car_clean";
    // Hidden before the start so that the first test can tell that the script itself shows it.
    main_camera->set_active(false);
    start();
  }
  bool washing() { return machine->get_component<host::Animator>()->enabled(); }

  PakingPointfor10thLevel1* script = nullptr;
  host::GameObject *wash_bay = nullptr, *park = nullptr, *final_park = nullptr, *pose = nullptr,
                   *wash_camera = nullptr, *machine = nullptr, *water1 = nullptr, *water2 = nullptr,
                   *shine = nullptr, *next_car = nullptr;
  host::Material* body_paint = nullptr;
};

TEST_F(CarWash, TheCarStartsDirtyIsWashedFor10sAndComesOutCleanAndDrivable) {
  EXPECT_EQ(body_paint->main_texture, "car_dirty");
  EXPECT_TRUE(shown(*main_camera));

  enter(*vehicle, *wash_bay);
  EXPECT_FALSE(shown(*wash_bay));
  EXPECT_TRUE(body(*vehicle).is_kinematic);
  EXPECT_FALSE(controller(*vehicle).enabled());
  // The wash only disables the controller and leaves can_control set. Parking, in the next test,
  // clears both.
  EXPECT_TRUE(controller(*vehicle).can_control);
  EXPECT_TRUE(muted(*vehicle));
  EXPECT_LT((vehicle->position() - pose->position()).length(), 1e-4f);
  // The dot product of two unit quaternions is 1 for equal rotations; 0.9999 leaves room for about
  // 1.6 degrees.
  EXPECT_GT(host::Quat::dot(vehicle->rotation(), pose->rotation()), 0.9999f);
  EXPECT_FALSE(shown(*main_camera));
  EXPECT_TRUE(shown(*wash_camera));
  EXPECT_FALSE(shown(*m->MainCarControll));
  EXPECT_EQ(controller(*vehicle).brake_input, 1);

  // Each delay is tested from both sides, a quarter of a second before it is due and when it is
  // due: 1.75 s is too early, 2 s is right.
  seconds(1.75);
  EXPECT_FALSE(washing());
  seconds(0.25);
  EXPECT_TRUE(washing());
  EXPECT_TRUE(shown(*water1));
  EXPECT_TRUE(shown(*water2));
  EXPECT_EQ(body_paint->main_texture, "car_dirty");

  // Counted from the start of the machine: 9.75 + 0.25 = 10 s of washing, which is 12 s after
  // entering the bay.
  seconds(9.75);
  EXPECT_TRUE(washing());
  seconds(0.25);
  EXPECT_FALSE(washing());
  EXPECT_TRUE(shown(*shine));
  EXPECT_FALSE(shown(*water1));
  EXPECT_FALSE(shown(*water2));
  EXPECT_TRUE(shown(*park));
  EXPECT_EQ(body_paint->main_texture, "car_clean");
  EXPECT_FALSE(body(*vehicle).is_kinematic);
  EXPECT_TRUE(controller(*vehicle).enabled());
  EXPECT_FALSE(muted(*vehicle));
  EXPECT_TRUE(shown(*main_camera));
  EXPECT_FALSE(shown(*wash_camera));
  EXPECT_TRUE(shown(*m->MainCarControll));

  seconds(2.75);
  EXPECT_TRUE(shown(*shine));
  seconds(0.25);
  EXPECT_FALSE(shown(*shine));
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(CarWash, ParkedAfterTheWashItHandsOverToTheNextCarAfter2sAndWinsNothing) {
  enter(*vehicle, *wash_bay);
  // 2 s of waiting and 10 s of washing, after which the park marker is shown and can be entered.
  seconds(12);
  enter(*vehicle, *park);
  EXPECT_TRUE(shown(*m->ParkingImage));
  EXPECT_EQ(body(*vehicle).constraints, 10);
  EXPECT_FALSE(controller(*vehicle).enabled());
  EXPECT_FALSE(controller(*vehicle).can_control);
  EXPECT_FALSE(shown(*vehicle->child(7)));
  EXPECT_FALSE(shown(*park));
  EXPECT_TRUE(muted(*vehicle));

  seconds(1.75);
  EXPECT_FALSE(shown(*next_car));
  seconds(0.25);
  EXPECT_FALSE(shown(*m->ParkingImage));
  EXPECT_TRUE(shown(*next_car));
  EXPECT_TRUE(shown(*final_park));
  EXPECT_EQ(kit_camera->target.try_get(), next_car);
  EXPECT_TRUE(shown(*m->MainCarControll));
  // A win that was merely delayed would come up in this time.
  seconds(30);
  EXPECT_FALSE(succeeded());
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(CarWash, ThePlayersInputTakesTheBrakeBackOnceTheWashIsOver) {
  // The axis is held for the whole test, so the change from brake to throttle comes from the end
  // of the wash and not from new input.
  world.input().set_axis("Vertical", 1);
  enter(*vehicle, *wash_bay);
  seconds(6);
  EXPECT_EQ(controller(*vehicle).brake_input, 1);  // held through the wash
  EXPECT_EQ(controller(*vehicle).throttle_input, 0);
  // 6 + 6.25 = 12.25 s, a quarter of a second past the end of the wash, which gives the input time
  // to be read again.
  seconds(6.25);
  EXPECT_EQ(controller(*vehicle).brake_input, 0);
  EXPECT_EQ(controller(*vehicle).throttle_input, 1);
}

}  // namespace
}  // namespace parking_test
