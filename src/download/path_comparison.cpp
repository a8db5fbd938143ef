#include "path_comparison.h"

#include <QStringList>

namespace kinelo::download {

namespace {

// The path as Windows resolves it, up to case: separators made one, each name without its
// trailing dots and spaces ("." and ".." stay as they are).
QString windowsForm(const QString& path)
{
    QStringList names = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (QString& name : names) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        qsizetype end = name.size();
        while (end > 0 && (name.at(end - 1) == QLatin1Char('.') || name.at(end - 1) == QLatin1Char(' ')))
            --end;
        name.truncate(end);
    }
    return names.join(QLatin1Char('/'));
}

} // namespace

bool isSameFile(const QString& a, const QString& b, PathRules rules)
{
    if (rules == PathRules::Exact)
        return a == b;
    // Simple case folding, close to the file system's own table of upper cases: "ß" stays apart
    // from "SS".
    return windowsForm(a).toCaseFolded() == windowsForm(b).toCaseFolded();
}

} // namespace kinelo::download
