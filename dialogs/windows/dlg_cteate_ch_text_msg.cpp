/*
 * Asks for a text file and its field separator and creates a TEXTFILE channel from them. The
 * constructor wires the controls, and the exchange carries path, separator row and the "other"
 * character between them and the members. OnOK checks the path and then the separator, each
 * failure returning with the focus on the field concerned, before it packs both into
 * CTextFileParams and calls CreateChannel. If no channel results, the file is examined for a fault
 * that can be added to the message.
 */
#include "dialogs/windows/dlg_cteate_ch_text_msg.h"

#include "channels/ch_text_file.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "dialogs/file_chooser.h"
#include "dialogs/typed_place.h"
#include "platform/message_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

std::string CDlgCteateChTextMsg::ChannelName(const std::string& path)
{
    // Both slash kinds count as separators: "C:\logs\a.txt" and "/logs/a.txt" each give "File
    // 'a.txt'".
    const std::size_t separator = path.find_last_of("/\\");
    return "File '" + (separator == std::string::npos ? path : path.substr(separator + 1)) + "'";
}

CDlgCteateChTextMsg::CDlgCteateChTextMsg(QWidget* parent)
    : CZnrDialog(kDialogId, "Add channel from text file", parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(MakeLabel("File name"), 0, 0, 1, 2);
    grid->addWidget(MakeEdit(kFileId), 1, 0);
    QPushButton* browse = MakeButton(kBrowseId, ">>");
    grid->addWidget(browse, 1, 1);
    grid->addWidget(MakeLabel("Fields separator"), 2, 0, 1, 2);
    auto* separators = new QHBoxLayout;
    auto* choice = new QComboBox(this);
    choice->setObjectName(QString::number(kSeparatorId));
    choice->addItems({"tab", "semicolon", "comma", "other"});
    separators->addWidget(choice);
    separators->addWidget(MakeEdit(kOtherId, 1));
    grid->addLayout(separators, 3, 0);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancel());
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    // The choice is saved first because EnableOther reads m_separator, not the list. The signal
    // activated comes from the user's choices alone, so the load that follows cannot start this
    // handler again.
    connect(choice, &QComboBox::activated, this, [this] {
        UpdateData(true);
        EnableOther();
        UpdateData(false);
    });
}

bool CDlgCteateChTextMsg::OnInitDialog()
{
    const bool running = CZnrDialog::OnInitDialog();
    EnableOther();
    return running;
}

bool CDlgCteateChTextMsg::DoDataExchange(DataExchange exchange)
{
    DDX_Path(exchange, Item<QLineEdit>(kFileId), m_fileName);
    auto* choice = Item<QComboBox>(kSeparatorId);
    if (exchange == DataExchange::Save) {
        m_separator = choice->currentIndex();
    } else {
        choice->setCurrentIndex(m_separator);
    }
    DDX_Text(exchange, Item<QLineEdit>(kOtherId), m_other);
    return true;
}

void CDlgCteateChTextMsg::EnableOther()
{
    EnableItem(kOtherId, m_separator == kOtherChoice);
}

void CDlgCteateChTextMsg::OnBrowse()
{
    // Saves what has been typed so far; otherwise the load after a choice would put older values
    // back into the separator fields. A cancelled chooser leaves m_fileName as it is.
    UpdateData(true);
    IZennorith* root = GetZennorith();
    const IVdb* vdb = root ? root->GetVdb() : nullptr;
    std::string path;
    if (ChooseTextFile(this, {false, vdb ? vdb->GetSecondDirectoryPath() : std::string(), {}}, path)) {
        m_fileName = path;
        UpdateData(false);
    }
}

void CDlgCteateChTextMsg::OnOK()
{
    UpdateData(true);
    if (!CheckTypedPlace(m_fileName)) {
        Item<QLineEdit>(kFileId)->setFocus();
        return;
    }
    // The channel keeps 259 bytes of its path; a cut path would name another file.
    if (m_fileName.size() >= CTextFileParams::kNameSize) {
        AppMessageBox(
            "The file path is longer than 259 characters.\nPlease choose a file with a shorter path.",
            MessageIcon::Warning);
        Item<QLineEdit>(kFileId)->setFocus();
        return;
    }
    CTextFileParams params;
    params.fileName = m_fileName;
    static constexpr char kSeparators[] = {'\t', ';', ','};
    // Rows 0 to 2 index the table, so row 1 gives ';'. Row 3, or no row at all (-1), goes on to
    // the typed character.
    if (m_separator >= 0 && m_separator < kOtherChoice) {
        params.separator = kSeparators[m_separator];
    } else if (m_other.empty()) {
        AppMessageBox(
            "The Fields separator \"other\" is empty.\nPlease type the character that separates the "
            "fields.",
            MessageIcon::Warning);
        Item<QLineEdit>(kOtherId)->setFocus();
        return;
    } else {
        // The cast keeps a byte above 127 positive when it is widened: 0xA7 becomes 167, not -89.
        params.separator = static_cast<unsigned char>(m_other.front());
    }
    IZennorith* root = GetZennorith();
    IVdbChannelsList* channels = root ? root->GetChannelsList() : nullptr;
    SOURCES none;
    const std::string name = ChannelName(m_fileName);
    if (!channels ||
        !channels->CreateChannel("TEXTFILE", none, name, name, params.Write(), {}, nullptr, 0, 0)) {
        std::string text = "Error happend while creating channel\npossible invalid file format";
        if (const std::optional<TextFileFault> fault =
                CChTextFile::FindFault(params, root ? root->GetVdb() : nullptr)) {
            text += "\n" + m_fileName + (fault->line > 0 ? StringFormat(", line %d", fault->line) : "") +
                    ": " + fault->what;
        }
        AppMessageBox(text, MessageIcon::None);
    }
    EndDialog(kIdOk);
}
