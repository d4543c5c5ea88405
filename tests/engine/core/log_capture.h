// Test helper: collects the engine log lines written while it lives, so a test can check that bad
// data was reported. Depends on the engine logger (its spdlog logger).
#pragma once

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/log.h"

class LogCapture {
 public:
  LogCapture() {
    engine::logLine(engine::LogLevel::Off, "");  // makes sure the engine logger exists
    logger_ = spdlog::get(engine::kLoggerName);
    sink_ = std::make_shared<spdlog::sinks::ostream_sink_st>(out_);
    logger_->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = logger_->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const { return out_.str(); }
  bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

 private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::logger> logger_;
  std::shared_ptr<spdlog::sinks::sink> sink_;
};
