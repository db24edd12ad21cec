// "Main Menu_Dovezedor" built in code: every panel, the level list of twenty buttons with covers
// in a horizontal scroll view, and the ad service stand-in among the surviving objects.
#pragma once

#include <array>

#include "fixture.h"
#include "frontend/level_selection.h"
#include "frontend/menu_manager.h"

namespace fixture {

// Distance along x between neighbouring level buttons. The scroll test derives its expected
// offsets from it: the button at index 3 sits at 3 * 300 = 900, so the content is expected at 500
// - 900 = -400.
inline constexpr float kButtonSpacing = 300;

// Raw pointers into the loaded menu scene, plus helpers that read its state. build() overwrites
// the scene pointers on each load, so after a reload a test must read them from here again and not
// from a copy taken earlier. The builder registered in open() captures `this`, so a Menu must stay
// at its address for as long as the world may load the scene.
struct Menu {
  FakeMediation* ads = nullptr;
  Menu_Manager* manager = nullptr;
  host::GameObject* MainMenuPanel = nullptr;
  host::GameObject* ModeSelection = nullptr;
  host::GameObject* LevelsSelection = nullptr;
  host::GameObject* ExitPanel = nullptr;
  host::GameObject* SettingPanel = nullptr;
  host::GameObject* loading = nullptr;
  host::GameObject* LoadingGame = nullptr;
  host::Text* cash = nullptr;
  host::AudioSource* music = nullptr;
  host::AudioSource* sound = nullptr;
  host::GameObject* checkYes = nullptr;
  host::GameObject* checkNo = nullptr;
  host::GameObject* mode2 = nullptr;
  host::GameObject* mode3 = nullptr;
  // The level-selection panel.
  Level_Selection* levels = nullptr;
  std::array<host::GameObject*, 20> buttons{};
  std::array<host::GameObject*, 20> locks{};
  host::RectTransform* videoBtn = nullptr;
  host::RectTransform* flare = nullptr;
  host::GameObject* MsgBox = nullptr;
  host::Text* Description = nullptr;
  host::RectTransform* content = nullptr;
  host::GameObject* LoadingPannel = nullptr;

