/*
 * Walks an XML part token by token while counting the open elements, and reads lengths with units.
 * next() drives it all: it moves the reader, keeps the depth that skip() relies on, and records
 * the first error, after which it returns false for good. The attribute lookups look at the token
 * next() stopped on.
 */
#include "office/xml.h"

namespace office {

bool XmlStream::next() {
    if (!error_.isEmpty())
        return false;
    for (;;) {
        type_ = r_.readNext();
        switch (type_) {
        case QXmlStreamReader::StartElement:
            // The depth already counts an element at its start token and no longer counts it at
            // its end token.
            if (++depth_ > limits::kMaxDepth) {
                error_ = QStringLiteral("элементы XML вложены слишком глубоко");
                return false;
            }
            return true;
        case QXmlStreamReader::EndElement:
            --depth_;
            return true;
        case QXmlStreamReader::Characters:
            return true;
        case QXmlStreamReader::DTD:
            error_ = QStringLiteral("часть документа объявляет DTD и сущности, это не принимается");
            return false;
        case QXmlStreamReader::EndDocument:
            return false;
        case QXmlStreamReader::Invalid:
            error_ = QStringLiteral("ошибка XML в строке %1: %2")
                         .arg(r_.lineNumber())
                         .arg(r_.errorString());
            return false;
        default:
            break; // comments, processing instructions, the declaration
        }
    }
}

QStringView XmlStream::attr(QStringView localName) const {
    const QXmlStreamAttributes& a = r_.attributes();
    for (const QXmlStreamAttribute& at : a)
        if (at.name() == localName)
            return at.value();
    return {};
}

// Tells an absent attribute from one with an empty value; attr() gives an empty view for both.
bool XmlStream::hasAttr(QStringView localName) const {
    for (const QXmlStreamAttribute& at : r_.attributes())
        if (at.name() == localName)
            return true;
    return false;
}

void XmlStream::skip() {
    // Call this on a start token only. For an element at depth 3 the target is 2: a child's end
    // returns to 3, its own end reaches 2 and stops the loop, as does an error.
    const int until = depth_ - 1;
    while (depth_ > until && next()) {
    }
}

// An inch is 1440 twips and a point 20, so "2.5cm" gives 1417 and "12pt" or a bare "12" gives 240.
int lengthToTwips(QStringView v) {
    v = v.trimmed();
    qsizetype i = 0;
    while (i < v.size() && (v[i].isDigit() || v[i] == u'.' || v[i] == u'-' || v[i] == u'+'))
        ++i;
    bool ok = false;
    const double n = v.left(i).toDouble(&ok);
    if (!ok)
        return 0;
    const QStringView unit = v.mid(i).trimmed();
    double twips = 0;
    if (unit == u"cm")
        twips = n * 1440 / 2.54;
    else if (unit == u"mm")
        twips = n * 144 / 2.54;
    else if (unit == u"in")
        twips = n * 1440;
    else if (unit == u"pt" || unit.isEmpty())
        twips = n * 20;
    else if (unit == u"pc")
        twips = n * 240;
    else if (unit == u"px")
        twips = n * 15;
    else
        return 0;
    // Bounded before rounding, so that a huge length still fits an int.
    return qRound(qBound(-1e6, twips, 1e6));
}

} // namespace office
