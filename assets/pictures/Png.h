// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing pictures as PNG files, for the desktop's icons.
#pragma once
#include <string>

#include "assets/pictures/FigureArt.h"

// False when the file cannot be written.
bool WritePng(const std::string& path, const ArtPicture& picture);
