// The backend contract on the Qt backend, in real widgets on Qt's offscreen platform.
#include "platform/qt/tests/qt_driver.h"
#include "platform/testing/backend_contract.h"

namespace platform::testing {

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, BackendContract, ::testing::Types<QtDriver>);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, BackendEditTyping, ::testing::Types<QtDriver>);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, BackendDialogKeys, ::testing::Types<QtDriver>);
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, BackendClosedWindows, ::testing::Types<QtDriver>);

} // namespace platform::testing
