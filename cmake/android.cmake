# The Android side of the build, included by the top-level CMakeLists.txt when the NDK's toolchain
# file is in use (ANDROID set): the game becomes the shared library SDL's Java activity loads, built
# against prebuilt native dependencies for the target ABI, on GLES 3 and EGL instead of desktop GL.
# No tests, benchmarks, sanitizers or tools: they need a desktop and a virtual display.
#
# BREACHLINE_ANDROID_DEPS: a folder with one install prefix per ABI (<deps>/<abi>/{include,lib}) holding
# SDL2 (with its CMake config), libepoxy, Bullet, Recast/Detour, OpenAL Soft, SQLite, spdlog, glm, stb
# and nlohmann-json, with their pkg-config files; <deps>/jniLibs/<abi>/ holds the shared ones
# (libSDL2.so, libopenal.so) for Gradle to pack. docs/android.md tells how to build them.

if(NOT BREACHLINE_ANDROID_DEPS)
  message(FATAL_ERROR "Android build: set BREACHLINE_ANDROID_DEPS to the folder of the prebuilt native libraries")
endif()
set(BREACHLINE_ANDROID_PREFIX "${BREACHLINE_ANDROID_DEPS}/${ANDROID_ABI}")
if(NOT IS_DIRECTORY "${BREACHLINE_ANDROID_PREFIX}")
  message(FATAL_ERROR "Android build: no prebuilt libraries for ${ANDROID_ABI} in ${BREACHLINE_ANDROID_PREFIX}")
endif()

set(BREACHLINE_TESTS OFF CACHE BOOL "" FORCE)
set(BREACHLINE_BENCH OFF CACHE BOOL "" FORCE)
set(BREACHLINE_SANITIZE OFF CACHE BOOL "" FORCE)

# The NDK's toolchain searches only its sysroot; the dependencies' prefix joins it.
list(APPEND CMAKE_FIND_ROOT_PATH "${BREACHLINE_ANDROID_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${BREACHLINE_ANDROID_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${BREACHLINE_ANDROID_PREFIX}/lib/pkgconfig:${BREACHLINE_ANDROID_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# GLES 3 and EGL are the system's; libepoxy resolves its entry points from them.
link_libraries(GLESv3 EGL android log)

# breachline_android_app(TARGET SOURCES...): the game's entry as the shared library SDL's activity
# loads. SDL_main.h, forced in, turns main() into the SDL_main() the activity calls.
function(breachline_android_app target)
  add_library(${target} SHARED ${ARGN})
  target_link_libraries(${target} PRIVATE SDL2::SDL2)
  target_compile_options(${target} PRIVATE -include SDL_main.h)
endfunction()
