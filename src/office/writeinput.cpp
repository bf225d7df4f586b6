/*
 * Breaks a text block into runs ready for a writer and turns brush colours into hex text.
 * blockRuns() puts a list label, if there is one, ahead of the block's fragments and passes both
 * through the same lambda, which settles family and size and joins neighbours of equal format.
 * Nothing is kept between calls.
 */
#include "office/writeinput.h"

#include "office/labels.h"

#include <QTextDocument>
#include <QTextList>

namespace office {
namespace {

// Each channel takes two digits, padded with a zero, so (255, 128, 0) gives "FF8000". Alpha is
// dropped.
QString hex(const QColor& c) {
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

QString foregroundHex(const QTextCharFormat& f) {
    if (!f.hasProperty(QTextFormat::ForegroundBrush) || f.foreground().style() == Qt::NoBrush)
        return {};
    return hex(f.foreground().color());
}

QString backgroundHex(const QTextCharFormat& f) {
    if (!f.hasProperty(QTextFormat::BackgroundBrush) || f.background().style() == Qt::NoBrush)
        return {};
    return hex(f.background().color());
}

std::vector<OutRun> blockRuns(const QTextBlock& block, const QTextDocument& doc) {
    std::vector<OutRun> out;
    const QFont base = doc.defaultFont();
    auto add = [&](const QString& text, const QTextCharFormat& f) {
        OutRun r;
        r.text = text;
        r.format = f;
        const QStringList families = f.fontFamilies().toStringList();
        r.family = families.isEmpty() ? base.family() : families.front();
        r.points = f.fontPointSize() > 0 ? f.fontPointSize() : base.pointSizeF();
        if (r.points <= 0)
            r.points = 12;
        // Family and size follow from the format and the document's font alone, so runs of equal
        // format can share the first one's values.
        if (!out.empty() && out.back().format == f)
            out.back().text += text;
        else
            out.push_back(std::move(r));
    };
    // A list's label as a word processor shows it, which the file then
    // holds as text: reading the file back gives the same document.
    if (QTextList* list = block.textList()) {
        QString label = list->itemText(block);
        if (label.isEmpty())
            label = formatNumber(1, NumberStyle::Bullet);
        // The label takes the look of the item's first fragment; an empty item has none and lends
        // its block format.
        QTextCharFormat f = block.charFormat();
        if (block.begin() != block.end())
            f = block.begin().fragment().charFormat();
        // Otherwise an item that opens with a superscript would raise its label too.
        f.clearProperty(QTextFormat::TextVerticalAlignment);
        add(label + u'\t', f);
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (frag.isValid())
            add(frag.text(), frag.charFormat());
    }
    return out;
}

} // namespace office
