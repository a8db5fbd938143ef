/*
 * Loads the stored preferences into members at start, then sends each choice of the user to the
 * store first and mirrors it, with its change signal, only once confirmSaved returns true. The
 * setters compare before they emit, so an unchanged value stays silent. The Telegram link and the
 * notification switch run as coroutines: each takes a ticket from its own LatestCall, awaits the
 * service and drops the outcome if the ticket is no longer current. The notification switch
 * differs from the rest in showing its value before it is written.
 */
#include "settings_controller.h"

#include "app/app_shell.h"
#include "app/theme.h"
#include "logging/logging.h"
#include "net/failure_messages.h"
#include "net/net_error.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace kinelo {

namespace {

// Stands last in the choices, which lets favouriteCategoryRow fall back to it by position.
// Choosing it stores this text just like a category's name.
const QString kAllCategories = QStringLiteral("همه");
constexpr double kDefaultFontSize = 14.0;
// This and the text colour below must parse as colours, because colourFrom and resetSubtitleStyle
// dereference the parsed result without checking it.
const QString kDefaultBackground = QStringLiteral("#292929");
const QString kDefaultTextColour = QStringLiteral("#ffffff");
constexpr int kSmallestFontSize = store::SettingsStore::kSmallestSubtitleSize;
constexpr int kLargestFontSize = store::SettingsStore::kLargestSubtitleSize;

// Whether the controller is gone or a later call of the same kind was started after call; its
// outcome is dropped then.
bool isSuperseded(const app::LatestCall::Ticket& call)
{
    // Reads nothing but the ticket, so a coroutine that resumes after the controller is gone can
    // ask this before it touches a member.
    if (call.current())
        return false;
    qCDebug(lcSettings) << "an answer superseded by a later call is dropped";
    return true;
}

// Only the settings page writes the colours; a text that is not one reads as the default.
QColor colourFrom(const QString& text, const QString& fallback)
{
    return app::colorFromHex(text).value_or(*app::colorFromHex(fallback));
}

} // namespace

// The service is built from the members, not from the parameters, which have been moved from by
// then. This relies on m_stores and m_key being declared before m_service.
SettingsController::SettingsController(app::AppShell& shell, Stores stores, app::SharedKey key, QString telegramBot,
                                       QObject* parent)
    : Controller(parent), m_shell(shell), m_stores(std::move(stores)), m_key(std::move(key)),
      m_telegramBot(std::move(telegramBot)),
      m_service(m_stores.settings, m_key.bytes())
{
}

SettingsController::~SettingsController() = default;

void SettingsController::onStart()
{
    const store::SettingsStore& settings = m_stores.settings;
    const QList<Category> categories = m_stores.categories.all();
    // The choices are appended to and their property is CONSTANT, so this has to run once, before
    // the page reads them.
    for (const Category& category : categories)
        m_categoryChoices.append(category.name);
    m_categoryChoices.append(kAllCategories);
    setFavouriteCategory(settings.favoriteCategory());
    // Assigned directly, since setAutoTrailer and its like would write the value just read back to
    // the store.
    m_autoTrailer = settings.autoTrailer();
    m_autoPersianSubtitle = settings.farsiSubtitleAuto();
    m_autoDark = settings.autoDark();
    setSubtitleFontSize(settings.fontSizeSubtitle());
    setSubtitleColour(Background, colourFrom(settings.bgcolorSubtitle(), kDefaultBackground));
    setSubtitleColour(Text, colourFrom(settings.colorSubtitle(), kDefaultTextColour));
    setUserName(settings.usernameUser());
    m_notifications = settings.activeNotifyTelegram();
}

int SettingsController::favouriteCategoryRow() const
{
    const qsizetype row = m_categoryChoices.indexOf(m_favouriteCategory);
    // A name that is not among the choices gives the last row: with three categories the list has
    // four entries, and an unknown name gives 4 - 1 = 3. Before onStart the list is empty and the
    // result is -1.
    return int(row >= 0 ? row : m_categoryChoices.size() - 1);
}

void SettingsController::chooseFavouriteCategory(int row)
{
    if (row < 0 || row >= m_categoryChoices.size())
        return;
    if (m_shell.confirmSaved(m_stores.settings.setFavoriteCategory(m_categoryChoices.at(row))))
        setFavouriteCategory(m_categoryChoices.at(row));
}

