// ImageSetActiveFalse: hides an image. ImageFalse, bound to a button or an animation end in the
// scene, switches off the object that carries this component (and so its image).
// Depends on the engine core.
#pragma once

#include "engine/core/engine.h"

namespace game {

class ImageSetActiveFalse : public engine::Component {
 public:
  void ImageFalse();
  const engine::MessageTable* messageTable() const override;
};

}  // namespace game
