// Documents saved by our writer, opened by LibreOffice and converted to
// text and to HTML: the text and the formatting must come out the other end.
#include "rtfcompare.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

// Saves the document with our writer and has LibreOffice convert it; the
// converted file's contents, or a failure saying why there are none.
QByteArray convertWithLibreOffice(const QTextDocument& doc, const QString& filter,
                                  const QString& ext) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice not found: install libreoffice-writer-nogui";
        return {};
    }
    QTemporaryDir dir;
    QFile rtf(dir.filePath(QStringLiteral("doc.rtf")));
    if (!rtf.open(QIODevice::WriteOnly) || rtf.write(rtf::write(doc)) < 0) {
        ADD_FAILURE() << "cannot write " << rtf.fileName().toStdString();
        return {};
    }
    rtf.close();
    // A profile of its own, so that runs in parallel do not share one.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(soffice, {"-env:UserInstallation=" + profile, QStringLiteral("--headless"),
                      QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                      dir.path(), rtf.fileName()});
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "soffice did not finish in 5 minutes";
        return {};
    }
    QFile out(dir.filePath("doc." + ext));
    if (p.exitCode() != 0 || !out.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "soffice failed (" << p.exitCode() << "): " << p.readAll().toStdString();
        return {};
    }
    return out.readAll();
}

TEST(LibreOffice, KeepsTheText) {
    auto doc = richDocument();
    QString text =
        QString::fromUtf8(convertWithLibreOffice(*doc, "txt:Text (encoded):UTF8", "txt"));
    ASSERT_FALSE(text.isEmpty());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.remove('\r');
    QStringList lines = text.split('\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const QStringList expected = plainText(*doc).split('\n');
    ASSERT_EQ(lines.size(), expected.size()) << text.toStdString();
    int block = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++block) {
        const QString& line = lines[block];
        if (b.textList()) // LibreOffice writes the marker before the text
            EXPECT_TRUE(line.endsWith(expected[block]) && line.size() > expected[block].size())
                << line.toStdString();
        else
            EXPECT_EQ(line, expected[block]);
    }
}

TEST(LibreOffice, KeepsTheFormatting) {
    auto doc = richDocument();
    const QString html =
        QString::fromUtf8(convertWithLibreOffice(*doc, "html:HTML (StarWriter)", "html"));
    ASSERT_FALSE(html.isEmpty());
    // Qt reads most of LibreOffice's HTML back; strike-through and inch
    // margins it does not, so those are looked for in the markup itself.
    QTextDocument back;
    back.setHtml(html);

    struct Run {
        const char* text;
        const char* facts; // describe()'s attributes of the run
    };
    const Run runs[] = {
        {"Обычный", " font=Liberation Serif pt=12"},
        {"жирный", " b font=Liberation Serif pt=12"},
        {"курсив", " i font=Liberation Serif pt=12"},
        {"underline", " u font=Liberation Serif pt=12"},
        {"красный", " fg=#c00000 font=Liberation Serif pt=12"},
        {"фон", " bg=#ffff00 font=Liberation Serif pt=12"},
        // LibreOffice's HTML export writes sizes in whole points.
        {"10.5pt Mono", " font=Liberation Mono pt=10"},
        {"по ширине с отступами", " font=Liberation Serif pt=20"},
        {"пункт один", " font=Liberation Serif pt=12"},
    };
    for (const Run& r : runs) {
        const QTextCursor found = back.find(u8(r.text));
        ASSERT_FALSE(found.isNull()) << r.text;
        QTextDocument one;
        QTextCursor(&one).insertText(u8(r.text), found.charFormat());
        const QString line = describe(one).section('\n', 1, 1);
        EXPECT_EQ(line, "  [" + u8(r.text) + "]" + u8(r.facts));
    }
    auto align = [&](const char* text) {
        return alignName(back.find(u8(text)).block().blockFormat().alignment());
    };
    EXPECT_EQ(align("Обычный"), "left");
    EXPECT_EQ(align("красный"), "center");
    EXPECT_EQ(align("справа"), "right");
    EXPECT_EQ(align("по ширине"), "justify");
    const QTextList* bullets = back.find(u8("пункт два")).block().textList();
    ASSERT_TRUE(bullets);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(bullets->count(), 2);
    const QTextList* numbers = back.find(u8("второй")).block().textList();
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(numbers->count(), 2);

    // LibreOffice wraps its lines; one blank stands for any run of them.
    const QString flat = html.simplified();
    EXPECT_TRUE(flat.contains(QRegularExpression(u8("<strike>(<[^>]*>| )*зачёркнутый"))));
    // The paragraph tag before a text, where LibreOffice puts the indents.
    auto paragraphStyle = [&](const char* text) {
        const qsizetype at = flat.indexOf(u8(text));
        return at < 0 ? QString() : flat.left(at).section(QStringLiteral("<p"), -1);
    };
    EXPECT_TRUE(paragraphStyle("справа").contains("margin-right: 0.5in"));
    EXPECT_TRUE(paragraphStyle("по ширине").contains("margin-left: 1in"));
    EXPECT_TRUE(paragraphStyle("по ширине").contains("text-indent: -0.25in"));
    EXPECT_TRUE(html.contains(u8("α€😀")));
}

} // namespace
