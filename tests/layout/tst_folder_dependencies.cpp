// The folders of src/ depend on one another in one direction only, as the README's table says.
// The table is read from the README itself, so the rule is written down in one place.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The marker put in a folder's set when its README row says every folder. It cannot clash with a
// real folder, because readTable only captures names made of lowercase letters.
const QString everyFolder = QStringLiteral("*");

// Folder -> the folders it may include; everyFolder in the set allows them all.
using DependencyTable = QMap<QString, QSet<QString>>;

// One quoted #include line. from is the first path part of the including file under src/. to is
// the first path part of the header, or the including folder when the header has no slash.
struct Include {
    QString file; // relative to src/, for the messages
    QString header; // as written between the quotes
    QString from;
    QString to;
};

// Reads the rows of the table under "### Folders and their dependencies": the first cell names
// the folder, the last the folders it may include (in backquotes) or "every folder".
DependencyTable readTable(const QString& readmePath, QString* error)
{
    QFile file(readmePath);
    // error is only ever set, never cleared, so the caller passes an empty string and tests it
    // afterwards; an unreadable file gives an empty table.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(readmePath);
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    DependencyTable table;
    bool inSection = false;
    static const QRegularExpression folderName(QStringLiteral("`([a-z]+)/`"));
    for (const QString& line : lines) {
        // Any heading line switches the section, whatever its level: only rows after the exact
        // heading and before the next heading are read.
        if (line.startsWith(u'#')) {
            inSection = line.trimmed() == QLatin1String("### Folders and their dependencies");
            continue;
        }
        // Only rows whose first cell starts with a backquote are read, so the table's header row
        // and its separator row are skipped.
        if (!inSection || !line.startsWith(QLatin1String("| `")))
            continue;
        // SkipEmptyParts drops the empty pieces before the first pipe and after the last one, so
        // first() is the folder cell and last() is the allowed cell. For example, "| `kit/` | ...
        // | `storage/` |" gives kit -> {storage}.
        const QStringList cells = line.split(u'|', Qt::SkipEmptyParts);
        const auto folder = folderName.match(cells.first());
        if (!folder.hasMatch())
            continue;
        QSet<QString> allowed;
        const QString last = cells.last();
        // A cell may both say every folder and name folders; it then gets the marker and the
        // names. A row whose folder repeats replaces the earlier one, because insert overwrites.
        if (last.contains(QLatin1String("every folder")))
            allowed.insert(everyFolder);
        for (auto it = folderName.globalMatch(last); it.hasNext();)
            allowed.insert(it.next().captured(1));
        table.insert(folder.captured(1), allowed);
    }
    if (table.isEmpty())
        *error = QStringLiteral("no table of folders in %1").arg(readmePath);
    return table;
}

QList<Include> readIncludes(const QString& srcRoot)
{
    QList<Include> includes;
    const QDir root(srcRoot);
    // Only quoted includes count, and spaces are allowed around # and include; angle-bracket
    // includes are ignored. The test row with "  #  include" relies on these spaces being
    // accepted.
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QDirIterator files(srcRoot, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = root.relativeFilePath(path);
        // The first path part names the folder. A file placed directly in src/, such as main.cpp,
        // gets its own file name as its folder and is then reported as missing from the table.
        const QString from = relative.section(u'/', 0, 0);
        QFile file(path);
        // A file that cannot be opened is skipped without a message.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (const QString& line : lines) {
            const auto match = includeLine.match(line);
            if (!match.hasMatch())
                continue;
            const QString header = match.captured(1);
            // A bare name is a file of the same folder.
            const QString to = header.contains(u'/') ? header.section(u'/', 0, 0) : from;
            includes.append({ relative, header, from, to });
        }
    }
    // Sorting by file makes the messages come out grouped by file in name order rather than in the
    // order of the directory walk.
    std::sort(
        includes.begin(), includes.end(), [](const Include& a, const Include& b) { return a.file < b.file; });
    return includes;
}

