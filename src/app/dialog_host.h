#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace kinelo::app {

// One button of a dialog: its label, whether it uses the accent style, and what it does.
struct DialogAction
{
    QString label;
    bool accent = false;
    std::function<void()> run;  // empty: the button only closes the dialog
    bool wide = false;          // the wide main-action style instead of a raised button
};

// The modal dialogs over the current route, the top one last. The QML window draws the top
// dialog with its barrier; back and a click on the barrier close it.
class DialogHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dialogs belong to the application")
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // Each action as {label, accent, wide}.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)

public:
    using QObject::QObject;

    void showAppDialog(const QString& title, const QString& message, QList<DialogAction> actions);

    bool isOpen() const { return !m_dialogs.isEmpty(); }
    QString title() const;
    QString message() const;
    QVariantList actions() const;

    // Runs the action at index of the top dialog; an action without work closes the dialog.
    Q_INVOKABLE void trigger(int index);
    Q_INVOKABLE void closeTop();

signals:
    void changed();

private:
    struct Dialog
    {
        QString title;
        QString message;
        QList<DialogAction> actions;
    };
    QList<Dialog> m_dialogs;
};

} // namespace kinelo::app
