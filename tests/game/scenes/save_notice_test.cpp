// The saving notice: shown once, for a few seconds, when the store reports that values cannot be
// written; not for values a lock holds back.
#include "game/scenes/save_notice.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

// A store in memory whose saving state the test sets.
class StoreWithState final : public PreferenceStore {
 public:
  // Public, so the test can change it between frames while the engine holds the store. It starts
  // as Lasting, a state that gives the notice nothing to tell.
  PrefsSaving state = PrefsSaving::Lasting;
  int32_t getInt(std::string_view key, int32_t fallback) const override { return values_->getInt(key, fallback); }
  float getFloat(std::string_view key, float fallback) const override { return values_->getFloat(key, fallback); }
  std::string getString(std::string_view key, std::string_view fallback) const override {
    return values_->getString(key, fallback);
  }
  bool hasKey(std::string_view key) const override { return values_->hasKey(key); }
  void setInt(std::string_view key, int32_t value) override { values_->setInt(key, value); }
  void setFloat(std::string_view key, float value) override { values_->setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) override { values_->setString(key, value); }
  // Answers with the test's state rather than asking values_, so the report can change without any
  // write going wrong.
  PrefsSaving saving() const override { return state; }

 private:
  // Reads and writes all end here and go on working even while the state says Failing.
  std::unique_ptr<PreferenceStore> values_ = makeMemoryPreferenceStore();
};

TEST(SaveNoticeTest, TellsThePlayerOnceWhenProgressCannotBeSaved) {
  auto owned = std::make_unique<StoreWithState>();
  // Taken before the move, which leaves the owned pointer null. The store itself stays at the same
  // address, so this reference holds for as long as the engine keeps the store.
  StoreWithState& store = *owned;
  Engine engine({}, std::move(owned));
  engine.addSystem<UiSystem>(engine);
  game::SaveNotice& notice = game::createSaveNotice(engine);
  constexpr float kDt = 0.1f;

  store.state = PrefsSaving::Held;
  engine.runFrames(5, kDt);
  EXPECT_FALSE(notice.told()) << "a lock is waited out, not reported";

  store.state = PrefsSaving::Failing;
  engine.runFrames(2, kDt);
  ASSERT_NE(notice.showing(), nullptr);
  auto* text = GameObject::find("SaveNotice/Strip/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<Text>()->text(), game::SaveNotice::kText);

  // The cast drops a fraction of a frame and the two extra frames make up for it: a show time of 4
  // s at 0.1 s a frame would run about 42 frames.
  engine.runFrames(static_cast<int>(game::SaveNotice::kShowSeconds / kDt) + 2, kDt);
  EXPECT_EQ(notice.showing(), nullptr);
  // Going back to Lasting makes the second Failing a new change of state, so the check covers a
  // notice that would arm itself again on recovery.
  store.state = PrefsSaving::Lasting;
  engine.runFrames(2, kDt);
  store.state = PrefsSaving::Failing;
  engine.runFrames(2, kDt);
  EXPECT_EQ(notice.showing(), nullptr) << "once per run";
  EXPECT_TRUE(notice.told());
}

}  // namespace