// Finds the loops among the folders by a depth-first walk; each loop is reported once, from the
// include that closes it, with one include per step so that it can be found in the sources.
QStringList findLoops(const QList<Include>& includes)
{
    // Only the first include found for each from -> to pair is kept, as the example printed in a
    // loop message. Includes within one folder are left out, since they cannot form a loop. The
    // pointers point into includes, which must outlive the graph.
    QMap<QString, QMap<QString, const Include*>> graph; // from -> to -> one include
    for (const Include& include : includes) {
        if (include.from != include.to && !graph[include.from].contains(include.to))
            graph[include.from].insert(include.to, &include);
    }
    QStringList loops;
    QMap<QString, int> state; // 0 unseen, 1 on the current path, 2 done
    QStringList path;
    std::function<void(const QString&)> visit = [&](const QString& folder) {
        state[folder] = 1;
        path.append(folder);
        const auto edges = graph.value(folder);
        for (auto it = edges.begin(); it != edges.end(); ++it) {
            const QString& next = it.key();
            // Reaching a folder that is still on the path closes a loop. The loop is the path from
            // that folder's place to the end, plus the folder again; for example, path [loopa,
            // loopb] and the edge loopb -> loopa give loopa -> loopb -> loopa.
            if (state.value(next) == 1) {
                const QStringList cycle = path.mid(path.indexOf(next)) << next;
                QStringList steps;
                for (int i = 0; i + 1 < cycle.size(); ++i) {
                    // Each neighbouring pair in the loop is an edge that was walked, so this
                    // lookup finds the include stored for it and adds no new entry.
                    const Include* step = graph[cycle[i]][cycle[i + 1]];
                    steps << QStringLiteral("src/%1 includes \"%2\"").arg(step->file, step->header);
                }
                loops << QStringLiteral("loop between folders: %1 (%2)")
                             .arg(cycle.join(QLatin1String("/ -> ")) + u'/', steps.join(QLatin1String("; ")));
            } else if (state.value(next) == 0) {
                visit(next);
            }
        }
        // Removing the folder from the path before marking it done keeps path equal to the chain
        // of folders in state 1.
        path.removeLast();
        state[folder] = 2;
    };
    // QMap gives its keys in sorted order, so the walks start from folders in name order. Folders
    // that only appear as targets are reached through the edges that lead to them.
    for (auto it = graph.keyBegin(); it != graph.keyEnd(); ++it) {
        if (state.value(*it) == 0)
            visit(*it);
    }
    return loops;
}

QStringList dependencyProblems(const QString& srcRoot, const DependencyTable& table)
{
    QStringList problems;
    const QList<Include> includes = readIncludes(srcRoot);
    QList<Include> kept;
    for (const Include& include : includes) {
        // An include from an unlisted folder is reported and left out of the loop search, so the
        // "extra/" test row yields only the message about the folder.
        if (!table.contains(include.from)) {
            problems << QStringLiteral("src/%1: folder %2/ is not in the table of folders")
                            .arg(include.file, include.from);
            continue;
        }
        // Includes within one folder need no table entry and are passed on; findLoops ignores
        // them.
        if (include.from == include.to) {
            kept.append(include);
            continue;
        }
        // A target folder missing from the table is reported, and the include is dropped.
        if (!table.contains(include.to)) {
            problems << QStringLiteral("src/%1 includes \"%2\": folder %3/ is not in the table of folders")
                            .arg(include.file, include.header, include.to);
            continue;
        }
        const QSet<QString> allowed = table.value(include.from);
        // A forbidden include is reported but still kept, so a loop that passes through it is
        // found as well.
        if (!allowed.contains(everyFolder) && !allowed.contains(include.to)) {
            problems << QStringLiteral("src/%1 includes \"%2\": %3/ may not include %4/")
                            .arg(include.file, include.header, include.from, include.to);
        }
        kept.append(include);
    }
    problems << findLoops(kept);
    return problems;
}

