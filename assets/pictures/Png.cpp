// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "assets/pictures/Png.h"

#include <cairo.h>

#include <cstdint>
#include <cstring>

// Copies the pixels into a Cairo surface and has Cairo encode the PNG; rows are addressed through
// Cairo's stride, which may exceed width * 4.
bool WritePng(const std::string& path, const ArtPicture& picture) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // Cairo keeps premultiplied alpha, one 32-bit word a pixel.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
      // Rounds to the nearest value: a channel of 200 at alpha 128 gives (25600 + 127) / 255 =
      // 100.
      auto premultiplied = [a = p[3]](uint32_t c) { return (c * a + 127) / 255; };
      uint32_t argb = static_cast<uint32_t>(p[3]) << 24 | premultiplied(p[0]) << 16 | premultiplied(p[1]) << 8 |
                      premultiplied(p[2]);
      // The word is copied in native byte order, as Cairo reads it.
      std::memcpy(data + y * stride + x * 4, &argb, 4);
    }
  // Required after writing the surface's data directly.
  cairo_surface_mark_dirty(surface);
  bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}
