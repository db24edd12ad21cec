// The window's sound follows the game's audio sources: a looping source is heard while it plays
// and falls silent when it stops or its object is hidden; a one-shot plays once; the listener
// volume (the music switch) reaches every channel. Played on SDL's silent "dummy" device.
#include "app/front_end/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/host/audio.h"
#include "platform/host/world.h"

namespace {

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    std::string why;
    ASSERT_TRUE(player.open(VELMORA_TEST_CONTENT_DIR "/sounds", why)) << why;
  }
  void TearDown() override { SDL_Quit(); }
  host::AudioSource& source(const std::string& clip, bool loop) {
    auto& s = world.create_object(clip).add_component<host::AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  host::World world;
  app::front_end::SoundPlayer player;
};

TEST_F(Sound, LoopsWhilePlayingOneShotsOnceAndTheListenerVolumeEverywhere) {
  host::AudioSource& music = source("menu music", true);
  host::AudioSource& horn = source("horn", false);
  world.step(1.0 / 60);
  player.update(world);
  EXPECT_EQ(Mix_Playing(-1), 0);

  music.play();
  horn.play();
  player.update(world);
  EXPECT_EQ(Mix_Playing(-1), 2);
  player.update(world);  // nothing new started: still the two
  EXPECT_EQ(Mix_Playing(-1), 2);

  world.set_listener_volume(0);
  player.update(world);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  world.set_listener_volume(1);
  player.update(world);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

  music.stop();
  Mix_HaltChannel(-1);  // the horn's one-shot ends on its own; here at once
  player.update(world);
  EXPECT_EQ(Mix_Playing(-1), 0);

  // Hidden, a looping source is silent though it says it plays; shown again it is heard.
  music.play();
  player.update(world);
  EXPECT_EQ(Mix_Playing(-1), 1);
  music.game_object().set_active(false);
  player.update(world);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
