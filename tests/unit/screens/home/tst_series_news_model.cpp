/*
 * Tests that the series news model shows its items by role and follows the saved films. init()
 * builds a fresh temporary store, a model over its categories and saved films, and a model tester,
 * then loads three news items. The tests read rows back by role name. Saving is done in the store,
 * not on the model, so the model has to pick up the change itself and signal it.
 */
#include "catalogue/film_files.h"
#include "screens/home/series_news_model.h"
#include "support/model_roles.h"
#include "support/store_fixtures.h"
#include "support/temporary_store.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace kinelo;
using kinelo::test::film;

class SeriesNewsModelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<kinelo::test::TemporaryStore> m_store;
    std::unique_ptr<SeriesNewsListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // The first star opens the unique_ptr, the second the TemporaryStore inside it. Valid only
    // between init() and cleanup().
    store::LocalStore& store() { return **m_store; }
    QVariant roleValue(int row, const QByteArray& role) const { return kinelo::test::roleValue(*m_model, row, role); }

    // Two items about the series 5, one about the series 6.
    static QList<SeriesNewsItem> news()
    {
        return {{QStringLiteral("فصل تازه"), QStringLiteral("دیروز"), film(5)},
                {QStringLiteral("قسمت آخر"), QStringLiteral("امروز"), film(5)},
                {QStringLiteral("فصل دوم"), QStringLiteral("هفته پیش"), film(6)}};
    }

private slots:
    void init()
    {
        m_store = std::make_unique<kinelo::test::TemporaryStore>();
        m_model = std::make_unique<SeriesNewsListModel>(store().categories(), store().savedFilms());
        // Attached before replace(), so the tester also watches the model while its first items
        // are loaded.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_model->replace(news());
    }

    void cleanup()
    {
        // Taken down in the reverse order of init(): the tester refers to the model, and the model
        // was built from parts of the store.
        m_tester.reset();
        m_model.reset();
        m_store.reset();
    }

    void anItemShowsItsHeadlineAndItsFilm()
    {
        QCOMPARE(m_model->rowCount(), 3);
        QCOMPARE(roleValue(2, "title").toString(), QStringLiteral("فصل دوم"));
        QCOMPARE(roleValue(2, "timeCreated").toString(), QStringLiteral("هفته پیش"));
        QCOMPARE(roleValue(2, "filmId").toLongLong(), 6);
        QCOMPARE(roleValue(2, "nameEn").toString(), film(6).name_en);
        QCOMPARE(roleValue(2, "posterAddress").toString(), posterAddress(film(6)));
        QVERIFY(!roleValue(2, "isSaved").toBool());
    }

    void newNewsResetTheModel()
    {
        // The spy is made after init() has loaded its items, so that earlier reset is not counted.
        QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
        m_model->replace({news().at(2)});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(m_model->rowCount(), 1);
        QCOMPARE(roleValue(0, "title").toString(), QStringLiteral("فصل دوم"));
    }

    // Every item about the saved film changes, each in its own row; the other item does not.
    void savingAFilmChangesTheRowsOfItsNews()
    {
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        kinelo::test::seed(store().savedFilms().toggleSavedFilm(film(5)));
        // Rows 0 and 1 are both about film 5 and must be signalled one by one: a single signal
        // spanning rows 0 to 1 would give a size of 1.
        QCOMPARE(changed.size(), 2);
        for (int row : {0, 1}) {
            QCOMPARE(changed.at(row).at(0).toModelIndex(), m_model->index(row));
            QCOMPARE(changed.at(row).at(1).toModelIndex(), m_model->index(row));
            QCOMPARE(changed.at(row).at(2).value<QList<int>>(), QList<int>{FilmListModel::IsSavedRole});
            QVERIFY(roleValue(row, "isSaved").toBool());
        }
        QVERIFY(!roleValue(2, "isSaved").toBool());
        QCOMPARE(m_model->filmWithId(5)->isSaved, true);
    }
};

QTEST_GUILESS_MAIN(SeriesNewsModelTest)
#include "tst_series_news_model.moc"
