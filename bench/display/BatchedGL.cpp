// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "bench/display/BatchedGL.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/fontface/fontface.h"
#include "platform/gpu/picture.h"

namespace {

struct Vertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// Row-vector matrices: a point p becomes p * m.
struct Matrix {
  float m[4][4];
};

Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      for (int k = 0; k < 4; ++k) product.m[row][column] += a.m[row][k] * b.m[k][column];
  return product;
}

Vector Subtract(Vector a, Vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(Vector a, Vector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector Cross(Vector a, Vector b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vector Normalize(Vector a) {
  float length = std::sqrt(Dot(a, a));
  return {a.x / length, a.y / length, a.z / length};
}

const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
uniform mat4 transform;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
  gl_Position = transform * vec4(position, 1.0);
  vertexColour = colour;
  vertexTexCoord = texCoord;
}
)";

const char* const fragmentSource = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
out vec4 fragment;
void main() { fragment = texture(picture, vertexTexCoord) * vertexColour; }
)";

struct Rect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Glyph {
  Rect rect;
  int width = 0, height = 0, left = 0, top = 0, advance = 0;
};

// One primitive kind: its vertices, built anew each frame, and the buffer they are sent in.
struct Stream {
  GLuint vertexArray = 0, buffer = 0;
  std::vector<Vertex> vertices;
};

// All the pictures in one texture, so that a kind takes one draw: the scene's pictures side by
// side in the top row, the font's characters in a grid below them, and a white square.
class Atlas {
 public:
  Atlas(const std::vector<std::string>& pictures, const platform::fontface::Face& face);
  Rect Place(int width, int height);  // a free place, left to right, row by row
  void Write(const Rect& rect, int width, int height, auto&& texel);
  std::vector<uint8_t> rgba;
  int side = 512;
  std::vector<Rect> pictures;
  Glyph glyphs[256];
  Rect white;
  int baseline = 0;

 private:
  int x = 0, y = 0, rowHeight = 0;
};

Rect Atlas::Place(int width, int height) {
  if (x + width > side) {
    x = 0;
    y += rowHeight;
    rowHeight = 0;
  }
  Rect rect{static_cast<float>(x) / side, static_cast<float>(y) / side, static_cast<float>(x + width) / side,
            static_cast<float>(y + height) / side};
  x += width;
  rowHeight = std::max(rowHeight, height);
  return rect;
}

void Atlas::Write(const Rect& rect, int width, int height, auto&& texel) {
  int x0 = static_cast<int>(std::lround(rect.u0 * side)), y0 = static_cast<int>(std::lround(rect.v0 * side));
  for (int row = 0; row < height && y0 + row < side; ++row)
    for (int column = 0; column < width && x0 + column < side; ++column) {
      uint32_t abgr = texel(column, row);
      std::memcpy(&rgba[(static_cast<size_t>(y0 + row) * side + x0 + column) * 4], &abgr, 4);
    }
}

Atlas::Atlas(const std::vector<std::string>& files, const platform::fontface::Face& face) {
  rgba.assign(static_cast<size_t>(side) * side * 4, 0);
  for (const std::string& path : files) {
    platform::gpu::Picture picture;
    platform::gpu::LoadPicture(path.c_str(), &picture);
    int width = static_cast<int>(picture.width), height = static_cast<int>(picture.height);
    pictures.push_back(Place(width, height));
    Write(pictures.back(), width, height, [&](int column, int row) {
      uint32_t abgr;
      std::memcpy(&abgr, &picture.rgba[(static_cast<size_t>(row) * width + column) * 4], 4);
      return abgr;
    });
  }
  for (int character = 0; character < 256; ++character) {
    const platform::fontface::Glyph& source = face.glyphs[character];
    Rect rect = Place(source.width + 1, source.height + 1);
    rect.u1 = rect.u0 + static_cast<float>(source.width) / side;
    rect.v1 = rect.v0 + static_cast<float>(source.height) / side;
    Write(rect, source.width, source.height, [&](int column, int row) {
      return static_cast<uint32_t>(source.coverage[static_cast<size_t>(row) * source.width + column]) << 24 | 0xFFFFFFu;
    });
    glyphs[character] = {rect, source.width, source.height, source.left, source.top, source.advance};
    if (character < 127) baseline = std::max(baseline, source.top);
  }
  // Sampled at its centre only, so that its neighbours never bleed in.
  Rect square = Place(4, 4);
  Write(square, 4, 4, [](int, int) { return 0xFFFFFFFFu; });
  float middleU = (square.u0 + square.u1) / 2, middleV = (square.v0 + square.v1) / 2;
  white = {middleU, middleV, middleU, middleV};
}

}  // namespace

