// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing pictures as BMP files with an alpha channel (a version 4 header naming the four
// channels' bits, 32 bits a pixel, rows from the bottom up as every reader takes them): the
// format the window's icon is read from without a picture library.
#pragma once
#include <string>

#include "assets/pictures/FigureArt.h"

// False when the file cannot be written.
bool WriteBmp(const std::string& path, const ArtPicture& picture);
