/*
 * Reveals text a character at a time, using host sequences that extend a label and then wait.
 * `missions` starts by itself from the stored level index, while the other two start when Typer or
 * ShowDlgBar hands them a line. The text is kept in component fields, so it has to be stored
 * before the sequence that reads it begins.
 */
#include "core/typewriters.h"

#include <stdexcept>

#include "core/characters.h"
#include "common/progress_keys.h"
#include "platform/host/world.h"

// ---- missions --------------------------------------------------------------------------------

void missions::on_start() {
  n = world().store().get_int(keys::kSelectedLevelIndex, 0);
  start_sequence(kTypeStatement, TypeStatement());
}

// An index without a briefing throws here. TypeStatement calls this only after its first wait, so
// the label is already blank by then.
const std::string& missions::statement() const {
  if (n < 0 || static_cast<std::size_t>(n) >= bottomstatements.size()) {
    throw std::out_of_range("bottomstatements has no entry " + std::to_string(n));
  }
  return bottomstatements[static_cast<std::size_t>(n)];
}

host::Sequence missions::TypeStatement() {
  missionbottom->text.clear();
  co_await host::wait_seconds(kFirstWait);
  for (const std::string& ch : text::split_characters(statement())) {
    co_await host::wait_seconds(kCharacterWait);
    missionbottom->text += ch;
  }
}

void missions::skipstartstatement() {
  // A second typing over the first would interleave both into one label: end it, show it all.
  stop_sequence(kTypeStatement);
  missionbottom->text = statement();
}

// ---- Typing ----------------------------------------------------------------------------------

void Typing::on_created() {
  textComp = game_object().get_component<host::Text>();
}

void Typing::Typer(std::string msg, float startTime) {
  message = std::move(msg);
  startdelay = startTime;
  start_sequence("TypeIn", TypeIn());
}

host::Sequence Typing::TypeIn() {
  co_await host::wait_seconds(startdelay);
  const std::vector<std::string> chars = text::split_characters(message);
  std::string shown;
  // Runs one turn more than there are characters, because the first turn writes an empty label:
  // "abc" shows "", "a", "ab", "abc", with a wait after each.
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i > 0) shown += chars[i - 1];
    textComp->text = shown;
    co_await host::wait_seconds(typingDelay);
  }
  start_sequence("clearText", clearText());
}

host::Sequence Typing::clearText() {
  co_await host::wait_seconds(4);
  host::GameObject* parent = game_object().parent();
  if (!parent) throw host::MissingReference("parent of " + game_object().path());
  parent->set_active(false);
  textComp->text.clear();
  stop_sequence("clearText");
}

// ---- TypingText ------------------------------------------------------------------------------

void TypingText::ShowDlgBar(std::string text) {
  CharText = text::split_characters(text);
  Complete_Text.clear();
  DlgBar_Text->text.clear();
  DlgBar_Text->set_enabled(true);
  start_sequence(kTypeLine, TypeLine());
}

host::Sequence TypingText::TypeLine() {
  // The length is read afresh each turn: a second ShowDlgBar may replace the line meanwhile.
  for (std::size_t i = 0; i <= CharText.size(); ++i) {
    // The loop goes one turn past the end, so the index is checked again: for "abc", turns 0 to 2
    // add a character and turn 3 only waits.
    if (i < CharText.size()) {
      Complete_Text += CharText[i];
      DlgBar_Text->text = Complete_Text;
    }
    co_await host::wait_seconds(TimePause);
  }
  co_await host::wait_seconds(0.5);
  world().set_time_scale(0);
}
