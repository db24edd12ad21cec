// Marks the vehicle a level starts with: the kit camera follows it from the moment it is created,
// so the player's vehicle is known from the start of the run. Level content sits in a resource
// of its own and cannot name the gameplay scene's camera, so the vehicle announces itself.
#pragma once

#include "platform/host/describe.h"

class FollowedVehicle : public host::Component {
 public:
  HOST_COMPONENT(FollowedVehicle)
  static void describe(host::Describer<FollowedVehicle>&) {}

  void on_created() override;
};
