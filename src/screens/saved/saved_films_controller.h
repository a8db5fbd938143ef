#pragma once

#include "app/controller.h"
#include "store/catalogue_stores.h"
#include "ui/film_list_model.h"

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The films the user saved, mirroring box "save_movies" in its key order (ascending film id)
// whichever page saves or unsaves a film.
class SavedFilmsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(kinelo::FilmListModel* saved READ saved CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    // Where the list was scrolled to, kept while the home route lives.
    Q_PROPERTY(double scrollPosition READ scrollPosition WRITE setScrollPosition NOTIFY scrollPositionChanged)

public:
    struct Stores
    {
        store::SavedFilmsStore saved;
        store::CategoryStore categories;
    };

    SavedFilmsController(app::AppShell& shell, Stores stores, QObject* parent = nullptr);

    void onStart() override;

    FilmListModel* saved() { return &m_saved; }
    bool isEmpty() const { return m_saved.rowCount() == 0; }
    double scrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(double position);

    // Takes the film with this id out of the saved films; a film no longer saved stays unsaved.
    Q_INVOKABLE void unsave(qint64 filmId);

signals:
    void isEmptyChanged();
    void scrollPositionChanged();

private:
    void show(const QList<Movie>& films);

    app::AppShell& m_shell;
    Stores m_stores;
    FilmListModel m_saved;
    double m_scrollPosition = 0;
};

} // namespace kinelo
