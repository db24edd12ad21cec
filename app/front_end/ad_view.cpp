#include "app/front_end/ad_view.h"

#include <algorithm>
#include <cmath>

namespace app::front_end {

namespace {

using ads_sdk::AdPosition;
using ads_sdk::Format;

std::string seconds_text(double s) {
  return std::to_string(static_cast<int>(std::ceil(s - 1e-6))) + " s";
}

// A banner's strip at its anchor, `k` logical pixels to a density-independent one.
Rect banner_rect(const ads_sdk::OnScreenAd& ad, float width, float height, float k) {
  const float w = std::min(width, static_cast<float>(ad.size.width) * k);
  const float h = std::min(height, static_cast<float>(ad.size.height) * k);
  float x = (width - w) / 2, y = 0;
  switch (ad.position) {
    case AdPosition::kTop:
      break;
    case AdPosition::kBottom:
      y = height - h;
      break;
    case AdPosition::kTopLeft:
      x = 0;
      break;
    case AdPosition::kTopRight:
      x = width - w;
      break;
    case AdPosition::kBottomLeft:
      x = 0;
      y = height - h;
      break;
    case AdPosition::kBottomRight:
      x = width - w;
      y = height - h;
      break;
    case AdPosition::kCenter:
      y = (height - h) / 2;
      break;
  }
  return {x, y, w, h};
}

void full_screen_texts(AdCard& c) {
  const ads_sdk::OnScreenAd& ad = c.ad;
  const bool timed = ad.seconds_total > 0;
  switch (ad.format) {
    case Format::kRewarded:
      c.title = "Rewarded video";
      c.lines.push_back(timed ? "Reward in " + seconds_text(ad.seconds_left)
                              : "Watch to the end to earn the reward");
      // Not the network's own reward description, which the game ignores: the offer that asked
      // for the video grants its own reward (its button says which) when the video ends.
      c.close_text = "Close (no reward)";
      break;
    case Format::kAppOpen:
      c.title = "App-open ad";
      if (timed) c.lines.push_back("The game goes on in " + seconds_text(ad.seconds_left));
      c.close_text = "Continue to the game";
      break;
    default:
      c.title = "Interstitial";
      if (timed) c.lines.push_back("Closes in " + seconds_text(ad.seconds_left));
      c.close_text = "Close";
      break;
  }
  c.lines.push_back("Ad unit " + ad.ad_unit);
}

}  // namespace

bool AdOverlay::takes_pointer() const {
  return std::any_of(cards.begin(), cards.end(), [](const AdCard& c) { return c.full_screen; });
}

std::uint64_t AdOverlay::close_at(float x, float y) const {
  for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
    if (!it->full_screen) continue;
    return it->close.contains(x, y) ? it->ad.id : 0;  // only the top one can be reached
  }
  return 0;
}

AdOverlay layout_ads(const std::vector<ads_sdk::OnScreenAd>& ads, float width, float height,
                     float screen_dp_width) {
  const float k = screen_dp_width > 0 ? width / screen_dp_width : 1;
  AdOverlay out;
  for (const ads_sdk::OnScreenAd& ad : ads) {
    AdCard c;
    c.ad = ad;
    c.badge = "Test ad";
    if (!ads_sdk::full_screen(ad.format)) {
      c.rect = banner_rect(ad, width, height, k);
      c.title = (ad.format == Format::kBanner ? "Banner " : "Medium rectangle ") +
                std::to_string(ad.size.width) + "x" + std::to_string(ad.size.height);
      c.lines.push_back("Ad unit " + ad.ad_unit);
      out.cards.push_back(std::move(c));
      continue;
    }
    c.full_screen = true;
    c.rect = {0, 0, width, height};
    const float pw = std::min(width - 40, 640.0f), ph = std::min(height - 40, 360.0f);
    c.panel = {(width - pw) / 2, (height - ph) / 2, pw, ph};
    // The close control in the picture's top right corner, where phones put it.
    c.close = {width - 16 - 230, 16, 230, 44};
    if (ad.seconds_total > 0) {
      c.played = static_cast<float>(std::clamp(1 - ad.seconds_left / ad.seconds_total, 0.0, 1.0));
      c.bar = {c.panel.x + 24, c.panel.y + c.panel.h - 40, c.panel.w - 48, 12};
    }
    full_screen_texts(c);
    out.cards.push_back(std::move(c));
  }
  // Full-screen ads over the banners, in the order they opened.
  std::stable_partition(out.cards.begin(), out.cards.end(),
                        [](const AdCard& c) { return !c.full_screen; });
  return out;
}

}  // namespace app::front_end
