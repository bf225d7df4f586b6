#include "document/documentcontrol.h"

#include "document/treelayout.h"
#include "rtf/rtf.h"
#include "rtf/units.h"
#include "text/filemessages.h"
#include "text/fileread.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>

namespace {

// Paragraph separators of QTextDocument's raw text read as CR LF.
QString withCrLf(QStringView raw) {
    const char16_t* s = raw.utf16();
    const qsizetype n = raw.size();
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < n; ++i)
        breaks += s[i] == 0x2029;
    QString out(n + breaks, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] == 0x2029) {
            *d++ = u'\r';
            *d++ = u'\n';
        } else {
            *d++ = s[i];
        }
    }
    return out;
}

} // namespace

// --- DocumentControl -----------------------------------------------------

DocumentControl::DocumentControl(QWidget* parent)
    : QObject(parent), edit_(new DocumentEdit(parent)), doc_(edit_->document()) {
    QFont f = edit_->document()->defaultFont();
    f.setPointSizeF(12);
    edit_->document()->setDefaultFont(f);
    // Qt's record of the edits is the one-level undo's (documentundo.cpp);
    // the view never takes its steps back itself.
    doc_->setUndoRedoEnabled(true);
    setBackColor(0xFFFFFF);
}

DocumentControl::~DocumentControl() {
    // Without a parent the widget is ours to delete.
    if (!edit_->parent())
        delete edit_;
}

QTextDocument* DocumentControl::document() const {
    return doc_;
}

// A shown view lays out every line of a document whose whole text was
// replaced before it returns: seconds for a big file, with the window
// frozen. A document with no layout of its own, handed to the view when
// filled, is laid out from the top as it is seen and the rest a piece at a
// time while the window stays responsive. So while a command replaces the
// whole text, the document leaves the view, and comes back when the
// command ends.
void DocumentControl::leaveView() {
    // A layout of our own lays out only what is seen, at any change.
    if (standIn_ || !edit_->isVisible() || qobject_cast<TreeLayout*>(doc_->documentLayout()))
        return;
    // The view deletes a document it owns when it lets go of it.
    docOwner_ = doc_->parent();
    doc_->setParent(this);
    standIn_ = std::make_unique<QTextDocument>();
    standIn_->setDefaultFont(doc_->defaultFont());
    edit_->setDocument(standIn_.get());
    doc_->setDocumentLayout(nullptr);
}

void DocumentControl::backIntoView() {
    if (!standIn_)
        return;
    const bool undo = doc_->isUndoRedoEnabled();
    installLayout(doc_, layoutChoice());
    edit_->setDocument(doc_);
    applyZoom();
    doc_->setUndoRedoEnabled(undo);
    doc_->setParent(docOwner_);
    standIn_.reset();
}

QTextCursor DocumentControl::cursor() const {
    return blockDepth_ > 0 ? sel_ : edit_->textCursor();
}

void DocumentControl::setCursor(const QTextCursor& c) {
    if (blockDepth_ > 0)
        sel_ = c;
    else
        edit_->setTextCursor(c);
}

void DocumentControl::beginCommand() {
    if (blockDepth_++ == 0) {
        sel_ = edit_->textCursor();
        block_ = QTextCursor(document());
        block_.beginEditBlock();
    }
}

void DocumentControl::endCommand() {
    if (blockDepth_ == 0)
        return;
    if (--blockDepth_ == 0) {
        block_.endEditBlock();
        block_ = QTextCursor();
        backIntoView();
        edit_->setTextCursor(sel_);
        sel_ = QTextCursor();
    }
}

// --- positions -------------------------------------------------------------

qsizetype DocumentControl::length() const {
    const QTextDocument* d = document();
    return (d->characterCount() - 1) + (d->blockCount() - 1);
}

qsizetype DocumentControl::toTextPos(int docPos) const {
    const QTextBlock b = document()->findBlock(docPos);
    return qsizetype(docPos) + (b.isValid() ? b.blockNumber() : document()->blockCount() - 1);
}

