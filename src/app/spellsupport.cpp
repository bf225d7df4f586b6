/*
 * Connects a speller and an underliner to the window's menus and document. The speller finds
 * misspelt words and suggests others, while the underliner marks them and tells which one lies
 * under a point or position. start() applies the stored switch, so it has to run after the
 * settings are read and after any setSpeller(). Each opening of the context menu goes through
 * offer(), which rebuilds the added entries; their handlers then change the document or the
 * speller and refresh the underlines.
 */
#include "app/spellsupport.h"
#include "command/ids.h"

#include "app/accesskeys.h"
#include "platform/busycursor.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace {

// Listed in the check's message at most; the count says how many in all.
constexpr qsizetype kMaxListed = 200;
constexpr int kMaxSuggestions = 5;

// Looks the action up by its object name, which has to equal the command's name; the result is
// null while no such action exists.
QAction* switchAction(WindowPort& window) {
    return window.widget()->findChild<QAction*>(SpellSupport::kSwitch);
}

} // namespace

const QString SpellSupport::kSwitch = cmd::setprogspell;

// The underliner is built from speller_, so speller_ has to stay declared before it in the class.
// HTML mode is passed as a callback because it can change later: the state is read at each call.
SpellSupport::SpellSupport(Context& ctx, QObject* parent)
    : QObject(parent), ctx_(ctx), speller_(spell::Speller::standard()),
      underliner_(new spell::Underliner(ctx.tb.widget(), speller_,
                                        [this] { return ctx_.state.htmlMode; })) {}

SpellSupport::~SpellSupport() = default;

QList<Command> SpellSupport::commands() {
    Command on = item(kSwitch, QStringLiteral("settings"), QStringLiteral("Проверка орфографии"),
                      [this](Context& c) { underliner_->setEnabled(c.window.isChecked(kSwitch)); });
    on.checkable = true;
    on.checked = true; // a first start, with no settings yet
    return {
        on,
        item(QStringLiteral("formatspell"), QStringLiteral("formatting"),
             QStringLiteral("Проверить правописание"), [this](Context&) { formatspell(); }),
    };
}

void SpellSupport::setSpeller(std::shared_ptr<spell::Speller> speller) {
    // The underliner is given the speller separately, so both have to be changed together;
    // otherwise the underlines and the suggestions would come from different dictionaries.
    speller_ = std::move(speller);
    underliner_->setSpeller(speller_);
}

void SpellSupport::start() {
    const bool found = speller_->hasDictionary();
    ctx_.window.setMenuEnabled(kSwitch, found);
    describeSwitch();
    // With no dictionary the check mark keeps the stored choice, which
    // comes back into force once one is installed.
    underliner_->setEnabled(found && ctx_.window.isChecked(kSwitch));
}

void SpellSupport::describeSwitch() {
    const bool found = speller_->hasDictionary();
    if (QAction* a = switchAction(ctx_.window)) {
        a->setToolTip(found ? QString()
                            : QStringLiteral("Словари не найдены: установите пакеты hunspell-ru и "
                                             "hunspell-en-us"));
        // QMenu does not show its actions' tool tips by default, so the explanation set above
        // would stay hidden without this.
        if (QMenu* menu = qobject_cast<QMenu*>(a->parent()))
            menu->setToolTipsVisible(true);
    }
}

void SpellSupport::preparePopupAt(QMenu* popup, QPoint global) {
    offer(popup, underliner_->misspeltUnder(global));
}

void SpellSupport::preparePopup(QMenu* popup, int docPos) {
    offer(popup, underliner_->misspeltAt(docPos));
}

void SpellSupport::offer(QMenu* popup, const std::optional<spell::DocWord>& word) {
    // The added actions are children of the popup and may have been destroyed with it. QPointer
    // then reads as null, and deleting null does nothing.
    for (const QPointer<QAction>& a : added_)
        delete a.data();
    added_.clear();
    addSuggestions(popup, word);
    // The access keys are chosen over the whole menu as it now stands.
    QList<QAction*> items;
    QStringList captions;
    for (QAction* a : popup->actions()) {
        if (a->isSeparator())
            continue;
        items << a;
        captions << captionOf(a);
    }
    const QStringList texts = accessKeyTexts(captions);
    // texts is matched to items by index, which is why separators are left out of items and
    // captions alike.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setText(texts[i]);
}

