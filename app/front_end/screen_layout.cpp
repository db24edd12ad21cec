/*
 * Computes window rectangles for a screen view: placed elements are scaled straight from the
 * canvas, the others are stacked into cards, one group at a time, each going to the column that is
 * shortest at that moment. The result's vectors run parallel to the view's, so an index into one
 * fits the other, and an empty rectangle means nothing was laid out there. Centring comes last,
 * because it needs the final column heights. The two button functions read a finished layout and
 * need the same view it was made from.
 */
#include "app/front_end/screen_layout.h"

#include <algorithm>

namespace app::front_end {

namespace {

// The canvas scaled to the window keeping its aspect, centred.
Rect placed_rect(const Placement& p, float width, float height) {
  // The smaller ratio wins, so the whole canvas fits and the spare room is split on the other
  // axis. With ratios 1.5 across and 1 down, k is 1 and each side strip is a quarter of the canvas
  // width.
  const float k = std::min(width / host::kCanvasWidth, height / host::kCanvasHeight);
  const float ox = (width - host::kCanvasWidth * k) / 2,
              oy = (height - host::kCanvasHeight * k) / 2;
  return {ox + p.rect.x * k, oy + p.rect.y * k, std::max(p.rect.w * k, 1.0f),
          std::max(p.rect.h * k, 1.0f)};
}

// Columns from the edges inwards: 0, n-1, 1, n-2, ...
std::vector<int> fill_order(int columns) {
  std::vector<int> order;
  // For 4 columns this gives 0, 3, 1, 2; for 3 it gives 0, 2, 1, the check below keeping the
  // middle one from being added twice.
  for (int lo = 0, hi = columns - 1; lo <= hi; ++lo, --hi) {
    order.push_back(lo);
    if (hi != lo) order.push_back(hi);
  }
  return order;
}

}  // namespace

ScreenLayout layout_screen(const ScreenView& view, float width, float height,
                           const MeasureText& measure, const LayoutMetrics& m) {
  ScreenLayout out;
  // Sized once, before any rectangle is set: in_cards holds pointers into these three vectors,
  // which a later resize could leave dangling.
  out.panels.resize(view.panels.size());
  out.labels.resize(view.labels.size());
  out.buttons.resize(view.buttons.size());

  for (std::size_t i = 0; i < view.panels.size(); ++i) {
    if (view.panels[i].place.placed)
      out.panels[i] = placed_rect(view.panels[i].place, width, height);
  }
  for (std::size_t i = 0; i < view.labels.size(); ++i) {
    if (view.labels[i].place.placed)
      out.labels[i] = placed_rect(view.labels[i].place, width, height);
  }
  for (std::size_t i = 0; i < view.buttons.size(); ++i) {
    if (view.buttons[i].place.placed) {
      out.buttons[i] = placed_rect(view.buttons[i].place, width, height);
    }
  }

  const int columns = std::max(m.columns, 1);
  // Four columns with margin 10 in a width of 1000 get (1000 - 50) / 4 = 237.5 each. The floor of
  // 40 holds in a narrow window, where the columns may then run past the right edge.
  const float card_w = std::max(
      (width - m.margin * static_cast<float>(columns + 1)) / static_cast<float>(columns), 40.0f);
  const float inner_w = card_w - 2 * m.padding;
  // Where the next card of each column starts; a column still at the margin is unused.
  std::vector<float> column_y(static_cast<std::size_t>(columns), m.margin);
  std::vector<int> order = fill_order(columns);
  if (!m.edges_first) std::sort(order.begin(), order.end());
  std::vector<Rect*> in_cards;  // what moves with the cards when they are centred

  // Adds up the heights first, since the column is chosen and the card sized before anything is
  // positioned. The second pass must step over the same parts in the same order, or the contents
  // drift out of the card.
  auto lay_group = [&](int panel) {
    // The group's elements without a placement, in scene order: (order, is button, index).
    struct Item {
      int order;
      bool button;
      std::size_t index;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < view.labels.size(); ++i) {
      const LabelView& l = view.labels[i];
      if (l.panel == panel && !l.place.placed && !l.text.empty())
        items.push_back({l.order, false, i});
    }
    for (std::size_t i = 0; i < view.buttons.size(); ++i) {
      const ButtonView& b = view.buttons[i];
      if (b.panel == panel && !b.place.placed) items.push_back({b.order, true, i});
    }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.order < b.order; });

    const PanelView* p = panel >= 0 ? &view.panels[static_cast<std::size_t>(panel)] : nullptr;
    // A shown image with nothing laid out on it still shows, as its name: a banner, a fade.
    bool image_card = p && p->has_image && !p->place.placed;
    if (items.empty() && !image_card) return;
    // A placed image fills in its own rectangle; one in a card gets a bar under its name.
    bool bar = p && p->has_image && p->fill < 1 && !p->place.placed;

