/*
 * Drives three text typewriters and the splitter that cuts a string into characters, by stepping a
 * simulated world at a fixed frame time and reading the label between frames. Each typewriter is
 * set off by its object becoming active or by a direct call, and the label is then compared with
 * the wanted text at known scaled times. Labels and texts are assigned before the frame in which a
 * component starts, because start may already read them. Expected times count from a moment noted
 * close to the trigger.
 */
#include "core/typewriters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/progress_keys.h"
#include "core/characters.h"
#include "platform/host/world.h"

namespace {

constexpr double kTypeFrame = 0.01;  // exact multiples of the typewriters' waits

// What a label held after each frame, with the scaled time since a moment of the test.
struct Frame {
  double t;
  std::string text;
};

std::vector<Frame> record(host::World& w, const host::Text& label, double seconds, double since) {
  std::vector<Frame> out;
  // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a whole
  // number, such as 119.9999 for 1.2 seconds, still gives 120 frames instead of 119.
  const int frames = static_cast<int>(seconds / kTypeFrame + 0.5);
  for (int i = 0; i < frames; ++i) {
    w.step(kTypeFrame);
    // The sample is taken after the step, so the first entry already contains what one frame of
    // typing did.
    out.push_back({w.time().time - since, label.text});
  }
  return out;
}

// The briefing panel as the gameplay scene has it: hidden until the opening ends.
class Briefing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The panel is inactive while the component is added and filled, so the step at the end of
    // this set-up does not start it; a test can still change the store or the texts before show().
    panel = &world.create_inactive("StatementPanel");
    host::GameObject& text = world.create_object("Text", panel);
    label = &text.add_component<host::Text>();
    label->text = "placeholder";
    brief = &panel->add_component<missions>();
    brief->missionbottom = label;
    for (int i = 0; i < scenes::kLevelCount; ++i) {
      brief->bottomstatements.push_back("Level " + std::to_string(i + 1) + " briefing");
    }
    world.step(kTypeFrame);
  }
  // Shows the panel; its start runs in the next frame. Returns the scaled time of that start.
  double show() {
    panel->set_active(true);
    // Activation alone does not run start, so this step is needed before the returned time can
    // serve as the zero point for the half-second wait.
    world.step(kTypeFrame);
    return world.time().time;
  }

  host::World world;
  host::GameObject* panel = nullptr;
  host::Text* label = nullptr;
  missions* brief = nullptr;
};

TEST_F(Briefing, EmptyForHalfASecondThenOneCharacterPerWait) {
  world.store().set_int(keys::kSelectedLevelIndex, 0);
  const double start = show();
  EXPECT_EQ(label->text, "");
  const std::string& want = brief->bottomstatements[0];

  // Long enough for the whole text plus a margin: "Level 1 briefing" has 16 characters, so 0.5 +
  // 16 * 0.03 + 0.1 = 1.08 seconds, or 108 frames.
  auto frames = record(world, *label, 0.5 + want.size() * missions::kCharacterWait + 0.1, start);
  std::size_t shown = 0;
  for (const Frame& f : frames) {
    // Never ahead of the clock: the k-th character needs 0.5 + k * 0.03 seconds.
    const double allowed = f.t < 0.5 - 1e-6 ? 0 : (f.t - 0.5 + 1e-6) / missions::kCharacterWait;
    // The cast drops the fraction: at 0.56 seconds two characters are allowed, at 0.58 still two.
    // The 1e-6 keeps a sum that lands slightly under 0.56 from counting as one.
    EXPECT_LE(f.text.size(), static_cast<std::size_t>(allowed)) << "at " << f.t;
    // Stops at the first mismatch, since later frames would repeat the same failure.
    ASSERT_EQ(want.compare(0, f.text.size(), f.text), 0) << "not a prefix at " << f.t;
    EXPECT_LE(f.text.size(), shown + 1) << "two characters in one frame at " << f.t;
    shown = f.text.size();
  }
  EXPECT_EQ(label->text, want);
  EXPECT_FALSE(brief->is_running(missions::kTypeStatement));
}

TEST_F(Briefing, TypesTheEntryOfTheSelectedLevel) {
  for (int index : {0, 7, 19}) {
    SCOPED_TRACE(index);
    // A world of its own for each index, so each component starts afresh and reads the index
    // stored just before. This panel is active from the beginning, and its fields are filled
    // before the first step.
    host::World w;
    w.store().set_int(keys::kSelectedLevelIndex, index);
    host::GameObject& p = w.create_object("StatementPanel");
    auto& text = p.add_component<host::Text>();
    auto& m = p.add_component<missions>();
    m.missionbottom = &text;
    m.bottomstatements = brief->bottomstatements;
    // The longest of these texts, "Level 20 briefing", needs 0.5 + 17 * 0.03 = 1.01 seconds, so
    // three leave ample room.
    w.run_seconds(3, kTypeFrame);
    EXPECT_EQ(m.n, index);
    EXPECT_EQ(text.text, m.bottomstatements[static_cast<std::size_t>(index)]);
  }
}

