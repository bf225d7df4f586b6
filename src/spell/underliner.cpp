#include "spell/underliner.h"

#include "document/treelayout.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace spell {

namespace {

// Marks our extra selections among whatever else the editor shows.
constexpr int kSpellProperty = QTextFormat::UserProperty + 0x5E11;
// Text read before a stretch so that a tag begun there is seen; a tag
// longer than this is taken for text.
constexpr int kLead = 2000;
// How far past the visible part the check reaches, in characters at most:
// a single line of a megabyte must not be read whole.
constexpr int kMarginChars = 6000;
// The most underlines at once; a screen holds far fewer.
constexpr qsizetype kMaxUnderlines = 5000;

QTextCharFormat underlineFormat() {
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    f.setUnderlineColor(Qt::red);
    f.setProperty(kSpellProperty, true);
    return f;
}

} // namespace

Underliner::Underliner(QTextEdit* edit, std::shared_ptr<Speller> speller,
                       std::function<bool()> html)
    : QObject(edit), edit_(edit), speller_(std::move(speller)), html_(std::move(html)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kPauseMs);
    connect(&timer_, &QTimer::timeout, this, &Underliner::refresh);
    // Typing, scrolling and resizing each wait for the pause; a document
    // loaded whole costs one deferred check of one screen.
    connect(edit_->document(), &QTextDocument::contentsChange, this, &Underliner::schedule);
    connect(edit_->verticalScrollBar(), &QScrollBar::valueChanged, this, &Underliner::schedule);
    connect(edit_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &Underliner::schedule);
    viewport_ = edit_->viewport();
    viewport_->installEventFilter(this);
}

Underliner::~Underliner() = default;

void Underliner::setSpeller(std::shared_ptr<Speller> speller) {
    speller_ = std::move(speller);
    schedule();
}

void Underliner::setEnabled(bool on) {
    enabled_ = on;
    if (on) {
        schedule();
    } else {
        timer_.stop();
        apply({});
    }
}

void Underliner::schedule() {
    if (enabled_)
        timer_.start();
}

bool Underliner::eventFilter(QObject* watched, QEvent* e) {
    // Only the viewport is watched. Its events keep coming while the editor
    // is being torn down, when the editor must not be asked anything.
    if (watched == viewport_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
        // The editor is about to be seen: the dictionaries can be read
        // while the window comes up, not at the first check.
        if (enabled_ && e->type() == QEvent::Show && speller_->hasDictionary())
            speller_->preload();
        schedule();
    }
    return QObject::eventFilter(watched, e);
}

// The editor's own hit test walks the blocks from the top, which in a
// document of a million lines costs more than the whole check; the blocks
// and their lines stand in order of height, so a binary search finds them.
QTextLine Underliner::lineAtY(int y, QTextBlock& block) const {
    QTextDocument* doc = edit_->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    // Our own layout finds the line at a height at once, and lays out only
    // the paragraph it finds: asking each paragraph of a binary search for
    // its place would break lines all over the document, and paragraphs
    // above the view that get their real heights would move the view.
    if (qobject_cast<TreeLayout*>(layout)) {
        const int pos = layout->hitTest(QPointF(0, y), Qt::FuzzyHit);
        block = doc->findBlock(pos);
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            return {};
        return lines->lineForTextPosition(pos - block.position());
    }
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (layout->blockBoundingRect(doc->findBlockByNumber(mid)).top() <= y)
            lo = mid;
        else
            hi = mid - 1;
    }
    block = doc->findBlockByNumber(lo);
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0)
        return {};
    const qreal top = layout->blockBoundingRect(block).top();
    int a = 0, b = lines->lineCount() - 1;
    while (a < b) {
        const int mid = a + (b - a + 1) / 2;
        if (top + lines->lineAt(mid).y() <= y)
            a = mid;
        else
            b = mid - 1;
    }
    return lines->lineAt(a);
}

int Underliner::positionAtY(int y) const {
    QTextBlock block;
    const QTextLine line = lineAtY(std::max(0, y), block);
    return block.position() + (line.isValid() ? line.textStart() : 0);
}

int Underliner::lineEndAtY(int y) const {
    QTextBlock block;
    const QTextLine line = lineAtY(std::max(0, y), block);
    return block.position() +
           (line.isValid() ? line.textStart() + line.textLength() : block.length() - 1);
}

