/*
 * Builds QTextDocuments for tests and turns them into strings that can be compared. readDoc()
 * fills a fresh document from RTF bytes, richDocument() writes one by hand through a cursor, and
 * describe() flattens either into lines of paragraph and run formatting. describe() leans on
 * alignName() and family() to bring formats down to one plain name. The functions share no state,
 * and the caller owns a returned document through its unique_ptr.
 */
#pragma once
// Helpers for the RTF tests: a document's text and formatting, flattened so
// two documents can be compared and a difference shown.
#include "rtf/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "rtf/units.h"

#include <memory>

#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace rtftest {

// The document comes back whatever the read reported, so a test that cares about the outcome must
// pass result; null means it is dropped.
inline std::unique_ptr<QTextDocument> readDoc(QByteArrayView data,
                                              rtf::ReadResult* result = nullptr) {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    const rtf::ReadResult r = rtf::read(data, c);
    if (result)
        *result = r;
    return doc;
}

// The text exactly as held: toPlainText() would turn no-break spaces into spaces.
inline QString plainText(const QTextDocument& doc) {
    // Raw text ends paragraphs with U+2029, changed here to a newline. A line break within a
    // paragraph, U+2028, is left alone and so stays distinct.
    return doc.toRawText().replace(QChar::ParagraphSeparator, QChar(u'\n'));
}

inline QString family(const QTextCharFormat& f) {
    const QStringList l = f.fontFamilies().toStringList();
    // Falls back to the single-family property when the list is empty. Only the first family
    // counts, so differing fallback fonts go unnoticed.
    return l.isEmpty() ? f.stringProperty(QTextFormat::FontFamily) : l.first();
}

inline QString alignName(Qt::Alignment a) {
    // Drops the vertical bits. No horizontal flag at all ends up as "left", the same as AlignLeft.
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify)
        return "justify";
    if (a & Qt::AlignHCenter)
        return "center";
    if (a & Qt::AlignRight)
        return "right";
    return "left";
}

// One line per paragraph and one per run: everything the document control
// shows of a document, in a form that diffs well.
inline QString describe(const QTextDocument& doc) {
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        out += QStringLiteral("P %1 li=%2 ri=%3 fi=%4")
                   .arg(alignName(bf.alignment()))
                   .arg(bf.leftMargin())
                   .arg(bf.rightMargin())
                   .arg(bf.textIndent());
        // The style is printed as Qt's enum number: the lists in richDocument() give list=-1/1 for
        // ListDisc and list=-4/2 for ListDecimal. Two neighbouring lists of equal format look like
        // one here.
        if (const QTextList* l = b.textList())
            out += QStringLiteral(" list=%1/%2")
                       .arg(int(l->format().style()))
                       .arg(l->format().indent());
        out += '\n';
        // Qt's iterator joins neighbouring text of the same format, so the output does not depend
        // on how many inserts made it. An empty paragraph gives just its P line.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            out += QStringLiteral("  [%1]").arg(fr.text());
            if (f.fontWeight() >= QFont::DemiBold)
                out += " b";
            if (f.fontItalic())
                out += " i";
            if (f.fontUnderline())
                out += " u";
            if (f.fontStrikeOut())
                out += " s";
            if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                out += " sup";
            else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
                out += " sub";
            // NoBrush means no colour was set, so explicit black prints fg=#000000 and differs
            // from unset. name() leaves out alpha.
            if (f.foreground().style() != Qt::NoBrush)
                out += " fg=" + f.foreground().color().name();
            if (f.background().style() != Qt::NoBrush)
                out += " bg=" + f.background().color().name();
            if (!family(f).isEmpty())
                out += " font=" + family(f);
            if (f.fontPointSize() > 0)
                out += QStringLiteral(" pt=%1").arg(f.fontPointSize());
            out += '\n';
        }
    }
    return out;
}

// A document with everything the control can show.
inline std::unique_ptr<QTextDocument> richDocument() {
    auto doc = std::make_unique<QTextDocument>();
    QTextCursor c(doc.get());
    // Starts from a new format, so nothing leaks from the previous run; setup comes after the
    // defaults and can override them, as the 10.5pt run does.
    auto run = [&](const QString& text, auto&& setup) {
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Liberation Serif")});
        f.setFontPointSize(12);
        setup(f);
        c.insertText(text, f);
    };
    // Indents are in twips. setBlockFormat() replaces the whole format, which clears what
    // insertBlock() copied from the paragraph before, list membership included. Call it before
    // createList(), or it would take the paragraph out of the new list.
    auto para = [&](Qt::Alignment a, int li = 0, int ri = 0, int fi = 0) {
        QTextBlockFormat b;
        b.setAlignment(a);
        b.setLeftMargin(units::twipsToMargin(li));
        b.setRightMargin(units::twipsToMargin(ri));
        b.setTextIndent(units::twipsToMargin(fi));
        c.setBlockFormat(b);
    };
    para(Qt::AlignLeft);
    run(QString::fromUtf8("Обычный "), [](QTextCharFormat&) {});
    run(QString::fromUtf8("жирный"), [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    run(QString::fromUtf8(" курсив"), [](QTextCharFormat& f) { f.setFontItalic(true); });
    run(" underline", [](QTextCharFormat& f) { f.setFontUnderline(true); });
    run(QString::fromUtf8(" зачёркнутый"), [](QTextCharFormat& f) { f.setFontStrikeOut(true); });
    c.insertBlock();
    para(Qt::AlignHCenter);
    run(QString::fromUtf8("красный"),
        [](QTextCharFormat& f) { f.setForeground(QColor("#c00000")); });
    run(QString::fromUtf8(" фон"), [](QTextCharFormat& f) { f.setBackground(QColor("#ffff00")); });
    run(" 10.5pt Mono", [](QTextCharFormat& f) {
        f.setFontPointSize(10.5);
        f.setFontFamilies({QStringLiteral("Liberation Mono")});
    });
    c.insertBlock();
    para(Qt::AlignRight, 0, 720);
    // Covers characters beyond Latin, an emoji that takes two UTF-16 units, RTF's own syntax
    // characters and a tab.
    run(QString::fromUtf8("справа α€😀 \\{}\ttab"), [](QTextCharFormat&) {});
    c.insertBlock();
    // A hanging indent: the body starts at 1440 twips and the first line at 1440 - 360 = 1080.
    para(Qt::AlignJustify, 1440, 0, -360);
    run(QString::fromUtf8("по ширине с отступами"),
        [](QTextCharFormat& f) { f.setFontPointSize(20); });
    c.insertBlock();
    para(Qt::AlignLeft);
    c.insertBlock();
    para(Qt::AlignLeft);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    c.createList(bullets);
    run(QString::fromUtf8("пункт один"), [](QTextCharFormat&) {});
    // No para() here: the new block inherits the format and so becomes the second item of the same
    // list.
    c.insertBlock();
    run(QString::fromUtf8("пункт два"), [](QTextCharFormat&) {});
    c.insertBlock();
    para(Qt::AlignLeft);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    c.createList(numbers);
    run(QString::fromUtf8("первый"), [](QTextCharFormat&) {});
    c.insertBlock();
    run(QString::fromUtf8("второй"), [](QTextCharFormat&) {});
    c.insertBlock();
    para(Qt::AlignLeft);
    c.insertBlock(); // ends with an empty paragraph
    para(Qt::AlignLeft);
    return doc;
}

} // namespace rtftest
