/*
 * Runs the HTML commands against a text box and checks what they write. A test puts text and a
 * selection into the document, queues what the dialogs will answer (colours, typed text, files),
 * runs a command by name and compares the text, the caret and the recorded boxes. An empty colour
 * or file queue acts as a cancelled dialog, so leftovers from one run would change the next.
 * Colours are queued as blue-green-red numbers and expected as red-green-blue text.
 */
#include "html/commands.h"

#include "commandfixture.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>

namespace {

class HtmlCommands : public CommandFixture {
protected:
    // The size and table tests depend on this locale: "12,5" parses as a number here and "12.5"
    // does not. The default is shared by the whole process, so TearDown sets the C locale for the
    // tests that follow.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // An ASSERT leaves only this helper, not the calling test, so after a missing command the test
    // goes on with an untouched document and reports further mismatches. The name is streamed in
    // because the checks alone would show just a null pointer or a false value.
    void runNamed(const QString& name) {
        const Command* c = findCommand(commands, name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        ASSERT_TRUE(c->run) << name.toStdString();
        run(c->run);
    }
    QList<Command> commands = htmlCommands();
};

// Every item that wraps the selection or puts a tag in front of it, with the
// text it writes around a selected "x".
struct WrapCase {
    const char* name;
    const char* parent;
    const char* caption;
    const char* written; // for the selection "x"
};

// Two shapes occur: a pair of tags around the text, and for col, param and hr a lone tag in front
// of it. Each entry needs its selected x after the first '>', because the test derives the text
// for an empty selection from it.
const WrapCase kWrapCases[] = {
    {"HTMTagothabbr", "HTMTagoth", "abbr", "<abbr>x</abbr>"},
    {"HTMTagothbig", "HTMTagoth", "big", "<big>x</big>"},
    {"HTMTagothblock", "HTMTagoth", "blockquote", "<blockquote>x</blockquote>"},
    {"HTMTagothbody", "HTMTagoth", "body", "<body>x</body>"},
    {"HTMTagothcaption", "HTMTagoth", "caption", "<caption align=\"\">x</caption>"},
    {"HTMTagothcite", "HTMTagoth", "cite", "<cite>x</cite>"},
    {"HTMTagothcode", "HTMTagoth", "code", "<code>x</code>"},
    {"HTMTagothcol", "HTMTagoth", "col", "<col>x"},
    {"HTMTagothcolgroup", "HTMTagoth", "colgroup",
     "<colgroup span=\"\" align=\"\" valign=\"\">x</colgroup>"},
    {"HTMTagothdd", "HTMTagoth", "dd", "<dd>x</dd>"},
    {"HTMTagothdfn", "HTMTagoth", "dfn", "<dfn>x</dfn>"},
    {"HTMTagothdir", "HTMTagoth", "dir", "<dir>x</dir>"},
    {"HTMTagothdiv", "HTMTagoth", "div", "<div>x</div>"},
    {"HTMTagothdl", "HTMTagoth", "dl", "<dl>x</dl>"},
    {"HTMTagothdt", "HTMTagoth", "dt", "<dt>x</dt>"},
    {"HTMTagothem", "HTMTagoth", "em", "<em>x</em>"},
    {"HTMTagothhead", "HTMTagoth", "head", "<head>x</head>"},
    {"HTMTagothhtml", "HTMTagoth", "html", "<html>x</html>"},
    {"HTMTagothkbd", "HTMTagoth", "kbd", "<kbd>x</kbd>"},
    {"HTMTagothmenu", "HTMTagoth", "menu", "<menu>x</menu>"},
    {"HTMTagothnoframes", "HTMTagoth", "noframes", "<noframes>x</noframes>"},
    {"HTMTagothnoscript", "HTMTagoth", "noscript", "<noscript>x</noscript>"},
    {"HTMTagothol", "HTMTagoth", "ol", "<ol>x</ol>"},
    {"HTMTagothparam", "HTMTagoth", "param", "<param name=\"\">x"},
    {"HTMTagothpre", "HTMTagoth", "pre", "<pre>x</pre>"},
    {"HTMTagothsamp", "HTMTagoth", "samp", "<samp>x</samp>"},
    {"HTMTagothsmall", "HTMTagoth", "small", "<small>x</small>"},
    {"HTMTagothspan", "HTMTagoth", "span", "<span>x</span>"},
    {"HTMTagothstrong", "HTMTagoth", "strong", "<strong>x</strong>"},
    {"HTMTagothstyle", "HTMTagoth", "style", "<style>x</style>"},
    {"HTMTagothtfoot", "HTMTagoth", "tfoot", "<tfoot>x</tfoot>"},
    {"HTMTagothth", "HTMTagoth", "th", "<th>x</th>"},
    {"HTMTagoththead", "HTMTagoth", "thead", "<thead>x</thead>"},
    {"HTMTagothtitle", "HTMTagoth", "title", "<title>x</title>"},
    {"HTMTagothtt", "HTMTagoth", "tt", "<tt>x</tt>"},
    {"HTMTagothul", "HTMTagoth", "ul", "<ul>x</ul>"},
    {"HTMTagothvar", "HTMTagoth", "var", "<var>x</var>"},
    {"HTMtagobjbut", "HTMtagobj", "Кнопка",
     "<button name=\"\" value=\"\" type=\"\" onfocus=\"\" onblur=\"\">x</button>"},
    {"HTMtagobjcombo", "HTMtagobj", "Выпадающий список", "<select>x</select>"},
    {"HTMtagobjtext", "HTMtagobj", "Текстовое поле",
     "<textarea NAME=\"\" ROWS=\"\" COLS=\"\" ONFOCUS=\"\" ONSELECT=\"\" "
     "ONCHANGE=\"\">x</textarea>"},
    {"HTMtagobjhr", "HTMtagobj", "Разделитель", "<hr>x"},
    {"htmpastemar", "HTMTag", "Бегущая строка",
     "<p class=MsoNormal><marquee msambientcpg=\"1251\">x</marquee></p>"},
    {"HTMTagP", "HTMTag", "<P>", "<p>x</p>"},
    {"HTMTagTD", "HTMTag", "<TD>", "<td>x</td>"},
    {"HTMTagTR", "HTMTag", "<TR>", "<tr>x</tr>"},
    {"htmleditb", "htmledit", "Жирный", "<b>x</b>"},
    {"htmlediti", "htmledit", "Курсив", "<i>x</i>"},
    {"htmleditu", "htmledit", "Подчеркнутый", "<u>x</u>"},
    {"htmledits", "htmledit", "Перечеркнутый", "<strike>x</strike>"},
    {"htmleditl", "htmleditallign", "По левому краю", "<div align=\"left\">x</div>"},
    {"htmleditc", "htmleditallign", "По центру", "<div align=\"center\">x</div>"},
    {"htmleditr", "htmleditallign", "По правому краю", "<div align=\"right\">x</div>"},
    {"htmleditup", "htmledit", "Сделать надстрочным", "<sup>x</sup>"},
    {"htmleditdown", "htmledit", "Сделать подстрочным", "<sub>x</sub>"},
};

} // namespace

TEST_F(HtmlCommands, WrapAndPrefixItemsWriteTheirMarkup) {
    for (const WrapCase& w : kWrapCases) {
        SCOPED_TRACE(w.name);
        const QString name = QString::fromUtf8(w.name), written = QString::fromUtf8(w.written);
        const Command* c = findCommand(commands, name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parent, QString::fromUtf8(w.parent));
        EXPECT_EQ(c->caption, QString::fromUtf8(w.caption));

        // Around a selection: the caret ends after the written text.
        setDocument(QStringLiteral("AxB"), 1, 1);
        runNamed(name);
        EXPECT_EQ(tb.text(), u'A' + written + u'B');
        // The 1 stands for the A. For htmleditb the written text has 8 characters, so the caret is
        // expected at 9, right before the B.
        EXPECT_EQ(tb.selStart(), 1 + written.size());
        EXPECT_EQ(tb.selLength(), 0);

        // Nothing selected: the empty pair (or the lone tag), caret after it.
        QString empty = written;
        // Takes out the selected x only. The search starts at the first '>' because a tag can hold
        // an x of its own: in the textarea entry the first x belongs to the tag name, and removing
        // that one would spoil the expected text.
        empty.remove(empty.indexOf(u'x', empty.indexOf(u'>')), 1);
        setDocument(QStringLiteral("AB"), 1, 0);
        runNamed(name);
        EXPECT_EQ(tb.text(), u'A' + empty + u'B');
        // For the bold pair 7 characters remain, so the caret is expected at 8, behind the closing
        // tag and not between the two.
        EXPECT_EQ(tb.selStart(), 1 + empty.size());
    }
}

TEST_F(HtmlCommands, WrapKeepsSeveralParagraphsAsPlainText) {
    setDocument(QStringLiteral("one\r\ntwo\r\nthree"), 0, 8);
    // Only the first word is made bold, so the command starts from mixed formats. Without this the
    // last check would hold even for a command that kept the old formats.
    tb.select(0, 3);
    tb.setSelBold(true);
    tb.select(0, 8);
    runNamed(QStringLiteral("htmleditb"));
    EXPECT_EQ(tb.text(), QStringLiteral("<b>one\r\ntwo</b>\r\nthree"));
    // The written text has 15 characters; the first 14 take in the word that was bold, the break
    // and the word that was plain.
    tb.select(0, 14);
    EXPECT_NE(tb.selBold(), Tri::Mixed); // the text is written back with one format
}

TEST_F(HtmlCommands, SpecialCharactersReplaceTheSelection) {
    const struct {
        const char* name;
        const char* caption;
        const char* text;
    } cases[] = {
        {"HTMpasteC", "©", "&copy;"},        {"HTMpaster", "®", "&reg;"},
        {"HTMpasteTM", "™", "&trade;"},      {"HTMpasteEuro", "€", "&euro;"},
        {"HTMpasteMC", "Чирву", "&hearts;"}, {"HTMpasteMB", "Бубну", "&diams;"},
        {"HTMpasteMP", "Пику", "&spades;"},  {"HTMpasteMT", "Трефу", "&clubs;:"},
    };
    QStringList order;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Command* cmd = findCommand(commands, QString::fromUtf8(c.name));
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(cmd->parent, QStringLiteral("htmpaste"));
        setDocument(QStringLiteral("a sel b"), 2, 3);
        runNamed(cmd->name);
        EXPECT_EQ(tb.text(),
                  QStringLiteral("a ") + QString::fromUtf8(c.text) + QStringLiteral(" b"));
        EXPECT_EQ(tb.selStart(), 2 + qsizetype(strlen(c.text)));
        EXPECT_EQ(tb.selLength(), 0);
    }
}

