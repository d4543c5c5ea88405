/*
 * Assembles the engine and its systems, runs frames until a frame limit, a finished script or a
 * quit request, and turns the outcome into an exit code. The constructor prepares systems,
 * preferences, paths, bindings and the scene list; it cannot return a code, so a missing window is
 * only noted for start() to report. run() then goes through start(), the frame loop and finish(),
 * which judges the script, the screenshot and the bot's report. Failures leave their text in
 * error_ beside the returned code. The system pointers kept here refer to objects added to
 * engine_.
 */
#include "game/core/game_app.h"

#include <filesystem>
#include <fstream>

#include "engine/animation/animation_system.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/audio/audio_system.h"
#include "engine/driver/auto_player.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/haptics.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_system.h"
#include "game/bot/level_bot.h"
#include "game/core/app_lifecycle.h"
#include "game/core/app_paths.h"
#include "game/core/app_setup.h"
#include "game/core/desktop_bindings.h"
#include "game/core/gamepad_bindings.h"
#include "game/core/game_layers.h"
#include "game/core/input_names.h"
#include "game/quality/graphics_settings.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/map_nav_settings.h"
#include "game/scenes/save_notice.h"
#include "game/services/analytics_setup.h"
#include "game/services/services.h"
#include "game/settings/options_catalogue.h"

