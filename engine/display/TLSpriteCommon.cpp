// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLSpriteCommon.h"

#include <cstdio>

namespace gpu = platform::gpu;

bool FormatSpriteName(char (&buffer)[256], const char* format, va_list args) {
  int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  // vsnprintf returns the full length wanted. A 300-character name returns 300, the buffer keeps
  // the first 255 characters plus the terminator, and the result is false. A negative result also
  // gives false.
  return length >= 0 && length < static_cast<int>(sizeof buffer);
}

// With a picture, colour and alpha are each the texture times the diffuse corner colour. Without
// one, both come from the diffuse colour alone.
void SetSpriteStages(gpu::Device* device, bool hasPicture) {
  if (hasPicture) {
    device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::Modulate);
    device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Texture);
    device->SetTextureStageState(0, gpu::StageState::ColorArg2, gpu::arg::Diffuse);
    device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Texture);
    device->SetTextureStageState(0, gpu::StageState::AlphaArg2, gpu::arg::Diffuse);
    device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::Modulate);
  } else {
    device->SetTextureStageState(0, gpu::StageState::ColorArg1, gpu::arg::Diffuse);
    device->SetTextureStageState(0, gpu::StageState::ColorOp, gpu::op::SelectArg1);
    device->SetTextureStageState(0, gpu::StageState::AlphaOp, gpu::op::SelectArg1);
    device->SetTextureStageState(0, gpu::StageState::AlphaArg1, gpu::arg::Diffuse);
  }
}
