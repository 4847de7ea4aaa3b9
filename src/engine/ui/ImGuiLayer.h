#pragma once
// ImGui wired to the game window: the SDL2 platform backend and the OpenGL3 renderer backend
// of Debian's libimgui, the DejaVu Sans font (Latin and Cyrillic) from fonts-dejavu-core, and
// scaling for the display's DPI.
//
// The app layer drives it each frame:
//   ProcessEvent(event) for every SDL event -> BeginFrame() -> scene.RunFrame() (components
//   draw their ImGui windows; FrameActive() is true meanwhile) -> EndFrame() -> swap.
// Headless runs make none, so FrameActive() stays false and UI components draw nothing.
// Offscreen pictures (OffscreenSession) make one for the offscreen context: UiSystem then
// opens and closes the frames itself and draws into the offscreen target. Tests and the UI
// bench make one without backends (CreateWithoutBackends): frames are built on the CPU only.
//
// Fonts: besides ImGui's own small font (frame counter), the UI font is baked at the theme's
// sizes times the window's reference scale (RectTransform::ReferenceScale), and baked again
// when the window's size changes that scale; UiFont() picks one for a text size.
#include <memory>
#include <string>
#include <vector>

struct ImFont;

namespace rubble {

class ImGuiLayer {
 public:
  // `sdlWindow` and `glContext` are a Window's nativeWindow() and glContext(). `uiScale`
  // enlarges text and widgets (1 at 96 DPI). nullptr with `error` set when the backends fail.
  // `fontPaths` replaces the places searched for the font (tests); empty: the standard ones.
  static std::unique_ptr<ImGuiLayer> Create(void* sdlWindow, void* glContext, float uiScale, std::string& error,
                                            const std::vector<std::string>& fontPaths = {});
  // An ImGui context with fonts but no window or GL: BeginFrame/EndFrame build draw lists at
  // the Screen's size and draw nothing (tests measure text, the bench times the UI's CPU work).
  static std::unique_ptr<ImGuiLayer> CreateWithoutBackends(std::string& error,
                                                          const std::vector<std::string>& fontPaths = {});
  ~ImGuiLayer();
  // The live layer, or nullptr.
  static ImGuiLayer* Current();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Feeds one SDL_Event (passed as a pointer to it). True when ImGui or an input field of the
  // UI takes the keyboard for text entry, so that keys such as Esc are not game actions.
  bool ProcessEvent(const void* sdlEvent);
  // UiSystem: an input field is being edited (typed text goes to it).
  static void SetTextEntry(bool editing);
  static bool textEntry();
  void BeginFrame();
  void EndFrame();
  // Draws the frame into this GL framebuffer (an offscreen target) instead of the window's.
  void EndFrame(unsigned framebuffer);
  // Marks a layer made for an offscreen context (see UiSystem): set by OffscreenSession.
  void SetOffscreen(bool offscreen) { offscreen_ = offscreen; }
  bool offscreen() const { return offscreen_; }
  bool hasRenderer() const { return glReady_; }
  // Between BeginFrame and EndFrame of a live layer.
  static bool FrameActive();

  // The UI font: DejaVuSans.ttf of fonts-dejavu-core. Empty when it is missing (then ImGui's
  // own font is used, which has no Cyrillic letters, and an error names the package).
  static std::string FindFont(const std::vector<std::string>& fontPaths = {});
  const std::string& fontPath() const { return fontPath_; }
  float uiScale() const { return uiScale_; }
  // The scale for a display: its DPI against 96, at least 1 and at most 4.
  static float ScaleForDpi(float dpi);
  // The UI font baked nearest at or above `pixelSize` window pixels (the largest when none
  // is), or nullptr without a live layer.
  static ImFont* UiFont(float pixelSize);

 private:
  ImGuiLayer() = default;
  void BuildFonts(float referenceScale);
  void UpdateFonts();
  std::string fontPath_;
  float uiScale_ = 1;
  float pixelScale_ = 1;
  float fontScale_ = 0;  // the reference scale the UI fonts were baked for
  std::vector<std::pair<float, ImFont*>> uiFonts_;
  bool offscreen_ = false;
  bool sdlReady_ = false;
  bool glReady_ = false;
};

}  // namespace rubble
