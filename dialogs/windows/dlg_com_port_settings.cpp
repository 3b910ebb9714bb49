/*
 * Edits one port's line settings through four drop-down lists, filled in the constructor and
 * copied to and from m_settings by the exchange. Speed, data bits and stop bits travel as the
 * number shown in the list, parity as a row index.
 */
#include "dialogs/windows/dlg_com_port_settings.h"

#include "core/text_utils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace {

QComboBox* MakeList(QWidget* parent, int id, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(id));
    list->addItems(items);
    return list;
}

} // namespace

CDlgComPortSettings::CDlgComPortSettings(int port, QWidget* parent)
    : CZnrDialog(0, StringFormat("COM%d Properties", port).c_str(), parent)
{
    // The dialog passes 0 as its numeric id, so this text is what identifies it.
    setObjectName(kObjectName);
    QStringList speeds;
    for (const int speed : SerialPortSpeeds()) {
        speeds << QString::number(speed);
    }
    m_speed = MakeList(this, kSpeedId, speeds);
    m_dataBits = MakeList(this, kDataBitsId, {"5", "6", "7", "8"});
    // The row order is the stored value: None is 0, Odd 1 and Even 2, so reordering the rows
    // changes the meaning of saved settings.
    m_parity = MakeList(this, kParityId, {"None", "Odd", "Even"});
    m_stopBits = MakeList(this, kStopBitsId, {"1", "2"});
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Bits per second:", m_speed);
    form->addRow("Data bits:", m_dataBits);
    form->addRow("Parity:", m_parity);
    form->addRow("Stop bits:", m_stopBits);
    layout->addLayout(form);
    layout->addLayout(MakeOkCancel());
}

bool CDlgComPortSettings::DoDataExchange(DataExchange exchange)
{
    if (exchange == DataExchange::Save) {
        m_settings.speed = m_speed->currentText().toInt();
        m_settings.dataBits = m_dataBits->currentText().toInt();
        m_settings.parity = m_parity->currentIndex();
        m_settings.stopBits = m_stopBits->currentText().toInt();
    } else {
        // These lists are not editable, so setCurrentText selects the row with the same text and
        // leaves the selection as it was when no row matches.
        m_speed->setCurrentText(QString::number(m_settings.speed));
        m_dataBits->setCurrentText(QString::number(m_settings.dataBits));
        m_parity->setCurrentIndex(m_settings.parity);
        m_stopBits->setCurrentText(QString::number(m_settings.stopBits));
    }
    return true;
}
