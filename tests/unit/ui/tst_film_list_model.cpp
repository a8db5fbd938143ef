/*
 * Tests FilmListModel against a real temporary store, checking what each role returns, how the
 * model signals a new list, and how saved films show in it. Qt Test runs init() and cleanup()
 * around each test function and each data row, so no test sees another's films or saved flags. A
 * test loads films with replace(), then reads them back by role name through roleValue(), or
 * toggles a film in the store and watches the model's signals with QSignalSpy. An item model
 * tester stays attached throughout and fails the running test if the model breaks Qt's model
 * rules.
 */
#include "catalogue/film_files.h"
#include "support/model_roles.h"
#include "support/store_fixtures.h"
#include "support/temporary_store.h"
#include "ui/film_list_model.h"
#include "ui/film_values.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace kinelo;
using kinelo::test::film;

class FilmListModelTest : public QObject
{
    Q_OBJECT

private:
    // Declaration order matters: members are destroyed in reverse, so the tester goes before the
    // model it watches, and the model before the store whose parts it was built from.
    std::unique_ptr<kinelo::test::TemporaryStore> m_store;
    std::unique_ptr<FilmListModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    store::LocalStore& store() { return **m_store; }
    QVariant roleValue(int row, const QByteArray& role) const { return kinelo::test::roleValue(*m_model, row, role); }

private slots:
    void init()
    {
        m_store = std::make_unique<kinelo::test::TemporaryStore>();
        // Id 3 is the one category the store knows. The tests rely on it for the name "درام", and
        // on 44 being absent for the unknown case.
        kinelo::test::seed(store().categories().replaceAllCategories({{3, QStringLiteral("درام"), 12}}));
        m_model = std::make_unique<FilmListModel>(store().categories(), store().savedFilms());
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        // Same order as member destruction, written out because Qt Test keeps one test object for
        // the whole run and init() would otherwise replace the store first, while the old model
        // still existed.
        m_tester.reset();
        m_model.reset();
        m_store.reset();
    }

    // Qt Test calls this before init(), so the store and the model can't be used here. Expected
    // values are built from a film alone, and that film must be set up exactly as in
    // rolesOfARow().
    void rolesOfARow_data()
    {
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<QVariant>("expected");
        Movie shown = film(12);
        shown.is_serial = true;
        shown.imdb_rate = 3.5;
        const BadgeColors badge = imdbBadgeColors(shown.imdb_rate);
        QTest::newRow("filmId") << QByteArray("filmId") << QVariant(qint64(12));
        QTest::newRow("nameEn") << QByteArray("nameEn") << QVariant(shown.name_en);
        QTest::newRow("nameFa") << QByteArray("nameFa") << QVariant(shown.name_fa);
        QTest::newRow("description") << QByteArray("description") << QVariant(shown.description);
        QTest::newRow("country") << QByteArray("country") << QVariant(shown.country_creator);
        QTest::newRow("isSerial") << QByteArray("isSerial") << QVariant(true);
        // The expected name is the one init() seeds, so film(12) has to belong to category 3 for
        // this row and the factLine row to pass.
        QTest::newRow("categoryName") << QByteArray("categoryName") << QVariant(QStringLiteral("درام"));
        QTest::newRow("factLine") << QByteArray("factLine") << QVariant(filmFactLine(QStringLiteral("درام"), shown));
        QTest::newRow("imdbRateText") << QByteArray("imdbRateText") << QVariant(QStringLiteral("3.5"));
        QTest::newRow("imdbBackground") << QByteArray("imdbBackground") << QVariant(badge.background);
        QTest::newRow("imdbForeground") << QByteArray("imdbForeground") << QVariant(badge.foreground);
        QTest::newRow("isSaved") << QByteArray("isSaved") << QVariant(false);
        QTest::newRow("posterAddress") << QByteArray("posterAddress") << QVariant(posterAddress(shown));
        QTest::newRow("trailerAddress") << QByteArray("trailerAddress") << QVariant(trailerAddress(shown));
        QTest::newRow("spokenName") << QByteArray("spokenName") << QVariant(filmSpokenName(shown));
    }

    // The second row, so that a role read from the wrong film shows.
    void rolesOfARow()
    {
        QFETCH(QByteArray, role);
        QFETCH(QVariant, expected);
        Movie shown = film(12);
        shown.is_serial = true;
        shown.imdb_rate = 3.5;
        m_model->replace({film(5), shown, film(7)});
        // Checked first so that a misspelt or dropped role name fails here, not as a puzzling
        // value mismatch below.
        QVERIFY(m_model->roleNames().values().contains(role));
        QCOMPARE(roleValue(1, role), expected);
    }

