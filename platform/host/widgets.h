// User-interface widgets as state: the game reads and writes them, a front end may draw them.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/material.h"

namespace host {

// Where a text sits in its rectangle: "left", "center" or "right", vertically centred; or
// "top left", "top", "top right" for a text that flows from the top (a message).
struct TextAlignment {
  std::string value = "center";
  bool operator==(const TextAlignment&) const = default;
};

template <>
struct Codec<TextAlignment> {
  static constexpr const char* kType = "alignment";
  static Value to(const TextAlignment& a) { return a.value; }
  static std::optional<std::string> from(TextAlignment& out, const Value& v);
};

class Text : public Component {
 public:
  HOST_COMPONENT(Text)
  static void describe(Describer<Text>& d) {
    d.field("text", &Text::text);
    d.field("font_size", &Text::font_size);
    d.field("colour", &Text::colour);
    d.field("alignment", &Text::alignment);
    d.field("bold", &Text::bold);
    d.field("pointer_target", &Text::pointer_target);
  }
  std::string text;
  float font_size = 36;  // in canvas units
  Colour colour{};
  TextAlignment alignment{};
  bool bold = false;
  // A text marked so stops a press at its rectangle, as an image does; plain labels let it pass.
  bool pointer_target = false;
};

// A text box the player types into.
class InputField : public Component {
 public:
  HOST_COMPONENT(InputField)
  static void describe(Describer<InputField>& d) {
    d.field("text", &InputField::text);
    d.field("placeholder", &InputField::placeholder);
  }
  std::string text;
  std::string placeholder;
};

class Image : public Component {
 public:
  HOST_COMPONENT(Image)
  static void describe(Describer<Image>& d) {
    d.field("sprite", &Image::sprite);
    d.field("texture", &Image::texture);
    d.field("fill_amount", &Image::fill_amount_);
    d.field("colour", &Image::colour);
    d.field("corner_radius", &Image::corner_radius);
    d.field("pointer_target", &Image::pointer_target);
    d.field("description", &Image::description);
  }
  // A picture under content/ ("sprites/coin" is content/sprites/coin.png), drawn tinted by
  // `colour`; without one the image is a plain rectangle of `colour`.
  std::string sprite;
  std::string texture;  // the main texture of its material
  Colour colour{};
  float corner_radius = 0;  // rounded corners, in canvas units
  // A shown image stops a press at its rectangle (a cover, a panel), unless it is marked as
  // decoration here.
  bool pointer_target = true;
  // Words for what the picture says ("Coins:"), for a player who reads the screen as text (the
  // terminal prints them where the picture is); empty for a picture that says nothing.
  std::string description;
  // Clamped on the way out too: content and scenarios write the field by name.
  float fill_amount() const { return std::clamp(fill_amount_, 0.0f, 1.0f); }
  void set_fill_amount(float f);
  float material_float(const std::string& name) const;
  void set_material_float(const std::string& name, float v) { material_floats_[name] = v; }

 private:
  float fill_amount_ = 1;
  std::map<std::string, float> material_floats_;
};

class Slider : public Component {
 public:
  HOST_COMPONENT(Slider)
  static void describe(Describer<Slider>& d) { d.field("value", &Slider::value_); }
  float value() const { return std::clamp(value_, 0.0f, 1.0f); }
  void set_value(float v);  // clamped to 0..1

 private:
  float value_ = 0;
};

// The rectangle of an element in its parent's rectangle (see canvas.h for the arithmetic).
// Anchors are shares of the parent's width and height (x, y; 0 left and bottom, 1 right and top):
// equal anchors pin the element to a point of its parent, unequal ones stretch it between them.
// `size` is added to the span of the anchors (for pinned anchors it is the element's size);
// `pivot` is the point of the element, as shares of its own size, that sits at the anchored
// position; `anchored_position` is that point's offset from the anchors' reference point, in
// canvas units, y up. The element's local position follows its anchored position (x, y).
class RectTransform : public Component {
 public:
  HOST_COMPONENT(RectTransform)
  static void describe(Describer<RectTransform>& d) {
    d.field("anchored_position", &RectTransform::anchored_position);
    d.field("size", &RectTransform::size);
    d.field("anchor_min", &RectTransform::anchor_min);
    d.field("anchor_max", &RectTransform::anchor_max);
    d.field("pivot", &RectTransform::pivot);
  }
  Vec3 anchored_position{};
  Vec3 size{100, 100, 0};
  Vec3 anchor_min{0.5f, 0.5f, 0};
  Vec3 anchor_max{0.5f, 0.5f, 0};
  Vec3 pivot{0.5f, 0.5f, 0};
};

class ScrollRect : public Component {
 public:
  HOST_COMPONENT(ScrollRect)
  static void describe(Describer<ScrollRect>& d) {
    d.field("content", &ScrollRect::content);
    d.field("horizontal", &ScrollRect::horizontal);
  }
  Ref<GameObject> content;
  bool horizontal = true;
};

// One press of a button runs each of these, in order: an operation of a component (found by its
// class name on the target object) with fixed arguments.
struct ButtonBinding {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  std::vector<Value> args;
};

template <>
struct Codec<ButtonBinding> {
  static constexpr const char* kType = "binding";
  static Value to(const ButtonBinding& b);
  static std::optional<std::string> from(ButtonBinding& out, const Value& v);
};

// Calls the binding's operation for `caller` doing `what` ("press"), the binding being its
// `field`: a missing target, component or operation is one logged error, never a crash.
void call_binding(Component& caller, const ButtonBinding& b, std::string_view what,
                  std::string_view field);

class Button : public Component {
 public:
  HOST_COMPONENT(Button)
  static void describe(Describer<Button>& d) {
    d.field("interactable", &Button::interactable);
    d.field("on_press", &Button::on_press);
  }
  bool interactable = true;
  std::vector<ButtonBinding> on_press;
  // A press of a shown, interactable button; false when it could not be pressed.
  bool press();
};

// A control the player holds down rather than presses (the touch pedals and steering): while a
// pointer holds it, the input axis `axis` reads `value`; let go, the axis is the keyboard's again.
// It stops a press at its rectangle like any pointer target (its image).
class HoldControl : public Component {
 public:
  HOST_COMPONENT(HoldControl)
  static void describe(Describer<HoldControl>& d) {
    d.field("axis", &HoldControl::axis);
    d.field("value", &HoldControl::value);
  }
  std::string axis = "Vertical";
  float value = 1;  // -1..1
};

// Registers the host's own components for content.
void register_host_components(ClassRegistry& registry);

}  // namespace host
