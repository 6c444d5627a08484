// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The scene both renderers of the display benchmark draw, frame by frame: 3000 coloured lines
// in the world, 400 point sprites showing 8 pictures, 30 translucent screen rectangles and 20
// lines of text, seen from a camera turning round the origin, at 1024 x 768.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Vector {
  float x, y, z;
};

struct Scene {
  struct Line {
    Vector from, to;
    uint32_t colour;  // 0xAARRGGBB
  };
  struct Figure {
    Vector position;
    int picture;  // figures come grouped by picture
  };
  struct Panel {
    float x, y, width, height;
    uint32_t colour;
  };

  std::vector<Line> lines;
  std::vector<Figure> figures;
  std::vector<Panel> panels;
  std::vector<std::string> texts;     // drawn at (10, TextTop + TextStep x i)
  std::vector<std::string> pictures;  // TGA files, 64 x 64 with a translucent edge
  float figureSize = 0.5f;

  static constexpr int Width = 1024, Height = 768;
  static constexpr int TextTop = 300, TextStep = 14;
  static constexpr const char* Face = "Verdana";
  static constexpr int FontSize = 10;
};

// The scene, its pictures written into folder.
Scene MakeScene(const std::string& folder);

// The camera of a frame: it turns round the origin, looking at it.
Vector EyeAt(int frame);

// Writes a width x height TGA picture: a coloured disc fading out at its edge.
void WritePicture(const std::string& path, int width, int height, uint32_t colour);
