/*
 * Turns the live object tree of a world into a flat ScreenView, and a numbered choice from that
 * view back into a press. describe_screen builds a Walker, whose constructor passes over the
 * canvas first to record drawing indices and opaque covers; the walk from each root needs both
 * complete to tell what is hidden. One counter numbers panels, labels and buttons as the walk
 * meets them, and reading_order falls back on it where positions do not decide. The view holds
 * copies plus a weak pointer per button, so it may outlive the objects it describes.
 */
#include "app/front_end/screen_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

using host::GameObject;

// Returns the first enabled T, so a disabled one does not mask another after it. The object's own
// active state is left to the caller.
template <class T>
T* shown_component(const GameObject& o) {
  for (auto* c : o.get_components<T>()) {
    if (c->enabled()) return c;
  }
  return nullptr;
}

// No image gives width 0, which stands for no band.
ShineView shine_of(const host::Image* image) {
  if (!image) return {};
  return {image->material_float("_Width"), image->material_float("_TimeController")};
}

bool is_widget(const GameObject& o) {
  return o.get_component<host::Text>() || o.get_component<host::Slider>() ||
         o.get_component<host::Button>() || o.get_component<host::Image>();
}

// With shown_only an inactive object rules out its whole subtree. A disabled component still
// counts as a widget either way.
bool holds_widget(const GameObject& o, bool shown_only) {
  if (shown_only && !o.active_self()) return false;
  if (is_widget(o)) return true;
  for (auto& child : o.children()) {
    if (holds_widget(*child, shown_only)) return true;
  }
  return false;
}

// The first shown text at or under a button: what the button says.
const host::Text* caption_text(const GameObject& o) {
  if (!o.active_self()) return nullptr;
  // An empty text is passed over, so a filled one further down can still be the caption.
  if (auto* t = shown_component<host::Text>(o); t && !t->text.empty()) return t;
  for (auto& child : o.children()) {
    if (const host::Text* t = caption_text(*child)) return t;
  }
  return nullptr;
}

