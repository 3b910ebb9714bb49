// The source-mounting dialog and the small dialogs, each over a hand-made source tree or port.
#include "core/event_types.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/source_tree_view.h"
#include "dialogs/windows/conning_select_dlg.h"
#include "dialogs/windows/dlg_com_port_settings.h"
#include "dialogs/windows/dlg_est_source.h"
#include "dialogs/windows/dlg_norcontrol_channel.h"
#include "dialogs/windows/dlg_select_com_port.h"
#include "dialogs/windows/dlg_text_box.h"
#include "events/message_filter.h"
#include "events/src_sub.h"
#include "platform/serial_port.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Builds a record whose description is the name plus " data", so type A appears as "A data" in the
// tree and the combo box but as "A" in a substitution line. The base is the number Register
// returned for the parent type.
CEventTypeRecord Type(const std::string& name, int base = 0)
{
    CEventTypeRecord record;
    record.name = name;
    record.description = name + " data";
    record.baseType = base;
    record.valueKind = 2;
    return record;
}

// A root with a message filter, types A, B (based on A) and C, and sources of A at 1,2 and of C at 3,0.
class MountRoot : public FakeRoot
{
public:
    // A is registered first because B needs its number as a base. The types are finalised before
    // sources are made from them, and the root is published last, when it is complete, for dialogs
    // that are built without being given one.
    MountRoot()
    {
        a = eventTypes.Register(Type("A"), false);
        b = eventTypes.Register(Type("B", a), false);
        c = eventTypes.Register(Type("C"), false);
        eventTypes.Finalise();
        dispatcher.GetOrCreateEventSource({1, 2, 0, a});
        dispatcher.GetOrCreateEventSource({3, 0, 0, c});
        SetZennorith(this);
    }
    // Clears the global pointer so that it does not outlive this root. A test therefore declares
    // its root before the dialog, which is then destroyed first.
    ~MountRoot() { SetZennorith(nullptr); }
    CMessageFilter* GetMessageFilter() override { return &filter; }

    CMessageFilter filter{this, nullptr};
    int a = 0;
    int b = 0;
    int c = 0;
};

// Searches all levels of the tree for the exact text and returns the first match, or null when
// there is none.
QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Joins the text of all items into one line, shown when an expected item is not found.
QString Dump(QTreeWidget& tree)
{
    QString text;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        text += (*it)->text(0) + "|";
    }
    return text;
}

QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        lines << list.item(i)->text();
    }
    return lines;
}

QStringList Items(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.itemText(i);
    }
    return items;
}

TEST(SourceMount, TheProgramHasTheMountingExportAndImportQuestionDialogs)
{
    const CAppDialogs dialogs;
    for (const int dialog : {256, 263, 258, 262, 237, 257}) {
        EXPECT_TRUE(dialogs.IsAvailable(dialog)) << dialog;
    }
}

TEST(SourceMount, ASubstitutionReadsAsMainSubAndTypeOfBothEnds)
{
    CEventTypes types;
    const int a = types.Register(Type("A"), false);
    const int b = types.Register(Type("B"), false);
    // The third number of each address, 5 here, is left out of the line, and the types appear by
    // name and not by description.
    EXPECT_EQ(CDlgEstSource::SubstitutionLine(types, {1, 2, 5, a}, {7, 0, 5, b}), "1,2,A -> 7,0,B");
}