struct BatchedGL::State {
  explicit State(const Scene& drawn) : scene(drawn) {}
  void MakeAtlas();
  void Upload(Stream& stream);
  void Draw(const Stream& stream, GLenum mode);

  const Scene& scene;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint program = 0, texture = 0;
  GLint transform = -1;
  std::unique_ptr<Atlas> atlas;
  Stream lines, figures, screen;  // world lines, world triangles, screen triangles
};

void BatchedGL::State::MakeAtlas() {
  auto face = std::make_unique<platform::fontface::Face>();
  platform::fontface::Rasterise(Scene::Face, static_cast<int>(std::lround(Scene::FontSize * 1.2)), face.get());
  atlas = std::make_unique<Atlas>(scene.pictures, *face);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas->side, atlas->side, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas->rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

void BatchedGL::State::Upload(Stream& stream) {
  glBindBuffer(GL_ARRAY_BUFFER, stream.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.vertices.size() * sizeof(Vertex)), stream.vertices.data(), GL_STREAM_DRAW);
}

void BatchedGL::State::Draw(const Stream& stream, GLenum mode) {
  glBindVertexArray(stream.vertexArray);
  glDrawArrays(mode, 0, static_cast<GLsizei>(stream.vertices.size()));
}

// Six vertices of a quad, as two triangles.
void AddQuad(std::vector<Vertex>& vertices, const Vertex& topLeft, const Vertex& topRight, const Vertex& bottomLeft,
             const Vertex& bottomRight) {
  vertices.insert(vertices.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
}

void AddScreenQuad(std::vector<Vertex>& vertices, float left, float top, float right, float bottom, uint32_t colour, const Rect& rect) {
  AddQuad(vertices, {left, top, 0, colour, rect.u0, rect.v0}, {right, top, 0, colour, rect.u1, rect.v0},
          {left, bottom, 0, colour, rect.u0, rect.v1}, {right, bottom, 0, colour, rect.u1, rect.v1});
}

BatchedGL::BatchedGL(platform::WindowHandle window, const Scene& scene) : state(std::make_unique<State>(scene)) {
  State& s = *state;
  s.window = static_cast<SDL_Window*>(platform::NativeWindow(window));
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) return;
  SDL_GL_SetSwapInterval(0);

  GLuint vertex = glCreateShader(GL_VERTEX_SHADER), fragment = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(vertex, 1, &vertexSource, nullptr);
  glShaderSource(fragment, 1, &fragmentSource, nullptr);
  glCompileShader(vertex);
  glCompileShader(fragment);
  s.program = glCreateProgram();
  glAttachShader(s.program, vertex);
  glAttachShader(s.program, fragment);
  glLinkProgram(s.program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  glUseProgram(s.program);
  s.transform = glGetUniformLocation(s.program, "transform");

  for (Stream* stream : {&s.lines, &s.figures, &s.screen}) {
    glGenVertexArrays(1, &stream->vertexArray);
    glBindVertexArray(stream->vertexArray);
    glGenBuffers(1, &stream->buffer);
    glBindBuffer(GL_ARRAY_BUFFER, stream->buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  }
  s.MakeAtlas();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glViewport(0, 0, Scene::Width, Scene::Height);
}

BatchedGL::~BatchedGL() {
  State& s = *state;
  if (!s.context) return;
  SDL_GL_MakeCurrent(s.window, s.context);
  glDeleteTextures(1, &s.texture);
  for (Stream* stream : {&s.lines, &s.figures, &s.screen}) {
    glDeleteBuffers(1, &stream->buffer);
    glDeleteVertexArrays(1, &stream->vertexArray);
  }
  glDeleteProgram(s.program);
  SDL_GL_DeleteContext(s.context);
}

bool BatchedGL::Ready() const { return state->context != nullptr; }

void BatchedGL::DrawFrame(int frame) {
  State& s = *state;
  const Scene& scene = s.scene;
  const Atlas& atlas = *s.atlas;

  // The camera: a left-handed look-at and perspective, depth brought to OpenGL's range.
  Vector eye = EyeAt(frame), target{0, 0, 0};
  Vector look = Normalize(Subtract(target, eye));
  Vector right = Normalize(Cross({0, 1, 0}, look));
  Vector up = Cross(look, right);
  Matrix view = {{{right.x, up.x, look.x, 0}, {right.y, up.y, look.y, 0}, {right.z, up.z, look.z, 0},
                  {-Dot(right, eye), -Dot(up, eye), -Dot(look, eye), 1}}};
  float yScale = 1 / std::tan(3.14159265f / 8), xScale = yScale * Scene::Height / Scene::Width, zNear = 0.1f, zFar = 1000;
  Matrix projection = {{{xScale, 0, 0, 0}, {0, yScale, 0, 0}, {0, 0, zFar / (zFar - zNear), 1}, {0, 0, -zNear * zFar / (zFar - zNear), 0}}};
  Matrix depth = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {0, 0, -1, 1}}};
  Matrix world = Multiply(Multiply(view, projection), depth);
  Matrix screen = {{{2.0f / Scene::Width, 0, 0, 0}, {0, -2.0f / Scene::Height, 0, 0}, {0, 0, 0, 0}, {-1, 1, 0, 1}}};

  s.lines.vertices.clear();
  for (const Scene::Line& line : scene.lines) {
    s.lines.vertices.push_back({line.from.x, line.from.y, line.from.z, line.colour, atlas.white.u0, atlas.white.v0});
    s.lines.vertices.push_back({line.to.x, line.to.y, line.to.z, line.colour, atlas.white.u0, atlas.white.v0});
  }
  s.figures.vertices.clear();
  float size = scene.figureSize;
  for (const Scene::Figure& figure : scene.figures) {
    Vector p = figure.position;
    const Rect& rect = atlas.pictures[static_cast<size_t>(figure.picture)];
    auto corner = [&](float along, float above, float u, float v) -> Vertex {
      return {p.x + right.x * along + up.x * above, p.y + right.y * along + up.y * above, p.z + right.z * along + up.z * above,
              0xFFFFFFFFu, u, v};
    };
    AddQuad(s.figures.vertices, corner(-size, size, rect.u0, rect.v0), corner(size, size, rect.u1, rect.v0),
            corner(-size, -size, rect.u0, rect.v1), corner(size, -size, rect.u1, rect.v1));
  }
  s.screen.vertices.clear();
  for (const Scene::Panel& panel : scene.panels)
    AddScreenQuad(s.screen.vertices, panel.x, panel.y, panel.x + panel.width, panel.y + panel.height, panel.colour, atlas.white);
  for (size_t line = 0; line < scene.texts.size(); ++line) {
    int penX = 10, baselineY = Scene::TextTop + Scene::TextStep * static_cast<int>(line) + atlas.baseline;
    for (unsigned char character : scene.texts[line]) {
      const Glyph& glyph = atlas.glyphs[character];
      if (glyph.width > 0) {
        float left = static_cast<float>(penX + glyph.left), top = static_cast<float>(baselineY - glyph.top);
        AddScreenQuad(s.screen.vertices, left, top, left + glyph.width, top + glyph.height, 0xFFFFFFFFu, glyph.rect);
      }
      penX += glyph.advance;
    }
  }
  for (Stream* stream : {&s.lines, &s.figures, &s.screen}) s.Upload(*stream);

  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUniformMatrix4fv(s.transform, 1, GL_FALSE, &world.m[0][0]);
  glEnable(GL_DEPTH_TEST);
  s.Draw(s.lines, GL_LINES);
  glDepthMask(GL_FALSE);
  s.Draw(s.figures, GL_TRIANGLES);
  glDisable(GL_DEPTH_TEST);
  glUniformMatrix4fv(s.transform, 1, GL_FALSE, &screen.m[0][0]);
  s.Draw(s.screen, GL_TRIANGLES);
  SDL_GL_SwapWindow(s.window);
}