TEST_F(HtmlCommands, TemplateGoesInAtTheCaretEveryTime) {
    const QString page = QStringLiteral(
        "<html>\r\n<head>\r\n<title>Введите здесь заголовок Вашей страницы</title>\r\n"
        "</head>\r\n\r\n<body>\r\n</body>\r\n</html>");
    setDocument(QStringLiteral("keep"), 2, 0);
    runNamed(QStringLiteral("HTMNew"));
    EXPECT_EQ(tb.text(), QStringLiteral("ke") + page + QStringLiteral("ep"));
    // The caret lands behind the page, and the second run depends on that: it inserts between the
    // first copy and "ep" without a new setDocument.
    EXPECT_EQ(tb.selStart(), 2 + page.size());
    runNamed(QStringLiteral("HTMNew"));
    EXPECT_EQ(tb.text(), QStringLiteral("ke") + page + page + QStringLiteral("ep"));
}

TEST_F(HtmlCommands, LineBreakTagGoesBeforeTheSelectionWhichStays) {
    setDocument(QStringLiteral("one two"), 4, 3);
    runNamed(QStringLiteral("HTMTagBR"));
    EXPECT_EQ(tb.text(), QStringLiteral("one <br>two"));
    // The tag is 4 characters long, so the caret moves from 4 to 8, right in front of "two". The
    // text stays, but it is no longer selected.
    EXPECT_EQ(tb.selStart(), 8);
    EXPECT_EQ(tb.selLength(), 0);
}

