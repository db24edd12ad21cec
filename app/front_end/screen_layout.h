// Where the window draws each element of the screen view. An element with a RectTransform sits
// at its placement (canvas units are the window's logical pixels, from its centre, y up); every
// other one goes into a card for its panel (or one card for what sits on no panel), and the
// cards are stacked in columns: while driving, the left and right edges first, so the middle of
// the screen, where the vehicle is, stays clear as long as it can; otherwise centred.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/front_end/screen_view.h"

namespace app::front_end {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool contains(float px, float py) const {
    return !empty() && px >= x && px < x + w && py >= y && py < y + h;
  }
  bool overlaps(const Rect& o) const {
    return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

struct Card {
  int panel = -1;  // -1: the elements on no panel
  Rect rect;
  Rect header;  // the panel's name; empty for the card of no panel
};

struct ScreenLayout {
  std::vector<Card> cards;
  // Per panel of the view: its own rectangle when placed; else the bar of its image's fill in its
  // card while it fills (below 1), or empty.
  std::vector<Rect> panels;
  std::vector<Rect> labels;   // per label of the view
  std::vector<Rect> buttons;  // per button of the view
};

struct LayoutMetrics {
  float margin = 10;
  float padding = 8;
  float gap = 6;
  int columns = 4;
  float header_height = 20;
  float button_height = 34;
  float bar_height = 14;  // a slider's or a filling image's bar
  // The edges first keep the middle clear for driving; else (menus) the cards fill the columns
  // from the left and the lot is centred on the screen.
  bool edges_first = true;
};

// The height a text takes when wrapped to `width` pixels.
using MeasureText = std::function<float(const std::string& text, float width)>;

ScreenLayout layout_screen(const ScreenView& view, float width, float height,
                           const MeasureText& measure, const LayoutMetrics& metrics = {});

// Where the window draws a button: its placement on the canvas (`canvas_scale` window pixels a
// canvas unit) when it has one, else its rectangle in `layout`; empty when it has neither.
Rect button_rect(const ScreenView& view, const ScreenLayout& layout, const ButtonView& button,
                 float canvas_scale);

// The numbers the window writes on the buttons, as the keys 1 to 9 press them: the pressable
// buttons in the view's reading order (ScreenView::pressable), placed or laid out alike, each
// with the rectangle it is drawn in. None beyond 9, and none for a button without a rectangle.
struct ButtonNumber {
  int number = 0;
  const ButtonView* button = nullptr;
  Rect rect;
};
std::vector<ButtonNumber> button_numbers(const ScreenView& view, const ScreenLayout& layout,
                                         float canvas_scale);

}  // namespace app::front_end
