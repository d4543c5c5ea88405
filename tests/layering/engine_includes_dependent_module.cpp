// Layering probe that must not build: render builds on ui, so ui cannot turn round and include render.
#include "engine/ui/draw_list.h"
#include "engine/render/render_system.h"