TEST_F(HtmlCommands, ListItemsPerLineWithTheLineFeedKept) {
    setDocument(QStringLiteral("a\r\nb"));
    runNamed(QStringLiteral("htmleditsp"));
    // The item text "<li>a</li>" CR "<li>" LF "b</li>" CR: each break is a
    // paragraph break in the document.
    EXPECT_EQ(tb.text(), QStringLiteral("<li>a</li>\r\n<li>\r\nb</li>\r\n"));
    EXPECT_EQ(tb.selStart(), tb.length());

    // A bare caret gives the command no lines to work on, so neither an empty item nor a caret
    // move is expected.
    setDocument(QStringLiteral("abc"), 1, 0);
    runNamed(QStringLiteral("htmleditsp"));
    EXPECT_EQ(tb.text(), QStringLiteral("abc"));
    EXPECT_EQ(tb.selStart(), 1);
}

TEST_F(HtmlCommands, ColourCommandsWriteTheChosenColourAndNothingOnCancel) {
    setDocument(QStringLiteral("x"));
    runNamed(QStringLiteral("htmleditcolor")); // cancelled
    EXPECT_EQ(tb.text(), QStringLiteral("x"));

    // The low byte of the number is red, so 0x0000FF is written as #FF0000. The document is not
    // set again after the cancel, so the wrap around x also shows that cancelling kept the
    // selection.
    ui.colors.enqueue(0x0000FF);
    runNamed(QStringLiteral("htmleditcolor"));
    EXPECT_EQ(tb.text(), QStringLiteral("<font color=\"#FF0000\">x</font>"));

    setDocument(QStringLiteral("x"));
    runNamed(QStringLiteral("HTMColor")); // cancelled
    EXPECT_EQ(tb.text(), QStringLiteral("x"));
    ui.colors.enqueue(0x00FF00);
    runNamed(QStringLiteral("HTMColor"));
    EXPECT_EQ(tb.text(), QStringLiteral("#00FF00"));
    EXPECT_EQ(ui.dialogsShown, 4);
}

