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
