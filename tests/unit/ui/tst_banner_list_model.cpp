#include "support/model_roles.h"
#include "ui/banner_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace kinelo;

// What a screen reader says of a banner: it carries no title, so the place it opens names it.
class BannerListModelTest : public QObject
{
    Q_OBJECT

private slots:
    void spokenNameSaysWhereTheBannerLeads_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("address") << QStringLiteral("https://example.com/offer")
                                 << QStringLiteral("بنر تبلیغاتی، example.com/offer");
        QTest::newRow("address with a query") << QStringLiteral("https://example.com/site/week?from=ad")
                                              << QStringLiteral("بنر تبلیغاتی، example.com/site/week");
        QTest::newRow("Persian path") << QStringLiteral("https://example.com/%D9%81%DB%8C%D9%84%D9%85")
                                      << QStringLiteral("بنر تبلیغاتی، example.com/فیلم");
        QTest::newRow("no address") << QStringLiteral("هفته سینمای کره")
                                    << QStringLiteral("بنر تبلیغاتی، هفته سینمای کره");
    }

    void spokenNameSaysWhereTheBannerLeads()
    {
        QFETCH(QString, link);
        QFETCH(QString, spoken);
        BannerListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replace({Banner{1, QStringLiteral("small.png"), QStringLiteral("large.png"), link}});
        QCOMPARE(kinelo::test::roleValue(model, 0, "spokenName").toString(), spoken);
        QCOMPARE(kinelo::test::roleValue(model, 0, "link").toString(), link);
    }
};

QTEST_GUILESS_MAIN(BannerListModelTest)
#include "tst_banner_list_model.moc"
