// Sound in the window (SDL2_mixer): the game's audio sources as the player hears them. Each frame
// the player reads the sources' state and changes none: a source that starts a clip is heard
// (looping while it loops and plays), a stopped, hidden or removed one falls silent, a one-shot
// plays through. Every source plays at its own volume under the listener volume (the game's
// music switch), which is the master volume. A vehicle's engine ("Engine Sound" under its sounds)
// rises in pitch with its speed. Clips are content/sounds/<clip>.wav (made by
// scripts/make_sounds.py); a missing one is silent. Headless runs and the terminal make no sound:
// only the window has a SoundPlayer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {
class World;
class AudioSource;
}  // namespace host

struct Mix_Chunk;

namespace app::front_end {

class SoundPlayer {
 public:
  // Opens the audio device; false with `why` set when there is none (the game plays silent).
  bool open(const std::string& sounds_dir, std::string& why);
  ~SoundPlayer();
  SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Brings what is heard in line with the world's sources.
  void update(const host::World& world);

 private:
  struct Heard {
    std::weak_ptr<host::AudioSource> source;
    std::size_t played = 0;  // entries of the source's played list already heard
    int loop_channel = -1;
    std::string loop_clip;
    int pitch = -1;  // the engine's pitch step on its loop channel
    bool seen = false;
  };
  Mix_Chunk* chunk(const std::string& clip, int pitch = 0);

  bool open_ = false;
  std::string dir_;
  std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
  std::map<const host::AudioSource*, Heard> heard_;
  std::vector<std::vector<short>> buffers_;  // samples of the pitched engine chunks
};

}  // namespace app::front_end
