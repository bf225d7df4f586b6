#include "app/accesskeys.h"

#include <QAction>
#include <QHash>
#include <QList>

#include <functional>

namespace {

// Where the caption's candidates for its key stand, best first.
QList<qsizetype> candidates(const QString& caption) {
    QList<qsizetype> order;
    auto word = [&](qsizetype i) {
        return caption[i].isLetterOrNumber() && (i == 0 || !caption[i - 1].isLetterOrNumber());
    };
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (word(i))
            order << i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i].isLetterOrNumber() && !word(i))
            order << i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (!caption[i].isLetterOrNumber() && !caption[i].isSpace() && caption[i] != u'&')
            order << i;
    return order;
}

} // namespace

QStringList accessKeyTexts(const QStringList& captions) {
    const qsizetype n = captions.size();
    QList<QList<qsizetype>> options(n);
    for (qsizetype i = 0; i < n; ++i)
        options[i] = candidates(captions[i]);
    // Captions and keys matched as a maximum bipartite matching, so that a
    // caption with few letters is not left without a key for the sake of
    // one that had others to choose from.
    QHash<QChar, qsizetype> owner; // key -> caption
    QList<qsizetype> at(n, -1);    // caption -> position of its key
    std::function<bool(qsizetype, QList<bool>&)> assign = [&](qsizetype i, QList<bool>& seen) {
        // A free key where there is one; only then one taken from a caption
        // that can move to another.
        for (qsizetype pos : options[i]) {
            const QChar key = captions[i][pos].toLower();
            if (!owner.contains(key)) {
                owner.insert(key, i);
                at[i] = pos;
                return true;
            }
        }
        for (qsizetype pos : options[i]) {
            const QChar key = captions[i][pos].toLower();
            const qsizetype other = owner.value(key);
            if (seen[other])
                continue;
            seen[other] = true;
            if (assign(other, seen)) {
                owner.insert(key, i);
                at[i] = pos;
                return true;
            }
        }
        return false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        QList<bool> seen(n, false);
        seen[i] = true;
        assign(i, seen);
    }

    QStringList texts;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& caption = captions[i];
        QString text;
        text.reserve(caption.size() + 2);
        for (qsizetype c = 0; c < caption.size(); ++c) {
            if (c == at[i])
                text += u'&';
            if (caption[c] == u'&')
                text += u'&';
            text += caption[c];
        }
        texts << text;
    }
    return texts;
}

QString captionOfMenuText(const QString& text) {
    QString caption;
    caption.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        caption += text[i];
    }
    return caption;
}

QString captionOf(const QAction* action) {
    return action ? captionOfMenuText(action->text()) : QString();
}

namespace {

// The letter keys of a PC keyboard: the X key code (the kernel's code + 8),
// the letter in the US layout and in the Russian one.
struct PhysicalKey {
    quint32 code;
    char latin;
    char16_t russian;
};
constexpr PhysicalKey kKeys[] = {
    {49, '`', u'ё'}, {24, 'q', u'й'}, {25, 'w', u'ц'}, {26, 'e', u'у'},  {27, 'r', u'к'},
    {28, 't', u'е'}, {29, 'y', u'н'}, {30, 'u', u'г'}, {31, 'i', u'ш'},  {32, 'o', u'щ'},
    {33, 'p', u'з'}, {34, '[', u'х'}, {35, ']', u'ъ'}, {38, 'a', u'ф'},  {39, 's', u'ы'},
    {40, 'd', u'в'}, {41, 'f', u'а'}, {42, 'g', u'п'}, {43, 'h', u'р'},  {44, 'j', u'о'},
    {45, 'k', u'л'}, {46, 'l', u'д'}, {47, ';', u'ж'}, {48, '\'', u'э'}, {52, 'z', u'я'},
    {53, 'x', u'ч'}, {54, 'c', u'с'}, {55, 'v', u'м'}, {56, 'b', u'и'},  {57, 'n', u'т'},
    {58, 'm', u'ь'}, {59, ',', u'б'}, {60, '.', u'ю'},
};

} // namespace

LayoutLetters layoutLetters(quint32 scanCode, int key) {
    for (const PhysicalKey& k : kKeys)
        if (scanCode != 0 && k.code == scanCode)
            return {QChar(k.latin), QChar(k.russian)};
    // No key code (or an unknown one): the key reported, in either layout.
    // Qt reports letters as their capitals.
    if (key <= 0 || key > 0xFFFF)
        return {};
    const QChar c = QChar(char16_t(key)).toLower();
    for (const PhysicalKey& k : kKeys)
        if (c == QChar(k.latin) || c == QChar(k.russian))
            return {QChar(k.latin), QChar(k.russian)};
    return {};
}

QChar accessKeyOf(const QString& menuText) {
    for (qsizetype i = 0; i + 1 < menuText.size(); ++i) {
        if (menuText[i] != u'&')
            continue;
        if (menuText[i + 1] != u'&')
            return menuText[i + 1].toLower();
        ++i; // "&&" is a literal "&"
    }
    return {};
}

qsizetype accessKeyChoice(const QStringList& menuTexts, const QString& typed,
                          const LayoutLetters& letters) {
    const QChar tried[] = {typed.size() == 1 ? typed[0].toLower() : QChar(), letters.latin,
                           letters.russian};
    for (const QChar c : tried) {
        if (c.isNull())
            continue;
        for (qsizetype i = 0; i < menuTexts.size(); ++i)
            if (accessKeyOf(menuTexts[i]) == c)
                return i;
    }
    return -1;
}
