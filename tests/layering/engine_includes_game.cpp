// Layering probe that must not build: an engine file (here as one of render's) including the game.
#include "engine/render/mesh.h"
#include "game/core/app_paths.h"
