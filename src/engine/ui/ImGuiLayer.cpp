#include "engine/ui/ImGuiLayer.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTheme.h"

namespace rubble {
namespace {

bool frameActive = false;
bool textEntryActive = false;
ImGuiLayer* current = nullptr;
constexpr float kFontPixels = 16;

// Where Debian's fonts-dejavu-core puts the font, then other common places.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

// Latin and Cyrillic (with Latin-1 and Latin Extended-A for the accented letters).
constexpr ImWchar kSmallFontRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F,
                                        0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};
// The UI's large sizes keep to what the phrase tables use: Latin-1, Russian Cyrillic, dashes,
// quotes, the ellipsis, the numero sign and the minus sign, so that the 4K atlas stays small.
constexpr ImWchar kUiFontRanges[] = {0x0020, 0x00FF, 0x0400, 0x045F, 0x2010, 0x2027, 0x2116, 0x2116, 0x2212, 0x2212, 0};

// The UI fonts are baked again when the reference scale moves further than this from theirs.
constexpr float kRebakeTolerance = 0.08f;

}  // namespace

std::string ImGuiLayer::FindFont(const std::vector<std::string>& fontPaths) {
  std::error_code ec;
  if (!fontPaths.empty()) {
    for (const std::string& path : fontPaths)
      if (std::filesystem::is_regular_file(path, ec)) return path;
    return {};
  }
  for (const char* path : kFontPaths)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return {};
}

float ImGuiLayer::ScaleForDpi(float dpi) { return std::clamp(dpi / 96.0f, 1.0f, 4.0f); }

ImGuiLayer* ImGuiLayer::Current() { return current; }

void ImGuiLayer::SetTextEntry(bool editing) { textEntryActive = editing; }

bool ImGuiLayer::textEntry() { return textEntryActive; }

void ImGuiLayer::BuildFonts(float referenceScale) {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  uiFonts_.clear();
  fontScale_ = referenceScale;
  ImFont* font = nullptr;
  if (!fontPath_.empty()) {
    ImFontConfig config;
    config.OversampleH = 2;
    font = io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), kFontPixels * uiScale_ * pixelScale_, &config,
                                        kSmallFontRanges);
  }
  if (!font) {
    ImFontConfig config;
    config.SizePixels = 13 * uiScale_ * pixelScale_;
    io.Fonts->AddFontDefault(&config);
    return;  // ImGui's font has no Cyrillic letters: the UI draws with it at its baked size
  }
  for (float reference : UiTheme::kBakedFontSizes) {
    const float pixels = std::max(8.0f, std::round(reference * referenceScale));
    ImFontConfig config;
    config.OversampleH = pixels <= 40 ? 2 : 1;
    config.PixelSnapH = pixels > 40;
    if (ImFont* ui = io.Fonts->AddFontFromFileTTF(fontPath_.c_str(), pixels, &config, kUiFontRanges))
      uiFonts_.push_back({pixels, ui});
  }
  io.Fonts->Build();
}

void ImGuiLayer::UpdateFonts() {
  const float scale = RectTransform::ReferenceScale();
  if (fontScale_ > 0 && std::fabs(scale / fontScale_ - 1) <= kRebakeTolerance) return;
  BuildFonts(scale);
  if (glReady_) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
}

ImFont* ImGuiLayer::UiFont(float pixelSize) {
  if (!current || current->uiFonts_.empty()) return nullptr;
  for (const auto& [pixels, font] : current->uiFonts_)
    if (pixels >= pixelSize * 0.97f) return font;
  return current->uiFonts_.back().second;
}

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(void* sdlWindow, void* glContext, float uiScale, std::string& error,
                                               const std::vector<std::string>& fontPaths) {
  if (ImGui::GetCurrentContext()) {
    error = "an ImGui layer already exists";
    return nullptr;
  }
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
  layer->uiScale_ = std::clamp(uiScale, 1.0f, 4.0f);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  current = layer.get();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the layout is the game's, not a file's
  io.LogFilename = nullptr;

  layer->sdlReady_ = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext);
  layer->glReady_ = layer->sdlReady_ && ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!layer->glReady_) {
    error = "the ImGui SDL2/OpenGL3 backends did not start";
    return nullptr;
  }

  // Drawable pixels per window point: the font is rasterised at full resolution and drawn at
  // its size in points.
  int ww = 1, dw = 1, h = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(sdlWindow), &ww, &h);
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow), &dw, &h);
  layer->pixelScale_ = ww > 0 ? std::max(1.0f, float(dw) / float(ww)) : 1.0f;

  layer->fontPath_ = FindFont(fontPaths);
  if (layer->fontPath_.empty())
    Log::Error("ui: the font DejaVuSans.ttf was not found in /usr/share/fonts/truetype/dejavu; install the Debian "
               "package fonts-dejavu-core (using ImGui's built-in font meanwhile: no Cyrillic letters)");
  layer->BuildFonts(RectTransform::ReferenceScale());
  io.FontGlobalScale = 1.0f / layer->pixelScale_;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(layer->uiScale_);
  return layer;
}

std::unique_ptr<ImGuiLayer> ImGuiLayer::CreateWithoutBackends(std::string& error,
                                                              const std::vector<std::string>& fontPaths) {
  if (ImGui::GetCurrentContext()) {
    error = "an ImGui layer already exists";
    return nullptr;
  }
  std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  current = layer.get();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  layer->fontPath_ = FindFont(fontPaths);
  if (layer->fontPath_.empty()) Log::Error("ui: the font DejaVuSans.ttf was not found; install fonts-dejavu-core");
  layer->BuildFonts(RectTransform::ReferenceScale());
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // marks the atlas built
  return layer;
}

ImGuiLayer::~ImGuiLayer() {
  if (frameActive) ImGui::EndFrame();
  frameActive = false;
  if (glReady_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlReady_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  if (current == this) current = nullptr;
}

bool ImGuiLayer::ProcessEvent(const void* sdlEvent) {
  ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
  return ImGui::GetIO().WantTextInput || textEntryActive;
}

void ImGuiLayer::BeginFrame() {
  if (glReady_) ImGui_ImplOpenGL3_NewFrame();
  if (sdlReady_) ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (offscreen_ || !sdlReady_) {
    // Offscreen and CPU-only frames are the Screen's size, one pixel per point.
    io.DisplaySize = ImVec2(float(Screen::width()), float(Screen::height()));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 60.0f;
  }
  UpdateFonts();
  if (!glReady_) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  }
  ImGui::NewFrame();
  frameActive = true;
}

void ImGuiLayer::EndFrame() {
  if (!frameActive) return;
  frameActive = false;
  ImGui::Render();
  if (glReady_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::EndFrame(unsigned framebuffer) {
  if (!frameActive) return;
  if (glReady_) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  EndFrame();
  if (glReady_) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ImGuiLayer::FrameActive() { return frameActive; }

}  // namespace rubble
