/*
 * Animates the waiting panel around an interstitial: showing the panel requests the ad and starts
 * the sequence, which updates the bar, counter and caption, then shows the ad and hides the panel.
 * Hiding the panel early stops the sequence, so the ad is not shown afterwards.
 */
#include "frontend/dummy_loading.h"

#include "frontend/common.h"
#include "platform/host/world.h"

void DummyLoading::describe(host::Describer<DummyLoading>& d) {
  d.field("loadingTxt", &DummyLoading::loadingTxt);
  d.field("countertext", &DummyLoading::countertext);
  d.field("fill", &DummyLoading::fill);
  d.field("mediation", &DummyLoading::mediation);
  d.field("Counter", &DummyLoading::Counter);
  d.field("FillAmount", &DummyLoading::FillAmount);
  d.sequence("Loading", &DummyLoading::Loading);
}

void DummyLoading::on_shown() {
  mediation = world().find_component<MediationHandler>();
  // Both values start over here because the same panel can be shown again.
  Counter = 0;
  FillAmount = 0.01f;
  if (mediation && frontend::reachable(*this)) mediation->LoadInterstitial();
  start_sequence("Loading", Loading());
}

void DummyLoading::on_hidden() {
  stop_all_sequences();
}

void DummyLoading::step() {
  FillAmount += 0.01f;
  host::Image* image = fill->get_component<host::Image>();
  if (!image) throw host::MissingReference("fill (its Image)");
  image->set_fill_amount(FillAmount);
  Counter += 3;
  countertext->text = std::to_string(Counter);
}

host::Sequence DummyLoading::Loading() {
  static constexpr const char* kCaptions[] = {"LOADING AD", "LOADING AD .", "LOADING AD . .",
                                              "LOADING AD . . ."};
  int i = 0;
  // i takes 0, 2, 4, 6, 8 and 10, so there are six passes of four 0.25 s waits, 6 s in all. Each
  // pass makes five steps, 30 together: Counter ends at 90 and FillAmount at about 0.31.
  do {
    for (const char* caption : kCaptions) {
      step();
      loadingTxt->text = caption;
      co_await host::wait_real_seconds(0.25);
    }
    step();
    i += 2;
  } while (i < 12);
  // The network is tested again, since it may have changed during the wait.
  if (mediation && frontend::reachable(*this)) mediation->ShowInterstitial();
  game_object().set_active(false);
}
