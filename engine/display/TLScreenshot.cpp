// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLScreenshot.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/display/TLDisplay.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/report/TLReport.h"
#include "platform/debug/debug.h"
#include "platform/files/files.h"
#include "platform/gpu/picture.h"

namespace {

// A frame read back, waiting to be written.
struct Shot {
  // The pixels as read from the device, one 0xAARRGGBB word each, width x height of them.
  std::vector<uint32_t> argb;
  int width = 0, height = 0;
  std::string folder;
  // The time the file is named for, given by the caller rather than taken when the worker writes.
  std::time_t when = 0;
};

// The device's 0xAARRGGBB pixels as an opaque picture (the back buffer's alpha means nothing on screen).
platform::gpu::Picture OpaquePicture(const std::vector<uint32_t>& argb, int width, int height) {
  platform::gpu::Picture picture{static_cast<uint32_t>(width), static_cast<uint32_t>(height), {}};
  picture.rgba.reserve(argb.size() * 4);
  // Example: 0x80FF8000 becomes the bytes FF, 80, 00, FF. Red, green and blue come from the low
  // three bytes, and alpha is forced opaque.
  for (uint32_t pixel : argb) picture.rgba.insert(picture.rgba.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255});
  return picture;
}

// Reads the frame into the shot; false after the failure's report line.
bool ReadFrame(platform::gpu::Device* device, Shot* shot) {
  // Negative sizes count as 0, so a width of -5 gives an empty buffer, and the read is then
  // refused with the report.
  shot->argb.resize(static_cast<size_t>(std::max(shot->width, 0)) * std::max(shot->height, 0));
  if (device && shot->width > 0 && shot->height > 0 &&
      device->ReadPixels(0, 0, shot->width, shot->height, shot->argb.data()) == 0)
    return true;
  TL_REPORT_LINE(1, "ReadPixels failed", "[Screenshot] The frame could not be read");
  return false;
}

// Encodes and writes the shot: the path, or "" after the failure's report line with *why.
std::string WriteShot(const Shot& shot, std::string* why) {
  // An empty encoding is treated as running out of memory.
  std::string bytes = platform::gpu::EncodePng(OpaquePicture(shot.argb, shot.width, shot.height));
  std::error_code error = bytes.empty() ? std::make_error_code(std::errc::not_enough_memory) : std::error_code();
  std::string path;
  // A missing folder is reported ahead of an encoding failure. The file is written only when
  // encoding worked, and why gets the error of whichever step failed.
  if (shot.folder.empty())
    *why = "no folder for pictures (no home folder)";
  else if (!error && !(error = platform::WriteNewFile(platform::DatedName(shot.folder, "screenshot", shot.when, ".png"), bytes, &path)))
    return path;
  else
    *why = shot.folder + ": " + error.message();
  TL_REPORT_LINE(1, "WriteNewFile failed", "[Screenshot] The picture file could not be written");
  return "";
}

std::string Line(const std::string& path, const std::string& why) {
  return path.empty() ? "Screenshot could not be saved: " + why : "Screenshot saved to " + path;
}

// The worker that writes the shots in the order they were taken, and what became of them.
class Writer {
 public:
  // Stopping ends the worker only once its queue is empty, so shots already added are still
  // written before the join.
  ~Writer() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }

  void Add(Shot shot) {
    std::lock_guard lock(mutex);
    waiting.push_back(std::move(shot));
    // The worker is started by the first shot and then waits for more.
    if (!thread.joinable()) thread = std::thread([this] { Work(); });
    changed.notify_all();
  }

  void Done(const std::string& line) {
    // The line goes to the debug output before the lock is taken, so printing it never holds up
    // Add or TakeDone.
    platform::DebugOutput((line + "\n").c_str());
    std::lock_guard lock(mutex);
    done.push_back(line);
  }

  std::vector<std::string> TakeDone() {
    std::lock_guard lock(mutex);
    return std::exchange(done, {});
  }

  void Finish() {
    std::unique_lock lock(mutex);
    // busy covers the shot the worker has taken off the queue but not yet finished. If no worker
    // was ever started, both conditions already hold and this returns at once.
    changed.wait(lock, [this] { return waiting.empty() && !busy; });
  }

 private:
  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return stopping || !waiting.empty(); });
      if (waiting.empty()) return;
      Shot shot = std::move(waiting.front());
      waiting.pop_front();
      busy = true;
      // The lock is released while encoding and writing, so the caller can keep adding shots and
      // taking lines meanwhile.
      lock.unlock();
      std::string why, path = WriteShot(shot, &why);
      Done(Line(path, why));
      lock.lock();
      busy = false;
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Shot> waiting;
  std::vector<std::string> done;
  bool busy = false, stopping = false;
  std::thread thread;
};

// The single worker for the program; its destructor at exit waits until every queued shot is
// written.
Writer writer;

}  // namespace

std::string TLSaveScreenshot(platform::gpu::Device* device, int width, int height, const std::string& folder,
                             std::time_t when, std::string* why) {
  Shot shot{{}, width, height, folder, when};
  std::string reason;
  if (!ReadFrame(device, &shot)) reason = "the frame could not be read";
  // WriteShot runs only after a successful read. In either case *why receives the reason, which is
  // empty on success.
  std::string path = reason.empty() ? WriteShot(shot, &reason) : "";
  if (why) *why = reason;
  return path;
}

void TLTakeScreenshot(const std::string& folder, std::time_t when) {
  // Without a display the size is 0 x 0, so the read fails and only the failure line is recorded.
  Shot shot{{}, TLDisplay ? TLDisplay->GetWidth() : 0, TLDisplay ? TLDisplay->GetHeight() : 0, folder, when};
  // The read-back happens here on the caller's thread; only encoding and writing are handed to the
  // worker.
  if (ReadFrame(TLDisplayDevice(), &shot))
    writer.Add(std::move(shot));
  else
    writer.Done(Line("", "the frame could not be read"));
}

std::vector<std::string> TLScreenshotsDone() { return writer.TakeDone(); }

void TLFinishScreenshots() { writer.Finish(); }
