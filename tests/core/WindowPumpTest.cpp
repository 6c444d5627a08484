#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/window/window.h"

namespace {

std::vector<platform::Message> received;

intptr_t Record(platform::WindowHandle window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  received.push_back({window, id, wParam, lParam});
  return 0;
}

class WindowPumpTest : public testing::Test {
 protected:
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
    Drain();
  }
  // Translates everything pending and dispatches it.
  std::vector<platform::Message> Drain() {
    received.clear();
    platform::Message message;
    while (platform::PeekMessage(&message)) {
      if (platform::GetMessage(&message)) platform::DispatchMessage(message);
      else received.push_back(message);
    }
    return received;
  }
  uint32_t Id() { return SDL_GetWindowID(static_cast<SDL_Window*>(platform::NativeWindow(window))); }
  static inline platform::WindowHandle window = nullptr;
};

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

TEST_F(WindowPumpTest, TextBecomesLatin1Characters) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  event.text.windowID = Id();
  std::strcpy(event.text.text, "a\xC3\xA9\xE2\x82\xAC" "b");  // a, e acute, euro sign, b
  SDL_PushEvent(&event);
  std::vector<uintptr_t> chars;
  for (const auto& m : Drain())
    if (m.id == WM_CHAR) {
      chars.push_back(m.wParam);
      EXPECT_EQ(m.lParam & 0xFFFF, 1);
    }
  EXPECT_EQ(chars, (std::vector<uintptr_t>{'a', 0xE9, 'b'}));
}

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
