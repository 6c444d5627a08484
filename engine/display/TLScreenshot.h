// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Pictures of the screen. F12 asks for one; the engine core takes it once the frame is drawn and
// before it is shown, so the picture holds what the player sees, overlays included, and writes it
// as a PNG file named for the date and time to the user's pictures folder (TLPicturesFolder). A
// game that wants to tell the player where it went shows TLScreenshotLine. Both take the time from
// the caller's millisecond clock (the engine core's smoother clock), so a replayed run and a test
// show the line for as long as a live run does.
//
// The room is part of the display library, which owns the device the frame is read from.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

#include "engine/common/TLExport.h"
#include "platform/gpu/device.h"

// Writes the top-left width x height pixels of the device's back buffer to a new PNG file in
// folder (made when missing), named for when; the path written, "" when it could not be (the
// failure's report line is written).
TL_API std::string TLSaveScreenshot(platform::gpu::Device* device, int width, int height, const std::string& folder,
                                    std::time_t when);

// Saves the display's current frame to folder, writes where to the debug output and keeps it for
// TLScreenshotLine, from now (milliseconds) on.
TL_API void TLTakeScreenshot(const std::string& folder, uint32_t now);

// "Screenshot saved to PATH" (or that it could not be) for four seconds after the screenshot
// taken at the millisecond now of the same clock; "" otherwise.
TL_API std::string TLScreenshotLine(uint32_t now);
