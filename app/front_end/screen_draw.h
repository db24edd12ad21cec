// The screens as drawing commands on the reference canvas (platform/host/canvas.h), in drawing
// order, read from the widgets' state and independent of how they reach the picture: a window
// paints them, a test reads them. Only elements with a place (a RectTransform) are here; the
// window lays out the rest itself.
//
//   image  a rectangle of its colour, rounded by its radius, or its sprite tinted by the colour;
//          an image filling (fill below 1) draws that share of its width from the left and the
//          rest faintly, as a bar does
//   text   its words in its rectangle at its size, colour and alignment (wrapped to its width;
//          at an edge, half its size clear of it)
// A slider is drawn as a bar filled to its value. A button without an image of its own gets a
// plain rounded background. Whatever belongs to a button that cannot be pressed now (not
// interactable) is drawn faded.
#pragma once

#include <string>
#include <vector>

#include "platform/host/canvas.h"
#include "platform/host/material.h"

namespace host {
class World;
}

namespace app::front_end {

struct DrawCommand {
  enum class Kind { kImage, kText };
  Kind kind = Kind::kImage;
  host::CanvasRect rect;
  host::Colour colour;
  std::string path;  // the object it comes from
  // kImage
  float radius = 0;
  std::string sprite;
  float fill = 1;
  // kText
  std::string text;
  float font_size = 36;
  std::string alignment = "center";
  bool bold = false;
};

std::vector<DrawCommand> draw_screens(const host::World& world);

}  // namespace app::front_end