TEST_F(HtmlCommands, SizeWrapRoundsTheAnswerOrSaysItIsNoNumber) {
    // The ties show the rounding: 12,5 goes to 12 and 13,5 to 14, each to the even neighbour. Zero
    // and negative sizes are written as they are. An answer that parses but does not fit, like
    // 3e10, ends without the message that text such as abc brings.
    const struct {
        const char* answer;
        const char* written; // empty: the document stays as it was
        bool message;
    } cases[] = {
        {"12", "<font size=\"12pt\">x</font>", false},
        {"12,5", "<font size=\"12pt\">x</font>", false},
        {"13,5", "<font size=\"14pt\">x</font>", false},
        {"0", "<font size=\"0pt\">x</font>", false},
        {"-3", "<font size=\"-3pt\">x</font>", false},
        {"abc", "", true},
        {"", "", true},
        {"12.5", "", true},  // not a number with the Russian decimal comma
        {"3e10", "", false}, // outside the 32-bit range: silently nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.boxes.clear();
        ui.answers.enqueue(QString::fromUtf8(c.answer));
        setDocument(QStringLiteral("x"));
        runNamed(QStringLiteral("htmleditsize"));
        const QString written = QString::fromUtf8(c.written);
        EXPECT_EQ(tb.text(), written.isEmpty() ? QStringLiteral("x") : written);
        ASSERT_GE(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].kind, QStringLiteral("input"));
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Введите размер шрифта"));
        EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quillet"));
        // Covers the silent case too: for 3e10 only the input box may be there. It is an ASSERT
        // because the second box is indexed next.
        ASSERT_EQ(ui.boxes.size(), c.message ? 2 : 1);
        if (c.message) {
            EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Нужно вводить целые числа"));
            EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Critical);
            EXPECT_EQ(ui.boxes[1].title, QStringLiteral("Quillet"));
        }
    }
}

