// The backend contract on the headless backend.
#include "platform/headless/headless_driver.h"
#include "platform/testing/backend_contract.h"

namespace platform::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendContract, ::testing::Types<HeadlessDriver>);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendEditTyping, ::testing::Types<HeadlessDriver>);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendDialogKeys, ::testing::Types<HeadlessDriver>);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendClosedWindows, ::testing::Types<HeadlessDriver>);

} // namespace platform::testing
