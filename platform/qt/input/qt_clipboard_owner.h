// Whether another program that holds the X clipboard answers a request for it. Qt asks the
// owner and waits, without a way to shorten it, up to five seconds per step of a paste; an
// owner that never answers would freeze the window for all that time.
#pragma once

#include <chrono>

namespace platform {

// True unless the clipboard belongs to another X client that has not answered a request for
// its targets within `wait`. Anything that cannot be asked (no X display, this program's own
// clipboard, no owner, no second connection to the display) counts as answering, so the
// caller reads the clipboard as usual.
bool clipboardOwnerAnswers(std::chrono::milliseconds wait);

} // namespace platform
