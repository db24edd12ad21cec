// One frame of play in the window or the terminal. While a timed full-screen ad (an interstitial,
// a rewarded video, the app-open ad) is on the screen the game stands still, as a phone stops a
// game under the ad it shows: only the ad's own time runs, and what the ad answers (its reward,
// its close) reaches the game in the frames after it is gone. Headless play and scenarios step
// the world directly, with the ads closing at once unless a scenario asks otherwise.
#pragma once

namespace host {
class World;
}

namespace app::front_end {

// Whether a full-screen ad with a time on screen holds the game now.
bool held_by_an_ad(const host::World& world);

// A frame of `dt` seconds: the game's, or the ad's while one holds the game.
void play_frame(host::World& world, double dt);

}  // namespace app::front_end
