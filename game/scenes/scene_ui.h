// The look of the game's screens, shared by the scene builders: colours, labels, buttons, dimmed
// full-screen panels and centred windows, all in the 1920x1080 reference units of a landscape phone,
// plus the star picture of the result panel. Widgets are pinned to a point of their parent with
// `pin` (anchor and pivot at that point). What a HUD canvas or a panel holds keeps to the screen's
// safe area (clear of notches and rounded corners), while panel backdrops dim the whole screen.
// Depends on engine/ui.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/ui_builders.h"

namespace game::ui {

using engine::Vec2;
using engine::Vec4;

inline const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Vec4 kGold{1.0f, 0.78f, 0.2f, 1.0f};
inline const Vec4 kMuted{0.75f, 0.8f, 0.86f, 1.0f};
inline const Vec4 kGreenButton{0.2f, 0.62f, 0.28f, 1.0f};
inline const Vec4 kOrangeButton{0.93f, 0.5f, 0.1f, 1.0f};
inline const Vec4 kRedButton{0.78f, 0.2f, 0.16f, 1.0f};
inline const Vec4 kBlueButton{0.16f, 0.42f, 0.78f, 1.0f};
inline const Vec4 kGreyButton{0.32f, 0.35f, 0.4f, 1.0f};
inline const Vec4 kWindow{0.08f, 0.1f, 0.13f, 0.94f};
inline const Vec4 kHudBack{0.0f, 0.0f, 0.0f, 0.45f};
inline const Vec4 kAlertRed{1.0f, 0.45f, 0.4f, 1.0f};  // text saying something was refused

// Points of a parent rect.
inline const Vec2 kCentre{0.5f, 0.5f};
inline const Vec2 kTop{0.5f, 1.0f};
inline const Vec2 kBottom{0.5f, 0.0f};
inline const Vec2 kTopLeft{0.0f, 1.0f};
inline const Vec2 kTopRight{1.0f, 1.0f};
inline const Vec2 kBottomLeft{0.0f, 0.0f};
inline const Vec2 kBottomRight{1.0f, 0.0f};

engine::RectTransform& rectOf(const engine::Component& c);
/// A canvas whose children keep to the safe area (a HUD, a menu).
engine::Canvas& safeCanvas(const std::string& name, int sortOrder = 0);
/// Pins `c` by the point `at` of itself to the same point of its parent, moved by `offset`.
void pin(const engine::Component& c, Vec2 at, Vec2 offset, Vec2 size);

/// White label (bold when asked), not a tap target.
engine::Text& label(const std::string& name, engine::Transform& parent, const std::string& text, float size,
                    Vec2 box, engine::TextAnchor align = engine::TextAnchor::MiddleCenter, bool bold = false);
/// A coloured button with a bold white caption.
engine::Button& button(const std::string& name, engine::Transform& parent, const std::string& caption, Vec2 size,
                       Vec4 colour);
/// The label `name` under `widget`, made bold and white (a touch control's caption); null if none.
engine::Text* boldCaption(const engine::Component& widget, const char* name);
/// A full-screen image (a dim backdrop that also stops taps reaching what lies under it).
engine::UiImage& backdrop(const std::string& name, engine::Transform& parent, Vec4 colour);
/// A panel: a hidden full-screen backdrop that its caller fills; what it holds keeps to the safe area.
engine::GameObject& panel(const std::string& name, engine::Transform& parent, Vec4 dim = {0, 0, 0, 0.6f});
/// A plain box pinned at the centre of its parent.
engine::UiImage& window(const std::string& name, engine::Transform& parent, Vec2 size, Vec2 offset = {0, 0},
                        Vec4 colour = kWindow);

/// A five-pointed white star with a soft edge, tinted by the image colour.
std::shared_ptr<const engine::Image> starPicture();

}  // namespace game::ui