TEST_F(HtmlCommands, ColourAndHyperlinkReplaceTheSelection) {
    // Three different bytes make the order visible: from the lowest up they are red FF, green A0
    // and blue 00, which gives #FFA000.
    ui.colors.enqueue(0x00A0FF);
    setDocument(QStringLiteral("a sel b"), 2, 3);
    runNamed(QStringLiteral("HTMColor"));
    EXPECT_EQ(tb.text(), QStringLiteral("a #FFA000 b"));

    // The selection covers the 12 characters of the address. They move into the href, and nothing
    // is written between the two tags.
    setDocument(QStringLiteral("see http://x.org now"), 4, 12);
    runNamed(QStringLiteral("HTMHyper"));
    EXPECT_EQ(tb.text(), QStringLiteral("see <a href=\"http://x.org\"></a> now"));
    // 27 is the length of the written link: 9 characters through the opening quote, 12 of address,
    // 2 to close the start tag and 4 for the end tag.
    EXPECT_EQ(tb.selStart(), 4 + 27);

    setDocument(QString());
    runNamed(QStringLiteral("HTMHyper"));
    EXPECT_EQ(tb.text(), QStringLiteral("<a href=\"\"></a>"));

    // Markup characters in the address cannot break the tag.
    setDocument(QStringLiteral("x.htm?a=1&b=\"<2>\""));
    runNamed(QStringLiteral("HTMHyper"));
    EXPECT_EQ(tb.text(), QStringLiteral("<a href=\"x.htm?a=1&amp;b=&quot;&lt;2&gt;&quot;\"></a>"));
}

TEST_F(HtmlCommands, TableFromTwoAnswers) {
    // Counts round to the even neighbour, 2,5 to 2 rows and 3,5 to 4. Zero or negative rows give
    // an empty table, zero columns give rows without cells. 30000 by 30000 passes both range
    // checks but would need 900 million cells, so nothing is written and no message appears.
    const struct {
        QStringList answers;
        QString written; // empty: unchanged
        // How many questions are asked before the command stops; a bad row count ends it after the
        // first.
        int inputBoxes;
        bool message;
    } cases[] = {
        {{"2", "3"},
         "<table>\r\n<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n\r\n"
         "<tr>\r\n<td></td>\r\n<td></td>\r\n<td></td>\r\n</tr>\r\n\r\n</table>",
         2,
         false},
        {{"0", "4"}, "<table>\r\n</table>", 2, false},
        {{"-2", "4"}, "<table>\r\n</table>", 2, false},
        {{"1", "0"}, "<table>\r\n<tr>\r\n</tr>\r\n\r\n</table>", 2, false},
        {{"2,5", "0"}, "<table>\r\n<tr>\r\n</tr>\r\n\r\n<tr>\r\n</tr>\r\n\r\n</table>", 2, false},
        {{"3,5", "0"},
         "<table>\r\n" + QString("<tr>\r\n</tr>\r\n\r\n").repeated(4) + "</table>",
         2,
         false},
        {{"", "3"}, "", 1, true},
        {{"two", "3"}, "", 1, true},
        {{"2", ""}, "", 2, true},
        {{"40000", "1"}, "", 1, false}, // outside the 16-bit range
        {{"1", "-40000"}, "", 2, false},
        {{"30000", "30000"}, "", 2, false}, // far too large to build
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.join(u'/').toStdString());
        ui.boxes.clear();
        // A round that stops at the first question leaves its second answer in the queue, where
        // the next round would take it as a row count.
        ui.answers.clear();
        for (const QString& a : c.answers)
            ui.answers.enqueue(a);
        setDocument(QStringLiteral("[]"), 1, 0);
        runNamed(QStringLiteral("HTMTable"));
        EXPECT_EQ(tb.text(), c.written.isEmpty() ? QStringLiteral("[]") : u'[' + c.written + u']');
        int inputs = 0, messages = 0;
        for (const BoxRecord& b : ui.boxes) {
            if (b.kind == QStringLiteral("input")) {
                EXPECT_EQ(b.text, inputs == 0 ? QStringLiteral("Введите количество строк")
                                              : QStringLiteral("Введите количество столбцов"));
                ++inputs;
            } else {
                EXPECT_EQ(b.text, QStringLiteral("Вы ввели не целое число"));
                EXPECT_EQ(b.icon, MsgIcon::Critical);
                ++messages;
            }
        }
        EXPECT_EQ(inputs, c.inputBoxes);
        EXPECT_EQ(messages, c.message ? 1 : 0);
    }
}

