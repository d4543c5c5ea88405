// In-memory preference store for unit tests.
#include <map>
#include <variant>

#include "engine/prefs/preference_store.h"

namespace engine {
namespace {

// Each key maps to one variant, so a set replaces both value and type: after setInt("k", 3),
// getFloat("k", 1.5f) returns 1.5 while hasKey("k") is true. Nothing ever waits to be saved, so
// the base class's flush and saving answers hold as they are.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  int32_t getInt(std::string_view key, int32_t fallback) const override {
    auto v = lookup<int32_t>(key);
    return v ? *v : fallback;
  }
  float getFloat(std::string_view key, float fallback) const override {
    auto v = lookup<float>(key);
    return v ? *v : fallback;
  }
  std::string getString(std::string_view key, std::string_view fallback) const override {
    auto v = lookup<std::string>(key);
    return v ? *v : std::string(fallback);
  }
  bool hasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
  void setInt(std::string_view key, int32_t value) override { values_[std::string(key)] = value; }
  void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void setString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  // A read of the wrong type sees the default, as the SQLite store does.
  template <class T>
  const T* lookup(std::string_view key) const {
    auto it = values_.find(std::string(key));
    // Null for a missing key and for a value of another type alike. Otherwise it points into the
    // map, and a later set of that key may invalidate it, so the getters copy the value out at
    // once.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace

std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace engine
