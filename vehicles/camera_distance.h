// Sets the follow camera for a level or a vehicle: when its object starts, the kit camera the
// level flow manager took from its MainCamera (UIGame_Manager.VehicleCam) follows at `_Distance`
// behind the vehicle and `_Height` above it. It acts once; nothing else about the camera changes.
//
// Content: any object of the gameplay scene or of a level's content, started after the level
// flow manager (level content is, since the manager places it). `_Distance` and `_Height` are
// world units and have no defaults: set both. Without a manager or a kit camera on MainCamera
// the start stops with one logged error and the camera keeps its distance and height.
#pragma once

#include "platform/host/describe.h"

class CameraDistance : public host::Component {
 public:
  HOST_COMPONENT(CameraDistance)
  static void describe(host::Describer<CameraDistance>& d) {
    d.field("_Distance", &CameraDistance::_Distance);
    d.field("_Height", &CameraDistance::_Height);
  }

  float _Distance = 0;
  float _Height = 0;

  void on_start() override;
};
