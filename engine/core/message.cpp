/*
 * Stores receivers by name and converts arguments for the wrappers made by on(); an argument that
 * does not fit is logged and the wrapper returns false.
 */
#include "engine/core/message.h"

#include "engine/core/log.h"

namespace engine {

MessageTable& MessageTable::add(std::string name, bool noArgument, Handler h) {
  // Assignment replaces an existing entry, so a derived table can override an inherited receiver.
  handlers_[std::move(name)] = {std::move(h), noArgument};
  return *this;
}

const MessageTable::Handler* MessageTable::find(std::string_view name) const {
  auto it = handlers_.find(std::string(name));
  return it == handlers_.end() ? nullptr : &it->second.handler;
}

bool MessageTable::hasMethod(std::string_view name) const {
  auto it = handlers_.find(std::string(name));
  return it != handlers_.end() && it->second.noArgument;
}

// Only float and int convert; a bool, a string or no argument is a mismatch.
std::optional<float> MessageTable::asFloat(const MessageArg& a, const std::string& name) {
  if (auto f = std::get_if<float>(&a)) return *f;
  if (auto i = std::get_if<int>(&a)) return static_cast<float>(*i);
  mismatch(name);
  return std::nullopt;
}

void MessageTable::mismatch(const std::string& name) {
  logWarning("MESSAGE: argument of \"{}\" does not fit its receiver; skipped", name);
}

}  // namespace engine