// Rounds to the nearest whole: 0.456 becomes 45.6, then "46%". Nothing is clamped, so 1.2 reads
// "120%".
std::string percent(float value) {
  return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

// The opaque images of the screen, in drawing order, to tell what lies hidden under them.
struct Opaque {
  int draw_index;
  host::CanvasRect rect;
};

// Shared edges count as inside, so a cover of exactly the same size hides the element.
bool inside(const host::CanvasRect& in, const host::CanvasRect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w &&
         in.y + in.h <= out.y + out.h;
}

// Images this opaque or more hide what lies under them.
constexpr float kOpaque = 0.85f;

class Walker {
 public:
  explicit Walker(ScreenView& view, const host::World& world) : view_(view) {
    int index = 0;
    host::visit_canvas(world, [&](GameObject& o, const std::optional<host::CanvasRect>& own,
                                  const host::CanvasRect&) {
      // Objects without a rectangle take an index too, which keeps indices comparable across the
      // whole canvas.
      draw_index_[&o] = index++;
      if (!own) return;
      // A fill below 1 would leave part of the rectangle bare, so such an image is no cover.
      for (auto* image : o.get_components<host::Image>()) {
        // A plain cover a press stops at; a picture may be see-through, a decoration never hides.
        if (image->enabled() && image->pointer_target && image->sprite.empty() &&
            image->colour.a >= kOpaque && image->fill_amount() >= 1) {
          opaque_.push_back({draw_index_[&o], *own});
        }
      }
    });
  }

  void walk_root(GameObject& root) {
    // Inactive widgets are enough to make this a user-interface root; visit skips inactive
    // children itself.
    if (!root.active_in_hierarchy() || !holds_widget(root, false)) return;
    visit(root, -1, /*depth=*/0, /*in_button=*/false);
  }

 private:
  // Without a rectangle `placed` stays false and `rect` means nothing, so callers test `placed`
  // first.
  Placement place_of(const GameObject& o) {
    Placement p;
    if (auto r = host::canvas_rect(o)) {
      p.placed = true;
      p.rect = *r;
    }
    return p;
  }

  // Whether an opaque image drawn after `o` lies over all of its rectangle.
  bool hidden_under(const GameObject& o, const Placement& p) const {
    if (!p.placed) return false;
    auto at = draw_index_.find(&o);
    // Not met in the canvas pass, so there is no drawing index to compare: taken as not hidden.
    if (at == draw_index_.end()) return false;
    // One image must cover it alone; two halves do not add up. The strict comparison keeps an
    // object's own image from hiding it. For example, index 5 at (10, 10) sized 20x20 is hidden by
    // index 8 at (0, 0) sized 100x100.
    return std::any_of(opaque_.begin(), opaque_.end(), [&](const Opaque& op) {
      return op.draw_index > at->second && inside(p.rect, op.rect);
    });
  }

  // Parents come before children. `panel` and `in_button` are passed by value, so what an object
  // sets reaches its descendants but not its siblings. Depth 0 is the root, which can be a button
  // or give labels but never a panel.
  void visit(GameObject& o, int panel, int depth, bool in_button) {
    host::Button* button = shown_component<host::Button>(o);

    if (button) {
      ButtonView b;
      b.name = o.name();
      b.path = o.path();
      const host::Text* text = caption_text(o);
      b.caption = text ? text->text : o.name();
      // Direct children only. One with just an Image or a Slider is a mark; a Text or Button, even
      // a disabled one, keeps a child out.
      for (auto& child : o.children()) {
        if (child->active_self() && !child->get_component<host::Text>() &&
            !child->get_component<host::Button>()) {
          b.marks.push_back(child->name());
        }
      }
      b.panel = panel;
      b.order = order_++;
      b.interactable = button->interactable;
      if (b.interactable) {
        host::PressPoint at = host::press_point(*button);
        // An empty covered_by means uncovered, so a cover without a name needs some text here or
        // pressable() would turn true. A button without a place is never marked covered.
        if (at.placed && !at.point) b.covered_by = at.cover.empty() ? "the edge" : at.cover;
      }
      b.shine = shine_of(shown_component<host::Image>(o));
      b.place = place_of(o);
      b.hidden_under = hidden_under(o, b.place);
      b.button = std::static_pointer_cast<host::Button>(button->shared_from_this());
      view_.buttons.push_back(std::move(b));
      // Nothing below becomes a panel or a label any more, though a nested button is still listed.
      in_button = true;
    } else if (!in_button && depth > 0) {
      host::Image* image = shown_component<host::Image>(o);
      // Looks at the children, not at the object itself: a lone Text directly under the root stays
      // a label.
      bool screen = depth == 1 && std::any_of(o.children().begin(), o.children().end(),
                                              [](auto& c) { return holds_widget(*c, true); });
      if (image || screen) {
        PanelView p;
        p.name = o.name();
        p.path = o.path();
        p.parent = panel;
        p.order = order_++;
        p.has_image = image != nullptr;
        p.fill = image ? image->fill_amount() : 1.0f;
        p.shine = shine_of(image);
        p.place = place_of(o);
        view_.panels.push_back(std::move(p));
        // Set after the push, so the object's own labels and everything below it belong to the new
        // panel. An index survives the vector's growth, where a pointer would not.
        panel = static_cast<int>(view_.panels.size()) - 1;
      }
    }

    if (!in_button) {
      // A picture's description is listed as a label before the object's own text, so it gets the
      // lower order.
      if (auto* image = shown_component<host::Image>(o); image && !image->description.empty()) {
        add_label(o, panel, image->description, false, 0);
      }
      // Text wins over a slider on the same object. A slider at 0.4 is labelled "40%" and keeps
      // the raw value beside it.
      if (auto* t = shown_component<host::Text>(o)) {
        add_label(o, panel, t->text, false, 0);
      } else if (auto* s = shown_component<host::Slider>(o)) {
        add_label(o, panel, percent(s->value()), true, s->value());
      }
    }

    for (std::size_t i = 0; i < o.child_count(); ++i) {
      GameObject& child = *o.child(i);
      if (child.active_self() && !child.destroyed()) visit(child, panel, depth + 1, in_button);
    }
  }

  void add_label(const GameObject& o, int panel, std::string text, bool slider, float value) {
    LabelView l;
    l.name = o.name();
    l.path = o.path();
    l.text = std::move(text);
    l.panel = panel;
    l.order = order_++;
    l.is_slider = slider;
    l.value = value;
    l.place = place_of(o);
    l.hidden_under = hidden_under(o, l.place);
    view_.labels.push_back(std::move(l));
  }

  ScreenView& view_;
  int order_ = 0;
  std::map<const GameObject*, int> draw_index_;
  std::vector<Opaque> opaque_;
};

}  // namespace

