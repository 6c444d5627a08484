// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The input state read frame by frame (keys, buttons, wheel, text) as the window's messages make
// it, the frame time from the clock readings at the frames' starts, and the fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TLFrameTime.h"
#include "engine/core/TLInput.h"
#include "platform/window/window.h"

namespace {

// One window message as it is handed to TLInputMessage.
struct Message {
  uint32_t id;
  uintptr_t wParam;
  // For key and character messages the low word of lParam is the repeat count, so 1 means a single
  // press or character.
  intptr_t lParam = 1;
};

uintptr_t Key(TLKey key) { return static_cast<uintptr_t>(key); }
// The turn goes in the high word of wParam, as with WM_MOUSEWHEEL; the uint16_t cast keeps the
// sign bits, so -120 becomes 0xFF880000.
uintptr_t Wheel(int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16; }

// What the game reads of one key or button in a frame: held, pressed, released as "HPR", a dash
// for each that is false.
template <typename Which>
std::string Seen(bool (*held)(Which), bool (*pressed)(Which), bool (*released)(Which), Which which) {
  return std::string(held(which) ? "H" : "-") + (pressed(which) ? "P" : "-") + (released(which) ? "R" : "-");
}

// Plays frames of messages and says what the game reads in each.
template <typename Read>
std::vector<std::string> PlayFrames(const std::vector<std::vector<Message>>& frames, Read read) {
  // The reset first clears any state left by an earlier test.
  TLResetInput();
  std::vector<std::string> seen;
  for (const auto& frame : frames) {
    for (const Message& m : frame) TLInputMessage(m.id, m.wParam, m.lParam);
    // The read happens after this frame's messages but before the frame ends, so edges made in
    // this frame are still visible.
    seen.push_back(read());
    // Ending the frame clears the one-frame edges and the text before the next frame's messages
    // arrive.
    TLInputEndFrame();
  }
  return seen;
}

TEST(InputState, KeysAreHeldAcrossFramesAndTheirEdgesLastOneFrame) {
  const Message leftDown{WM_KEYDOWN, Key(TLKey::Left)}, leftUp{WM_KEYUP, Key(TLKey::Left)};
  struct Case {
    const char* what;
    std::vector<std::vector<Message>> frames;
    std::vector<std::string> seen;  // TLKey::Left in each frame
  };
  // A key down while the key is already held is no new press. Down and up within one frame gives
  // both edges without being held. Up then down gives both edges and held. A release with no press
  // before it is ignored.
  const Case cases[] = {
      {"held over frames, the keyboard's repeat no new press",
       {{leftDown}, {}, {leftDown, leftDown}, {leftUp}, {}},
       {"HP-", "H--", "H--", "--R", "---"}},
      {"pressed and let go within a frame", {{leftDown, leftUp}, {}}, {"-PR", "---"}},
      {"let go and pressed again within a frame", {{leftDown}, {leftUp, leftDown}, {}}, {"HP-", "HPR", "H--"}},
      {"a release without its press is no edge", {{leftUp}}, {"---"}},
      {"other keys leave it alone", {{leftDown, {WM_KEYDOWN, Key(TLKey::Right)}}, {{WM_KEYUP, Key(TLKey::Right)}}},
       {"HP-", "H--"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayFrames(c.frames, [] { return Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, TLKey::Left); }), c.seen)
        << c.what;
}

TEST(InputState, EveryNamedKeyHasItsOwnState) {
  for (TLKey key : {TLKey::A, TLKey::Z, TLKey::Digit0, TLKey::Digit9, TLKey::F1, TLKey::F12, TLKey::Up, TLKey::Down,
                    TLKey::Home, TLKey::End, TLKey::PageUp, TLKey::PageDown, TLKey::Insert, TLKey::Delete,
                    TLKey::Escape, TLKey::Enter, TLKey::Tab, TLKey::Space, TLKey::Backspace, TLKey::Keypad5,
                    TLKey::LeftCtrl, TLKey::RightAlt}) {
    // TLKey::X is read alongside, to show that pressing one key leaves another untouched: "HP-"
    // for the key and "---" for X.
    auto seen = PlayFrames({{{WM_KEYDOWN, Key(key)}}}, [key] {
      return Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, key) + Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, TLKey::X);
    });
    EXPECT_EQ(seen, std::vector<std::string>{"HP----"}) << static_cast<int>(key);
  }
}