void SettingsController::setFavouriteCategory(const QString& name)
{
    if (m_favouriteCategory == name)
        return;
    m_favouriteCategory = name;
    emit favouriteCategoryChanged();
}

void SettingsController::setAutoTrailer(bool on)
{
    // The write comes first in the condition, so an equal value is still stored but emits nothing,
    // and a failed write leaves the member as it was.
    if (!m_shell.confirmSaved(m_stores.settings.setAutoTrailer(on)) || m_autoTrailer == on)
        return;
    m_autoTrailer = on;
    emit autoTrailerChanged();
}

void SettingsController::setAutoPersianSubtitle(bool on)
{
    if (!m_shell.confirmSaved(m_stores.settings.setFarsiSubtitleAuto(on)) || m_autoPersianSubtitle == on)
        return;
    m_autoPersianSubtitle = on;
    emit autoPersianSubtitleChanged();
}

void SettingsController::setAutoDark(bool on)
{
    if (!m_shell.confirmSaved(m_stores.settings.setAutoDark(on)) || m_autoDark == on)
        return;
    m_autoDark = on;
    emit autoDarkChanged();
}

QList<int> SettingsController::fontSizeChoices()
{
    QList<int> sizes;
    // Both limits are included, matching the range that chooseFontSize accepts.
    for (int size = kSmallestFontSize; size <= kLargestFontSize; ++size)
        sizes.append(size);
    return sizes;
}

void SettingsController::chooseFontSize(int size)
{
    if (size < kSmallestFontSize || size > kLargestFontSize)
        return;
    if (m_shell.confirmSaved(m_stores.settings.setFontSizeSubtitle(double(size))))
        setSubtitleFontSize(size);
}

void SettingsController::setSubtitleFontSize(double size)
{
    if (m_subtitleFontSize == size)
        return;
    m_subtitleFontSize = size;
    // Also announces subtitleFontSizeShown, which cuts off the fraction: a stored 14.5 is shown as
    // 14.
    emit subtitleFontSizeChanged();
}

void SettingsController::chooseSubtitleColour(SubtitleColour which, const QColor& colour)
{
    if (!colour.isValid())
        return;
    const QString text = app::colorToHex(colour);
    const store::WriteStatus written =
        which == Background ? m_stores.settings.setBgcolorSubtitle(text) : m_stores.settings.setColorSubtitle(text);
    if (m_shell.confirmSaved(written))
        setSubtitleColour(which, colour);
}

void SettingsController::keepSubtitleColour(SubtitleColour which)
{
    // The shown colour goes through the same write as a new one; setSubtitleColour then finds it
    // equal and emits nothing.
    chooseSubtitleColour(which, which == Background ? m_subtitleBackground : m_subtitleColor);
}

void SettingsController::setSubtitleColour(SubtitleColour which, const QColor& colour)
{
    // A reference, so that the assignment below changes the chosen member and not a copy.
    QColor& shown = which == Background ? m_subtitleBackground : m_subtitleColor;
    if (shown == colour)
        return;
    shown = colour;
    if (which == Background)
        emit subtitleBackgroundChanged();
    else
        emit subtitleColorChanged();
}

void SettingsController::resetSubtitleStyle()
{
    // Each part of the style that could not be written keeps what it was.
    const bool sizeSaved = m_shell.confirmSaved(m_stores.settings.setFontSizeSubtitle(kDefaultFontSize));
    if (sizeSaved)
        setSubtitleFontSize(kDefaultFontSize);
    const bool backgroundSaved = m_shell.confirmSaved(m_stores.settings.setBgcolorSubtitle(kDefaultBackground));
    if (backgroundSaved)
        setSubtitleColour(Background, *app::colorFromHex(kDefaultBackground));
    const bool textSaved = m_shell.confirmSaved(m_stores.settings.setColorSubtitle(kDefaultTextColour));
    if (textSaved)
        setSubtitleColour(Text, *app::colorFromHex(kDefaultTextColour));
    // When one part fails, the parts already written stay reset and only this message is withheld.
    if (sizeSaved && backgroundSaved && textSaved)
        m_shell.showMessageBar(QStringLiteral("تغییرات زیر نویس"), QStringLiteral("تنظیمات به حالت اولیه برگشت"));
}

