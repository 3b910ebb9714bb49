/*
 * Counts the living ExpectMessageBoxes objects, so nested ones work: the check passes until the
 * last one is gone. The count is atomic, so a box shown from another thread can be checked too.
 */
#include "support/expect_message_boxes.h"

#include "platform/user_interface.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

std::atomic<int> g_expectations{0};

} // namespace

ExpectMessageBoxes::ExpectMessageBoxes()
{
    ++g_expectations;
}

ExpectMessageBoxes::~ExpectMessageBoxes()
{
    --g_expectations;
}

bool ExpectMessageBoxes::Active()
{
    return g_expectations > 0;
}

void CheckMessageBoxExpected(const MessageBoxRequest& request)
{
    if (!ExpectMessageBoxes::Active()) {
        ADD_FAILURE() << "unexpected message box \"" << request.caption << "\": " << request.text
                      << "\n(a test that shows boxes says so with ExpectMessageBoxes)";
    }
}
