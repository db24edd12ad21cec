// DummyLoading: the "LOADING AD" panel. Shown, it asks for an interstitial, runs a six-second
// animated wait in real time (so also while the game is paused), shows the interstitial and
// hides itself.
#pragma once

#include "ads/mediation_handler.h"
#include "platform/host/describe.h"
#include "platform/host/widgets.h"

class DummyLoading : public host::Component {
 public:
  HOST_COMPONENT(DummyLoading)
  static void describe(host::Describer<DummyLoading>& d);

  host::Ref<host::Text> loadingTxt;
  host::Ref<host::Text> countertext;
  host::Ref<host::GameObject> fill;
  host::Ref<MediationHandler> mediation;
  int Counter = 0;
  float FillAmount = 0.01f;

  void on_shown() override;
  void on_hidden() override;
  host::Sequence Loading();

 private:
  void step();
};
