#pragma once

#include "demomaker/ui/demo_maker_page.h"

#include <string>

class BurnerKitFacade;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Select data destination" (dialog 313): where the copy goes. "Available Media:" (1306) lists up to
// ten burners ("DVD burner n:  (name)", "CD burner n:  (name)", media letters '0' to '9') and then
// the mounted file systems the storage service offers, each with a letter from A to Y in the list's
// order. A burner takes a work folder (1305, 1314, "auto" 1348), a media type (1340) and, on a DVD
// burner, the multisession choice (1353); a drive takes a destination folder (1315, 1316). Next
// checks an inserted medium and may lead to the Erase page.
class CPrpSelectMedia : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 313;
    static constexpr int kBurnerDriveType = 5;
    static constexpr int kMaxBurners = 10;

    CPrpSelectMedia(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    void OnReset() override;

    // The Windows drive-type code of a drive's letter (2 removable, 3 fixed, 4 network, 6 memory);
    // 0 for a letter the storage list gives nothing offered at.
    int DriveTypeOf(char letter) const;

private:
    void FillMedia();
    void OnMediaChanged();
    void UpdateButtons();
    char SelectedLetter() const;
    bool OpenDvdBurner(int index) const;
    void OnSelectDestination();
    void OnSelectWorkFolder();
    std::string WorkFolder() const;
    // The inserted medium of a burner: the page to go to, or -1 to stay.
    int CheckInsertedMedium(int index, bool dvd) const;

    std::string m_path;
    std::string m_destination;
    char m_mediaLetter = 0;
    QComboBox* m_media;
    QLineEdit* m_temp;
    QPushButton* m_tempButton;
    QCheckBox* m_auto;
    QLineEdit* m_target;
    QPushButton* m_targetButton;
    QComboBox* m_mediaType;
    QCheckBox* m_multisession;
};