    // Moved here from the card: the category's name, or "نامشخص" for an id the box lacks.
    void cardFactsNameTheCategoryOrUnknown()
    {
        Movie known = film(1);
        known.cat_id = 3;
        known.year_created = 2020;
        known.time = 95;
        Movie unknown = known;
        unknown.cat_id = 44;
        // The two films differ only in cat_id, so any difference between their rows comes from the
        // category lookup: 3 gives "درام", 44 gives "نامشخص".
        m_model->replace({known, unknown});
        QCOMPARE(roleValue(0, "factLine").toString(), QStringLiteral("درام    |    2020   |   95 دقیقه"));
        QCOMPARE(roleValue(1, "factLine").toString(), QStringLiteral("نامشخص    |    2020   |   95 دقیقه"));
        QCOMPARE(roleValue(1, "categoryName").toString(), QStringLiteral("نامشخص"));
    }

    void aNewListResetsTheModel()
    {
        m_model->replace({film(1), film(2), film(3)});
        // The spies are created after the first replace(), so their counts start at zero and cover
        // only the calls below.
        QSignalSpy aboutToReset(m_model.get(), &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);

        m_model->replace({film(8)});
        QCOMPARE(aboutToReset.size(), 1);
        QCOMPARE(reset.size(), 1);
        // Going from three films to one must be announced as a whole reset, with no row insertions
        // mixed in.
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(m_model->rowCount(), 1);
        QCOMPARE(roleValue(0, "filmId").toLongLong(), 8);

        // An empty list is a reset like any other: the count goes from 1 to 2 and no rows remain.
        m_model->replace({});
        QCOMPARE(reset.size(), 2);
        QCOMPARE(m_model->rowCount(), 0);
    }

    // A film saved elsewhere (another card, the details page) changes its own row, and only the
    // saved flag of it; a film the list does not hold changes nothing.
    void savingAFilmChangesItsOwnRowOnly()
    {
        m_model->replace({film(1), film(2), film(3)});
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(m_model.get(), &QAbstractItemModel::modelReset);

        // The model isn't told directly. The toggle in the store has to reach it before this call
        // returns, as the count is read without running an event loop.
        kinelo::test::seed(store().savedFilms().toggleSavedFilm(film(2)));
        QCOMPARE(changed.size(), 1);
        // Top-left and bottom-right are both row 1, where film 2 sits, so the change covers that
        // single row.
        QCOMPARE(changed.first().at(0).toModelIndex(), m_model->index(1));
        QCOMPARE(changed.first().at(1).toModelIndex(), m_model->index(1));
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{FilmListModel::IsSavedRole});
        QVERIFY(roleValue(1, "isSaved").toBool());
        QVERIFY(!roleValue(0, "isSaved").toBool());
        QCOMPARE(m_model->films().at(1).isSaved, true);

        kinelo::test::seed(store().savedFilms().toggleSavedFilm(film(9)));
        QCOMPARE(changed.size(), 1);

        // Toggling again removes the film from the saved ones, so the same row is announced a
        // second time and its flag goes back to false.
        kinelo::test::seed(store().savedFilms().toggleSavedFilm(film(2)));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).toModelIndex(), m_model->index(1));
        QVERIFY(!roleValue(1, "isSaved").toBool());
        QCOMPARE(reset.size(), 0);
    }

    // The flag a record carries may be older than box "save_movies": the box decides.
    void theSavedFlagComesFromTheBox_data()
    {
        QTest::addColumn<bool>("recordSaysSaved");
        QTest::addColumn<bool>("inTheBox");
        QTest::newRow("record saved, box not") << true << false;
        QTest::newRow("record not saved, box saved") << false << true;
    }

    // The toggle comes before replace(), so the model must look the flag up while loading; no
    // later change signal would correct it. Each data row starts with a fresh store, so one toggle
    // means saved.
    void theSavedFlagComesFromTheBox()
    {
        QFETCH(bool, recordSaysSaved);
        QFETCH(bool, inTheBox);
        Movie record = film(4);
        record.isSaved = recordSaysSaved;
        if (inTheBox)
            kinelo::test::seed(store().savedFilms().toggleSavedFilm(film(4)));
        m_model->replace({record});
        QCOMPARE(roleValue(0, "isSaved").toBool(), inTheBox);
        QCOMPARE(m_model->filmAt(0)->isSaved, inTheBox);
    }
};

// Runs without a GUI application, so the tests need no display. The .moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(FilmListModelTest)
#include "tst_film_list_model.moc"
