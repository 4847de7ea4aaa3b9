#pragma once
// The look of every widget in one place: colours, rounding, font sizes and spacing. Lengths
// are pixels of the 1920 x 1080 reference screen (scaled with the window like layouts), so
// the controls stay large and touch-friendly: a standard button is 104 reference pixels high,
// 69 window pixels at 1280 x 720 and 208 at 3840 x 2160.
#include "engine/core/Color.h"

namespace rubble::UiTheme {

// ---- colours ----
// Panels: a deep slate blue, nearly opaque, with a lighter rim.
inline constexpr Color kPanel{0.075f, 0.105f, 0.17f, 0.93f};
inline constexpr Color kPanelRim{0.32f, 0.43f, 0.62f, 0.55f};
inline constexpr Color kModalDim{0.0f, 0.0f, 0.0f, 0.55f};  // over the screen behind a modal panel
inline constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};

// Buttons: warm construction orange for primary actions, steel blue for the rest, red for
// destructive ones; each drawn as a top-to-bottom gradient.
inline constexpr Color kPrimaryTop{1.0f, 0.70f, 0.26f, 1};
inline constexpr Color kPrimaryBottom{0.93f, 0.50f, 0.09f, 1};
inline constexpr Color kSecondaryTop{0.33f, 0.49f, 0.74f, 1};
inline constexpr Color kSecondaryBottom{0.20f, 0.33f, 0.55f, 1};
inline constexpr Color kDangerTop{0.93f, 0.36f, 0.32f, 1};
inline constexpr Color kDangerBottom{0.74f, 0.17f, 0.16f, 1};
// A pressed control is darkened by this factor and sinks by kPressDepth.
inline constexpr float kPressedShade = 0.68f;
inline constexpr Color kDisabledTop{0.40f, 0.42f, 0.46f, 1};
inline constexpr Color kDisabledBottom{0.30f, 0.32f, 0.35f, 1};
inline constexpr Color kHighlight{1.0f, 0.87f, 0.30f, 1};  // the chosen item of a set (current weapon)

inline constexpr Color kText{0.97f, 0.97f, 0.95f, 1};
inline constexpr Color kTextDim{0.72f, 0.78f, 0.87f, 1};
inline constexpr Color kTextDisabled{0.70f, 0.71f, 0.73f, 1};
inline constexpr Color kTextOnPrimary{0.16f, 0.09f, 0.02f, 1};

// Sliders, toggles, fields, joysticks.
inline constexpr Color kTrack{0.03f, 0.05f, 0.09f, 0.85f};
inline constexpr Color kTrackFill{1.0f, 0.62f, 0.16f, 1};
inline constexpr Color kHandle{0.98f, 0.98f, 0.98f, 1};
inline constexpr Color kHandleRim{0.93f, 0.50f, 0.09f, 1};
inline constexpr Color kField{0.03f, 0.05f, 0.09f, 0.9f};
inline constexpr Color kFieldRim{0.40f, 0.52f, 0.72f, 0.8f};
inline constexpr Color kFieldFocus{1.0f, 0.70f, 0.26f, 1};
inline constexpr Color kJoystickBase{0.05f, 0.07f, 0.12f, 0.45f};
inline constexpr Color kJoystickRim{0.90f, 0.93f, 1.0f, 0.55f};
inline constexpr Color kJoystickHandle{1.0f, 0.70f, 0.26f, 0.92f};
inline constexpr Color kScrollBar{0.85f, 0.90f, 1.0f, 0.35f};
inline constexpr Color kListItemSelected{0.33f, 0.49f, 0.74f, 0.55f};

// ---- shapes (reference pixels) ----
inline constexpr float kPanelRounding = 28;
inline constexpr float kButtonRounding = 24;
inline constexpr float kFieldRounding = 18;
inline constexpr float kRimThickness = 3;
inline constexpr float kHighlightThickness = 7;
inline constexpr float kShadowOffset = 7;
inline constexpr float kPressDepth = 6;
inline constexpr float kButtonHeight = 104;
inline constexpr float kIconButtonSize = 120;
inline constexpr float kTrackHeight = 20;
inline constexpr float kHandleRadius = 32;
inline constexpr float kToggleBox = 64;
inline constexpr float kScrollBarWidth = 10;

// ---- spacing (reference pixels) ----
inline constexpr float kPadding = 24;
inline constexpr float kSpacing = 20;

// ---- font sizes (reference pixels) ----
inline constexpr float kFontSmall = 30;
inline constexpr float kFontBody = 40;
inline constexpr float kFontLarge = 56;
inline constexpr float kFontTitle = 76;
// The sizes baked into the font atlas (times the window's reference scale); other sizes draw
// from the nearest larger one.
inline constexpr float kBakedFontSizes[] = {kFontSmall, kFontBody, kFontLarge, kFontTitle};

// A colour darkened (factor below 1) or lightened, alpha kept.
constexpr Color Shade(const Color& c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
constexpr Color WithAlpha(const Color& c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace rubble::UiTheme