TEST(SourceMount, MountsOffersTheSourceTypesAndUnmounts)
{
    MountRoot root;
    CDlgEstSource dialog;
    dialog.show();
    auto& tree = *dialog.Item<QTreeWidget>(CDlgEstSource::kTreeId);
    auto& events = *dialog.Item<QComboBox>(CDlgEstSource::kEventId);
    auto& list = *dialog.Item<QListWidget>(CDlgEstSource::kListId);
    // True only when the button, the main number and the type list are all enabled, so one
    // disabled control is enough to make it false.
    const auto mountEnabled = [&] {
        return dialog.GetDlgItem(CDlgEstSource::kMountId)->isEnabled() &&
               dialog.GetDlgItem(CDlgEstSource::kMainId)->isEnabled() && events.isEnabled();
    };
    EXPECT_FALSE(mountEnabled());
    EXPECT_FALSE(list.isEnabled());

    // Only event sources are chosen; a main source leaves the choice as it was.
    QTreeWidgetItem* source = FindItem(tree, "A data");
    ASSERT_NE(source, nullptr) << Dump(tree).toStdString();
    tree.setCurrentItem(source->parent());
    EXPECT_EQ(tree.currentItem(), nullptr);
    tree.setCurrentItem(source);
    // A source of type A may be mounted as A or as B, which is based on A. C is unrelated and is
    // not offered.
    EXPECT_EQ(Items(events), (QStringList{"A data", "B data"}));
    EXPECT_EQ(events.currentIndex(), 0);
    EXPECT_TRUE(mountEnabled());

    dialog.Item<QSpinBox>(CDlgEstSource::kMainId)->setValue(7);
    dialog.Item<QSpinBox>(CDlgEstSource::kSubId)->setValue(0);
    // Index 1 is "B data", so source 1,2,A is to be mounted as 7,0,B.
    events.setCurrentIndex(1);
    dialog.Item<QPushButton>(CDlgEstSource::kMountId)->click();
    EXPECT_EQ(Lines(list), (QStringList{"1,2,A -> 7,0,B"}));
    EXPECT_FALSE(mountEnabled());
    CSourceAddress mapped;
    // The filter itself must hold the substitution, not just the dialog's list: address {1, 2, 0,
    // A} now maps to {7, 0, 0, B}.
    ASSERT_TRUE(root.filter.MapChannel({1, 2, 0, root.a}, mapped));
    EXPECT_EQ(mapped, (CSourceAddress{7, 0, 0, root.b}));

    // A mapped source offers nothing; another source offers its own types again.
    tree.setCurrentItem(FindItem(tree, "C data"));
    EXPECT_TRUE(mountEnabled());
    tree.setCurrentItem(source);
    EXPECT_FALSE(mountEnabled());
    EXPECT_EQ(events.count(), 0);

    // Mounting adds a line without selecting it, and Unmount needs a selected line.
    EXPECT_FALSE(dialog.GetDlgItem(CDlgEstSource::kUnmountId)->isEnabled());
    list.setCurrentRow(0);
    EXPECT_TRUE(dialog.GetDlgItem(CDlgEstSource::kUnmountId)->isEnabled());
    dialog.Item<QPushButton>(CDlgEstSource::kUnmountId)->click();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.isEnabled());
    EXPECT_EQ(root.filter.GetHeadPosition(), nullptr);
    // The source is still current in the tree, so it can be mounted again at once, without being
    // chosen anew.
    EXPECT_TRUE(mountEnabled());
}

TEST(TextBox, ShowsTheTextUnderTheOpenersCaption)
{
    CDlgTextBox dialog;
    dialog.m_caption = "Some errors were detected";
    // The text is held as single bytes, and the byte B0 must be shown as the character U+00B0.
    // Read as UTF-8, that byte alone would be invalid.
    dialog.m_text = "a/vdrevent.log\nNo time record\xB0";
    CModalScript script;
    script.Then("237", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Some errors were detected");
        auto* edit = d.findChild<QPlainTextEdit*>("1178");
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->toPlainText(), QString("a/vdrevent.log\nNo time record\u00B0"));
        d.accept();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
}