TEST_F(Briefing, AnEmptyTextLeavesTheLabelEmpty) {
  world.store().set_int(keys::kSelectedLevelIndex, 4);
  brief->bottomstatements[4] = "";
  show();
  world.run_seconds(1, kTypeFrame);
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(brief->is_running(missions::kTypeStatement));
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(Briefing, AnIndexWithoutTextIsOneErrorAndAnEmptyLabel) {
  world.store().set_int(keys::kSelectedLevelIndex, 25);
  show();
  world.run_seconds(1, kTypeFrame);
  EXPECT_EQ(label->text, "");
  // A count of one after a hundred frames also shows that the error is not repeated each frame.
  EXPECT_EQ(world.log().error_count(), 1u);
  EXPECT_TRUE(world.log().contains("bottomstatements has no entry 25"));
}

// Skipping shows the whole briefing at once and nothing types over it afterwards, whether the
// typing had begun or was still in its first wait.
TEST_F(Briefing, SkipShowsTheWholeTextAndEndsTheTyping) {
  // At 0.2 seconds the half-second wait is still running; at 0.7 about (0.7 - 0.5) / 0.03 = 6
  // characters have been typed.
  for (double skip_after : {0.2, 0.7}) {
    SCOPED_TRACE(skip_after);
    host::World w;
    host::GameObject& p = w.create_object("StatementPanel");
    auto& text = p.add_component<host::Text>();
    auto& m = p.add_component<missions>();
    m.missionbottom = &text;
    m.bottomstatements = {"Park the truck on the yellow marker"};
    w.run_seconds(skip_after, kTypeFrame);
    m.skipstartstatement();
    EXPECT_EQ(text.text, m.bottomstatements[0]);
    // Untouched typing of these 35 characters would end after 1.55 seconds, so two more seconds
    // would expose a routine that kept writing over the label.
    w.run_seconds(2, kTypeFrame);
    EXPECT_EQ(text.text, m.bottomstatements[0]);
    EXPECT_FALSE(m.is_running(missions::kTypeStatement));
  }
}

TEST_F(Briefing, SkipCanBeBoundToAButton) {
  show();
  host::GameObject& skip = world.create_object("Skip", panel);
  auto& button = skip.add_component<host::Button>();
  host::ButtonBinding b;
  b.target = panel;
  // The binding finds the component and its operation by these strings, so renaming either in the
  // code without changing the binding would break the button.
  b.component = "missions";
  b.operation = "skipstartstatement";
  button.on_press.push_back(b);
  world.step(kTypeFrame);
  ASSERT_TRUE(button.press());
  EXPECT_EQ(label->text, brief->bottomstatements[0]);
}

// ---- Typing --------------------------------------------------------------------------------

class TypingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = &world.create_object("MessageBar");
    // The message sits under the bar because Typing hides the parent of its own object, not the
    // object itself.
    host::GameObject& o = world.create_object("Message", bar);
    label = &o.add_component<host::Text>();
    typing = &o.add_component<Typing>();
    world.step(kTypeFrame);
  }
  host::World world;
  host::GameObject* bar = nullptr;
  host::Text* label = nullptr;
  Typing* typing = nullptr;
};

TEST_F(TypingFixture, DefaultsAndItsOwnLabel) {
  EXPECT_EQ(typing->message, "Hello World");
  EXPECT_FLOAT_EQ(typing->startdelay, 2);
  EXPECT_FLOAT_EQ(typing->typingDelay, 0.01f);
  // The fixture never assigns textComp; the component has found the label on its own object by the
  // end of the first step.
  EXPECT_EQ(typing->textComp.try_get(), label);
}

TEST_F(TypingFixture, TypesAfterTheDelayThenHidesTheParentFourSecondsLater) {
  label->text = "old";
  const double t0 = world.time().time;
  typing->Typer("Hello World", 1.0f);
  // One second of delay and eleven characters at 0.01 seconds end near 1.11, so 1.2 seconds cover
  // the typing but not the clearing.
  auto frames = record(world, *label, 1.0 + 0.2, t0);
  for (const Frame& f : frames) {
    if (f.t < 1.0 - 1e-6) {
      EXPECT_EQ(f.text, "old") << "at " << f.t;
    }
  }
  // One character per frame at this frame rate, each frame a prefix.
  EXPECT_EQ(label->text, "Hello World");
  std::size_t last = 0;
  for (const Frame& f : frames) {
    if (f.t < 1.0 - 1e-6) continue;
    EXPECT_LE(f.text.size(), last + 1);
    last = f.text.size();
  }
  EXPECT_TRUE(typing->is_running("clearText"));
  // This reaches 5.0 seconds after the call, just short of 1.11 + 4 = 5.11; the next 0.3 seconds
  // pass that moment.
  world.run_seconds(3.8, kTypeFrame);
  EXPECT_TRUE(bar->active_self());
  world.run_seconds(0.3, kTypeFrame);
  EXPECT_FALSE(bar->active_self());
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(typing->is_running("clearText"));
  EXPECT_EQ(world.log().error_count(), 0u);
}

