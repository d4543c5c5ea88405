// Layering probe that must build: render sees its own headers, those of the modules it declares
// (core, platform, ui) and, through them, what they declare (input).
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/mesh.h"
#include "engine/ui/draw_list.h"
