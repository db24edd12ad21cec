// User-interface widgets as state: the game reads and writes them, a front end may draw them.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/host/describe.h"

namespace host {

class Text : public Component {
 public:
  HOST_COMPONENT(Text)
  static void describe(Describer<Text>& d) { d.field("text", &Text::text); }
  std::string text;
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
  }
  std::string sprite;
  std::string texture;  // the main texture of its material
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

// Position of an element in its canvas, relative to its anchors.
class RectTransform : public Component {
 public:
  HOST_COMPONENT(RectTransform)
  static void describe(Describer<RectTransform>& d) {
    d.field("anchored_position", &RectTransform::anchored_position);
    d.field("size", &RectTransform::size);
  }
  Vec3 anchored_position{};
  Vec3 size{100, 100, 0};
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

// Registers the host's own components for content.
void register_host_components(ClassRegistry& registry);

}  // namespace host
