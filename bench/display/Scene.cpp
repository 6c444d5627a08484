#include "bench/display/Scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

void WritePicture(const std::string& path, int width, int height, uint32_t colour) {
  std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(width >> 8),
                                static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8), 32, 0x28};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float dx = (x + 0.5f) / width * 2 - 1, dy = (y + 0.5f) / height * 2 - 1;
      float alpha = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 4, 0.0f, 1.0f);
      bytes.insert(bytes.end(), {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16),
                                 static_cast<uint8_t>(alpha * 255)});
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Scene MakeScene(const std::string& folder) {
  Scene scene;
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
    for (int i = 0; i < 50; ++i) scene.figures.push_back({{uniform(-10, 10), uniform(0.3f, 1), uniform(-10, 10)}, picture});
  }
  for (int i = 0; i < 30; ++i) scene.panels.push_back({10.0f + 25 * i, 20.0f + 7 * (i % 5), 60, 40, colour(128)});
  for (int i = 0; i < 20; ++i) {
    char text[128];
    std::snprintf(text, sizeof text, "Line %d: the quick brown fox jumps over the lazy dog", i + 1);
    scene.texts.push_back(text);
  }
  return scene;
}

Vector EyeAt(int frame) {
  float angle = frame * 0.01f;
  return {20 * std::cos(angle), 15, 20 * std::sin(angle)};
}
