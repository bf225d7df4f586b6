#include "transform/commands.h"
#include "command/ids.h"

#include "platform/busycursor.h"
#include "platform/progress.h"
#include "text/cp1251.h"
#include "transform/autocode.h"
#include "transform/case.h"
#include "transform/cipher.h"
#include "transform/rearrange.h"
#include "transform/recode.h"
#include "transform/statistics.h"
#include "transform/syllables.h"
#include "transform/translit.h"

#include <memory>
#include <optional>

using namespace transform;

namespace {

// Below this many characters a pass is too quick for a busy cursor.
constexpr qsizetype kLongText = 200000;

// The busy cursor for a pass over a long text, none for a short one.
class BusyFor {
public:
    explicit BusyFor(qsizetype length) {
        if (length >= kLongText)
            busy_.emplace();
    }

private:
    std::optional<BusyCursor> busy_;
};

// Reads the selection, converts it and writes the result in its place.
// Nothing selected: nothing to do, and the document stays as it was.
template <typename F> void rewriteSelection(DocumentControl& tb, F&& convert) {
    if (tb.selLength() == 0)
        return;
    const QString text = tb.selText();
    const BusyFor busy(text.size());
    tb.setSelText(convert(text));
}

// The same for a conversion that needs nothing but the text: over a long
// text it runs on the side with the progress box, and a Cancel leaves the
// document as it was.
template <typename F> void rewriteSelection(Context& ctx, F convert) {
    DocumentControl& tb = ctx.tb;
    if (tb.selLength() == 0)
        return;
    const QString text = tb.selText();
    if (text.size() < kLongText) {
        tb.setSelText(convert(text));
        return;
    }
    const std::unique_ptr<Progress> progress =
        ctx.ui.startProgress(QStringLiteral("Обработка текста…"));
    std::optional<QString> result =
        runCancellable<QString>(*progress, [text, convert](WorkTicket&) { return convert(text); });
    if (!result)
        return;
    progress->lastStage(result->size() >= kLongStage);
    tb.setSelText(*result);
}

// Recodes the whole document, on the side with the progress box.
void recodeDocument(Context& ctx, int from) {
    const QString text = ctx.tb.text();
    const std::unique_ptr<Progress> progress =
        ctx.ui.startProgress(QStringLiteral("Перекодировка…"));
    std::optional<QString> result = runCancellable<QString>(
        *progress, [text, from](WorkTicket&) { return Recode(text, from, kWin); });
    // Cancelled, or nothing to convert: leave the document, its formatting
    // and the caret as they are.
    if (!result || *result == text)
        return;
    progress->lastStage(result->size() >= kLongStage);
    ctx.tb.setText(*result);
}

void recodeDocument(DocumentControl& tb, int from) {
    const QString text = tb.text();
    const BusyFor busy(text.size());
    QString result = Recode(text, from, kWin);
    // Nothing to convert: leave the document, its formatting and the caret
    // as they are.
    if (result == text)
        return;
    tb.setText(result);
}

const QString kCipherWarning =
    QStringLiteral("В выделенном тексте есть символы, которых нет в кодировке Windows-1251. "
                   "При шифровании они заменятся знаком \"?\" и при расшифровке не восстановятся.\r"
                   "Всё равно зашифровать?");

} // namespace

void formatregup(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return upperCase(s); });
}
void formatregdown(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return lowerCase(s); });
}
void formatregfirst(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return firstLettersUp(s); });
}
void formatregsecond(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return restOfWordsDown(s); });
}
void formatregrnd(Context& ctx) {
    rewriteSelection(ctx.tb, [&](const QString& s) {
        // Seeded once from the clock for the run; every character then takes
        // its own draw, so characters handled within one tick of the clock
        // do not share an outcome.
        ctx.state.random.seedFromClock();
        return randomCase(s, ctx.state.random);
    });
}

void formatdrob(Context& ctx) {
    const bool tie = ctx.window.isChecked(cmd::settingbit);
    rewriteSelection(ctx, [tie](const QString& s) { return poslogam(s, tie); });
}
void formatselcol(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return wordsInColumn(s); });
}
void formatselrev(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return wordsReversed(s); });
}
void formatselrev2(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return lettersReversed(s); });
}
void formatseldelspace(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return squeezeBlanks(s); });
}

