#pragma once
// The two package readers, behind office::read().
#include "office/flow.h"
#include "office/office.h"
#include "office/package.h"
#include "text/result.h"

namespace office::detail {

// What a reader met that the document does not show or a save would not
// keep.
struct Found {
    int objects = 0; // pictures, charts, equations, comments
    bool pictures = false;
    bool tables = false;
    bool comments = false;
    bool changes = false;
    bool headers = false;
};

Result<> readDocx(Package& pkg, const ReadOptions& options, Flow& body, Flow& notes, Found& found);
Result<> readOdt(Package& pkg, const ReadOptions& options, Flow& body, Flow& notes, Found& found);

// A note's paragraphs at the end: its number, superscript, then a space and
// its text, as the RTF reader writes notes.
void appendNote(Flow& notes, std::vector<Paragraph> paras, const QString& number);
// A note's mark: footnotes 1, 2, 3; endnotes i, ii, iii.
QString noteMark(int number, bool endnote);

} // namespace office::detail
