/*
 * Tests the plain COM port link and its two polling kinds, one with a thread and one with a timer,
 * against a fake simulator reached through a socket. Open sends a connection number and the port
 * number, and the simulator answers with a port handle that the send and close frames then carry.
 * Received bytes wait in the link until ReadReceived takes them, or a polling link hands them to
 * its callback. Frames, connections and bytes arrive with a delay, so the tests wait for them with
 * WaitUntil before comparing.
 */
#include "modules/cpt/com_port.h"
#include "modules/cpt/com_port_thread.h"
#include "modules/cpt/com_port_timer.h"
#include "support/expect_message_boxes.h"
#include "support/fake_com_simulator.h"
#include "support/fake_user_interface.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Frame = FakeComSimulator::Frame;

Bytes BytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Mode 3 includes the bit that lets a polling link deliver to its callback; mode 2 leaves it out.
CPT_LINK_SETTINGS Port(int number, std::uint16_t mode = 3)
{
    CPT_LINK_SETTINGS settings;
    settings.portNumber = number;
    settings.mode = mode;
    return settings;
}

// Collects what the link receives until it holds that many bytes.
Bytes Receive(CComPort& link, std::size_t count)
{
    Bytes received;
    // The bytes may come in several pieces, and ReadReceived takes out what is there, so the
    // pieces are joined. If the wait gives up, the short result is returned and the caller's
    // comparison fails.
    WaitUntil([&] {
        const Bytes more = link.ReadReceived();
        received.insert(received.end(), more.begin(), more.end());
        return received.size() >= count;
    });
    return received;
}

class ComPortLink : public testing::Test
{
protected:
    // 7 is the port handle that the simulator answers to an Open.
    FakeComSimulator simulator{7};
    FakeUserInterface ui;
};

TEST_F(ComPortLink, OpenSendAndCloseGoAsFramesByteForByte)
{
    CComPort link;
    ASSERT_TRUE(link.Open(Port(5)));
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.GetPortHandle(), 7);
    EXPECT_EQ(link.GetClassName(), "COM port Window");
    const Bytes sentence = BytesOf("$GPHDT,123.4,T*00\r\n");
    EXPECT_TRUE(link.Send(sentence.data(), sentence.size()));
    // A send of nothing is still a send request.
    EXPECT_TRUE(link.Send(nullptr, 0));
    EXPECT_TRUE(link.Close());
    EXPECT_FALSE(link.IsOpen());
    // The four frames are the open, the two sends and the close.
    ASSERT_TRUE(
        WaitUntil([&] { return simulator.Frames().size() == 4 && simulator.ConnectionCount() == 0; }));

    const std::vector<Frame> frames = simulator.Frames();
    ASSERT_EQ(frames[0].bytes.size(), 8u);
    // The open frame carries two four-byte numbers: the link's connection number, whose value is
    // not fixed and so is taken from the frame, and the port number with its low byte first.
    const Bytes connection(frames[0].bytes.begin(), frames[0].bytes.begin() + 4);
    Bytes open = connection;
    open.insert(open.end(), {5, 0, 0, 0});
    // The first argument is the kind of frame: 1 opens, 3 sends and 2 closes. The second is the
    // port handle, still 0 in the open frame because the simulator has not given one yet.
    Bytes expected = FakeComSimulator::MakeFrame(1, 0, open);
    for (const Bytes& frame : {FakeComSimulator::MakeFrame(3, 7, sentence), FakeComSimulator::MakeFrame(3, 7),
                               FakeComSimulator::MakeFrame(2, 7)}) {
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(simulator.Bytes(), expected);
    EXPECT_EQ(link.TakeLastError(), CComPort::kNoError);

    // Each link is a connection of its own number.
    CComPort other;
    ASSERT_TRUE(other.Open(Port(2)));
    ASSERT_TRUE(WaitUntil([&] { return simulator.Frames().size() == 5; }));
    const Bytes next = simulator.Frames()[4].bytes;
    // The connection number must differ between two links even though the first one is closed by
    // now.
    EXPECT_NE(Bytes(next.begin(), next.begin() + 4), connection);
    EXPECT_EQ(Bytes(next.begin() + 4, next.end()), (Bytes{2, 0, 0, 0}));
}

TEST_F(ComPortLink, ALinkThatIsNotOpenSendsAndClosesNothing)
{
    CComPort link;
    const Bytes text = BytesOf("x");
    EXPECT_FALSE(link.Send(text.data(), text.size()));
    EXPECT_FALSE(link.Close());
    ASSERT_TRUE(link.Open(Port(1)));
    ASSERT_TRUE(link.Close());
    EXPECT_FALSE(link.Send(text.data(), text.size()));
    EXPECT_FALSE(link.Close());
    ASSERT_TRUE(WaitUntil([&] { return simulator.ConnectionCount() == 0; }));
    // Just the one successful Open and its Close reached the simulator; the refused calls sent
    // nothing.
    EXPECT_EQ(simulator.Frames().size(), 2u);
}

