/*
 * Makes SDL_mixer channels follow the audio sources of a world. Until open succeeds, update does
 * nothing; after that each update sets the master volume, plays what joined each source's played
 * list since the last call, and starts, restarts or stops that source's one looping channel. A
 * Heard record per source remembers how far the list was read and which channel loops. Clips are
 * loaded on first use and kept until the player goes, along with the faster copies made for
 * engines.
 */
#include "app/front_end/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/host/audio.h"
#include "platform/host/world.h"
#include "platform/physics/rigid_body.h"

namespace app::front_end {

namespace {

// With all of them busy, a one-shot is dropped, while a loop tries again at the next update.
constexpr int kChannels = 48;
constexpr int kPitchSteps = 8;
constexpr float kKmhPerStep = 12;

// The pitch step of an engine: 0 standing, one more every 12 km/h.
int engine_step(const host::AudioSource& source) {
  const host::GameObject& o = source.game_object();
  if (o.name() != "Engine Sound" || !o.parent() || !o.parent()->parent()) return -1;
  const auto* body = o.parent()->parent()->get_component<physics::RigidBody>();
  if (!body) return 0;
  host::Vec3 v = body->velocity();
  float kmh = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) * 3.6f;
  return std::clamp(static_cast<int>(kmh / kKmhPerStep), 0, kPitchSteps - 1);
}

// Only the ratio to step 0 matters: step 4 is 1.6 / 0.8, twice as fast.
float pitch_of(int step) {
  return 0.8f + 0.2f * static_cast<float>(step);
}

int volume_of(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

bool SoundPlayer::open(const std::string& sounds_dir, std::string& why) {
  dir_ = sounds_dir;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = std::string("no sound: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    why = std::string("no sound: ") + Mix_GetError();
    // Undoes the init above; open_ stays false, so the destructor will not release it again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

// Channels stop before their chunks are freed, and chunks go before the device closes. buffers_ is
// destroyed after this body, so the pitched samples outlast their chunks.
SoundPlayer::~SoundPlayer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is kept as null, so a missing file is not looked for again each frame.
Mix_Chunk* SoundPlayer::chunk(const std::string& clip, int pitch) {
  auto key = std::make_pair(clip, pitch);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (pitch <= 0) {
    // Clip names are content's: a plain file name in the sounds folder.
    if (!clip.empty() && clip.find('/') == std::string::npos &&
        clip.find("..") == std::string::npos) {
      c = Mix_LoadWAV((std::filesystem::path(dir_) / (clip + ".wav")).c_str());
    }
  } else if (Mix_Chunk* base = chunk(clip, 0)) {
    // The engine a step higher: the same samples played faster (stereo, 16-bit).
    const float k = pitch_of(pitch) / pitch_of(0);
    const auto* in = reinterpret_cast<const short*>(base->abuf);
    // Four bytes a frame: two channels of 16 bits.
    const std::size_t frames = base->alen / 4;
    // At step 4, 1000 frames become 500, and output frame 10 reads input frame 20.
    const std::size_t out_frames =
        std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<float>(frames) / k));
    std::vector<short> out(out_frames * 2);
    for (std::size_t i = 0; i < out_frames; ++i) {
      float at = static_cast<float>(i) * k;
      std::size_t a = std::min(frames - 1, static_cast<std::size_t>(at));
      // The last frame blends into the first, so the loop joins up.
      std::size_t b = (a + 1) % frames;
      float t = at - static_cast<float>(a);
      for (int ch = 0; ch < 2; ++ch) {
        out[i * 2 + ch] = static_cast<short>(in[a * 2 + ch] * (1 - t) + in[b * 2 + ch] * t);
      }
    }
    // The mixer does not copy these samples, so they are stored before their address is taken.
    // Growth of buffers_ moves the inner vectors but not their sample storage.
    buffers_.push_back(std::move(out));
    c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buffers_.back().data()),
                          static_cast<Uint32>(buffers_.back().size() * sizeof(short)));
  }
  return chunks_.emplace(key, c).first->second;
}

void SoundPlayer::update(const host::World& world) {
  if (!open_) return;
  // The listener volume is the master volume: the music switch silences what plays already too.
  Mix_MasterVolume(volume_of(world.listener_volume()));
  for (auto& [ptr, h] : heard_) h.seen = false;
  world.visit([&](host::GameObject& o) {
    for (auto* s : o.get_components<host::AudioSource>()) {
      auto it = heard_.find(s);
      // A new source can get the address of a freed one; the old record's weak pointer then no
      // longer leads to it, so the record and its loop are dropped.
      if (it != heard_.end() && it->second.source.lock().get() != s) {
        if (it->second.loop_channel >= 0) Mix_HaltChannel(it->second.loop_channel);
        heard_.erase(it);
        it = heard_.end();
      }
      if (it == heard_.end()) {
        Heard h;
        h.source = std::static_pointer_cast<host::AudioSource>(s->shared_from_this());
        h.played = s->played().size();  // what played before the window opened is not replayed
        it = heard_.emplace(s, std::move(h)).first;
      }
      Heard& h = it->second;
      h.seen = true;
      const bool audible = s->is_active_and_enabled();
      const int volume = volume_of(s->volume);
      // Clips started since the last frame: the looping clip on its own channel, the rest once.
      const auto& played = s->played();
      for (; h.played < played.size(); ++h.played) {
        const std::string& clip = played[h.played];
        // Still counted as heard, so a clip started while hidden does not sound late.
        if (!audible) continue;
        if (s->loop && clip == s->clip) continue;  // the loop below plays it
        if (Mix_Chunk* c = chunk(clip)) {
          // The channel is not remembered: a one-shot keeps its starting volume and plays to its
          // end.
          int channel = Mix_PlayChannel(-1, c, 0);
          if (channel >= 0) Mix_Volume(channel, volume);
        }
      }
      const bool looping = audible && s->loop && s->is_playing() && !s->clip.empty();
      const int step = looping ? engine_step(*s) : -1;
      // A changed engine step also stops the loop, which starts again below from the new chunk's
      // beginning.
      if (h.loop_channel >= 0 &&
          (!looping || h.loop_clip != s->clip || h.pitch != step || !Mix_Playing(h.loop_channel))) {
        Mix_HaltChannel(h.loop_channel);
        h.loop_channel = -1;
      }
      if (looping && h.loop_channel < 0) {
        // A source that is no engine has step -1 and uses the plain clip; h.pitch keeps the -1, so
        // the comparison above matches next time.
        if (Mix_Chunk* c = chunk(s->clip, std::max(step, 0))) {
          h.loop_channel = Mix_PlayChannel(-1, c, -1);
          h.loop_clip = s->clip;
          h.pitch = step;
        }
      }
      // Set on each update, so a running loop follows changes of the source's volume.
      if (h.loop_channel >= 0) Mix_Volume(h.loop_channel, volume);
    }
  });
  // Sources gone (their scene unloaded): silent.
  for (auto it = heard_.begin(); it != heard_.end();) {
    if (!it->second.seen) {
      if (it->second.loop_channel >= 0) Mix_HaltChannel(it->second.loop_channel);
      it = heard_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::front_end
