// unlockgun: the gun offer shown after a level — which gun (`pointer`, the level number + 1 for the
// first three levels) and whether it is claimed outright or by watching an advert (after the second
// level). Depends on engine core and saved progress.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace game {

class unlockgun : public engine::Component {
 public:
  static inline engine::Ref<unlockgun> instance;
  std::vector<engine::Ref<engine::GameObject>> guns;  // one display per offered gun
  int pointer = 1;
  int TobuyGunInt = 1;
  engine::Ref<engine::GameObject> videobtn;
  engine::Ref<engine::GameObject> claimbtn;

  void awake() override;
  void start() override;
};

}  // namespace game
