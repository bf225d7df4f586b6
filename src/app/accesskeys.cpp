#include "app/accesskeys.h"

#include <QAction>
#include <QList>

QString AccessKeys::menuText(const QString& caption) {
    QList<qsizetype> order;
    // First letters of the words, then every other letter in turn.
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i].isLetterOrNumber() && (i == 0 || !caption[i - 1].isLetterOrNumber()))
            order << i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i].isLetterOrNumber() && !order.contains(i))
            order << i;
    qsizetype at = -1;
    for (qsizetype i : order) {
        const QChar key = caption[i].toLower();
        if (!taken_.contains(key)) {
            taken_.insert(key);
            at = i;
            break;
        }
    }
    QString text;
    text.reserve(caption.size() + 2);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == at)
            text += u'&';
        if (caption[i] == u'&')
            text += u'&';
        text += caption[i];
    }
    return text;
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
