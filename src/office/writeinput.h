#pragma once
// What the writers take from a QTextDocument: each block as runs of one
// character format, a list item's label written out as text first.
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;

namespace office {

struct OutRun {
    QString text;
    QString family; // the family in force, the document's when the run names none
    double points = 12;
    QTextCharFormat format;
};

std::vector<OutRun> blockRuns(const QTextBlock& block, const QTextDocument& doc);

// "RRGGBB" of a brush's colour, empty when the format sets none.
QString foregroundHex(const QTextCharFormat& f);
QString backgroundHex(const QTextCharFormat& f);

} // namespace office
