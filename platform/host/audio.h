// Audio sources as state: which clip, whether it plays. A source with a clip length stops by
// itself once the clip has played through (in real time), unless it loops.
#pragma once

#include <string>
#include <vector>

#include "platform/host/describe.h"

namespace host {

class AudioSource : public Component {
 public:
  HOST_COMPONENT(AudioSource)
  static void describe(Describer<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("loop", &AudioSource::loop);
    d.field("play_on_awake", &AudioSource::play_on_awake);
    d.field("volume", &AudioSource::volume);
    d.field("clip_length", &AudioSource::clip_length);
  }
  std::string clip;
  bool loop = false;
  bool play_on_awake = false;
  float volume = 1;
  float clip_length = 0;  // seconds; 0 plays until stopped

  void play();
  void stop() { playing_ = false; }
  void play_one_shot(const std::string& clip_name);
  bool is_playing() const { return playing_; }
  // Every clip this source started, oldest first.
  const std::vector<std::string>& played() const { return played_; }

  void on_shown() override;
  void on_hidden() override { playing_ = false; }
  void on_frame() override;

 private:
  bool playing_ = false;
  double remaining_ = 0;
  std::vector<std::string> played_;
};

}  // namespace host