void SpellSupport::addSuggestions(QMenu* popup, const std::optional<spell::DocWord>& word) {
    if (!word)
        return;
    // Null for an empty menu, in which case insertAction appends. Inserting each entry before this
    // same action keeps them in the order they are added.
    QAction* before = popup->actions().value(0);
    auto add = [&](const QString& caption, auto&& run) {
        auto* a = new QAction(caption, popup);
        connect(a, &QAction::triggered, this, run);
        popup->insertAction(before, a);
        added_ << a;
    };
    const spell::DocWord& w = *word;
    // The handlers capture copies of the word and the suggestion, since they run after this call
    // has returned and its references are gone.
    for (const QString& s : speller_->suggestions(w.text, w.script, kMaxSuggestions))
        add(s, [this, w, s] { replace(w, s); });
    // The suggestions stand apart from what is done with the word.
    if (!added_.isEmpty())
        added_ << popup->insertSeparator(before);
    add(QStringLiteral("Пропустить все"), [this, w] {
        speller_->ignoreAll(w.text);
        underliner_->refresh();
    });
    add(QStringLiteral("Добавить в словарь"), [this, w] {
        const QString err = speller_->addToPersonal(w.text);
        underliner_->refresh();
        if (!err.isEmpty())
            ctx_.ui.msgBox(QStringLiteral("Не удалось записать слово в личный словарь «%1»: %2")
                               .arg(speller_->personalFile(), err),
                           MsgButtons::Ok, MsgIcon::Critical);
    });
    // A closing separator is needed only when the menu had entries of its own below the added
    // ones.
    if (before) {
        QAction* sep = popup->insertSeparator(before);
        added_ << sep;
    }
}

void SpellSupport::replace(const spell::DocWord& word, const QString& with) {
    // The word may have changed since the menu opened.
    QTextCursor c(ctx_.tb.document());
    c.setPosition(word.start);
    c.setPosition(word.start + word.length, QTextCursor::KeepAnchor);
    if (c.selectedText() != word.text)
        return;
    // One step for Undo: the snapshot is the document just before.
    ctx_.tb.takeUndoSnapshot();
    spell::replaceWord(ctx_.tb.widget(), word.start, word.length, with);
    underliner_->refresh();
}

void SpellSupport::formatspell() {
    if (!speller_->hasDictionary()) {
        ctx_.ui.msgBox(QStringLiteral("Словари для проверки не найдены: установите пакеты "
                                      "hunspell-ru и hunspell-en-us."),
                       MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const bool whole = ctx_.tb.selLength() == 0;
    const QString text = whole ? ctx_.tb.text() : ctx_.tb.selText();
    QStringList words;
    {
        // The inner block ends the busy cursor's life before the message box opens.
        BusyCursor busy;
        QSet<QString> seen;
        for (const spell::Word& w : speller_->misspelt(text, ctx_.state.htmlMode)) {
            const QString word = text.mid(w.start, w.length);
            // Words differing only in case count once, and the first spelling met is the one
            // listed: "Teh" followed by "teh" gives "Teh".
            if (!seen.contains(word.toLower())) {
                seen.insert(word.toLower());
                words << word;
            }
        }
    }
    QString message = QStringLiteral("Ошибок не найдено.");
    if (!words.isEmpty()) {
        // The count is taken before the list is cut: 250 different words show as 250, with 200 of
        // them listed and then an ellipsis.
        const qsizetype n = words.size();
        if (n > kMaxListed) {
            words.resize(kMaxListed);
            words << QStringLiteral("…");
        }
        // The words go in last, so a percent sign and digit within them cannot be taken for a
        // placeholder by a later arg().
        message = QStringLiteral("Слова с ошибками (%1): %2").arg(n).arg(words.join(u", "));
    }
    ctx_.ui.msgBox(message, MsgButtons::Ok, MsgIcon::Information);
}
