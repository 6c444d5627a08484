// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/gpu/device.h"

namespace platform::gpu {

Matrix IdentityMatrix() {
  return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

// Row vectors: p * first * second applies first, then second, so product[row][column] is row of
// first times column of second.
Matrix Multiply(const Matrix& first, const Matrix& second) {
  Matrix product;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += first.m[row][k] * second.m[k][column];
      product.m[row][column] = sum;
    }
  return product;
}

uint32_t VertexSize(VertexFormat format) {
  // Any format other than Screen counts as Custom: 28 bytes for Screen, 36 for the rest.
  return format == VertexFormat::Screen ? sizeof(ScreenVertex) : sizeof(CustomVertex);
}

// Counted in 64 bits so 3 x a large primitiveCount cannot wrap. A strip shares vertices, so 4
// triangles take 6, not 12. An unknown primitive gives 0, which draws refuse.
uint64_t VerticesFor(Primitive primitive, uint32_t primitiveCount) {
  switch (primitive) {
    case Primitive::LineList: return 2ull * primitiveCount;
    case Primitive::TriangleList: return 3ull * primitiveCount;
    case Primitive::TriangleStrip: return primitiveCount + 2ull;
  }
  return 0;
}

}  // namespace platform::gpu
