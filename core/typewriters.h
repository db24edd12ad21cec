// Texts typed in character by character: the mission briefing (`missions`), a message that
// types itself and clears away again (`Typing`), and a dialogue line that freezes the game once
// it is complete (`TypingText`).
#pragma once

#include <string>
#include <vector>

#include "platform/host/describe.h"
#include "platform/host/widgets.h"

// Types the selected level's briefing into the briefing panel when the panel first shows.
class missions : public host::Component {
 public:
  HOST_COMPONENT(missions)
  static void describe(host::Describer<missions>& d) {
    d.field("n", &missions::n);
    d.field("missionbottom", &missions::missionbottom);
    d.field("bottomstatements", &missions::bottomstatements);
    d.op("skipstartstatement", &missions::skipstartstatement);
    d.sequence("TypeStatement", &missions::TypeStatement);
  }

  static constexpr const char* kTypeStatement = "TypeStatement";
  static constexpr double kFirstWait = 0.5;
  static constexpr double kCharacterWait = 0.03;

  int n = 0;
  host::Ref<host::Text> missionbottom;
  std::vector<std::string> bottomstatements;  // one briefing per level index

  void on_start() override;
  // Shows the whole briefing at once, ending the typing.
  void skipstartstatement();
  host::Sequence TypeStatement();

 private:
  const std::string& statement() const;
};

// Types `message` into the label on its own object after a start delay, then hides its parent
// four seconds after the message is complete.
class Typing : public host::Component {
 public:
  HOST_COMPONENT(Typing)
  static void describe(host::Describer<Typing>& d) {
    d.field("message", &Typing::message);
    d.field("textComp", &Typing::textComp);
    d.field("startdelay", &Typing::startdelay);
    d.field("typingDelay", &Typing::typingDelay);
    d.op("Typer", &Typing::Typer);
    d.sequence("TypeIn", &Typing::TypeIn);
    d.sequence("clearText", &Typing::clearText);
  }

  std::string message = "Hello World";
  host::Ref<host::Text> textComp;  // the label on this object; found when created
  float startdelay = 2;
  float typingDelay = 0.01f;

  void on_created() override;
  void Typer(std::string msg, float startTime);
  host::Sequence TypeIn();
  host::Sequence clearText();
};

// Types a line into the dialogue bar, one character per wait, and freezes the game (time scale
// 0) half a second after the line is complete; whatever resumes the game sets it back.
class TypingText : public host::Component {
 public:
  HOST_COMPONENT(TypingText)
  static void describe(host::Describer<TypingText>& d) {
    d.field("TimePause", &TypingText::TimePause);
    d.field("Complete_Text", &TypingText::Complete_Text);
    d.field("CharText", &TypingText::CharText);
    d.field("DlgBar_Text", &TypingText::DlgBar_Text);
    d.op("ShowDlgBar", &TypingText::ShowDlgBar);
    d.sequence("TypeLine", &TypingText::TypeLine);
  }

  static constexpr const char* kTypeLine = "TypeLine";

  float TimePause = 0.0001f;
  std::string Complete_Text;          // the line so far
  std::vector<std::string> CharText;  // the line's characters
  host::Ref<host::Text> DlgBar_Text;

  void ShowDlgBar(std::string text);
  host::Sequence TypeLine();
};
