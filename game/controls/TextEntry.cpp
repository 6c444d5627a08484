#include "game/controls/TextEntry.h"

#include "game/controls/Menus.h"
#include "game/play/Elections.h"
#include "game/world/SaveLoad.h"

bool textEntry;
std::string editText;

namespace {

constexpr int keyBackspace = 8;

// The entry open is for a level field: its text may not hold a field or line separator.
bool levelFieldEntry;

}  // namespace

bool TextEntered(int menu, int command, const std::string& prefill, bool levelField) {
  if (!editText.empty()) return true;
  textEntry = true;
  levelFieldEntry = levelField;
  pendingCommand[menu] = command;
  editText = prefill;
  return false;
}

bool FileNameEntered(int menu, int command) {
  TogglePause();
  return TextEntered(menu, command, lastFileName);
}

std::string TakeEnteredText() {
  std::string text = editText;
  editText.clear();
  return text;
}

void EditText(int key) {
  if (levelFieldEntry && (key == ';' || key == '\n')) return;
  if (key == keyBackspace) {
    if (!editText.empty()) editText.pop_back();
  } else {
    editText += static_cast<char>(key);
  }
}

void EndTextEntry() { textEntry = levelFieldEntry = false; }

void ResetTextEntry() {
  EndTextEntry();
  editText.clear();
}
