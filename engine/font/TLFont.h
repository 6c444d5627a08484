// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLFont: draws text on the display in window pixels, (x, y) being the top-left of the text.
// Text is drawn during the frame, before the display's EndScene (it needs no BeginScene: it does
// not use the camera), on top of what was drawn before. Several fonts may exist at once.
//
// A size-10 font takes about 8 pixels a character and 12 pixels a line (its em is 1.2 x size
// pixels). A new line character starts a new line below the first. Characters are 8-bit
// Latin-1, except in PrintUTF8. A null face, text or format is reported and refused: nothing is drawn, sizes are 0.
#pragma once
#include "engine/common/TLExport.h"
#include "engine/display/TLDisplay.h"

class TL_API TLFONT {
 public:
  // A new font; the caller owns it and makes it ready with Setup.
  static TLFONT* Create();

  virtual ~TLFONT() = default;
  // Chooses the face (the installed face that best matches the name: DejaVu Sans stands in for
  // Verdana) and the size. A face that cannot be read leaves the font drawing nothing.
  virtual void Setup(const char* face, int size) = 0;
  // The colour of the text; opaque white at first.
  virtual void SetColor(TLCOLOR4 color) = 0;
  virtual TLCOLOR4 GetColor() = 0;
  // Width in pixels of the text's widest line, and the height of its lines together.
  virtual float GetTextWidth(const char* text) = 0;
  virtual float GetTextHeight(const char* text) = 0;
  // Pixels from one line to the next.
  virtual float GetLineHeight() = 0;
  virtual int GetSize() = 0;
  // The family of the face found by Setup ("" before).
  virtual const char* GetFaceName() = 0;
  // Whether Setup found a face.
  virtual bool IsReady() = 0;
  // true: every text gets a one-pixel shadow below and to the right of it, so that it stays
  // readable over the map (the debug menu and the profiler ask for it).
  virtual void SetOption(bool option) = 0;
  virtual bool GetOption() = 0;
  // The shadow's colour; opaque black at first.
  virtual void SetShadowColor(TLCOLOR4 color) = 0;
  // Draws text whose lines are centred on x.
  virtual void PrintCentered(float x, float y, const char* text) = 0;
  // Draws printf-formatted text (cut at 1023 characters).
  virtual void PrintFormat(float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5))) = 0;
  // Draws text as it is.
  virtual void Print(float x, float y, const char* text) = 0;
  // Draws UTF-8 text as it is. Beyond Latin-1 the font has the characters of Latin Extended-A,
  // Greek, Cyrillic, general punctuation, currency signs (the euro), letterlike symbols and
  // arrows that its face has; any other character, and a malformed byte, shows as "?".
  virtual void PrintUTF8(float x, float y, const char* text) = 0;
};
