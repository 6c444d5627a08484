// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler's trace file: read back with a small JSON reader of the test's own.
#include <gmock/gmock.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/profiler/TLProfilerTrace.h"
#include "engine/profiler/TLProfiler_private.h"
#include "tests/profiler/TestCounter.h"
#include "tests/support/TestSupport.h"

namespace {

// A JSON value: an object, an array, a string or a number (what a trace holds).
struct Json {
  std::map<std::string, Json> object;
  std::vector<Json> array;
  std::string text;
  double number = 0;
};

// Reads the JSON text from at; throws on anything that is not JSON.
class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text(text) {}
  Json Document() {
    Json value = Value();
    Skip();
    if (at != text.size()) throw std::runtime_error("text after the value");
    return value;
  }

 private:
  void Skip() {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  }
  char Take(char expected) {
    Skip();
    if (at >= text.size() || text[at] != expected) throw std::runtime_error(std::string("expected ") + expected);
    return text[at++];
  }
  bool Next(char c) {
    Skip();
    return at < text.size() && text[at] == c;
  }
  std::string String() {
    Take('"');
    std::string out;
    while (at < text.size() && text[at] != '"') {
      if (text[at] == '\\') ++at;
      out += text[at++];
    }
    Take('"');
    return out;
  }
  Json Value() {
    Json value;
    if (Next('{')) {
      Take('{');
      while (!Next('}')) {
        std::string key = String();
        Take(':');
        value.object[key] = Value();
        if (!Next('}')) Take(',');
      }
      Take('}');
    } else if (Next('[')) {
      Take('[');
      while (!Next(']')) {
        value.array.push_back(Value());
        if (!Next(']')) Take(',');
      }
      Take(']');
    } else if (Next('"')) {
      value.text = String();
    } else {
      size_t used = 0;
      value.number = std::stod(text.substr(at), &used);
      at += used;
    }
    return value;
  }

  const std::string& text;
  size_t at = 0;
};

// Three frames of nested sections, with a recursion, through the profiler.
void ThreeFrames(TLPROFILERPRIVATE& profiler) {
  for (int frame = 0; frame < 3; ++frame) {
    profiler.Start("Frame");
    testTicks += 2;
    profiler.Start("Update");
    profiler.Start("Update");  // recursion: one section in the trace
    testTicks += 3;
    profiler.Stop();
    profiler.Stop();
    profiler.Start("Draw \"map\"");
    testTicks += 5;
    profiler.Stop();
    profiler.Stop();
    profiler.NextFrame();
    testTicks += 10;
  }
}

// The events of a trace: "B name", "E name"..., their times, and the frames per second counted.
struct Events {
  std::vector<std::string> seen;
  std::vector<double> times, fps;
};

Events Read(const Json& trace) {
  Events events;
  for (const Json& event : trace.array) {
    const std::string& phase = event.object.at("ph").text;
    EXPECT_EQ(event.object.at("pid").number, 1);
    EXPECT_EQ(event.object.at("tid").number, 1);
    if (phase == "C") {
      events.fps.push_back(event.object.at("args").object.at("fps").number);
      continue;
    }
    events.seen.push_back(phase + " " + event.object.at("name").text);
    events.times.push_back(event.object.at("ts").number);
  }
  return events;
}

std::vector<std::string> ThreeFramesSeen() {
  const std::vector<std::string> frame = {"B Frame", "B Update", "E Update", "B Draw \"map\"", "E Draw \"map\"", "E Frame"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  return expected;
}

// A profiler on the test's counter, and where its trace goes.
class ProfilerTraceFile : public testing::Test {
 protected:
  TestCounter counter;
  TemporaryFolder folder;
  TLPROFILERPRIVATE profiler;
  std::string path = folder.Path() + "/trace.json";
};

TEST_F(ProfilerTraceFile, ThreeFramesParseWithTheSectionsNestedInOrder) {
  ASSERT_EQ(TLStartProfilerTrace(path).error, "");
  ThreeFrames(profiler);
  TLTRACEFILE stopped = TLStopProfilerTrace();
  EXPECT_EQ(stopped.path, path);
  EXPECT_EQ(stopped.error, "");
  EXPECT_FALSE(TLProfilerTraceRunning());

  Events events = Read(JsonReader(ReadFile(path)).Document());
  EXPECT_EQ(events.seen, ThreeFramesSeen());
  // 1000 ticks a second: the first frame's events at 0, 2, 5, 5, 10 and 10 ms.
  EXPECT_THAT(std::vector<double>(events.times.begin(), events.times.begin() + 6),
              testing::ElementsAre(0, 2000, 5000, 5000, 10000, 10000));
  EXPECT_THAT(events.fps, testing::ElementsAre(50, 50));  // a frame every 20 ms, counted from the second
}

// A program killed while its trace runs leaves the file as it is after the last frame: the
// chrome://tracing importer closes a list that starts with '[' and was left open, as done here.
TEST_F(ProfilerTraceFile, TheFileOfAKilledRunHoldsItsWholeFramesForALenientReader) {
  ASSERT_EQ(TLStartProfilerTrace(path).error, "");
  ThreeFrames(profiler);
  profiler.Start("Frame");  // a frame under way when the program is killed
  std::string left = ReadFile(path);
  profiler.Stop();
  TLStopProfilerTrace();
  EXPECT_ANY_THROW(JsonReader(left).Document());
  EXPECT_EQ(Read(JsonReader(left + "]").Document()).seen, ThreeFramesSeen());
}

TEST(ProfilerTrace, EachStartTakesANewFileAndNeverWritesOverOne) {
  TestCounter counter;
  TemporaryFolder folder;
  std::string path = folder.Write("trace.json", "kept");
  std::string second = folder.Path() + "/trace (2).json", third = folder.Path() + "/trace (3).json";
  EXPECT_EQ(TLStartProfilerTrace(path).path, second);
  EXPECT_EQ(TLStartProfilerTrace(path).path, third);  // stops the second one
  EXPECT_EQ(TLStopProfilerTrace().path, third);
  EXPECT_EQ(ReadFile(path), "kept");
  EXPECT_EQ(ReadFile(second), "[\n]\n");
  EXPECT_EQ(TLStartProfilerTrace(folder.Path() + "/new/folder/trace.json").error, "");  // the folder is made
  EXPECT_EQ(TLStopProfilerTrace().error, "");
  EXPECT_EQ(TLStopProfilerTrace().path, "");  // none runs
}

TEST(ProfilerTrace, AFileThatCannotBeMadeStartsNoTrace) {
  TemporaryFolder folder;
  std::string blocked = folder.Write("file", "");
  TLTRACEFILE started = TLStartProfilerTrace(blocked + "/trace.json");
  EXPECT_EQ(started.error, "Not a directory");
  EXPECT_FALSE(TLProfilerTraceRunning());
}

// A disk that fills: the trace stops by itself, its cut file is removed, and that is told once.
TEST_F(ProfilerTraceFile, ATraceWhoseDiskIsFullStopsAndRemovesItsCutFile) {
  {
    FileSizeLimit fullDisk(300);
    ASSERT_EQ(TLStartProfilerTrace(path).error, "");
    ThreeFrames(profiler);
  }
  EXPECT_FALSE(TLProfilerTraceRunning());
  TLTRACEFILE failed = TLProfilerTraceFailure();
  EXPECT_EQ(failed.path, path);
  EXPECT_EQ(failed.error, "File too large");
  EXPECT_EQ(TLProfilerTraceFailure().path, "");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
