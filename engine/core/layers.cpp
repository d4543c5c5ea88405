/*
 * Keeps one table of 32 layer names, filled with the defaults on first use, and turns names into
 * indices and masks by linear scan.
 */
#include "engine/core/layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, kLayerCount>& names() {
  static std::array<std::string, kLayerCount> n = [] {
    std::array<std::string, kLayerCount> a{};
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}

}  // namespace

void Layers::define(int index, std::string name) {
  if (index >= 0 && index < kLayerCount) names()[index] = std::move(name);
}

int Layers::nameToLayer(std::string_view name) {
  // The lowest index wins when two layers share a name; unnamed layers are skipped.
  for (int i = 0; i < kLayerCount; ++i)
    if (!names()[i].empty() && names()[i] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int index) {
  static const std::string empty;
  return index >= 0 && index < kLayerCount ? names()[index] : empty;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> list) {
  LayerMask m = 0;
  // An unknown name gives -1, which bit() turns into 0. With the default names, Water and UI give
  // 0x10 | 0x20 = 0x30.
  for (auto n : list) m |= bit(nameToLayer(n));
  return m;
}

}  // namespace engine
