#pragma once
// Finding the words of a text that are worth a spelling check. Pure text
// functions: no dictionary, no widgets.
#include <QList>
#include <QString>
#include <QStringView>

namespace spell {

// Which dictionary a word goes to.
enum class Script { Cyrillic, Latin };

struct Word {
    qsizetype start = 0; // index into the text given
    qsizetype length = 0;
    Script script = Script::Latin;
    friend bool operator==(const Word&, const Word&) = default;
};

// The words of `text` to check, in order. Words are runs of letters
// (with stress marks, soft hyphens and apostrophes between letters);
// hyphens, blanks, punctuation and line breaks part them. Left out: words
// with digits in them, abbreviations in capitals of up to five letters,
// e-mail addresses, web addresses, words in other alphabets and, when
// `html` is set, everything inside <...> and &...;.
QList<Word> findWords(QStringView text, bool html = false);

// The word as a dictionary wants it: stress marks and soft hyphens out,
// the typographic apostrophe as a plain one.
QString dictionaryForm(QStringView word);

} // namespace spell
