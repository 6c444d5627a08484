// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The profiler's trace file: read back with a small JSON reader of the test's own.
#include <gmock/gmock.h>

#include <cctype>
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

TEST(ProfilerTrace, ThreeFramesParseWithTheSectionsNestedInOrder) {
  TestCounter counter;
  TemporaryFolder folder;
  TLPROFILERPRIVATE profiler;
  std::string path = folder.Path() + "/trace.json";
  ASSERT_TRUE(TLStartProfilerTrace(path.c_str()));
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
  TLStopProfilerTrace();
  EXPECT_FALSE(TLProfilerTraceRunning());

  Json trace = JsonReader(ReadFile(path)).Document();
  std::vector<std::string> seen;
  std::vector<double> times, fps;
  for (const Json& event : trace.object.at("traceEvents").array) {
    const std::string& phase = event.object.at("ph").text;
    EXPECT_EQ(event.object.at("pid").number, 1);
    EXPECT_EQ(event.object.at("tid").number, 1);
    if (phase == "C") {
      fps.push_back(event.object.at("args").object.at("fps").number);
      continue;
    }
    seen.push_back(phase + " " + event.object.at("name").text);
    times.push_back(event.object.at("ts").number);
  }
  const std::vector<std::string> frame = {"B Frame", "B Update", "E Update", "B Draw \"map\"", "E Draw \"map\"", "E Frame"};
  std::vector<std::string> expected;
  for (int i = 0; i < 3; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(seen, expected);
  // 1000 ticks a second: the first frame's events at 0, 2, 5, 5, 10 and 10 ms.
  EXPECT_THAT(std::vector<double>(times.begin(), times.begin() + 6), testing::ElementsAre(0, 2000, 5000, 5000, 10000, 10000));
  EXPECT_THAT(fps, testing::ElementsAre(50, 50));  // a frame every 20 ms, counted from the second
}

TEST(ProfilerTrace, AFileThatCannotBeMadeStartsNoTrace) {
  EXPECT_FALSE(TLStartProfilerTrace("/nonexistent-folder/trace.json"));
  EXPECT_FALSE(TLProfilerTraceRunning());
}

}  // namespace