// Sorts by top edge, cuts the result into rows, then sorts by row and x. With A at y 0, height 40,
// B at y 10, height 20, and C at y 35, height 40: B's middle, 20, is above A's bottom, 40, so it
// joins row 0; C's middle, 55, is not, so it opens row 1.
std::vector<std::size_t> reading_order(const std::vector<Placed>& elements,
                                       std::vector<int>* rows) {
  std::vector<std::size_t> idx(elements.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    const Placed &x = elements[a], &y = elements[b];
    if (x.place.placed != y.place.placed) return x.place.placed;
    if (!x.place.placed) return x.order < y.order;
    return x.place.rect.y < y.place.rect.y;
  });
  // Rows from the top, then left to right in each.
  std::vector<int> row(elements.size(), 0);
  int current = -1;
  float bottom = 0;
  for (std::size_t i : idx) {
    const Placed& e = elements[i];
    if (!e.place.placed) {
      // Offset past the rows of placed elements, so these sort last: order 7 gives row 1048583.
      row[i] = (1 << 20) + e.order;
      continue;
    }
    // Relies on the sort by y. Only the first element sets `bottom`, so a taller one joining later
    // does not stretch the row.
    if (current < 0 || e.place.rect.centre_y() >= bottom) {
      ++current;
      bottom = e.place.rect.y + e.place.rect.h;
    }
    row[i] = current;
  }
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    if (row[a] != row[b]) return row[a] < row[b];
    const Placed &x = elements[a], &y = elements[b];
    // Testing x alone is enough: elements that share a row with a placed one are placed too.
    if (x.place.placed && x.place.rect.x != y.place.rect.x) return x.place.rect.x < y.place.rect.x;
    return x.order < y.order;
  });
  if (rows) *rows = row;
  return idx;
}

// The pointers lead into `buttons`, so they hold only while that vector is unchanged.
std::vector<const ButtonView*> ScreenView::pressable() const {
  std::vector<const ButtonView*> out;
  for (const ButtonView& b : buttons) {
    if (b.pressable()) out.push_back(&b);
  }
  std::vector<Placed> placed;
  for (const ButtonView* b : out) placed.push_back({b->place, b->order});
  std::vector<const ButtonView*> sorted;
  // `placed` runs parallel to `out`, so its indices pick from `out` directly.
  for (std::size_t i : reading_order(placed)) sorted.push_back(out[i]);
  return sorted;
}

bool ScreenView::press(int number) const {
  auto list = pressable();
  if (number < 1 || number > static_cast<int>(list.size())) return false;
  // Qualified because the member press hides the free function of the same name.
  return front_end::press(*list[static_cast<std::size_t>(number - 1)]);
}

std::string button_text(const ButtonView& button) {
  std::string text = button.caption;
  for (const std::string& m : button.marks) text += " (" + m + ")";
  return text;
}

bool press(const ButtonView& button) {
  // The view may be older than the world: the button can be freed, or destroyed while something
  // still owns it.
  auto b = button.button.lock();
  return b && !b->destroyed() && host::press_as_player(*b).pressed();
}

void scroll_views(host::World& world, float wheel_x, float wheel_y) {
  constexpr float kScrollStep = 80;  // canvas units a wheel step
  world.visit([&](host::GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    auto* sr = o.get_component<host::ScrollRect>();
    if (!sr || !sr->is_active_and_enabled()) return;
    host::GameObject* content = sr->content.try_get();
    auto* rt = content ? content->get_component<host::RectTransform>() : nullptr;
    if (!rt) return;
    if (sr->horizontal) {
      // The ordinary wheel moves a sideways list too: wheel_y 1 shifts it by +80, wheel_x 1 by
      // -80. A view that is not horizontal ignores wheel_x.
      rt->anchored_position.x += (wheel_y - wheel_x) * kScrollStep;
    } else {
      rt->anchored_position.y -= wheel_y * kScrollStep;
    }
    // Keeps the local position in step with the anchored one, leaving depth as it was.
    host::Vec3 p = content->local_position();
    content->set_local_position({rt->anchored_position.x, rt->anchored_position.y, p.z});
  });
}

ScreenView describe_screen(const host::World& world) {
  ScreenView view;
  view.scene = world.active_scene().name;
  Walker walker(view, world);
  world.visit([&](GameObject& o) {
    // Roots only; everything below is reached through its parent, so no object is listed twice.
    if (!o.parent() && !o.destroyed()) walker.walk_root(o);
  });
  return view;
}

}  // namespace app::front_end
