#pragma once

#include "shell/frame/iaudio_bar.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CAudioPlayer2;
class CChAudio;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

// The audio bar's content: "Audio:", one check box per source of the audio channel shown (checked
// = audible) and "...", a menu of the same sources. Plays the channel's sound in normal playback.
class CAudioBarDlg : public QWidget, public IAudioBar
{
public:
    // Controls exist for this many sources; the others stay muted.
    static constexpr int kMaxSources = 32;
    static constexpr int kFirstCheckBox = 502;
    static constexpr int kFirstMenuItem = 534;
    static constexpr int kListButton = 1367;
    static constexpr int kBoxSize = 20;

    explicit CAudioBarDlg(QWidget* parent = nullptr);
    ~CAudioBarDlg() override;

    void Rebuild(CChAudio* channel) override;
    void Clear() override;
    void OnEvent(const CEvent* event) override;

    int GetSourceCount() const { return int(m_sources.size()); }
    bool IsPlaying() const { return m_playing; }
    int GetDefaultWidth() const { return m_defaultWidth; }
    QSize sizeHint() const override;

    // Check box i clicked, or menu item i chosen.
    void OnCheckBox(int index);
    void OnMenuItem(int index);
    void OnListButton();
    QMenu* GetMenu() const { return m_menu.get(); }

private:
    struct SourceControl;

    void OpenAllSources(const CEvent* event, CAudioPlayer2& player);
    void SetAudible(int index, bool audible);
    std::string LabelOf(int index) const;
    // The channel shown while it lives; null otherwise.
    CChAudio* Channel() const;
    // The channel's player while the channel lives; null otherwise.
    CAudioPlayer2* Player() const;
    // All the channel's sources, those without a control too; none once the channel has gone.
    int AllSources() const;
    bool IsChecked(int index) const;
    void PlaceListButton(int x);

    QLabel* m_label;
    QPushButton* m_listButton;
    std::vector<std::unique_ptr<SourceControl>> m_sources;
    bool m_playing = false;
    CChAudio* m_channel = nullptr;
    std::weak_ptr<const void> m_channelLifetime;
    std::unique_ptr<QMenu> m_menu;
    bool m_menuClosedByButton = false;
    int m_defaultWidth = 0;
};
