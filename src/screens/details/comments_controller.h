#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "net/catalogue_service.h"
#include "store/settings_store.h"
#include "store/user_stores.h"
#include "ui/comment_list_model.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// Writing a comment on the film of the details page from the comments sheet, and the list of the
// user's own comments, which mirrors the "my_comments" box, with their deletion.
class CommentsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(bool sheetOpen READ sheetOpen NOTIFY sheetOpenChanged)
    // Whether the send button and the Enter key send: after an edit of the field, not while a
    // comment is on its way.
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // From the sending of a comment until its answer; the field holds the text sent meanwhile.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(QString commentText READ commentText NOTIFY commentTextChanged)
    Q_PROPERTY(kinelo::CommentListModel* myComments READ myCommentModel CONSTANT)

public:
    struct Stores
    {
        store::SettingsStore settings;
        store::MyCommentsStore myComments;
    };

    // The film comments are written on: the one the details page shows, none while it shows none.
    using FilmOnShow = std::function<std::optional<Movie>()>;

    // key encrypts the ids of the comments to delete.
    CommentsController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent = nullptr);
    ~CommentsController() override;

    void onStart() override;

    bool sheetOpen() const { return m_sheetOpen; }
    bool canSend() const { return m_canSend; }
    bool sending() const { return m_sending; }
    QString commentText() const { return m_commentText; }
    CommentListModel* myCommentModel() { return &m_myComments; }
    void setFilmOnShow(FilmOnShow filmOnShow) { m_filmOnShow = std::move(filmOnShow); }

    Q_INVOKABLE void openSheet();
    // However the sheet closes, what was typed is dropped and sending waits for a new edit.
    Q_INVOKABLE void closeSheet();
    // The user changed the comment field.
    Q_INVOKABLE void editComment(const QString& text);
    // Sends the field's text as a comment on the film on show; the comment joins the user's
    // comments and, through commentSent, the film's list, and the sheet closes. One comment is on
    // its way at a time.
    Q_INVOKABLE void sendComment();
    QCoro::Task<void> postComment();
    // Asks the service to delete the user's comment with this id; only when it agrees does the
    // comment leave the box.
    void deleteComment(qint64 commentId);
    // The same for the comment of this row of the user's comments.
    Q_INVOKABLE void deleteCommentAt(int row);
    QCoro::Task<void> requestDeletion(qint64 commentId);

signals:
    void sheetOpenChanged();
    void canSendChanged();
    void sendingChanged();
    void commentTextChanged();
    // The service took the user's comment.
    void commentSent(const kinelo::UserComment& comment);

private:
    void setSheetOpen(bool open);
    void setCanSend(bool canSend);
    void setSending(bool sending);
    void setCommentText(const QString& text);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    net::CatalogueService m_service;
    bool m_sheetOpen = false;
    bool m_canSend = false;
    bool m_sending = false;
    QString m_commentText;
    CommentListModel m_myComments;
    FilmOnShow m_filmOnShow = [] { return std::optional<Movie>(); };
};

} // namespace kinelo