std::optional<DocWord> Underliner::misspeltUnder(QPoint global) const {
    const QPoint at = edit_->viewport()->mapFromGlobal(global);
    std::optional<DocWord> w = misspeltAt(edit_->cursorForPosition(at).position());
    if (!w)
        return w;
    QTextCursor c(edit_->document());
    c.setPosition(w->start);
    QRect r = edit_->cursorRect(c);
    c.setPosition(w->start + w->length);
    r = r.united(edit_->cursorRect(c));
    // A little slack either side, for the caret put just past the word.
    constexpr int kSlack = 3;
    if (!r.adjusted(-kSlack, 0, kSlack, 0).contains(at))
        return std::nullopt;
    return w;
}

QList<DocWord> Underliner::wordsIn(int from, int to, bool misspeltOnly) const {
    QTextDocument* doc = edit_->document();
    const int docEnd = doc->characterCount() - 1; // without the final paragraph mark
    from = std::clamp(from, 0, docEnd);
    to = std::clamp(to, from, docEnd);
    const int lead = std::max(0, from - kLead);
    QTextCursor c(doc);
    c.setPosition(lead);
    c.setPosition(to, QTextCursor::KeepAnchor);
    // One character of the selection for each document position; paragraph
    // breaks read as U+2029.
    const QString text = c.selectedText();
    const bool html = html_ && html_();
    QList<DocWord> out;
    for (const Word& w : findWords(text, html)) {
        const int start = lead + int(w.start);
        const int end = start + int(w.length);
        // Words cut by either edge of the stretch are not whole words.
        if (start < from ||
            (start == from && from > 0 && lead < from && text[w.start - 1].isLetterOrNumber()))
            continue;
        if (end == to && to < docEnd)
            continue;
        const QStringView word = QStringView(text).mid(w.start, w.length);
        if (misspeltOnly && speller_->isCorrect(word, w.script))
            continue;
        out.append({start, int(w.length), w.script, word.toString()});
    }
    return out;
}

void Underliner::refresh() {
    timer_.stop();
    if (!enabled_ || !speller_->hasDictionary()) {
        apply({});
        return;
    }
    // Nothing is seen in a hidden editor (the headless runner's); showing
    // it brings a check.
    if (!edit_->viewport()->isVisible())
        return;
    const int h = edit_->viewport()->height();
    const int y = edit_->verticalScrollBar()->value();
    // The visible part and a screen's height above and below it.
    const int first = positionAtY(y), last = lineEndAtY(y + h);
    const int from = std::max(positionAtY(y - h), first - kMarginChars);
    const int to = std::min(lineEndAtY(y + 2 * h), last + kMarginChars);
    apply(wordsIn(from, to, true));
}

void Underliner::apply(const QList<DocWord>& words) {
    QList<QTextEdit::ExtraSelection> all;
    for (const QTextEdit::ExtraSelection& s : edit_->extraSelections())
        if (!s.format.hasProperty(kSpellProperty))
            all << s;
    const qsizetype others = all.size();
    const QTextCharFormat f = underlineFormat();
    for (const DocWord& w : words) {
        if (all.size() - others >= kMaxUnderlines)
            break;
        QTextCursor c(edit_->document());
        c.setPosition(w.start);
        c.setPosition(w.start + w.length, QTextCursor::KeepAnchor);
        all.append({c, f});
    }
    if (words.isEmpty() && all.size() == edit_->extraSelections().size())
        return; // nothing of ours to take away
    edit_->setExtraSelections(all);
}

QList<DocWord> Underliner::underlined() const {
    QList<DocWord> out;
    for (const QTextEdit::ExtraSelection& s : edit_->extraSelections()) {
        if (!s.format.hasProperty(kSpellProperty) || !s.cursor.hasSelection())
            continue;
        const int start = s.cursor.selectionStart();
        out.append(
            {start, s.cursor.selectionEnd() - start, Script::Latin, s.cursor.selectedText()});
    }
    return out;
}

std::optional<DocWord> Underliner::misspeltAt(int pos) const {
    if (!enabled_ || !speller_->hasDictionary())
        return std::nullopt;
    // A word is rarely longer than this; what is, is not checked here.
    constexpr int kReach = 200;
    for (const DocWord& w : wordsIn(pos - kReach, pos + kReach, true))
        if (w.start <= pos && pos <= w.start + w.length)
            return w;
    return std::nullopt;
}

void replaceWord(QTextEdit* edit, int start, int length, const QString& text) {
    QTextCursor c(edit->document());
    // The format after the first letter is that letter's own.
    c.setPosition(start + 1);
    const QTextCharFormat f = c.charFormat();
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.beginEditBlock();
    c.insertText(text, f);
    c.endEditBlock();
    edit->setTextCursor(c);
}

} // namespace spell
