/*
 * Keeps the caret, selection and first visible paragraph of recently used files and gives them
 * back on reopening, and builds the submenu that opens them. here() reads the present position.
 * leaving() stores it in the file's entry, so it must run while the state still names the old
 * document; filed() then puts the new file on top, restoring or recording its position. Scrolling
 * needs a visible view, so the wanted paragraph waits in pendingLine_ until scrollToLine() can use
 * it.
 */
#include "app/recentfiles.h"
#include "command/ids.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The file's size and time, as a recent entry keeps them; -1 when it is
// not there.
void stat(RecentFile& f) {
    const QFileInfo fi(f.path);
    f.size = fi.isFile() ? fi.size() : -1;
    f.modified = fi.isFile() ? fi.lastModified().toMSecsSinceEpoch() : 0;
}
} // namespace

int firstLineInView(const QTextEdit& edit) {
    const QTextDocument* doc = edit.document();
    // Half a pixel down, so that the point falls inside the paragraph starting at the scroll
    // position and not on its edge.
    const double top = edit.verticalScrollBar()->value() + 0.5;
    return doc->findBlock(doc->documentLayout()->hitTest(QPointF(0, top), Qt::FuzzyHit))
        .blockNumber();
}

RecentFiles::RecentFiles(Context& ctx, std::function<bool(const QString&)> open, QObject* parent)
    : QObject(parent), ctx_(ctx), open_(std::move(open)) {
    // Watched for the Show event, which releases a scroll that had to wait.
    ctx_.tb.widget()->installEventFilter(this);
}

QList<Command> RecentFiles::commands() {
    return {
        submenu(cmd::mnufilerecent, QStringLiteral("mnufile"), QStringLiteral("Последние файлы")),
        item(cmd::mnufilerecentclear, cmd::mnufilerecent, QStringLiteral("Очистить список"),
             [this](Context&) {
                 list_.clear();
                 fillMenu();
             }),
    };
}

void RecentFiles::attach(QMenu* menu) {
    menu_ = menu;
    if (!menu_)
        return;
    // A shortened folder is shown whole in the entry's tooltip.
    menu_->setToolTipsVisible(true);
    connect(menu_, &QMenu::aboutToShow, this, [this] { fillMenu(); });
    fillMenu();
}

void RecentFiles::setList(QList<RecentFile> list) {
    list_ = std::move(list);
    while (list_.size() > recent::kMax)
        list_.removeLast();
    fillMenu();
}

// Works on a copy: list_ itself takes the present position only in leaving() or filed(). A
// document that is not in the list is not added.
QList<RecentFile> RecentFiles::list() const {
    QList<RecentFile> out = list_;
    if (const std::optional<RecentFile> h = here()) {
        for (RecentFile& f : out)
            if (recent::samePath(f.path, h->path))
                f = *h;
    }
    return out;
}

std::optional<RecentFile> RecentFiles::here() const {
    const QString& path = ctx_.state.documentPath;
    if (path.isEmpty())
        return std::nullopt;
    RecentFile f;
    f.path = QFileInfo(path).absoluteFilePath();
    stat(f);
    const DocumentEdit* edit = ctx_.tb.widget();
    const QTextCursor c = edit->textCursor();
    f.anchor = ctx_.tb.toTextPos(c.anchor());
    f.caret = ctx_.tb.toTextPos(c.position());
    // A scroll still waiting means the scroll bar does not yet show the user's place: a pending 40
    // is reported as 40, and a hidden view with nothing pending as 0.
    if (pendingLine_ >= 0 || !edit->isVisible())
        f.firstLine = std::max(pendingLine_, 0);
    else
        f.firstLine = firstLineInView(*edit);
    return f;
}

void RecentFiles::leaving() {
    const std::optional<RecentFile> h = here();
    // Cleared only after here() has read it; left set, it would scroll the next document.
    pendingLine_ = -1;
    if (!h)
        return;
    for (RecentFile& f : list_)
        if (recent::samePath(f.path, h->path))
            f = *h;
}

