// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/debugmenu/TLDebugMenu_Private.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string_view>
#include <strings.h>
#include <type_traits>

#include "engine/common/TLLibraryMain.h"
#include "engine/debugmenu/TLDebugBox.h"
#include "engine/debugmenu/TLDebugMenuTesting.h"
#include "engine/font/TLFont.h"
#include "engine/report/TLReport.h"

__attribute__((constructor)) static void Attach() { TLLibraryAttach("TLDebugMenu"); }
__attribute__((destructor)) static void Detach() { TLLibraryDetach("TLDebugMenu"); }

namespace {

// Copies at most size - 1 characters of text and zero-fills the rest.
template <size_t size>
void CopyName(char (&name)[size], std::string_view text) {
  size_t length = std::min(text.size(), size - 1);
  std::memcpy(name, text.data(), length);
  std::memset(name + length, 0, size - length);
}

// State of the library, shared by every menu object.
TLDEBUGTREENODEPRIVATE root("TLDebugMenu:");
TLFONT* menuFont = nullptr;  // made with the first living menu, deleted with the last
int livingMenus = 0;
struct {
  float x, y;
  bool left;
} click = {-1, -1, true};  // waits until a box under it is drawn, or another click comes
float rowY = 0;            // the y of the next row while the menu is drawn
struct {
  float x, y;
} origin = {0, 0};  // where the root's label is drawn

// The kind number of a watched type.
template <class T>
constexpr int32_t KindOf() {
  if constexpr (std::is_same_v<T, void>) return 1;
  if constexpr (std::is_same_v<T, bool>) return 2;
  if constexpr (std::is_same_v<T, char>) return 3;
  if constexpr (std::is_same_v<T, unsigned char>) return 4;
  if constexpr (std::is_same_v<T, short>) return 5;
  if constexpr (std::is_same_v<T, unsigned short>) return 6;
  if constexpr (std::is_same_v<T, int>) return 7;
  if constexpr (std::is_same_v<T, unsigned int>) return 8;
  if constexpr (std::is_same_v<T, long>) return 9;
  if constexpr (std::is_same_v<T, unsigned long>) return 10;
  if constexpr (std::is_same_v<T, float>) return 11;
  if constexpr (std::is_same_v<T, double>) return 12;
}

// The text of a watch: its name and the variable read with its own width and signedness.
void PrintWatch(float x, float y, const char* name, void* variable) {
  menuFont->PrintFormat(x, y, "%s: 0x%.8" PRIxPTR, name, reinterpret_cast<uintptr_t>(variable));
}
void PrintWatch(float x, float y, const char* name, bool* variable) {
  // The byte itself: a bool set through other means may hold any value.
  menuFont->PrintFormat(x, y, "%s: %d", name, *reinterpret_cast<unsigned char*>(variable));
}
void PrintWatch(float x, float y, const char* name, char* variable) {
  menuFont->PrintFormat(x, y, "%s: %d", name, static_cast<signed char>(*variable));
}
template <class T>
  requires(std::is_integral_v<T> && sizeof(T) < sizeof(int))
void PrintWatch(float x, float y, const char* name, T* variable) {
  menuFont->PrintFormat(x, y, "%s: %d", name, int{*variable});
}
void PrintWatch(float x, float y, const char* name, int* variable) {
  menuFont->PrintFormat(x, y, "%s: %d", name, *variable);
}
void PrintWatch(float x, float y, const char* name, unsigned int* variable) {
  menuFont->PrintFormat(x, y, "%s: %u", name, *variable);
}
void PrintWatch(float x, float y, const char* name, long* variable) {
  menuFont->PrintFormat(x, y, "%s: %ld", name, *variable);
}
void PrintWatch(float x, float y, const char* name, unsigned long* variable) {
  menuFont->PrintFormat(x, y, "%s: %lu", name, *variable);
}
template <class T>
  requires std::is_floating_point_v<T>
void PrintWatch(float x, float y, const char* name, T* variable) {
  menuFont->PrintFormat(x, y, "%s: %.5f", name, double{*variable});
}

// The box of a bool: red while it holds 0, green otherwise; a click sets it to 1 from 0, else 0.
void ToggleBox(float x, float y, bool* variable) {
  auto* byte = reinterpret_cast<unsigned char*>(variable);
  TLDebugBoxOutline(x, y, *byte ? TLCOLOR4(0, 255, 0, 255) : TLCOLOR4(255, 0, 0, 255));
  if (!TLDebugBoxHit(x, y, click.x, click.y)) return;
  *byte = *byte == 0 ? 1 : 0;
  click.x = click.y = -1;
}

// The white box of an integer: a left click takes 1 from it, a right click adds 1; values wrap.
template <class T>
void StepperBox(float x, float y, T* variable) {
  const TLCOLOR4 white(255, 255, 255, 255);
  TLDebugBoxOutline(x, y, white);
  TLDebugLine(x, y, x + 9, y + 9, white);
  if (!TLDebugBoxHit(x, y, click.x, click.y)) return;
  using Unsigned = std::make_unsigned_t<T>;
  *variable = static_cast<T>(static_cast<Unsigned>(*variable) + (click.left ? Unsigned(-1) : Unsigned(1)));
  click.x = click.y = -1;
}

template <class T>
class TLDEBUGWATCH final : public TLDEBUGVARIABLE {
 public:
  static constexpr int32_t watchKind = KindOf<T>();

