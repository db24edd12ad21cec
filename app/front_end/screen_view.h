// What the player sees of the user interface right now, read from the widgets' state: the
// shown panels, the shown labels and the shown buttons, in scene order. Both front ends (the
// console and the window) draw from this one view, so what a player can press is the same in
// both.
//
// A user-interface root is a root object with a widget (Text, Slider, Button, Image) somewhere
// under it (the scenes' "Canvas"). A panel is a shown object under such a root that is not a
// button and either carries an Image or is a direct child of the root with shown widgets under
// it (a screen like "MainMenuPanel"). Every label and button belongs to its nearest panel
// ancestor, if any.
// A button's caption is its own Text or the first shown one under it, else its object's name;
// such texts are the button's, not labels of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host/canvas.h"
#include "platform/host/math.h"

namespace host {
class World;
class Button;
}  // namespace host

namespace app::front_end {

// Where an element with a RectTransform sits on the reference canvas (platform/host/canvas.h).
struct Placement {
  bool placed = false;
  host::CanvasRect rect;
};

// A highlight band an image's material asks for: "_Width" (0 for none) wide, at
// "_TimeController" across the image, both as fractions of its width.
struct ShineView {
  float width = 0;
  float at = 0;
};

// Reading order of elements given their placements and scene orders: top to bottom, and left to
// right within a row (taken from the top: an element whose middle lies above the bottom of the
// row's first element joins that row); elements without a place come after, in scene order.
// Returns the indices of `elements` in that order; `rows`, when given, gets each element's row
// (by index of `elements`; every element without a place is a row of its own).
struct Placed {
  Placement place;
  int order = 0;
};
std::vector<std::size_t> reading_order(const std::vector<Placed>& elements,
                                       std::vector<int>* rows = nullptr);

struct PanelView {
  std::string name;
  std::string path;
  int parent = -1;  // index of the panel it sits in, -1 for none
  int order = 0;    // position in scene order among every element of the view
  bool has_image = false;
  float fill = 1;  // its image's fill amount (a bar being filled reads below 1)
  ShineView shine;
  Placement place;
};

struct LabelView {
  std::string name;
  std::string path;
  std::string text;
  int panel = -1;
  int order = 0;
  bool hidden_under = false;  // an opaque image drawn later lies over all of it
  bool is_slider = false;
  float value = 0;  // a slider's value, 0..1
  Placement place;
};

struct ButtonView {
  std::string name;
  std::string path;
  std::string caption;
  // Names of its shown children that are no widgets: a "Lock" or a "flare" over a level button.
  std::vector<std::string> marks;
  int panel = -1;
  int order = 0;
  bool interactable = true;
  std::string covered_by;  // path of what lies over it (a lock cover, a loading cover), if any
  ShineView shine;         // of its own image
  bool hidden_under = false;  // and that covers all of it opaquely: the player cannot see it
  Placement place;
  std::weak_ptr<host::Button> button;
  bool pressable() const { return interactable && covered_by.empty(); }
};

struct ScreenView {
  std::string scene;
  std::vector<PanelView> panels;
  std::vector<LabelView> labels;
  std::vector<ButtonView> buttons;

  // The buttons a player can press now (interactable, not covered), in reading order: button
  // number N is entry N-1.
  std::vector<const ButtonView*> pressable() const;
  // Presses button number `number` (1-based); false when there is none or it cannot be pressed.
  bool press(int number) const;
};

ScreenView describe_screen(const host::World& world);

// What a button shows: its caption and its marks ("Level 2 (Lock)").
std::string button_text(const ButtonView& button);

// Presses the button behind a view entry as a player would (through the hit test); false when it
// is gone, covered or cannot be pressed.
bool press(const ButtonView& button);

// Moves the content of every shown scroll view as a mouse wheel (or a drag) would: `wheel_y`
// steps up (above 0) or down, `wheel_x` steps sideways.
void scroll_views(host::World& world, float wheel_x, float wheel_y);

}  // namespace app::front_end
