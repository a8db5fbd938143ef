/*
 * Takes what the user types in the comments sheet, sends it to the service, and keeps the user's
 * stored comments in step with what the service accepted or deleted. An edit allows sending,
 * sendComment starts postComment, and the properties the sheet is bound to follow the call until
 * its answer. The list model is not edited row by row: it is filled from the store at start and by
 * a watch afterwards, so a put or remove on the store is what changes it.
 */
#include "comments_controller.h"

#include "app/app_shell.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

namespace kinelo {

namespace {

// Counted as typed: spaces around the text count too.
constexpr qsizetype kShortestComment = 8;

} // namespace

// m_service is built from m_stores and m_key, so both must stay declared before it in the class:
// members are initialised in declaration order, not in the order written here.
CommentsController::CommentsController(app::AppShell& shell, Stores stores, app::SharedKey key, QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_service(m_stores.settings, m_key.bytes())
{
}

CommentsController::~CommentsController() = default;

void CommentsController::onStart()
{
    m_myComments.replace(m_stores.myComments.all());
    m_stores.myComments.watch(this, [this](const QList<UserComment>& comments) { m_myComments.replace(comments); });
}

void CommentsController::setSheetOpen(bool open)
{
    if (m_sheetOpen == open)
        return;
    m_sheetOpen = open;
    emit sheetOpenChanged();
}

void CommentsController::setCanSend(bool canSend)
{
    if (m_canSend == canSend)
        return;
    m_canSend = canSend;
    emit canSendChanged();
}

void CommentsController::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    emit sendingChanged();
}

void CommentsController::setCommentText(const QString& text)
{
    if (m_commentText == text)
        return;
    m_commentText = text;
    emit commentTextChanged();
}

void CommentsController::openSheet()
{
    setSheetOpen(true);
}

void CommentsController::closeSheet()
{
    // Also the last step of a successful postComment, so the text just sent is gone when the sheet
    // opens again.
    setSheetOpen(false);
    setCanSend(false);
    setCommentText(QString());
}

void CommentsController::editComment(const QString& text)
{
    setCommentText(text);
    setCanSend(true);
}

void CommentsController::sendComment()
{
    // An edit during a call turns m_canSend on again, so m_sending has to be tested as well;
    // without it a second comment could go out before the first has its answer.
    if (!m_canSend || m_sending)
        return;
    startCall(postComment());
}

QCoro::Task<void> CommentsController::postComment()
{
    const std::optional<Movie> film = m_filmOnShow();
    if (!film)
        co_return;
    const QString text = m_commentText;
    // size() counts UTF-16 units: a text of 7 stops here with a message and one of 8 goes on.
    // m_canSend is still on at this point, so the user can lengthen the text and send.
    if (text.size() < kShortestComment) {
        m_shell.showMessageBar(QStringLiteral("نکته"), QStringLiteral("حداقل 8 کاراکتر الزامی میباشد!"));
        co_return;
    }
    setCanSend(false);
    setSending(true);
    std::optional<UserComment> sent;
    try {
        sent = co_await m_service.sendComment(text, *film);
        setSending(false);
    } catch (const net::ServiceRefusal& refusal) {
        setSending(false);
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
    } catch (const net::NetError& error) {
        setSending(false);
        qCWarning(lcDetails).noquote() << "send comment:" << error.message();
        m_shell.showServiceFailure(error, net::messages::kSendCommentFailed);
    }
    // A sheet closed while the comment was on its way waits for a new edit, as any closed sheet.
    setCanSend(m_sheetOpen);
    // Still empty after a caught failure. An open sheet then keeps its text, so the user can try
    // again.
    if (!sent)
        co_return;
    // The service has the comment: a write that cannot reach the disk still shows it for this run.
    m_shell.confirmSaved(m_stores.myComments.put(*sent));
    emit commentSent(*sent);
    closeSheet();
}

void CommentsController::deleteComment(qint64 commentId)
{
    startCall(requestDeletion(commentId));
}

void CommentsController::deleteCommentAt(int row)
{
    // A row outside the list, such as -1 or one equal to its size, is ignored.
    const QList<UserComment>& comments = m_myComments.records();
    if (row >= 0 && row < comments.size())
        deleteComment(comments.at(row).id);
}

QCoro::Task<void> CommentsController::requestDeletion(qint64 commentId)
{
    try {
        co_await m_service.deleteComment(commentId);
    } catch (const net::ServiceRefusal& refusal) {
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
        co_return;
    } catch (const net::NetError& error) {
        qCWarning(lcDetails).noquote() << "delete comment:" << error.message();
        m_shell.showServiceFailure(error, net::messages::kDeleteCommentFailed);
        co_return;
    }
    // The service has deleted the comment: so has memory, even when the disk keeps it.
    m_shell.confirmSaved(m_stores.myComments.remove(commentId));
}

} // namespace kinelo