  // The scene as a builder; pointers are refreshed each time the scene loads.
  void build(host::World& w) {
    click_sounds(w);
    auto& canvas = object(w, "Canvas");
    MainMenuPanel = &object(w, "MainMenuPanel", &canvas);
    ModeSelection = &object(w, "ModeSelection", &canvas, false);
    LevelsSelection = &object(w, "LevelsSelection", &canvas, false);
    ExitPanel = &object(w, "ExitPanel", &canvas, false);
    SettingPanel = &object(w, "SettingPanel", &canvas, false);
    loading = &object(w, "loading", &canvas, false);
    LoadingGame = &object(w, "LoadingGame", &canvas, false);
    cash = &text(w, "Cash", MainMenuPanel);
    checkYes = &object(w, "checkYes", SettingPanel);
    checkNo = &object(w, "checkNo", SettingPanel);
    mode2 = &object(w, "mode2", ModeSelection);
    mode3 = &object(w, "mode3", ModeSelection);

    // Level selection: a scroll view whose content carries the buttons, each with its cover.
    auto& view = element(w, "Scroll View", LevelsSelection);
    auto& scroll = view.game_object().add_component<host::ScrollRect>();
    content = &element(w, "Content", &view.game_object());
    scroll.content = &content->game_object();
    for (int j = 0; j < 20; ++j) {
      auto& button = element(w, "Level " + std::to_string(j + 1), &content->game_object());
      // Button j lands at x = 300 * j, from 0 for the first to 5700 for the twentieth.
      button.anchored_position = {kButtonSpacing * static_cast<float>(j), 0, 0};
      buttons[j] = &button.game_object();
      // The cover is a child of its own button, which makes it distinct from the button as a
      // parent: videoBtn is looked for under covers, flare under buttons.
      locks[j] = &element(w, "Lock", buttons[j]).game_object();
    }
    videoBtn = &element(w, "videoBtn", LevelsSelection, false);
    flare = &element(w, "flare", LevelsSelection, false);
    MsgBox = &object(w, "MsgBox", LevelsSelection, false);
    Description = &text(w, "Description", MsgBox);
    LoadingPannel = &object(w, "LoadingPannel", LevelsSelection, false);
    // The panel was created inactive and is still inactive here, so the component's references are
    // filled in before the panel is first shown.
    levels = &LevelsSelection->add_component<Level_Selection>();
    for (int j = 0; j < 20; ++j) {
      // Both lists are filled in the same order, so one index names a button and its cover in the
      // component as well as in the two arrays here.
      levels->Levels.push_back(buttons[j]);
      levels->Level_Locks.push_back(locks[j]);
    }
    levels->videoBtn = videoBtn;
    levels->MsgBox = MsgBox;
    levels->Description = Description;
    levels->flare.push_back(flare);
    levels->scrollRect = &scroll;
    levels->content = content;
    levels->LoadingPannel = LoadingPannel;

    auto& audio = object(w, "Audio");
    music = &object(w, "Music", &audio).add_component<host::AudioSource>();
    music->loop = true;
    sound = &object(w, "Sound", &audio).add_component<host::AudioSource>();

    // Wired last because the assignments below copy the pointers as they stand now. An object
    // built after this point would leave the manager with null, or with a pointer from the
    // previous load.
    manager = &object(w, "Menu_Manager").add_component<Menu_Manager>();
    manager->MainMenuPanel = MainMenuPanel;
    manager->ModeSelection = ModeSelection;
    manager->LevelsSelection = LevelsSelection;
    manager->ExitPanel = ExitPanel;
    manager->SettingPanel = SettingPanel;
    manager->loading = loading;
    manager->LoadingGame = LoadingGame;
    manager->cash = cash;
    manager->MyVolume = music;
    manager->MyVolume1 = sound;
    manager->checkYes = checkYes;
    manager->checkNo = checkNo;
    manager->mode2 = mode2;
    manager->mode3 = mode3;
  }

  // Registers the menu and an empty "Vehicle Selection", adds the ad stand-in, loads the menu.
  void open(host::World& w) {
    ads = &fake_mediation(w);
    w.register_scene(scenes::kMainMenu, [this](host::World& world) { build(world); });
    empty_scene(w, scenes::kVehicleSelection);
    // The menu gets index 1 and the vehicle screen index 2, the same places they have in the
    // selection fixture's list.
    w.set_build_list({"First", scenes::kMainMenu, scenes::kVehicleSelection});
    load(w, scenes::kMainMenu);
  }

  // Menu → mode selection → mode `mode` → level selection, each behind its 4 s cover.
  void to_level_selection(host::World& w, int mode = 0) {
    // The main menu must be on view when this is called. Both waits run to their end, so the
    // world's clock is 8 s further on when it returns.
    manager->PlayButton();
    seconds(w, 4);
    manager->Selected_Mode(mode);
    seconds(w, 4);
  }

  // Index of the lock cover videoBtn sits on, or -1.
  int video_button_cover() const {
    // Decided by parent, not by position. As built, videoBtn hangs under LevelsSelection, so the
    // answer is -1 until something moves it under a cover.
    for (int j = 0; j < 20; ++j) {
      if (videoBtn->game_object().parent() == locks[j]) return j;
    }
    return -1;
  }
  // Index of the button that flare is a direct child of, or -1 while it still hangs under the
  // panel as built.
  int highlighted_level() const {
    for (int j = 0; j < 20; ++j) {
      if (flare->game_object().parent() == buttons[j]) return j;
    }
    return -1;
  }
  // Counts the covers whose own active flag is off, so 17 active covers mean 3 open levels.
  // Reading the cover's own flag keeps a hidden panel from making every level look open.
  int open_levels() const {
    int n = 0;
    for (auto* lock : locks) n += lock->active_self() ? 0 : 1;
    return n;
  }
};

}  // namespace fixture
