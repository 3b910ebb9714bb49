#pragma once

#include "core/cmd_ui.h"

#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QAction;

// The frame's commands: one action per command, carrying its id, shared by the menus and the
// toolbars. Whoever handles a command registers it with its update rule; a command without a
// handler stays disabled. Update refreshes the enable and check state of every action.
class CCommandMap : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    // Decides enable and check; without one a handled command is enabled and unchecked.
    using UpdateHandler = std::function<void(CCmdUI&)>;

    explicit CCommandMap(QObject* parent = nullptr);

    // The command's action, made on first use with the command's text.
    QAction* Action(int id);
    // Null when the command has no action yet.
    QAction* Find(int id) const;
    std::vector<int> GetIds() const;

    void SetHandler(int id, Handler handler, UpdateHandler update = {});
    // Runs the command's handler; false when it has none. The states are refreshed afterwards.
    bool Execute(int id);
    // The same for a command that its update rule enables at this moment; false otherwise.
    bool ExecuteIfEnabled(int id);
    void Update();

private:
    struct Command
    {
        QAction* action = nullptr;
        Handler handler;
        UpdateHandler update;
    };

    std::map<int, Command> m_commands;
};
