/*
 * Connects the engine to the window system and the operating system: events, cursor, focus, links,
 * sharing, clipboard, user folders and screen size. Each frame beginFrame drains SDL's events,
 * which may raise the quit flag or change the focus, and then brings the cursor in line with what
 * the input side asks for. Without a window the same calls still answer, from configured values,
 * memory or the log. The Screen functions read through the current Platform and fall back to
 * defaults when there is none.
 */
#include "engine/platform/platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include <glm/common.hpp>

#ifdef __ANDROID__
#include <jni.h>
#endif

#include "engine/core/log.h"
#include "engine/platform/screen.h"

namespace engine {
// The later initialisers read config_ and window_ because the parameters have been moved from;
// this needs both members to be declared before the ones that use them.
Platform::Platform(PlatformConfig config, std::unique_ptr<Window> window)
    : config_(std::move(config)), window_(std::move(window)),
      dirs_(resolveUserDirs(config_.appName, config_.userDir)),
      logOnlyLinks_(!window_ || !config_.openLinks), forcedReachable_(config_.internetReachable) {
  if (!window_) return;
  controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersReady_) logWarning("PLATFORM: no game controller support: {}", SDL_GetError());
}

// Controllers are closed while their subsystem still runs, and the subsystem is quit only if the
// constructor managed to start it.
Platform::~Platform() {
  events_.closeControllers();
  if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns how many mappings were added; no controller support, a missing file and a failed read
// all give 0, so callers never see SDL's negative result.
int Platform::addPadMappings(const std::string& path) {
  if (!controllersReady_ || !std::filesystem::exists(path)) return 0;
  const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
  if (added < 0) logWarning("PLATFORM: {}: controller mappings not read: {}", path, SDL_GetError());
  else logInfo("PLATFORM: {} controller mappings from {}", added, path);
  return std::max(added, 0);
}

Platform* Platform::instance() {
  return Engine::hasCurrent() ? Engine::current().system<Platform>() : nullptr;
}

// The window sizes are read once, before the loop, so all events of a frame are handled against
// the same sizes. Input and gamepads may be absent and are then passed as null.
void Platform::beginFrame() {
  if (!window_) return;
  Input* input = Input::instance();
  const glm::ivec2 win = window_->windowSize();
  const glm::ivec2 drawable = window_->drawableSize();
  SDL_Event e;
  Gamepads* pads = controllersReady_ ? Gamepads::instance() : nullptr;
  while (SDL_PollEvent(&e)) {
    const EventOutcome out = events_.handle(e, input, win, drawable, pads);
    if (out.quit) quitRequested_ = true;
    // Focus changes from window events count only when the configuration follows window focus;
    // those from other event types always count.
    if (out.focus && (config_.followWindowFocus || e.type != SDL_WINDOWEVENT)) setFocused(*out.focus);
  }
  if (input) applyCursor();
}

// Compares with the state applied last, so the window is touched only when something changed.
// Locked and confined exclude each other: going from one to the other switches the first off in
// the same pass.
void Platform::applyCursor() {
  const CursorState want{Input::cursorLockMode(), Input::cursorVisible()};
  if (want == cursor_) return;
  window_->setRelativeMouse(want.mode == CursorLockMode::Locked);
  window_->setMouseGrab(want.mode == CursorLockMode::Confined);
  window_->showCursor(want.visible && want.mode != CursorLockMode::Locked);  // a locked cursor never shows
  cursor_ = want;
}

void Platform::quit() {
  logInfo("PLATFORM: quit requested");
  quitRequested_ = true;
}

// The returned number is the handle for removeFocusListener; an unknown number there removes
// nothing.
int Platform::addFocusListener(FocusListener listener) {
  focusListeners_.push_back({nextFocusListener_, std::move(listener)});
  return nextFocusListener_++;
}

void Platform::removeFocusListener(int id) {
  std::erase_if(focusListeners_, [id](const FocusSubscriber& s) { return s.id == id; });
}

void Platform::setFocused(bool focused) {
  if (focused == focused_) return;  // a phone sends several events for one trip to the background
  focused_ = focused;
  logInfo("PLATFORM: focus {}", focused ? "gained" : "lost");
  // A listener may add or remove listeners: call those there at the start that are still there.
  std::vector<int> ids;
  for (const FocusSubscriber& s : focusListeners_) ids.push_back(s.id);
  // With listeners 0, 1 and 2, if 0 removes 1 and adds 3, then 0 and 2 are called, and 3 waits for
  // the next change.
  for (int id : ids) {
    auto it = std::find_if(focusListeners_.begin(), focusListeners_.end(), [id](auto& s) { return s.id == id; });
    // Calls a copy, because a listener that removes itself would otherwise destroy the function
    // while it runs.
    if (it != focusListeners_.end()) FocusListener(it->listener)(focused);
  }
}

bool Platform::openURL(const std::string& url) {
  // Noted before the attempt, so it holds the last URL asked for even when opening fails.
  lastURL_ = url;
  if (logOnlyLinks_) {
    logInfo("PLATFORM: open {} (not opened in this run)", url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    logWarning("PLATFORM: cannot open {}: {}", url, SDL_GetError());
    return false;
  }
  return true;
}

bool Platform::touchDevicePresent() const { return window_ && SDL_GetNumTouchDevices() > 0; }

// Nothing is measured here: a forced value wins, and without one the answer is yes.
bool Platform::internetReachable() const { return forcedReachable_.value_or(true); }

const std::string& Platform::userDataDir() {
  // The folder is made at the first request. After a failure the flag stays false, so the next
  // call tries again, and the path is returned either way.
  if (!dataReady_) dataReady_ = ensureDirectory(dirs_.data);
  return dirs_.data;
}

const std::string& Platform::cacheDir() {
  if (!cacheReady_) cacheReady_ = ensureDirectory(dirs_.cache);
  return dirs_.cache;
}

void Platform::setUserDir(const std::string& dir) {
  config_.userDir = dir;
  dirs_ = resolveUserDirs(config_.appName, dir);
  // The new folders have not been made yet, so both are checked again at their next use.
  dataReady_ = cacheReady_ = false;
}

#ifdef __ANDROID__

namespace {

/// The cache's sub-folder the activity's file provider serves (android/app/src/main/res/xml/
/// shared_paths.xml names it and nothing wider), so only what a share puts there can leave the app.
constexpr const char* kSharedImageFolder = "shared";

/// The image as a file in the provider's folder (copied there unless it already is); empty when
/// there is no image or the copy fails, and the text is shared without it.
std::string stageSharedImage(const std::string& cacheDir, const std::string& imagePath) {
  if (imagePath.empty()) return "";
  const std::filesystem::path folder = std::filesystem::path(cacheDir) / kSharedImageFolder;
  // Only the file name is kept, so a second image of the same name replaces the first.
  const std::filesystem::path staged = folder / std::filesystem::path(imagePath).filename();
  // A file already in place is left alone, since copying it onto itself would fail.
  if (std::filesystem::path(imagePath) == staged) return imagePath;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Skipped when the folder could not be made, so ec holds whichever step failed first.
  if (!ec) std::filesystem::copy_file(imagePath, staged, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    logWarning("PLATFORM: the image {} could not be copied to {} for sharing: {}", imagePath, folder.string(), ec.message());
    return "";
  }
  return staged.string();
}

struct ActivityShare {
  bool opened = false;         // the chooser was asked for
  bool imageAttached = false;  // the activity accepted the image (true when there was none)
};

/// Hands the text and the image's path to the activity's shareText(String, String), which opens the
/// system's share chooser and attaches the image only when it lies in the provider's folder.
ActivityShare shareThroughActivity(const std::string& text, const std::string& imagePath) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) return {};
  jclass type = env->GetObjectClass(activity);
  jmethodID method = env->GetMethodID(type, "shareText", "(Ljava/lang/String;Ljava/lang/String;)Z");
  jstring textArg = env->NewStringUTF(text.c_str());
  jstring imageArg = env->NewStringUTF(imagePath.c_str());
  const jboolean attached = method ? env->CallBooleanMethod(activity, method, textArg, imageArg) : JNI_FALSE;
  const bool failed = !method || env->ExceptionCheck();
  env->ExceptionClear();
  env->DeleteLocalRef(imageArg);
  env->DeleteLocalRef(textArg);
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(activity);
  // A false answer from the method means only that the image was not attached; the chooser still
  // counts as opened unless the call itself failed.
  return {!failed, !failed && attached == JNI_TRUE};
}

}  // namespace