void writeFile(const QString& path, const QByteArray& content)
{
    // mkpath creates any missing parent folders. If the open fails, QVERIFY returns from this
    // helper only, after recording the failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestFolderDependencies : public QObject {
    Q_OBJECT

private slots:
    void sourcesFollowTheTable()
    {
        // The source root is the folder above the one that this environment variable names;
        // README.md and src/ are read from there.
        const QString sourceRoot = qEnvironmentVariable("CORVALDA_TEST_DATA") + QLatin1String("/..");
        QString error;
        const DependencyTable table = readTable(sourceRoot + QLatin1String("/README.md"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The bottom and the top of the table, so that a table read wrongly cannot pass.
        QCOMPARE(table.value(QStringLiteral("storage")), QSet<QString>());
        QCOMPARE(table.value(QStringLiteral("kit")), QSet<QString> { QStringLiteral("storage") });
        QVERIFY(table.value(QStringLiteral("app")).contains(everyFolder));

        const QStringList problems = dependencyProblems(sourceRoot + QLatin1String("/src"), table);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // The check itself, on small trees of files that break the rule in one way each.
    void catchesBrokenTrees_data()
    {
        // Each entry is split at its first pipe; section(u'|', 1) takes everything after it, so
        // the content may contain further pipes.
        QTest::addColumn<QStringList>("files"); // "path|content"
        QTest::addColumn<QString>("expected");

        QTest::newRow("upward include")
            << QStringList { QStringLiteral("kit/Look.cpp|#include \"app/Startup.h\"\n"),
                   QStringLiteral("app/Startup.h|#pragma once\n") }
            << QStringLiteral("src/kit/Look.cpp includes \"app/Startup.h\": kit/ may not include app/");
        QTest::newRow("sideways include between windows")
            << QStringList { QStringLiteral("editor/Biglietti.cpp|#include \"export/ExpBiglietti.h\"\n"),
                   QStringLiteral("export/ExpBiglietti.h|#pragma once\n") }
            << QStringLiteral("src/editor/Biglietti.cpp includes \"export/ExpBiglietti.h\": editor/ may not "
                              "include export/");
        // The table allows loopa and loopb to include each other, so the loop is the only problem.
        // B.h writes its include with spaces around #, which also checks the pattern in
        // readIncludes.
        QTest::newRow("loop through a table that allows it")
            << QStringList { QStringLiteral("loopa/A.cpp|#include \"loopb/B.h\"\n"),
                   QStringLiteral("loopb/B.h|  #  include \"loopa/A.h\"\n"),
                   QStringLiteral("loopa/A.h|#pragma once\n") }
            << QStringLiteral("loop between folders: loopa/ -> loopb/ -> loopa/ (src/loopa/A.cpp includes "
                              "\"loopb/B.h\"; src/loopb/B.h includes \"loopa/A.h\")");
        QTest::newRow("folder missing from the table")
            << QStringList { QStringLiteral("extra/Thing.cpp|#include \"storage/Text.h\"\n") }
            << QStringLiteral("src/extra/Thing.cpp: folder extra/ is not in the table of folders");
    }

    void catchesBrokenTrees()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const QString& entry : files)
            writeFile(dir.filePath(entry.section(u'|', 0, 0)), entry.section(u'|', 1).toUtf8());
        // A small table shaped like the README's table, plus the two loop folders.
        const DependencyTable table = {
            { QStringLiteral("storage"), {} },
            { QStringLiteral("kit"), { QStringLiteral("storage") } },
            { QStringLiteral("editor"), { QStringLiteral("storage"), QStringLiteral("kit") } },
            { QStringLiteral("export"), { QStringLiteral("storage"), QStringLiteral("kit") } },
            { QStringLiteral("summaries"), { QStringLiteral("storage"), QStringLiteral("kit") } },
            { QStringLiteral("loopa"), { QStringLiteral("loopb") } },
            { QStringLiteral("loopb"), { QStringLiteral("loopa") } },
            { QStringLiteral("app"), { everyFolder } },
        };
        const QStringList problems = dependencyProblems(dir.path(), table);
        QVERIFY2(problems.contains(expected), qPrintable(problems.join(u'\n')));
        // Exactly one problem per tree: each row breaks the rule in a single way.
        QCOMPARE(problems.size(), 1);
    }
};

// QTEST_GUILESS_MAIN starts a core application only; the check reads files and needs no widgets.
QTEST_GUILESS_MAIN(TestFolderDependencies)
#include "tst_folder_dependencies.moc"