TEST_F(HtmlCommands, TableIsWrittenUnderTheBusyCursor) {
    ui.answers.enqueue(QStringLiteral("3"));
    ui.answers.enqueue(QStringLiteral("2"));
    setDocument(QString());
    // Starts as false, so a run that reports no change fails too. Each report overwrites it, so
    // the final check sees the cursor at the last change.
    bool busyWhileWriting = false;
    QObject::connect(tb.document(), &QTextDocument::contentsChange, [&] {
        busyWhileWriting = QGuiApplication::overrideCursor() &&
                           QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    HTMTable(tb, ui); // outside an edit block, so the document reports each change at once
    EXPECT_TRUE(tb.text().startsWith(QStringLiteral("<table>")));
    EXPECT_TRUE(busyWhileWriting);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(HtmlCommands, StyleBuildsTheBodyTagFromFiveColours) {
    // The order is background, text, link, visited link, active link. 0xFF0000 comes out as
    // #0000FF and 0x0000FF as #FF0000; the other three read the same in both byte orders.
    for (quint32 c : {0xFFFFFFu, 0x000000u, 0xFF0000u, 0x800080u, 0x0000FFu})
        ui.colors.enqueue(c);
    setDocument(QStringLiteral("old"), 0, 3);
    runNamed(QStringLiteral("HTMStyle"));
    EXPECT_EQ(tb.text(),
              QStringLiteral("<body bgcolor=\"#FFFFFF\"  text=\"#000000\"  link=\"#0000FF\""
                             "  vlink=\"#800080\"  alink=\"#FF0000\">"));
    QStringList messages;
    for (const BoxRecord& b : ui.boxes) {
        EXPECT_EQ(b.icon, MsgIcon::Information);
        EXPECT_EQ(b.title, QStringLiteral("Quillet"));
        messages << b.text;
    }
    EXPECT_EQ(messages,
              QStringList({"Выберите цвет фона", "Выберите цвет текста", "Выберите цвет ссылки",
                           "Выберите цвет посещенной ссылки", "Выберите цвет активной ссылки"}));
    EXPECT_EQ(ui.dialogsShown, 5);
}

TEST_F(HtmlCommands, StyleCancelledAtAnyColourWritesNothing) {
    // With chosen = 2, two colours are taken and the third dialog finds the queue empty, so three
    // dialogs are expected. The queued colours are used up by then, and the next round starts with
    // an empty queue.
    for (int chosen = 0; chosen < 5; ++chosen) {
        setDocument(QStringLiteral("sel"));
        ui.dialogsShown = 0;
        for (int i = 0; i < chosen; ++i)
            ui.colors.enqueue(0x112233);
        runNamed(QStringLiteral("HTMStyle"));
        EXPECT_EQ(tb.text(), QStringLiteral("sel")) << chosen;
        EXPECT_EQ(ui.dialogsShown, chosen + 1);
    }
}

TEST_F(HtmlCommands, PictureTagCarriesTheMeasuredSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("cat.png"));
    ASSERT_TRUE(QImage(10, 20, QImage::Format_RGB32).save(png));

    // Before any picture: an empty name and the box's first size.
    setDocument(QStringLiteral("sel"));
    runNamed(QStringLiteral("HTMPict"));
    EXPECT_EQ(tb.text(),
              QStringLiteral(
                  "<img src=\"\"width=\"152\" height=\"14\" border=\"0\"alt=\"Комментарий\">"));
    EXPECT_EQ(
        ui.cd().filter,
        QStringLiteral("Изображения (*.jpg; *.bmp; *.gif; *.png)|*.jpg; *.bmp; *.gif; *.png"));
    EXPECT_EQ(ui.cd().filterIndex, 1);
    EXPECT_TRUE(ui.boxes.isEmpty());

    // Width and height in twips with a two-pixel border on each side.
    ui.files.enqueue(png);
    setDocument(QStringLiteral("sel"));
    runNamed(QStringLiteral("HTMPict"));
    // (10 + 4) * 15 = 210 and (20 + 4) * 15 = 360, at 15 twips for a pixel. The tag holds the bare
    // file name without its folder.
    const QString tag = QStringLiteral(
        "<img src=\"cat.png\"width=\"210\" height=\"360\" border=\"0\"alt=\"Комментарий\">");
    EXPECT_EQ(tb.text(), tag);
    EXPECT_EQ(state.pictureWidth, 210);
    EXPECT_EQ(state.pictureHeight, 360);

    // Cancelled: the dialog still names the picture.
    setDocument(QString());
    runNamed(QStringLiteral("HTMPict"));
    EXPECT_EQ(tb.text(), tag);
}

TEST_F(HtmlCommands, PictureNameIsWrittenAsAttributeText) {
    QTemporaryDir dir;
    // Holds the characters that have a meaning inside markup. The file system has to allow them in
    // names, as Unix ones do, or the save below ends the test.
    const QString odd = dir.filePath(QStringLiteral("a\"b<c>&d.png"));
    ASSERT_TRUE(QImage(1, 1, QImage::Format_RGB32).save(odd, "PNG"));
    ui.files.enqueue(odd);
    setDocument(QString());
    runNamed(QStringLiteral("HTMPict"));
    // One pixel with its borders is (1 + 4) * 15 = 75 in both directions.
    EXPECT_EQ(tb.text(),
              QStringLiteral("<img src=\"a&quot;b&lt;c&gt;&amp;d.png\"width=\"75\" height=\"75\" "
                             "border=\"0\"alt=\"Комментарий\">"));
}

TEST_F(HtmlCommands, FileThatIsNoPictureInsertsNothingAndSaysSo) {
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("fake.png"));
    writeFile(fake, "not a picture at all");
    // A bitmap header that claims 200 million pixels across: no size in
    // twips that a tag could carry.
    const QString wide = dir.filePath(QStringLiteral("wide.bmp"));
    QFile w(wide);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    // 14 bytes of file header, 40 of image header and 4 of pixel data. The array starts out as
    // zeros, so only the fields with other values are set.
    QByteArray header(58, '\0');
    qToLittleEndian<quint16>(0x4D42, header.data());
    qToLittleEndian<quint32>(58, header.data() + 2);
    qToLittleEndian<quint32>(54, header.data() + 10);
    qToLittleEndian<quint32>(40, header.data() + 14);
    // At 15 twips a pixel this makes about 3,000,000,000, more than a signed 32-bit number can
    // hold (2,147,483,647).
    qToLittleEndian<qint32>(200000000, header.data() + 18);
    qToLittleEndian<qint32>(1, header.data() + 22);
    qToLittleEndian<quint16>(1, header.data() + 26);
    qToLittleEndian<quint16>(24, header.data() + 28);
    qToLittleEndian<quint32>(4, header.data() + 34);
    w.write(header);
    w.close();

    // Three different failures with one outcome: content that is no image, a path without a file,
    // and a size that cannot be used.
    for (const QString& path : {fake, dir.filePath(QStringLiteral("missing.png")), wide}) {
        ui.boxes.clear();
        ui.files.enqueue(path);
        // Two letters are selected, so a command that cleared the selection before reading the
        // file would be caught.
        setDocument(QStringLiteral("keep"), 1, 2);
        runNamed(QStringLiteral("HTMPict"));
        EXPECT_EQ(tb.text(), QStringLiteral("keep"));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(ui.boxes[0].text.contains(QFileInfo(path).fileName()));
        EXPECT_EQ(state.pictureWidth, 152); // the last measured size stays
    }
}
