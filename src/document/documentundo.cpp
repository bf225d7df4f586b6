// The one-level undo without a round trip through RTF.
//
// The document keeps Qt's record of its edits. Taking the snapshot clears
// that record, so that taking every edit back (undoAll) is the snapshot
// again: Undo after typing costs what the typing did, whatever the size of
// the document. What Undo replaces is kept as a DocumentImage, a copy of
// the text and the formats, and Redo rebuilds the document from it: Redo
// may follow other edits, which Qt's own redo record would not survive.
//
// Replacing the whole document (a new text, a file read, a text tool)
// clears the record; just before, the snapshot is copied out as an image,
// and an Undo then rebuilds the document from it.
#include "document/documentcontrol.h"

#include <QHash>
#include <QMap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QVariant>

#include <algorithm>
#include <utility>

// The document's text, as Qt holds it (paragraphs apart by U+2029, so an
// index into it is a document position), and its formats: a run for each
// stretch of one character format, and for each paragraph its formats and
// its place in a list.
struct DocumentImage {
    QString text;
    int characters = 0; // the document's characterCount()
    struct Run {
        int end; // document position where it stops
        int format;
    };
    struct Block {
        int format;
        int charFormat;
        int list = -1; // into lists, or none
    };
    QList<Run> runs;
    QList<Block> blocks;
    QList<QTextCharFormat> charFormats;
    QList<QTextBlockFormat> blockFormats;
    QList<QTextListFormat> lists;
};

namespace {

// A format without the number that ties it to an object (a list) of its
// own document.
template <class Format> Format alone(Format f) {
    f.clearProperty(QTextFormat::ObjectIndex);
    return f;
}

std::shared_ptr<const DocumentImage> imageOf(const QTextDocument& doc) {
    auto image = std::make_shared<DocumentImage>();
    image->text = doc.toRawText();
    image->characters = doc.characterCount();
    QHash<int, int> charIndex;
    QHash<int, std::pair<int, int>> blockIndex; // the format's index here, and its list
    QHash<const QTextList*, int> listIndex;
    auto charFormat = [&](int index) {
        auto it = charIndex.find(index);
        if (it == charIndex.end()) {
            it = charIndex.insert(index, int(image->charFormats.size()));
            image->charFormats << doc.allFormats().at(index).toCharFormat();
        }
        return *it;
    };
    image->blocks.reserve(doc.blockCount());
    // Positions are counted along, not asked of the document, which finds
    // each in its tree.
    int start = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        DocumentImage::Block block{0, charFormat(b.charFormatIndex())};
        // A paragraph's list is named in its format, so paragraphs of one
        // format are in one list (or none): both are looked up once.
        auto bi = blockIndex.find(b.blockFormatIndex());
        if (bi == blockIndex.end()) {
            int list = -1;
            if (const QTextList* l = b.textList()) {
                auto li = listIndex.find(l);
                if (li == listIndex.end()) {
                    li = listIndex.insert(l, int(image->lists.size()));
                    image->lists << alone(l->format());
                }
                list = *li;
            }
            bi = blockIndex.insert(b.blockFormatIndex(), {int(image->blockFormats.size()), list});
            image->blockFormats << alone(b.blockFormat());
        }
        block.format = bi->first;
        block.list = bi->second;
        image->blocks << block;
        int end = start;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int format = charFormat(f.charFormatIndex());
            end += f.length();
            if (!image->runs.isEmpty() && image->runs.last().format == format)
                image->runs.last().end = end;
            else
                image->runs << DocumentImage::Run{end, format};
        }
        // The paragraph's break carries the paragraph's own character
        // format; runs stop at it, so two paragraphs never share one.
        start += b.length();
        if (image->runs.isEmpty() || image->runs.last().end < start)
            image->runs << DocumentImage::Run{start, block.charFormat};
    }
    return image;
}

// A format as the document's file would show it: a property set to what
// its absence means (not bold, no indent, aligned left) is no difference.
template <class Format> Format comparable(Format f) {
    const QMap<int, QVariant> props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it) {
        const QVariant& v = it.value();
        const bool none = (v.typeId() == QMetaType::Bool && !v.toBool()) ||
                          ((v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double) &&
                           v.toDouble() == 0) ||
                          (it.key() == QTextFormat::FontWeight && v.toInt() == QFont::Normal) ||
                          (it.key() == QTextFormat::BlockAlignment && v.toInt() == Qt::AlignLeft);
        if (none)
            f.clearProperty(it.key());
    }
    return f;
}
template <class Format> QList<Format> comparable(const QList<Format>& list) {
    QList<Format> out;
    out.reserve(list.size());
    for (const Format& f : list)
        out << comparable(f);
    return out;
}

