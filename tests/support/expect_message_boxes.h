#pragma once

struct MessageBoxRequest;

// Says that the code run while it lives shows message boxes. Without one, any message box fails the
// running test: FakeUserInterface checks, and the test main installs one as the default target.
class ExpectMessageBoxes
{
public:
    ExpectMessageBoxes();
    ~ExpectMessageBoxes();
    ExpectMessageBoxes(const ExpectMessageBoxes&) = delete;
    ExpectMessageBoxes& operator=(const ExpectMessageBoxes&) = delete;

    static bool Active();
};

// Fails the running test, naming the box, unless an ExpectMessageBoxes lives.
void CheckMessageBoxExpected(const MessageBoxRequest& request);
