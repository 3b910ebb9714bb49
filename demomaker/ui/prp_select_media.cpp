/*
 * Lets the user choose where the demo goes, a burner or a drive, with the folders and the media
 * type that go with it. One character stands for the choice: a digit for a burner, a letter for a
 * drive. OnSetActive restores the session's settings and fills the list, OnMediaChanged fits the
 * controls to the selected entry, and UpdateButtons offers Next once the needed folder is given.
 * OnWizardNext hands the settings to the module, checks an inserted disk if one is to be used and
 * switches to the next page itself.
 */
#include "demomaker/ui/prp_select_media.h"

#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/store/dir_dialog.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/path_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace {

// A drive's letter is its index in the mounted volumes counted from A, so index 2 is C; an index
// above 24 gets no letter.
constexpr char kFirstDrive = 'A';
constexpr char kLastDrive = 'Y';
const char* const kWorkPrefix = "DM-SESSION-";

template <class T> T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

bool IsBurnerLetter(char letter)
{
    return letter >= '0' && letter <= '9';
}

bool IsDriveLetter(char letter)
{
    return letter >= kFirstDrive && letter <= kLastDrive;
}

// The drive-type code and text of a mounted file system's kind; none for kinds not offered.
std::pair<int, const char*> DriveOfKind(DriveKind kind)
{
    switch (kind) {
    case DriveKind::Removable:
        return {2, "Removable Disk"};
    case DriveKind::Fixed:
        return {3, "Local Disk"};
    case DriveKind::Network:
        return {4, "Network device"};
    case DriveKind::Ram:
        return {6, "Virtual device"};
    default:
        return {0, nullptr};
    }
}

int Ask(const char* text, MessageButtons buttons)
{
    return AppMessageBox(text, MessageIcon::Question, buttons);
}

} // namespace

CPrpSelectMedia::CPrpSelectMedia(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Select data destination", root, module), m_media(Named(new QComboBox, 1306)),
      m_temp(Named(new QLineEdit, 1305)), m_tempButton(Named(new QPushButton("Select Folder"), 1314)),
      m_auto(Named(new QCheckBox("auto"), 1348)), m_target(Named(new QLineEdit, 1315)),
      m_targetButton(Named(new QPushButton("Select Folder"), 1316)), m_mediaType(Named(new QComboBox, 1340)),
      m_multisession(Named(
          new QCheckBox("allow multisessioning for DVD-R (may cause reading compatibility problems)"), 1353))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Available Media:"), 0, 0);
    layout->addWidget(m_media, 0, 1, 1, 2);
    layout->addWidget(new QLabel("Temp folder"), 1, 0);
    layout->addWidget(m_temp, 1, 1);
    layout->addWidget(m_tempButton, 1, 2);
    layout->addWidget(m_auto, 2, 1);
    layout->addWidget(new QLabel("Destination folder"), 3, 0);
    layout->addWidget(m_target, 3, 1);
    layout->addWidget(m_targetButton, 3, 2);
    layout->addWidget(new QLabel("Media type:"), 4, 0);
    layout->addWidget(m_mediaType, 4, 1, 1, 2);
    layout->addWidget(m_multisession, 5, 0, 1, 3);
    layout->setRowStretch(6, 1);
    // The position in this list is the media type index that SetMedia receives, and 0 makes
    // OnWizardNext check the inserted disk, so the order must not change.
    m_mediaType->addItems({"Use inserted disk", "CD 650 Mb", "CD 700 Mb", "CD 800 Mb", "DVD 4.7 Gb"});
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_temp, m_tempButton, m_auto, m_target, m_targetButton}) {
        control->setEnabled(false);
    }
    m_auto->setChecked(true);
    KeepTextWhole(m_temp);
    connect(m_media, &QComboBox::currentIndexChanged, this, &CPrpSelectMedia::OnMediaChanged);
    connect(m_auto, &QCheckBox::clicked, this, &CPrpSelectMedia::OnMediaChanged);
    connect(m_targetButton, &QPushButton::clicked, this, &CPrpSelectMedia::OnSelectDestination);
    connect(m_tempButton, &QPushButton::clicked, this, &CPrpSelectMedia::OnSelectWorkFolder);
    connect(m_temp, &QLineEdit::textChanged, this, &CPrpSelectMedia::UpdateButtons);
    connect(m_target, &QLineEdit::textChanged, this, &CPrpSelectMedia::UpdateButtons);
}

int CPrpSelectMedia::DriveTypeOf(char letter) const
{
    if (!IsDriveLetter(letter)) {
        return 0;
    }
    const std::vector<MountedVolume> volumes = m_module->GetStorage().GetMountedVolumes();
    const auto index = std::size_t(letter - kFirstDrive);
    return index < volumes.size() ? DriveOfKind(volumes[index].kind).first : 0;
}

