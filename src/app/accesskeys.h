#pragma once
// Access keys of the menus: the underlined letter that Alt (in the menu bar)
// or the letter alone (in an open menu) chooses. The captions themselves
// stay as they are; only the texts the menus show carry the marker.
#include <QString>
#include <QStringList>

class QAction;

// The menu texts for the captions of one menu, in order: "&" before the
// access key of each, and a literal "&" doubled. The keys are unique in the
// menu (letters compared without case) and as many captions as possible
// get one: the first letters of the words are tried first, then the other
// letters and digits, then any other sign. A caption whose every sign is
// taken gets none rather than a second one of the same.
QStringList accessKeyTexts(const QStringList& captions);

// The caption a menu text stands for: the marker taken out, "&&" as "&".
QString captionOfMenuText(const QString& text);
// The caption a menu or item shows.
QString captionOf(const QAction* action);

// The letters a physical key stands for in the Latin (US) and the Russian
// (ЙЦУКЕН) layout, whichever layout is active: people switch layouts all
// day, and an access key must work by its key in either. The key is told
// by the X key code where there is one (scanCode), else by the key
// reported (a Latin or a Russian letter). Null letters for other keys.
struct LayoutLetters {
    QChar latin;
    QChar russian;
};
LayoutLetters layoutLetters(quint32 scanCode, int key);

// The letter marked as the access key of a menu text, in lower case, or a
// null letter.
QChar accessKeyOf(const QString& menuText);

// Which of the menu texts a key chooses: the one whose access key is the
// letter typed, else the one whose key is the same physical key in the
// other layout; -1 when none.
qsizetype accessKeyChoice(const QStringList& menuTexts, const QString& typed,
                          const LayoutLetters& letters);
