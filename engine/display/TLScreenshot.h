// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Pictures of the screen. F12 asks for one; the engine core takes it once the frame is drawn and
// before it is shown, so the picture holds what the player sees, overlays included. The frame is
// read back at once; a worker thread encodes it and writes it as a PNG file named for the date and
// time to the user's pictures folder (TLPicturesFolder), so a picture costs the frame only its
// read-back. What became of each picture ("Screenshot saved to PATH", or why it could not be) is
// told on the debug output and kept for the engine's notice on the HUD (TLEngineNotice).
//
// The room is part of the display library, which owns the device the frame is read from.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/common/TLExport.h"
#include "platform/gpu/device.h"

// Writes the top-left width x height pixels of the device's back buffer to a new PNG file in
// folder (made when missing), named for when, never over another file; the path written, "" when
// it could not be (the failure's report line is written, *why says why when given).
TL_API std::string TLSaveScreenshot(platform::gpu::Device* device, int width, int height, const std::string& folder,
                                    std::time_t when, std::string* why = nullptr);

// Reads the display's current frame and hands it to the worker, which writes it to folder as
// TLSaveScreenshot does. Each call gives a file of its own.
TL_API void TLTakeScreenshot(const std::string& folder, std::time_t when);

// The lines of the pictures finished since the last call, oldest first: "Screenshot saved to
// PATH", or "Screenshot could not be saved: WHY".
TL_API std::vector<std::string> TLScreenshotsDone();

// Waits until every picture asked for is written (or has failed).
TL_API void TLFinishScreenshots();