bool Platform::share(const std::string& text, const std::string& imagePath) {
  // Records the path the caller gave, not the staged copy.
  lastShare_ = ShareRecord{text, imagePath};
  const std::string staged = stageSharedImage(cacheDir(), imagePath);
  const ActivityShare result = shareThroughActivity(text, staged);
  if (!result.opened) {
    logError("PLATFORM: the share sheet could not be opened for \"{}\"", text);
    return false;
  }
  // A missing image is not a failure: the text was handed over, so the result is still true.
  if (!result.imageAttached) logWarning("PLATFORM: the activity did not attach the image {}", staged);
  logInfo("PLATFORM: share \"{}\" image \"{}\" through the system's share sheet", text, staged);
  return true;
}

#else

// The desktop stand-in for a share sheet: a file in the user folder.
bool Platform::share(const std::string& text, const std::string& imagePath) {
  lastShare_ = ShareRecord{text, imagePath};
  const std::string path = (std::filesystem::path(userDataDir()) / "share_sheet.txt").string();
  // Each share overwrites the one before.
  std::ofstream out(path, std::ios::trunc);
  out << "text: " << text << "\nimage: " << imagePath << "\n";
  // Closed before the check, so that an error in writing out the last buffered text is noticed
  // too.
  out.close();
  if (!out) {
    logError("PLATFORM: share sheet could not be written to {}", path);
    return false;
  }
  logInfo("PLATFORM: share \"{}\" image \"{}\" -> {}", text, imagePath, path);
  return true;
}

