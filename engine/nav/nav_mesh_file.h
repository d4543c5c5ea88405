// The checks behind NavMesh::load, seen by the tests so they can reach past the file's checksum and
// feed the tile checks damaged data directly. Game code uses NavMesh::save and NavMesh::load.
// Depends on the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::detail {

/// Why Detour tile data cannot be handed to Detour (a count, size, index or float out of range), or
/// null when it can.
const char* navTileProblem(const unsigned char* data, size_t size);
/// Rewrites the checksum of a stored mesh's bytes after they were edited, so that only the other
/// checks stand between the edit and Detour. Bytes shorter than the header are left alone.
void resealNavFile(std::span<uint8_t> bytes);

}  // namespace engine::detail
