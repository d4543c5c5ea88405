// The objective message panel and its look. Depends on engine core/audio/ui, the saved keys and
// game/scenes/scene_ui.h.
#include "game/train/objectives_panel.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/accessibility/captions.h"
#include "game/core/saved_keys.h"
#include "game/scenes/scene_ui.h"

namespace game {
namespace {

/// Length of the UTF-8 character starting with `lead`, so a letter is never typed in halves.
size_t characterLength(unsigned char lead) {
  // Tested from the highest threshold down, because a larger lead byte passes the lower tests too:
  // 0xE2 fails 0xF0, passes 0xE0 and gives 3. ASCII and a stray continuation byte give 1, so the
  // typing loop moves on with every step.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

// The panel enabled last is the one instance names.
void ObjectivePanelController::onEnable() { instance = this; }

void ObjectivePanelController::ShowObjectivePanel(std::string Message) {
  if (ObjectivePanel) ObjectivePanel->setActive(true);
  showCue(Cue::Objective, Message);
  // Two sequences on one label would interleave their letters into nonsense.
  stopTyping();
  // The coroutine takes its message by value, because its frame outlives this call. The move
  // empties Message, so the cue has to be shown before it.
  typing_ = startCoroutine(typeMessage(std::move(Message)));
}

engine::Task ObjectivePanelController::typeMessage(std::string message) {
  if (ObjText) ObjText->setText("");
  for (size_t at = 0; at < message.size();) {
    const size_t length = characterLength(static_cast<unsigned char>(message[at]));
    // substr stops at the message's end, so a last character cut short is not read past it; the
    // loop then ends because at exceeds the size.
    if (ObjText) ObjText->setText(ObjText->text() + message.substr(at, length));
    at += length;
    co_await engine::nextFrame();
  }
  // Cleared as typing ends, so a later stopTyping does not try to stop a finished coroutine.
  typing_ = 0;
  if (OkBtn) OkBtn->setActive(true);
  // Comes after the OK button is shown, so play freezes when there is already a way to resume it.
  engine::Time::setTimeScale(0.0f);
}

// An id of 0 means no typing is under way, so a call while idle, or a second call, stops nothing.
void ObjectivePanelController::stopTyping() {
  if (typing_ != 0) stopCoroutine(typing_);
  typing_ = 0;
}

void ObjectivePanelController::OK() {
  stopTyping();
  engine::Time::setTimeScale(1.0f);
  if (keys::Sound.get() == 1 && thisSource && inPositionClip) thisSource->playOneShot(inPositionClip);
  if (OkBtn) OkBtn->setActive(false);
  if (ObjectivePanel) ObjectivePanel->setActive(false);
}

engine::GameObject& buildObjectivesPanel(engine::Transform& canvas) {
  engine::RectTransform& holderRect = engine::createRect("ObjectivePanelController", canvas);
  holderRect.stretchToParent();
  engine::GameObject& holder = holderRect.gameObject();
  ObjectivePanelController& controller = holder.addComponent<ObjectivePanelController>();
  controller.thisSource = &holder.addComponent<engine::AudioSource>();

  engine::GameObject& panel = ui::panel("ObjectivePanel", holder.transform());
  engine::UiImage& box = ui::window("ObjectiveWindow", panel.transform(), {1200, 640});
  engine::Transform& inBox = box.transform();
  ui::pin(ui::label("ObjectiveTitle", inBox, "OBJECTIVE", 64, {1100, 90}, engine::TextAnchor::MiddleCenter, true),
          ui::kTop, {0, -40}, {1100, 90});
  engine::Text& message = ui::label("ObjText", inBox, "", 48, {1080, 300}, engine::TextAnchor::UpperLeft);
  ui::pin(message, ui::kTop, {0, -150}, {1080, 300});
  message.setWrap(true);  // objectives run to a few lines
  engine::Button& ok = ui::button("OkBtn", inBox, "OK", {400, 140}, ui::kGreenButton);
  ui::pin(ok, ui::kBottom, {0, 40}, {400, 140});
  ok.gameObject().setActive(false);

  // The references are filled in once the children exist. inPositionClip is not set here, and OK
  // stays silent until it is.
  controller.ObjectivePanel = &panel;
  controller.OkBtn = &ok.gameObject();
  controller.ObjText = &message;
  ok.onClick().addListener([c = engine::Ref<ObjectivePanelController>(&controller)] {
    if (c) c->OK();
  });
  return holder;
}

}  // namespace game