void CPrpSelectMedia::OnSetActive()
{
    m_path = m_module->GetSessionPath();
    m_destination.clear();
    m_target->clear();
    m_temp->setText(PathText(m_module->GetSessionTemp()));
    m_mediaLetter = m_module->GetMediaLetter();
    Sheet()->SetWizardButtons(PSWIZB_BACK);
    // The old row is noted before FillMedia clears the list. The session's letter is preferred;
    // without it the old row is used, capped to the new length, and an empty list yields -1, no
    // selection.
    const int chosen = std::max(m_media->currentIndex(), 0);
    FillMedia();
    const int found = m_media->findData(QChar(m_mediaLetter));
    m_media->setCurrentIndex(found >= 0 ? found : std::min(chosen, m_media->count() - 1));
    m_auto->setChecked(true);
    // Called directly because setCurrentIndex emits no signal when the row is already the current
    // one, as row 0 is after filling.
    OnMediaChanged();
}

void CPrpSelectMedia::FillMedia()
{
    // Clearing and adding entries changes the current row; without the blocker OnMediaChanged
    // would run on a half-filled list.
    const QSignalBlocker blocker(m_media);
    m_media->clear();
    if (BurnerKitFacade* kit = m_module->GetKit()) {
        const int count = std::min<int>(kit->DeviceCount(), kMaxBurners);
        for (int i = 0; i < count; ++i) {
            const std::string name = kit->DeviceName(i);
            if (kit->OpenDevice(i) && kit->IsBurner()) {
                const bool dvd = OpenDvdBurner(i);
                const std::string text =
                    std::string(dvd ? "DVD burner " : "CD burner ") + char('0' + i) + ":  (" + name + ")";
                m_media->addItem(FromCp1252(text), QChar('0' + i));
            }
        }
    }
    const std::vector<MountedVolume> volumes = m_module->GetStorage().GetMountedVolumes();
    for (std::size_t i = 0; i < volumes.size() && i <= std::size_t(kLastDrive - kFirstDrive); ++i) {
        if (const char* text = DriveOfKind(volumes[i].kind).second) {
            const char letter = char(kFirstDrive + i);
            m_media->addItem(QString("%1 %2:").arg(text).arg(letter), QChar(letter));
        }
    }
}

char CPrpSelectMedia::SelectedLetter() const
{
    const QVariant data = m_media->currentData();
    return data.isValid() ? char(data.toChar().toLatin1()) : 0;
}

// Any one of the five capabilities is enough. The call leaves the device open, so it also changes
// which device the kit's later calls refer to.
bool CPrpSelectMedia::OpenDvdBurner(int index) const
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit || !kit->OpenDevice(index)) {
        return false;
    }
    for (const int code : {13, 14, 15, 16, 17}) {
        if (kit->HasCapability(code)) {
            return true;
        }
    }
    return false;
}

void CPrpSelectMedia::OnMediaChanged()
{
    const char letter = SelectedLetter();
    if (letter == 0) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{m_temp, m_tempButton, m_target, m_targetButton}) {
            control->setEnabled(false);
        }
        UpdateButtons();
        return;
    }
    const bool burner = IsBurnerLetter(letter);
    m_auto->setEnabled(burner);
    m_tempButton->setEnabled(burner);
    m_mediaType->setEnabled(burner);
    // The temp field is editable only for a burner with auto off; with auto on WorkFolder ignores
    // its text.
    m_temp->setEnabled(burner && !m_auto->isChecked());
    m_target->setEnabled(!burner);
    m_targetButton->setEnabled(!burner);
    // The field shows the session path for a burner and the last folder picked in the dialog for a
    // drive, so switching back to a drive brings that folder back.
    m_target->setText(PathText(burner ? m_path : m_destination));
    m_multisession->setEnabled(burner && OpenDvdBurner(letter - '0'));
    UpdateButtons();
}

