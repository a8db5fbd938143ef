/*
 * Keeps a stack of dialogs and shows the last; each push or removal emits changed, so the QML
 * properties read the new top, or empty values once none is left.
 */
#include "dialog_host.h"

namespace kinelo::app {

void DialogHost::showAppDialog(const QString& title, const QString& message,
                               QList<DialogAction> actions)
{
    m_dialogs.append({title, message, std::move(actions)});
    emit changed();
}

QString DialogHost::title() const
{
    return isOpen() ? m_dialogs.last().title : QString();
}

QString DialogHost::message() const
{
    return isOpen() ? m_dialogs.last().message : QString();
}

QVariantList DialogHost::actions() const
{
    QVariantList result;
    if (!isOpen())
        return result;
    for (const DialogAction& action : m_dialogs.last().actions)
        result.append(QVariantMap{{QStringLiteral("label"), action.label},
                                  {QStringLiteral("accent"), action.accent},
                                  {QStringLiteral("wide"), action.wide}});
    return result;
}

void DialogHost::trigger(int index)
{
    if (!isOpen() || index < 0 || index >= m_dialogs.last().actions.size())
        return;
    // Copied because run may call closeTop or showAppDialog, which changes the list the action
    // lives in. An action with run does not close the dialog by itself; run has to do that.
    const DialogAction action = m_dialogs.last().actions.at(index);
    if (action.run)
        action.run();
    else
        closeTop();
}

void DialogHost::closeTop()
{
    if (!isOpen())
        return;
    m_dialogs.removeLast();
    emit changed();
}

} // namespace kinelo::app