TEST(NorcontrolChannel, OnlyASubSourceIsChosen)
{
    MountRoot root;
    CDlgNorcontrolChannel dialog;
    dialog.m_dispatcher = &root.dispatcher;
    CModalScript script;
    script.Then("257", [](QDialog& d) {
        auto& tree = *d.findChild<QTreeWidget*>("1070");
        ASSERT_EQ(tree.topLevelItemCount(), 1); // main 3 has no sub source of its own
        QTreeWidgetItem* main = tree.topLevelItem(0);
        ASSERT_EQ(main->childCount(), 1);
        EXPECT_EQ(main->child(0)->childCount(), 0); // down to the sub sources only
        // Accepting with a main source selected leaves the dialog open, which the visibility check
        // proves. The second accept, with the sub source selected, is the one that ends DoModal.
        tree.setCurrentItem(main);
        d.accept();
        EXPECT_TRUE(d.isVisible());
        tree.setCurrentItem(main->child(0));
        d.accept();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_chosen, root.dispatcher.FindSub(1, 2));
}

TEST(ConningSelect, CountsOutsideTheListsShowUnknown)
{
    // The first count, 6, is outside its list and the second is 0, so both show "Unknown", while 3
    // and 4 show as they are. After the edit, 6 has become 0, 0 has become the chosen 2, and the
    // last two come back unchanged.
    CConningSelectDlg dialog(6, 0, 3, 4);
    CModalScript script;
    script.Then("336", [](QDialog& d) {
        QStringList shown;
        for (const int id : CConningSelectDlg::kListIds) {
            shown << d.findChild<QComboBox*>(QString::number(id))->currentText();
        }
        EXPECT_EQ(shown, (QStringList{"Unknown", "Unknown", "3", "4"}));
        EXPECT_EQ(d.findChild<QComboBox*>("1369")->count(), 6);
        d.findChild<QComboBox*>("1050")->setCurrentIndex(2);
        d.accept();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_shafts, 0);
    EXPECT_EQ(dialog.m_rudders, 2);
    EXPECT_EQ(dialog.m_bowThrusters, 3);
    EXPECT_EQ(dialog.m_sternThrusters, 4);
}

// A port whose settings are kept in memory, and may refuse to be read or written.
class MemoryPort : public ISerialPort
{
public:
    // The settings are held by reference, so they outlast the port, which the dialog receives as a
    // unique_ptr and may destroy at any time. The caller's object must outlive the port.
    MemoryPort(SerialPortSettings& kept, bool readable, bool writable)
        : m_kept(kept), m_readable(readable), m_writable(writable)
    {}
    // Fills in the settings even when it reports failure, so a caller has to go by the result.
    bool GetSettings(SerialPortSettings& settings) override
    {
        settings = m_kept;
        return m_readable;
    }
    // A refused write leaves the kept settings as they were.
    bool SetSettings(const SerialPortSettings& settings) override
    {
        if (m_writable) {
            m_kept = settings;
        }
        return m_writable;
    }

private:
    SerialPortSettings& m_kept;
    bool m_readable;
    bool m_writable;
};

TEST(SelectComPort, AMaskListsItsPortsAndTheLineNamesThePort)
{
    EXPECT_EQ(CDlgSelectComPort::PortOfLine(0b1010, 0), 1);
    EXPECT_EQ(CDlgSelectComPort::PortOfLine(0b1010, 1), 3);
    EXPECT_EQ(CDlgSelectComPort::PortOfLine(0b1010, -1), 1);
    EXPECT_EQ(CDlgSelectComPort::PortOfLine(0b1010, 2), -1);
    EXPECT_EQ(CDlgSelectComPort::PortOfLine(0, -1), -1);
    EXPECT_EQ(CDlgSelectComPort::PortOfLine(0x80000000U, 0), 31);
}

// The second line of a mask with bits 1 and 3 configures COM3, through a pseudo-terminal standing
// for its device and the port's own settings dialog.
TEST(SelectComPort, PropertiesConfigureThePortOfTheSelectedLine)
{
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. The master
    // stays open to the end, because the device and its settings last only as long as it does, and
    // the device is opened several times below.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // Copied into a string at once, since ptsname returns a buffer that a later call may
    // overwrite.
    const std::string device = ::ptsname(master);
    {
        // Gives the device known settings, so that the dialog has 9600 to show. The port is closed
        // again at the end of this block.
        const std::unique_ptr<ISerialPort> port = OpenSerialPort(device);
        ASSERT_TRUE(port && port->SetSettings({9600, 8, SerialPortSettings::kNone, 1}));
    }
    CDlgSelectComPort dialog;
    dialog.m_portMask = 0b1010;
    std::vector<int> opened;
    // Records the number asked for and opens the same pseudo-terminal whatever it is, so the test
    // can tell which port the dialog meant.
    dialog.m_openPort = [&](int number) {
        opened.push_back(number);
        return OpenSerialPort(device);
    };
    CModalScript script;
    script.Then("244", [](QDialog& d) {
        auto& list = *d.findChild<QComboBox*>("1035");
        EXPECT_EQ(Items(list), (QStringList{"COM1", "COM3"}));
        EXPECT_EQ(list.currentIndex(), -1);
        list.setCurrentIndex(1);
        // The settings dialog opens from the dialog's own loop.
        QTimer::singleShot(0, &d, [&d] { d.findChild<QPushButton*>("1219")->click(); });
    });
    script.Then(CDlgComPortSettings::kObjectName, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "COM3 Properties");
        EXPECT_EQ(d.findChild<QComboBox*>("100")->currentText(), "9600");
        d.findChild<QComboBox*>("100")->setCurrentText("19200");
        d.findChild<QComboBox*>("103")->setCurrentText("2");
        d.accept();
        // The selecting dialog is the parent of this one and is still inside its button's click.
        // Its accept is posted so that it comes after the settings dialog has closed and the new
        // settings have been applied.
        auto* select = static_cast<QDialog*>(d.parentWidget());
        QTimer::singleShot(0, select, [select] { select->accept(); });
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    // What is kept is the index of the selected line, 1, and not the port number, 3.
    EXPECT_EQ(dialog.m_selected, 1);
    EXPECT_EQ(opened, std::vector<int>{3});
    SerialPortSettings settings;
    // The device is opened afresh, so the settings come from the terminal and not from the dialog.
    // Speed and stop bits have changed, while 8 data bits and no parity stay as they were set.
    ASSERT_TRUE(OpenSerialPort(device)->GetSettings(settings));
    EXPECT_EQ(settings, (SerialPortSettings{19200, 8, SerialPortSettings::kNone, 2}));
    ::close(master);
}

TEST(SelectComPort, EachFailureIsToldAndTheDialogStays)
{
    FakeUserInterface boxes;
    const ExpectMessageBoxes expectBoxes;
    SerialPortSettings kept;
    struct Case
    {
        bool opens;
        bool readable;
        bool writable;
        const char* message;
    };
    // Each case fails at one stage, in the order the dialog goes through them: opening, reading,
    // writing. The stages before it succeed, so the message shows which one failed.
    for (const Case& c : {Case{false, true, true, "Failed to open device"},
                          Case{true, false, true, "Failed to obtain device properties"},
                          Case{true, true, false, "Failed to set device properties"}}) {
        // Boxes of the case before are dropped, so the count of one holds for each case alone.
        boxes.boxes.clear();
        CDlgSelectComPort dialog;
        // One port and no selected line: as PortOfLine shows for line -1, the lowest port of the
        // mask is taken, here 2.
        dialog.m_portMask = 0b100;
        dialog.m_openPort = [&](int) -> std::unique_ptr<ISerialPort> {
            return c.opens ? std::make_unique<MemoryPort>(kept, c.readable, c.writable) : nullptr;
        };
        // Stands for a settings dialog closed with OK, so the flow goes on to the write without a
        // second dialog.
        dialog.m_editSettings = [](int, SerialPortSettings&) { return true; };
        // Shown without DoModal, so the click runs straight from the test and the dialog can be
        // checked for having stayed open.
        dialog.show();
        dialog.Item<QPushButton>(CDlgSelectComPort::kPropertiesId)->click();
        ASSERT_EQ(boxes.boxes.size(), 1U) << c.message;
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_EQ(boxes.boxes[0].icon, MessageIcon::None);
        EXPECT_TRUE(dialog.isVisible());
    }
}

} // namespace