TEST_F(TypingFixture, AnEmptyMessageShowsNothingAndHidesAboutFourSecondsAfterTheDelay) {
  typing->Typer("", 0.5f);
  // With nothing to type, the four seconds begin near 0.5, so the bar should go near 4.5: it is
  // checked at 4.4 and again at 4.6.
  world.run_seconds(0.5 + 3.9, kTypeFrame);
  EXPECT_TRUE(bar->active_self());
  EXPECT_EQ(label->text, "");
  world.run_seconds(0.2, kTypeFrame);
  EXPECT_FALSE(bar->active_self());
}

TEST_F(TypingFixture, TyperByNameTakesTheMessageAndTheDelay) {
  // The delay arrives as a double and is narrowed to the float field, hence the comparison with
  // 0.1f below. It also replaces the default of two seconds, without which nothing would show
  // within 0.3.
  typing->call("Typer", {host::Value("Go!"), host::Value(0.1)});
  world.run_seconds(0.3, kTypeFrame);
  EXPECT_EQ(label->text, "Go!");
  EXPECT_EQ(typing->startdelay, 0.1f);
}

// ---- TypingText ----------------------------------------------------------------------------

TEST(TypingTextTest, OneCharacterPerFrameThenFreezesHalfASecondAfterTheLine) {
  host::World w;
  host::GameObject& bar = w.create_object("DlgBar");
  auto& label = bar.add_component<host::Text>();
  // Switched off first, so that the check after ShowDlgBar proves the call itself enables the
  // label.
  label.set_enabled(false);
  auto& dlg = w.create_object("Dialogue").add_component<TypingText>();
  dlg.DlgBar_Text = &label;
  w.step(kTypeFrame);

  dlg.ShowDlgBar("0123456789");
  EXPECT_TRUE(label.enabled());
  // No step has run since the call, so the first character is written inside ShowDlgBar.
  EXPECT_EQ(label.text, "0");
  for (int frame = 1; frame <= 9; ++frame) {
    w.step(kTypeFrame);
    EXPECT_EQ(label.text.size(), static_cast<std::size_t>(frame + 1));
  }
  EXPECT_EQ(dlg.Complete_Text, "0123456789");
  EXPECT_EQ(w.time().scale, 1);
  // Eleven waits for the line (one per frame), then half a second: 11 + 50 frames in all.
  int frames = 9;
  // The freeze shows as a time scale of zero; the limit of 200 ends the loop if it never comes.
  // The count starts at 9 for the frames already stepped above.
  while (w.time().scale > 0 && frames < 200) {
    w.step(kTypeFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(label.text, "0123456789");
}

TEST(TypingTextTest, ASecondLineWhileTypingNeverReadsPastTheShorterLine) {
  host::World w;
  auto& label = w.create_object("DlgBar").add_component<host::Text>();
  auto& dlg = w.create_object("Dialogue").add_component<TypingText>();
  dlg.DlgBar_Text = &label;
  w.step(kTypeFrame);
  dlg.ShowDlgBar("a long first line of dialogue");
  // After ten frames the first line is well past the two characters of "hi", so a position carried
  // over from it would lie outside the new line.
  w.run_frames(10, kTypeFrame);
  dlg.ShowDlgBar("hi");
  w.run_seconds(1, kTypeFrame);
  EXPECT_EQ(w.time().scale, 0);
  EXPECT_EQ(w.log().error_count(), 0u);
}

// ---- characters ----------------------------------------------------------------------------

TEST(Characters, SplitsWholeCharacters) {
  // Joining the pieces gives back the input in each case, broken sequences included: a cut-off
  // lead byte becomes a piece of its own and no byte is dropped.
  struct Case {
    std::string in;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"", {}},
      {"ab", {"a", "b"}},
      {"Čaj €5", {"Č", "a", "j", " ", "€", "5"}},
      {"\xF0\x9F\x9A\x9A!", {"\xF0\x9F\x9A\x9A", "!"}},
      {"\xE2\x82", {"\xE2", "\x82"}},  // cut short: byte by byte
      {"\xC3(", {"\xC3", "("}},        // a lead byte without its continuation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text::split_characters(c.in), c.out) << c.in;
  }
}

}  // namespace
