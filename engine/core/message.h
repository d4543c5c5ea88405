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
  /// Calls the receiver; false when the argument did not fit it (logged) and it was skipped.
  using Handler = std::function<bool(Component&, const MessageArg&)>;

  MessageTable() = default;
  /// A table starting with every receiver of `base` (which may be null).
  static MessageTable inherit(const MessageTable* base) { return base ? *base : MessageTable(); }

  template <class T>
  MessageTable& on(std::string name, void (T::*fn)()) {
    return add(std::move(name), true, [fn](Component& c, const MessageArg&) {
      (static_cast<T&>(c).*fn)();
      return true;
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), false, [fn, name](Component& c, const MessageArg& a) {
      auto v = asFloat(a, name);
      if (v) (static_cast<T&>(c).*fn)(*v);
      return v.has_value();
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), false, [fn, name](Component& c, const MessageArg& a) {
      auto v = asFloat(a, name);
      if (v) (static_cast<T&>(c).*fn)(static_cast<int>(*v));
      return v.has_value();
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(bool)) {
    return add(std::move(name), false, [fn, name](Component& c, const MessageArg& a) {
      return call<bool>(a, name, [&](bool v) { (static_cast<T&>(c).*fn)(v); });
    });
  }
  template <class T>
  MessageTable& on(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), false, [fn, name](Component& c, const MessageArg& a) {
      return call<std::string>(a, name, [&](const std::string& v) { (static_cast<T&>(c).*fn)(v); });
    });
  }

  const Handler* find(std::string_view name) const;
  /// True when a receiver of that name is listed, whatever it takes.
  bool hasReceiver(std::string_view name) const { return find(name) != nullptr; }
  /// True when a receiver of that name takes no argument, so invoke() can call it by name.
  bool hasMethod(std::string_view name) const;

 private:
  struct Entry {
    Handler handler;
    bool noArgument;
  };
  MessageTable& add(std::string name, bool noArgument, Handler h);
  static std::optional<float> asFloat(const MessageArg& a, const std::string& name);
  static void mismatch(const std::string& name);
  template <class V, class F>
  static bool call(const MessageArg& a, const std::string& name, F&& f) {
    if (auto v = std::get_if<V>(&a)) {
      f(*v);
      return true;
    }
    mismatch(name);
    return false;
  }

  std::unordered_map<std::string, Entry> handlers_;
};

}  // namespace engine
