#pragma once

#include "control_test_support.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"
#include "support/test_root.h"

// The process-wide root for the frame's tests: its VDB and its playback clock are the test's, and
// the profile lives in a folder of the test's own.
class FrameTest : public FixedDesktopTest
{
protected:
    void SetUp() override
    {
        FixedDesktopTest::SetUp();
        m_previousRoot = GetZennorith();
        vdb.open = false;
        root.vdb = &vdb;
        root.eventLoader = &loader;
        SetZennorith(&root);
    }
    void TearDown() override
    {
        SetZennorith(m_previousRoot);
        FixedDesktopTest::TearDown();
    }

    TestRootEnvironment environment;
    FakeRoot root;
    FakeVdb vdb;
    FakeEventLoader loader;

private:
    IZennorith* m_previousRoot = nullptr;
};
