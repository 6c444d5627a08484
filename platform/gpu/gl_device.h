// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The OpenGL 3.3 core device on the program's window: an SDL2 context, functions through
// libepoxy, and small shader programs standing in for the fixed-function stage 0, one for each
// combination of its operations and arguments.
//
// Draws that share their texture and states are gathered into one batch and reach the GPU as
// one draw. Each draw's vertices are brought to clip space on the CPU as they arrive (world
// vertices through their own world transform, lit ones coloured ambient x diffuse), so draws
// with different transforms still share a batch. The batch is sent on a state or texture
// change, when it is full, before a clear or a read, and at the end of the scene.
//
// The frame has the window's frame size (platform::GetFrameSize), taken at each clear: the size
// the window was made with, or the window's own while the frame follows the window. While the
// window has the frame's size the frame is drawn straight into it; while it has another, into a
// frame buffer of the frame's size that is shown scaled to the window.
#pragma once
#include "platform/gpu/device.h"
#include "platform/window/window.h"

namespace platform::gpu {

// A device drawing into the window's client area; nullptr, with a line on the debug output,
// when no OpenGL 3.3 core context can be made on it.
Device* CreateOpenGLDevice(WindowHandle window);

}  // namespace platform::gpu
