// The yardstick of the display benchmark: the same scene written straight in OpenGL 3.3, every
// frame's vertices built on the CPU and sent in one buffer, one draw per kind and picture.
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
