#include "spell/speller.h"

#include "text/filewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell/hunspell.hxx>

#include <string>

namespace spell {

namespace {

// More words than this in the answer cache and it starts afresh: a long
// document of distinct words should not grow it without end.
constexpr qsizetype kCacheLimit = 200000;
// A word with more "е" than this is not tried with "ё" in every place.
constexpr int kMaxYoTries = 8;
// A personal list is a few thousand words; anything far bigger is not one.
constexpr qint64 kMaxPersonalBytes = 16 << 20;

const QString kPersonalName = QStringLiteral("dictionary.txt");

QString findFile(const QStringList& dirs, const QString& name) {
    for (const QString& d : dirs) {
        QString p = QDir(d).filePath(name);
        if (QFileInfo(p).isFile())
            return p;
    }
    return {};
}

} // namespace

struct Speller::Language {
    QString aff, dic;
    bool tried = false;
    std::unique_ptr<Hunspell> hunspell;
    std::optional<QStringEncoder> encoder; // empty for UTF-8
    std::optional<QStringDecoder> decoder;
    QHash<QString, bool> cache;

    std::string encode(const QString& s) {
        if (!encoder)
            return s.toStdString();
        const QByteArray b = (*encoder)(s);
        return b.toStdString();
    }
    QString decode(const std::string& s) {
        if (!decoder)
            return QString::fromStdString(s);
        return (*decoder)(QByteArrayView(s.data(), qsizetype(s.size())));
    }
};

QStringList Speller::standardDictionaryDirs() {
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts"),
            QStringLiteral("/usr/local/share/hunspell")};
}

QString Speller::standardPersonalFile() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(kPersonalName);
}

Speller::Speller(QStringList dictionaryDirs, QString personalFile)
    : russian_(std::make_unique<Language>()), english_(std::make_unique<Language>()),
      personalFile_(std::move(personalFile)) {
    auto find = [&](Language& l, const QString& name) {
        const QString aff = findFile(dictionaryDirs, name + QStringLiteral(".aff"));
        const QString dic = findFile(dictionaryDirs, name + QStringLiteral(".dic"));
        if (!aff.isEmpty() && !dic.isEmpty() && QFileInfo(aff).dir() == QFileInfo(dic).dir()) {
            l.aff = aff;
            l.dic = dic;
        }
    };
    find(*russian_, QStringLiteral("ru_RU"));
    find(*english_, QStringLiteral("en_US"));

    QFile f(personalFile_);
    if (!personalFile_.isEmpty() && f.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(f.read(kMaxPersonalBytes));
        for (const QString& line : text.split(u'\n')) {
            QString w = line.trimmed();
            if (w.startsWith(QChar(0xFEFF)))
                w.remove(0, 1);
            if (!w.isEmpty() && !personal_.contains(w))
                personal_ << w;
        }
    }
}

Speller::~Speller() {
    settle();
}

void Speller::preload() {
    if (loading_.valid() || (russian_->tried && english_->tried))
        return;
    // The dictionaries are read on a thread of their own; everything that
    // touches them waits for it first (settle), so they are never shared.
    loading_ = std::async(std::launch::async, [this] {
        loadLanguage(*russian_);
        loadLanguage(*english_);
    });
}

void Speller::settle() {
    if (loading_.valid())
        loading_.get();
}

std::shared_ptr<Speller> Speller::standard() {
    static const std::shared_ptr<Speller> one = std::make_shared<Speller>();
    return one;
}

bool Speller::hasDictionary() const {
    return !russian_->dic.isEmpty() || !english_->dic.isEmpty();
}

void Speller::load() {
    settle();
    loadLanguage(*russian_);
    loadLanguage(*english_);
}

Speller::Language& Speller::language(Script script) {
    return script == Script::Cyrillic ? *russian_ : *english_;
}

