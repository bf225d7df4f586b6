#pragma once
// Reading one XML part as a stream. A part may be hundreds of megabytes on
// one line, so it is never built into a tree; the readers walk its tokens.
// Document type declarations are refused outright: packages never carry
// them, and they are the door to entity expansion (the "billion laughs").
#include "office/limits.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

namespace office {

class XmlStream {
public:
    explicit XmlStream(const QByteArray& data) : r_(data) {}

    // The next start or end element or run of characters; false at the end
    // of the part or on an error (then error() says why).
    bool next();
    bool isStart() const { return type_ == QXmlStreamReader::StartElement; }
    bool isEnd() const { return type_ == QXmlStreamReader::EndElement; }
    bool isText() const { return type_ == QXmlStreamReader::Characters; }
    QStringView name() const { return r_.name(); }
    QStringView text() const { return r_.text(); }
    // An attribute by its local name, whatever its namespace.
    QStringView attr(QStringView localName) const;
    bool hasAttr(QStringView localName) const;
    // Skips to the end of the element just started.
    void skip();
    int depth() const { return depth_; }
    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    QXmlStreamReader r_;
    QXmlStreamReader::TokenType type_ = QXmlStreamReader::NoToken;
    int depth_ = 0;
    QString error_;
};

// Lengths as ODF and DrawingML write them ("2.5cm", "12pt", "0.5in") in
// twips; 0 for what cannot be read.
int lengthToTwips(QStringView value);

} // namespace office
