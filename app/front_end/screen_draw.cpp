/*
 * Walks the canvas objects in the order visit_canvas gives them and turns the enabled widgets on
 * each into commands holding copies of the widgets' values. One object can yield up to three
 * commands, background, slider bar, then text, so its words land on top of its own image. Fading
 * is looked up afresh for each object and multiplied into the alpha, so nothing is carried from
 * one visit to the next.
 */
#include "app/front_end/screen_draw.h"

#include "platform/host/widgets.h"
#include "platform/host/world.h"

namespace app::front_end {

namespace {

constexpr host::Colour kBar{0.99f, 0.64f, 0.07f, 1};
constexpr host::Colour kPlainButton{0.23f, 0.43f, 0.65f, 1};
constexpr float kFaded = 0.45f;

template <class T>
T* enabled(const host::GameObject& o) {
  // Disabled components are passed over, so a later enabled one of the same type still counts.
  for (auto* c : o.get_components<T>()) {
    if (c->enabled()) return c;
  }
  return nullptr;
}

// The not-interactable button `o` is, or lies under.
bool faded(const host::GameObject& o) {
  // Goes from the object up to the root; one such button anywhere on the way is enough, even above
  // a nearer interactable one.
  for (const host::GameObject* at = &o; at; at = at->parent()) {
    if (auto* b = enabled<host::Button>(*at); b && !b->interactable) return true;
  }
  return false;
}

}  // namespace

std::vector<DrawCommand> draw_screens(const host::World& world) {
  std::vector<DrawCommand> out;
  host::visit_canvas(world, [&](host::GameObject& o, const std::optional<host::CanvasRect>& own,
                                const host::CanvasRect&) {
    if (!own) return;
    const float alpha = faded(o) ? kFaded : 1.0f;
    auto image = [&](host::Colour c, float radius, std::string sprite, float fill) {
      DrawCommand d;
      d.kind = DrawCommand::Kind::kImage;
      d.rect = *own;
      d.colour = c;
      // A colour of alpha 0.8 under a faded button goes out as 0.8 * 0.45 = 0.36.
      d.colour.a *= alpha;
      d.path = o.path();
      d.radius = radius;
      d.sprite = std::move(sprite);
      d.fill = fill;
      out.push_back(std::move(d));
    };
    const host::Image* img = enabled<host::Image>(o);
    if (img) {
      image(img->colour, img->corner_radius, img->sprite, img->fill_amount());
    } else if (enabled<host::Button>(o)) {
      // A quarter of the height, at most 24 units: a button 60 high gets 15, one 120 high gets 24.
      image(kPlainButton, std::min(own->h / 4, 24.0f), "", 1);
    }
    if (const host::Slider* s = enabled<host::Slider>(o)) {
      image(kBar, own->h / 2, "", s->value());
    }
    if (const host::Text* t = enabled<host::Text>(o); t && !t->text.empty()) {
      DrawCommand d;
      d.kind = DrawCommand::Kind::kText;
      d.rect = *own;
      d.colour = t->colour;
      d.colour.a *= alpha;
      d.path = o.path();
      d.text = t->text;
      d.font_size = t->font_size;
      d.alignment = t->alignment.value;
      d.bold = t->bold;
      out.push_back(std::move(d));
    }
  });
  return out;
}

}  // namespace app::front_end
