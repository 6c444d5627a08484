// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing pictures as TGA files: uncompressed true colour, 32 bits a pixel with an 8-bit alpha
// channel, rows stored from the bottom up.
#pragma once
#include <string>

#include "assets/pictures/FigureArt.h"

// False when the file cannot be written.
bool WriteTga(const std::string& path, const ArtPicture& picture);
