/*
 * Builds a small styled QTextDocument and checks a second document against it. fill() writes
 * through one cursor, block by block, and expects an empty document. expectSameDocument() goes
 * from coarse to fine: the whole text, then the blocks in step, then the characters by position.
 * The later stages lean on the first, because equal text is what makes blocks and positions
 * correspond. The order of its arguments matters: the first document is the source, whose default
 * font stands in for a missing size.
 */
#pragma once
// A document with every kind of formatting the document control holds, and
// the comparison of two documents as the control reads them.
#include "rtf/units.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace testdoc {

// A document with every kind of formatting the control holds.
inline void fill(QTextDocument& doc) {
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(18);
    bold.setFontFamilies({QStringLiteral("DejaVu Serif")});
    c.insertText(QStringLiteral("Заголовок & <разметка>"), bold);
    QTextBlockFormat indented;
    indented.setLeftMargin(units::twipsToMargin(720));
    indented.setRightMargin(units::twipsToMargin(360));
    // A negative first-line indent hangs: the first line starts 240 twips left of the 720 margin,
    // at 480.
    indented.setTextIndent(units::twipsToMargin(-240));
    indented.setAlignment(Qt::AlignJustify);
    QTextCharFormat plain;
    plain.setFontPointSize(11);
    c.insertBlock(indented, plain);
    c.insertText(QStringLiteral("  two  blanks\tand a tab "), plain);
    QTextCharFormat f = plain;
    f.setFontItalic(true);
    f.setFontUnderline(true);
    f.setForeground(QColor(0x12, 0x34, 0x56));
    c.insertText(QStringLiteral("italic"), f);
    f = plain;
    f.setFontStrikeOut(true);
    f.setBackground(QColor(255, 255, 0));
    c.insertText(QStringLiteral("struck"), f);
    f = plain;
    f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(QStringLiteral("sup"), f);
    f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText(QStringLiteral("sub"), f);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, plain);
    // The right-aligned block just inserted gets no text, so the document also holds an empty
    // paragraph with an alignment of its own.
    c.insertBlock(QTextBlockFormat(), plain);
    c.insertText(QStringLiteral("emoji \U0001F600 and \u00A0nbsp"), plain);
}

// The same text, and at every character the formatting the control reads.
inline void expectSameDocument(const QTextDocument& a, const QTextDocument& b) {
    // Different text ends the comparison here, but only this function returns: the calling test
    // runs on.
    ASSERT_EQ(a.toPlainText(), b.toPlainText());
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid() && y.isValid();
         x = x.next(), y = y.next()) {
        const QTextBlockFormat fx = x.blockFormat(), fy = y.blockFormat();
        EXPECT_EQ(fx.alignment() & Qt::AlignHorizontal_Mask,
                  fy.alignment() & Qt::AlignHorizontal_Mask)
            << x.text().toStdString();
        EXPECT_EQ(units::marginToTwips(fx.leftMargin()), units::marginToTwips(fy.leftMargin()));
        EXPECT_EQ(units::marginToTwips(fx.rightMargin()), units::marginToTwips(fy.rightMargin()));
        EXPECT_EQ(units::marginToTwips(fx.textIndent()), units::marginToTwips(fy.textIndent()));
    }
    QTextCursor ca(const_cast<QTextDocument*>(&a)), cb(const_cast<QTextDocument*>(&b));
    const double base = a.defaultFont().pointSizeF();
    // charFormat() describes the character before the cursor, so position 1 stands for the first
    // character.
    for (int pos = 1; pos < a.characterCount(); ++pos) {
        ca.setPosition(pos);
        cb.setPosition(pos);
        if (ca.atBlockStart())
            continue;
        const QTextCharFormat x = ca.charFormat(), y = cb.charFormat();
        SCOPED_TRACE(pos);
        // Weights are compared only as bold or not, with DemiBold as the border.
        EXPECT_EQ(x.fontWeight() >= QFont::DemiBold, y.fontWeight() >= QFont::DemiBold);
        EXPECT_EQ(x.fontItalic(), y.fontItalic());
        EXPECT_EQ(x.fontUnderline(), y.fontUnderline());
        EXPECT_EQ(x.fontStrikeOut(), y.fontStrikeOut());
        // A run without a size in a counts as a's default size, while b has to state one.
        EXPECT_EQ(x.fontPointSize() > 0 ? x.fontPointSize() : base, y.fontPointSize());
        EXPECT_EQ(x.verticalAlignment(), y.verticalAlignment());
        EXPECT_EQ(x.foreground().color(), y.foreground().color());
        // Only the presence of a background is compared, not its colour.
        EXPECT_EQ(x.hasProperty(QTextFormat::BackgroundBrush),
                  y.hasProperty(QTextFormat::BackgroundBrush));
        if (!x.fontFamilies().toStringList().isEmpty()) {
            EXPECT_EQ(x.fontFamilies(), y.fontFamilies());
        }
    }
}

} // namespace testdoc
