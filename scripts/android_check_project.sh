#!/usr/bin/env bash
# Checks the Android project without the SDK or NDK: every XML file is well formed (xmllint), the
# manifest asks for landscape, full screen and exactly the permissions the game needs, the Gradle
# files are whole (brackets and quotes closed, the blocks the build needs present) and point at the
# top-level CMakeLists.txt, the Java activity loads the library the CMake build makes, and the file
# provider that lends the shared image is private, reached through the application id's authority,
# and serves only the folder the platform layer copies the image to (the activity agreeing on both).
#   scripts/android_check_project.sh [ANDROID_DIR] [SOURCE_ROOT]   (defaults: android, .)
# Prints one line per fault and exits 1 when there is any.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
project=${1:-$here/android}
root=${2:-$here}
# The permissions the game needs: VIBRATE for the optional vibration on hit and damage, nothing else.
expected_permissions="android.permission.VIBRATE"
faults=0
fault() { echo "android project: $*"; faults=$((faults + 1)); }

command -v xmllint >/dev/null || { echo "android project: xmllint is missing (Debian: libxml2-utils)"; exit 1; }

check_xml() {
  local f
  while IFS= read -r f; do
    xmllint --noout "$f" 2>/dev/null || fault "$f is not well-formed XML"
  done < <(find "$project" -name '*.xml' -not -path '*/build/*' -not -path '*/src/main/assets/*')
}

# Value of one XPath expression over the manifest (android: attributes by local name).
manifest_query() { xmllint --xpath "$1" "$project/app/src/main/AndroidManifest.xml" 2>/dev/null; }

