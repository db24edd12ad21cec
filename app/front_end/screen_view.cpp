#include "app/front_end/screen_view.h"

#include <algorithm>
#include <cmath>

#include "platform/host/hit_test.h"
#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

using host::GameObject;

template <class T>
T* shown_component(const GameObject& o) {
  for (auto* c : o.get_components<T>()) {
    if (c->enabled()) return c;
  }
  return nullptr;
}

ShineView shine_of(const host::Image* image) {
  if (!image) return {};
  return {image->material_float("_Width"), image->material_float("_TimeController")};
}

bool is_widget(const GameObject& o) {
  return o.get_component<host::Text>() || o.get_component<host::Slider>() ||
         o.get_component<host::Button>() || o.get_component<host::Image>();
}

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
  if (auto* t = shown_component<host::Text>(o); t && !t->text.empty()) return t;
  for (auto& child : o.children()) {
    if (const host::Text* t = caption_text(*child)) return t;
  }
  return nullptr;
}

std::string percent(float value) {
  return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

class Walker {
 public:
  explicit Walker(ScreenView& view) : view_(view) {}

  void walk_root(GameObject& root) {
    if (!root.active_in_hierarchy() || !holds_widget(root, false)) return;
    visit(root, -1, /*depth=*/0, {}, /*in_button=*/false);
  }

 private:
  Placement place_of(const GameObject& o, host::Vec3 sum) {
    Placement p;
    if (auto* rt = o.get_component<host::RectTransform>()) {
      p.placed = true;
      p.position = sum;
      p.size = rt->size;
    }
    return p;
  }

  void visit(GameObject& o, int panel, int depth, host::Vec3 sum, bool in_button) {
    if (auto* rt = o.get_component<host::RectTransform>()) sum += rt->anchored_position;
    host::Button* button = shown_component<host::Button>(o);

    if (button) {
      ButtonView b;
      b.name = o.name();
      b.path = o.path();
      const host::Text* text = caption_text(o);
      b.caption = text ? text->text : o.name();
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
        if (at.placed && !at.point) b.covered_by = at.cover.empty() ? "the edge" : at.cover;
      }
      b.shine = shine_of(shown_component<host::Image>(o));
      b.place = place_of(o, sum);
      b.button = std::static_pointer_cast<host::Button>(button->shared_from_this());
      view_.buttons.push_back(std::move(b));
      in_button = true;
    } else if (!in_button && depth > 0) {
      host::Image* image = shown_component<host::Image>(o);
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
        p.place = place_of(o, sum);
        view_.panels.push_back(std::move(p));
        panel = static_cast<int>(view_.panels.size()) - 1;
      }
    }

    if (!in_button) {
      if (auto* t = shown_component<host::Text>(o)) {
        add_label(o, panel, sum, t->text, false, 0);
      } else if (auto* s = shown_component<host::Slider>(o)) {
        add_label(o, panel, sum, percent(s->value()), true, s->value());
      }
    }

    for (std::size_t i = 0; i < o.child_count(); ++i) {
      GameObject& child = *o.child(i);
      if (child.active_self() && !child.destroyed()) visit(child, panel, depth + 1, sum, in_button);
    }
  }

  void add_label(const GameObject& o, int panel, host::Vec3 sum, std::string text, bool slider,
                 float value) {
    LabelView l;
    l.name = o.name();
    l.path = o.path();
    l.text = std::move(text);
    l.panel = panel;
    l.order = order_++;
    l.is_slider = slider;
    l.value = value;
    l.place = place_of(o, sum);
    view_.labels.push_back(std::move(l));
  }

  ScreenView& view_;
  int order_ = 0;
};

}  // namespace

std::vector<const ButtonView*> ScreenView::pressable() const {
  std::vector<const ButtonView*> out;
  for (const ButtonView& b : buttons) {
    if (b.pressable()) out.push_back(&b);
  }
  return out;
}

bool ScreenView::press(int number) const {
  auto list = pressable();
  if (number < 1 || number > static_cast<int>(list.size())) return false;
  return front_end::press(*list[static_cast<std::size_t>(number - 1)]);
}

std::string button_text(const ButtonView& button) {
  std::string text = button.caption;
  for (const std::string& m : button.marks) text += " (" + m + ")";
  return text;
}

bool press(const ButtonView& button) {
  auto b = button.button.lock();
  return b && !b->destroyed() && host::press_as_player(*b).pressed();
}

ScreenView describe_screen(const host::World& world) {
  ScreenView view;
  view.scene = world.active_scene().name;
  Walker walker(view);
  world.visit([&](GameObject& o) {
    if (!o.parent() && !o.destroyed()) walker.walk_root(o);
  });
  return view;
}

}  // namespace app::front_end
