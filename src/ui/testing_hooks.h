// Hooks for tests that need the toolkit's creation steps to fail.
#pragma once

#include <cstdint>

namespace ui::testing_hooks {

// After `after` creation steps have succeeded, the next `count` fail with
// `status` (8 out of memory, 8100 does not fit). InitToolkit clears this.
void FailNextCreations(int count, std::uint16_t status, int after = 0);

// The same, armed for the program's next run: applied when its toolkit starts.
void FailCreationsAfterNextStart(int count, std::uint16_t status, int after = 0);

}  // namespace ui::testing_hooks
