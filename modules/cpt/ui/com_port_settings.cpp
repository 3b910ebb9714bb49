/*
 * Builds the port settings dialog and moves values between its drop-down lists and m_settings.
 * DoDataExchange works both ways: loading turns each value into a list index, and saving turns the
 * index back, so the order of the items in the constructor is part of the conversion. The baud
 * rate is matched by its text instead. A value that has no item leaves its list without a choice,
 * and saving then keeps the old value, except for the port.
 */
#include "modules/cpt/ui/com_port_settings.h"

#include "platform/codepage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Selects the item; none when the list has no such item.
void Select(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The list's choice, or the value kept when it has none.
template <class T> void TakeChoice(const QComboBox* list, int offset, T& value)
{
    if (list->currentIndex() >= 0) {
        value = T(list->currentIndex() + offset);
    }
}

} // namespace

CComPortSettings::CComPortSettings(const CPT_LINK_SETTINGS& settings, QWidget* parent)
    : CZnrDialog(349, "Port Settings", parent), m_settings(settings)
{
    auto* fields = new QFormLayout;
    const auto add = [this, fields](const char* label, QComboBox* list) {
        QLabel* text = MakeLabel(label);
        text->setBuddy(list);
        fields->addRow(text, list);
    };
    add("&Communications port:",
        MakeList(kPortId, {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9", "COM10"}));
    add("&Bits per second:",
        MakeList(kBaudRateId, {"110", "300", "1200", "2400", "4800", "9600", "19200", "38400", "57600",
                               "115200", "230400", "460800", "921600"}));
    add("&Data bits:", MakeList(kDataBitsId, {"4", "5", "6", "7", "8"}));
    add("&Parity:", MakeList(kParityId, {"None", "Odd", "Even", "Mark", "Space"}));
    add("&Stop bits:", MakeList(kStopBitsId, {"1", "1.5", "2"}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(MakeOkCancel());
    connect(Item<QComboBox>(kPortId), &QComboBox::currentIndexChanged, this, [this] { UpdateLists(); });
}

QComboBox* CComPortSettings::MakeList(int id, const std::initializer_list<const char*>& items)
{
    auto* list = new QComboBox(this);
    list->setObjectName(QString::number(id));
    for (const char* item : items) {
        list->addItem(FromCp1252(item));
    }
    return list;
}

bool CComPortSettings::OnInitDialog()
{
    CZnrDialog::OnInitDialog();
    // Nothing here enables this list again: UpdateLists leaves it out, so the rate is shown but
    // cannot be changed.
    Item<QComboBox>(kBaudRateId)->setEnabled(false);
    // Called directly too, because a filled list already stands on its first item, so loading COM1
    // changes no index and raises no signal.
    UpdateLists();
    return true;
}

bool CComPortSettings::DoDataExchange(DataExchange exchange)
{
    auto* port = Item<QComboBox>(kPortId);
    auto* baudRate = Item<QComboBox>(kBaudRateId);
    auto* dataBits = Item<QComboBox>(kDataBitsId);
    auto* parity = Item<QComboBox>(kParityId);
    auto* stopBits = Item<QComboBox>(kStopBitsId);
    if (exchange == DataExchange::Load) {
        Select(port, m_settings.portNumber - 1);
        Select(baudRate, baudRate->findText(QString::number(m_settings.baudRate)));
        // The list starts at 4 bits, so 8 becomes index 4, and saving adds the 4 again.
        Select(dataBits, m_settings.dataBits - 4);
        Select(parity, m_settings.parityCode);
        Select(stopBits, m_settings.stopBitsCode);
        return true;
    }
    // Without a choice the index is -1 and the port number becomes 0, with which the link does not
    // open.
    m_settings.portNumber = port->currentIndex() + 1;
    if (baudRate->currentIndex() >= 0) {
        m_settings.baudRate = baudRate->currentText().toUInt();
    }
    TakeChoice(dataBits, 4, m_settings.dataBits);
    TakeChoice(parity, 0, m_settings.parityCode);
    TakeChoice(stopBits, 0, m_settings.stopBitsCode);
    return true;
}

void CComPortSettings::UpdateLists()
{
    const bool chosen = Item<QComboBox>(kPortId)->currentIndex() >= 0;
    for (const int id : {kDataBitsId, kParityId, kStopBitsId}) {
        EnableItem(id, chosen);
    }
}