TEST_F(ComPortLink, PortsBelowOneAreRefusedWithoutTouchingTheErrorOrTheSimulator)
{
    // A handle of 0 is a refusal, so the first Open leaves an error behind that the refused port
    // numbers must not overwrite.
    simulator.SetPortHandle(0);
    CComPort link;
    ASSERT_FALSE(link.Open(Port(3)));
    for (const int port : {0, -1}) {
        EXPECT_FALSE(link.Open(Port(port))) << port;
        EXPECT_FALSE(link.IsOpen());
    }
    EXPECT_EQ(link.TakeLastError(), CComPort::kNoSimulator);
    // Taking the error above has reset it, and a port of 0 does not set a new one.
    EXPECT_FALSE(link.Open(Port(0)));
    EXPECT_EQ(link.TakeLastError(), CComPort::kNoError);
    // The single frame is the Open of port 3.
    EXPECT_EQ(simulator.Frames().size(), 1u);
}

TEST_F(ComPortLink, ASecondOpenFailsWithCodeOne)
{
    CComPort link;
    ASSERT_TRUE(link.Open(Port(5)));
    // Another port number makes no difference: a link holds one port at a time, and the failed
    // call leaves the first one open.
    EXPECT_FALSE(link.Open(Port(6)));
    EXPECT_TRUE(link.IsOpen());
    std::string text;
    EXPECT_EQ(link.TakeLastError(&text), CComPort::kAlreadyOpen);
    EXPECT_EQ(text, "COM port already open");
    // Taking the error clears it, so the second call finds none.
    EXPECT_EQ(link.TakeLastError(&text), CComPort::kNoError);
    EXPECT_EQ(text, "COM port - No errors");
}

TEST_F(ComPortLink, ARefusingSimulatorGivesCodeTenAndKeepsNoConnection)
{
    // 0 and -1 are the two answers that mean refusal; -2 below is accepted as a handle although it
    // is negative.
    for (const std::int32_t refusal : {0, -1}) {
        simulator.SetPortHandle(refusal);
        CComPort link;
        EXPECT_FALSE(link.Open(Port(5)));
        EXPECT_FALSE(link.IsOpen());
        std::string text;
        EXPECT_EQ(link.TakeLastError(&text), CComPort::kNoSimulator) << refusal;
        EXPECT_EQ(text, "Can't find the COM port's simulating programm");
        // After a refusal the link must also drop its connection.
        EXPECT_TRUE(WaitUntil([&] { return simulator.ConnectionCount() == 0; })) << refusal;
        const Bytes byte = BytesOf("x");
        EXPECT_FALSE(link.Send(byte.data(), byte.size()));
    }
    // Any other handle is a port.
    simulator.SetPortHandle(-2);
    CComPort link;
    EXPECT_TRUE(link.Open(Port(5)));
    EXPECT_EQ(link.GetPortHandle(), -2);
}

TEST_F(ComPortLink, WithoutASimulatorOrAnAnswerOpeningFailsWithCodeTen)
{
    // This simulator takes the connection but does not answer, so Open has to give up by itself.
    simulator.SetSilent(true);
    CComPort silent;
    EXPECT_FALSE(silent.Open(Port(5)));
    EXPECT_EQ(silent.TakeLastError(), CComPort::kNoSimulator);
    EXPECT_TRUE(WaitUntil([&] { return simulator.ConnectionCount() == 0; }));

    // Links look for the simulator at the place of the newest fake. This one does not listen, so
    // the fixture's simulator is not found either.
    FakeComSimulator absent(7, false);
    CComPort link;
    EXPECT_FALSE(link.Open(Port(5)));
    EXPECT_EQ(link.TakeLastError(), CComPort::kNoSimulator);
    EXPECT_TRUE(absent.Frames().empty());
}

