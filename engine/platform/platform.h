// The operating-system side of the game: the window (when there is one) and its event pump, quit,
// opening an address, internet reachability, the per-user data and cache folders, a stand-in for
// the phone's share sheet, the game controllers (with a window), the clipboard and the screen's size (which can be changed) and density,
// and whether the app has the player's attention (focus lost or gained, background or foreground).
//
// Headless runs (tests, bots, benchmarks) have no window: links and shares are logged and recorded
// instead of reaching the desktop, the clipboard lives in memory, and the screen is a virtual one.
// Depends on engine/core, engine/input (it feeds it), SDL2.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl_events.h"
#include "engine/platform/user_dirs.h"
#include "engine/platform/window.h"

namespace engine {

/// What the app tells the platform about itself: its name, its folder and link settings (however
/// the app decides them: command line, environment). The platform reads only the XDG variables.
struct PlatformConfig {
  std::string appName = "app";  // the folder name under the XDG data and cache folders
  std::string userDir{};        // puts both folders under this one instead; empty: the XDG folders
  bool openLinks = true;        // false: links are only logged and recorded, as in a headless run
  std::optional<bool> internetReachable{};  // forced at start (see setInternetReachable); nullopt: reachable
  // false: the window's own focus and minimise events are not reported (a test's window on a virtual
  // display with no window manager gets focus changes no player caused); the app going to the
  // background, and setFocused, still are.
  bool followWindowFocus = true;
  int virtualWidth = 1920;  // the headless screen
  int virtualHeight = 1080;
  float virtualDpi = 160.0f;
};

/// What the last share request held.
struct ShareRecord {
  std::string text;
  std::string imagePath;
};

class Platform : public EngineSystem {
 public:
  /// With a window the platform pumps its events every frame; without one it is headless.
  explicit Platform(PlatformConfig config = {}, std::unique_ptr<Window> window = nullptr);
  ~Platform() override;

  /// The current engine's platform, or null.
  static Platform* instance();

  bool headless() const { return !window_; }
  /// Whether the system reports a touch screen (SDL's touch devices); never for a headless run.
  bool touchDevicePresent() const;
  Window* window() const { return window_.get(); }
  /// Adds game-controller mappings (SDL's gamecontrollerdb.txt format) to SDL's built-in ones, so
  /// controllers it does not know yet open too; a missing file adds none quietly. Call it before
  /// the first frame: pads present at start are opened then. Windowed runs only; the count added.
  int addPadMappings(const std::string& path);

  /// Pumps window events into Input (controller events into Gamepads) and gives the window the cursor Input asks for (lock mode
  /// and visibility). Add the Platform before Input: Input latches what was fed when its own
  /// beginFrame runs, so the events then count in this very frame.
  void beginFrame() override;

  // ---- application ---------------------------------------------------------------------------
  void quit();
  bool quitRequested() const { return quitRequested_; }

  /// Opens an address in the browser or store. Headless and test runs only log and record it.
  bool openURL(const std::string& url);
  const std::string& lastOpenedURL() const { return lastURL_; }

  /// Reachable unless forced off, by setInternetReachable or the config's internetReachable.
  bool internetReachable() const;
  /// Forces reachability on or off; nullopt goes back to the default.
  void setInternetReachable(std::optional<bool> forced) { forcedReachable_ = forced; }

  // ---- focus -----------------------------------------------------------------------------------
  /// Called with false when the app loses focus (window focus lost, minimised, going to the
  /// background on a phone) and with true when it has it again. Only changes are reported.
  using FocusListener = std::function<void(bool focused)>;
  /// Returns an id for removeFocusListener.
  int addFocusListener(FocusListener listener);
  void removeFocusListener(int id);
  bool focused() const { return focused_; }
  /// What the window events do; the driver's `focus` steps and tests call it to act them out.
  void setFocused(bool focused);

  // ---- files -----------------------------------------------------------------------------------
  /// The per-user data folder, created on first use.
  const std::string& userDataDir();
  const std::string& cacheDir();
  /// Points both folders at `dir` (and `dir`/cache); empty goes back to the environment's choice.
  void setUserDir(const std::string& dir);

  // ---- sharing and clipboard ---------------------------------------------------------------------
  /// On the desktop, a stand-in for the native share sheet: writes the text and image path to
  /// "share_sheet.txt" in the data folder and logs them; false when the file cannot be written. On
  /// Android, the image is copied to the cache's "shared" folder (the one the app's file provider
  /// serves) and the system's share chooser gets the text and that copy (the activity's shareText);
  /// false when the chooser cannot be opened. An image that cannot be copied or attached is left
  /// out with a warning, and the text is still shared.
  bool share(const std::string& text, const std::string& imagePath = "");
  /// Whether share() opens the system's share chooser (Android), which then speaks to the player
  /// itself; false for the desktop's stand-in.
  bool opensShareChooser() const;
  const std::optional<ShareRecord>& lastShare() const { return lastShare_; }
  void setClipboardText(const std::string& text);
  std::string clipboardText() const;

  // ---- screen ------------------------------------------------------------------------------------
  int screenWidth() const;
  int screenHeight() const;
  float screenDpi() const;
  /// Changes the headless screen (a window's size comes from the window).
  void setVirtualScreen(int width, int height);
  /// Gives the screen a new size in pixels: the window is asked for it (its drawable size follows
  /// once the desktop applies it, on a high-density screen too), a headless screen takes it at once.
  void resizeScreen(ScreenSize size);

 private:
  /// What the window's mouse and cursor are set to, so they change only when Input's wishes do.
  struct CursorState {
    CursorLockMode mode = CursorLockMode::None;
    bool visible = true;
    bool operator==(const CursorState&) const = default;
  };
  void applyCursor();

  PlatformConfig config_;
  std::unique_ptr<Window> window_;
  SdlEventTranslator events_;
  UserDirs dirs_;
  bool dataReady_ = false;
  bool cacheReady_ = false;
  bool quitRequested_ = false;
  bool controllersReady_ = false;  // SDL's controller subsystem is up (windowed runs)
  CursorState cursor_;
  bool logOnlyLinks_ = false;
  std::optional<bool> forcedReachable_;
  std::string lastURL_;
  std::optional<ShareRecord> lastShare_;
  std::string memoryClipboard_;
  bool focused_ = true;
  struct FocusSubscriber {
    int id;
    FocusListener listener;
  };
  std::vector<FocusSubscriber> focusListeners_;
  int nextFocusListener_ = 1;
};

}  // namespace engine