namespace game {
namespace {

constexpr const char* kPrefsFile = "prefs.sqlite";

engine::EngineConfig engineConfig(const AppOptions& o) {
  engine::EngineConfig c;
  c.fixedDeltaTime = o.fixedDt;
  c.seed = o.seed;
  return c;
}

// Null means either a headless run or a window that failed to open; the constructor tells the two
// apart with windowMissing_.
std::unique_ptr<engine::Window> openWindow(const AppOptions& o) {
  if (o.headless) return nullptr;
  return engine::Window::open(windowConfig(o));
}

}  // namespace

// engineConfig reads options_ after the move into it, so options_ has to be declared ahead of
// engine_ in the class.
GameApp::GameApp(AppOptions options)
    : options_(std::move(options)), engine_(std::make_unique<engine::Engine>(engineConfig(options_))) {
  std::unique_ptr<engine::Window> window = openWindow(options_);
  windowMissing_ = !options_.headless && !window;
  addSystems(std::move(window));

  // From here the order is fixed: addSystems has set platform_, which names the user folder, and
  // the preference store in that folder must be open before the stored options are applied.
  userDir_ = platform_->userDataDir();
  engine_->setPrefs(engine::openSqlitePreferenceStore((std::filesystem::path(userDir_) / kPrefsFile).string()));
  applyStoredOptions();  // every player setting, each through its own part
  AppPaths paths;
#ifdef __ANDROID__
  // The APK's files are not a folder: unpack them once per build beside the player's files.
  const std::string bundle = (std::filesystem::path(userDir_) / "bundle").string();
  // When unpacking fails the compiled-in folders stay. userDir is left empty here and filled in
  // below.
  if (engine::unpackBundle("", bundle)) paths = {bundle + "/data", bundle + "/assets", {}};
#endif
  // Comes after the bundle so that --data-dir wins over it.
  if (!options_.dataDir.empty()) paths.dataDir = options_.dataDir;
  paths.userDir = userDir_;
  useAssetFolder(paths.assetDir);
  setAppPaths(std::move(paths));

  // Needs setAppPaths first: this path and the pad mappings' path are both built from appPaths().
  engine_->system<engine::Input>()->setBindings(loadDesktopBindings(desktopBindingsPath()));
  platform_->addPadMappings(appPaths().dataDir + "/gamecontrollerdb.txt");
  usePadBindings(false);
  registerGameLayers();
  registerGameScenes(engine_->scenes());
}

GameApp::~GameApp() {
  engine::Font::finishBaking();  // no bake thread outlives the app
  engine::setHaptics(nullptr);   // the device closes while SDL still runs
}

// Later lines lean on earlier ones: the touch check and screenSize() read platform_, and the
// render system draws from ui_. On a headless platform render_ is not set, which is why other
// methods test it.
void GameApp::addSystems(std::unique_ptr<engine::Window> window) {
  engine::Engine& e = *engine_;
  // The order is the frame order: window events reach Input in the frame they arrive.
  platform_ = &e.addSystem<engine::Platform>(platformConfig(options_, readAppEnvironment()), std::move(window));
  e.addSystem<engine::Gamepads>();  // before Input: pad feeds count in their own frame
  e.addSystem<engine::Input>().setTouchScreen(options_.touch || platform_->touchDevicePresent());
  e.addSystem<engine::PhysicsWorld>();
  e.addSystem<engine::AnimationSystem>(e);
  e.addSystem<engine::NavigationSystem>(e, kMapNavBakeSettings);  // the settings the stored meshes were baked with  // the settings the stored meshes were baked with
  e.addSystem<engine::TweenSystem>(e);
  e.addSystem<engine::AudioSystem>(e, options_.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device);
  ui_ = &e.addSystem<engine::UiSystem>(e, screenSize());
  ui_->setSafeAreaInsets(options_.safeArea);
  e.addSystem<AppLifecycle>(e);
  if (!platform_->headless()) {
    engine::setHaptics(std::make_unique<engine::SdlHaptics>());
    render_ = &e.addSystem<engine::RenderSystem>(*platform_);
    render_->setUiSource([ui = ui_] { return &ui->drawList(); });
  }
  quality_ = &e.addSystem<GraphicsQuality>(e);
}

// script_ is replaced only when the text parses and its input names are all known. After a failure
// an earlier script is still held, but error_ makes start() refuse the run until a good script
// clears it.
bool GameApp::setScript(std::string_view text, std::string name) {
  auto parsed = engine::parseScript(text, std::move(name));
  if (auto* problem = std::get_if<engine::ScriptError>(&parsed)) {
    error_ = problem->message;
    return false;
  }
  if (auto unknown = engine::findUnknownInputName(std::get<engine::Script>(parsed), gameInputNames())) {
    error_ = unknown->message;
    return false;
  }
  script_ = std::move(std::get<engine::Script>(parsed));
  error_.clear();
  return true;
}

// The message is taken by value because loadDriveFile passes error_ itself.
int GameApp::fail(int code, std::string message) {
  error_ = std::move(message);
  return code;
}

std::string GameApp::firstScene() const {
  return options_.scene.empty() ? engine_->scenes().nameOf(0) : options_.scene;
}

int GameApp::loadDriveFile() {
  const engine::FileRead<std::string> file = engine::readTextFile(options_.drive);
  if (!file.ok()) return fail(kExitUsage, "cannot read the driver script " + options_.drive + ": it " + file.reason);
  return setScript(file.bytes, options_.drive) ? kExitOk : fail(kExitUsage, error_);
}

// Every refusal comes before the first scene is loaded; once past the headless check, start()
// always returns kExitOk.
int GameApp::start() {
  if (!error_.empty()) return fail(kExitUsage, error_);  // a script given as text did not parse
  if (windowMissing_) return fail(kExitFailure, "no window could be opened (try --headless)");
  const std::string scene = firstScene();
  if (!engine_->scenes().has(scene)) return fail(kExitUsage, "no scene named '" + scene + "'");
  if (options_.headless && !options_.screenshot.empty())
    return fail(kExitUsage, "--screenshot needs a window: nothing is drawn in a headless run");
  if (!options_.dataDir.empty() && !std::filesystem::is_directory(options_.dataDir))
    return fail(kExitUsage, "the data folder " + options_.dataDir + " does not exist");
  if (!engine::ensureDirectory(userDir_)) return fail(kExitUsage, "cannot create the user folder " + userDir_);
  // A script already given through setScript wins, and the --drive file is then not read.
  if (!script_ && !options_.drive.empty())
    if (int rc = loadDriveFile(); rc != kExitOk) return rc;
  // Tested after the drive file is loaded, since that sets script_. --autoplay and --monkey do not
  // end a run, so headless they still need --frames or a script.
  if (options_.headless && options_.frames < 0 && !script_)
    return fail(kExitUsage, "a headless run needs --frames or --drive to know when to stop");

  // A copy of each frame is kept only when a picture of it may be asked for afterwards.
  if (render_) render_->setKeepFrames(script_ || !options_.screenshot.empty());
  // After this move script_ still counts as set though its content is gone; later code asks
  // driver_ instead.
  if (script_) driver_ = &engine_->addSystem<engine::ScriptDriver>(*engine_, std::move(*script_), driverHooks());
  if (options_.autoplay) bot_ = &engine_->addSystem<LevelBot>(*engine_, options_.seed);
  if (options_.monkey) engine_->addSystem<engine::AutoPlayer>(*engine_, options_.seed);
  startServices(*engine_, appPaths().dataDir, userDir_);  // the ads manager must exist before the first scene
  if (options_.adPacing) startAdPacing(*engine_);
  createSaveNotice(*engine_);
  // The first scene starts analytics and crash reporting; a run that skips it starts them here.
  if (scene != engine_->scenes().nameOf(0)) createServicesStartup(false);
  engine_->scenes().load(scene);
  return kExitOk;
}

// Asked before each frame, so `--frames 0` runs none. A script that finishes early stops the run
// even with frames left.
bool GameApp::keepRunning() const {
  if (options_.frames >= 0 && framesRun_ >= options_.frames) return false;
  if (driver_ && driver_->done()) return false;
  return !platform_->quitRequested();
}

// Headless frames have a fixed length, so game time does not depend on the machine's speed. The
// first windowed frame has no earlier time to measure from and also uses the fixed step.
float GameApp::frameSeconds() {
  if (options_.headless) return options_.fixedDt;
  const auto now = std::chrono::steady_clock::now();
  const float seconds = lastFrame_ ? std::chrono::duration<float>(now - *lastFrame_).count() : options_.fixedDt;
  lastFrame_ = now;
  return seconds;
}

engine::Vec2 GameApp::screenSize() const {
  return engine::Vec2(platform_->screenWidth(), platform_->screenHeight());
}

// pace() comes last, so its wait falls into the next frame's measured length.
void GameApp::runOneFrame() {
  ui_->setScreenSize(screenSize());  // the window may have been resized
  const float seconds = frameSeconds();
  engine_->runFrame(seconds);
  ++framesRun_;
  if (options_.stats && render_) showStats(seconds);
  pace();
}

// --fps wins, even with 0; then headless runs are uncapped; then the saved setting applies. It is
// asked every frame, so a change made in the options takes effect without a restart.
int GameApp::frameCap() const {
  if (options_.fps) return *options_.fps;
  return options_.headless ? kUncapped : quality_->frameCap();
}

// Uncapped turns vsync off too, or the display's rate would cap it all the same.
void GameApp::pace() {
  const int cap = frameCap();
  // Vsync is touched only when the cap changes, not every frame.
  if (cap != pacedCap_ && platform_->window()) platform_->window()->setVsync(cap != kUncapped);
  pacedCap_ = cap;
  pacer_.setTargetRate(cap);
  pacer_.waitForNextFrame();
}

// The readout shows the last whole second, so it changes once a second and can be read.
void GameApp::showStats(float frameSeconds) {
  // The log gets a line only when addFrame returns true; the overlay text is set every frame.
  if (stats_.addFrame(frameSeconds, render_->stats().drawCalls)) engine::logInfo("STATS: {}", stats_.logLine());
  ui_->setOverlayText(stats_.label());
}

// The hook follows the setters' convention: an empty string is success, anything else the error.
// Without a renderer no hook is given.
engine::DriverHooks GameApp::driverHooks() {
  if (!render_) return {};
  return {[this](const std::string& path) {
    return render_->saveScreenshot(path) ? std::string() : "could not write the screenshot " + path;
  }};
}

// An unfinished script is abandoned first, so that the status test below sees its outcome. A
// failed step returns before the screenshot is written or the bot reported.
int GameApp::finish() {
  if (driver_ && !driver_->done())
    driver_->abandon((platform_->quitRequested() ? "the game quit after " : "the run ended after ") +
                     std::to_string(framesRun_) + " frames");
  if (driver_ && driver_->status() == engine::DriverStatus::Failed)
    return fail(kExitStepFailed, driver_->failure());
  // render_ is not tested because start() turned away --screenshot in a headless run and any run
  // whose window did not open.
  if (!options_.screenshot.empty() && !render_->saveScreenshot(options_.screenshot))
    return fail(kExitFailure, "could not write the screenshot " + options_.screenshot);
  return reportBot();
}

int GameApp::reportBot() {
  if (!bot_) return kExitOk;
  engine::logInfo("{}", bot_->reportLine());
  if (options_.autoplayReport.empty()) return kExitOk;
  std::ofstream out(options_.autoplayReport);
  out << bot_->reportJson() << "\n";
  // Flushing pushes the buffered text out now, so a file that could not be opened or written shows
  // up here and not unseen in the destructor.
  if (!out.flush()) return fail(kExitFailure, "could not write the bot's report " + options_.autoplayReport);
  return kExitOk;
}

// Single use: start() moves the script out and adds systems to the engine, and framesRun_ is not
// reset.
int GameApp::run() {
  ENGINE_ASSERT(!started_, "GameApp::run is called once");
  started_ = true;
  if (int rc = start(); rc != kExitOk) return rc;
  while (keepRunning()) runOneFrame();
  return finish();
}

}  // namespace game
