// TLFont: draws text on the display in window pixels, (x, y) being the top-left of the text.
// Text is drawn during the frame, between BeginScene and EndScene, on top of what was drawn
// before. Several fonts may exist at once.
#pragma once
#include "engine/core/TLExport.h"

class TL_API TLFONT {
 public:
  // A new font; the caller owns it and makes it ready with Setup.
  static TLFONT* Create();

  virtual ~TLFONT() = default;
  // Chooses the face (matched to an installed font) and the size in points.
  virtual void Setup(const char* face, int size) = 0;
  // The compact style the debug menu and the profiler ask for.
  virtual void SetOption(bool option) = 0;
  // Draws printf-formatted text.
  virtual void PrintFormat(float x, float y, const char* format, ...)
      __attribute__((format(printf, 4, 5))) = 0;
  // Draws text as it is.
  virtual void Print(float x, float y, const char* text) = 0;
};
