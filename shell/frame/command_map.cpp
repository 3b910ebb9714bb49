/*
 * Keeps one shared action per command and ties it to a handler and an update rule. Triggering an
 * action runs Execute, which calls the handler and then refreshes the actions, so menus and
 * toolbars show the state the handler left behind.
 */
#include "shell/frame/command_map.h"

#include "shell/frame/main_menu.h"
#include "shell/frame/menus.h"

#include <QAction>

CCommandMap::CCommandMap(QObject* parent) : QObject(parent) {}

QAction* CCommandMap::Action(int id)
{
    Command& command = m_commands[id];
    if (!command.action) {
        command.action = new QAction(CommandText(id), this);
        SetCommandId(command.action, id);
        command.action->setIconVisibleInMenu(false);
        command.action->setEnabled(false);
        connect(command.action, &QAction::triggered, this, [this, id] { Execute(id); });
    }
    return command.action;
}

QAction* CCommandMap::Find(int id) const
{
    const auto it = m_commands.find(id);
    return it == m_commands.end() ? nullptr : it->second.action;
}

std::vector<int> CCommandMap::GetIds() const
{
    std::vector<int> ids;
    for (const auto& [id, command] : m_commands) {
        if (command.action) {
            ids.push_back(id);
        }
    }
    return ids;
}

void CCommandMap::SetHandler(int id, Handler handler, UpdateHandler update)
{
    Action(id);
    Command& command = m_commands[id];
    command.handler = std::move(handler);
    command.update = std::move(update);
    Update();
}

bool CCommandMap::Execute(int id)
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !it->second.handler) {
        return false;
    }
    // A copy: the handler may replace itself.
    const Handler handler = it->second.handler;
    handler();
    // A checkable action has already flipped its own check mark when triggered; Update sets it
    // back to what the rule says.
    Update();
    return true;
}

bool CCommandMap::ExecuteIfEnabled(int id)
{
    const auto it = m_commands.find(id);
    if (it == m_commands.end() || !it->second.handler) {
        return false;
    }
    // The update rule is asked afresh, not read from the action, whose state may date from an
    // earlier Update.
    CCmdUI state;
    state.Enable();
    if (it->second.update) {
        it->second.update(state);
    }
    return state.enabled && Execute(id);
}

void CCommandMap::Update()
{
    for (auto& [id, command] : m_commands) {
        if (!command.action) {
            continue;
        }
        CCmdUI state;
        if (command.handler) {
            state.Enable();
            if (command.update) {
                command.update(state);
            }
        }
        command.action->setEnabled(state.enabled);
        // An action becomes checkable the first time its rule checks it and stays so; setChecked
        // has no effect on an action that is not checkable.
        if (state.checked) {
            command.action->setCheckable(true);
        }
        command.action->setChecked(state.checked);
    }
}
