// UiEvent: a list of handlers called in the order they were added (a button's click list, a
// slider's value-changed list). Handlers may add or clear handlers while it runs; the change
// takes effect from the next call. Depends only on the standard library.
#pragma once

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void addListener(Handler h) { handlers_.push_back(std::move(h)); }
  void removeAllListeners() { handlers_.clear(); }
  size_t listenerCount() const { return handlers_.size(); }
  void invoke(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
