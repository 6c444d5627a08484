// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/display/TLCamera_Private.h"

#include <cmath>

// The camera point sprites turn to. Each constructor overwrites it, so the newest camera wins.
// Only that camera's destructor clears it, so deleting an older camera leaves it alone.
TLCAMERAPRIVATE* CurrentCamera = nullptr;

namespace {

// The inverse of an affine transform given as four rows of three: the 3 x 3 part through its
// adjugate, with a determinant kept away from 0, and the translation row -(t M^-1).
void InvertAffine(const float m[4][3], float inverse[4][3]) {
  // The 3 x 3 determinant, by cofactor expansion along row 0.
  float determinant = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  // A determinant near 0 is replaced by 1e-10 with its own sign, so the divisions below give large
  // but finite numbers. An exact 0 counts as positive. This case arises, for example, when eye
  // equals target and look and right are 0.
  if (std::fabs(determinant) < 1e-10f) determinant = std::signbit(determinant) ? -1e-10f : 1e-10f;
  // Each entry is a cofactor, transposed and divided by the determinant: the adjugate over the
  // determinant.
  inverse[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / determinant;
  inverse[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / determinant;
  inverse[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / determinant;
  inverse[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / determinant;
  inverse[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / determinant;
  inverse[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / determinant;
  inverse[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / determinant;
  inverse[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / determinant;
  inverse[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / determinant;
  // A row vector maps as x' = x M + t, so x = x' M^-1 - t M^-1, and the translation row is -(t
  // M^-1).
  for (int column = 0; column < 3; ++column)
    inverse[3][column] = -(m[3][0] * inverse[0][column] + m[3][1] * inverse[1][column] + m[3][2] * inverse[2][column]);
}

}  // namespace

// Gram-Schmidt: removes from up its part along look. For eye (10, 10, 10), target 0 and up (0, 1,
// 0), look is about (-0.577, -0.577, -0.577), up becomes about (-0.408, 0.816, -0.408), and right
// comes out as (-0.707, 0, 0.707).
TLCAMERAAXES LookAtAxes(TLVECTOR3 eye, TLVECTOR3 target, TLVECTOR3 up) {
  TLVECTOR3 look = Normalized({target.x - eye.x, target.y - eye.y, target.z - eye.z});
  float along = Dot(look, up);
  TLVECTOR3 square = Normalized({up.x - along * look.x, up.y - along * look.y, up.z - along * look.z});
  return {{square.y * look.z - square.z * look.y, square.z * look.x - square.x * look.z, square.x * look.y - square.y * look.x},
          square,
          look};
}

TLCAMERAPRIVATE::TLCAMERAPRIVATE() { CurrentCamera = this; }

TLCAMERAPRIVATE::~TLCAMERAPRIVATE() {
  if (CurrentCamera == this) CurrentCamera = nullptr;
}

// The axes fill the columns of the 3 x 3 part, so a world point p maps to (Dot(Right, p - eye),
// Dot(Up, p - eye), Dot(Look, p - eye)). The last row supplies the -eye terms.
void TLCAMERAPRIVATE::Update(float upX, float upY, float upZ) {
  TLCAMERAAXES axes = LookAtAxes(Position, Target, {upX, upY, upZ});
  Right = axes.right;
  Up = axes.up;
  Look = axes.look;
  const float rows[4][3] = {{Right.x, Up.x, Look.x},
                            {Right.y, Up.y, Look.y},
                            {Right.z, Up.z, Look.z},
                            {-Dot(Right, Position), -Dot(Up, Position), -Dot(Look, Position)}};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) View[row][column] = rows[row][column];
  // With orthonormal axes, the inverse's rows come out as Right, Up, Look and the eye.
  InvertAffine(View, InverseView);
}

// The setters only store. Directions and matrices change only at the next Update, which BeginScene
// runs.
void TLCAMERAPRIVATE::SetPosition(float x, float y, float z) { Position = {x, y, z}; }
void TLCAMERAPRIVATE::SetTarget(float x, float y, float z) { Target = {x, y, z}; }
TLVECTOR3 TLCAMERAPRIVATE::GetPosition() { return Position; }
TLVECTOR3 TLCAMERAPRIVATE::GetTarget() { return Target; }

// Rows 0 to 2 get 0 in column 3 and row 3 gets 1, making the affine 4 x 3 a full 4 x 4.
platform::gpu::Matrix TLCAMERAPRIVATE::ViewMatrix() const {
  platform::gpu::Matrix matrix;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) matrix.m[row][column] = View[row][column];
    matrix.m[row][3] = row == 3 ? 1.0f : 0.0f;
  }
  return matrix;
}
