/*
 * Exercises the typed stores that a LocalStore hands out, each turning films, comments, downloads
 * or other values into entries of a named box. The tests write through a store, then read back
 * through the same store, its box, or a new LocalStore on the same folder. They pin down which key
 * a value gets, what a replacement removes, what order lists come back in, and which ids and keys
 * are refused. Each test starts with an empty folder and a newly opened LocalStore.
 */
#include "store/local_store.h"
#include "store/store_error.h"
#include "support/store_fixtures.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kinelo;
using namespace kinelo::store;
using kinelo::test::film;

class TypedStoresTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the store, so at the end the boxes are closed before the folder is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<LocalStore> m_store;

    // The old store has to release its boxes before the new one is built, otherwise the new one
    // would be refused. Handles taken earlier must be fetched again from m_store.
    void reopen()
    {
        m_store.reset();
        m_store = std::make_unique<LocalStore>(m_dir.path(), QStringLiteral("https://discovery.example/a.txt"));
    }

    // Keeps the order of the films, so comparing ids also checks the order of a list.
    static QList<qint64> ids(const QList<Movie>& films)
    {
        QList<qint64> result;
        for (const Movie& m : films)
            result.append(m.id);
        return result;
    }

private slots:
    void init()
    {
        // A failed check here keeps the test from running, so no test works on a folder that could
        // not be made.
        QVERIFY(m_dir.isValid());
        m_store = std::make_unique<LocalStore>(m_dir.path(), QString());
    }

    void cleanup()
    {
        // Closing comes before deleting, so that no box is open on a file that is being removed.
        // The next init() then finds an empty folder.
        m_store.reset();
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(QDir(m_dir.path()).filePath(name));
    }

    void opensSixteenBoxFilesInLowerCase()
    {
        QStringList files = QDir(m_dir.path()).entryList({QStringLiteral("*.box")}, QDir::Files);
        // The filter leaves out files with other endings. The number has to be changed along with
        // the set of boxes that LocalStore opens.
        QCOMPARE(files.size(), 16);
        QVERIFY(files.contains(QStringLiteral("playback_marks.box")));
        QVERIFY(files.contains(QStringLiteral("movieactive.box")));
        QVERIFY(files.contains(QStringLiteral("filter_movie_list.box")));
    }

    void secondStoreOnTheSameFolderIsRefused()
    {
        try {
            LocalStore second(m_dir.path(), QString());
            QFAIL("a second store opened boxes that are held");
        } catch (const StoreError& error) {
            // The message has to name a box, so that a refused start can be traced to its cause.
            QVERIFY2(error.message().contains(QStringLiteral("filter_movie_list")), qPrintable(error.message()));
        }
        // The failed second opening must not disturb the first store, which still holds its boxes
        // and can write.
        QVERIFY(m_store->settings().setVersion(QStringLiteral("1.0.0")).ok());
    }

    void syncMoviesKeepsExactlyTheGivenFilms()
    {
        MovieCacheStore cache = m_store->movieCache();
        QVERIFY(cache.syncMovies({film(3), film(5)}).ok());
        Movie renamed = film(5, QStringLiteral("نام تازه"));
        // Film 3 is missing from the second list and has to go, 5 is replaced by its new version
        // and 7 is added, which leaves 5 and 7.
        QVERIFY(cache.syncMovies({renamed, film(7)}).ok());

        QCOMPARE(ids(cache.all()), (QList<qint64>{5, 7}));
        QCOMPARE(cache.all().first().name_fa, renamed.name_fa);
        // Films are kept under their own id as key, which is why the list comes back in id order.
        QCOMPARE(cache.box().keys(), (QList<BoxKey>{5u, 7u}));
        reopen();
        QCOMPARE(ids(m_store->movieCache().all()), (QList<qint64>{5, 7}));
    }

    void syncMoviesWithAnEmptyListEmptiesTheCache()
    {
        MovieCacheStore cache = m_store->movieCache();
        QVERIFY(cache.syncMovies({film(1), film(2)}).ok());
        // An empty list is a real state to sync to, not a call with nothing to do.
        QVERIFY(cache.syncMovies({}).ok());
        QVERIFY(cache.all().isEmpty());
    }

    void activeFilmIsOneValueUnderKeyZero()
    {
        MovieCacheStore cache = m_store->movieCache();
        QVERIFY(!cache.activeFilm().has_value());

        QVERIFY(cache.setActiveFilm(film(4)).ok());
        QVERIFY(cache.setActiveFilm(film(9)).ok());

        // The second film replaced the first under the fixed key 0, so the box does not grow with
        // each change.
        QCOMPARE(m_store->box(QStringLiteral("movieActive")).keys(), QList<BoxKey>{0u});
        QCOMPARE(cache.activeFilm()->id, 9);
        reopen();
        QCOMPARE(m_store->movieCache().activeFilm()->id, 9);
    }

    void toggleSavedFilmTwiceRestoresTheBox()
    {
        SavedFilmsStore saved = m_store->savedFilms();
        QVERIFY(saved.toggleSavedFilm(film(2)).ok());
        const QList<Movie> before = saved.all();

        QVERIFY(saved.toggleSavedFilm(film(8)).ok());
        QCOMPARE(ids(saved.all()), (QList<qint64>{2, 8}));
        // The copy has another name but the same id. Toggling goes by id, so this removes film 8
        // rather than adding or updating it.
        QVERIFY(saved.toggleSavedFilm(film(8, QStringLiteral("another copy of the same id"))).ok());
        QCOMPARE(saved.all(), before);
        reopen();
        // The removal has to reach the disk as well, or film 8 would be back after reopening.
        QCOMPARE(m_store->savedFilms().all(), before);
    }

    void filmIdsOutsideTheKeyRangeAreRefused()
    {
        WriteStatus status = m_store->savedFilms().toggleSavedFilm(film(-1));
        QVERIFY(!status.ok());
        QVERIFY(m_store->savedFilms().all().isEmpty());
        // Keys are unsigned 32-bit numbers: -1 lies below the range, and 0x100000000 is
        // 4294967296, one above the largest key. One bad id refuses the whole list, so film 1 is
        // not stored either.
        QVERIFY(!m_store->movieCache().syncMovies({film(1), film(0x100000000LL)}).ok());
        QVERIFY(m_store->movieCache().all().isEmpty());
    }

    void watchDeliversTheWholeListUntilItsContextGoes()
    {
        SavedFilmsStore saved = m_store->savedFilms();
        QList<QList<qint64>> deliveries;
        auto context = std::make_unique<QObject>();
        saved.watch(context.get(), [&](const QList<Movie>& films) { deliveries.append(ids(films)); });

        QVERIFY(saved.toggleSavedFilm(film(1)).ok());
        QVERIFY(saved.toggleSavedFilm(film(6)).ok());
        // Destroying the context ends the watch, so the third toggle is not delivered.
        context.reset();
        QVERIFY(saved.toggleSavedFilm(film(1)).ok());

        // Each delivery is the full list and not just the change. There is none at the moment of
        // subscribing, since two toggles gave exactly two entries.
        QCOMPARE(deliveries, (QList<QList<qint64>>{{1}, {1, 6}}));
    }

    void replaceAllCategoriesAndLookups()
    {
        CategoryStore categories = m_store->categories();
        QVERIFY(categories.replaceAllCategories({{1, QStringLiteral("قدیمی"), 4}}).ok());
        QVERIFY(categories
                    .replaceAllCategories({{9, QStringLiteral("درام"), 12},
                                           {2, QStringLiteral("اکشن"), 30},
                                           {5, QStringLiteral("درام"), 1}})
                    .ok());

        QCOMPARE(categories.all().size(), 3);
        QCOMPARE(categories.all().first().id, 2);  // key order
        // Category 1 was in the first list alone, so the replacement has removed it.
        QVERIFY(!categories.byId(1).has_value());
        QCOMPARE(categories.byId(2)->count_movie, 30);
        // Two categories carry this name, with ids 9 and 5. The search goes in key order, so 5 is
        // found although 9 came first in the given list.
        QCOMPARE(categories.firstNamed(QStringLiteral("درام"))->id, 5);
        QVERIFY(!categories.firstNamed(QStringLiteral("کمدی")).has_value());
    }

    void replaceAllSeriesNewsUsesFreshIncreasingKeys()
    {
        SeriesNewsStore news = m_store->seriesNews();
        QVERIFY(news.replaceAllSeriesNews({{QStringLiteral("a"), QStringLiteral("t"), film(1)},
                                           {QStringLiteral("b"), QStringLiteral("t"), film(2)}})
                    .ok());
        QVERIFY(news.replaceAllSeriesNews({{QStringLiteral("c"), QStringLiteral("t"), film(3)},
                                           {QStringLiteral("d"), QStringLiteral("t"), film(4)}})
                    .ok());

        // The first two items took keys 0 and 1. Replacing them empties the box but lets the
        // counter run on, so the new ones get 2 and 3 and the given order is kept.
        QCOMPARE(news.box().keys(), (QList<BoxKey>{2u, 3u}));
        QCOMPARE(news.all().first().title, QStringLiteral("c"));
        QCOMPARE(news.all().last().movie.id, 4);
    }

    void replaceAllBannersPutsEachUnderItsId()
    {
        BannerStore banners = m_store->banners();
        QVERIFY(banners.replaceAllBanners({{7, QStringLiteral("b7.jpg"), QStringLiteral("b7-large.jpg"), QStringLiteral("https://x/7")},
                                           {3, QStringLiteral("b3.jpg"), QStringLiteral("b3-large.jpg"), QStringLiteral("https://x/3")}})
                    .ok());
        // Given as 7 then 3 but kept under their ids, so they come back as 3 then 7.
        QCOMPARE(banners.box().keys(), (QList<BoxKey>{3u, 7u}));
        QCOMPARE(banners.all().last().image_large, QStringLiteral("b7-large.jpg"));
    }

    void requestsKeepAnAbsentFilm()
    {
        RequestStore requests = m_store->requests();
        QVERIFY(requests.put({12, 0, QStringLiteral("یک فیلم"), QStringLiteral("1403/01/02"), std::nullopt}).ok());
        QVERIFY(requests.put({15, 1, QStringLiteral("دیگری"), QStringLiteral("1403/01/03"), film(4)}).ok());
        reopen();
        const QList<MovieRequest> all = m_store->requests().all();
        QCOMPARE(all.size(), 2);
        // A request without a film has to read back as having none, not as holding a default film.
        QVERIFY(!all[0].movie.has_value());
        QCOMPARE(all[1].movie->id, 4);
    }

    void commentsOnOneFilmSkipRejectedAndOtherFilms()
    {
        MyCommentsStore comments = m_store->myComments();
        const Movie target = film(10);
        QVERIFY(comments.put({30, QStringLiteral("سوم"), QString(), true, target, false}).ok());
        QVERIFY(comments.put({11, QStringLiteral("اول"), QString(), false, target, false}).ok());
        QVERIFY(comments.put({20, QStringLiteral("رد شده"), QString(), false, target, true}).ok());
        QVERIFY(comments.put({25, QStringLiteral("فیلم دیگر"), QString(), false, film(99), false}).ok());

        QList<qint64> found;
        // The film asked for has another name than the stored one, so the match has to go by id.
        for (const UserComment& c : comments.commentsOn(film(10, QStringLiteral("other name"))))
            found.append(c.id);
        // Comment 20 is rejected and 25 belongs to film 99, so both are left out. The others come
        // in key order, 11 before 30, although 30 was stored first.
        QCOMPARE(found, (QList<qint64>{11, 30}));
        // Unlike commentsOn, this lookup also finds a rejected comment.
        QVERIFY(comments.contains(20));
        QVERIFY(!comments.contains(21));
    }

    // Deleting a comment of the user outlasts the run; an id that cannot be a key is refused.
    void aRemovedCommentStaysRemoved()
    {
        MyCommentsStore comments = m_store->myComments();
        QVERIFY(comments.put({5, QStringLiteral("یک"), QString(), false, film(1), false}).ok());
        QVERIFY(comments.put({6, QStringLiteral("دو"), QString(), false, film(1), false}).ok());
        QVERIFY(comments.remove(5).ok());
        QVERIFY(!comments.remove(-1).ok());
        reopen();
        QCOMPARE(m_store->myComments().box().keys(), (QList<BoxKey>{6u}));
    }

    void downloadKeyLookupWalksKeysInOrder()
    {
        DownloadStore downloads = m_store->downloads();
        DownloadRecord record{film(1), QStringLiteral("https://f/a.mkv"), 100, QStringLiteral("/d/a.mkv"), false, 0.25, true, false, 3, QStringLiteral("1080")};
        // Compared as an optional because 0 is a valid key and must not be mistaken for a missing
        // one.
        QCOMPARE(downloads.add(record).key, std::optional<quint32>(0));
        record.url = QStringLiteral("https://f/b.srt");
        QCOMPARE(downloads.add(record).key, std::optional<quint32>(1));
        record.url = QStringLiteral("https://f/a.mkv");
        QCOMPARE(downloads.add(record).key, std::optional<quint32>(2));

        // The same address is stored under keys 0 and 2; the lookup returns the lowest key.
        QCOMPARE(downloads.keyOf(QStringLiteral("https://f/a.mkv")), std::optional<BoxKey>(0u));
        QCOMPARE(downloads.keyOf(QStringLiteral("https://f/b.srt")), std::optional<BoxKey>(1u));
        QVERIFY(!downloads.keyOf(QStringLiteral("https://f/missing")).has_value());

        record.progress = 1.0;
        record.done = true;
        // Replaces the record under key 1 in place and hands out no new key. Once key 0 is
        // removed, this record is the first in the list.
        QVERIFY(downloads.put(1u, record).ok());
        QVERIFY(downloads.remove(0u).ok());
        QCOMPARE(downloads.box().keys(), (QList<BoxKey>{1u, 2u}));
        QVERIFY(downloads.all().first().done);
        QCOMPARE(downloads.add(record).key, std::optional<quint32>(3));  // keys are not reused
    }

    void seenLinks()
    {
        SeenLinkStore seen = m_store->seenLinks();
        const QString link = QStringLiteral("https://files.example/9/part-1.mkv");
        QVERIFY(!seen.isSeen(link));
        QVERIFY(seen.markSeen(link).ok());
        QVERIFY(seen.isSeen(link));
        // The link serves as both key and value.
        QCOMPARE(*m_store->box(QStringLiteral("seen_link")).find(link)->get<QString>(), link);

        // 22 characters plus 300 make 322 bytes, over the 255 a text key may take. Marking reports
        // the failure and the link goes on reading as unseen.
        const QString tooLong = QStringLiteral("https://files.example/") + QString(300, QLatin1Char('x'));
        QVERIFY(!seen.markSeen(tooLong).ok());
        QVERIFY(!seen.isSeen(tooLong));
    }

    void playbackMarkKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The folder takes 21 bytes, the letters 240 and the ending 4; with the prefix "file:"
        // that makes 270, too long for a key. The digest form has a fixed size: 5 bytes of prefix
        // and 64 hex digits, 69 in all.
        const QString longPath = QStringLiteral("/home/user/Downloads/") + QString(120, QChar(0x0641)) + QStringLiteral(".mkv");
        QTest::newRow("part of a film") << PlaybackMarkStore::partKey(44, 4450) << "film:44/part:4450";
        QTest::newRow("file on disk") << PlaybackMarkStore::fileKey(QStringLiteral("/home/user/Downloads/فیلم.mkv"))
                                      << "file:/home/user/Downloads/فیلم.mkv";
        // 120 Persian letters take 240 bytes: with the folder the key would pass 255.
        QTest::newRow("long path by its digest")
            << PlaybackMarkStore::fileKey(longPath)
            << "file#" + QString::fromLatin1(QCryptographicHash::hash(longPath.toUtf8(), QCryptographicHash::Sha256).toHex());
    }

    void playbackMarkKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(key, expected);
        PlaybackMarkStore marks = m_store->playbackMarks();
        // Stores under the built key, so a key that the box could not take would fail here and not
        // just differ in text.
        QVERIFY(marks.put(key, {61.5, 180.0, 300}).ok());
        reopen();
        QVERIFY(m_store->playbackMarks().mark(key) == (PlaybackMark{61.5, 180.0, 300}));
        // Another part of the same film has a key of its own and so has no mark.
        QVERIFY(!m_store->playbackMarks().mark(PlaybackMarkStore::partKey(44, 4401)));
    }

    void drovaneSaveLookupAndRemove()
    {
        DrovaneStore drovane = m_store->drovane();
        const DrovaneEntry result{QStringLiteral("thumb.jpg"), QStringLiteral("file.mkv (1.2 GB)"), QStringLiteral("https://dl/1")};
        QVERIFY(!drovane.isSaved(QStringLiteral("Heat"), result));
        QVERIFY(drovane.save(QStringLiteral("Heat"), result).ok());
        QVERIFY(drovane.save(QStringLiteral("Other"), result).ok());

        QVERIFY(drovane.isSaved(QStringLiteral("Heat"), result));
        const DrovaneEntry stored = drovane.all().first();
        // Saving puts the title in front of the label, joined by " - ". The stored entry therefore
        // differs from the search result, and isSaved needs the title along with the result.
        QCOMPARE(stored.label, QStringLiteral("Heat - file.mkv (1.2 GB)"));
        QVERIFY(drovane.removeOne(stored).ok());
        QCOMPARE(drovane.all().size(), 1);
        // The same result was saved under two titles. Removing the entry for "Heat" must not touch
        // the one for "Other", so the link alone is not enough to find an entry.
        QVERIFY(!drovane.isSaved(QStringLiteral("Heat"), result));
        QVERIFY(drovane.isSaved(QStringLiteral("Other"), result));

        // The same link saved twice: deleting one of the two leaves the other.
        QVERIFY(drovane.save(QStringLiteral("Other"), result).ok());
        // Saving does not merge duplicates: two equal entries lie side by side, and removeOne
        // takes away one of them.
        QCOMPARE(drovane.all().size(), 2);
        QVERIFY(drovane.removeOne(drovane.all().first()).ok());
        QCOMPARE(drovane.all().size(), 1);
        QVERIFY(drovane.isSaved(QStringLiteral("Other"), result));
    }

    void listFilterDefaultsAndValues()
    {
        ListFilterStore filters = m_store->listFilters();
        // Type and sort tell "not set" apart from a value by an empty optional; the list filters
        // read as empty lists.
        QVERIFY(!filters.type().has_value());
        QVERIFY(!filters.sort().has_value());
        QVERIFY(filters.countries().isEmpty());
        QVERIFY(filters.categories().isEmpty());
        QVERIFY(filters.years().isEmpty());

        QVERIFY(filters.setType(QStringLiteral("series")).ok());
        QVERIFY(filters.setSort(QStringLiteral("imdb")).ok());
        QVERIFY(filters.setCountries({QStringLiteral("ایران"), QStringLiteral("کره جنوبی")}).ok());
        QVERIFY(filters.setYears({2019, 2021}).ok());
        reopen();
        filters = m_store->listFilters();
        QCOMPARE(filters.type(), std::optional<QString>(QStringLiteral("series")));
        QCOMPARE(filters.countries().last(), QStringLiteral("کره جنوبی"));
        QCOMPARE(filters.years(), (QList<qint64>{2019, 2021}));

        // Setting no value turns the filter off again, so type() is back to its unset state while
        // the other filters stay.
        QVERIFY(filters.setType(std::nullopt).ok());
        QVERIFY(!filters.type().has_value());
        QVERIFY(filters.clear().ok());
        QVERIFY(filters.countries().isEmpty());
    }

    void countriesAndYearsKeepTheirOrder()
    {
        CountryStore countries = m_store->countries();
        YearStore years = m_store->years();
        // The names are UTF-8 bytes in this source file, so it has to be saved in that encoding.
        for (const char* name : {"ایران", "آمریکا", "کره جنوبی"})
            QVERIFY(countries.add(QString::fromUtf8(name)).ok());
        for (qint64 year : {2024, 2010, 2015})
            QVERIFY(years.add(year).ok());

        QCOMPARE(countries.all(), (QStringList{QStringLiteral("ایران"), QStringLiteral("آمریکا"), QStringLiteral("کره جنوبی")}));
        // Entries come back in the order they were added and not sorted: 2024 stays ahead of 2010
        // and 2015.
        QCOMPARE(years.all(), (QList<qint64>{2024, 2010, 2015}));
        QVERIFY(countries.clear().ok());
        QVERIFY(countries.all().isEmpty());
    }
};

// Starts the tests on a QCoreApplication, without a display. The .moc include has to follow
// because the class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TypedStoresTest)
#include "tst_typed_stores.moc"
