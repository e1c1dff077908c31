// Fonts under an address-space limit (internal to the backend).
//
// Fontconfig rescans a font folder whose cache it cannot read and writes the result to the
// first cache folder it may write to: the user's, or as root the machine's. Under ulimit -v a
// rescan that runs out of memory writes a cache of a few of the fonts, which every later
// program then reads, its fonts gone until `fc-cache -f`. So while a limit is set, fontconfig is
// loaded here, before Qt asks for it: its caches are read from every folder as usual, but
// written only to a folder of this start's own, removed once the fonts are loaded.
#pragma once

#include <string>

namespace platform {

enum class FontLoad {
    Loaded,      // the configuration and every font folder are loaded
    OutOfMemory, // fontconfig ran out of memory; nothing was written outside the private folder
    NoFolder,    // no private folder could be made: fontconfig was not loaded
};

// Loads fontconfig's configuration and fonts as described above; `why` tells what failed.
FontLoad loadFontsWithPrivateCache(std::string& why);

// Removes the private folder while the fonts load, for a start that ends there (a signal, a
// failed allocation). Async-signal-safe; nothing when there is none.
void removePrivateFontFolder();

} // namespace platform