TEST_F(ComPortLink, SocketsThatAreNotTheUsersAreNotTalkedTo)
{
    // A file and a link in the socket's place are no socket of the user's.
    FakeComSimulator absent(7, false);
    const std::string target = absent.Path() + ".target";
    // Leaves an empty ordinary file where the link expects a socket.
    std::FILE* file = std::fopen(absent.Path().c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    CComPort link;
    EXPECT_FALSE(link.Open(Port(5)));
    EXPECT_EQ(link.TakeLastError(), CComPort::kNoSimulator);
    // The file has to go first, because symlink fails when the path already exists.
    std::remove(absent.Path().c_str());
    // The link leads to a simulator that is listening, so a connection would succeed if the path
    // were simply followed.
    ASSERT_EQ(symlink(simulator.Path().c_str(), absent.Path().c_str()), 0);
    EXPECT_FALSE(link.Open(Port(5)));
    EXPECT_EQ(link.TakeLastError(), CComPort::kNoSimulator);
    EXPECT_EQ(simulator.ConnectionCount(), 0);
}

TEST_F(ComPortLink, SendingToASimulatorThatHasGoneFailsQuietly)
{
    CComPort link;
    {
        // The simulator lives only in this block and is gone while the link still counts as open.
        FakeComSimulator gone;
        ASSERT_TRUE(link.Open(Port(5)));
    }
    const Bytes text = BytesOf("$HEHDT,1.0,T");
    // A send may still succeed just after the other side has gone, so it is repeated until one
    // fails.
    EXPECT_TRUE(WaitUntil([&] { return !link.Send(text.data(), text.size()); }));
    // A failed send does not close the link; that is left to Close, which still succeeds.
    EXPECT_TRUE(link.IsOpen());
    EXPECT_TRUE(link.Close());
}

TEST_F(ComPortLink, ReceivedBytesAreKeptWholeZerosIncluded)
{
    CComPort link;
    ASSERT_TRUE(link.Open(Port(5)));
    // Zeros in the middle would cut the data short if it were handled as text.
    const Bytes binary{'a', 0, 'b', 0, 0, 0xFF};
    simulator.SendReceived(binary);
    simulator.SendReceived(BytesOf("tail"));
    Bytes expected = binary;
    expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
    EXPECT_EQ(Receive(link, expected.size()), expected);
    EXPECT_TRUE(link.ReadReceived().empty());
}

TEST_F(ComPortLink, AMessageThatDoesNotFitIsDroppedWithOneWarning)
{
    const ExpectMessageBoxes expectBoxes;
    CComPort link;
    ASSERT_TRUE(link.Open(Port(5), "CptLinkWindowClassName"));
    // The class name is cut to 15 characters.
    EXPECT_EQ(link.GetClassName(), "CptLinkWindowCl");
    simulator.SendReceived(Bytes(8000, 'x'));
    // The buffer holds 8192 bytes. With 8000 waiting, 200 more would make 8200, so this message is
    // dropped as a whole and not cut.
    simulator.SendReceived(Bytes(200, 'y'));
    ASSERT_TRUE(WaitUntil([&] { return !ui.boxes.empty(); }));
    // A frame the simulator sends later still comes through whole.
    simulator.SendRaw(FakeComSimulator::MakeFrame(9, 0, Bytes(3, 'z')));
    // 8000 + 192 fills the buffer exactly. The frame of kind 9 sent before must be skipped without
    // its bytes showing up or the frames after it being misread.
    simulator.SendReceived(Bytes(192, 'w'));
    Bytes expected(8000, 'x');
    expected.insert(expected.end(), 192, 'w');
    EXPECT_EQ(Receive(link, expected.size()), expected);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Message buffer overflow (WM_COPYDATA)");
    EXPECT_EQ(ui.boxes[0].caption, "CptLinkWindowCl");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);

    // Exactly a full buffer fits; a message bigger than the buffer never does, and what follows it
    // is read as before.
    simulator.SendReceived(Bytes(8192, 'f'));
    EXPECT_EQ(Receive(link, 8192), Bytes(8192, 'f'));
    simulator.SendReceived(Bytes(70000, 'b'));
    simulator.SendReceived(BytesOf("after"));
    EXPECT_EQ(Receive(link, 5), BytesOf("after"));
    // The message of 70000 bytes gives a second warning, while the full buffer before it gave
    // none.
    EXPECT_TRUE(WaitUntil([&] { return ui.boxes.size() == 2; }));
}

TEST_F(ComPortLink, TheErrorCodesHaveTheirTexts)
{
    // 0 to 10 have their own texts, and numbers on either side share one text for undefined
    // errors.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "COM port - No errors"},
        {1, "COM port already open"},
        {2, "Can't create read event for COM port"},
        {3, "Can't create write event for COM port"},
        {4, "Can't open COM port"},
        {5, "Can't reinitializes COM port settings"},
        {6, "Can't create input buffer for COM port"},
        {7, "Can't create thread for COM port reading"},
        {8, "Can't register window class for COM port"},
        {9, "Can't create window for COM port"},
        {10, "Can't find the COM port's simulating programm"},
        {11, "Undefined COM port Error"},
        {-1, "Undefined COM port Error"}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(CComPort::ErrorText(code), text) << code;
    }
}

