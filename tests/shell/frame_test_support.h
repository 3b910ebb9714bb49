#pragma once

#include "control_test_support.h"
#include "root/vdb.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "support/test_root.h"

// A VDB that opens and closes on the test's word.
class TestVdb : public CVdb
{
public:
    explicit TestVdb(IZennorith* root) : CVdb(root, true) {}
    bool IsOpen() const override { return open; }
    void Close() override { open = false; }

    bool open = false;
};

// The process-wide root for the frame's tests: its VDB and its playback clock are the test's, and
// the profile lives in a folder of the test's own.
class FrameTest : public FixedDesktopTest
{
protected:
    void SetUp() override
    {
        FixedDesktopTest::SetUp();
        m_previousRoot = GetZennorith();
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
    TestVdb vdb{&root};
    FakeEventLoader loader;

private:
    IZennorith* m_previousRoot = nullptr;
};
