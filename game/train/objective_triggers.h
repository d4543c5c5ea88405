// The scripted pieces of a train level, chosen per level by "Level_No" (entry 0 when it is absent):
// GameObjective shows the level's objective texts and switches its sets of objects on and off,
// GameObjectTrigger fires what the scene binds to it when an object of its tag enters its volume,
// and ObectsToDestroy removes the level's unwanted objects before the first frame. Depends on
// engine core/physics/ui and the level loader's guarded "Level_No" read.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace game {

struct ObjectiveAndDetails {
  std::string Objectives;        // the title
  std::string ObjectivesDetail;  // the details
  std::vector<engine::Ref<engine::GameObject>> ThingstoOn;
  std::vector<engine::Ref<engine::GameObject>> ThingstoOff;
};

class GameObjective : public engine::Component {
 public:
  // Set by the scene builder.
  engine::Ref<engine::Text> ObjectiveText;
  engine::Ref<engine::Text> DetailText;
  std::vector<ObjectiveAndDetails> objective;  // one entry per level index

  void start() override;
  /// Switches on the level's ThingstoOn, then off its ThingstoOff (an object in both ends off).
  void ObjecttobeOn();

 private:
  const ObjectiveAndDetails* current() const;
};

class GameObjectTrigger : public engine::Component {
 public:
  std::string TagName;  // the tag the entering object must carry
  // The scene-bound events; "Event" keeps them apart from the component's contact hooks of the
  // same names. Stay and exit are bound in scenes but never fired.
  engine::UiEvent<> onTriggerEnterEvent;
  engine::UiEvent<> onTriggerStayEvent;
  engine::UiEvent<> onTriggerExitEvent;

  void onTriggerEnter(engine::Collider& other) override;
};

struct DestroyGameObjectData {
  std::vector<engine::Ref<engine::GameObject>> DestrObj;
};

class ObectsToDestroy : public engine::Component {
 public:
  std::vector<DestroyGameObjectData> objectToDestry;  // one entry per level index

  void start() override;
};

}  // namespace game