  TLDEBUGWATCH(const char* name, T* variable) : TLDEBUGVARIABLE(name, watchKind, variable) {}

  // The control (when the kind has one) takes the square from (x, y + 4) to (x + 8, y + 12) and
  // moves the text 12 pixels right.
  void Draw(float x, float y) override {
    T* variable = static_cast<T*>(address);
    float textX = x;
    if constexpr (watchKind == 2) {
      ToggleBox(x, y + 4, variable);
      textX += 12;
    } else if constexpr (watchKind == 3 || watchKind == 4 || watchKind == 7 || watchKind == 9) {
      StepperBox(x, y + 4, variable);
      textX += 12;
    }
    if (menuFont) PrintWatch(textX, rowY, name, variable);
    rowY += 10;
  }
};

}  // namespace

TLDEBUGVARIABLE::TLDEBUGVARIABLE(const char* name, int32_t kind, void* address)
    : kind(kind), address(address) {
  CopyName(this->name, name);
}

void* TLDEBUGVARIABLE::GetAddress() { return address; }

TLDEBUGTREENODEPRIVATE::TLDEBUGTREENODEPRIVATE(std::string_view name) { CopyName(this->name, name); }

TLDEBUGTREENODEPRIVATE::~TLDEBUGTREENODEPRIVATE() {
  variables.DeleteAll();
  children.DeleteAll();
}

template <class T>
int TLDEBUGTREENODEPRIVATE::Watch(const char* name, T* variable) {
  if (TL_NULL_TEXT(name, "[TLDebugMenu] NULL name refused by Register")) return 0;
  if (!variable) {
    TL_REPORT(1, "variable == NULL", "[TLDebugMenu] NULL variable refused by Register");
    return 0;
  }
  if (FindVariable(variable)) return 1;
  variables.AddTail(new TLDEBUGWATCH<T>(name, variable));
  return variables.Count;
}

int TLDEBUGTREENODEPRIVATE::Register(const char* name, double* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, float* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, unsigned int* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, int* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, unsigned long* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, long* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, unsigned short* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, short* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, unsigned char* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, char* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, bool* variable) { return Watch(name, variable); }
int TLDEBUGTREENODEPRIVATE::Register(const char* name, void* variable) { return Watch(name, variable); }

