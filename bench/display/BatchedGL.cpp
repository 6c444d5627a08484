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

GLuint Texture(int width, int height, const uint8_t* rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return name;
}

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0, left = 0, top = 0, advance = 0;
};

}  // namespace

struct BatchedGL::State {
  explicit State(const Scene& drawn) : scene(drawn) {}
  void MakeFont();
  void AddQuad(float left, float top, float right, float bottom, float z, uint32_t colour, float u0, float v0, float u1, float v1);

  const Scene& scene;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint program = 0, vertexArray = 0, buffer = 0, white = 0, atlas = 0;
  GLint transform = -1;
  std::vector<GLuint> pictures;
  Glyph glyphs[256];
  int baseline = 0;
  std::vector<Vertex> vertices;
};

void BatchedGL::State::MakeFont() {
  auto face = std::make_unique<platform::fontface::Face>();
  platform::fontface::Rasterise(Scene::Face, static_cast<int>(std::lround(Scene::FontSize * 1.2)), face.get());
  int cell = 1;
  for (const auto& glyph : face->glyphs) cell = std::max({cell, glyph.width + 1, glyph.height + 1});
  int side = cell * 16;
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  for (int character = 0; character < 256; ++character) {
    const auto& source = face->glyphs[character];
    int x0 = character % 16 * cell, y0 = character / 16 * cell;
    for (int y = 0; y < source.height; ++y)
      for (int x = 0; x < source.width; ++x)
        rgba[(static_cast<size_t>(y0 + y) * side + x0 + x) * 4 + 3] = source.coverage[static_cast<size_t>(y) * source.width + x];
    glyphs[character] = {static_cast<float>(x0) / side, static_cast<float>(y0) / side, static_cast<float>(x0 + source.width) / side,
                         static_cast<float>(y0 + source.height) / side, source.width, source.height, source.left, source.top,
                         source.advance};
    if (character < 127) baseline = std::max(baseline, source.top);
  }
  atlas = Texture(side, side, rgba.data());
}

void BatchedGL::State::AddQuad(float left, float top, float right, float bottom, float z, uint32_t colour, float u0, float v0,
                               float u1, float v1) {
  vertices.insert(vertices.end(), {{left, top, z, colour, u0, v0}, {right, top, z, colour, u1, v0}, {left, bottom, z, colour, u0, v1},
                                   {left, bottom, z, colour, u0, v1}, {right, top, z, colour, u1, v0}, {right, bottom, z, colour, u1, v1}});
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

  glGenVertexArrays(1, &s.vertexArray);
  glBindVertexArray(s.vertexArray);
  glGenBuffers(1, &s.buffer);
  glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));

  const uint8_t opaqueWhite[4] = {255, 255, 255, 255};
  s.white = Texture(1, 1, opaqueWhite);
  for (const std::string& path : scene.pictures) {
    platform::gpu::Picture picture;
    platform::gpu::LoadPicture(path.c_str(), &picture);
    s.pictures.push_back(Texture(static_cast<int>(picture.width), static_cast<int>(picture.height), picture.rgba.data()));
  }
  s.MakeFont();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthFunc(GL_LEQUAL);
  glViewport(0, 0, Scene::Width, Scene::Height);
}

BatchedGL::~BatchedGL() {
  State& s = *state;
  if (!s.context) return;
  SDL_GL_MakeCurrent(s.window, s.context);
  glDeleteTextures(1, &s.white);
  glDeleteTextures(1, &s.atlas);
  glDeleteTextures(static_cast<GLsizei>(s.pictures.size()), s.pictures.data());
  glDeleteBuffers(1, &s.buffer);
  glDeleteVertexArrays(1, &s.vertexArray);
  glDeleteProgram(s.program);
  SDL_GL_DeleteContext(s.context);
}

bool BatchedGL::Ready() const { return state->context != nullptr; }

void BatchedGL::DrawFrame(int frame) {
  State& s = *state;
  const Scene& scene = s.scene;
  s.vertices.clear();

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

  for (const Scene::Line& line : scene.lines) {
    s.vertices.push_back({line.from.x, line.from.y, line.from.z, line.colour, 0, 0});
    s.vertices.push_back({line.to.x, line.to.y, line.to.z, line.colour, 0, 0});
  }
  size_t figuresStart = s.vertices.size();
  float size = scene.figureSize;
  for (const Scene::Figure& figure : scene.figures) {
    Vector p = figure.position;
    auto corner = [&](float along, float above, float u, float v) -> Vertex {
      return {p.x + right.x * along + up.x * above, p.y + right.y * along + up.y * above, p.z + right.z * along + up.z * above,
              0xFFFFFFFFu, u, v};
    };
    Vertex topLeft = corner(-size, size, 0, 0), topRight = corner(size, size, 1, 0), bottomLeft = corner(-size, -size, 0, 1),
           bottomRight = corner(size, -size, 1, 1);
    s.vertices.insert(s.vertices.end(), {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight});
  }
  size_t panelsStart = s.vertices.size();
  for (const Scene::Panel& panel : scene.panels)
    s.AddQuad(panel.x, panel.y, panel.x + panel.width, panel.y + panel.height, 0, panel.colour, 0, 0, 1, 1);
  size_t textStart = s.vertices.size();
  for (size_t line = 0; line < scene.texts.size(); ++line) {
    int penX = 10, baselineY = Scene::TextTop + Scene::TextStep * static_cast<int>(line) + s.baseline;
    for (unsigned char character : scene.texts[line]) {
      const Glyph& glyph = s.glyphs[character];
      if (glyph.width > 0) {
        float left = static_cast<float>(penX + glyph.left), top = static_cast<float>(baselineY - glyph.top);
        s.AddQuad(left, top, left + glyph.width, top + glyph.height, 0, 0xFFFFFFFFu, glyph.u0, glyph.v0, glyph.u1, glyph.v1);
      }
      penX += glyph.advance;
    }
  }

  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.vertices.size() * sizeof(Vertex)), s.vertices.data(), GL_STREAM_DRAW);
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUniformMatrix4fv(s.transform, 1, GL_FALSE, &world.m[0][0]);
  glEnable(GL_DEPTH_TEST);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(figuresStart));
  glDepthMask(GL_FALSE);
  for (size_t first = 0; first < scene.figures.size();) {
    size_t last = first;
    while (last < scene.figures.size() && scene.figures[last].picture == scene.figures[first].picture) ++last;
    glBindTexture(GL_TEXTURE_2D, s.pictures[static_cast<size_t>(scene.figures[first].picture)]);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(figuresStart + 6 * first), static_cast<GLsizei>(6 * (last - first)));
    first = last;
  }
  glDisable(GL_DEPTH_TEST);
  glUniformMatrix4fv(s.transform, 1, GL_FALSE, &screen.m[0][0]);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(panelsStart), static_cast<GLsizei>(textStart - panelsStart));
  glBindTexture(GL_TEXTURE_2D, s.atlas);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(textStart), static_cast<GLsizei>(s.vertices.size() - textStart));
  SDL_GL_SwapWindow(s.window);
}
