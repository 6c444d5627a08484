// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The display's graphics device, for the engine libraries that draw through it (TLFont) and for
// tests. Resources made on it are given back with platform::gpu::Release, which stays safe once
// the display is gone.
#pragma once
#include "engine/common/TLExport.h"
#include "platform/gpu/device.h"

// The device of the living display; nullptr when there is no display or it has no device.
TL_API platform::gpu::Device* TLDisplayDevice();
