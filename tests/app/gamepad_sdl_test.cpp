// The window's gamepads through SDL2's game controllers, with a virtual pad SDL plugs in and
// pulls out as a real one would: opened on plug-in, read in the game's terms, closed on pull-out.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/front_end/gamepad_sdl.h"

namespace {

using app::front_end::Gamepads;
using app::front_end::PadState;

class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_TRUE(pads.start());
  }
  void TearDown() override { SDL_Quit(); }

  // What the window does each frame: SDL's events to the pads.
  void pump() {
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads.handle(e);
  }
  int plug_in() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Velmora test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(index);  // the test's own handle, to move the pad's sticks
    return index;
  }

  Gamepads pads;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, PluggedInItIsReadAndPulledOutItIsLetGo) {
  pump();
  EXPECT_EQ(pads.count(), 0u);
  int index = plug_in();
  ASSERT_NE(joystick, nullptr);
  pump();
  ASSERT_EQ(pads.count(), 1u);

  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  pump();
  PadState s = pads.state();
  EXPECT_FLOAT_EQ(s.left_x, -1);
  EXPECT_FLOAT_EQ(s.right_trigger, 1);
  EXPECT_FLOAT_EQ(s.left_trigger, 0);
  EXPECT_TRUE(s.x);
  EXPECT_TRUE(s.down);
  EXPECT_FALSE(s.a);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  pump();
  EXPECT_EQ(pads.count(), 0u);
  s = pads.state();
  EXPECT_EQ(s.left_x, 0);
  EXPECT_EQ(s.right_trigger, 0);
  EXPECT_FALSE(s.x);
}

}  // namespace
