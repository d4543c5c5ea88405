// The game executable: parses the command line and hands the run to GameApp.
#include <cstdio>

#include "game/core/app_options.h"
#include "game/core/game_app.h"

// Every outcome becomes the process's exit code: help prints to stdout and returns kExitOk, a bad
// command line prints to stderr and returns kExitUsage, and only Run leaves the switch, where
// run() supplies the code.
int main(int argc, char** argv) {
  const game::CommandLine cl = game::parseCommandLine(argc, argv);
  switch (cl.action) {
    case game::CommandLine::Action::Help:
      std::fputs(game::usageText().c_str(), stdout);
      return game::kExitOk;
    case game::CommandLine::Action::Error:
      std::fprintf(stderr, "breachline: %s\nTry 'breachline --help'.\n", cl.error.c_str());
      return game::kExitUsage;
    case game::CommandLine::Action::Run:
      break;
  }
  game::GameApp app(cl.options);
  const int code = app.run();
  if (code != game::kExitOk) std::fprintf(stderr, "breachline: %s\n", app.error().c_str());
  return code;
}