// What a polling link delivered, from whichever thread it delivers on.
struct Deliveries
{
    // The function keeps a pointer to this object, so a Deliveries has to outlive the link it is
    // given to; the tests declare it before the link.
    ComPortDataFn Callback()
    {
        return [this](CComPort& from, const std::uint8_t* data, std::size_t count) {
            const std::lock_guard lock(mutex);
            link = &from;
            bytes.insert(bytes.end(), data, data + count);
            ++calls;
        };
    }
    Bytes Taken()
    {
        // Copies under the lock, since the callback may be adding bytes at the same moment.
        const std::lock_guard lock(mutex);
        return bytes;
    }

    std::mutex mutex;
    CComPort* link = nullptr;
    Bytes bytes;
    int calls = 0;
};

TEST_F(ComPortLink, TheThreadDeliversToItsCallbackAndStopsWhenTheLinkCloses)
{
    Deliveries deliveries;
    {
        CComPortThread link;
        // Set before Open, so that polling starts with the short interval.
        link.SetPollInterval(5);
        ASSERT_TRUE(link.Open(Port(5), nullptr, 100, deliveries.Callback()));
        EXPECT_EQ(link.GetReceiveSize(), 100);
        simulator.SendReceived(BytesOf("first"));
        // Waiting for the first piece before sending the second makes them separate deliveries,
        // which the callback joins in order.
        ASSERT_TRUE(WaitUntil([&] { return deliveries.Taken() == BytesOf("first"); }));
        simulator.SendReceived(BytesOf(",second"));
        ASSERT_TRUE(WaitUntil([&] { return deliveries.Taken() == BytesOf("first,second"); }));
        EXPECT_EQ(deliveries.link, &link);
        EXPECT_TRUE(link.Close());
        EXPECT_FALSE(link.IsOpen());
        // Opened again, it delivers again; the destructor stops it.
        ASSERT_TRUE(link.Open(Port(5), nullptr, 100, deliveries.Callback()));
        simulator.SendReceived(BytesOf("!"));
        ASSERT_TRUE(WaitUntil([&] { return deliveries.Taken() == BytesOf("first,second!"); }));
    }
    // The link was still open when its block ended, so the destructor must have closed the
    // connection.
    EXPECT_TRUE(WaitUntil([&] { return simulator.ConnectionCount() == 0; }));
}

TEST_F(ComPortLink, WithoutTheDeliveryBitThePollingLinksLeaveTheBytesWaiting)
{
    Deliveries deliveries;
    CComPortThread thread;
    CComPortTimer timer;
    thread.SetPollInterval(1);
    timer.SetPollInterval(1);
    ASSERT_TRUE(thread.Open(Port(5, 2), nullptr, 100, deliveries.Callback()));
    ASSERT_TRUE(timer.Open(Port(6, 2), nullptr, 100, deliveries.Callback()));
    // Without the delivery bit the timer is not even started.
    EXPECT_FALSE(timer.IsTimerRunning());
    simulator.SendReceived(BytesOf("kept"));
    // Both links are open at once and each receives the bytes, which stay until they are read by
    // hand.
    EXPECT_EQ(Receive(thread, 4), BytesOf("kept"));
    EXPECT_EQ(Receive(timer, 4), BytesOf("kept"));
    EXPECT_EQ(deliveries.calls, 0);
}

TEST_F(ComPortLink, TheTimerDeliversOnItsThreadAndWarnsInItsOwnWords)
{
    const ExpectMessageBoxes expectBoxes;
    Deliveries deliveries;
    CComPortTimer link;
    link.SetPollInterval(5);
    // The receive size is 16, so the ten digits fit but the 17 bytes sent later cannot fit even an
    // empty buffer.
    ASSERT_TRUE(link.Open(Port(5), "Zennorith", 16, deliveries.Callback()));
    EXPECT_TRUE(link.IsTimerRunning());
    // Changing the interval of an open link must leave the timer running.
    link.ChangePollInterval(10);
    EXPECT_TRUE(link.IsTimerRunning());
    simulator.SendReceived(BytesOf("0123456789"));
    ASSERT_TRUE(WaitUntil([&] { return deliveries.Taken() == BytesOf("0123456789"); }));
    EXPECT_EQ(deliveries.link, &link);
    simulator.SendReceived(Bytes(17, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return !ui.boxes.empty(); }));
    // Text and caption differ from those of the plain link, and the class name given to Open does
    // not appear in the caption.
    EXPECT_EQ(ui.boxes[0].text, "Message buffer overflow");
    EXPECT_EQ(ui.boxes[0].caption, "COM simulater Error");
    EXPECT_TRUE(link.Close());
    EXPECT_FALSE(link.IsTimerRunning());
}

} // namespace