void CPrpSelectMedia::UpdateButtons()
{
    // The rule follows the current selection: the session's letter is none until the first Next.
    const char letter = SelectedLetter();
    const bool ready = (IsBurnerLetter(letter) && !m_temp->text().isEmpty()) ||
                       (IsDriveLetter(letter) && !m_target->text().isEmpty());
    Sheet()->SetWizardButtons(ready ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
}

void CPrpSelectMedia::OnSelectDestination()
{
    const std::vector<MountedVolume> volumes = m_module->GetStorage().GetMountedVolumes();
    // D gives index 3. A character below A gives a negative difference, which becomes a huge
    // unsigned number and so fails the bounds test, and the dialog then starts without a root.
    const auto index = std::size_t(SelectedLetter() - kFirstDrive);
    CDirDialog chooser(this, index < volumes.size() ? volumes[index].root.string() : std::string());
    chooser.m_initialSelection = PathBytes(m_target->text());
    chooser.m_title = "Select VDB source directory";
    if (chooser.DoBrowse()) {
        m_destination = chooser.m_path;
        m_target->setText(PathText(m_destination));
    }
}

void CPrpSelectMedia::OnSelectWorkFolder()
{
    CDirDialog chooser(this);
    chooser.m_initialSelection = PathBytes(m_target->text());
    chooser.m_title = "Select VDB source directory";
    if (chooser.DoBrowse()) {
        m_temp->setText(PathText(chooser.m_path));
    }
}

std::string CPrpSelectMedia::WorkFolder() const
{
    const std::string uuid = m_module->GetSession() ? m_module->GetSession()->uuid : std::string();
    if (m_auto->isChecked()) {
        return m_module->DefaultWorkFolder(uuid);
    }
    // A chosen folder is the parent of the session's own, so that only the session's folder is deleted.
    const std::filesystem::path chosen = PathBytes(m_temp->text());
    const std::string own = kWorkPrefix + uuid;
    // With uuid 42, the chosen folder x becomes x/DM-SESSION-42. OnWizardNext writes the result
    // back into the field, so a second Next finds that name at the end and must not append it
    // again.
    return chosen.filename() == own ? chosen.string() : (chosen / own).string();
}

int CPrpSelectMedia::OnWizardNext()
{
    const char letter = SelectedLetter();
    if (letter == 0) {
        return -1;
    }
    const std::string temp = WorkFolder();
    m_temp->setText(PathText(temp));
    m_mediaLetter = letter;
    const bool burner = IsBurnerLetter(letter);
    // The settings reach the module before the disk is checked, so they are kept even if the check
    // ends with the user staying on this page.
    m_module->SetMedia(letter, burner ? kBurnerDriveType : DriveTypeOf(letter), PathBytes(m_target->text()),
                       temp, m_mediaType->currentIndex());
    int next = kPageMain;
    if (burner && m_mediaType->currentIndex() == 0) {
        next = CheckInsertedMedium(letter - '0', OpenDvdBurner(letter - '0'));
    }
    if (next >= 0) {
        Sheet()->SetActivePage(next);
    }
    return -1;
}

// Returns the page to go to, or -1 to stay. The kit must exist, which holds for a burner letter,
// since FillMedia adds digits only when there is a kit. The loop goes on until the disk can be
// used as it is or the user chooses to erase it or cancels.
int CPrpSelectMedia::CheckInsertedMedium(int index, bool dvd) const
{
    BurnerKitFacade& kit = *m_module->GetKit();
    for (;;) {
        // Opened anew in each round, so the tests below see the disk the user has just put in.
        kit.OpenDevice(index);
        const char* replace = nullptr;
        if (!kit.IsWritable()) {
            if (kit.IsErasable() &&
                Ask("Medium is not writable.\nWould You like to eraze it?", MessageButtons::YesNo) == IDYES) {
                return kPageErase;
            }
            replace = "It is not allowed to write multisession disk.\nReplace it and press OK";
        } else if (dvd && kit.HoldsData() && !m_multisession->isChecked()) {
            // Reached for a DVD that holds data while the multisession box is off: it must be
            // erased or replaced before the wizard goes on.
            if (kit.IsErasable() && Ask("Cannot write to non-empty DVD-R.\nWould You like to eraze it?",
                                        MessageButtons::YesNo) == IDYES) {
                return kPageErase;
            }
            replace = "Medium is not writable.\nReplace it and press OK";
        }
        if (!replace) {
            break;
        }
        if (Ask(replace, MessageButtons::OkCancel) != IDOK) {
            return -1;
        }
    }
    // The disk can be written from here on. An empty one, or one that cannot be erased, goes
    // straight to the main page without a question.
    if (!kit.HoldsData() || !kit.IsErasable()) {
        return kPageMain;
    }
    const int answer = Ask("Medium is not empty.\nWould You like to eraze it?", MessageButtons::YesNoCancel);
    // Yes erases, No keeps the data and goes on, and Cancel stays on this page.
    return answer == IDYES ? kPageErase : answer == IDNO ? kPageMain : -1;
}

int CPrpSelectMedia::OnWizardBack()
{
    // The sheet is moved by hand, so -1 stops it from taking its own step back.
    Sheet()->SetActivePage(kPageStart);
    return -1;
}

void CPrpSelectMedia::OnReset()
{
    Sheet()->SetActivePage(kPageFinish);
}