void SettingsController::setUserName(const QString& name)
{
    if (m_userName == name)
        return;
    m_userName = name;
    emit userNameChanged();
}

void SettingsController::setLinkDialogOpen(bool open)
{
    if (m_linkDialogOpen == open)
        return;
    m_linkDialogOpen = open;
    emit linkDialogOpenChanged();
}

void SettingsController::showLinkDialog()
{
    setLinkDialogOpen(true);
}

void SettingsController::closeLinkDialog()
{
    setLinkDialogOpen(false);
}

void SettingsController::copyCode()
{
    QGuiApplication::clipboard()->setText(verificationCode());
    closeLinkDialog();
    m_shell.showMessageBar(QStringLiteral("کد تاییدیه"), QStringLiteral("در کلیپ بورد شما ذخیره شد"));
}

void SettingsController::openBot()
{
    // Encoding keeps a reserved character inside the name: "a/b" becomes "a%2Fb". The result is
    // plain ASCII, so fromLatin1 loses nothing.
    m_shell.openLink(QStringLiteral("https://t.me/") + QString::fromLatin1(QUrl::toPercentEncoding(m_telegramBot)));
}

void SettingsController::fetchUserName()
{
    startCall(requestUserName());
}

// Should the button be pressed again before an answer, only the answer to the last press counts.
QCoro::Task<void> SettingsController::requestUserName()
{
    // Taken before the await, so that a later press makes this ticket stale while the answer is
    // still on its way.
    const app::LatestCall::Ticket call = m_userNameCalls.next();
    try {
        const QString name = co_await m_service.linkedUserName(verificationCode());
        if (isSuperseded(call))
            co_return;
        // Without a successful write the old name stays and the dialog remains open.
        if (!m_shell.confirmSaved(m_stores.settings.setUsernameUser(name)))
            co_return;
        setUserName(name);
        closeLinkDialog();
    } catch (const net::ServiceRefusal& refusal) {
        if (isSuperseded(call))
            co_return;
        // A refusal brings its own text for the user; the other errors are logged and shown
        // through the shell with a general message.
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
    } catch (const net::NetError& error) {
        if (isSuperseded(call))
            co_return;
        qCWarning(lcSettings).noquote() << "linked user name:" << error.message();
        m_shell.showServiceFailure(error, net::messages::kTelegramLinkFailed);
    }
}

void SettingsController::setNotifications(bool on)
{
    startCall(requestNotifications(on));
}

// Moves the switch without writing anything; requestNotifications does the storing.
void SettingsController::showNotifications(bool on)
{
    if (m_notifications == on)
        return;
    m_notifications = on;
    emit notificationsChanged();
}

// The switch shows the new value while the service is asked, and keeps it only when the service
// takes it. When the switch is moved again before an answer, the later call decides, and the
// earlier one's outcome is dropped.
QCoro::Task<void> SettingsController::requestNotifications(bool on)
{
    const app::LatestCall::Ticket call = m_notificationsCalls.next();
    // Read from the store because m_notifications may hold a value still waiting for its answer.
    // With off stored, switching on and then quickly off again makes the second call start from a
    // shown on, yet its failure must return to off.
    const bool previous = m_stores.settings.activeNotifyTelegram();
    showNotifications(on);
    bool result = on;
    try {
        co_await m_service.setNotifications(on);
        if (isSuperseded(call))
            co_return;
    } catch (const net::ServiceRefusal& refusal) {
        if (isSuperseded(call))
            co_return;
        // A refused value is not in force on the service: the switch goes back.
        m_shell.showMessageBar(net::messages::kErrorTitle, refusal.message());
        result = previous;
    } catch (const net::NetError& error) {
        if (isSuperseded(call))
            co_return;
        qCWarning(lcSettings).noquote() << "notifications:" << error.message();
        m_shell.showServiceFailure(error, net::messages::kTelegramLinkFailed);
        result = previous;
    }
    // A failed call arrives here too and writes back the value read before it. If the write fails,
    // the switch returns to that value as well.
    if (!m_shell.confirmSaved(m_stores.settings.setActiveNotifyTelegram(result)))
        result = previous;
    showNotifications(result);
}

} // namespace kinelo
