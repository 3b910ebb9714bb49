#pragma once

#include "dialogs/znr_dialog.h"

#include <string>

class CModuleAzipod;
class QComboBox;

// "Azipod channels" (dialog 242): makes an "AZIPOD" channel from a sine source (1209) and a cosine
// source (1210) under a name (1211) with "Create" (1), and deletes the channel chosen in 1213 with
// "Delete" (1212); "Close" (2) ends it. The lists are filled anew after every change, and the dialog
// stays open for further channels.
class CDlgManageAzipod : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kSineListId = 1209;
    static constexpr int kCosineListId = 1210;
    static constexpr int kNameId = 1211;
    static constexpr int kChannelListId = 1213;
    static constexpr int kDeleteId = 1212;

    CDlgManageAzipod(CModuleAzipod* module, QWidget* parent);

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    // "Create".
    void OnOK() override;
    // "Close", and closing the window.
    void OnCancel() override;

private:
    void OnDelete();
    // "Create" acts only with both sources chosen and a name, "Delete" only with a channel chosen.
    void EnableButtons();
    void FillLists();
    void ClearLists();
    template <class T> T* Selected(const QComboBox* list) const;

    CModuleAzipod* m_module;
    QComboBox* m_sine;
    QComboBox* m_cosine;
    QComboBox* m_channels;
    std::string m_name;
};
