// The one translation unit that compiles stb_vorbis (Debian ships it as a header with its body).
#include <stb/stb_vorbis.h>
