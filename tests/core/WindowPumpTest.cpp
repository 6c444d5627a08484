// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/window/window.h"

namespace {

// Messages the procedure received, plus any Drain could not dispatch; global because Record is a
// plain function.
std::vector<platform::Message> received;

// Window procedure for every window in these tests: records the message and returns 0.
intptr_t Record(platform::WindowHandle window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  received.push_back({window, id, wParam, lParam});
  return 0;
}

class WindowPumpTest : public testing::Test {
 protected:
  // One 320 x 200 window serves the whole suite; the resize test depends on that size.
  static void SetUpTestSuite() {
    platform::WindowDescription description;
    description.title = "pump";
    description.procedure = Record;
    description.width = 320;
    description.height = 200;
    window = platform::CreateWindow(description);
  }
  void SetUp() override {
    ASSERT_NE(window, nullptr);
    // Discards messages left by window creation or by an earlier test.
    Drain();
  }
  // Translates everything pending and dispatches it.
  std::vector<platform::Message> Drain() {
    received.clear();
    platform::Message message;
    while (platform::PeekMessage(&message)) {
      // A message for which GetMessage returns false is not dispatched, so Drain records it
      // itself; the close test shows WM_QUIT arriving this way.
      if (platform::GetMessage(&message)) platform::DispatchMessage(message);
      else received.push_back(message);
    }
    return received;
  }
  // The SDL id of the native window, so that pushed SDL events are addressed to this window.
  uint32_t Id() { return SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(window))); }
  static inline platform::WindowHandle window = nullptr;
};

// CreateWindow dispatches WM_CREATE and then WM_SIZE before it returns; lParam packs the width in
// the low 16 bits and the height above, 100 | (50 << 16).
TEST_F(WindowPumpTest, CreationSendsCreateAndSize) {
  platform::WindowDescription description;
  description.procedure = Record;
  description.width = 100;
  description.height = 50;
  received.clear();
  ASSERT_NE(platform::CreateWindow(description), nullptr);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].id, WM_CREATE);
  EXPECT_EQ(received[1].id, WM_SIZE);
  EXPECT_EQ(received[1].lParam, 100 | (50 << 16));
}

// The test expects code points up to 0xFF as WM_CHAR and larger ones as WM_UNICHAR, with invalid
// bytes dropped, and the low 16 bits of each lParam equal to 1.
TEST_F(WindowPumpTest, TextBecomesLatin1CharactersAndCodePointsBeyond) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = Id();
  // a, e acute, euro sign, b, a face (four bytes), then bytes that make no character: a lone
  // continuation byte, an overlong slash, a surrogate, and a sequence cut by c.
  std::strcpy(event.text.text, "a\xC3\xA9\xE2\x82\xAC" "b\xF0\x9F\x98\x80\x80\xC0\xAF\xED\xA0\x80\xE2\x82" "c");
  SDL_PushEvent(&event);
  std::vector<std::pair<uint32_t, uintptr_t>> chars;
  for (const auto& m : Drain())
    if (m.id == WM_CHAR || m.id == WM_UNICHAR) {
      chars.emplace_back(m.id, m.wParam);
      EXPECT_EQ(m.lParam & 0xFFFF, 1);
    }
  EXPECT_EQ(chars, (std::vector<std::pair<uint32_t, uintptr_t>>{{WM_CHAR, 'a'}, {WM_CHAR, 0xE9}, {WM_UNICHAR, 0x20AC},
                                                                {WM_CHAR, 'b'}, {WM_UNICHAR, 0x1F600}, {WM_CHAR, 'c'}}));
}

// For each key a down and an up are pushed together and must come back as WM_KEYDOWN and WM_KEYUP
// with the table's wParam; letters map to capitals and digits to themselves.
TEST_F(WindowPumpTest, KeysGoUpAsTheyWentDown) {
  struct Case {
    SDL_Keycode key;
    uintptr_t virtualKey;
  };
  const Case cases[] = {{SDLK_HOME, 0x24},   {SDLK_END, 0x23},     {SDLK_PAGEUP, 0x21}, {SDLK_PAGEDOWN, 0x22},
                        {SDLK_INSERT, 0x2D}, {SDLK_DELETE, 0x2E},  {SDLK_LEFT, 0x25},   {SDLK_q, 'Q'},
                        {SDLK_7, '7'},       {SDLK_KP_7, 0x67},    {SDLK_KP_0, 0x60},   {SDLK_F5, 0x74},
                        {SDLK_LSHIFT, 0xA0}, {SDLK_RCTRL, 0xA3},   {SDLK_LALT, 0xA4},   {SDLK_SPACE, 0x20}};
  for (const Case& c : cases) {
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.windowID = Id();
      event.key.keysym.sym = c.key;
      SDL_PushEvent(&event);
    }
    std::vector<std::pair<uint32_t, uintptr_t>> got;
    for (const auto& m : Drain()) got.emplace_back(m.id, m.wParam);
    EXPECT_EQ(got, (std::vector<std::pair<uint32_t, uintptr_t>>{{WM_KEYDOWN, c.virtualKey}, {WM_KEYUP, c.virtualKey}}))
        << SDL_GetKeyName(c.key);
  }
}

