#pragma once

#include "channels/ichannel_properties.h"

#include <QWidget>

class CChCpt;
class QAbstractButton;

// The CPT channel's page of the channel properties sheet (dialog 350 "Com Port Translator"): "Port
// Settings" (1375) edits the link's settings, "Start" (1376) and "Stop" (1377) open and close the link,
// each enabled only where it acts, and "enabled" (1378) is the channel's flag. The two lists (1020,
// 1021) and four arrow buttons (1373, 1365, 1011, 1374) of the page are hidden and do nothing.
class CCptPropPage : public QWidget, public IChannelPropertyPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 350;
    static constexpr int kSettingsId = 1375;
    static constexpr int kStartId = 1376;
    static constexpr int kStopId = 1377;
    static constexpr int kEnabledId = 1378;

    explicit CCptPropPage(CChCpt& channel);

    QWidget* GetDlgItem(int id) const;
    template <class T> T* Item(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* MakeButton(int id, const char* text);
    void UpdateButtons();
    void OnStart();
    void OnStop();
    void OnPortSettings();

    CChCpt& m_channel;
};
