// Named physics/render layers 0–31 and masks over them. Layers 0–7 are the engine's own
// ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); the game names the rest at start.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

class Layers {
 public:
  /// Names layer `index` (0–31). Re-naming a layer replaces its old name.
  static void define(int index, std::string name);
  /// Index of a named layer, or -1 when no layer has that name.
  static int nameToLayer(std::string_view name);
  static const std::string& layerToName(int index);
  /// Mask with the bits of every named layer; unknown names add nothing.
  static LayerMask mask(std::initializer_list<std::string_view> names);
  static LayerMask bit(int index) { return index >= 0 && index < kLayerCount ? (1u << index) : 0u; }
};

}  // namespace engine
