#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class CChannel;
class CConningIndProp;
class CConningIndicators;
class CConningTreeModel;
class QTreeWidget;
class QTreeWidgetItem;
struct SrcTreeItem;

// The composite-view page (268, "Composite view"): binds the indicators of a composite channel's
// display to event sources in a check-box tree (1070). The channel properties sheet shows it with
// every indicator of the display; the indicator properties dialog embeds it with the indicator it
// edits. The tree is a CConningTreeModel; the widget shows it and passes clicks on an item's icon and
// the space key to it.
class CPropConningView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 268;
    static constexpr int kTreeId = 1070;
    static constexpr int kRebuildDelayMs = 200;

    explicit CPropConningView(QWidget* parent = nullptr);
    ~CPropConningView() override;

    // The composite channel (not owned); its private object is the display.
    void SetChannel(CChannel* channel) { m_channel = channel; }
    // The indicator dialog the page is embedded in; a selected indicator becomes the one it shows.
    void SetOwner(CConningIndProp* owner) { m_owner = owner; }
    void AddIndicators(const std::vector<CConningIndicators*>& indicators);
    // Every top-level indicator of the channel's display, as the channel properties sheet shows them.
    void AddDisplayIndicators();

    // The page's start: the display's groups work with their GROUP MODE and the tree is built. Runs
    // once, when the page is first shown unless called before.
    void Start();
    // Hides the tree, builds it again and shows it after kRebuildDelayMs.
    void RebuildTree();
    // Writes the tree into the indicators and the channel; nothing without a display.
    void Apply();

    // Null before the start.
    CConningTreeModel* GetModel() const { return m_model.get(); }
    QTreeWidget* GetTree() const { return m_tree; }
    QTreeWidgetItem* ItemOf(const SrcTreeItem* node) const;
    SrcTreeItem* NodeOf(const QTreeWidgetItem* item) const;
    // A click on the item's icon.
    void ToggleItem(QTreeWidgetItem* item);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowModel();
    void RefreshItems();
    void OnRebuildTimer();
    void OnSelectionChanged();
    void ResetViewTooltips() const;

    QTreeWidget* m_tree;
    CChannel* m_channel = nullptr;
    CConningIndProp* m_owner = nullptr;
    std::vector<CConningIndicators*> m_indicators;
    std::unique_ptr<CConningTreeModel> m_model;
    QTimer m_rebuildTimer;
};
