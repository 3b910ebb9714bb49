/*
 * Offers the ports set in m_portMask and lets the user edit the settings of the selected one. The
 * combo box holds one line per set bit, lowest first, and PortOfLine turns a line back into a port
 * number by counting in the same order. Opening a port and editing its settings go through two
 * replaceable functions, for which the constructor installs defaults.
 */
#include "dialogs/windows/dlg_select_com_port.h"

#include "core/text_utils.h"
#include "dialogs/control_exchange.h"
#include "dialogs/windows/dlg_com_port_settings.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

void PlainBox(const char* text)
{
    AppMessageBox(text, MessageIcon::None);
}

} // namespace

CDlgSelectComPort::CDlgSelectComPort(QWidget* parent)
    : CZnrDialog(kDialogId, "Select serial communication port", parent),
      m_openPort([](int number) { return OpenSerialPort(SerialPortDevice(number)); }),
      m_editSettings([this](int number, SerialPortSettings& settings) {
          CDlgComPortSettings dialog(number, this);
          // The dialog works on a copy, so the caller's settings stay as they were unless the user
          // confirms.
          dialog.m_settings = settings;
          if (dialog.DoModal() != kIdOk) {
              return false;
          }
          settings = dialog.m_settings;
          return true;
      })
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_list = new QComboBox(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setMinimumWidth(160);
    row->addWidget(m_list);
    QPushButton* properties = MakeButton(kPropertiesId, "Properties");
    connect(properties, &QPushButton::clicked, this, &CDlgSelectComPort::OnProperties);
    row->addWidget(properties);
    layout->addLayout(row);
    layout->addLayout(MakeOkCancel());
}

int CDlgSelectComPort::PortOfLine(std::uint32_t mask, int line)
{
    for (int bit = 0, rank = 0; bit < 32; ++bit) {
        if ((mask >> bit & 1U) != 0 && rank++ == std::max(line, 0)) {
            return bit;
        }
    }
    return -1;
}

bool CDlgSelectComPort::OnInitDialog()
{
    m_list->clear();
    for (int bit = 0; bit < 32; ++bit) {
        if ((m_portMask >> bit & 1U) != 0) {
            m_list->addItem(QString::fromStdString(StringFormat("COM%d", bit)));
        }
    }
    return CZnrDialog::OnInitDialog();
}

bool CDlgSelectComPort::DoDataExchange(DataExchange exchange)
{
    DDX_CBIndex(exchange, m_list, m_selected);
    return true;
}

void CDlgSelectComPort::OnProperties()
{
    // Brings m_selected up to date with the combo box, as the dialog is still open.
    UpdateData(true);
    const int port = PortOfLine(m_portMask, m_selected);
    if (port < 0) {
        return;
    }
    // The port object is held until this method returns, also while the settings are being edited.
    const std::unique_ptr<ISerialPort> device = m_openPort(port);
    if (!device) {
        PlainBox("Failed to open device");
        return;
    }
    SerialPortSettings settings;
    if (!device->GetSettings(settings)) {
        PlainBox("Failed to obtain device properties");
        return;
    }
    // SetSettings is reached only after the user confirmed, so cancelling writes nothing and shows
    // no message.
    if (m_editSettings(port, settings) && !device->SetSettings(settings)) {
        PlainBox("Failed to set device properties");
    }
}
