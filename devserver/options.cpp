/*
 * Turns the command line into a checked Options value and loads the two secrets that the options
 * point to. parseOptions declares the options with their defaults, lets Qt parse them and then
 * checks the values, ending the process with the help text at the first bad one. The shared key
 * and the admin token are read later, by separate calls that take their paths from the parsed
 * options. Those calls report failure by exception instead, so the caller decides how the process
 * ends.
 */
#include "options.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRandomGenerator>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace kinelo::devserver {

namespace {

// This raw string is printed as it stands in the help and after each usage error. A closing
// parenthesis directly followed by a double quote would end the literal early, so the examples
// must not contain that pair.
const char* const kDescription =
    R"(The development service of Kinelo: a catalogue service on 127.0.0.1 that answers like the
product's service, so that the program can run and be tested without the internet.

When it is ready it prints the discovery address (http://127.0.0.1:<port>/discovery.txt) as the
first line of standard output. Every request is logged on one line to standard error.

Versions: every /api/ call carries "version"; a missing version, or one below --min-version, is
refused with the error envelope (for /api/basic_data its "msg" is an object asking for an update).

Reviews: a comment or film request is under review for --review-seconds, then decided: a comment
is rejected when it holds a blocked word of the sample data, else approved; a request is approved
(with the film linked) when it names a film of the catalogue, else rejected.

Admin calls (header X-Admin-Token required; JSON bodies):
  GET  /admin/faults, POST /admin/faults  fault switches in force; POST replaces all of them:
       {"error_envelope": {"path": "/api/getList", "msg": "...", "force_update": false},
        "http_500": {"path": ...}, "not_json": {...}, "bad_film": {...},
        "stall_headers": {...}, "stall_body": {...}, "ignore_range": {...},
        "slow_body": {"path": ..., "ms": 500}, "drop_after": {"path": ..., "bytes": 65536},
        "rate_limit": {"path": ..., "bytes_per_second": 1000000}}
       "path" is a prefix of the request paths concerned (all when absent); {} clears all.
  POST /admin/bot_code {"code": "im-ABC123", "username": "name", "member": true}
       the Telegram bot received the code from that user (member: of the Drovane channel)
  POST /admin/review_comments {"id": 1000, "rejected": false}  (no id: all waiting, now)
  POST /admin/review_requests {"id": 1, "status": 3, "movie_id": 7}  (no id: all waiting, now)
  GET  /admin/state  comments, requests, reports, linked codes and switches that users sent
  GET  /admin/requests  how many requests each path has had: {"/files/posters/1.jpg": 2, ...})";

// An option without a fallback reads as empty text when it is not given; the check for the
// required key file relies on that. An empty value name would make the option a plain switch.
QCommandLineOption option(const QString& name, const QString& description,
                          const QString& value = {}, const QString& fallback = {})
{
    QCommandLineOption o(name, description, value);
    if (!fallback.isEmpty())
        o.setDefaultValue(fallback);
    return o;
}

// Goes to standard error, which keeps standard output free for the discovery address. Since it
// never returns, callers need no branch after it and can go on as if the value were good.
[[noreturn]] void usageError(QCommandLineParser& parser, const QString& message)
{
    std::fprintf(stderr, "kinelo-devserver: %s\n\n%s", qPrintable(message),
                 qPrintable(parser.helpText()));
    std::exit(2);
}

// Refuses empty text, trailing characters such as "12x" and values too large for 64 bits, all
// through the ok flag, and then anything below the minimum. Defaults pass through the same check
// as typed values.
qint64 number(QCommandLineParser& parser, const QString& name, qint64 minimum)
{
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    if (!ok || value < minimum)
        usageError(
            parser,
            QStringLiteral("--%1 needs a whole number of at least %2").arg(name).arg(minimum));
    return value;
}

} // namespace

