#pragma once

#include "app/controller.h"
#include "app/install_settings.h"
#include "app/latest_call.h"
#include "net/catalogue_service.h"
#include "store/catalogue_stores.h"
#include "store/settings_store.h"

#include <QColor>
#include <QCoroTask>
#include <memory>

namespace kinelo::app {
class AppShell;
}

namespace kinelo {

// The settings page: the user's film, subtitle and dark-mode preferences, each written to the
// settings at once (not awaited) and mirrored in a property that the rows show; and the Telegram
// account link with the bot's notifications, which ask the service.
class SettingsController : public app::Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the controller registry")
    Q_PROPERTY(QString favouriteCategory READ favouriteCategory NOTIFY favouriteCategoryChanged)
    // The entries of the favourite category dialog: the stored categories' names, then "همه".
    Q_PROPERTY(QStringList categoryChoices READ categoryChoices CONSTANT)
    // The entry that dialog shows first: the stored name, else "همه".
    Q_PROPERTY(int favouriteCategoryRow READ favouriteCategoryRow NOTIFY favouriteCategoryChanged)
    Q_PROPERTY(bool autoTrailer READ autoTrailer WRITE setAutoTrailer NOTIFY autoTrailerChanged)
    Q_PROPERTY(bool autoPersianSubtitle READ autoPersianSubtitle WRITE setAutoPersianSubtitle NOTIFY autoPersianSubtitleChanged)
    Q_PROPERTY(bool autoDark READ autoDark WRITE setAutoDark NOTIFY autoDarkChanged)
    Q_PROPERTY(double subtitleFontSize READ subtitleFontSize NOTIFY subtitleFontSizeChanged)
    // The font size as the row shows it, a whole number.
    Q_PROPERTY(int subtitleFontSizeShown READ subtitleFontSizeShown NOTIFY subtitleFontSizeChanged)
    Q_PROPERTY(QList<int> fontSizeChoices READ fontSizeChoices CONSTANT)
    Q_PROPERTY(QColor subtitleBackground READ subtitleBackground NOTIFY subtitleBackgroundChanged)
    Q_PROPERTY(QColor subtitleColor READ subtitleColor NOTIFY subtitleColorChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(bool notifications READ notifications NOTIFY notificationsChanged)
    Q_PROPERTY(bool linkDialogOpen READ linkDialogOpen NOTIFY linkDialogOpenChanged)
    Q_PROPERTY(QString verificationCode READ verificationCode CONSTANT)
    Q_PROPERTY(QString telegramBot READ telegramBot CONSTANT)

public:
    // The two colours of the subtitle style that the colour pickers edit.
    enum SubtitleColour { Background, Text };
    Q_ENUM(SubtitleColour)

    struct Stores
    {
        store::SettingsStore settings;
        store::CategoryStore categories;
    };

    // key decrypts the linked user name; telegramBot is the bot's Telegram user name.
    SettingsController(app::AppShell& shell, Stores stores, app::SharedKey key, QString telegramBot,
                       QObject* parent = nullptr);
    ~SettingsController() override;

    void onStart() override;

    QString favouriteCategory() const { return m_favouriteCategory; }
    QStringList categoryChoices() const { return m_categoryChoices; }
    int favouriteCategoryRow() const;
    // Stores the name of the entry at row of categoryChoices as the favourite category.
    Q_INVOKABLE void chooseFavouriteCategory(int row);

    bool autoTrailer() const { return m_autoTrailer; }
    void setAutoTrailer(bool on);
    bool autoPersianSubtitle() const { return m_autoPersianSubtitle; }
    void setAutoPersianSubtitle(bool on);
    bool autoDark() const { return m_autoDark; }
    void setAutoDark(bool on);

    double subtitleFontSize() const { return m_subtitleFontSize; }
    int subtitleFontSizeShown() const { return int(m_subtitleFontSize); }
    static QList<int> fontSizeChoices();
    Q_INVOKABLE void chooseFontSize(int size);

    QColor subtitleBackground() const { return m_subtitleBackground; }
    QColor subtitleColor() const { return m_subtitleColor; }
    // A picker confirmed: the colour is stored as "#AARRGGBB".
    Q_INVOKABLE void chooseSubtitleColour(kinelo::SettingsController::SubtitleColour which, const QColor& colour);
    // A picker cancelled: the stored colour is kept, written again as "#AARRGGBB".
    Q_INVOKABLE void keepSubtitleColour(kinelo::SettingsController::SubtitleColour which);
    // Size 14, background "#292929" and text "#ffffff", then the message that says so.
    Q_INVOKABLE void resetSubtitleStyle();

    QString userName() const { return m_userName; }
    bool notifications() const { return m_notifications; }
    QString verificationCode() const { return m_stores.settings.vrfCode(); }
    QString telegramBot() const { return m_telegramBot; }

    bool linkDialogOpen() const { return m_linkDialogOpen; }
    Q_INVOKABLE void showLinkDialog();
    Q_INVOKABLE void closeLinkDialog();
    // Puts the verification code on the clipboard, closes the dialog and confirms.
    Q_INVOKABLE void copyCode();
    // Opens the bot's Telegram address with the system's handler.
    Q_INVOKABLE void openBot();
    // Asks the service which Telegram user sent the verification code to the bot; a user name
    // is stored and closes the dialog, anything else leaves both as they are.
    Q_INVOKABLE void fetchUserName();
    QCoro::Task<void> requestUserName();
    // Tells the service whether the bot is to notify the user. The switch moves at once; it
    // returns to where it was when the service refuses or the call fails.
    Q_INVOKABLE void setNotifications(bool on);
    QCoro::Task<void> requestNotifications(bool on);

signals:
    void favouriteCategoryChanged();
    void autoTrailerChanged();
    void autoPersianSubtitleChanged();
    void autoDarkChanged();
    void subtitleFontSizeChanged();
    void subtitleBackgroundChanged();
    void subtitleColorChanged();
    void userNameChanged();
    void notificationsChanged();
    void linkDialogOpenChanged();

private:
    void setFavouriteCategory(const QString& name);
    void setSubtitleFontSize(double size);
    void setSubtitleColour(SubtitleColour which, const QColor& colour);
    void setUserName(const QString& name);
    void showNotifications(bool on);
    void setLinkDialogOpen(bool open);

    app::AppShell& m_shell;
    Stores m_stores;
    app::SharedKey m_key;
    QString m_telegramBot;
    net::CatalogueService m_service;
    QString m_favouriteCategory;
    QStringList m_categoryChoices;
    bool m_autoTrailer = false;
    bool m_autoPersianSubtitle = false;
    bool m_autoDark = false;
    double m_subtitleFontSize = 0;
    QColor m_subtitleBackground;
    QColor m_subtitleColor;
    QString m_userName;
    bool m_notifications = false;
    bool m_linkDialogOpen = false;
    app::LatestCall m_userNameCalls{this};
    app::LatestCall m_notificationsCalls{this};
};

} // namespace kinelo