// Escape gives only a key down, while Return, Backspace and Tab also give a WM_CHAR carrying the
// same code.
TEST_F(WindowPumpTest, KeysBecomeKeyDownsAndControlCharacters) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE, SDLK_TAB}) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = Id();
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }
  std::vector<std::pair<uint32_t, uintptr_t>> got;
  for (const auto& m : Drain()) got.emplace_back(m.id, m.wParam);
  EXPECT_EQ(got, (std::vector<std::pair<uint32_t, uintptr_t>>{{WM_KEYDOWN, 27},
                                                              {WM_KEYDOWN, 13}, {WM_CHAR, 13},
                                                              {WM_KEYDOWN, 8}, {WM_CHAR, 8},
                                                              {WM_KEYDOWN, 9}, {WM_CHAR, 9}}));
}

// A press with clicks 2 becomes WM_LBUTTONDBLCLK instead of a second down; a wheel y of -2 becomes
// -240 in the high word of wParam, 120 per step.
TEST_F(WindowPumpTest, SecondClickIsADoubleClickAndWheelCountsIn120s) {
  for (uint8_t clicks : {1, 2}) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = Id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = clicks;
    event.button.x = 7;
    event.button.y = 9;
    SDL_PushEvent(&event);
  }
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = Id();
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  auto got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].id, WM_LBUTTONDOWN);
  EXPECT_EQ(got[0].lParam, 7 | (9 << 16));
  EXPECT_EQ(got[1].id, WM_LBUTTONDBLCLK);
  EXPECT_EQ(got[2].id, WM_MOUSEWHEEL);
  EXPECT_EQ(static_cast<int16_t>(got[2].wParam >> 16), -240);
}

