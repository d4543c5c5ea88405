// Layering probe that must not build: physics does not declare render, so it cannot see its headers.
#include "engine/physics/physics_world.h"
#include "engine/render/mesh.h"
