/*
 * Builds the menu commands that write HTML markup into the document and carries out what each one
 * does. Fixed tags come from tables of open and close text, which are turned into commands that
 * all go through one wrapping function; the rest have handlers that first ask through the UI
 * services for a colour, number or picture and then write. Handlers put their result in place of
 * the selection, and a cancelled colour or number prompt ends the command before anything is
 * written. Colours and file names are read back from the shared dialog state, and the last
 * measured picture size is kept in the application state between calls.
 */
#include "html/commands.h"
#include "command/ids.h"

#include "html/markup.h"
#include "platform/busycursor.h"
#include "platform/numtest.h"

#include <QFileInfo>
#include <QImageReader>

#include <limits>

namespace {

const QString kQuote = QStringLiteral("\"");

// A menu item that writes open + S + close in place of the selection; an
// empty close makes it a prefix (the tag goes in front, nothing closes it).
struct WrapItem {
    // The fields point at string literals, which live as long as the program, so the tables hold
    // no strings of their own; wrapCommand makes the QStrings when the menu is built.
    const char16_t* name;
    // Repeats the name of a submenu that htmlCommands adds. The two are matched as text only, so
    // renaming a submenu means changing the rows under it as well.
    const char16_t* parent;
    const char16_t* caption;
    const char16_t* open;
    const char16_t* close;
};

// A plain wrap whose tag is the caption itself.
#define QUILLET_TAG(name, tag)                                                                     \
    { u"" name, u"HTMTagoth", u"" tag, u"<" tag ">", u"</" tag ">" }

// The macro joins adjacent literals, so the "abbr" row gets the caption abbr, the opening text
// <abbr> and the closing text </abbr>. Rows are spelled out in full where the opening tag carries
// attributes or where nothing closes the tag.
const WrapItem kOtherTags[] = {
    QUILLET_TAG("HTMTagothabbr", "abbr"),
    QUILLET_TAG("HTMTagothbig", "big"),
    QUILLET_TAG("HTMTagothblock", "blockquote"),
    QUILLET_TAG("HTMTagothbody", "body"),
    {u"HTMTagothcaption", u"HTMTagoth", u"caption", u"<caption align=\"\">", u"</caption>"},
    QUILLET_TAG("HTMTagothcite", "cite"),
    QUILLET_TAG("HTMTagothcode", "code"),
    {u"HTMTagothcol", u"HTMTagoth", u"col", u"<col>", u""},
    {u"HTMTagothcolgroup", u"HTMTagoth", u"colgroup",
     u"<colgroup span=\"\" align=\"\" valign=\"\">", u"</colgroup>"},
    QUILLET_TAG("HTMTagothdd", "dd"),
    QUILLET_TAG("HTMTagothdfn", "dfn"),
    QUILLET_TAG("HTMTagothdir", "dir"),
    QUILLET_TAG("HTMTagothdiv", "div"),
    QUILLET_TAG("HTMTagothdl", "dl"),
    QUILLET_TAG("HTMTagothdt", "dt"),
    QUILLET_TAG("HTMTagothem", "em"),
    QUILLET_TAG("HTMTagothhead", "head"),
    QUILLET_TAG("HTMTagothhtml", "html"),
    QUILLET_TAG("HTMTagothkbd", "kbd"),
    QUILLET_TAG("HTMTagothmenu", "menu"),
    QUILLET_TAG("HTMTagothnoframes", "noframes"),
    QUILLET_TAG("HTMTagothnoscript", "noscript"),
    QUILLET_TAG("HTMTagothol", "ol"),
    {u"HTMTagothparam", u"HTMTagoth", u"param", u"<param name=\"\">", u""},
    QUILLET_TAG("HTMTagothpre", "pre"),
    QUILLET_TAG("HTMTagothsamp", "samp"),
    QUILLET_TAG("HTMTagothsmall", "small"),
    QUILLET_TAG("HTMTagothspan", "span"),
    QUILLET_TAG("HTMTagothstrong", "strong"),
    QUILLET_TAG("HTMTagothstyle", "style"),
    QUILLET_TAG("HTMTagothtfoot", "tfoot"),
    QUILLET_TAG("HTMTagothth", "th"),
    QUILLET_TAG("HTMTagoththead", "thead"),
    QUILLET_TAG("HTMTagothtitle", "title"),
    QUILLET_TAG("HTMTagothtt", "tt"),
    QUILLET_TAG("HTMTagothul", "ul"),
    QUILLET_TAG("HTMTagothvar", "var"),
};
#undef QUILLET_TAG

const WrapItem kObjects[] = {
    {u"HTMtagobjbut", u"HTMtagobj", u"Кнопка",
     u"<button name=\"\" value=\"\" type=\"\" onfocus=\"\" onblur=\"\">", u"</button>"},
    {u"HTMtagobjcombo", u"HTMtagobj", u"Выпадающий список", u"<select>", u"</select>"},
    {u"HTMtagobjtext", u"HTMtagobj", u"Текстовое поле",
     u"<textarea NAME=\"\" ROWS=\"\" COLS=\"\" ONFOCUS=\"\" ONSELECT=\"\" ONCHANGE=\"\">",
     u"</textarea>"},
    {u"HTMtagobjhr", u"HTMtagobj", u"Разделитель", u"<hr>", u""},
};

// Stands apart from the tables because it hangs directly under HTMTag and is added between the
// object submenu and the <BR> item.
const WrapItem kMarquee = {u"htmpastemar", u"HTMTag", u"Бегущая строка",
                           u"<p class=MsoNormal><marquee msambientcpg=\"1251\">",
                           u"</marquee></p>"};

const WrapItem kDirectTags[] = {
    {u"HTMTagP", u"HTMTag", u"<P>", u"<p>", u"</p>"},
    {u"HTMTagTD", u"HTMTag", u"<TD>", u"<td>", u"</td>"},
    {u"HTMTagTR", u"HTMTag", u"<TR>", u"<tr>", u"</tr>"},
};

const WrapItem kEditFirst[] = {
    {u"htmleditb", u"htmledit", u"Жирный", u"<b>", u"</b>"},
    {u"htmlediti", u"htmledit", u"Курсив", u"<i>", u"</i>"},
    {u"htmleditu", u"htmledit", u"Подчеркнутый", u"<u>", u"</u>"},
    {u"htmledits", u"htmledit", u"Перечеркнутый", u"<strike>", u"</strike>"},
};
const WrapItem kEditAlign[] = {
    {u"htmleditl", u"htmleditallign", u"По левому краю", u"<div align=\"left\">", u"</div>"},
    {u"htmleditc", u"htmleditallign", u"По центру", u"<div align=\"center\">", u"</div>"},
    {u"htmleditr", u"htmleditallign", u"По правому краю", u"<div align=\"right\">", u"</div>"},
};
// Has the same parent as kEditFirst but is a separate table, because htmlCommands adds the list
// item and the alignment submenu between the two.
const WrapItem kEditRaise[] = {
    {u"htmleditup", u"htmledit", u"Сделать надстрочным", u"<sup>", u"</sup>"},
    {u"htmleditdown", u"htmledit", u"Сделать подстрочным", u"<sub>", u"</sub>"},
};

// Special characters, written through the rich-text setter.
struct Entity {
    const char16_t* name;
    const char16_t* caption;
    // Entity text as it is written into the document; unlike a WrapItem it replaces the selection
    // and does not keep it.
    const char16_t* text;
};
const Entity kEntities[] = {
    {u"HTMpasteC", u"©", u"&copy;"},
    {u"HTMpaster", u"®", u"&reg;"},
    {u"HTMpasteTM", u"™", u"&trade;"},
    {u"HTMpasteEuro", u"€", u"&euro;"},
    {u"HTMpasteMC", u"Чирву", u"&hearts;"},
    {u"HTMpasteMB", u"Бубну", u"&diams;"},
    {u"HTMpasteMP", u"Пику", u"&spades;"},
    {u"HTMpasteMT", u"Трефу", u"&clubs;:"}, // the colon belongs to the text
};

// Reads up to the terminating zero and copies, so the result does not depend on the pointer
// afterwards.
QString str(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The two tag texts are captured by value, so the command stays valid on its own however long it
// is kept. The selection is read when the command runs, not when it is built.
Command wrapCommand(const WrapItem& w) {
    const QString open = str(w.open), close = str(w.close);
    return item(str(w.name), str(w.parent), str(w.caption),
                [open, close](Context& ctx) { wrapSelection(ctx.tb, open, close); });
}

// The array size is deduced from the argument, so a row added to a table becomes a command with no
// count to update. Table order becomes list order.
template <std::size_t N> void addWraps(QList<Command>& list, const WrapItem (&items)[N]) {
    for (const WrapItem& w : items)
        list << wrapCommand(w);
}

// An answer that must be a number under the user's locale, rounded to a
// whole number. Not a number: the message and nothing; out of range or
// cancelled: nothing, silently.
std::optional<qint64> askWhole(Services& ui, const QString& prompt, const QString& message,
                               qint64 min, qint64 max) {
    // Cancel is told apart from a bad answer here: no answer returns without a message, while text
    // that does not parse reaches the message below.
    const std::optional<QString> answer = ui.inputBox(prompt);
    if (!answer)
        return std::nullopt;
    const std::optional<double> value = parseNumber(*answer);
    if (!value) {
        ui.msgBox(message, MsgButtons::Ok, MsgIcon::Critical);
        return std::nullopt;
    }
    // The value is rounded before it is returned, so an answer of 3.7 gives 4. Callers stop on an
    // empty result without asking why it is empty, which is why the message for a non-number has
    // to be shown here.
    return html::roundToWhole(*value, min, max);
}

// The largest table written; anything bigger would bring the editor to a
// halt for a page nobody can use.
constexpr qint64 kMaxTableChars = 16 * 1024 * 1024;

// The picture box starts at this size, in twips, before any picture has
// been measured; a picture adds a 2-pixel border on each side.
constexpr int kTwipsPerPixel = 15;
constexpr int kPictureBorderPixels = 2;

} // namespace

// The selection is read before the setter replaces it, as both happen in one expression. With
// "abc" selected, <b> and </b> give <b>abc</b>, and <hr> with an empty close gives <hr>abc. With
// nothing selected the two tags stand side by side.
void wrapSelection(DocumentControl& tb, const QString& open, const QString& close) {
    tb.setSelText(open + tb.selText() + close);
}

void HTMNew(DocumentControl& tb) {
    tb.setSelRTF(html::pageTemplate());
}

void HTMTagBR(DocumentControl& tb) {
    // The selection is shrunk to nothing first, so that the tag is inserted and the selected text
    // is not replaced by it.
    tb.setSelLength(0);
    tb.setSelText(QStringLiteral("<br>"));
}

void htmleditsp(DocumentControl& tb) {
    const QString items = html::listItems(tb.selText());
    // Writing an empty result would delete the selection, so in that case the document is left
    // alone.
    if (!items.isEmpty())
        tb.setSelText(items);
}

void HTMColor(DocumentControl& tb, Services& ui) {
    // Cancel writes nothing.
    if (ui.showColor())
        tb.setSelText(html::HtmlColorText(ui.cd().color));
}

// The dialog comes before the selection is touched, and the colour is read from the dialog state
// only after it was accepted.
void htmleditcolor(DocumentControl& tb, Services& ui) {
    if (!ui.showColor())
        return;
    wrapSelection(
        tb, QStringLiteral("<font color=\"") + html::HtmlColorText(ui.cd().color) + kQuote + u'>',
        QStringLiteral("</font>"));
}

// The answer is rounded to a whole number and "pt" is added to it: 12 wraps the selection in <font
// size="12pt"> and </font>.
void htmleditsize(DocumentControl& tb, Services& ui) {
    const auto size = askWhole(
        ui, QStringLiteral("Введите размер шрифта"), QStringLiteral("Нужно вводить целые числа"),
        std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!size)
        return;
    wrapSelection(
        tb, QStringLiteral("<font size=\"") + QString::number(*size) + QStringLiteral("pt\">"),
        QStringLiteral("</font>"));
}

// The selected text becomes the address, and the link text between the tags is left empty for the
// user to fill in.
void HTMHyper(DocumentControl& tb) {
    // The address is attribute text: a quote in it would end the attribute.
    tb.setSelText(QStringLiteral("<a href=\"") + html::escapeAttribute(tb.selText()) +
                  QStringLiteral("\"></a>"));
}

void HTMTable(DocumentControl& tb, Services& ui) {
    const QString notWhole = QStringLiteral("Вы ввели не целое число");
    // Both counts are held to the 16-bit range, so the casts to int further down cannot lose
    // anything. The columns are asked for only after the rows were accepted.
    const auto rows =
        askWhole(ui, QStringLiteral("Введите количество строк"), notWhole,
                 std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    if (!rows)
        return;
    const auto columns =
        askWhole(ui, QStringLiteral("Введите количество столбцов"), notWhole,
                 std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    if (!columns)
        return;
    // The length is worked out from the counts before any markup exists, so a table over 16 * 1024
    // * 1024 = 16,777,216 characters is turned down without being built. Nothing is shown in that
    // case.
    if (html::tableMarkupLength(int(*rows), int(*columns)) > kMaxTableChars)
        return;
    // A large table takes seconds to build and put into the document.
    BusyCursor busy;
    tb.setSelText(html::tableMarkup(int(*rows), int(*columns)));
}

void HTMStyle(DocumentControl& tb, Services& ui) {
    struct Step {
        const char16_t* piece;
        const char16_t* message;
    };
    // Each piece after the first begins with the quote that closes the value before it, so the
    // order of the rows is part of the markup. The last value is closed by the text added after
    // the loop.
    static const Step steps[] = {
        {u"<body bgcolor=\"", u"Выберите цвет фона"},
        {u"\"  text=\"", u"Выберите цвет текста"},
        {u"\"  link=\"", u"Выберите цвет ссылки"},
        {u"\"  vlink=\"", u"Выберите цвет посещенной ссылки"},
        {u"\"  alink=\"", u"Выберите цвет активной ссылки"},
    };
    // The tag is written whole once every colour is chosen: a Cancel on the
    // way leaves the document as it was.
    QString tag;
    bool first = true;
    for (const Step& s : steps) {
        // The first message comes before its piece, the others after it.
        if (first) {
            ui.msgBox(str(s.message), MsgButtons::Ok, MsgIcon::Information);
            tag += str(s.piece);
            first = false;
        } else {
            tag += str(s.piece);
            ui.msgBox(str(s.message), MsgButtons::Ok, MsgIcon::Information);
        }
        if (!ui.showColor())
            return;
        // The colour has to be taken here, before the next round, since every round reads it from
        // the same dialog state.
        tag += html::HtmlColorText(ui.cd().color);
    }
    tb.setSelText(tag + QStringLiteral("\">"));
}

// Measures the chosen picture, stores its size in twips in the application state and writes a tag
// with the bare file name. With no file name the measuring is skipped and the tag carries the size
// already stored there.
void HTMPict(DocumentControl& tb, Services& ui, AppState& state) {
    CommonDialogState& cd = ui.cd();
    cd.filter =
        QStringLiteral("Изображения (*.jpg; *.bmp; *.gif; *.png)|*.jpg; *.bmp; *.gif; *.png");
    cd.filterIndex = 1;
    ui.showOpen(); // a cancel goes on with the name the dialog still holds
    const QString path = cd.fileName;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        // The reader can often tell the size from the header alone. Only when it cannot is the
        // whole picture decoded, and a failed decode gives an empty size that the check below
        // turns away.
        QSize size = reader.size();
        if (!size.isValid()) {
            const QImage image = reader.read();
            size = image.size();
        }
        // A header may claim a size far beyond any real picture; its outer
        // size in twips must still be a whole number the tag can carry.
        const auto twips = [](int pixels) {
            // Widened to 64 bits before the arithmetic so that a huge claimed size cannot
            // overflow. A width of 100 pixels gives (100 + 4) * 15 = 1560 twips.
            return (qint64(pixels) + 2 * kPictureBorderPixels) * kTwipsPerPixel;
        };
        constexpr qint64 kMaxTwips = std::numeric_limits<int>::max();
        // The largest side that passes is 143,165,572 pixels, since (143,165,572 + 4) * 15 =
        // 2,147,483,640 still fits an int. The casts below rely on this check.
        if (size.isEmpty() || twips(size.width()) > kMaxTwips || twips(size.height()) > kMaxTwips) {
            ui.msgBox(QStringLiteral("Не удалось загрузить картинку из файла %1").arg(path),
                      MsgButtons::Ok, MsgIcon::Critical);
            return;
        }
        // The state changes only after both sides passed, so a picture that fails to load leaves
        // the earlier measurements in place.
        state.pictureWidth = int(twips(size.width()));
        state.pictureHeight = int(twips(size.height()));
    }
    tb.setSelText(
        html::pictureTag(QFileInfo(path).fileName(), state.pictureWidth, state.pictureHeight));
}

// Returns the commands in menu order, with each submenu added before the entries that name it as
// their parent. Handlers take the document, services and state from the Context they are called
// with, so the list itself holds no reference to a document.
QList<Command> htmlCommands() {
    QList<Command> list;
    list << item(
        QStringLiteral("HTMNew"), cmd::htm, QStringLiteral("Создать шаблон"),
        [](Context& c) { HTMNew(c.tb); }, QKeySequence(Qt::Key_F6));

    list << submenu(QStringLiteral("HTMTag"), cmd::htm, QStringLiteral("Вставить тэг"));
    list << submenu(QStringLiteral("HTMTagoth"), QStringLiteral("HTMTag"),
                    QStringLiteral("Особый"));
    addWraps(list, kOtherTags);
    list << submenu(QStringLiteral("HTMtagobj"), QStringLiteral("HTMTag"),
                    QStringLiteral("Объект"));
    addWraps(list, kObjects);
    list << wrapCommand(kMarquee);
    list << item(QStringLiteral("HTMTagBR"), QStringLiteral("HTMTag"), QStringLiteral("<BR>"),
                 [](Context& c) { HTMTagBR(c.tb); });
    addWraps(list, kDirectTags);

    list << submenu(QStringLiteral("htmledit"), cmd::htm, QStringLiteral("Обработка выделения"));
    addWraps(list, kEditFirst);
    list << item(cmd::htmleditsp, QStringLiteral("htmledit"), QStringLiteral("В виде списка"),
                 [](Context& c) { htmleditsp(c.tb); });
    list << submenu(QStringLiteral("htmleditallign"), QStringLiteral("htmledit"),
                    QStringLiteral("Выравнивание"));
    addWraps(list, kEditAlign);
    addWraps(list, kEditRaise);
    list << item(QStringLiteral("htmleditcolor"), QStringLiteral("htmledit"),
                 QStringLiteral("Изменить цвет"), [](Context& c) { htmleditcolor(c.tb, c.ui); });
    list << item(QStringLiteral("htmleditsize"), QStringLiteral("htmledit"),
                 QStringLiteral("Изменить размер"), [](Context& c) { htmleditsize(c.tb, c.ui); });

    list << submenu(QStringLiteral("htmpaste"), cmd::htm, QStringLiteral("Вставить спецсимвол"));
    for (const Entity& e : kEntities) {
        // Converted once while the list is built and captured by value, so running the command
        // needs neither the table row nor another conversion.
        const QString text = str(e.text);
        list << item(str(e.name), QStringLiteral("htmpaste"), str(e.caption),
                     [text](Context& c) { c.tb.setSelRTF(text); });
    }

    list << item(QStringLiteral("HTMColor"), cmd::htm, QStringLiteral("Вставить цвет"),
                 [](Context& c) { HTMColor(c.tb, c.ui); });
    list << item(QStringLiteral("HTMPict"), cmd::htm, QStringLiteral("Вставить картинку"),
                 [](Context& c) { HTMPict(c.tb, c.ui, c.state); });
    list << item(QStringLiteral("HTMHyper"), cmd::htm, QStringLiteral("Поставить гиперссылку"),
                 [](Context& c) { HTMHyper(c.tb); });
    list << item(QStringLiteral("HTMTable"), cmd::htm, QStringLiteral("Создать таблицу"),
                 [](Context& c) { HTMTable(c.tb, c.ui); });
    list << item(QStringLiteral("HTMStyle"), cmd::htm, QStringLiteral("Задать стиль"),
                 [](Context& c) { HTMStyle(c.tb, c.ui); });
    return list;
}
