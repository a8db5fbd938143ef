#pragma once

#include "local_box.h"
#include "user_records.h"

namespace kinelo::store {

// Typed access to the "setting" box: every getter gives the key's default while it is absent.
// Several stores may wrap the one open box; they all see the same values. A choice of the user's
// that cannot be written leaves the box as it was; what the program fetches or works out again
// stays changed in memory for the run.
class SettingsStore
{
public:
    // defaultDiscoveryUrl is the installation's discovery location, the default of "git_url".
    SettingsStore(LocalBox& box, const QString& defaultDiscoveryUrl)
        : m_box(&box), m_defaultDiscoveryUrl(defaultDiscoveryUrl)
    {
    }

    QString version() const { return text("version"); }
    WriteStatus setVersion(const QString& v) const { return m_box->put("version", v); }
    QString baseUrl() const { return text("base_url"); }
    WriteStatus setBaseUrl(const QString& v) const { return m_box->put("base_url", v); }
    QString gitUrl() const { return text("git_url", m_defaultDiscoveryUrl); }
    WriteStatus setGitUrl(const QString& v) const { return m_box->put("git_url", v); }
    QString telegramUrl() const { return text("telegram_url"); }
    WriteStatus setTelegramUrl(const QString& v) const { return m_box->put("telegram_url", v); }
    QString instagramUrl() const { return text("instagram_url"); }
    WriteStatus setInstagramUrl(const QString& v) const { return m_box->put("instagram_url", v); }
    QString usernameUser() const { return text("username_user"); }
    WriteStatus setUsernameUser(const QString& v) const { return choose("username_user", v); }
    QString vrfCode() const { return text("vrf-code"); }
    bool hasVrfCode() const { return m_box->contains("vrf-code"); }
    WriteStatus setVrfCode(const QString& v) const { return m_box->put("vrf-code", v); }
    bool activeNotifyTelegram() const { return boolean("active_notify_telegram"); }
    WriteStatus setActiveNotifyTelegram(bool v) const { return choose("active_notify_telegram", v); }
    bool isDarkMode() const { return boolean("isDarkMode"); }
    WriteStatus setIsDarkMode(bool v) const { return choose("isDarkMode", v); }
    bool autoDark() const { return boolean("autoDark"); }
    WriteStatus setAutoDark(bool v) const { return choose("autoDark", v); }
    bool autoTrailer() const { return boolean("auto_triler"); }
    WriteStatus setAutoTrailer(bool v) const { return choose("auto_triler", v); }
    QString favoriteCategory() const { return text("favarate_catgory"); }
    WriteStatus setFavoriteCategory(const QString& v) const { return choose("favarate_catgory", v); }
    bool farsiSubtitleAuto() const { return boolean("farsi_subtitle_auto"); }
    WriteStatus setFarsiSubtitleAuto(bool v) const { return choose("farsi_subtitle_auto", v); }
    QString colorSubtitle() const { return text("color_subtitle", QStringLiteral("#ffffff")); }
    WriteStatus setColorSubtitle(const QString& v) const { return choose("color_subtitle", v); }
    QString bgcolorSubtitle() const { return text("bgcolor_subtitle", QStringLiteral("#292929")); }
    WriteStatus setBgcolorSubtitle(const QString& v) const { return choose("bgcolor_subtitle", v); }
    // The subtitle sizes the user chooses among.
    static constexpr int kSmallestSubtitleSize = 9;
    static constexpr int kLargestSubtitleSize = 18;
    double fontSizeSubtitle() const { return real("fontSize_subtitle", 14.0); }
    WriteStatus setFontSizeSubtitle(double v) const { return choose("fontSize_subtitle", v); }
    // Nothing writes this key; it is read by the settings page.
    QString usernameInstagram() const { return text("username_instagram"); }

    qint64 lastPageCounterMovieList() const;
    WriteStatus setLastPageCounterMovieList(qint64 page) const;
    double lastScrollMovieList() const { return real("lastScrollMovieList", 0.0); }
    WriteStatus setLastScrollMovieList(double v) const { return m_box->put("lastScrollMovieList", v); }
    QList<Movie> currentMovieList() const;
    WriteStatus setCurrentMovieList(const QList<Movie>& films) const;

    // Page counter 1, then scroll offset 0.0, then an empty film list, each written in turn.
    WriteStatus resetMovieListState() const;
    // Stores the current film list with films appended at its end.
    WriteStatus appendToCurrentMovieList(const QList<Movie>& films) const;

    LocalBox& box() const { return *m_box; }

private:
    WriteStatus choose(const char* key, const Value& value) const { return m_box->put(key, value, OnWriteFailure::Undo); }
    QString text(const char* key, const QString& fallback = {}) const;
    bool boolean(const char* key) const;
    double real(const char* key, double fallback) const;

    LocalBox* m_box;
    QString m_defaultDiscoveryUrl;
};

} // namespace kinelo::store
