// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What tests use to draw without a GPU: displays made from now on get their device from maker
// (the recording device, for example) instead of making an OpenGL device. nullptr restores the
// OpenGL device.
#pragma once
#include "engine/common/TLExport.h"
#include "platform/gpu/device.h"
#include "platform/window/window.h"

using TLDisplayDeviceMaker = platform::gpu::Device* (*)(platform::WindowHandle window);

TL_API void TLDisplaySetDeviceMaker(TLDisplayDeviceMaker maker);
