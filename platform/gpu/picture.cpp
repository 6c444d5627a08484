#include "platform/gpu/picture.h"

#include <stb_image.h>

#include <cstdio>
#include <cstring>

namespace platform::gpu {

bool LoadPicture(const char* path, Picture* picture) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  int width = 0, height = 0, channels = 0;
  bool fits = stbi_info_from_file(file, &width, &height, &channels) && width > 0 && height > 0 &&
              static_cast<uint32_t>(width) <= MaxPictureSide && static_cast<uint32_t>(height) <= MaxPictureSide;
  stbi_uc* pixels = fits ? stbi_load_from_file(file, &width, &height, &channels, 4) : nullptr;
  std::fclose(file);
  if (!pixels) return false;
  picture->width = static_cast<uint32_t>(width);
  picture->height = static_cast<uint32_t>(height);
  picture->rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace platform::gpu
