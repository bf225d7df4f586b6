#include "editing/formatting.h"
#include "command/ids.h"

#include "platform/numtest.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The largest font size the document and its RTF files carry.
constexpr double kMaxFontSize = 1638;

const QHash<QString, QString>& htmlCommands() {
    static const QHash<QString, QString> map{
        {cmd::Command13, cmd::htmleditb}, {cmd::Command14, cmd::htmlediti},
        {cmd::Command15, cmd::htmleditu}, {cmd::Command20, cmd::htmledits},
        {cmd::Command8, cmd::htmleditl},  {cmd::Command9, cmd::htmleditc},
        {cmd::Command10, cmd::htmleditr}, {cmd::toolsmark, cmd::htmleditsp},
    };
    return map;
}

// In an HTML document a button hands over to its wrapping command.
bool handOverInHtml(Context& ctx, const QString& button) {
    if (!ctx.state.htmlMode)
        return false;
    ctx.window.runCommand(htmlCommandFor(button));
    return true;
}

// The inverse of a state read from the selection; a mixed state turns on.
bool inverted(Tri t) {
    return t != Tri::On;
}

void badSize(Context& ctx) {
    ctx.ui.msgBox(QStringLiteral("Вводите целые числа"), MsgButtons::Ok, MsgIcon::Critical);
}

bool leftAligned(const DocumentControl& tb) {
    const std::optional<int> a = tb.selAlignment();
    return a && *a == 0;
}

} // namespace

QString htmlCommandFor(const QString& button) {
    return htmlCommands().value(button);
}

std::optional<double> fontSizeFromText(const QString& text) {
    const std::optional<double> v = parseNumber(text.trimmed());
    if (!v || !(*v > 0) || *v > kMaxFontSize)
        return std::nullopt;
    return v;
}

void Combo3choice(Context& ctx) {
    const QString name = ctx.window.fontComboText();
    if (!name.isEmpty())
        ctx.tb.setSelFontName(name);
}

void Combo1choice(Context& ctx) {
    const QString text = ctx.window.sizeComboText();
    if (ctx.state.htmlMode) {
        // The tag carries the text as it stands; any number will do there,
        // as the control is not asked to set it.
        if (!parseNumber(text.trimmed())) {
            badSize(ctx);
            return;
        }
        ctx.tb.setSelText(QStringLiteral("<font size=\"") + text + QStringLiteral("pt\">") +
                          ctx.tb.selText() + QStringLiteral("</font>"));
        return;
    }
    const std::optional<double> size = fontSizeFromText(text);
    if (!size) {
        badSize(ctx);
        return;
    }
    ctx.tb.setSelFontSize(*size);
}

void Combo1enter(Context& ctx) {
    const std::optional<double> size = fontSizeFromText(ctx.window.sizeComboText());
    if (!size) {
        badSize(ctx);
        return;
    }
    ctx.tb.setSelFontSize(*size);
}

void Command13(Context& ctx) {
    if (!handOverInHtml(ctx, cmd::Command13))
        ctx.tb.setSelBold(inverted(ctx.tb.selBold()));
}

void Command14(Context& ctx) {
    if (!handOverInHtml(ctx, cmd::Command14))
        ctx.tb.setSelItalic(inverted(ctx.tb.selItalic()));
}

void Command15(Context& ctx) {
    ctx.tb.setFocus();
    if (!handOverInHtml(ctx, cmd::Command15))
        ctx.tb.setSelUnderline(inverted(ctx.tb.selUnderline()));
}

void Command20(Context& ctx) {
    ctx.tb.setFocus();
    if (!handOverInHtml(ctx, cmd::Command20))
        ctx.tb.setSelStrikeThru(inverted(ctx.tb.selStrikeThru()));
}

void toolsmark(Context& ctx) {
    ctx.tb.setFocus();
    if (!handOverInHtml(ctx, cmd::toolsmark))
        ctx.tb.setSelBullet(inverted(ctx.tb.selBullet()));
}

void Command8(Context& ctx) {
    ctx.tb.setFocus();
    if (!handOverInHtml(ctx, cmd::Command8))
        ctx.tb.setSelAlignment(0);
}

void Command9(Context& ctx) {
    ctx.tb.setFocus();
    if (!handOverInHtml(ctx, cmd::Command9))
        ctx.tb.setSelAlignment(2);
}

void Command10(Context& ctx) {
    ctx.tb.setFocus();
    if (!handOverInHtml(ctx, cmd::Command10))
        ctx.tb.setSelAlignment(1);
}

// Runs `step` with a caret in each paragraph of the selection in turn, then
// selects again what was selected. The indents are read and set for the
// whole selection at once, which would give every paragraph the first
// one's indents: a paragraph further in would move out on a shift right.
template <typename Step> void forEachParagraph(DocumentControl& tb, Step&& step) {
    const qsizetype start = tb.selStart(), length = tb.selLength();
    const QTextCursor sel = tb.cursorFor(start, length);
    const QTextDocument* d = tb.document();
    const QTextBlock last = d->findBlock(sel.selectionEnd());
    for (QTextBlock b = d->findBlock(sel.selectionStart()); b.isValid(); b = b.next()) {
        tb.select(tb.toTextPos(b.position()), 0);
        step();
        if (b == last)
            break;
    }
    tb.select(start, length);
}

// Each step reads the paragraph's values afresh, as the steps depend on
// what the one before did.
void shiftRight(DocumentControl& tb, int windowWidth) {
    if (!leftAligned(tb))
        return;
    forEachParagraph(tb, [&] {
        if (tb.selIndent() < windowWidth)
            tb.setSelIndent(tb.selIndent() + 300);
        if (tb.selRightIndent() < 300)
            tb.setSelRightIndent(0);
        if (tb.selRightIndent() >= 300)
            tb.setSelRightIndent(tb.selRightIndent() - 300);
    });
}

void shiftLeft(DocumentControl& tb, int windowWidth) {
    if (!leftAligned(tb))
        return;
    forEachParagraph(tb, [&] {
        if (tb.selIndent() < 300)
            tb.setSelIndent(0);
        if (tb.selIndent() >= 300)
            tb.setSelIndent(tb.selIndent() - 300);
        if (tb.selRightIndent() < windowWidth)
            tb.setSelRightIndent(tb.selRightIndent() + 300);
    });
}

int mainWindowWidth(const DocumentControl& tb) {
    return tb.width() + 100;
}

void Command3(Context& ctx) {
    shiftRight(ctx.tb, mainWindowWidth(ctx.tb));
}

void Command4(Context& ctx) {
    shiftLeft(ctx.tb, mainWindowWidth(ctx.tb));
}

void formatselfontcolor(Context& ctx) {
    ctx.ui.cd().flags = 1;
    // The dialog starts on the colour it is about to change; Cancel leaves
    // the text's colour as it is.
    ctx.ui.cd().color = ctx.tb.selColor();
    if (ctx.ui.showColor())
        ctx.tb.setSelColor(ctx.ui.cd().color);
}

void formatclean(Context& ctx) {
    // Not offered in an HTML document.
    if (ctx.state.htmlMode)
        return;
    ctx.tb.setFocus();
    ctx.tb.select(0, ctx.tb.length());
    ctx.tb.setSelBold(false);
    ctx.tb.setSelItalic(false);
    ctx.tb.setSelUnderline(false);
    ctx.tb.setSelStrikeThru(false);
    ctx.tb.setSelFontSize(12.0);
    ctx.tb.setSelAlignment(0);
    ctx.tb.select(0, 0);
}
