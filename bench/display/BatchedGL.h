// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The yardstick of the display benchmark: the same scene written straight in OpenGL 3.3 as lean
// as it comes. Every picture in one texture; each frame three interleaved vertex streams (world
// lines, camera-facing world quads, screen quads for the rectangles and the text), each written
// straight into its buffer (mapped with its old storage given up) and drawn in one draw, quads
// as four corners through indices made once; a program of its own for each kind, the lines'
// reading no texture and drawn without blending.
#pragma once
#include <memory>

#include "bench/display/Scene.h"
#include "platform/window/window.h"

class BatchedGL {
 public:
  // A context of its own on the window; the scene's pictures and font made once.
  BatchedGL(platform::WindowHandle window, const Scene& scene);
  ~BatchedGL();
  bool Ready() const;
  void DrawFrame(int frame);

 private:
  struct State;
  std::unique_ptr<State> state;
};
