#include "drovane_index.h"

#include <QUrl>

namespace kinelo::net {

DrovaneIndex::DrovaneIndex(const store::SettingsStore& settings) : m_client(QString(), settings) {}

QCoro::Task<QJsonValue> DrovaneIndex::search(QString searchAddress, QString text)
{
    co_return co_await m_client.get(searchAddress + QStringLiteral("q=") +
                                    QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

QCoro::Task<QJsonValue> DrovaneIndex::details(QString detailsAddress, QString hitId)
{
    QList<std::pair<QString, QString>> form{{QStringLiteral("id"), hitId}};
    co_return co_await m_client.postForm(detailsAddress, std::move(form));
}

} // namespace kinelo::net