#endif

bool Platform::opensShareChooser() const {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

void Platform::setClipboardText(const std::string& text) {
  // Kept even when there is a window, so clipboardText has something to return if the system
  // clipboard holds no text.
  memoryClipboard_ = text;
  if (window_ && SDL_SetClipboardText(text.c_str()) != 0)
    logWarning("PLATFORM: clipboard not available: {}", SDL_GetError());
}

std::string Platform::clipboardText() const {
  if (!window_ || !SDL_HasClipboardText()) return memoryClipboard_;
  char* raw = SDL_GetClipboardText();
  std::string text = raw ? raw : "";
  // SDL allocates the text, so it is copied first and released with SDL's own function.
  SDL_free(raw);
  return text;
}

// Sizes are in pixels, not window units, which differ on high-density screens.
int Platform::screenWidth() const { return window_ ? window_->drawableSize().x : config_.virtualWidth; }
int Platform::screenHeight() const { return window_ ? window_->drawableSize().y : config_.virtualHeight; }
float Platform::screenDpi() const { return window_ ? window_->dpi() : config_.virtualDpi; }

void Platform::setVirtualScreen(int width, int height) {
  config_.virtualWidth = width;
  config_.virtualHeight = height;
}

void Platform::resizeScreen(ScreenSize size) {
  if (!window_) return setVirtualScreen(size.width, size.height);
  // A high-density screen has more pixels than window units; ask for the units that give the pixels.
  const glm::vec2 units = window_->windowSize(), pixels = window_->drawableSize();
  // A window of 800x600 units with 1600x1200 pixels has 2 pixels per unit, so a request for
  // 1920x1080 sets 960x540 units. Without a usable size, one pixel per unit is assumed.
  const glm::vec2 pixelsPerUnit = units.x > 0 && units.y > 0 && pixels.x > 0 ? pixels / units : glm::vec2(1.0f);
  window_->setSize(glm::ivec2(glm::round(glm::vec2(size.width, size.height) / pixelsPerUnit)));
}

std::optional<ScreenSize> parseScreenSize(std::string_view text) {
  // Splits at the first x, so "1x2x3" leaves "2x3" on the right, which is refused as a number.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view s) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole side must be digits that fit an int: an empty side, a space or trailing text gives
    // no size.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (v < kMinScreenSide || v > kMaxScreenSide) return std::nullopt;
    return v;
  };
  const std::optional<int> w = side(text.substr(0, x)), h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return ScreenSize{*w, *h};
}

int Screen::width() {
  const Platform* p = Platform::instance();
  return p ? p->screenWidth() : kDefaultScreenWidth;
}

int Screen::height() {
  const Platform* p = Platform::instance();
  return p ? p->screenHeight() : kDefaultScreenHeight;
}

float Screen::dpi() {
  const Platform* p = Platform::instance();
  return p ? p->screenDpi() : kDefaultScreenDpi;
}

}  // namespace engine