TEST(InputState, ShiftCtrlAndAltAreEitherSide) {
  auto shift = [] {
    return Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, TLKey::Shift) +
           Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, TLKey::LeftShift);
  };
  // Shift counts as held while either side is down. In the third frame the left side is released
  // but Shift stays "H--", and only the fourth frame, with both sides up, releases it.
  EXPECT_EQ(PlayFrames({{{WM_KEYDOWN, Key(TLKey::LeftShift)}},
                        {{WM_KEYDOWN, Key(TLKey::RightShift)}},
                        {{WM_KEYUP, Key(TLKey::LeftShift)}},
                        {{WM_KEYUP, Key(TLKey::RightShift)}}},
                       shift),
            (std::vector<std::string>{"HP-HP-", "H--H--", "H----R", "--R---"}));
  auto ctrlAlt = [] {
    return Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, TLKey::Ctrl) +
           Seen(TLKeyHeld, TLKeyPressed, TLKeyReleased, TLKey::Alt);
  };
  // Ctrl and Alt likewise take either side.
  EXPECT_EQ(PlayFrames({{{WM_KEYDOWN, Key(TLKey::RightCtrl)}, {WM_KEYDOWN, Key(TLKey::LeftAlt)}}}, ctrlAlt),
            std::vector<std::string>{"HP-HP-"});
}

TEST(InputState, ButtonsCountEveryPressAndTheWheelAddsTheFramesTurns) {
  auto left = [] { return Seen(TLMouseHeld, TLMousePressed, TLMouseReleased, TLMouseButton::Left); };
  // A double click: its second press comes as a double-click message.
  EXPECT_EQ(PlayFrames({{{WM_LBUTTONDOWN, 0}}, {{WM_LBUTTONUP, 0}}, {{WM_LBUTTONDBLCLK, 0}}, {}, {{WM_LBUTTONUP, 0}}},
                       left),
            (std::vector<std::string>{"HP-", "--R", "HP-", "H--", "--R"}));
  auto buttons = [] {
    return Seen(TLMouseHeld, TLMousePressed, TLMouseReleased, TLMouseButton::Right) +
           Seen(TLMouseHeld, TLMousePressed, TLMouseReleased, TLMouseButton::Middle);
  };
  // Right down and up in one frame reads "-PR". A middle double-click with no down before it still
  // presses and holds the button.
  EXPECT_EQ(PlayFrames({{{WM_RBUTTONDOWN, 0}, {WM_RBUTTONUP, 0}, {WM_MBUTTONDBLCLK, 0}}, {{WM_MBUTTONUP, 0}}}, buttons),
            (std::vector<std::string>{"-PRHP-", "-----R"}));

  struct Case {
    std::vector<int> deltas;
    float notches;
  };
  // Turns of 120 make one notch and add up over a frame: 120 + 240 - 120 = 240 gives 2, and 60
  // gives 0.5. The next frame reads 0.
  for (const Case& c : {Case{{}, 0}, Case{{120, 240, -120}, 2}, Case{{60}, 0.5f}, Case{{-360}, -3}}) {
    std::vector<Message> frame;
    for (int delta : c.deltas) frame.push_back({WM_MOUSEWHEEL, Wheel(delta), 0});
    std::vector<float> wheel;
    // The comma operator records the wheel and hands back an empty string for the unused text.
    PlayFrames({frame, {}}, [&] { return wheel.push_back(TLWheel()), std::string(); });
    EXPECT_EQ(wheel, (std::vector<float>{c.notches, 0})) << c.deltas.size() << " turns";
  }
}

