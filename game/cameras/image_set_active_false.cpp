/*
 * Switches its whole object off on request, so other components on that object stop with the
 * image.
 */
#include "game/cameras/image_set_active_false.h"

#include "engine/core/game_object.h"

namespace game {

void ImageSetActiveFalse::ImageFalse() { gameObject().setActive(false); }

const engine::MessageTable* ImageSetActiveFalse::messageTable() const {
  static const engine::MessageTable table = engine::MessageTable().on("ImageFalse", &ImageSetActiveFalse::ImageFalse);
  return &table;
}

}  // namespace game
