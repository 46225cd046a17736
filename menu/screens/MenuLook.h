// The menu scene's shared look: colours, depths and the round icon button.
#pragma once

#include <string>

#include "ui/UiHelpers.h"

namespace content::menulook {

inline constexpr rd::Color kAccent{0.98f, 0.58f, 0.16f, 1};  ///< orange: the main action
inline constexpr rd::Color kCool{0.30f, 0.62f, 0.98f, 1};    ///< blue: secondary actions
inline constexpr rd::Color kGreen{0.30f, 0.78f, 0.38f, 1};
inline constexpr rd::Color kRed{0.88f, 0.26f, 0.22f, 1};
inline constexpr rd::Color kDark{0.07f, 0.08f, 0.12f, 0.88f};  ///< dialog backgrounds
inline constexpr rd::Color kShade{0, 0, 0, 0.55f};             ///< behind a dialog
inline constexpr rd::Color kText{1, 1, 1, 1};

// Depths: the screens, the levels panel (20..), settings, dialogs and the loader (100).
inline constexpr int kScreenDepth = 5;
inline constexpr int kInfoDepth = 50;
inline constexpr int kRateDepth = 55;
inline constexpr int kExitDepth = 70;

// A round button with an icon sprite (or a one-letter glyph when `glyph` is set) and a caption
// under it.
rd::Button& iconButton(rd::SceneBuilder& b, std::string name, rd::GameObject* parent, Place at,
                       const std::string& icon, const std::string& captionKey,
                       rd::GameObject& target, std::string operation, int depth,
                       rd::Color color = kCool, const std::string& glyph = {});

// A large button with white bold text.
rd::Button& actionButton(rd::SceneBuilder& b, std::string name, rd::GameObject* parent, Place at,
                         std::string key, rd::GameObject& target, std::string operation, int depth,
                         rd::Color color, float fontSize = 34);

// A hidden dialog: a full-screen shade with a centred box; returns the shade (the panel to show).
rd::GameObject& dialog(rd::SceneBuilder& b, std::string name, float width, float height, int depth,
                       rd::GameObject*& box);

}  // namespace content::menulook
