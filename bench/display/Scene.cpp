// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "bench/display/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "tests/display/DisplayTestSupport.h"

// Each pixel's alpha comes from its centre's distance to the picture's middle, scaled to 0..1 on
// each axis: (1 - distance) x 4, clamped. It is opaque within 0.75 and clear from 1 outwards, so
// the corners are clear; at distance 0.9 alpha is 0.4, or 102.
void WritePicture(const std::string& path, int width, int height, uint32_t colour) {
  WriteTga(path, width, height, [&](int x, int y) {
    float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
    float alpha = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
    // The alpha byte of colour is dropped for the computed one.
    return (static_cast<uint32_t>(alpha * 255) << 24) | (colour & 0xFFFFFFu);
  });
}

Scene MakeScene(const std::string& folder) {
  Scene scene;
  // The fixed seed makes every run build the same scene, but only while the order of the random
  // draws below stays the same.
  std::mt19937 random(1234);
  auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
  auto colour = [&](uint32_t alpha) { return (alpha << 24) | static_cast<uint32_t>(random() & 0xFFFFFF); };

  for (int i = 0; i < 3000; ++i) {
    Vector from{uniform(-12, 12), uniform(0, 3), uniform(-12, 12)};
    Vector to{from.x + uniform(-2, 2), from.y + uniform(0, 2), from.z + uniform(-2, 2)};
    scene.lines.push_back({from, to, colour(255)});
  }
  const uint32_t pictureColours[8] = {0xFFFF4040, 0xFF40FF40, 0xFF4040FF, 0xFFFFFF40, 0xFFFF40FF, 0xFF40FFFF, 0xFFFFFFFF, 0xFFFF8000};
  for (int picture = 0; picture < 8; ++picture) {
    char name[64];
    std::snprintf(name, sizeof name, "/figure%d.tga", picture);
    scene.pictures.push_back(folder + name);
    WritePicture(scene.pictures.back(), 64, 64, pictureColours[picture]);
    // Figures are added picture by picture, 50 each, which keeps them grouped by picture.
    for (int i = 0; i < 50; ++i) scene.figures.push_back({{uniform(-10, 10), uniform(0.3f, 1), uniform(-10, 10)}, picture});
  }
  // Panels step 25 to the right, and their tops cycle through five heights from 20 to 48.
  for (int i = 0; i < 30; ++i) scene.panels.push_back({10.0f + 25 * i, 20.0f + 7 * (i % 5), 60, 40, colour(128)});
  for (int i = 0; i < 20; ++i) {
    char text[128];
    std::snprintf(text, sizeof text, "Line %d: the quick brown fox jumps over the lazy dog", i + 1);
    scene.texts.push_back(text);
  }
  return scene;
}

Vector EyeAt(int frame) {
  // At 0.01 radians a frame, one turn takes about 628 frames, at radius 20 and height 15.
  float angle = frame * 0.01f;
  return {20 * std::cos(angle), 15, 20 * std::sin(angle)};
}