void TLDEBUGTREENODEPRIVATE::Unregister(void* address) {
  TLDEBUGVARIABLE* variable = FindVariable(address);
  if (!variable) {
    TL_REPORT(1, "true", "[TLDebugMenu] Trying to unregister a variable not previously registered");
    return;
  }
  variables.Delete(variable);
}

// The box lies 10 pixels left of the label; the root's, at x = -10, is off the window.
void TLDEBUGTREENODEPRIVATE::Draw(float x, float y) {
  TLDebugFoldBox(x - 10, rowY + 3, open, click.x, click.y);
  if (menuFont) menuFont->Print(x, y, name);
  rowY += 10;
  if (!open) return;
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child))
    child->object->Draw(x + 32, rowY);
  for (auto* variable = variables.GetNext(nullptr); variable; variable = variables.GetNext(variable))
    variable->object->Draw(x + 32, rowY);
}

TLDEBUGTREENODEPRIVATE* TLDEBUGTREENODEPRIVATE::GetOrCreateChild(std::string_view component) {
  // Compared as it would be stored, so that a long component finds the node it made before.
  component = component.substr(0, sizeof name - 1);
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child)) {
    const char* childName = child->object->name;
    if (strncasecmp(childName, component.data(), component.size()) == 0 && childName[component.size()] == '\0')
      return child->object;
  }
  auto* child = new TLDEBUGTREENODEPRIVATE(component);
  children.AddTail(child);
  return child;
}

bool TLDEBUGTREENODEPRIVATE::HasDescendant(const TLDEBUGTREENODE* node) {
  for (auto* child = children.GetNext(nullptr); child; child = children.GetNext(child))
    if (child->object == node || child->object->HasDescendant(node)) return true;
  return false;
}

TLDEBUGVARIABLE* TLDEBUGTREENODEPRIVATE::FindVariable(const void* address) {
  for (auto* variable = variables.GetNext(nullptr); variable; variable = variables.GetNext(variable))
    if (variable->object->GetAddress() == address) return variable->object;
  return nullptr;
}

TLDEBUGMENU* TLDEBUGMENU::Create() { return new TLDEBUGMENUPRIVATE; }

TLDEBUGTREENODE* TLDEBUGMENU::GetOrCreateTreeNode(const char* path) {
  if (!path) return &root;
  TLDEBUGTREENODEPRIVATE* node = &root;
  for (;;) {
    const char* slash = std::strchr(path, '/');
    if (!slash) return node->GetOrCreateChild(path);
    node = node->GetOrCreateChild(std::string_view(path, slash - path));
    path = slash + 1;
  }
}

bool TLDEBUGMENU::HasTreeNode(TLDEBUGTREENODE* node) { return root.children.Count > 0 && root.HasDescendant(node); }

TLDEBUGMENUPRIVATE::TLDEBUGMENUPRIVATE() {
  if (livingMenus++ > 0) return;
  menuFont = TLFONT::Create();
  menuFont->Setup("Verdana", 8);
  menuFont->SetOption(true);
}

TLDEBUGMENUPRIVATE::~TLDEBUGMENUPRIVATE() {
  if (--livingMenus > 0) return;
  delete menuFont;
  menuFont = nullptr;
}

void TLDEBUGMENUPRIVATE::SetVisible(bool visible) { this->visible = visible; }

bool TLDEBUGMENUPRIVATE::IsVisible() { return visible; }

void TLDEBUGMENUPRIVATE::Draw() {
  if (!visible) return;
  rowY = origin.y;
  root.Draw(origin.x, origin.y);
}

void TLDEBUGMENU::SetPosition(float x, float y) { origin = {x, y}; }

void TLDEBUGMENUPRIVATE::ClickEvent(float x, float y, bool left) { click = {x, y, left}; }

TLFONT* TLDebugMenuSetFont(TLFONT* font) {
  TLFONT* before = menuFont;
  menuFont = font;
  return before;
}

void TLDebugMenuClearTree() { root.children.DeleteAll(); }
