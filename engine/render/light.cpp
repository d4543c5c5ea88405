/*
 * Passes the light to joinRenderer on enable and to leaveRenderer on disable.
 */
#include "engine/render/light.h"

#include "engine/render/registration.h"

namespace engine {

void Light::onEnable() { detail::joinRenderer(*this); }
void Light::onDisable() { detail::leaveRenderer(*this); }

}  // namespace engine
