/*
 * Both classes start a sequence that loads a scene behind a progress bar, and both leave the work
 * to load_behind_bar. They differ in the trigger, being shown against scene start, and in the
 * scene, a field's value against the fixed gameplay scene.
 */
#include "frontend/loading.h"

#include "common/progress_keys.h"
#include "frontend/progress_bar.h"

void Loading::describe(host::Describer<Loading>& d) {
  d.field("loadingSlider", &Loading::loadingSlider);
  d.field("loadingText", &Loading::loadingText);
  d.field("loadingscene", &Loading::loadingscene);
  d.sequence("LoadScene", &Loading::LoadScene);
}

void Loading::on_shown() {
  // The name is passed by value, so changing the field later does not affect a load already
  // started.
  start_sequence("LoadScene", LoadScene(loadingscene));
}

host::Sequence Loading::LoadScene(std::string scene_name) {
  return frontend::load_behind_bar(*this, loadingSlider, loadingText, std::move(scene_name));
}

void MyLoading::describe(host::Describer<MyLoading>& d) {
  d.field("loadingSlider", &MyLoading::loadingSlider);
  d.field("loadingText", &MyLoading::loadingText);
  d.sequence("LoadScene", &MyLoading::LoadScene);
}

void MyLoading::on_start() {
  start_sequence("LoadScene", LoadScene());
}

host::Sequence MyLoading::LoadScene() {
  return frontend::load_behind_bar(*this, loadingSlider, loadingText, scenes::kGamePlay);
}