int DocumentControl::toDocPos(qsizetype textPos, bool roundUp) const {
    const QTextDocument* d = document();
    if (textPos <= 0)
        return 0;
    if (textPos >= length())
        return d->characterCount() - 1;
    // The block whose text starts at or before textPos: a block's text start
    // is its document position plus its number (each earlier break is one
    // character longer in text()).
    int lo = 0, hi = d->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        const QTextBlock b = d->findBlockByNumber(mid);
        if (qsizetype(b.position()) + mid <= textPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = d->findBlockByNumber(lo);
    const qsizetype offset = textPos - (qsizetype(b.position()) + lo);
    const int textLen = b.length() - 1;
    if (offset <= textLen)
        return b.position() + int(offset);
    // Between the CR and the LF of one break.
    return b.position() + textLen + (roundUp ? 1 : 0);
}

QTextCursor DocumentControl::cursorFor(qsizetype start, qsizetype len) const {
    QTextCursor c(document());
    c.setPosition(toDocPos(start));
    if (len > 0)
        c.setPosition(toDocPos(start + len, true), QTextCursor::KeepAnchor);
    return c;
}

// --- text and selection ----------------------------------------------------

QString DocumentControl::plainTextOf(const QTextDocument& doc) {
    return withCrLf(doc.toRawText());
}

QString DocumentControl::text() const {
    finishLoading();
    return withCrLf(document()->toRawText());
}

TextDigest DocumentControl::textDigest() const {
    finishLoading();
    // A paragraph at a time: the whole text is never copied out.
    TextDigest::Lines lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines.add(b.text());
    return lines.digest();
}

void DocumentControl::setText(const QString& t) {
    putText(normalizeBreaks(t));
}

void DocumentControl::putText(const QString& text) {
    finishLoading();
    // Clearing drops all text, formats and lists at once (far quicker than
    // deleting a big document's text); the default font is kept.
    keepSnapshotOutOfRecord();
    leaveView();
    doc_->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor c(document());
    c.beginEditBlock();
    c.insertText(text, QTextCharFormat());
    c.endEditBlock();
    doc_->setUndoRedoEnabled(true);
    if (blockDepth_ == 0)
        backIntoView();
    QTextCursor caret(document());
    setCursor(caret);
}

qsizetype DocumentControl::selStart() const {
    return toTextPos(cursor().selectionStart());
}

qsizetype DocumentControl::selLength() const {
    const QTextCursor c = cursor();
    return toTextPos(c.selectionEnd()) - toTextPos(c.selectionStart());
}

void DocumentControl::setSelStart(qsizetype pos) {
    QTextCursor c = cursor();
    c.setPosition(toDocPos(pos));
    setCursor(c);
}

void DocumentControl::setSelLength(qsizetype len) {
    select(selStart(), len);
}

void DocumentControl::select(qsizetype start, qsizetype len) {
    start = qBound<qsizetype>(0, start, length());
    QTextCursor c = cursor();
    c.setPosition(toDocPos(start));
    if (len > 0)
        c.setPosition(toDocPos(start + len, true), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString DocumentControl::selText() const {
    return withCrLf(cursor().selectedText());
}

void DocumentControl::setSelText(const QString& t) {
    QTextCursor c = cursor();
    // The new text takes the format of the first replaced character.
    QTextCharFormat fmt = c.charFormat();
    if (c.hasSelection()) {
        QTextCursor first(document());
        first.setPosition(c.selectionStart() + 1);
        fmt = first.charFormat();
    }
    // All of the text replaced: as setText does, out of the view.
    const bool whole = c.selectionStart() == 0 && c.selectionEnd() == doc_->characterCount() - 1 &&
                       c.hasSelection();
    if (whole)
        leaveView();
    // Clearing is far quicker than deleting a big text. What the deletion
    // would keep is the last paragraph's format (the others merge into
    // it); kept by hand here, where it is no list or table, which clearing
    // would take with it.
    const QTextBlock kept = doc_->lastBlock();
    const bool clearing = whole && !kept.textList() && doc_->rootFrame()->childFrames().isEmpty();
    if (clearing) {
        const QTextBlockFormat blockFormat = kept.blockFormat();
        const QTextCharFormat blockCharFormat = kept.charFormat();
        keepSnapshotOutOfRecord();
        doc_->setUndoRedoEnabled(false);
        doc_->clear();
        c = QTextCursor(doc_);
        c.setBlockFormat(blockFormat);
        c.setBlockCharFormat(blockCharFormat);
    }
    c.insertText(normalizeBreaks(t), fmt);
    c.clearSelection();
    if (clearing)
        doc_->setUndoRedoEnabled(true);
    if (whole && blockDepth_ == 0)
        backIntoView();
    setCursor(c);
}

void DocumentControl::setSelRTF(const QString& rtfOrText) {
    if (!rtf::looksLikeRtf(QStringView(rtfOrText))) {
        setSelText(rtfOrText);
        return;
    }
    QTextCursor c = cursor();
    if (!rtf::read(QStringView(rtfOrText), c).ok)
        return;
    c.clearSelection();
    setCursor(c);
}

QByteArray DocumentControl::textRTF() const {
    finishLoading();
    return rtf::write(*document());
}

IoResult DocumentControl::setTextRTF(const QByteArray& data) {
    finishLoading();
    // The reader makes a document of any RTF text and refuses only what is
    // no RTF at all, which is told here before anything changes. So the
    // text is read straight into the document: reading it into a document
    // of its own first and copying that over cost more than the reading.
    if (!rtf::looksLikeRtf(QByteArrayView(data)))
        return IoResult::failure(QStringLiteral("это не RTF: данные не начинаются с «{\\rtf»"));
    keepSnapshotOutOfRecord();
    leaveView();
    doc_->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor c(document());
    const rtf::ReadResult r = rtf::read(data, c);
    doc_->setUndoRedoEnabled(true);
    if (blockDepth_ == 0)
        backIntoView();
    setCursor(QTextCursor(document()));
    return r.ok ? IoResult::success() : IoResult::failure(r.error);
}

// --- character formatting ----------------------------------------------------

Tri DocumentControl::charTri(const std::function<bool(const QTextCharFormat&)>& test) const {
    const QTextCursor c = cursor();
    if (!c.hasSelection())
        return test(c.charFormat()) ? Tri::On : Tri::Off;
    const int from = c.selectionStart(), to = c.selectionEnd();
    bool seenOn = false, seenOff = false;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() < to;
         b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= from || f.position() >= to)
                continue;
            (test(f.charFormat()) ? seenOn : seenOff) = true;
            if (seenOn && seenOff)
                return Tri::Mixed;
        }
    }
    if (!seenOn && !seenOff) // only paragraph breaks selected
        return test(c.charFormat()) ? Tri::On : Tri::Off;
    return seenOn ? Tri::On : Tri::Off;
}

