// Which engine is current when engines overlap: an older one destroyed first leaves the newer one
// current, and its own teardown hooks still see itself.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class SeesItsEngine : public Component {
 public:
  Engine** seen = nullptr;
  void onDestroy() override { *seen = &Engine::current(); }
};

TEST(EngineCurrent, OlderEngineDestroyedFirstLeavesTheNewerCurrent) {
  Engine* seenInTeardown = nullptr;
  auto older = std::make_unique<Engine>();
  older->createObject("A").addComponent<SeesItsEngine>().seen = &seenInTeardown;
  older->runFrame(0.02f);
  auto newer = std::make_unique<Engine>();
  Engine* const olderAddress = older.get();
  older.reset();
  EXPECT_EQ(seenInTeardown, olderAddress);
  ASSERT_TRUE(Engine::hasCurrent());
  EXPECT_EQ(&Engine::current(), newer.get());
  newer.reset();
  EXPECT_FALSE(Engine::hasCurrent());
}

TEST(EngineCurrent, MiddleEngineLeavesTheChainIntact) {
  auto a = std::make_unique<Engine>();
  auto b = std::make_unique<Engine>();
  auto c = std::make_unique<Engine>();
  b.reset();
  EXPECT_EQ(&Engine::current(), c.get());
  c.reset();
  EXPECT_EQ(&Engine::current(), a.get()) << "c falls back past the destroyed b";
  a.reset();
  EXPECT_FALSE(Engine::hasCurrent());
}

}  // namespace
