// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The debug menu's own classes: the tree node, the watched variable and the menu. The node and
// the watched variable are exported for the tests that walk the tree.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/debugmenu/TLDebugMenu.h"

// A watched variable. The kind (1 to 12) tells the type its address is read as: 1 the address
// itself, 2 bool, 3 char, 4 unsigned char, 5 short, 6 unsigned short, 7 int, 8 unsigned int,
// 9 long, 10 unsigned long, 11 float, 12 double.
class TL_API TLDEBUGVARIABLE {
 public:
  TLDEBUGVARIABLE(const char* name, int32_t kind, void* address);
  virtual ~TLDEBUGVARIABLE() = default;
  virtual void* GetAddress();
  // Draws the watch's row with the value read now; the base class draws nothing.
  virtual void Draw(float x, float y) {}

  char name[80];  // at most 79 characters
  int32_t kind;
  void* address;
};

class TL_API TLDEBUGTREENODEPRIVATE final : public TLDEBUGTREENODE {
 public:
  // An open node without sub-nodes or watches, named with at most 255 characters.
  explicit TLDEBUGTREENODEPRIVATE(std::string_view name);
  // Destroys the watches, then the sub-nodes.
  ~TLDEBUGTREENODEPRIVATE() override;

  int Register(const char* name, double* variable) override;
  int Register(const char* name, float* variable) override;
  int Register(const char* name, unsigned int* variable) override;
  int Register(const char* name, int* variable) override;
  int Register(const char* name, unsigned long* variable) override;
  int Register(const char* name, long* variable) override;
  int Register(const char* name, unsigned short* variable) override;
  int Register(const char* name, short* variable) override;
  int Register(const char* name, unsigned char* variable) override;
  int Register(const char* name, char* variable) override;
  int Register(const char* name, bool* variable) override;
  int Register(const char* name, void* variable) override;
  void Unregister(void* address) override;
  void Draw(float x, float y) override;

  // The first sub-node named component (any letter case), made and added after the others when
  // there is none.
  TLDEBUGTREENODEPRIVATE* GetOrCreateChild(std::string_view component);
  // Whether node is one of the sub-nodes, or below one of them.
  bool HasDescendant(const TLDEBUGTREENODE* node);
  TLDEBUGVARIABLE* FindVariable(const void* address);

  char name[256] = {};  // at most 255 characters
  bool open = true;     // sub-nodes and watches are shown
  TLTemplateList<TLDEBUGTREENODEPRIVATE> children;  // in creation order, owned
  TLTemplateList<TLDEBUGVARIABLE> variables;        // in registration order, owned

 private:
  template <class T>
  int Watch(const char* name, T* variable);
};

class TLDEBUGMENUPRIVATE final : public TLDEBUGMENU {
 public:
  TLDEBUGMENUPRIVATE();
  ~TLDEBUGMENUPRIVATE() override;

  void SetVisible(bool visible) override;
  bool IsVisible() override;
  void Draw() override;
  void ClickEvent(float x, float y, bool left) override;

  bool visible = false;
};