template <typename F> void DocumentControl::mergeCharFormat(F&& apply) {
    QTextCharFormat f;
    apply(f);
    QTextCursor c = cursor();
    c.mergeCharFormat(f);
    setCursor(c);
    if (!c.hasSelection() && blockDepth_ == 0)
        edit_->mergeCurrentCharFormat(f);
}

Tri DocumentControl::selBold() const {
    return charTri([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}
Tri DocumentControl::selItalic() const {
    return charTri([](const QTextCharFormat& f) { return f.fontItalic(); });
}
Tri DocumentControl::selUnderline() const {
    return charTri([](const QTextCharFormat& f) { return f.fontUnderline(); });
}
Tri DocumentControl::selStrikeThru() const {
    return charTri([](const QTextCharFormat& f) { return f.fontStrikeOut(); });
}
void DocumentControl::setSelBold(bool on) {
    mergeCharFormat(
        [on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}
void DocumentControl::setSelItalic(bool on) {
    mergeCharFormat([on](QTextCharFormat& f) { f.setFontItalic(on); });
}
void DocumentControl::setSelUnderline(bool on) {
    mergeCharFormat([on](QTextCharFormat& f) { f.setFontUnderline(on); });
}
void DocumentControl::setSelStrikeThru(bool on) {
    mergeCharFormat([on](QTextCharFormat& f) { f.setFontStrikeOut(on); });
}
quint32 DocumentControl::selColor() const {
    const QTextCursor c = cursor();
    const QTextCharFormat f =
        c.hasSelection() ? cursorFor(selStart() + 1, 0).charFormat() : c.charFormat();
    const QBrush b = f.foreground();
    const QColor colour =
        b.style() != Qt::NoBrush ? b.color() : edit_->palette().color(QPalette::Text);
    return units::toBgr(colour);
}

void DocumentControl::setSelColor(quint32 bgr) {
    mergeCharFormat([bgr](QTextCharFormat& f) { f.setForeground(units::fromBgr(bgr)); });
}

namespace {
QString familyOf(const QTextCharFormat& f, const QFont& fallback) {
    const QStringList fams = f.fontFamilies().toStringList();
    return fams.isEmpty() ? fallback.family() : fams.first();
}
double sizeOf(const QTextCharFormat& f, const QFont& fallback) {
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : fallback.pointSizeF();
}
} // namespace

QString DocumentControl::selFontName() const {
    const QFont def = document()->defaultFont();
    const QTextCursor c = cursor();
    const QString first =
        familyOf(c.hasSelection() ? cursorFor(selStart(), 0).charFormat() : c.charFormat(), def);
    QString name;
    bool mixed = false;
    charTri([&](const QTextCharFormat& f) {
        const QString fam = familyOf(f, def);
        if (name.isEmpty())
            name = fam;
        else if (fam != name)
            mixed = true;
        return true;
    });
    if (mixed)
        return {};
    return name.isEmpty() ? first : name;
}

void DocumentControl::setSelFontName(const QString& name) {
    mergeCharFormat([&](QTextCharFormat& f) { f.setFontFamilies({name}); });
}

std::optional<double> DocumentControl::selFontSize() const {
    const QFont def = document()->defaultFont();
    std::optional<double> size;
    bool mixed = false;
    charTri([&](const QTextCharFormat& f) {
        const double s = sizeOf(f, def);
        if (!size)
            size = s;
        else if (!qFuzzyCompare(*size, s))
            mixed = true;
        return true;
    });
    if (mixed)
        return std::nullopt;
    return size;
}

void DocumentControl::setSelFontSize(double points) {
    if (!(points > 0) || points > 1638)
        return;
    mergeCharFormat([points](QTextCharFormat& f) { f.setFontPointSize(points); });
}

// --- paragraph formatting -----------------------------------------------------

namespace {
template <typename F> void forEachBlock(const QTextCursor& c, F&& f) {
    QTextDocument* d = c.document();
    const QTextBlock last = d->findBlock(c.selectionEnd());
    for (QTextBlock b = d->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        f(b);
        if (b == last)
            break;
    }
}

int alignmentCode(Qt::Alignment a) {
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & (Qt::AlignRight | Qt::AlignTrailing))
        return 1;
    return 0;
}
} // namespace

Tri DocumentControl::selBullet() const {
    bool on = false, off = false;
    forEachBlock(cursor(), [&](const QTextBlock& b) { (b.textList() ? on : off) = true; });
    return on && off ? Tri::Mixed : (on ? Tri::On : Tri::Off);
}

void DocumentControl::setSelBullet(bool on) {
    QTextCursor c = cursor();
    if (on) {
        if (selBullet() == Tri::On)
            return;
        QTextListFormat lf;
        lf.setStyle(QTextListFormat::ListDisc);
        c.createList(lf);
    } else {
        forEachBlock(c, [](const QTextBlock& b) {
            if (QTextList* list = b.textList())
                list->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
        });
    }
    setCursor(c);
}

std::optional<int> DocumentControl::selAlignment() const {
    std::optional<int> a;
    bool mixed = false;
    forEachBlock(cursor(), [&](const QTextBlock& b) {
        const int code = alignmentCode(b.blockFormat().alignment());
        if (!a)
            a = code;
        else if (*a != code)
            mixed = true;
    });
    if (mixed)
        return std::nullopt;
    return a;
}

void DocumentControl::mergeBlockFormat(const QTextBlockFormat& f) {
    QTextCursor c = cursor();
    c.mergeBlockFormat(f);
    setCursor(c);
}

QTextBlockFormat DocumentControl::firstBlockFormat() const {
    return document()->findBlock(cursor().selectionStart()).blockFormat();
}

void DocumentControl::setSelAlignment(int alignment) {
    QTextBlockFormat f;
    f.setAlignment(alignment == 2   ? Qt::AlignHCenter
                   : alignment == 1 ? Qt::AlignRight
                                    : Qt::AlignLeft);
    mergeBlockFormat(f);
}

int DocumentControl::selIndent() const {
    return units::marginToTwips(firstBlockFormat().leftMargin());
}

void DocumentControl::setSelIndent(int twips) {
    QTextBlockFormat f;
    f.setLeftMargin(units::twipsToMargin(qMax(0, twips)));
    mergeBlockFormat(f);
}

int DocumentControl::selRightIndent() const {
    return units::marginToTwips(firstBlockFormat().rightMargin());
}

void DocumentControl::setSelRightIndent(int twips) {
    QTextBlockFormat f;
    f.setRightMargin(units::twipsToMargin(qMax(0, twips)));
    mergeBlockFormat(f);
}

// --- control-wide properties ------------------------------------------------------

quint32 DocumentControl::backColor() const {
    return backColor_;
}

void DocumentControl::setBackColor(quint32 bgr) {
    backColor_ = bgr & 0xFFFFFF;
    // The page's colour is the user's (or the settings'), never the theme's;
    // the text that has no colour of its own is set with it, black on a
    // light page and white on a dark one, so that a dark theme's white text
    // is never drawn on a white page. Colours that the text carries stay.
    const QColor page = units::fromBgr(backColor_);
    const int luma = (299 * page.red() + 587 * page.green() + 114 * page.blue()) / 1000;
    const QColor text = luma < 128 ? Qt::white : Qt::black;
    QPalette p = edit_->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, page);
        p.setColor(g, QPalette::Text, text);
    }
    edit_->setPalette(p);
}

void DocumentControl::setFontName(const QString& name) {
    QFont f = document()->defaultFont();
    f.setFamily(name);
    document()->setDefaultFont(f);
}

void DocumentControl::setTop(int twips) {
    top_ = twips;
    if (geometryChanged_)
        geometryChanged_();
}
void DocumentControl::setWidth(int twips) {
    width_ = twips;
    if (geometryChanged_)
        geometryChanged_();
}
void DocumentControl::setHeight(int twips) {
    height_ = twips;
    if (geometryChanged_)
        geometryChanged_();
}

// --- methods ----------------------------------------------------------------

bool DocumentControl::find(const QString& what) {
    if (what.isEmpty())
        return false;
    // QTextDocument compares against its text with every no-break space read
    // as a blank, so a no-break space in the text sought must read so too.
    QString sought = what;
    sought.replace(QChar::Nbsp, u' ');
    const QTextCursor c = cursor();
    const int from = qMax(c.position(), c.anchor());
    QTextCursor hit = document()->find(sought, from);
    if (hit.isNull())
        hit = document()->find(sought, 0);
    if (hit.isNull())
        return false;
    setCursor(hit);
    return true;
}

IoResult DocumentControl::loadFile(const QString& path) {
    const FileRead read = readDocumentFile(path);
    if (!read.ok)
        return IoResult::failure(filemessages::cannotRead(path, read.error));
    return loadData(path, read.value, readAs(path, read.value));
}

QByteArray DocumentControl::textPackage(office::Kind kind) const {
    return office::write(*document(), kind);
}

// The whole package is read before the document is touched, so that a file
// that cannot be read leaves it as it was; then the text goes straight in.
IoResult DocumentControl::setTextPackage(const QByteArray& data, office::Kind kind) {
    finishLoading();
    const Result<std::shared_ptr<const office::Parsed>> parsed = office::parse(data, kind);
    if (!parsed)
        return IoResult::failure(parsed.error);
    keepSnapshotOutOfRecord();
    leaveView();
    doc_->setUndoRedoEnabled(false);
    document()->clear();
    QTextCursor c(document());
    parsed.value->insertInto(c);
    doc_->setUndoRedoEnabled(true);
    if (blockDepth_ == 0)
        backIntoView();
    setCursor(QTextCursor(document()));
    packageInfo_ = parsed.value->info();
    return IoResult::success();
}

IoResult DocumentControl::loadData(const QString& path, const QByteArray& data, ReadAs how) {
    loadNotice_.clear();
    packageInfo_ = office::ReadInfo();
    if (how == ReadAs::Docx || how == ReadAs::Odt) {
        IoResult r =
            setTextPackage(data, how == ReadAs::Docx ? office::Kind::Docx : office::Kind::Odt);
        if (!r) {
            r.error = filemessages::cannotRead(path, r.error);
            return r;
        }
        setTextFormat({});
        if (packageInfo_.skippedObjects > 0)
            loadNotice_ = QStringLiteral("Рисунки и объекты не показаны: %1")
                              .arg(packageInfo_.skippedObjects);
        return r;
    }
    if (how == ReadAs::Rich) {
        IoResult r = setTextRTF(data);
        if (!r) {
            r.error = filemessages::cannotRead(path, r.error);
            return r;
        }
        setTextFormat({});
        return r;
    }
    // A page may name its encoding where the bytes leave it open.
    loadText(path, textfile::decode(data, how == ReadAs::Page));
    return IoResult::success();
}

void DocumentControl::loadText(const QString& path, textfile::Decoded file) {
    finishLoading();
    loadNotice_.clear();
    // Qt makes a paragraph of each CR LF, CR and LF itself, so setText's
    // pass that makes each break one line feed is skipped; only a line
    // separator would stay inside its paragraph there, where setText makes
    // a break of it.
    if (file.text.contains(QChar::LineSeparator))
        setText(file.text);
    else
        startLoading(std::move(file.text));
    loadNotice_ = file.invalidBytes
                      ? QStringLiteral("В файле «%1» есть байты, недопустимые в кодировке %2: "
                                       "на их месте в документе стоит знак «\uFFFD».")
                            .arg(path, textfile::encodingName(file.format))
                      : QString();
    setTextFormat(file.format);
}

void DocumentControl::setTextFormat(const textfile::Format& f) {
    format_ = f;
    Q_EMIT textFormatChanged();
}

Result<int> DocumentControl::selPrint(QPagedPaintDevice& printer,
                                      const pageprint::PageReport& report) const {
    const QTextCursor c = cursor();
    if (c.hasSelection()) {
        QTextDocument part;
        part.setDefaultFont(document()->defaultFont());
        QTextCursor(&part).insertFragment(c.selection());
        return pageprint::printDocument(part, printer, report);
    }
    return pageprint::printDocument(*document(), printer, report);
}

void DocumentControl::setFocus() {
    edit_->setFocus(Qt::OtherFocusReason);
}

void DocumentControl::setZoom(int percent) {
    if (percent == zoom_)
        return;
    zoom_ = percent;
    applyZoom();
    Q_EMIT zoomChanged(zoom_);
}

void DocumentControl::applyZoom() {
    QTextDocument* shown = edit_->document();
    QAbstractTextDocumentLayout* layout = shown->documentLayout();
    QPaintDevice* want = nullptr;
    if (zoom_ != 100) {
        if (!zoomDevice_)
            zoomDevice_ = std::make_unique<ZoomDevice>(edit_->viewport());
        zoomDevice_->setFactor(zoom_ / 100.0);
        want = zoomDevice_.get();
    }
    if (layout->paintDevice() == want && want == nullptr)
        return;
    layout->setPaintDevice(want);
    // Every line is broken anew for the new sizes; the caret stays in view.
    shown->markContentsDirty(0, shown->characterCount());
    edit_->ensureCursorVisible();
}
