#include "platform/gpu/gl_device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/debug/debug.h"
#include "platform/gpu/device_base.h"

namespace platform::gpu {

namespace {

const char* const vertexShader = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texCoord;
out vec4 vertexColour;
out vec2 vertexTexCoord;
void main() {
  gl_Position = position;
  vertexColour = colour;
  vertexTexCoord = texCoord;
}
)";

// Stage 0 of the fixed-function pipeline: each stage is (operation, argument 1, argument 2) with
// the operations 1 disable, 2 select 1, 3 select 2, 4 modulate and the arguments 2 texture,
// anything else the diffuse colour.
const char* const fragmentShader = R"(#version 330 core
in vec4 vertexColour;
in vec2 vertexTexCoord;
uniform sampler2D picture;
uniform ivec3 colourStage;
uniform ivec3 alphaStage;
out vec4 fragment;
vec4 Argument(int which, vec4 texel) { return which == 2 ? texel : vertexColour; }
vec4 Stage(ivec3 stage, vec4 texel) {
  if (stage.x == 2) return Argument(stage.y, texel);
  if (stage.x == 3) return Argument(stage.z, texel);
  if (stage.x == 4) return Argument(stage.y, texel) * Argument(stage.z, texel);
  return vertexColour;
}
void main() {
  vec4 texel = texture(picture, vertexTexCoord);
  fragment = vec4(Stage(colourStage, texel).rgb, Stage(alphaStage, texel).a);
}
)";

// A vertex of a batch, in clip space.
struct BatchVertex {
  float x, y, z, w;
  uint32_t colour;
  float u, v;
};

// Everything the draws of one batch share.
struct Pipeline {
  GLuint texture;
  bool lines;
  uint32_t colourStage[3], alphaStage[3];
  uint32_t minFilter, magFilter, mipFilter;
  uint32_t blend, sourceBlend, destinationBlend;
  uint32_t depthTest, depthWrite, depthFunction, cull, dither;
  bool operator==(const Pipeline&) const = default;
};

constexpr size_t BatchCapacity = 65536;  // vertices

// Maps D3D-style depth (0 to 1) onto OpenGL's clip range (-w to w): z' = 2z - w.
const Matrix depthToGL = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 2, 0}, {0, 0, -1, 1}}};

GLenum BlendFactor(uint32_t factor) {
  switch (factor) {
    case blend::Zero: return GL_ZERO;
    case blend::SourceColor: return GL_SRC_COLOR;
    case blend::InverseSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case blend::SourceAlpha: return GL_SRC_ALPHA;
    case blend::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case blend::DestinationAlpha: return GL_DST_ALPHA;
    case blend::InverseDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case blend::DestinationColor: return GL_DST_COLOR;
    case blend::InverseDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    default: return GL_ONE;
  }
}

GLenum DepthFunction(uint32_t function) {
  switch (function) {
    case compare::Never: return GL_NEVER;
    case compare::Less: return GL_LESS;
    case compare::Equal: return GL_EQUAL;
    case compare::Greater: return GL_GREATER;
    case compare::NotEqual: return GL_NOTEQUAL;
    case compare::GreaterEqual: return GL_GEQUAL;
    case compare::Always: return GL_ALWAYS;
    default: return GL_LEQUAL;
  }
}

GLint MinFilter(uint32_t minFilter, uint32_t mipFilter) {
  bool linear = minFilter == filter::Linear;
  switch (mipFilter) {
    case filter::Point: return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case filter::Linear: return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default: return linear ? GL_LINEAR : GL_NEAREST;
  }
}

void Enable(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Lit vertices: there are no lights, so only the ambient light colours the diffuse colour.
uint32_t Lit(uint32_t diffuse, uint32_t ambient) {
  uint32_t colour = diffuse & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    colour |= (((diffuse >> shift) & 0xFF) * ((ambient >> shift) & 0xFF) / 255) << shift;
  return colour;
}

GLuint CompileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    DebugOutput((std::string("[Platform] Shader not compiled: ") + log + "\n").c_str());
  }
  return shader;
}

class OpenGLDevice final : public DeviceBase {
 public:
  OpenGLDevice(SDL_Window* window, SDL_GLContext context);
  ~OpenGLDevice() override;
  bool Ready() const { return program != 0; }

