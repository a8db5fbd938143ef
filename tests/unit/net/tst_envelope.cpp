/*
 * Table-driven checks of how an Envelope, built from a JSON body and the request path, reads an
 * answer. The first test covers success and message, the second the address of a forced update,
 * and the last two the typed result, both when its shape is wrong and when it fits. Each slot
 * ending in _data fills a table, and QTest runs the slot of the same name once per row. The QFETCH
 * names and types there must match the columns exactly.
 */
#include "net/envelope.h"
#include "net/net_error.h"

#include <QTest>

using namespace kinelo::net;

namespace {

QJsonValue errorAnswer(const QJsonValue& msg)
{
    return QJsonObject{{"status", "error"}, {"msg", msg}};
}

// The status is fixed to "ok", so a path that accepts only "success" needs a body built by hand,
// as in the first table.
QJsonValue resultAnswer(const QJsonValue& result)
{
    return QJsonObject{{"status", "ok"}, {"result", result}};
}

} // namespace

class EnvelopeTest : public QObject
{
    Q_OBJECT

private slots:
    void readsStatusAndMessage_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<bool>("succeeded");
        QTest::addColumn<QString>("message");

        const QJsonValue ok = resultAnswer(QJsonArray());
        // Declared as QJsonValue rather than QJsonObject because QTest checks at run time that a
        // streamed value has exactly the column's type.
        const QJsonValue success = QJsonObject{{"status", "success"}, {"result", QJsonObject()}};
        const QJsonValue noStatus = QJsonObject{{"result", QJsonArray()}};
        // Outer spaces, markup and a line break are expected back untouched, so any trimming or
        // escaping of the message fails the error rows.
        const QString shown = QStringLiteral(" فیلم <b>&</b>\nیافت نشد ");
        const QJsonValue error = errorAnswer(shown);

        QTest::newRow("ok, search") << "/api/search?text=x&version=1" << ok << true << QString();
        QTest::newRow("ok, getList") << "/api/getList?version=1&page=1" << ok << true << QString();
        QTest::newRow("ok, sendComment") << "/api/sendComment" << ok << true << QString();
        // The same body passes for the paths above but fails here: the path decides whether "ok"
        // is enough. The body holds no msg, so the message is empty.
        QTest::newRow("ok, submit_report") << "/api/submit_report?version=1" << ok << false << QString();
        QTest::newRow("ok, getDrovaneInfo")
            << "/api/getDrovaneInfo?version=1&username=u" << ok << false << QString();
        QTest::newRow("success, submit_report")
            << "/api/submit_report?version=1" << success << true << QString();
        QTest::newRow("success, getDrovaneInfo") << "/api/getDrovaneInfo" << success << true << QString();
        // With no status, explore still succeeds, while submit_report in the next row does not.
        QTest::newRow("no status, explore") << "/api/explore?page=1" << noStatus << true << QString();
        QTest::newRow("no status, submit_report") << "/api/submit_report" << noStatus << false << QString();
        QTest::newRow("error, search") << "/api/search" << error << false << shown;
        QTest::newRow("error, getDrovaneInfo") << "/api/getDrovaneInfo" << error << false << shown;
        // Here msg is an object, and the text to show is its inner msg.
        QTest::newRow("error, basic_data")
            << "/api/basic_data?version=1"
            << errorAnswer(QJsonObject{{"msg", "نسخه قدیمی"}, {"force_update", 1}}) << false
            << QStringLiteral("نسخه قدیمی");
    }

    void readsStatusAndMessage()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, body);
        QFETCH(bool, succeeded);
        QFETCH(QString, message);

        const Envelope envelope(body, path);
        QCOMPARE(envelope.succeeded(), succeeded);
        // Success rows carry an empty message only to fill the column; it is not compared.
        if (!succeeded)
            QCOMPARE(envelope.message(), message);
    }

    void readsForcedUpdate_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<std::optional<QString>>("address");

        const QString address = QStringLiteral("https://dl.example/k.exe");
        const auto demand = [&](const QJsonValue& forceUpdate) {
            QJsonObject msg{{"msg", "m"}, {"windows_update", address}};
            // Undefined means the key is left out altogether, whereas Null is inserted as a real
            // JSON null.
            if (!forceUpdate.isUndefined())
                msg.insert("force_update", forceUpdate);
            return errorAnswer(msg);
        };
        QTest::newRow("true") << demand(true) << std::optional(address);
        QTest::newRow("number") << demand(1) << std::optional(address);
        // Presence counts, not truth: false still yields the address, while null or a missing key
        // yields none.
        QTest::newRow("present but false") << demand(false) << std::optional(address);
        QTest::newRow("null") << demand(QJsonValue::Null) << std::optional<QString>();
        QTest::newRow("absent") << demand(QJsonValue::Undefined) << std::optional<QString>();
        // A plain text msg has no fields that could demand an update.
        QTest::newRow("text msg") << errorAnswer("m") << std::optional<QString>();
    }

    void readsForcedUpdate()
    {
        QFETCH(QJsonValue, body);
        QFETCH(std::optional<QString>, address);
        QCOMPARE(Envelope(body, "/api/basic_data").forcedUpdateAddress(), address);
    }

    void failsOnAnAnswerOfTheWrongShape_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("read");

        QTest::newRow("list body") << QJsonValue(QJsonArray{1}) << "object";
        QTest::newRow("text body") << QJsonValue("<html>") << "object";
        // From here on the body is a proper object with status "ok", so the failure must come from
        // the result: missing, null, or of another type than the one read.
        QTest::newRow("no result") << QJsonValue(QJsonObject{{"status", "ok"}}) << "list";
        QTest::newRow("null result") << resultAnswer(QJsonValue::Null) << "object";
        QTest::newRow("object for list") << resultAnswer(QJsonObject()) << "list";
        QTest::newRow("list for object") << resultAnswer(QJsonArray()) << "object";
        QTest::newRow("number for text") << resultAnswer(5) << "text";
    }

    void failsOnAnAnswerOfTheWrongShape()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QString, read);
        // Construction and reading both lie inside the checked block, so a row passes whichever of
        // them throws.
        QVERIFY_THROWS_EXCEPTION(NetError, {
            const Envelope envelope(body, "/api/search");
            if (read == "object")
                envelope.resultObject();
            else if (read == "list")
                envelope.resultArray();
            else
                envelope.resultText();
        });
    }

    void readsResultOfEachType()
    {
        const QJsonObject object{{"a", QJsonArray{1}}};
        QCOMPARE(Envelope(resultAnswer(object), "/api/search").resultObject(), object);
        QCOMPARE(Envelope(resultAnswer(QJsonArray{"x"}), "/api/search").resultArray(), QJsonArray{"x"});
        QCOMPARE(Envelope(resultAnswer("enc"), "/api/getUsername").resultText(), QStringLiteral("enc"));
    }
};

QTEST_GUILESS_MAIN(EnvelopeTest)
#include "tst_envelope.moc"
