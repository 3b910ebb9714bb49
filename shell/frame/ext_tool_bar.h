#pragma once

#include "shell/frame/control_bar.h"

#include <functional>
#include <vector>

class QAction;
class QToolBar;

// A toolbar of the main frame: buttons of 17 x 17 pictures, each the action of its command. While
// it floats, its small frame has a close box as long as the toolbar is closable.
class CExtToolBar : public CControlBar
{
    Q_OBJECT

public:
    // Buttons as the program draws them: the picture and 7 pixels across, 6 down.
    static constexpr int kButtonWidth = 24;
    static constexpr int kButtonHeight = 23;

    CExtToolBar(int id, const QString& title, QWidget* parent);

    // Fills the toolbar from its resource with the actions `actionOf` gives for its commands; false
    // for an unknown resource or one without its pictures.
    bool LoadToolBar(int resourceId, const std::function<QAction*(int command)>& actionOf);
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The commands of the buttons in order, 0 for a separator.
    std::vector<int> GetButtonCommands() const;

    void SetClosable(bool closable);
    bool IsClosable() const { return m_closable; }

    // The height of the toolbar laid out in one row.
    int CalcFixedHeight() const;

protected:
    // Standing along a side, the buttons stand in a column, every one of them shown.
    void OnOrientationChanged() override;

private:
    void ApplyClosable();

    QToolBar* m_toolBar;
    bool m_closable = true;
};