check_manifest() {
  local manifest=$project/app/src/main/AndroidManifest.xml
  [ -f "$manifest" ] || { fault "no AndroidManifest.xml"; return; }
  xmllint --noout "$manifest" 2>/dev/null || return  # already reported
  local launcher='//activity[intent-filter/category/@*[local-name()="name"]="android.intent.category.LAUNCHER"]'
  [ "$(manifest_query "string($launcher/@*[local-name()='screenOrientation'])")" = sensorLandscape ] ||
    fault "the launcher activity is not sensorLandscape"
  manifest_query "string(//application/@*[local-name()='theme'])" | grep -q 'Fullscreen' ||
    fault "the application theme is not a full-screen one"
  [ "$(manifest_query "string(//uses-feature/@*[local-name()='glEsVersion'])")" = 0x00030000 ] ||
    fault "the manifest does not require OpenGL ES 3.0"
  local asked
  asked=$(manifest_query '//uses-permission/@*[local-name()="name"]' | grep -oE '"[^"]*"' | tr -d '"' |
          LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
  [ "$asked" = "$expected_permissions" ] || fault "permissions are '$asked', the game needs '$expected_permissions'"
  local activity
  activity=$(manifest_query "string($launcher/@*[local-name()='name'])")
  check_activity "${activity#.}"
  check_provider
}

java_source() { find "$project/app/src/main/java" -name "$1.java" 2>/dev/null | head -1; }

# The string value of the Java constant $2 in the class $1.
java_constant() {
  local java
  java=$(java_source "$1")
  [ -n "$java" ] && grep -oE "\b$2 = \"[^\"]*\"" "$java" | head -1 | sed -E 's/.*"(.*)"/\1/'
}

# Where the platform layer's share copies the image, relative to the app's internal storage: the
# engine's Android cache folder (user_dirs.cpp) and the share's sub-folder of it (platform.cpp).
shared_image_folder() {
  local cache shared
  cache=$(grep -oE 'fs::path\(internal\) / "[^"]+"' "$root/engine/platform/user_dirs.cpp" | sed -E 's/.*"(.*)"/\1/')
  shared=$(grep -oE 'kSharedImageFolder = "[^"]+"' "$root/engine/platform/platform.cpp" | sed -E 's/.*"(.*)"/\1/')
  [ -n "$cache" ] && [ -n "$shared" ] && echo "$cache/$shared"
}

# The file provider that lends the shared image: androidx's, private, granting per-URI reads, under
# an authority built from the application id that the activity asks for, its paths file present.
file_provider='//application/provider[@*[local-name()="name"]="androidx.core.content.FileProvider"]'
provider_attribute() { manifest_query "string($file_provider/@*[local-name()='$1'])"; }

check_provider() {
  [ "$(manifest_query "count($file_provider)")" = 1 ] || { fault "the manifest declares no FileProvider, or more than one"; return; }
  local authority
  authority=$(provider_attribute authorities)
  # shellcheck disable=SC2016  # the manifest's own placeholder, which Gradle fills in
  [[ $authority == '${applicationId}.'* ]] || fault "the provider's authority '$authority' is not built from the application id"
  [ "$(provider_attribute exported)" = false ] || fault "the provider is exported"
  [ "$(provider_attribute grantUriPermissions)" = true ] || fault "the provider does not grant URI permissions"
  # shellcheck disable=SC2016  # as above
  [ "$(java_constant BreachlineActivity PROVIDER_AUTHORITY_SUFFIX)" = "${authority#'${applicationId}'}" ] ||
    fault "the activity does not name the provider's authority"
  grep -q "'androidx.core:core:" "$project/app/build.gradle" 2>/dev/null || fault "app/build.gradle does not bring androidx.core (FileProvider)"
  grep -qx 'android.useAndroidX=true' "$project/gradle.properties" 2>/dev/null || fault "gradle.properties does not turn androidx on"
  local resource
  resource=$(manifest_query "string($file_provider/meta-data[@*[local-name()='name']='android.support.FILE_PROVIDER_PATHS']/@*[local-name()='resource'])")
  local paths=$project/app/src/main/res/xml/${resource#@xml/}.xml
  [[ $resource == @xml/* && -f $paths ]] || { fault "the provider's paths file '$resource' does not exist"; return; }
  check_shared_paths "$paths"
}

# The paths file names one folder, the one the share copies the image to, and the activity checks
# images against the same one.
check_shared_paths() {
  local folder
  folder=$(shared_image_folder) || { fault "the share's image folder is not found in engine/platform"; return; }
  xmllint --noout "$1" 2>/dev/null || return  # already reported
  local entries
  entries=$(xmllint --xpath 'count(/paths/*)' "$1" 2>/dev/null)
  [ "$entries" = 1 ] || { fault "the provider's paths file names $entries folders, not only $folder"; return; }
  local kind path
  kind=$(xmllint --xpath 'local-name(/paths/*)' "$1" 2>/dev/null)
  path=$(xmllint --xpath 'string(/paths/*/@path)' "$1" 2>/dev/null)
  [[ $kind == files-path && ${path%/} == "$folder" ]] ||
    fault "the provider's paths file names $kind '$path', not the internal storage's $folder/"
  [ "$(java_constant SharedImages FOLDER)" = "$folder" ] || fault "the activity checks images against another folder than $folder"
}

# The activity's class extends SDLActivity and names the library the CMake build makes.
check_activity() {
  local java
  java=$(java_source "$1")
  [ -n "$java" ] || { fault "no Java source for the activity $1"; return; }
  grep -q "extends SDLActivity" "$java" || fault "$1 does not extend SDLActivity"
  local lib
  lib=$(grep -oE 'breachline_android_app\(([A-Za-z0-9_]+)' "$root/app/CMakeLists.txt" | sed 's/.*(//')
  [ -n "$lib" ] || { fault "app/CMakeLists.txt builds no Android library"; return; }
  grep -qE "\"SDL2\", *\"$lib\"" "$java" || fault "$1 does not load the library \"$lib\""
  grep -qE "targets +'$lib'" "$project/app/build.gradle" || fault "app/build.gradle does not build the target $lib"
}

# Brackets balanced and quotes closed, outside comments and strings.
gradle_is_whole() {
  awk '
    BEGIN { depth = 0; bad = 0; inblock = 0 }
    {
      line = $0; n = length(line); q = ""
      for (i = 1; i <= n; i++) {
        c = substr(line, i, 1); c2 = substr(line, i, 2)
        if (inblock) { if (c2 == "*/") { inblock = 0; i++ } continue }
        if (q != "") { if (c == "\\") i++; else if (c == q) q = ""; continue }
        if (c2 == "//") break
        if (c2 == "/*") { inblock = 1; i++; continue }
        if (c == "\"" || c == "\x27") { q = c; continue }
        if (c == "{" || c == "(" || c == "[") stack[++depth] = c
        else if (c == "}" || c == ")" || c == "]") {
          want = (c == "}") ? "{" : (c == ")") ? "(" : "["
          if (depth == 0 || stack[depth] != want) { bad = 1; exit }
          depth--
        }
      }
      if (q != "") { bad = 1; exit }
    }
    END { exit (bad || depth != 0 || inblock) ? 1 : 0 }' "$1"
}

check_gradle() {
  local f
  for f in settings.gradle build.gradle app/build.gradle; do
    [ -f "$project/$f" ] || { fault "no $f"; continue; }
    gradle_is_whole "$project/$f" || fault "$f has an unclosed bracket or quote"
  done
  grep -qE "include +'?:app'?" "$project/settings.gradle" 2>/dev/null || fault "settings.gradle does not include :app"
  local app=$project/app/build.gradle
  [ -f "$app" ] || return
  local abi
  for abi in arm64-v8a armeabi-v7a; do grep -q "'$abi'" "$app" || fault "app/build.gradle does not build $abi"; done
  grep -q "id 'com.android.application'" "$app" || fault "app/build.gradle is not an Android application"
  local cmake_path
  cmake_path=$(grep -oE "path file\('[^']+'\)" "$app" | head -1 | sed -E "s/path file\('([^']+)'\)/\1/")
  [ -n "$cmake_path" ] || { fault "app/build.gradle names no CMakeLists.txt"; return; }
  [ "$(cd "$project/app" && realpath -m "$cmake_path")" = "$(realpath "$root/CMakeLists.txt")" ] ||
    fault "app/build.gradle's CMake path $cmake_path is not the top-level CMakeLists.txt"
}

check_xml
check_manifest
check_gradle
if [ "$faults" -gt 0 ]; then exit 1; fi
echo "android project: well formed"
