// Pictures of the screen. F12 asks for one; the engine core takes it once the frame is drawn and
// before it is shown, so the picture holds what the player sees, overlays included, and writes it
// as a PNG file named for the date and time to the user's pictures folder (TLPicturesFolder). A
// game that wants to tell the player where it went shows TLScreenshotLine.
//
// The room is part of the display library, which owns the device the frame is read from.
#pragma once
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
// TLScreenshotLine.
TL_API void TLTakeScreenshot(const std::string& folder);

// "Screenshot saved to PATH" (or why it was not) for a few seconds after a screenshot; "" otherwise.
TL_API std::string TLScreenshotLine();
