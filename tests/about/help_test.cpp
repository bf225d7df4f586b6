// help.htm explains every menu and item the window really has, each item
// in a row of its own with its shortcut and the name the headless runner
// knows it by.
#include "about/links.h"
#include "app/form1.h"
#include "platform/scriptedservices.h"
#include "qtprinters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

// An unreadable file gives an empty string, not an error, so callers must check for emptiness or
// for missing rows themselves.
QString helpSource() {
    QFile f(QStringLiteral(QUILLET_SOURCE_DIR "/data/help.htm"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The rows of the help's tables as plain text, one string per row, cells
// separated by a tab.
QStringList helpRows(const QString& html) {
    QStringList rows;
    // The lazy group stops at the first closing tag, so a row ends where it should only while
    // tables are not nested. The option lets a row run over several source lines.
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    // This pattern would also match a thead tag, so it is applied only to the inside of a row,
    // never to the whole page.
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto m = row.globalMatch(html); m.hasNext();) {
        QStringList cells;
        const QString body = m.next().captured(1);
        // Parsing the cell as HTML drops inner tags and decodes entities. Simplifying then turns
        // tabs and line breaks into single blanks, so a tab in the result can only be a cell
        // separator: cells "a" and "b" become "a\tb", which callers split again.
        for (auto c = cell.globalMatch(body); c.hasNext();)
            cells
                << QTextDocumentFragment::fromHtml(c.next().captured(1)).toPlainText().simplified();
        rows << cells.join(u'\t');
    }
    return rows;
}

} // namespace

TEST(HelpDocument, IsAWholeUtf8PageInRussian) {
    const QString html = helpSource();
    ASSERT_FALSE(html.isEmpty());
    // Decoding puts this character in place of bytes that are not valid UTF-8, so a page saved in
    // another encoding fails here.
    EXPECT_FALSE(html.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("lang=\"ru\"")));
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</html>")));
}

TEST(HelpDocument, ExplainsEveryMenuItemWithItsShortcut) {
    const QStringList rows = helpRows(helpSource());
    ASSERT_FALSE(rows.isEmpty());
    // The whole page as one line of text, so that a menu caption broken across source lines is
    // still found.
    const QString plain = QTextDocumentFragment::fromHtml(helpSource()).toPlainText().simplified();

    ScriptedServices ui;
    Form1 window(ui);
    int checked = 0;
    for (const Command& c : window.commands()) {
        if (c.parent == QStringLiteral("toolbar") || c.name == QStringLiteral("popup") ||
            c.parent == QStringLiteral("popup"))
            continue;
        SCOPED_TRACE(c.name.toStdString());
        // A submenu needs no row of its own; its caption may stand anywhere in the page.
        if (c.submenu) {
            EXPECT_TRUE(plain.contains(c.caption)) << "menu " << c.caption.toStdString();
            continue;
        }
        // The portable form does not depend on the interface language or the platform, so the page
        // can be compared with it literally.
        const QString key = c.shortcut.toString(QKeySequence::PortableText);
        bool found = false;
        for (const QString& r : rows) {
            const QStringList cells = r.split(u'\t');
            // Caption, shortcut ("—" for none), name, what it does.
            if (cells.size() >= 3 && cells[0] == c.caption && cells[2] == c.name &&
                cells[1] == (key.isEmpty() ? QStringLiteral("—") : key)) {
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "no row for «" << c.caption.toStdString() << "» named "
                           << c.name.toStdString() << (key.isEmpty() ? "" : " with ")
                           << key.toStdString();
        ++checked;
    }
    // Guards against a loop that skipped nearly every command and so passed without testing
    // anything.
    EXPECT_GT(checked, 10);
}

// The rows of the constants, densities and melting points give the very
// text the item puts into the document.
TEST(HelpDocument, FixedInsertRowsShowWhatTheItemsInsert) {
    const QStringList rows = helpRows(helpSource());
    ScriptedServices ui;
    Form1 window(ui);
    int checked = 0;
    for (const Command& c : window.commands()) {
        if (c.parent != QStringLiteral("pastes") && c.parent != QStringLiteral("pastegust") &&
            c.parent != QStringLiteral("pastetemp"))
            continue;
        // Emptied before each command, so that the text read afterwards is this item's insert
        // alone and not the sum of those before it.
        window.tb().setText(QString());
        ASSERT_TRUE(window.runCommand(c.name)) << c.name.toStdString();
        const QString inserted = window.tb().text();
        bool found = false;
        for (const QString& r : rows) {
            const QStringList cells = r.split(u'\t');
            // The fourth cell was simplified by helpRows while the insert is compared raw, so an
            // insert with a line break, doubled blanks or blanks at its ends would not match.
            if (cells.size() == 4 && cells[2] == c.name) {
                EXPECT_EQ(cells[3], inserted) << c.name.toStdString();
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.name.toStdString();
        ++checked;
    }
    // An exact count: adding or removing an item in these three menus means changing this number
    // too.
    EXPECT_EQ(checked, 29);
}

TEST(HelpDocument, ExplainsEveryBarControlByItsTooltip) {
    QStringList firstCells;
    for (const QString& r : helpRows(helpSource()))
        firstCells << r.split(u'\t').first();
    ScriptedServices ui;
    Form1 window(ui);
    int checked = 0;
    for (const Command& c : window.commands()) {
        if (c.parent != QStringLiteral("toolbar") || c.tooltip.isEmpty())
            continue;
        // The list is searched for a whole cell equal to the tooltip; a cell that merely contains
        // it does not count.
        EXPECT_TRUE(firstCells.contains(c.tooltip))
            << c.name.toStdString() << ": no row for «" << c.tooltip.toStdString() << "»";
        ++checked;
    }
    EXPECT_GE(checked, 22);
}

// The Help menu through the headless runner of the real program: help.htm
// is found beside it in the build folder, and every launch goes to the
// desktop's launcher with no box of ours.
TEST(HelpRunner, HelpMenuOpensItsTargetsThroughTheLauncher) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Must come before the start, since the environment is handed over when the process is
    // launched.
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLET_BINARY_DIR "/quillet"),
            {QStringLiteral("--run"), QStringLiteral("helpdoc"), QStringLiteral("--run"),
             QStringLiteral("helpsite"), QStringLiteral("--run"), QStringLiteral("helpmail"),
             QStringLiteral("--run"), QStringLiteral("helpabout"), QStringLiteral("--run"),
             QStringLiteral("helpabout"), QStringLiteral("--json")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Ends the child's standard input, so a read from it meets end of file instead of waiting.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Output that is not valid JSON gives an empty object here. The check for boxes would then
    // pass, and the count of launches is what fails.
    const QJsonObject out = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    EXPECT_TRUE(out.value(QStringLiteral("boxes")).toArray().isEmpty());
    const QJsonArray launches = out.value(QStringLiteral("launches")).toArray();
    // Five commands run but three launches are expected, so neither run of helpabout may add one.
    // Stopping here also keeps the indexes below in range.
    ASSERT_EQ(launches.size(), 3);
    // In the order of the --run arguments: helpdoc, helpsite, helpmail.
    const QString targets[] = {QStringLiteral(QUILLET_BINARY_DIR "/help.htm"), about::webAddress(),
                               about::mailLink()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(launches[i].toObject().value(QStringLiteral("kind")).toString(),
                  QStringLiteral("shell"));
        EXPECT_EQ(launches[i].toObject().value(QStringLiteral("target")).toString(), targets[i]);
    }
    EXPECT_TRUE(QFile::exists(targets[0]));
}
