// Start-up of the game's services, before the first scene: reports left by an earlier crash are
// logged, analytics goes to the durable outbox in the user folder, remote flags come from
// "remote_config.json" in the user folder (fetched once now, then again whenever the file
// changes), the ads manager with the house adverts is made, and crash reporting learns where to
// write (it starts later, with AnalyticsSetup). Depends on every service of this folder.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace game {

/// Starts every service for a run whose tuning data is in `dataDir` and user files in `userDir`.
void startServices(engine::Engine& engine, const std::string& dataDir, const std::string& userDir);

}  // namespace game
