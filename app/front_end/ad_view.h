// Where the window draws the ads the simulated network has on the screen (its on_screen() view),
// as a phone shows them, each marked as a test ad: a banner as a strip of its own size at its
// anchor, density-independent pixels scaled to the picture (the network's screen width across
// the picture's width); a full-screen ad (interstitial, rewarded video, app-open ad) as a card
// over the whole picture, with its time left and a close control that closes it through the
// network. A full-screen ad takes the pointer: nothing under it can be pressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/front_end/screen_layout.h"
#include "platform/ads_sdk/simulated_network.h"

namespace app::front_end {

struct AdCard {
  ads_sdk::OnScreenAd ad;
  bool full_screen = false;
  Rect rect;          // a banner's strip; a full-screen ad's whole picture
  Rect panel;         // full-screen: the card in the middle that carries the texts
  Rect close;         // full-screen: the close control
  Rect bar;           // full-screen ads with a time on screen: the bar of the time gone
  float played = 0;   // its share 0..1
  std::string badge;  // "Test ad"
  std::string title;  // "Banner 320x50", "Interstitial", "Rewarded video", "App-open ad"
  std::vector<std::string> lines;
  std::string close_text;
};

struct AdOverlay {
  std::vector<AdCard> cards;  // banners first, full-screen ads over them, in the order they opened

  // A full-screen ad is on the screen: the pointer, the button keys and the pads are its.
  bool takes_pointer() const;
  // The full-screen ad whose close control is at (x, y), or 0.
  std::uint64_t close_at(float x, float y) const;
};

// `width` by `height` logical pixels; `screen_dp_width`: the network's screen width in landscape.
AdOverlay layout_ads(const std::vector<ads_sdk::OnScreenAd>& ads, float width, float height,
                     float screen_dp_width);

}  // namespace app::front_end