bool sameImage(const DocumentImage& a, const DocumentImage& b) {
    if (a.characters != b.characters || a.text != b.text || a.blocks.size() != b.blocks.size())
        return false;
    const QList<QTextCharFormat> ca = comparable(a.charFormats), cb = comparable(b.charFormats);
    const QList<QTextBlockFormat> ba = comparable(a.blockFormats), bb = comparable(b.blockFormats);
    // Runs of formats that compare equal are one run.
    auto runs = [](const DocumentImage& image, const QList<QTextCharFormat>& formats) {
        QList<DocumentImage::Run> out;
        for (const DocumentImage::Run& r : image.runs) {
            if (!out.isEmpty() && formats[out.last().format] == formats[r.format])
                out.last().end = r.end;
            else
                out << r;
        }
        return out;
    };
    const QList<DocumentImage::Run> ra = runs(a, ca), rb = runs(b, cb);
    if (ra.size() != rb.size())
        return false;
    for (qsizetype i = 0; i < ra.size(); ++i)
        if (ra[i].end != rb[i].end || ca[ra[i].format] != cb[rb[i].format])
            return false;
    QHash<int, int> pairs; // lists are told apart by where their items stand
    for (qsizetype i = 0; i < a.blocks.size(); ++i) {
        const DocumentImage::Block& x = a.blocks[i];
        const DocumentImage::Block& y = b.blocks[i];
        if (ba[x.format] != bb[y.format] || ca[x.charFormat] != cb[y.charFormat] ||
            (x.list < 0) != (y.list < 0))
            return false;
        if (x.list < 0)
            continue;
        if (comparable(a.lists[x.list]) != comparable(b.lists[y.list]))
            return false;
        const auto it = pairs.constFind(x.list);
        if (it == pairs.constEnd())
            pairs.insert(x.list, y.list);
        else if (*it != y.list)
            return false;
    }
    return true;
}

// Qt's record of the edits is not wanted while a whole text goes in: it
// would copy what clearing the document just dropped.
class RecordOff {
public:
    explicit RecordOff(QTextDocument& doc) : doc_(doc) { doc_.setUndoRedoEnabled(false); }
    ~RecordOff() { doc_.setUndoRedoEnabled(true); }
    RecordOff(const RecordOff&) = delete;
    RecordOff& operator=(const RecordOff&) = delete;

private:
    QTextDocument& doc_;
};

// Fills an empty document from an image: the text in one insertion, then
// the formats where they are not the defaults.
void rebuild(QTextDocument& doc, const DocumentImage& image) {
    QTextCursor c(&doc);
    c.insertText(image.text);
    const QTextCharFormat plainChar;
    const QTextBlockFormat plainBlock;
    // The last paragraph's break lies past the last position a cursor
    // takes; its format is the paragraph's, set below.
    const int last = doc.characterCount() - 1;
    int start = 0;
    for (const DocumentImage::Run& r : image.runs) {
        const QTextCharFormat& f = image.charFormats[r.format];
        const int end = std::min(r.end, last);
        if (f != plainChar && end > start) {
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
        start = r.end;
    }
    QList<QTextList*> made(image.lists.size(), nullptr);
    qsizetype i = 0;
    for (QTextBlock b = doc.begin(); b.isValid() && i < image.blocks.size(); b = b.next(), ++i) {
        const DocumentImage::Block& block = image.blocks[i];
        const QTextBlockFormat& f = image.blockFormats[block.format];
        const QTextCharFormat& cf = image.charFormats[block.charFormat];
        if (f == plainBlock && cf == plainChar && block.list < 0)
            continue;
        QTextCursor at(b);
        if (f != plainBlock)
            at.setBlockFormat(f);
        if (cf != plainChar)
            at.setBlockCharFormat(cf);
        if (block.list >= 0) {
            QTextList*& l = made[block.list];
            if (!l)
                l = at.createList(image.lists[block.list]);
            else
                l->add(b);
        }
    }
}

} // namespace

void DocumentControl::undoAll() {
    while (doc_->availableUndoSteps() > 0)
        doc_->undo();
}

void DocumentControl::takeUndoSnapshot() {
    doc_->clearUndoRedoStacks();
    recordIsSnapshot_ = true;
    snapshotCopy_.reset();
}

void DocumentControl::keepSnapshotOutOfRecord() {
    if (!recordIsSnapshot_)
        return;
    recordIsSnapshot_ = false;
    // Back to the snapshot to copy it; what the document holds now is
    // about to be replaced by the caller.
    undoAll();
    snapshotCopy_ = imageOf(*doc_);
}

void DocumentControl::undoToSnapshot() {
    if (recordIsSnapshot_) {
        // No edit since the snapshot: the document is the snapshot.
        if (doc_->availableUndoSteps() == 0)
            return;
        std::shared_ptr<const DocumentImage> now = imageOf(*doc_);
        undoAll();
        // Edited back to the snapshot: what Redo holds stays, as the
        // document already equalled the snapshot.
        if (now->characters == doc_->characterCount() && sameImage(*now, *imageOf(*doc_)))
            return;
        redoCopy_ = std::move(now);
        return;
    }
    // The snapshot is a copy (none: the empty document).
    std::shared_ptr<const DocumentImage> now = imageOf(*doc_);
    const bool there = snapshotCopy_ ? sameImage(*now, *snapshotCopy_) : length() == 0;
    if (!there)
        redoCopy_ = std::move(now);
    const std::shared_ptr<const DocumentImage> snapshot = snapshotCopy_;
    leaveView();
    {
        const RecordOff off(*doc_);
        doc_->clear();
        if (snapshot)
            rebuild(*doc_, *snapshot);
    }
    if (blockDepth_ == 0)
        backIntoView();
    setCursor(QTextCursor(doc_));
    // The document is the snapshot again: the record can stand for it.
    takeUndoSnapshot();
}

void DocumentControl::redoUndone() {
    if (!redoCopy_)
        return;
    const std::shared_ptr<const DocumentImage> copy = redoCopy_;
    keepSnapshotOutOfRecord();
    leaveView();
    {
        const RecordOff off(*doc_);
        doc_->clear();
        rebuild(*doc_, *copy);
    }
    if (blockDepth_ == 0)
        backIntoView();
    setCursor(QTextCursor(doc_));
}
