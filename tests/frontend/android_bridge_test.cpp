// The Android bridge: the in-process classes, the mailto: address a desktop makes of the e-mail
// intent, and the opener it is handed to (an argument list, never a shell).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/android/desktop_bridge.h"
#include "platform/android/mailto.h"
#include "platform/android/recording_bridge.h"
#include "platform/host/world.h"

namespace fs = std::filesystem;

namespace {

// Bytes outside the unreserved set become % and two upper-case hex digits, so a two-byte letter
// gives two escapes. A lone \n and a \r\n both become %0D%0A, without doubling the carriage
// return. The keep argument exempts further characters, as with the @ of a recipient, while the +
// beside it is still encoded.
TEST(PercentEncode, KeepsUnreservedAndEncodesTheRest) {
  struct Case {
    const char* in;
    const char* keep;
    const char* out;
  } cases[] = {
      {"Velmora", "", "Velmora"},
      {"Please Type Your Feedback!", "", "Please%20Type%20Your%20Feedback%21"},
      {"a&b=c?d#e+f", "", "a%26b%3Dc%3Fd%23e%2Bf"},
      {"x-y.z_~", "", "x-y.z_~"},
      {"line1\nline2\r\nline3", "", "line1%0D%0Aline2%0D%0Aline3"},
      {"caf\xc3\xa9", "", "caf%C3%A9"},
      {"me+tag@example.org", "@", "me%2Btag@example.org"},
  };
  for (const Case& c : cases) EXPECT_EQ(android::percent_encode(c.in, c.keep), c.out) << c.in;
}

// Recipients are joined with commas and their @ stays readable. An empty field is left out with
// its name, so with no subject the ? goes before body, and with nothing at all only the scheme
// remains.
TEST(MailtoAddress, RecipientsSubjectAndBody) {
  EXPECT_EQ(
      android::mailto_address({"feedback@example.org"}, "Velmora", "Please Type Your Feedback!"),
      "mailto:feedback@example.org?subject=Velmora&body=Please%20Type%20Your%20Feedback%21");
  EXPECT_EQ(android::mailto_address({"a@x.org", "b@y.org"}, "", "hi"),
            "mailto:a@x.org,b@y.org?body=hi");
  EXPECT_EQ(android::mailto_address({}, "", ""), "mailto:");
}

// The calls the game's e-mail code makes, by hand, so the bridge is tested on its own.
void send_mail(android::SimulatedBridge& bridge, const std::string& to, const std::string& subject,
               const std::string& body) {
  using android::LocalRef;
  // Each LocalRef gives its handle back at the end of its scope, in reverse order of declaration
  // and also when a later call throws. The release order checked below therefore follows from the
  // order of these declarations.
  LocalRef intent_class(bridge, bridge.find_class(android::kIntentClass));
  LocalRef intent(
      bridge,
      bridge.new_object(intent_class, {bridge.get_static_string(intent_class, "ACTION_SENDTO")}));
  LocalRef uri_class(bridge, bridge.find_class(android::kUriClass));
  auto parsed = bridge.call_static(uri_class, "parse", {std::string("mailto:")});
  // The result is a variant, and std::get throws if parse returned something other than a handle.
  LocalRef uri(bridge, std::get<android::Handle>(parsed));
  // The address set here has no recipient; that travels in the EXTRA_EMAIL extra, and whoever
  // handles the intent has to combine the two.
  bridge.call(intent, "setData", {uri.get()});
  bridge.call(intent, "putExtra",
              {bridge.get_static_string(intent_class, "EXTRA_SUBJECT"), subject});
  // The e-mail extra holds a list of strings even for one recipient, unlike the subject and the
  // text, which are plain strings.
  bridge.call(
      intent, "putExtra",
      {bridge.get_static_string(intent_class, "EXTRA_EMAIL"), std::vector<std::string>{to}});
  bridge.call(intent, "putExtra", {bridge.get_static_string(intent_class, "EXTRA_TEXT"), body});
  LocalRef activity_class(bridge, bridge.find_class(android::kHostActivityClass));
  LocalRef activity(bridge,
                    bridge.get_static_object(activity_class, android::kCurrentActivityField));
  bridge.call(activity, "startActivity", {intent.get()});
}

TEST(RecordingBridge, KeepsTheStartedIntentAndEveryReferenceComesBack) {
  android::RecordingBridge bridge;
  send_mail(bridge, "feedback@example.org", "Velmora", "Please Type Your Feedback!");
  // An assertion that ends the test, because the next line takes a reference to the first element.
  ASSERT_EQ(bridge.started().size(), 1u);
  const android::Intent& i = bridge.started()[0];
  EXPECT_EQ(i.action, "android.intent.action.SENDTO");
  EXPECT_EQ(i.data, "mailto:");
  ASSERT_EQ(i.extras.size(), 3u);
  EXPECT_EQ(i.extras[0].first, "android.intent.extra.SUBJECT");
  EXPECT_EQ(i.extras[1].first, "android.intent.extra.EMAIL");
  EXPECT_EQ(std::get<std::vector<std::string>>(i.extras[1].second),
            std::vector<std::string>{"feedback@example.org"});
  EXPECT_EQ(i.extras[2].first, "android.intent.extra.TEXT");
  EXPECT_EQ(bridge.live_handles(), 0u);
  // Innermost first: the activity and its class, then the uri, the intent and its class.
  EXPECT_EQ(bridge.released(),
            (std::vector<std::string>{"activity", "class velmora.host.HostActivity",
                                      "uri mailto:", "class android.net.Uri", "intent",
                                      "class android.content.Intent"}));
}

TEST(RecordingBridge, RefusalsAreThePlatformsErrors) {
  android::RecordingBridge bridge;
  EXPECT_THROW(bridge.find_class("android.no.Such"), android::BridgeError);
  // Held until the end of the test, which is why one handle is still live at the last check.
  android::LocalRef cls(bridge, bridge.find_class(android::kIntentClass));
  EXPECT_THROW(bridge.get_static_string(cls, "EXTRA_NOPE"), android::BridgeError);
  EXPECT_THROW(bridge.call(cls, "putExtra", {}), android::BridgeError);
  EXPECT_THROW(bridge.call(android::Handle{999}, "putExtra", {}), android::BridgeError);
  bridge.set_no_handler(true);
  // When send_mail throws, unwinding destroys its LocalRefs, so the failed attempt adds nothing to
  // the count of live handles.
  EXPECT_THROW(send_mail(bridge, "a@b.org", "s", "b"), android::BridgeError);
  EXPECT_TRUE(bridge.started().empty());
  bridge.release(android::Handle{12345});  // unknown: nothing happens
  EXPECT_EQ(bridge.live_handles(), 1u);    // only `cls`
}

// A stand-in opener program: writes its argument count and arguments, one a line, to a file.
class DesktopOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the directories apart when several tests run at the
    // same time.
    dir = fs::temp_directory_path() /
          ("velmora-opener-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    program = dir / "opener";
    // The stream is a temporary, closed at the end of this statement. That matters because a
    // program file still open for writing may not be startable. The script writes "$#" first and
    // then each quoted argument on its own line, and > replaces what an earlier run left.
    std::ofstream(program)
        << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > "
        << (dir / "args").string() << "\n";
    // A newly written file is not executable, so without this the opener could not be started.
    fs::permissions(program, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Element 0 is the argument count and the arguments follow. An argument containing a line break
  // would spread over several elements, and a file that does not exist gives an empty list.
  std::vector<std::string> arguments() {
    std::ifstream in(dir / "args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path dir;
  fs::path program;
};

TEST_F(DesktopOpenerTest, TheEmailIntentBecomesOneMailtoArgument) {
  // Shared between test and bridge, so the test can wait for the child process that the bridge
  // started.
  auto opener = std::make_shared<android::SystemOpener>(program.string());
  android::DesktopBridge bridge(opener);
  send_mail(bridge, "feedback@example.org", "Velmora", "Please Type Your Feedback!");
  // The opener runs as a separate process, so its argument file may be read only after this wait;
  // {0} is one child with exit status 0.
  EXPECT_EQ(opener->wait_for_children(), std::vector<int>{0});
  EXPECT_EQ(
      arguments(),
      (std::vector<std::string>{
          "1",
          "mailto:feedback@example.org?subject=Velmora&body=Please%20Type%20Your%20Feedback%21"}));
  EXPECT_EQ(bridge.live_handles(), 0u);
}

TEST_F(DesktopOpenerTest, ShellCharactersReachTheProgramAsWritten) {
  android::SystemOpener opener(program.string());
  // A shell would run the $(...) and `id` parts, split the line at ; and | and treat & and *
  // specially. With an argument list, the program gets the address as one argument with the same
  // bytes.
  const std::string address = "https://example.org/?q=$(touch${IFS}pwned);`id`|x&y=*";
  opener.open(address);
  EXPECT_EQ(opener.wait_for_children(), std::vector<int>{0});
  EXPECT_EQ(arguments(), (std::vector<std::string>{"1", address}));
  // The touch command inside the address would leave this file in the working directory if a shell
  // had read it.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DesktopOpenerTest, AFailingOpenerIsToldInOneLineAndItsOwnOutputGoesNowhere) {
  // An opener that talks a lot on both streams and fails, as xdg-open does without a browser.
  std::ofstream(program) << "#!/bin/sh\nfor i in 1 2 3; do echo chatter; echo noise >&2; done\n"
                            "exit 3\n";
  fs::permissions(program, fs::perms::owner_all);
  android::SystemOpener opener(program.string());
  std::vector<std::string> told;
  opener.set_report([&](const std::string& line) { told.push_back(line); });
  // The capture redirects the file descriptors themselves, so output of a child that inherited
  // them would show up here as well.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  opener.open("https://example.org/page");
  // The wait comes before the captures are read and before the report is checked, since the exit
  // status 3 is known only once the child has ended.
  EXPECT_EQ(opener.wait_for_children(), std::vector<int>{3});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(told, (std::vector<std::string>{"could not open https://example.org/page: \"" +
                                            program.string() + "\" exited with 3"}));

  // No opener on this desktop at all: told at once, and the caller hears of it too.
  android::SystemOpener missing((dir / "no-such-opener").string());
  missing.set_report([&](const std::string& line) { told.push_back(line); });
  EXPECT_THROW(missing.open("https://example.org/"), android::OpenError);
  // Ends the test if the second report is missing, because told[1] is read next. The first entry
  // comes from the opener that exited with 3.
  ASSERT_EQ(told.size(), 2u);
  // rfind with position 0 tests for a beginning; the rest of the message, which gives the system's
  // reason, is left open.
  EXPECT_EQ(told[1].rfind("could not open https://example.org/: cannot start", 0), 0u) << told[1];
}

TEST_F(DesktopOpenerTest, OnlyTheGamesSchemesAreOpened) {
  android::SystemOpener opener(program.string());
  // Besides other schemes, the list has words that a program would read as options, a scheme
  // without its colon, the empty string, and addresses with a space or a line break inside.
  for (const char* refused :
       {"http://example.org", "file:///etc/passwd", "javascript:alert(1)", "-h", "--help", "mailto",
        "", "https://exa mple.org", "https://example.org/\nx", "market://details?id=x"}) {
    EXPECT_FALSE(opener.accepts(refused)) << refused;
    EXPECT_THROW(opener.open(refused), android::OpenError) << refused;
  }
  // The scheme is compared without regard to case.
  EXPECT_TRUE(opener.accepts("HTTPS://example.org"));
  EXPECT_TRUE(opener.accepts("mailto:a@b.org?subject=x"));
  EXPECT_TRUE(opener.accepts("https://example.org/caf\xc3\xa9"));  // a letter beyond ASCII
  EXPECT_TRUE(opener.wait_for_children().empty());                 // nothing was started
}

TEST_F(DesktopOpenerTest, AddressesThatReadOtherThanTheyOpenAreRefused) {
  android::SystemOpener opener(program.string());
  const std::string prefix = "https://example.org/";
  // The first group is valid UTF-8 that is invisible or changes the reading direction; the last
  // three are not valid UTF-8. The é accepted in the test above shows that being beyond ASCII is
  // not the reason for a refusal.
  for (const std::string hidden : {
           "\xe2\x80\xae",      // right-to-left override
           "\xe2\x80\x8f",      // right-to-left mark
           "\xe2\x81\xa6",      // left-to-right isolate
           "\xe2\x80\x8b",      // zero-width space
           "\xef\xbb\xbf",      // byte order mark
           "\xc2\x85",          // a C1 control (next line)
           "\xc2\xad",          // soft hyphen
           "\xf3\xa0\x80\x81",  // language tag
           "\xff",              // no UTF-8
           "\xc0\xaf",          // an overlong slash
           "\xe2\x80",          // cut short
       }) {
    // The bytes stand in the middle, so checking only the start or the end would not find them.
    // The cut-short sequence is followed by a full stop where its third byte belongs.
    const std::string address = prefix + "gpj" + hidden + ".exe";
    EXPECT_FALSE(opener.accepts(address));
    EXPECT_THROW(opener.open(address), android::OpenError);
  }
  EXPECT_TRUE(opener.wait_for_children().empty());
}

TEST(DesktopBridge, WithoutAnOpenerStartActivityFailsAndReleasesEverything) {
  auto opener = std::make_shared<android::SystemOpener>("velmora-no-such-opener-program");
  android::DesktopBridge bridge(opener);
  try {
    send_mail(bridge, "feedback@example.org", "Velmora", "x");
    // Reached only if nothing was thrown; without it the test would pass when the mail seemed to
    // go out.
    FAIL() << "no opener, yet the e-mail went out";
  } catch (const android::BridgeError& e) {
    EXPECT_NE(std::string(e.what()).find("No Activity found"), std::string::npos) << e.what();
    // The message names the program as well, so a user can see which opener was tried.
    EXPECT_NE(std::string(e.what()).find("velmora-no-such-opener-program"), std::string::npos);
  }
  EXPECT_EQ(bridge.live_handles(), 0u);
}

TEST(DesktopBridge, IntentsOtherThanMailHaveNoApp) {
  android::Intent view;
  view.action = android::kActionView;
  view.data = "https://example.org";
  // An empty string means that the intent is no mail and has no address to open.
  EXPECT_EQ(android::DesktopBridge::mail_address_of(view), "");
  android::Intent mail;
  mail.action = android::kActionSendTo;
  mail.data = "mailto:first@example.org";
  // Recipients from the data and from the extra are merged, those of the data first, so neither
  // source replaces the other.
  mail.extras = {{android::kExtraEmail, std::vector<std::string>{"second@example.org"}}};
  EXPECT_EQ(android::DesktopBridge::mail_address_of(mail),
            "mailto:first@example.org,second@example.org");
}

TEST(DesktopPlatform, TheDeviceOpensAddressesWithTheSameOpener) {
  host::World world;
  auto opener = std::make_shared<android::SystemOpener>("velmora-no-such-opener-program");
  android::install_desktop_platform(world, opener);
  // dynamic_cast of a pointer gives null for another type, so this checks which bridge was
  // installed.
  EXPECT_NE(
      dynamic_cast<android::DesktopBridge*>(&world.service<android::BridgeService>().bridge()),
      nullptr);
  EXPECT_THROW(world.device().open_url("https://example.org"), android::OpenError);
  // Both calls throw the same type, though this address would be refused even with a working
  // opener, as its scheme is not accepted.
  EXPECT_THROW(world.device().open_url("file:///etc/passwd"), android::OpenError);
}

TEST_F(DesktopOpenerTest, LinksAreHttpsAndMailtoIsOnlyTheFeedbackEmail) {
  host::World world;
  auto opener = std::make_shared<android::SystemOpener>(program.string());
  android::install_desktop_platform(world, opener);
  // A link the content points at an e-mail address is refused: only the bridge sends mail.
  EXPECT_THROW(world.device().open_url("mailto:someone@example.org"), android::OpenError);
  // An empty list shows that the refusal came before a process was started.
  EXPECT_TRUE(opener->wait_for_children().empty());
  world.device().open_url("https://example.org/page");
  EXPECT_EQ(opener->wait_for_children(), std::vector<int>{0});
  EXPECT_EQ(arguments(), (std::vector<std::string>{"1", "https://example.org/page"}));

  android::DesktopBridge bridge(opener);
  send_mail(bridge, "feedback@example.org", "Velmora", "x");
  // One status although two openers have run in this test: each wait returns just the children
  // started since the previous one.
  EXPECT_EQ(opener->wait_for_children(), std::vector<int>{0});
  // Element 1 is the address, as element 0 is the argument count.
  EXPECT_EQ(arguments()[1].rfind("mailto:feedback@example.org", 0), 0u);
}

TEST(BridgeService, AWorldStartsWithARecordingBridge) {
  host::World world;
  EXPECT_NE(
      dynamic_cast<android::RecordingBridge*>(&world.service<android::BridgeService>().bridge()),
      nullptr);
}

}  // namespace