void formatfichishifr(Context& ctx) {
    if (ctx.tb.selLength() == 0)
        return;
    const QString text = ctx.tb.selText();
    std::optional<QString> plain;
    {
        const BusyFor busy(text.size());
        plain = decryptExact(text);
    }
    // A character the code page lacks is encrypted as "?" and cannot come
    // back; say so before anything is lost.
    if (!plain && !cp1251::canEncode(text) &&
        ctx.ui.msgBox(kCipherWarning, MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
        return;
    const BusyFor busy(text.size());
    ctx.tb.setSelText(plain ? *plain : encrypt(text));
}

void formatfichirutoen(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return transliterate(s, LatinStyle::Sms); });
}
void formatfichirutoen2(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return transliterate(s, LatinStyle::Gamer); });
}
void formatfichifich(Context& ctx) {
    rewriteSelection(ctx, [](const QString& s) { return transliterate(s, LatinStyle::Fich); });
}

void formatcodeDOS(Context& ctx) {
    recodeDocument(ctx, kDos);
}
void formatcodeKOI(Context& ctx) {
    recodeDocument(ctx, kKoi);
}
void formatcodeWIN(Context& ctx) {
    recodeDocument(ctx, kIso);
}

void autocode(DocumentControl& tb) {
    // DOS text shows garbled only where its bytes were read as Windows-1251;
    // a file read as UTF-8 or UTF-16 is already what it says.
    if (tb.textFormat().encoding != textfile::Encoding::Cp1251)
        return;
    const qsizetype n = qMin(tb.length(), kDosSampleLength);
    // Only the sample is read, not the whole document.
    const QString sample = tb.cursorFor(0, n).selectedText();
    if (looksLikeDos(sample))
        recodeDocument(tb, kDos);
}

void formatstat(Context& ctx) {
    const QString text = ctx.tb.text();
    const BusyFor busy(text.size());
    const QString message = statisticsMessage(countText(text));
    ctx.ui.msgBox(message, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Статистика"));
}

QList<Command> transformCommands() {
    auto tbOnly = [](void (*f)(DocumentControl&)) { return [f](Context& ctx) { f(ctx.tb); }; };
    return {
        item("formatregup", "formatreg", "Верхний", formatregup),
        item("formatregdown", "formatreg", "Нижний", formatregdown),
        item("formatregfirst", "formatreg", "Верхний для первых букв слов", formatregfirst),
        item("formatregsecond", "formatreg", "Нижний для не первых букв слов", formatregsecond),
        item("formatregrnd", "formatreg", "Произвольный", formatregrnd),

        item("formatdrob", "formatsel", "Разбить по слогам(рус)", formatdrob),
        item("formatselcol", "formatsel", "Расположить слова в колонку", formatselcol),
        item("formatselrev", "formatsel", "Реверс пословно", formatselrev),
        item("formatselrev2", "formatsel", "Реверс побуквенно", formatselrev2),
        item("formatseldelspace", "formatsel", "Удалить лишние пробелы", formatseldelspace),

        item("formatfichishifr", "formatfichi", "Шифровать/Дешифровать", formatfichishifr,
             QKeySequence(Qt::Key_F7)),
        item("formatfichirutoen", "formatfichi",
             "Написать русский текст английскими буквами побуквенно(для SMS)", formatfichirutoen),
        item("formatfichirutoen2", "formatfichi",
             "Написать русский текст английскими буквами по-геймерски", formatfichirutoen2),
        item("formatfichifich", "formatfichi", "Зафичить слово", formatfichifich),

        item("formatcodeDOS", "formatcode", "c DOS", formatcodeDOS),
        item("formatcodeKOI", "formatcode", "c KOI", formatcodeKOI),
        item("formatcodeWIN", "formatcode", "c ISO", formatcodeWIN),

        item("formatstat", "formatting", "Статистика", formatstat, QKeySequence(Qt::Key_F8)),

        // In no menu: the window runs it by name after start-up, Open and a
        // drop while its option is checked, and scripts can run it too.
        item(cmd::autocode, kToolbar, "Автоперекодировка DOS", tbOnly(autocode)),
    };
}
