// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLDebugMenu: an on-screen tree of watched variables.
//
// Any code asks for a node by a path such as "Mouse/map" (each component a node, made on first
// use, matched without regard to letter case) and attaches watches to it: a name and the address
// of one of its variables. The tree keeps addresses only, so a watched variable must live as long
// as the menu may be drawn. While visible, the menu draws the tree from its position (the window's
// top-left corner unless SetPosition moves it) every frame, one 10-pixel row per node and per watch, each with its current value. The
// last click handed to the menu opens or closes a node (its box left of the label), flips a bool
// (red or green box) or steps an integer by one (white box: left click -1, right click +1).
#pragma once
#include "engine/common/TLExport.h"

class TL_API TLDEBUGTREENODE {
 public:
  virtual ~TLDEBUGTREENODE() = default;
  // Watches a variable. The same address twice on one node keeps the first watch (whatever its
  // name or type) and gives 1; otherwise the watch, named with at most 79 characters, is added
  // after the node's other watches and the result is their new number. A null name or address is
  // reported and refused (0).
  virtual int Register(const char* name, double* variable) = 0;
  virtual int Register(const char* name, float* variable) = 0;
  virtual int Register(const char* name, unsigned int* variable) = 0;
  virtual int Register(const char* name, int* variable) = 0;
  virtual int Register(const char* name, unsigned long* variable) = 0;
  virtual int Register(const char* name, long* variable) = 0;
  virtual int Register(const char* name, unsigned short* variable) = 0;
  virtual int Register(const char* name, short* variable) = 0;
  virtual int Register(const char* name, unsigned char* variable) = 0;
  virtual int Register(const char* name, char* variable) = 0;
  virtual int Register(const char* name, bool* variable) = 0;
  // Shows the address itself.
  virtual int Register(const char* name, void* variable) = 0;
  // Stops watching the address on this node; an address this node does not watch is reported.
  virtual void Unregister(void* address) = 0;
  // Draws the node's row at (x, y) and, when it is open, its sub-nodes and then its watches,
  // 32 pixels further right, one row below the other.
  virtual void Draw(float x, float y) = 0;
};

class TL_API TLDEBUGMENU {
 public:
  // A new, hidden menu; the caller deletes it.
  static TLDEBUGMENU* Create();
  // The node at the end of path, making the nodes it names as needed; the root for nullptr.
  static TLDEBUGTREENODE* GetOrCreateTreeNode(const char* path);
  // Whether node is in the tree below the root (the root itself is not).
  static bool HasTreeNode(TLDEBUGTREENODE* node);
  // Where every menu draws the root's label from now on, in client-area pixels; (0, 0) at first.
  // The engine core sets it from its DebugMenuPosition key. The root's box lies 10 pixels left
  // of it, so it can be clicked only when x is 10 or more.
  static void SetPosition(float x, float y);

  virtual ~TLDEBUGMENU() = default;
  // Hidden at creation.
  virtual void SetVisible(bool visible) = 0;
  virtual bool IsVisible() = 0;
  // When visible: the whole tree from the position (see SetPosition), the root's label
  // "TLDebugMenu:" on the first row.
  virtual void Draw() = 0;
  // Hands the menu a click (left or right button) at a client-area pixel; it replaces the click
  // waiting before and acts, once, on the box drawn under it, even if the menu is shown later.
  virtual void ClickEvent(float x, float y, bool left) = 0;
};
