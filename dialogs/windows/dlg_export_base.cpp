/*
 * Forms the common part of export dialogs: a source tree supplied by the caller, a time range, a
 * file name and the text format options. Plain options pass through DoDataExchange, but the time
 * range has its own exchange, loaded in OnInitDialog and saved in EndWithRange. EndWithRange
 * closes the dialog with OK once the fields, the path, permission to write there and the range
 * have all been accepted. The export itself is not done here; the members carry the settings.
 */
#include "dialogs/windows/dlg_export_base.h"

#include "dialogs/control_exchange.h"
#include "dialogs/file_chooser.h"
#include "dialogs/store_writes.h"
#include "dialogs/typed_place.h"
#include "platform/path_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Stands in the file name for a name not yet known. OnBrowse proposes it, and WrittenPlace looks
// for it anywhere in the path.
constexpr const char* kDefaultName = "#DEFAULT#";

// Where the export writes, named to the user: a file named after its first source is no name yet,
// so its folder stands for it.
std::string WrittenPlace(const std::string& fileName)
{
    if (fileName.find(kDefaultName) == std::string::npos) {
        return fileName;
    }
    // "/data/#DEFAULT#.txt" gives "/data", while a bare "#DEFAULT#" has no folder and gives an
    // empty string.
    return std::filesystem::path(fileName).parent_path().string();
}

} // namespace

CDlgExportBase::CDlgExportBase(int dialogId, const char* caption, QTreeWidget* tree,
                               const CTimeValue& dataStart, const CTimeValue& dataEnd,
                               const CTimeValue& visibleStart, const CTimeValue& visibleEnd, QWidget* parent)
    : CZnrDialog(dialogId, caption, parent), m_dataStart(dataStart), m_dataEnd(dataEnd),
      m_visibleStart(visibleStart), m_visibleEnd(visibleEnd), m_tree(tree), m_range(this, "Bounds:", "Range:")
{
    m_range.SetTimes(dataStart, dataEnd, visibleStart, visibleEnd);
    // The caller makes the tree, and from here on the dialog is its parent and deletes it with its
    // other children.
    m_tree->setParent(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(280, 300);
    m_reverseBox = MakeCheck(kReverseId, "Reverse source tree");
    m_fileNameEdit = MakeEdit(kFileNameId);
    m_filterOnBox = MakeCheck(kFilterOnId, "Filter substring:");
    m_filterTextEdit = MakeEdit(kFilterTextId);
    m_localeBox = MakeCheck(kLocaleId, "Use locale settings");
    // The box is hidden but still takes part in the exchange, so m_useLocale comes back with the
    // value it was loaded with.
    m_localeBox->hide();
    m_channelColumnsBox = MakeCheck(kChannelColumnsId, "Include channel main/sub");
    m_separatorList = new QComboBox(this);
    m_separatorList->setObjectName(QString::number(kSeparatorId));
    // m_separator holds the row, so this order is part of its meaning: 0 is tab, 1 semicolon and 2
    // comma.
    m_separatorList->addItems({"tab", "semicolon", "comma"});
    m_replaceCommasBox = MakeCheck(kReplaceCommasId, "Replace commas in the message text");

    auto* left = new QVBoxLayout;
    left->addWidget(MakeLabel("Select data to be exported"));
    left->addWidget(m_tree);
    m_treeOptions = new QVBoxLayout;
    m_treeOptions->addWidget(m_reverseBox);
    left->addLayout(m_treeOptions);

    m_options = new QVBoxLayout;
    m_options->addLayout(m_range.Layout());
    m_options->addWidget(MakeLabel("Export file name"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileNameEdit);
    QPushButton* browse = MakeButton(kBrowseId, ">>");
    connect(browse, &QPushButton::clicked, this, &CDlgExportBase::OnBrowse);
    fileRow->addWidget(browse);
    m_options->addLayout(fileRow);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterOnBox);
    filterRow->addWidget(m_filterTextEdit);
    m_options->addLayout(filterRow);
    m_options->addWidget(m_localeBox);
    m_options->addWidget(m_channelColumnsBox);
    auto* separatorRow = new QHBoxLayout;
    separatorRow->addWidget(MakeLabel("Fields separator"));
    separatorRow->addWidget(m_separatorList);
    m_options->addLayout(separatorRow);
    m_options->addWidget(m_replaceCommasBox);
    m_options->addStretch();

    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addLayout(m_options);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    m_buttons = MakeOkCancel();
    // No help is shipped: the button is not offered.
    QPushButton* help = MakeButton(kHelpId, "Help");
    help->hide();
    m_buttons->addWidget(help);
    layout->addLayout(m_buttons);
}

bool CDlgExportBase::OnInitDialog()
{
    // DoDataExchange leaves out the time range, so it has to be loaded here separately.
    m_range.Exchange(DataExchange::Load, m_dataStart, m_dataEnd, m_visibleStart, m_visibleEnd);
    return CZnrDialog::OnInitDialog();
}

void CDlgExportBase::EndWithRange()
{
    // The conditions run from left to right and stop at the first failure, which leaves the dialog
    // open. UpdateData must come first, as the path checks read m_fileName, and the range is saved
    // last, so a refused path leaves the time members untouched.
    if (UpdateData(true) && CheckTypedPlace(m_fileName) && MayWriteAt(WrittenPlace(m_fileName)) &&
        m_range.Exchange(DataExchange::Save, m_dataStart, m_dataEnd, m_visibleStart, m_visibleEnd)) {
        EndDialog(kIdOk);
    }
}

bool CDlgExportBase::DoDataExchange(DataExchange exchange)
{
    DDX_Path(exchange, m_fileNameEdit, m_fileName);
    DDX_Check(exchange, m_filterOnBox, m_filterOn);
    DDX_Text(exchange, m_filterTextEdit, m_filterText);
    DDX_Check(exchange, m_localeBox, m_useLocale);
    DDX_Check(exchange, m_channelColumnsBox, m_channelColumns);
    DDX_CBIndex(exchange, m_separatorList, m_separator);
    DDX_Check(exchange, m_replaceCommasBox, m_replaceCommas);
    DDX_Check(exchange, m_reverseBox, m_reverse);
    return true;
}

void CDlgExportBase::OnBrowse()
{
    const FileChoice choice{.save = true, .folder = {}, .proposedName = kDefaultName, .defaultSuffix = ""};
    if (std::string path; ChooseFile(this, choice, {"Any files (*.*)", "Text files (*.txt)"}, path)) {
        m_fileName = path;
        // Sets this one field instead of loading them all, because a full load would overwrite
        // options changed on screen but not yet saved to the members.
        m_fileNameEdit->setText(PathText(m_fileName));
    }
}