void RecentFiles::filed(const QString& path, bool opened) {
    RecentFile f;
    f.path = QFileInfo(path).absoluteFilePath();
    stat(f);
    if (opened) {
        // Back where the user left the file, if it is the file it was.
        const RecentFile* was = recent::find(list_, f.path);
        // A missing file has size -1 and time 0, which would match an entry stored while it was
        // missing, hence the size check. A changed file starts at position 0.
        if (was && was->size == f.size && was->modified == f.modified && f.size >= 0) {
            f.anchor = was->anchor;
            f.caret = was->caret;
            f.firstLine = was->firstLine;
            restore(f);
        }
    } else if (const std::optional<RecentFile> h = here()) {
        f.anchor = h->anchor;
        f.caret = h->caret;
        f.firstLine = h->firstLine;
    }
    // Comes last, since it reorders the list that `was` points into.
    recent::note(list_, f);
    fillMenu();
}

void RecentFiles::restore(const RecentFile& where) {
    const qsizetype length = ctx_.tb.length();
    // Stored positions may lie past the end of the text, so both are brought within it.
    const qsizetype anchor = std::clamp<qsizetype>(where.anchor, 0, length);
    const qsizetype caret = std::clamp<qsizetype>(where.caret, 0, length);
    // Takes a start and a length: anchor 20 and caret 5 become 5 and 15.
    ctx_.tb.select(std::min(anchor, caret), std::abs(caret - anchor));
    // The view is scrolled once the open is over and the view is shown.
    pendingLine_ = where.firstLine;
    // Reads pendingLine_ when it runs, so a leaving() in between cancels the scroll.
    QTimer::singleShot(0, this, [this] { scrollToLine(pendingLine_); });
}

void RecentFiles::scrollToLine(int line) {
    DocumentEdit* edit = ctx_.tb.widget();
    // A hidden view keeps pendingLine_, and the Show event tries again.
    if (line < 0 || !edit->isVisible())
        return;
    pendingLine_ = -1;
    QTextDocument* doc = edit->document();
    const QTextBlock block = doc->findBlockByNumber(std::min(line, doc->blockCount() - 1));
    if (!block.isValid())
        return;
    // Paragraphs not yet seen stand in the layout with estimated heights,
    // which become exact as they come into view: aim again until the
    // paragraph stays at the top.
    QScrollBar* bar = edit->verticalScrollBar();
    // The bound also ends the loop near the end of the document, where the scroll bar's maximum
    // keeps the paragraph from reaching the top.
    for (int tries = 0; tries < 4; ++tries) {
        // Rounded up so that firstLineInView() finds the same paragraph: a top of 100.7 gives 101,
        // probed at 101.5, while 100 would be probed at 100.5, in the paragraph above.
        const int top = int(std::ceil(doc->documentLayout()->blockBoundingRect(block).top()));
        if (bar->value() == top)
            break;
        bar->setValue(top);
    }
}

bool RecentFiles::eventFilter(QObject* watched, QEvent* e) {
    // Queued, because the filter sees the event before the view has handled it.
    if (e->type() == QEvent::Show && pendingLine_ >= 0)
        QTimer::singleShot(0, this, [this] { scrollToLine(pendingLine_); });
    return QObject::eventFilter(watched, e);
}

void RecentFiles::openEntry(int index) {
    if (index < 0 || index >= list_.size())
        return;
    // A copy, because remove() below erases the entry it came from.
    const QString path = list_[index].path;
    if (!QFileInfo(path).isFile()) {
        ctx_.ui.msgBox(QStringLiteral("Файл не найден: %1").arg(path), MsgButtons::Ok,
                       MsgIcon::Exclamation);
        recent::remove(list_, path);
        fillMenu();
        return;
    }
    open_(path);
}

void RecentFiles::fillMenu() {
    if (!menu_)
        return;
    // The menu owns these actions and may have deleted some already; their pointers are then null
    // and deleting them does nothing.
    for (const QPointer<QAction>& a : entries_)
        delete a.data();
    entries_.clear();
    QAction* clear = nullptr;
    for (QAction* a : menu_->actions())
        if (a->objectName() == cmd::mnufilerecentclear)
            clear = a;
    // Inserting before the clear item keeps the list's order; without that item the entries are
    // appended.
    for (int i = 0; i < list_.size(); ++i) {
        auto* a = new QAction(recent::menuText(i, list_[i].path), menu_);
        a->setToolTip(list_[i].path);
        connect(a, &QAction::triggered, this, [this, i] { openEntry(i); });
        menu_->insertAction(clear, a);
        entries_ << a;
    }
    if (!list_.isEmpty()) {
        QAction* line = menu_->insertSeparator(clear);
        entries_ << line;
    }
    if (clear)
        clear->setEnabled(!list_.isEmpty());
}
