// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's pictures, drawn with Cairo: the figures of the five social classes in the five player
// colours and in neutral grey, each seen from eight directions, the three map icons and the
// game's icon.
//
// A figure stands on a coloured ring (a shadow for a neutral figure) with its feet near the bottom
// of a square picture; the map draws the picture as a camera-facing square centred a little above
// the figure's map position. View frame f (1..8) shows the figure turned by (f - 1) eighths of a
// turn from facing the viewer towards the viewer's right: 1 faces the viewer, 3 looks to the
// right of the picture, 5 shows the back, 7 looks to the left. That is the order in which the map
// picks frames from the angle between the camera and a figure's heading.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Pixels with straight (not premultiplied) alpha, top row first, four bytes a pixel: r, g, b, a.
struct ArtPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

constexpr int artSide = 128;  // every picture is artSide x artSide pixels
constexpr int artFrames = 8;
constexpr int artClasses = 5;  // 1 worker, 2 teacher, 3 employee, 4 noble, 5 chairman
constexpr int artColours = 5;  // 1 blue, 2 red, 3 green, 4 violet, 5 yellow; 0 is neutral grey

enum class ArtIcon { lock, text, file };

// The figure of a social class (1..5) in a player's colour (0 neutral, 1..5) seen in view frame
// 1..8.
ArtPicture DrawFigure(int socialClass, int colour, int frame);
ArtPicture DrawIcon(ArtIcon icon);
// The game's icon for the desktop's menus and the game's window: a worker in blue before a
// chairman in red on a green tile, side x side pixels.
ArtPicture DrawGameIcon(int side = artSide);
// The same icon as a scalable SVG picture; false when the file cannot be written.
bool WriteGameIconSvg(const std::string& path);

// The file stem of a figure: the class word ("worker", "fonction", "salarie", "bourgeois",
// "patron") followed, for a player's colour, by the colour word ("blue", "red", "green", "viol",
// "yell"). The picture of frame f is "<stem>0<f>.tga".
std::string FigureStem(int socialClass, int colour);
std::string IconStem(ArtIcon icon);  // "lock", "text", "file"