  int Clear(uint32_t argb, float depth) override;
  int BeginScene() override { return 0; }
  int EndScene() override;
  int Present() override;
  int SetTransform(Transform transform, const Matrix& matrix) override;
  int CreateTexture(uint32_t width, uint32_t height, const uint8_t* rgba, int mipLevels, Texture** texture) override;
  int ReadPixels(int x, int y, int width, int height, uint32_t* argb) override;

 protected:
  int Submit(const DrawCall& draw) override;
  void DestroyTexture(Texture& texture) override;

 private:
  void CreateObjects();
  Pipeline PipelineFor(const DrawCall& draw) const;
  void AppendScreen(const DrawCall& draw, BatchVertex* out, uint32_t count);
  void AppendWorld(const DrawCall& draw, BatchVertex* out, uint32_t count);
  void Flush();
  void Apply(const Pipeline& pipeline);
  void BindTexture(GLuint name);

  SDL_Window* window;
  SDL_GLContext context;
  float width = 0, height = 0;  // the back buffer at creation, which stays the drawing area
  GLuint program = 0, vertexArray = 0, vertexBuffer = 0, sampler = 0, white = 0;
  GLint colourStage = -1, alphaStage = -1;
  uint32_t maxTextureSide = 0;
  Matrix viewProjection = depthToGL;  // view x projection, to OpenGL's depth range
  std::vector<BatchVertex> batch;
  Pipeline batchPipeline{};
  Pipeline applied{};
  bool appliedValid = false;
  GLuint boundTexture = 0;
};

OpenGLDevice::OpenGLDevice(SDL_Window* sdlWindow, SDL_GLContext glContext) : window(sdlWindow), context(glContext) {
  int drawableWidth = 0, drawableHeight = 0;
  SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
  width = static_cast<float>(drawableWidth);
  height = static_cast<float>(drawableHeight);
  batch.reserve(BatchCapacity);
  CreateObjects();
}

void OpenGLDevice::CreateObjects() {
  GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexShader);
  GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentShader);
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) {
    DebugOutput("[Platform] Shader program not linked\n");
    glDeleteProgram(program);
    program = 0;
    return;
  }
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "picture"), 0);
  colourStage = glGetUniformLocation(program, "colourStage");
  alphaStage = glGetUniformLocation(program, "alphaStage");

  glGenVertexArrays(1, &vertexArray);
  glBindVertexArray(vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, x)));
  glEnableVertexAttribArray(1);
  // The packed colour 0xAARRGGBB lies in memory as B, G, R, A.
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<void*>(offsetof(BatchVertex, u)));

  glGenSamplers(1, &sampler);
  glBindSampler(0, sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // Stage arguments that read a missing texture read this opaque white.
  const uint8_t opaqueWhite[4] = {255, 255, 255, 255};
  glActiveTexture(GL_TEXTURE0);
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, opaqueWhite);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  boundTexture = white;

  GLint maxSide = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  maxTextureSide = static_cast<uint32_t>(maxSide);
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}

OpenGLDevice::~OpenGLDevice() {
  SDL_GL_MakeCurrent(window, context);
  batch.clear();
  OrphanAll();
  glDeleteTextures(1, &white);
  glDeleteSamplers(1, &sampler);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteProgram(program);
  SDL_GL_DeleteContext(context);
}

int OpenGLDevice::SetTransform(Transform transform, const Matrix& matrix) {
  if (DeviceBase::SetTransform(transform, matrix) != 0) return 1;
  if (transform != Transform::World)
    viewProjection = Multiply(Multiply(state.transforms[static_cast<int>(Transform::View)],
                                       state.transforms[static_cast<int>(Transform::Projection)]),
                              depthToGL);
  return 0;
}

Pipeline OpenGLDevice::PipelineFor(const DrawCall& draw) const {
  const Texture* texture = state.textures[0];
  auto stage = [this](StageState stageState) { return state.Get(0, stageState); };
  auto render = [this](RenderState renderState) { return state.Get(renderState); };
  return {texture ? texture->name : white,
          draw.primitive == Primitive::LineList,
          {stage(StageState::ColorOp), stage(StageState::ColorArg1), stage(StageState::ColorArg2)},
          {stage(StageState::AlphaOp), stage(StageState::AlphaArg1), stage(StageState::AlphaArg2)},
          stage(StageState::MinFilter), stage(StageState::MagFilter), stage(StageState::MipFilter),
          render(RenderState::AlphaBlend) != 0, render(RenderState::SourceBlend), render(RenderState::DestinationBlend),
          render(RenderState::DepthTest) != 0, render(RenderState::DepthWrite) != 0,
          render(RenderState::DepthFunction), render(RenderState::CullMode), render(RenderState::Dither) != 0};
}