bool Speller::loadLanguage(Language& l) {
    if (l.tried)
        return bool(l.hunspell);
    l.tried = true;
    if (l.dic.isEmpty())
        return false;
    l.hunspell = std::make_unique<Hunspell>(QFile::encodeName(l.aff).constData(),
                                            QFile::encodeName(l.dic).constData());
    const QByteArray enc = QByteArray(l.hunspell->get_dict_encoding().c_str()).toUpper();
    if (enc != "UTF-8" && enc != "UTF8") {
        // Older dictionaries come in an 8-bit code page; Qt knows Latin-1
        // and the locale's own, and a dictionary in anything else is
        // better left unused than fed garbled words.
        QStringEncoder e(enc.constData());
        QStringDecoder d(enc.constData());
        if (!e.isValid() || !d.isValid()) {
            l.hunspell.reset();
            return false;
        }
        l.encoder.emplace(std::move(e));
        l.decoder.emplace(std::move(d));
    }
    for (const QStringList* list : {&personal_, &accepted_})
        for (const QString& w : *list)
            l.hunspell->add(l.encode(w));
    return true;
}

bool Speller::check(Language& l, const QString& word) {
    return l.hunspell->spell(l.encode(word));
}

bool Speller::isCorrect(QStringView word, Script script) {
    settle();
    Language& l = language(script);
    if (!loadLanguage(l))
        return true;
    const QString w = dictionaryForm(word);
    if (const auto it = l.cache.constFind(w); it != l.cache.constEnd())
        return *it;
    bool ok = check(l, w);
    if (!ok && script == Script::Cyrillic) {
        // Russian writes "е" for "ё" as often as not, and the dictionary
        // has some words one way and some the other.
        if (w.contains(u'ё') || w.contains(u'Ё')) {
            QString e = w;
            e.replace(u'ё', u'е').replace(u'Ё', u'Е');
            ok = check(l, e);
        } else {
            int tries = 0;
            for (qsizetype i = 0; !ok && i < w.size() && tries < kMaxYoTries; ++i) {
                if (w[i] != u'е' && w[i] != u'Е')
                    continue;
                ++tries;
                QString yo = w;
                yo[i] = w[i] == u'е' ? u'ё' : u'Ё';
                ok = check(l, yo);
            }
        }
    }
    if (l.cache.size() >= kCacheLimit)
        l.cache.clear();
    l.cache.insert(w, ok);
    return ok;
}

QStringList Speller::suggestions(QStringView word, Script script, int max) {
    settle();
    Language& l = language(script);
    QStringList out;
    if (!loadLanguage(l))
        return out;
    for (const std::string& s : l.hunspell->suggest(l.encode(dictionaryForm(word)))) {
        const QString q = l.decode(s);
        if (!q.isEmpty() && !out.contains(q))
            out << q;
        if (out.size() >= max)
            break;
    }
    return out;
}

QList<Word> Speller::misspelt(QStringView text, bool html) {
    QList<Word> out;
    for (const Word& w : findWords(text, html))
        if (!isCorrect(text.mid(w.start, w.length), w.script))
            out << w;
    return out;
}

void Speller::accept(const QString& word) {
    settle();
    const QString w = dictionaryForm(word);
    if (w.isEmpty())
        return;
    accepted_ << w;
    for (Language* l : {russian_.get(), english_.get()}) {
        if (l->hunspell)
            l->hunspell->add(l->encode(w));
        l->cache.clear();
    }
    ++generation_;
}

void Speller::ignoreAll(const QString& word) {
    accept(word);
}

QString Speller::addToPersonal(const QString& word) {
    accept(word); // waits for a reading under way, which reads the list too
    const QString w = dictionaryForm(word);
    if (w.isEmpty() || personal_.contains(w))
        return {};
    if (personalFile_.isEmpty())
        return QStringLiteral("не найдена папка данных пользователя");
    QStringList list = personal_;
    list << w;
    const QFileInfo info(personalFile_);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("не удалось создать папку «%1»").arg(info.absolutePath());
    // The list is written whole and atomically, so a failed write leaves
    // the old one in place.
    const IoResult r = writeFileAtomically(personalFile_, (list.join(u'\n') + u'\n').toUtf8());
    if (!r)
        return r.error;
    personal_ = list;
    return {};
}

QString Speller::personalFile() const {
    return personalFile_;
}

} // namespace spell
