// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The yardstick of the display benchmark: the same scene written straight in OpenGL 3.3 as lean
// as it comes: every picture in one texture, and each frame three interleaved vertex streams
// (world lines, world triangles, screen triangles) built on the CPU, each sent in one upload and
// drawn in one draw.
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