// Position i of a draw as a list: strips become separate triangles that keep their winding.
uint32_t ListPosition(const DrawCall& draw, uint32_t i) {
  if (draw.primitive != Primitive::TriangleStrip) return i;
  uint32_t triangle = i / 3, corner = i % 3;
  if ((triangle & 1) && corner < 2) corner ^= 1;
  return triangle + corner;
}

int OpenGLDevice::Submit(const DrawCall& draw) {
  uint32_t count = draw.primitive == Primitive::TriangleStrip ? 3 * draw.primitiveCount : PositionCount(draw);
  Pipeline pipeline = PipelineFor(draw);
  if (!batch.empty() && (!(pipeline == batchPipeline) || batch.size() + count > BatchCapacity)) Flush();
  batchPipeline = pipeline;
  size_t first = batch.size();
  batch.resize(first + count);
  if (draw.format == VertexFormat::Screen)
    AppendScreen(draw, &batch[first], count);
  else
    AppendWorld(draw, &batch[first], count);
  return 0;
}

void OpenGLDevice::AppendScreen(const DrawCall& draw, BatchVertex* out, uint32_t count) {
  // Pixel (i, j) covers [i, i + 1) x [j, j + 1); lines run through the centres of their pixels.
  float offset = draw.primitive == Primitive::LineList ? 0.5f : 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    ScreenVertex vertex;
    std::memcpy(&vertex, VertexAt(draw, ListPosition(draw, i)), sizeof vertex);
    float w = vertex.rhw != 0 ? 1.0f / vertex.rhw : 1.0f;
    out[i] = {((vertex.x + offset) / width * 2 - 1) * w, (1 - (vertex.y + offset) / height * 2) * w,
              (vertex.z * 2 - 1) * w, w, vertex.diffuse, vertex.tu, vertex.tv};
  }
}

void OpenGLDevice::AppendWorld(const DrawCall& draw, BatchVertex* out, uint32_t count) {
  Matrix m = Multiply(state.transforms[static_cast<int>(Transform::World)], viewProjection);
  bool lit = state.Get(RenderState::Lighting) != 0;
  uint32_t ambient = state.Get(RenderState::Ambient);
  for (uint32_t i = 0; i < count; ++i) {
    CustomVertex vertex;
    std::memcpy(&vertex, VertexAt(draw, ListPosition(draw, i)), sizeof vertex);
    float x = vertex.x, y = vertex.y, z = vertex.z;
    out[i] = {x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0],
              x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1],
              x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2],
              x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3],
              lit ? Lit(vertex.diffuse, ambient) : vertex.diffuse, vertex.tu, vertex.tv};
  }
}

void OpenGLDevice::BindTexture(GLuint name) {
  if (name == boundTexture) return;
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture = name;
}

void OpenGLDevice::Apply(const Pipeline& p) {
  BindTexture(p.texture);
  const Pipeline& a = applied;
  bool all = !appliedValid;
  if (all || p.minFilter != a.minFilter || p.mipFilter != a.mipFilter)
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinFilter(p.minFilter, p.mipFilter));
  if (all || p.magFilter != a.magFilter)
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, p.magFilter == filter::Linear ? GL_LINEAR : GL_NEAREST);
  if (all || p.blend != a.blend) Enable(GL_BLEND, p.blend);
  if (all || p.sourceBlend != a.sourceBlend || p.destinationBlend != a.destinationBlend)
    glBlendFunc(BlendFactor(p.sourceBlend), BlendFactor(p.destinationBlend));
  if (all || p.depthTest != a.depthTest) Enable(GL_DEPTH_TEST, p.depthTest);
  if (all || p.depthWrite != a.depthWrite) glDepthMask(p.depthWrite ? GL_TRUE : GL_FALSE);
  if (all || p.depthFunction != a.depthFunction) glDepthFunc(DepthFunction(p.depthFunction));
  if (all || p.cull != a.cull) {
    Enable(GL_CULL_FACE, p.cull == cull::Clockwise || p.cull == cull::CounterClockwise);
    // OpenGL's window y grows upwards, as the screen is seen: windings keep their sense.
    glFrontFace(p.cull == cull::Clockwise ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
  }
  if (all || p.dither != a.dither) Enable(GL_DITHER, p.dither);
  if (all || std::memcmp(p.colourStage, a.colourStage, sizeof p.colourStage) != 0)
    glUniform3i(colourStage, p.colourStage[0], p.colourStage[1], p.colourStage[2]);
  if (all || std::memcmp(p.alphaStage, a.alphaStage, sizeof p.alphaStage) != 0)
    glUniform3i(alphaStage, p.alphaStage[0], p.alphaStage[1], p.alphaStage[2]);
  applied = p;
  appliedValid = true;
}

