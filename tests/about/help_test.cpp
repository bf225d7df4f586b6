// help.htm explains every menu and item the window really has, each item
// in a row of its own with its shortcut and the name the headless runner
// knows it by.
#include "app/form1.h"
#include "platform/scriptedservices.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace {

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
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto m = row.globalMatch(html); m.hasNext();) {
        QStringList cells;
        const QString body = m.next().captured(1);
        for (auto c = cell.globalMatch(body); c.hasNext();)
            cells << QTextDocumentFragment::fromHtml(c.next().captured(1)).toPlainText().simplified();
        rows << cells.join(u'\t');
    }
    return rows;
}

} // namespace

TEST(HelpDocument, IsAWholeUtf8PageInRussian) {
    const QString html = helpSource();
    ASSERT_FALSE(html.isEmpty());
    EXPECT_FALSE(html.contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("lang=\"ru\"")));
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</html>")));
}

TEST(HelpDocument, ExplainsEveryMenuItemWithItsShortcut) {
    const QStringList rows = helpRows(helpSource());
    ASSERT_FALSE(rows.isEmpty());
    const QString plain = QTextDocumentFragment::fromHtml(helpSource()).toPlainText().simplified();

    ScriptedServices ui;
    Form1 window(ui);
    int checked = 0;
    for (const Command& c : window.commands()) {
        if (c.parent == QStringLiteral("toolbar") || c.name == QStringLiteral("popup") ||
            c.parent == QStringLiteral("popup"))
            continue;
        SCOPED_TRACE(c.name.toStdString());
        if (c.submenu) {
            EXPECT_TRUE(plain.contains(c.caption)) << "menu " << c.caption.toStdString();
            continue;
        }
        const QString key = c.shortcut.toString(QKeySequence::PortableText);
        bool found = false;
        for (const QString& r : rows) {
            const QStringList cells = r.split(u'\t');
            if (!cells.isEmpty() && cells.first() == c.caption && cells.contains(c.name) &&
                (key.isEmpty() || cells.contains(key))) {
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << "no row for «" << c.caption.toStdString() << "» named "
                           << c.name.toStdString() << (key.isEmpty() ? "" : " with ")
                           << key.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}
