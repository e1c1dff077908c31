// Counts every operator new of the program it is linked into.
#pragma once

namespace bench {
long AllocationCount();
} // namespace bench
