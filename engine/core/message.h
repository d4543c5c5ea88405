// Named messages and run-by-name calls. A component type lists its receivers once, in a static
// MessageTable returned from `Component::messageTable()`:
//
//   const MessageTable* messageTable() const override {
//     static const MessageTable table = MessageTable::inherit(Base::messageTable())
//         .on("Damage", &Enemy::Damage)      // void Damage(float)
//         .on("Respawn", &Enemy::Respawn);   // void Respawn() — also reachable by invoke("Respawn", t)
//     return &table;
//   }
//
// A message carries at most one argument. Int and float arguments convert into each other; any other
// mismatch is logged and the receiver skipped. Depends on the standard library only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class Component;

using MessageArg = std::variant<std::monostate, float, int, bool, std::string>;

enum class SendMode { DontRequireReceiver, RequireReceiver };

class MessageTable {
 public:
  using Handler = std::function<void(Component&, const MessageArg&)>;

  MessageTable() = default;
  /// A table starting with every receiver of `base` (which may be null).
  static MessageTable inherit(const MessageTable* base) { return base ? *base : MessageTable(); }

  template <class T>
  MessageTable& on(std::string name, void (T::*fn)()) {
    return add(std::move(name), [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), [fn, name](Component& c, const MessageArg& a) {
      if (auto v = asFloat(a, name)) (static_cast<T&>(c).*fn)(*v);
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), [fn, name](Component& c, const MessageArg& a) {
      if (auto v = asFloat(a, name)) (static_cast<T&>(c).*fn)(static_cast<int>(*v));
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(bool)) {
    return add(std::move(name), [fn, name](Component& c, const MessageArg& a) {
      if (auto v = std::get_if<bool>(&a)) (static_cast<T&>(c).*fn)(*v);
      else mismatch(name);
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), [fn, name](Component& c, const MessageArg& a) {
      if (auto v = std::get_if<std::string>(&a)) (static_cast<T&>(c).*fn)(*v);
      else mismatch(name);
    });
  }

  const Handler* find(std::string_view name) const;
  /// True when a receiver of that name is listed, whatever it takes. invoke() calls it with no
  /// argument, so a receiver that needs one logs a mismatch instead.
  bool hasReceiver(std::string_view name) const { return find(name) != nullptr; }

 private:
  MessageTable& add(std::string name, Handler h);
  static std::optional<float> asFloat(const MessageArg& a, const std::string& name);
  static void mismatch(const std::string& name);

  std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace engine
