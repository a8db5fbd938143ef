#pragma once

#include "app/controller.h"

namespace kinelo {

// The text search of the home feed. The home feed hands a submitted text to runSearch and then
// asks for the search dialog.
class SearchController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY dialogOpenChanged)

public:
    using Controller::Controller;

    QString text() const { return m_text; }
    bool dialogOpen() const { return m_dialogOpen; }

    Q_INVOKABLE void runSearch(const QString& text)
    {
        if (m_text == text)
            return;
        m_text = text;
        emit textChanged();
    }
    Q_INVOKABLE void openSearchDialog()
    {
        if (m_dialogOpen)
            return;
        m_dialogOpen = true;
        emit dialogOpenChanged();
    }

signals:
    void textChanged();
    void dialogOpenChanged();

private:
    QString m_text;
    bool m_dialogOpen = false;
};

} // namespace kinelo