void OpenGLDevice::Flush() {
  if (batch.empty()) return;
  Apply(batchPipeline);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(BatchVertex)), batch.data(), GL_STREAM_DRAW);
  glDrawArrays(batchPipeline.lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
  ++statistics.gpuDraws;
  batch.clear();
}

int OpenGLDevice::Clear(uint32_t argb, float depth) {
  Flush();
  // Clearing writes depth whatever the depth-write state says.
  glDepthMask(GL_TRUE);
  glClearColor(((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f, (argb >> 24) / 255.0f);
  glClearDepth(depth);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (appliedValid && !applied.depthWrite) glDepthMask(GL_FALSE);
  return 0;
}

int OpenGLDevice::EndScene() {
  Flush();
  return 0;
}

int OpenGLDevice::Present() {
  Flush();
  SDL_GL_SwapWindow(window);
  return 0;
}

int OpenGLDevice::CreateTexture(uint32_t textureWidth, uint32_t textureHeight, const uint8_t* rgba, int mipLevels,
                                Texture** texture) {
  if (textureWidth == 0 || textureHeight == 0 || textureWidth > maxTextureSide || textureHeight > maxTextureSide ||
      mipLevels < 1)
    return 1;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  boundTexture = name;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(textureWidth), static_cast<GLsizei>(textureHeight), 0,
               GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipLevels - 1);
  if (mipLevels > 1) glGenerateMipmap(GL_TEXTURE_2D);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    boundTexture = 0;
    return 1;
  }
  *texture = AdoptTexture(textureWidth, textureHeight, mipLevels, name);
  return 0;
}

void OpenGLDevice::DestroyTexture(Texture& texture) {
  if (!batch.empty() && batchPipeline.texture == texture.name) Flush();
  glDeleteTextures(1, &texture.name);
  if (boundTexture == texture.name) boundTexture = 0;
}

int OpenGLDevice::ReadPixels(int x, int y, int readWidth, int readHeight, uint32_t* argb) {
  if (x < 0 || y < 0 || readWidth <= 0 || readHeight <= 0 || x + readWidth > width || y + readHeight > height) return 1;
  Flush();
  std::vector<uint32_t> rows(static_cast<size_t>(readWidth) * readHeight);
  // B, G, R, A bytes are the packed 0xAARRGGBB; OpenGL's rows run from the bottom.
  glReadPixels(x, static_cast<GLint>(height) - y - readHeight, readWidth, readHeight, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
  for (int row = 0; row < readHeight; ++row)
    std::memcpy(argb + static_cast<size_t>(row) * readWidth, rows.data() + static_cast<size_t>(readHeight - 1 - row) * readWidth,
                sizeof(uint32_t) * readWidth);
  return glGetError() == GL_NO_ERROR ? 0 : 1;
}

}  // namespace

Device* CreateOpenGLDevice(WindowHandle handle) {
  auto* window = static_cast<SDL_Window*>(NativeWindow(handle));
  if (!window) {
    DebugOutput("[Platform] No window for the graphics device\n");
    return nullptr;
  }
  // The window was made with SDL's default buffers: depth of at least 16 bits and no stencil
  // (clearing a stencil buffer costs time on software renderers, and nothing uses one).
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    DebugOutput((std::string("[Platform] No OpenGL 3.3 context: ") + SDL_GetError() + "\n").c_str());
    return nullptr;
  }
  // The frame loop keeps its own pace. Some drivers (Xvfb) cannot change this, which is fine.
  SDL_GL_SetSwapInterval(0);
  auto* device = new OpenGLDevice(window, context);
  if (!device->Ready()) {
    delete device;
    return nullptr;
  }
  return device;
}

}  // namespace platform::gpu
