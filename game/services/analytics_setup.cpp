/*
 * Runs two independent strands from start(): a worker thread makes the dependency check and stores
 * its result under a mutex, while a coroutine turns the crash part on after 2 s, whatever the
 * check said.
 */
#include "game/services/analytics_setup.h"

#include "engine/core/log.h"
#include "game/services/crash_reporter.h"

namespace game {

void AnalyticsSetup::start() {
  // The thread works on its own copies, so it never touches the component or the replaceable
  // static function.
  auto result = result_;
  auto check = checkDependencies;
  worker_ = std::thread([result, check] {
    const std::string status = check ? check() : std::string("unavailable");
    if (status == "available") {
      std::lock_guard lock(result->mutex);
      result->app = "default";
    } else {
      engine::logError("ANALYTICS: could not resolve all dependencies: {}", status);
    }
  });
  startCoroutine(startCrashReporting());
}

engine::Task AnalyticsSetup::startCrashReporting() {
  co_await engine::WaitForSeconds(2.0f);
  if (auto* startup = getComponent<CrashReportingStartup>()) startup->setEnabled(true);
}

std::optional<std::string> AnalyticsSetup::app() const {
  std::lock_guard lock(result_->mutex);
  return result_->app;
}

void AnalyticsSetup::waitForCheck() {
  // onDestroy() and the destructor both come here; a joined thread is no longer joinable, so the
  // second call does nothing. Destroying a std::thread still joinable would terminate the program.
  if (worker_.joinable()) worker_.join();
}

void AnalyticsSetup::onDestroy() { waitForCheck(); }

engine::GameObject& createServicesStartup(bool disableLogs) {
  engine::GameObject& o = engine::GameObject::create("Services");
  o.setActive(false);  // no hook runs before every part is in place and the crash part is off
  o.addComponent<AnalyticsSetup>();
  o.addComponent<CrashReportingStartup>().setEnabled(false);
  o.addComponent<DisableLogs>().disable = disableLogs;
  o.setActive(true);
  return o;
}

void DisableLogs::awake() {
  Instance = this;
  engine::GameObject::dontDestroyOnLoad(gameObject());
  if (disable) engine::setLogEnabled(false);
}

}  // namespace game