// Trace for the fixed frame: window 640 x 400, frame 320 x 200, so (320, 201) becomes (160, 100)
// with the half rounded down, and x 639 becomes 319. A following frame is 640 x 400 and takes the
// points unchanged.
TEST_F(WindowPumpTest, PointsOfAResizedWindowComeInFramePixels) {
  // The window is made 320 x 200 and made twice as large. A frame that keeps its first size is
  // shown scaled: the points come halved; a frame that follows the window takes them as they are.
  struct Case {
    bool follows;
    int frameWidth, frameHeight;
    intptr_t moved, pressed;
  };
  for (const Case& c : {Case{false, 320, 200, 160 | (100 << 16), 319}, Case{true, 640, 400, 320 | (201 << 16), 639}}) {
    ASSERT_TRUE(platform::SetFrameFollowsWindow(window, c.follows));
    ASSERT_TRUE(platform::SetClientSize(window, 640, 400));
    int frameWidth = 0, frameHeight = 0;
    ASSERT_TRUE(platform::GetFrameSize(window, &frameWidth, &frameHeight));
    EXPECT_EQ(std::make_pair(frameWidth, frameHeight), std::make_pair(c.frameWidth, c.frameHeight)) << c.follows;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = Id();
    motion.motion.x = 320;
    motion.motion.y = 201;
    SDL_PushEvent(&motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = Id();
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = 639;
    press.button.y = 0;
    SDL_PushEvent(&press);
    auto got = Drain();
    // Restores the 320 x 200 window with a fixed frame for the next case and later tests; the
    // Drain after it drops the resulting messages.
    platform::SetClientSize(window, 320, 200);
    platform::SetFrameFollowsWindow(window, false);
    Drain();
    std::vector<std::pair<uint32_t, intptr_t>> points;
    for (const auto& m : got)
      if (m.id != WM_SIZE) points.emplace_back(m.id, m.lParam);
    EXPECT_EQ(points, (std::vector<std::pair<uint32_t, intptr_t>>{{WM_MOUSEMOVE, c.moved}, {WM_RBUTTONDOWN, c.pressed}}))
        << c.follows;
  }
}

// F11, and Enter or keypad Enter held with either Alt, toggle full screen and produce neither
// WM_KEYDOWN nor WM_CHAR; the last F11 leaves the window windowed again.
TEST_F(WindowPumpTest, F11AndAltEnterToggleFullScreenAndReachNoProcedure) {
  auto press = [this](SDL_Keycode key, uint16_t mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = Id();
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    std::vector<uint32_t> ids;
    for (const auto& m : Drain())
      if (m.id == WM_KEYDOWN || m.id == WM_CHAR) ids.push_back(m.id);
    return ids;
  };
  EXPECT_TRUE(press(SDLK_F11, KMOD_NONE).empty());
  EXPECT_TRUE(platform::IsFullscreen(window));
  EXPECT_TRUE(press(SDLK_RETURN, KMOD_LALT).empty());
  EXPECT_FALSE(platform::IsFullscreen(window));
  EXPECT_TRUE(press(SDLK_KP_ENTER, KMOD_RALT).empty());
  EXPECT_TRUE(platform::IsFullscreen(window));
  EXPECT_TRUE(press(SDLK_F11, KMOD_NONE).empty());
  EXPECT_FALSE(platform::IsFullscreen(window));
}

// Window points and the frame pixels under them, for a frame of 800 x 600.
TEST(WindowToFrameTest, ScalesAndKeepsBarsToTheEdge) {
  struct Case {
    int windowWidth, windowHeight, x, y, frameX, frameY;
  };
  // Worked cases: at 1200 x 900 the scale is 1.5, so 600 becomes 400. At 400 x 300 the scale is
  // 0.5, so 200 becomes 400. At 1600 x 600 the frame covers x 400 to 1199, so 100 clamps to 0 and
  // 1500 to 799. At 800 x 1200, y 100 clamps to 0 and 1100 to 599.
  const Case cases[] = {
      {800, 600, 0, 0, 0, 0},        {800, 600, 799, 599, 799, 599},  // the frame's own size
      {1200, 900, 600, 450, 400, 300}, {1200, 900, 1199, 899, 799, 599},  // larger, same shape
      {400, 300, 200, 150, 400, 300},                                      // smaller
      // Wider: bars of 400 left and right.
      {1600, 600, 400, 0, 0, 0},     {1600, 600, 1199, 599, 799, 599}, {1600, 600, 100, 300, 0, 300},
      {1600, 600, 1500, 300, 799, 300},
      // Taller: bars of 300 above and below.
      {800, 1200, 400, 300, 400, 0}, {800, 1200, 400, 100, 400, 0},     {800, 1200, 400, 1100, 400, 599},
      {800, 600, -5, 700, 0, 599},                                         // outside the window
  };
  for (const Case& c : cases) {
    int frameX = -1, frameY = -1;
    // Arguments: the window point, the frame size, the window size, then the two outputs.
    platform::WindowToFrame(c.x, c.y, 800, 600, c.windowWidth, c.windowHeight, &frameX, &frameY);
    EXPECT_EQ(frameX, c.frameX) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << ", " << c.y;
    EXPECT_EQ(frameY, c.frameY) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << ", " << c.y;
  }
}

// Worked cases: 1920 x 1080 fits 1440 x 1080, centred at x = (1920 - 1440) / 2 = 240. 800 x 1000
// fits 800 x 600 at y 200. At 801 x 600 the one spare pixel rounds down to an offset of 0.
TEST(FitFrameTest, CentresTheLargestRectangleOfTheFramesShape) {
  struct Case {
    int areaWidth, areaHeight;
    platform::Rect shown;
  };
  const Case cases[] = {{800, 600, {0, 0, 800, 600}},     {1024, 768, {0, 0, 1024, 768}},
                        {1920, 1080, {240, 0, 1440, 1080}}, {800, 1000, {0, 200, 800, 600}},
                        {801, 600, {0, 0, 800, 600}}};
  for (const Case& c : cases) {
    platform::Rect shown = platform::FitFrame(800, 600, c.areaWidth, c.areaHeight);
    EXPECT_EQ(std::vector<int>({shown.x, shown.y, shown.width, shown.height}),
              std::vector<int>({c.shown.x, c.shown.y, c.shown.width, c.shown.height}))
        << c.areaWidth << "x" << c.areaHeight;
  }
}

// The close event is dispatched as WM_DESTROY for this window, and the quit event comes back as
// WM_QUIT through the undispatched branch of Drain.
TEST_F(WindowPumpTest, CloseButtonDestroysAndQuitEndsGetMessage) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.windowID = Id();
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  auto got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, WM_DESTROY);
  EXPECT_EQ(got[0].window, window);
  EXPECT_EQ(got[1].id, WM_QUIT);
}

}  // namespace
