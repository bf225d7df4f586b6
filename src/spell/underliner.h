#pragma once
// Spelling underlines over a text editor: the misspelt words of the part
// the user can see, plus a margin, get the wavy red underline as extra
// selections. They are drawn, never stored: the document's formats, its
// undo, its RTF and its text do not change.
#include "spell/speller.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QTextBlock;
class QTextEdit;
class QTextLine;

namespace spell {

// A misspelt word in the document, in QTextDocument positions.
struct DocWord {
    int start = 0;
    int length = 0;
    Script script = Script::Latin;
    QString text;
};

class Underliner : public QObject {
    Q_OBJECT
public:
    // `html` tells whether the document is HTML source at the moment.
    Underliner(QTextEdit* edit, std::shared_ptr<Speller> speller, std::function<bool()> html);
    ~Underliner() override;

    void setSpeller(std::shared_ptr<Speller> speller);
    Speller& speller() const { return *speller_; }
    // Off takes the underlines away at once.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Checks the visible part now rather than after the pause.
    void refresh();
    // A check is waiting for the pause to end.
    bool isPending() const { return timer_.isActive(); }
    // The words underlined now, in document order.
    QList<DocWord> underlined() const;
    // The misspelt word at a document position (its end counts too), when
    // the check is on; checked afresh, whatever is underlined.
    std::optional<DocWord> misspeltAt(int pos) const;
    // The misspelt word under a point given in global coordinates: the
    // point must be over the word itself, not in the empty space beyond
    // the end of its line.
    std::optional<DocWord> misspeltUnder(QPoint global) const;

    // How long the typing or scrolling must rest before a check.
    static constexpr int kPauseMs = 300;

private:
    void schedule();
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The words of [from, to) with enough text before them to know whether
    // they stand inside markup; `from` and `to` are kept to word edges.
    QList<DocWord> wordsIn(int from, int to, bool misspeltOnly) const;
    void apply(const QList<DocWord>& words);
    // The line at a height in document coordinates, and its block.
    QTextLine lineAtY(int y, QTextBlock& block) const;
    int positionAtY(int y) const; // the start of that line
    int lineEndAtY(int y) const;  // its end

    QTextEdit* edit_;
    QObject* viewport_ = nullptr;
    std::shared_ptr<Speller> speller_;
    std::function<bool()> html_;
    QTimer timer_;
    bool enabled_ = false;
};

// Puts `text` in place of [start, start + length) as one edit, in the
// character format of the word's first letter.
void replaceWord(QTextEdit* edit, int start, int length, const QString& text);

} // namespace spell
