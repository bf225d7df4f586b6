#pragma once
// The spelling checker: Russian and English dictionaries of Hunspell, the
// words the user ignores for this run and the personal word list. No
// widgets; the window's underlines and the check command both ask it.
#include "spell/words.h"

#include <QString>
#include <QStringList>

#include <future>
#include <memory>

namespace spell {

class Speller {
public:
    // Where Debian puts Hunspell dictionaries.
    static QStringList standardDictionaryDirs();
    // The personal word list in the user's data folder.
    static QString standardPersonalFile();

    explicit Speller(QStringList dictionaryDirs = standardDictionaryDirs(),
                     QString personalFile = standardPersonalFile());
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // The program's one checker, over the standard places.
    static std::shared_ptr<Speller> standard();

    // True when a Russian or English dictionary was found. Finding is
    // cheap; a dictionary is read the first time a word needs it.
    bool hasDictionary() const;
    // Reads the dictionaries now rather than at the first word.
    void load();
    // Starts reading them in the background; the first word waits for it.
    void preload();

    // True when the word is spelt right, or no dictionary of its alphabet
    // is installed. "е" where the dictionary has "ё" passes, and the other
    // way round.
    bool isCorrect(QStringView word, Script script);
    // Up to `max` suggestions, the dictionary's best first.
    QStringList suggestions(QStringView word, Script script, int max = 5);

    // The words of the text that are spelt wrong, in the order they stand.
    QList<Word> misspelt(QStringView text, bool html);

    // The word passes until the program closes.
    void ignoreAll(const QString& word);
    // The word passes from now on: it is added to the personal list.
    // Empty on success, else the reason it could not be written (the word
    // passes for this run all the same).
    QString addToPersonal(const QString& word);
    QString personalFile() const;

    // Bumped whenever a word that failed may now pass.
    int generation() const { return generation_; }

private:
    struct Language;
    Language& language(Script script);
    bool loadLanguage(Language& lang);
    void accept(const QString& word);
    bool check(Language& lang, const QString& word);
    void settle(); // waits for a background reading to end

    std::future<void> loading_;

    std::unique_ptr<Language> russian_;
    std::unique_ptr<Language> english_;
    QString personalFile_;
    QStringList personal_; // the list as read, to be given to each dictionary
    QStringList accepted_; // ignored or added this run, for a dictionary read later
    int generation_ = 0;
};

} // namespace spell