Options parseOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addOptions({
        option(QStringLiteral("port"),
               QStringLiteral("Port on 127.0.0.1 (default 8765); 0 picks a free one."),
               QStringLiteral("N"), QStringLiteral("8765")),
        option(QStringLiteral("key-file"),
               QStringLiteral("File holding the 32-character shared key (required)."),
               QStringLiteral("FILE")),
        option(QStringLiteral("media-dir"),
               QStringLiteral(
                   "Folder of the generated trailers and film files (default: the build tree's)."),
               QStringLiteral("DIR"), QStringLiteral(KINELO_DEVSERVER_MEDIA_DIR)),
        option(QStringLiteral("admin-token"),
               QStringLiteral("Token of the admin calls (visible to other users in the process "
                              "list; prefer the file)."),
               QStringLiteral("TOKEN")),
        option(
            QStringLiteral("admin-token-file"),
            QStringLiteral("File with the admin token; made with a new random token when missing."),
            QStringLiteral("FILE")),
        option(QStringLiteral("min-version"),
               QStringLiteral("Lowest program version served (default 1.0.0)."),
               QStringLiteral("X.Y.Z"), QStringLiteral("1.0.0")),
        option(QStringLiteral("review-seconds"),
               QStringLiteral("Seconds a comment or request stays under review (default 30)."),
               QStringLiteral("N"), QStringLiteral("30")),
        option(QStringLiteral("big-file"),
               QStringLiteral("Add a sparse file of N MiB (for transfer benchmarks) as a part of "
                              "the first film,\n"
                              "under /files/big/."),
               QStringLiteral("N")),
    });
    // Handles --help and unknown options by itself, ending the process, so the code below sees
    // only options declared above.
    parser.process(arguments);
    if (!parser.positionalArguments().isEmpty())
        usageError(
            parser,
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    Options options;
    options.port = int(number(parser, QStringLiteral("port"), 0));
    if (options.port > 65535)
        usageError(parser, QStringLiteral("--port must be at most 65535"));
    options.keyFile = parser.value(QStringLiteral("key-file"));
    // Covers both a missing option and one given with an empty value.
    if (options.keyFile.isEmpty())
        usageError(parser, QStringLiteral("--key-file is required"));
    options.mediaDir = parser.value(QStringLiteral("media-dir"));
    options.adminToken = parser.value(QStringLiteral("admin-token"));
    options.adminTokenFile = parser.value(QStringLiteral("admin-token-file"));
    options.minimumVersion =
        QVersionNumber::fromString(parser.value(QStringLiteral("min-version")));
    // The version is null when the text does not start with a number, as with "abc"; "2" alone is
    // accepted.
    if (options.minimumVersion.isNull())
        usageError(parser, QStringLiteral("--min-version needs a version such as 1.0.0"));
    options.reviewSeconds = int(number(parser, QStringLiteral("review-seconds"), 0));
    // The option has no default, so its absence has to be tested first: number() would refuse the
    // empty text. Left out, the size stays 0, which means no big file.
    if (parser.isSet(QStringLiteral("big-file")))
        options.bigFileMegabytes = number(parser, QStringLiteral("big-file"), 1);
    return options;
}

// Reads raw bytes and decodes nothing, so the length counts bytes: a character that takes two
// bytes in UTF-8 counts twice.
QByteArray readSharedKey(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the key file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    QByteArray key = file.readAll();
    // Removes every line break at the end, in either style: 32 characters followed by a carriage
    // return and a line feed shrink from 34 bytes to 32. Spaces stay and count towards the length.
    while (key.endsWith('\n') || key.endsWith('\r'))
        key.chop(1);
    if (key.size() != 32)
        throw std::runtime_error("the key file " + path.toStdString() +
                                 " must hold 32 characters, it holds " +
                                 std::to_string(key.size()));
    return key;
}

// The sources are tried in order, and the first token that is not empty wins. A token given
// directly leaves the file unread and unwritten.
std::string adminToken(const Options& options)
{
    if (!options.adminToken.isEmpty())
        return options.adminToken.toStdString();
    QFile file(options.adminTokenFile);
    if (!options.adminTokenFile.isEmpty() && file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + options.adminTokenFile.toStdString());
        // Surrounding white space is dropped, so a token file edited by hand may end in a line
        // break. A file that is empty or blank counts as having no token and is filled with a new
        // one below.
        const QByteArray token = file.readAll().trimmed();
        if (!token.isEmpty())
            return token.toStdString();
        // The same QFile is opened again for writing further down, which fails while it is still
        // open.
        file.close();
    }
    // Six 32-bit words from the system's generator are 24 bytes, written as 48 hexadecimal digits,
    // so the token is plain ASCII and fits in a header.
    std::array<quint32, 6> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray token =
        QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof(words))).toHex();
    if (!options.adminTokenFile.isEmpty()) {
        // The conditions run from left to right: the file is emptied, then limited to its owner,
        // and only then does the token go in. A short write counts as a failure, so a cut-off
        // token is not taken for a good one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(token) != token.size())
            throw std::runtime_error("cannot write " + options.adminTokenFile.toStdString());
    }
    return token.toStdString();
}

} // namespace kinelo::devserver
