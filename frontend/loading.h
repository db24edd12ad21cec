// Loading: a progress-bar panel that, each time it is shown, loads the scene named in
// `loadingscene` behind its bar. MyLoading: the same bar, always for the gameplay scene, started
// with its scene; it is the whole of the gameplay loading scene.
#pragma once

#include <string>

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class Loading : public host::Component {
 public:
  HOST_COMPONENT(Loading)
  static void describe(host::Describer<Loading>& d);

  host::Ref<host::Slider> loadingSlider;
  host::Ref<host::Text> loadingText;
  std::string loadingscene;

  void on_shown() override;
  host::Sequence LoadScene(std::string scene_name);
};

class MyLoading : public host::Component {
 public:
  HOST_COMPONENT(MyLoading)
  static void describe(host::Describer<MyLoading>& d);

  host::Ref<host::Slider> loadingSlider;
  host::Ref<host::Text> loadingText;

  void on_start() override;
  host::Sequence LoadScene();
};