    std::vector<float> heights;
    float h = m.padding;
    if (p) h += m.header_height + m.gap;
    if (bar) h += m.bar_height + m.gap;
    for (const Item& it : items) {
      float ih;
      if (it.button) {
        // The text is measured one padding narrower on each side and given 10 pixels more; a
        // wrapped text 40 high makes the button 50 instead of the default 34.
        ih = std::max(m.button_height,
                      measure(button_text(view.buttons[it.index]), inner_w - 2 * m.padding) + 10);
      } else {
        const LabelView& l = view.labels[it.index];
        ih = measure(l.text, inner_w);
        if (l.is_slider) ih = std::max(ih, m.bar_height);
      }
      heights.push_back(ih);
      h += ih + m.gap;
    }
    // Every part brought a gap after it, so the last one comes off as the bottom padding goes on.
    // With the default metrics a header and a one-line button of 34 give 8 + 26 + 40 + 2 = 76.
    h += m.padding - m.gap;

    int column = order.front();
    for (int c : order) {
      // Strictly less, so between equal columns the one earlier in `order` keeps the card.
      if (column_y[static_cast<std::size_t>(c)] < column_y[static_cast<std::size_t>(column)])
        column = c;
    }
    float x = m.margin + static_cast<float>(column) * (card_w + m.margin);
    float& y = column_y[static_cast<std::size_t>(column)];

    Card card;
    card.panel = panel;
    card.rect = {x, y, card_w, h};
    float at = y + m.padding;
    if (p) {
      card.header = {x + m.padding, at, inner_w, m.header_height};
      at += m.header_height + m.gap;
    }
    if (bar) {
      Rect& r = out.panels[static_cast<std::size_t>(panel)];
      r = {x + m.padding, at, inner_w, m.bar_height};
      in_cards.push_back(&r);
      at += m.bar_height + m.gap;
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
      Rect& r = (items[k].button ? out.buttons : out.labels)[items[k].index];
      r = {x + m.padding, at, inner_w, heights[k]};
      in_cards.push_back(&r);
      at += heights[k] + m.gap;
    }
    out.cards.push_back(card);
    // y refers into column_y, so this moves the start of the column's next card.
    y += h + m.margin;
  };

  lay_group(-1);
  for (std::size_t i = 0; i < view.panels.size(); ++i) lay_group(static_cast<int>(i));

  if (!m.edges_first && !out.cards.empty()) {
    // Filled from the left, the columns in use move to the middle, and so does a short stack.
    int used = 0;
    for (int c = 0; c < columns; ++c) {
      if (column_y[static_cast<std::size_t>(c)] > m.margin) used = c + 1;
    }
    // Counts the margins on both sides: two columns of 237.5 take 505, so in a width of 1000 they
    // move right by 247.5.
    float used_w = static_cast<float>(used) * (card_w + m.margin) + m.margin;
    float dx = std::max(0.0f, (width - used_w) / 2);
    float tallest = *std::max_element(column_y.begin(), column_y.end());
    // The column heights include the margin under the last card, so the stack centres evenly; one
    // taller than the window stays at the top.
    float dy = std::max(0.0f, (height - tallest) / 2);
    auto shift = [&](Rect& r) {
      r.x += dx;
      r.y += dy;
    };
    for (Card& c : out.cards) {
      shift(c.rect);
      if (!c.header.empty()) shift(c.header);
    }
    for (Rect* r : in_cards) shift(*r);
  }
  return out;
}

Rect button_rect(const ScreenView& view, const ScreenLayout& layout, const ButtonView& button,
                 float canvas_scale) {
  if (button.place.placed) {
    const host::CanvasRect& c = button.place.rect;
    return {c.x * canvas_scale, c.y * canvas_scale, c.w * canvas_scale, c.h * canvas_scale};
  }
  // The index comes from the address, so `button` must be an element of view.buttons and not a
  // copy.
  auto i = static_cast<std::size_t>(&button - view.buttons.data());
  return i < layout.buttons.size() ? layout.buttons[i] : Rect{};
}

std::vector<ButtonNumber> button_numbers(const ScreenView& view, const ScreenLayout& layout,
                                         float canvas_scale) {
  std::vector<ButtonNumber> out;
  const std::vector<const ButtonView*> pressable = view.pressable();
  // A button without a rectangle still uses up its number: if the second of three has none, 1 and
  // 3 are given out. The entries point into the view, which must outlive them.
  for (std::size_t n = 0; n < pressable.size() && n < 9; ++n) {
    Rect r = button_rect(view, layout, *pressable[n], canvas_scale);
    if (!r.empty()) out.push_back({static_cast<int>(n) + 1, pressable[n], r});
  }
  return out;
}

}  // namespace app::front_end