TEST(InputState, TextIsTheFramesCharactersInUtf8WithoutEditingKeys) {
  struct Case {
    const char* what;
    std::vector<Message> frame;
    std::string text;
  };
  // A WM_CHAR with repeat count 2 types its character twice. Code points come out as UTF-8, with
  // WM_UNICHAR carrying those beyond 16 bits. Enter, Backspace, Tab and the C1 control 0x85 are
  // dropped.
  const Case cases[] = {
      {"Latin-1 characters, repeated", {{WM_CHAR, 'a', 2}, {WM_CHAR, 0xE9}}, "aa\xC3\xA9"},
      {"beyond Latin-1", {{WM_UNICHAR, 0x20AC}, {WM_CHAR, 'b'}, {WM_UNICHAR, 0x1F600}}, "\xE2\x82\xAC" "b\xF0\x9F\x98\x80"},
      {"Enter, Backspace, Tab and C1 controls are no text",
       {{WM_CHAR, 13}, {WM_CHAR, 8}, {WM_CHAR, 9}, {WM_CHAR, 0x85}, {WM_CHAR, 'c'}}, "c"},
      {"keys alone type nothing", {{WM_KEYDOWN, Key(TLKey::A)}}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> text = PlayFrames({c.frame, {}}, [] { return std::string(TLTextInput()); });
    // Text lasts only for its frame: the second frame reads empty.
    EXPECT_EQ(text, (std::vector<std::string>{c.text, ""})) << c.what;
  }
}

// The messages arrive with no frame end, so only the reset clears the held key, the held button
// and the text.
TEST(InputState, AResetLetsGoOfEverything) {
  TLInputMessage(WM_KEYDOWN, Key(TLKey::W), 1);
  TLInputMessage(WM_LBUTTONDOWN, 0, 0);
  TLInputMessage(WM_CHAR, 'w', 1);
  TLResetInput();
  EXPECT_FALSE(TLKeyHeld(TLKey::W));
  EXPECT_FALSE(TLKeyPressed(TLKey::W));
  EXPECT_FALSE(TLMouseHeld(TLMouseButton::Left));
  EXPECT_TRUE(TLTextInput().empty());
}

TEST(FrameTime, ComesFromTheClockAtEachFramesStart) {
  struct Frame {
    uint32_t clock;
    double frameSeconds, sinceStart;
  };
  // The clock passes 2^32 milliseconds between the third and the fourth frame.
  const Frame frames[] = {{0xFFFFFFA0u, 0, 0}, {0xFFFFFFB0u, 0.016, 0.016}, {0xFFFFFFC1u, 0.017, 0.033},
                          {0x00000010u, 0.079, 0.112}, {0x00000010u, 0, 0.112}, {0x00002720u, 10, 10.112}};
  // After a reset, the first frame only sets the start, so both times read 0.
  TLResetFrameTime();
  for (const Frame& f : frames) {
    TLStartFrameTime(f.clock);
    EXPECT_DOUBLE_EQ(TLFrameSeconds(), f.frameSeconds) << f.clock;
    EXPECT_DOUBLE_EQ(TLSecondsSinceStart(), f.sinceStart) << f.clock;
  }
  TLResetFrameTime();
  TLStartFrameTime(5000);
  EXPECT_EQ(TLFrameSeconds(), 0);
  EXPECT_EQ(TLSecondsSinceStart(), 0);
}

TEST(FixedStep, TakesTheStepsTheFramesOweUpToItsCap) {
  struct Case {
    const char* what;
    int perSecond, cap;
    std::vector<double> frames;
    std::vector<int> steps;  // per frame
  };
  // At 50 per second a step is 0.02 s. A frame of 0.05 takes 2 steps and leaves 0.01; the next 0.1
  // brings that to 0.11, which takes 5. After a stall, the time beyond the cap is dropped, so 0.01
  // then 0.01 take 0 and then 1.
  const Case cases[] = {
      {"a step a frame at the step's rate", 60, 10, {1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1}},
      {"short frames wait until a step is owed", 60, 10, {0.01, 0.01, 0.01, 0.01}, {0, 1, 0, 1}},
      {"long frames take several", 50, 10, {0.05, 0.1}, {2, 5}},
      {"a stall takes the cap and drops the rest", 60, 10, {2.0, 0.01, 0.01}, {10, 0, 1}},
      {"nothing owed, nothing taken", 60, 10, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    TLFIXEDSTEP step(c.perSecond, c.cap);
    std::vector<int> steps;
    for (double seconds : c.frames) steps.push_back(step.Advance(seconds));
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

TEST(FixedStep, TakeLetsTheCallerStopAndDropForgetsTheTime) {
  // At 10 per second with a cap of 3, a step is 0.1 s.
  TLFIXEDSTEP step(10, 3);
  EXPECT_DOUBLE_EQ(step.StepSeconds(), 0.1);
  step.Add(0.25);
  EXPECT_TRUE(step.Take());
  EXPECT_NEAR(step.OwedSeconds(), 0.15, 1e-12);  // the caller stopped after one step: the rest waits
  // Adding nothing still lets the caller take a step from the time already owed.
  step.Add(0.0);
  EXPECT_TRUE(step.Take());
  EXPECT_FALSE(step.Take());
  EXPECT_NEAR(step.OwedSeconds(), 0.05, 1e-12);
  step.Drop();
  // After Drop, 0.09 is short of one 0.1 step, so nothing is taken.
  EXPECT_EQ(step.Advance(0.09), 0);
  step = TLFIXEDSTEP();  // a fresh value owes nothing
  EXPECT_EQ(step.OwedSeconds(), 0);
  // A default value runs 60 steps a second.
  EXPECT_DOUBLE_EQ(step.StepSeconds(), 1 / 60.0);
}

}  // namespace
