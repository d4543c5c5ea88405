/*
 * Builds the train level's screen layers and connects them to the mission in two stages.
 * buildTrainHud comes first and needs no mission: it creates the canvases and records in
 * TrainHudParts the widgets that others will drive. bindTrainPanels then copies some of those
 * references into the TrainMission and adds the tap listeners. Most panel buttons are not recorded
 * but found again by object name, so the names in the two stages must agree. Binding is meant to
 * happen once per HUD, as each call adds further listeners and another TouchControlsHider.
 */
#include "game/scenes/train_hud.h"

#include "engine/input/touch/touch_builders.h"
#include "game/accessibility/captions.h"
#include "game/cameras/camera_switching.h"
#include "game/gameplay/touch_controls_hider.h"
#include "game/scenes/crosshair_hud.h"
#include "game/scenes/scene_ui.h"
#include "game/settings/options_page.h"

namespace game {
namespace {

using namespace ui;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;

constexpr int kPromptsOrder = 5;  // over the HUD, under the panels that end or pause the level
constexpr int kPanelsOrder = 10;
constexpr int kCaptionsOrder = 11;
constexpr float kCaptionLift = 96.0f;  // over the crew's bar, under the panels' windows
const Vec2 kBarSize{420.0f, 34.0f};
const Vec2 kPanelButton{380.0f, 140.0f};
const Vec4 kFireDisc{0.62f, 0.08f, 0.06f, 0.55f};
const Vec4 kHealthGreen{0.3f, 0.78f, 0.32f, 0.9f};

/// A bar of `colour` in a dark box pinned at `at` of the HUD, filled from the left.
engine::UiImage& bar(const std::string& name, Transform& hud, Vec2 at, Vec2 offset, Vec4 colour, float fill) {
  // The dark box is the parent and the coloured picture its child. Only the child is returned,
  // because its fill amount is what changes during play.
  engine::UiImage& back = engine::createImage(name + "Back", hud, kBarSize, kHudBack);
  pin(back, at, offset, kBarSize);
  // Neither picture takes taps, so a drag that starts on a bar still reaches the look area behind
  // it.
  back.setRaycastTarget(false);
  engine::UiImage& fillImage = engine::createImage(name, back.transform(), kBarSize, colour);
  rectOf(fillImage).stretchToParent();
  // The fill amount shows part of the picture without resizing it, so the bar keeps to its box at
  // any value from 0 to 1.
  fillImage.setFilled(engine::FillMethod::Horizontal, engine::FillOrigin::Left, fill);
  fillImage.setRaycastTarget(false);
  return fillImage;
}

void buildControls(TrainHudParts& parts, Transform& hud, CameraChaing& views) {
  // The look area first, so the controls drawn after it take the taps that land on them.
  engine::TouchLookPad& look = engine::createTouchLookPad("LookPad", hud, {0, 0});
  engine::RectTransform& area = rectOf(look);
  // Anchored to the parent's corners with no extra size, the pad covers the whole HUD at any
  // screen shape; this replaces the zero size it was created with.
  area.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  area.setSizeDelta({0, 0});
  area.setAnchoredPosition({0, 0});
  engine::TouchButton& fire = engine::createTouchButton("FireBtn", hud, "Fire1", "FIRE", 260);
  // Used without a test, so the touch button must carry a UiImage on its own object.
  fire.getComponent<engine::UiImage>()->setColor(kFireDisc);
  if (engine::Text* caption = boldCaption(fire, "Text")) caption->setFontSize(50);
  fire.gameObject().setTag("FireButton");
  pin(fire, kBottomRight, {-60, 120}, {260, 260});
  engine::Button& pause = button("PauseBtn", hud, "II", {140, 140}, kGreyButton);
  pin(pause, kTopRight, {-30, -30}, {140, 140});
  // Kept in the parts because there is no mission yet to pause; bindTrainPanels adds the listener.
  parts.pause = pause;
  buildCameraViewButtons(hud, views);
}

void buildReadouts(TrainHudParts& parts, Transform& hud) {
  // A dark box behind the level's title and details keeps them readable on a bright sky.
  engine::UiImage& box = engine::createImage("ObjectiveBox", hud, {620, 120}, kHudBack);
  pin(box, kTopLeft, {24, -100}, {620, 120});  // below the chosen track's marker
  box.setRaycastTarget(false);
  // Both texts start empty and go out through the parts, for the code that knows the objective to
  // fill.
  engine::Text& title = label("ObjectiveText", box.transform(), "", 42, {580, 56}, TextAnchor::MiddleLeft, true);
  pin(title, kTopLeft, {20, -6}, {580, 56});
  engine::Text& detail = label("DetailText", box.transform(), "", 28, {580, 48}, TextAnchor::MiddleLeft);
  detail.setColor(kGold);
  // The title's box takes 6 to 62 from the top and this one 62 to 110, which just fits the 120
  // high background; a larger title needs all three changed.
  pin(detail, kTopLeft, {20, -62}, {580, 48});
  for (engine::Text* t : {&title, &detail}) t->setRaycastTarget(false);
  parts.objectiveTitle = title;
  parts.objectiveDetail = detail;
  // The crew's bar starts full and the line's progress empty. Bars are 34 high, so this one ends
  // at 58 and its caption sits at 60; the progress bar ends 74 below the top and its caption
  // starts at 78.
  parts.healthBar = bar("CrewHealth", hud, kBottom, {0, 24}, kHealthGreen, 1.0f);
  parts.progressBar = bar("LineProgress", hud, kTop, {0, -40}, kGold, 0.0f);
  engine::Text& caption = label("LineProgressCaption", hud, "TO THE STATION", 26, {420, 36});
  caption.setRaycastTarget(false);
  pin(caption, kTop, {0, -78}, {420, 36});
  engine::Text& crew = label("CrewHealthCaption", hud, "CREW", 26, {420, 36});
  crew.setRaycastTarget(false);
  pin(crew, kBottom, {0, 60}, {420, 36});
}

/// A hidden panel with a window, its title and an optional second line; returns the window.
engine::UiImage& endPanel(const std::string& name, Transform& canvas, const std::string& title, Vec4 titleColour,
                          engine::Ref<engine::GameObject>& panelOut, engine::Ref<engine::Text>* lineOut,
                          float width = 1000.0f) {
  GameObject& p = panel(name, canvas);
  panelOut = p;
  // The name "Window" is part of the path onTap searches, so renaming it would leave the panel
  // buttons without their actions.
  engine::UiImage& box = window("Window", p.transform(), {width, 620});
  engine::Text& t = label("Title", box.transform(), title, 72, {900, 120}, TextAnchor::MiddleCenter, true);
  t.setColor(titleColour);
  pin(t, kTop, {0, -40}, {900, 120});
  // The pause panel passes null and gets no second line. For the others the line starts empty and
  // is handed out for the mission to write the coins or the reason in.
  if (lineOut) {
    engine::Text& line = label(name + "Line", box.transform(), "", 44, {900, 100});
    pin(line, kCentre, {0, 40}, {900, 100});
    *lineOut = line;
  }
  return box;
}

engine::Button& panelButton(engine::UiImage& box, const std::string& name, const std::string& caption, float x,
                            Vec4 colour) {
  engine::Button& b = button(name, box.transform(), caption, kPanelButton, colour);
  pin(b, kBottom, {x, 50}, kPanelButton);
  return b;
}

void buildPanels(TrainHudParts& parts, Transform& canvas) {
  // Three buttons side by side need the wider window.
  engine::UiImage& pause = endPanel("PausePanel", canvas, "PAUSED", kWhite, parts.pausePanel, nullptr, 1320.0f);
  // Buttons are 380 wide, so at -420, 0 and 420 they have gaps of 40 and reach 610 each way. That
  // fits the 1320 window but would stick out of the usual 1000 one, where pairs at -220 and 220
  // reach only 410.
  panelButton(pause, "PauseResumeBtn", "RESUME", -420, kGreenButton);
  panelButton(pause, "PauseRetryBtn", "RETRY", 0, kOrangeButton);
  panelButton(pause, "PauseHomeBtn", "HOME", 420, kGreyButton);
  engine::Button& options = button("PauseOptionsBtn", pause.transform(), "OPTIONS", {400, 120}, kBlueButton);
  pin(options, kCentre, {0, 20}, {400, 120});
  // The sheet is given its button directly, so this is the one panel button that bindTrainPanels
  // does not look up. It is built after the pause panel on the same canvas, and so lies over it.
  buildOptionsSheet(canvas, "Pause", options);

  engine::UiImage& won = endPanel("CompletePanel", canvas, "STATION REACHED", kGold, parts.completePanel, &parts.coinsWon);
  panelButton(won, "CompleteHomeBtn", "HOME", -220, kGreyButton);
  panelButton(won, "CompleteNextBtn", "NEXT", 220, kGreenButton);
  engine::UiImage& lost = endPanel("FailedPanel", canvas, "MISSION FAILED", {1.0f, 0.4f, 0.3f, 1.0f}, parts.failedPanel,
                                   &parts.failReason);
  panelButton(lost, "FailedHomeBtn", "HOME", -220, kGreyButton);
  panelButton(lost, "FailedRetryBtn", "RETRY", 220, kOrangeButton);
}

// Looks a button up by its path under the panel and makes a tap call `action` on the mission.
void onTap(const engine::Ref<engine::GameObject>& panel, const char* button, void (TrainMission::*action)(),
           engine::Ref<TrainMission> mission) {
  Transform* found = panel ? panel->transform().find(std::string("Window/") + button) : nullptr;
  engine::Button* b = found ? found->gameObject().getComponent<engine::Button>() : nullptr;
  // A missing panel or a misspelt button name ends here without any message, and the button then
  // simply does nothing when tapped. Check the names first if a panel button seems dead.
  if (!b) return;
  // The mission is tested at the moment of the tap, since the button may outlive it.
  b->onClick().addListener([mission, action] {
    if (mission) (mission.get()->*action)();
  });
}

}  // namespace

TrainHudParts buildTrainHud(CameraChaing& views) {
  TrainHudParts parts;
  engine::Canvas& hud = safeCanvas("TrainHud");
  parts.hud = hud.gameObject();
  buildControls(parts, hud.transform(), views);
  buildReadouts(parts, hud.transform());
  buildCrosshairHud();
  // Nothing is put on this canvas here; its transform is handed out for the prompts to be placed
  // under.
  parts.prompts = safeCanvas("TrainPrompts", kPromptsOrder).transform();
  engine::Canvas& panels = safeCanvas("TrainPanels", kPanelsOrder);
  parts.panels = panels.transform();
  buildPanels(parts, panels.transform());
  // Over the panels, whose dim would hide them: the objectives and the end jingles are captioned too.
  buildCaptionBar(safeCanvas("TrainCaptions", kCaptionsOrder).transform(), kCaptionLift);
  return parts;
}

// Expects parts filled by buildTrainHud, as the HUD object is used below without a test. The
// objective texts, the crew's health bar and the prompts are not passed on here and remain for the
// caller to connect.
void bindTrainPanels(const TrainHudParts& parts, TrainMission& mission) {
  mission.Hud = parts.hud;
  mission.PausePanel = parts.pausePanel;
  mission.CompletePanel = parts.completePanel;
  mission.FailedPanel = parts.failedPanel;
  mission.CoinsWonText = parts.coinsWon;
  mission.FailReasonText = parts.failReason;
  mission.ProgressBar = parts.progressBar;
  const engine::Ref<TrainMission> m(&mission);
  // Pause is the one button kept as a reference, because it lies on the HUD and not in a panel's
  // window.
  if (parts.pause) parts.pause->onClick().addListener([m] {
    if (m) m->Pause();
  });
  onTap(parts.pausePanel, "PauseResumeBtn", &TrainMission::Resume, m);
  onTap(parts.pausePanel, "PauseRetryBtn", &TrainMission::Retry, m);
  onTap(parts.pausePanel, "PauseHomeBtn", &TrainMission::Home, m);
  onTap(parts.completePanel, "CompleteNextBtn", &TrainMission::Next, m);
  onTap(parts.completePanel, "CompleteHomeBtn", &TrainMission::Home, m);
  onTap(parts.failedPanel, "FailedRetryBtn", &TrainMission::Retry, m);
  onTap(parts.failedPanel, "FailedHomeBtn", &TrainMission::Home, m);
  TouchControlsHider& hider = parts.hud->addComponent<TouchControlsHider>();
  hider.pauseButton = parts.pause;
  // The mission is tested first because the addresses of its panel fields are valid only while it
  // lives; once it has gone the answer is false. The fields are read at each call, so a panel
  // replaced later is still followed.
  hider.menuShowing = [m] {
    return m && TouchControlsHider::levelHeldOrShowing({&m->PausePanel, &m->CompletePanel, &m->FailedPanel});
  };
}

}  // namespace game
