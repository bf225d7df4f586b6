// The .odt reader: content.xml's body in reading order, with the styles of
// styles.xml and content.xml's automatic ones.
#include "office/odtstyles.h"
#include "office/readers.h"

#include <algorithm>

namespace office::detail {
namespace {

using namespace odt;

// Where a paragraph stands in lists: the list style, the level (1 and up)
// and whether it is the first paragraph of its item, which takes the label.
struct ListPlace {
    QString style;
    int level = 0;
    // Set by list() at each item and cleared by label(), so only one paragraph of the item takes
    // the label.
    bool labelDue = false;
    bool header = false;
};

// Drawing elements that may hold text of their own.
bool isShape(QStringView n) {
    static const QStringView shapes[] = {u"frame",  u"custom-shape",   u"rect",     u"ellipse",
                                         u"circle", u"line",           u"polyline", u"polygon",
                                         u"path",   u"connector",      u"caption",  u"measure",
                                         u"g",      u"regular-polygon"};
    return std::find(std::begin(shapes), std::end(shapes), n) != std::end(shapes);
}

// The last number given at each level, level 1 at index 0. Zero means that the level has not
// counted yet, and its next label takes the level's start value.
struct Counters {
    std::array<int, limits::kMaxListLevels> value{};
};

// Walks the body with three methods that call one another on a single stream: blocks() for
// containers, list() for list structure, paragraph() for text. Each is called on a start tag and
// reads up to the matching end, so the caller's loop can go on from there. One object serves the
// whole document, because note numbers and list counters run through all of it.
class Body {
public:
    Body(const Styles& styles, Found& found, Flow& notes, bool frames)
        : styles_(styles), found_(found), notes_(notes), frames_(frames) {}
    void blocks(XmlStream& x, Flow& out, ListPlace* place);

private:
    void list(XmlStream& x, Flow& out, ListPlace* outer);
    void paragraph(XmlStream& x, Flow& out, ListPlace* place);
    QString label(ListPlace& place, ParaProps& indent);

    const Styles& styles_;
    Found& found_;
    Flow& notes_;
    // When false, shapes are skipped together with the text inside them.
    bool frames_;
    int footnotes_ = 0;
    int endnotes_ = 0;
    QHash<QString, Counters> counters_; // by list style: the last list's numbers
    // The counters label() advances: an entry of counters_ or, during a numbered heading,
    // outline_. Null until one is set.
    Counters* current_ = nullptr;
    Counters outline_; // the headings' numbers
    FormatCache formats_;
};

// Reads all blocks inside the current element into out. place is null outside lists; inside an
// item it is handed on to the paragraphs and nested lists found here.
void Body::blocks(XmlStream& x, Flow& out, ListPlace* place) {
    // The parent's depth: for an element at depth 4 this is 3, and the loop stops at the closing
    // tag, where the depth falls back to 3.
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        if (!x.isStart())
            continue;
        const QStringView n = x.name();
        if (!frames_ && isShape(n)) {
            x.skip();
        } else if (n == u"h" && !place && x.attr(u"is-list-header") != u"true" &&
                   styles_.list(kOutlineStyle)) {
            // A heading outside lists takes the outline numbering.
            bool ok = false;
            const int level = x.attr(u"outline-level").toInt(&ok);
            // A missing or unreadable level counts as 1, and 14 is cut to 10, the size of the
            // counter array.
            ListPlace outline{kOutlineStyle, ok ? qBound(1, level, limits::kMaxListLevels) : 1,
                              true, false};
            Counters* was = current_;
            // label() counts in whatever current_ points at. Swapping it for this one paragraph
            // lets the headings number on through the document without touching a list's numbers.
            current_ = &outline_;
            paragraph(x, out, &outline);
            current_ = was;
        } else if (n == u"p" || n == u"h") {
            paragraph(x, out, place);
        } else if (n == u"list") {
            list(x, out, place);
        } else if (n == u"table") {
            // No skip here: the loop goes on into the table, and its cells' text is read as
            // ordinary blocks.
            found_.tables = true;
        } else if (n == u"table-cell" && x.hasAttr(u"number-columns-repeated")) {
            // A repeated cell holds its text once; it shows as often as it
            // is repeated (tables from spreadsheets repeat empty cells
            // thousands of times, which show as nothing).
            const int times =
                qBound(1, x.attr(u"number-columns-repeated").toInt(), limits::kMaxRepeatedCells);
            // The stream runs forward only, so the cell is read once into a Flow of its own and
            // its paragraphs are copied from there. A count that is no number reads as 0 and is
            // raised to 1; 5000 is cut to 1024.
            Flow once;
            blocks(x, once, place);
            bool empty = true;
            for (const Paragraph& para : once.paragraphs())
                for (const Run& run : para.runs)
                    empty = empty && run.text.isEmpty();
            // A cell without text is written once whatever its count, which keeps a wide empty row
            // from adding thousands of blank paragraphs.
            for (int i = 0; i < (empty ? 1 : times); ++i)
                for (const Paragraph& para : once.paragraphs())
                    out.paragraphs().push_back(para);
        } else if (n == u"tracked-changes") {
            found_.changes = true;
            x.skip(); // what they hold is the deleted text
        } else if (n == u"annotation") {
            found_.comments = true;
            ++found_.objects;
            x.skip();
        } else if (n == u"sequence-decls" || n == u"variable-decls" || n == u"user-field-decls" ||
                   n == u"forms" || n == u"table-columns" || n == u"table-column" ||
                   n.endsWith(u"-source") || n == u"title" || n == u"desc" ||
                   n == u"dde-connection-decls") {
            // These hold declarations, index templates or descriptions. Some contain text elements
            // of their own, which would end up in the body if the loop went into them.
            x.skip();
        } else if (n == u"image" || n == u"object" || n == u"object-ole") {
            found_.pictures = true;
            ++found_.objects;
            x.skip();
        }
        // Sections, tables' rows and cells, indexes and frames hold blocks.
    }
}

// Handles one list element; nested lists come back here through blocks() with this list's place as
// outer, which makes them one level deeper.
void Body::list(XmlStream& x, Flow& out, ListPlace* outer) {
    ListPlace place;
    place.style = x.attr(u"style-name").toString();
    // A nested list that names no style uses its outer list's, and so takes the next level of the
    // same definition.
    if (place.style.isEmpty() && outer)
        place.style = outer->style;
    place.level = outer ? outer->level + 1 : 1;
    if (place.level == 1) {
        // A list starts its numbers afresh unless it says it goes on.
        Counters& c = counters_[place.style];
        if (!(x.attr(u"continue-numbering") == u"true" || x.hasAttr(u"continue-list")))
            c = Counters();
        current_ = &c;
    }
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        if (!x.isStart())
            continue;
        if (x.name() == u"list-item" || x.name() == u"list-header") {
            place.header = x.name() == u"list-header";
            place.labelDue = !place.header;
            // The level check guards the array: lists may nest deeper than the ten levels counted.
            if (!place.header && current_ && place.level <= limits::kMaxListLevels) {
                bool ok = false;
                const int start = x.attr(u"start-value").toInt(&ok);
                // One less than wanted, because label() adds one before it writes: a start value
                // of 4 is stored as 3 and shown as 4.
                if (ok)
                    current_->value[size_t(place.level - 1)] = start - 1;
            }
            blocks(x, out, &place);
        }
    }
}

// Advances the counter of the paragraph's level and returns the finished label, empty if there is
// nothing to show. Each call counts, so it must run just once per item. indent receives the
// level's paragraph settings, and stays untouched if there are no counters.
QString Body::label(ListPlace& place, ParaProps& indent) {
    place.labelDue = false;
    const ListStyle* ls = styles_.list(place.style);
    // Levels past the tenth share the tenth's counter and style.
    const int level = qMin(place.level, limits::kMaxListLevels);
    if (!current_ || level < 1)
        return {};
    Counters& c = *current_;
    const ListLevel fallback;
    // A list whose style is not found is labelled with a default ListLevel.
    const ListLevel& lv = ls ? (*ls)[size_t(level - 1)] : fallback;
    int& mine = c.value[size_t(level - 1)];
    mine = mine == 0 ? lv.start : mine + 1;
    // A new number restarts all levels below it: after 2.1 and 2.2, item 3 clears the second
    // level, so its first sub-item begins at the start value again.
    for (int deeper = level; deeper < limits::kMaxListLevels; ++deeper)
        c.value[size_t(deeper)] = 0;
    indent = lv.para;
    // Returns after the counter has moved, without the prefix, suffix or upper levels.
    if (lv.style == NumberStyle::Bullet)
        return formatNumber(1, NumberStyle::Bullet) + lv.followedBy;
    QString number;
    // At level 3 with two levels displayed, from is 2, so the label joins levels 2 and 3, as in
    // "4.1". Asking for more levels than there are begins at 1.
    const int from = qMax(1, level - lv.displayLevels + 1);
    for (int k = from; k <= level; ++k) {
        const ListLevel& other = ls ? (*ls)[size_t(k - 1)] : fallback;
        if (k > from)
            number += u'.';
        const int v = c.value[size_t(k - 1)];
        // An upper level may not have counted yet, as when an item opens with a nested list; its
        // start value is shown instead of 0.
        number += formatNumber(v > 0 ? v : other.start, other.style);
    }
    // Drops the upper levels' numbers as well, but a prefix or suffix still makes a label.
    if (lv.style == NumberStyle::None)
        number.clear();
    const QString text = lv.prefix + number + lv.suffix;
    // What follows the label is added only to a label that has text, so an unlabelled paragraph
    // gets no stray separator.
    return text.isEmpty() ? QString() : text + lv.followedBy;
}

// Reads one paragraph or heading into out, with its label first if one is due. It closes the
// paragraph before returning, and text found in frames follows as paragraphs of its own.
void Body::paragraph(XmlStream& x, Flow& out, ListPlace* place) {
    const QString style = x.attr(u"style-name").toString();
    const int end = x.depth() - 1;
    const CharProps paraChar = styles_.charProps(style);
    ParaProps props = styles_.paraProps(style);
    QString labelText;
    if (place && place->labelDue) {
        ParaProps indent;
        labelText = label(*place, indent);
        ParaProps merged = indent;
        // The list level's indents lie underneath and the paragraph's own settings on top: a left
        // margin of 720 in the paragraph style wins over 1440 from the level.
        merged.overlay(props);
        props = merged;
    }
    out.startParagraph(props.format());
    if (!labelText.isEmpty()) {
        CharProps c = paraChar;
        c.hidden.reset();
        out.text(labelText, formats_.get(c));
    }
    Flow side; // frames' text, put after the paragraph

    struct Span {
        int depth;
        CharProps props;
        QTextCharFormat format;
    };
    // A stack of open spans, innermost last. The bottom entry is the paragraph's own formatting
    // and is never popped, so back() is valid throughout.
    std::vector<Span> spans{{end, paraChar, formats_.get(paraChar)}};
    bool lastSpace = true; // blanks at a paragraph's start are dropped
    // Writes text in the innermost span's format. lastSpace outlives the call, so blanks collapse
    // across span borders: "a " followed by a span holding " b" gives "a b".
    auto put = [&](QStringView t, bool literal) {
        const Span& s = spans.back();
        // Leaves before lastSpace is touched, so the blanks on both sides of hidden text collapse
        // as if it were not there.
        if (s.props.hidden.value_or(false))
            return;
        if (literal) {
            out.text(t, s.format);
            // Spaces written out by text:s do not swallow an ordinary blank that follows them.
            lastSpace = false;
            return;
        }
        // Blanks in ODF text collapse to one space; text:s writes more.
        QString text;
        text.reserve(t.size());
        for (QChar c : t) {
            const bool blank = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
            if (blank) {
                if (!lastSpace)
                    text += u' ';
                lastSpace = true;
            } else {
                text += c;
                lastSpace = false;
            }
        }
        if (!text.isEmpty())
            out.text(text, s.format);
    };

    while (x.next() && x.depth() > end) {
        if (x.isEnd()) {
            // At an end tag the depth is already the parent's, so a span opened at depth 5 goes
            // when the depth reads 4. End tags of other elements inside the span leave it in
            // place.
            while (spans.size() > 1 && spans.back().depth > x.depth())
                spans.pop_back();
            continue;
        }
        if (x.isText()) {
            put(x.text(), false);
            continue;
        }
        const QStringView n = x.name();
        if (n == u"span") {
            // The enclosing span's properties are passed in as the base, so nested spans build on
            // each other.
            const CharProps c =
                styles_.textProps(x.attr(u"style-name").toString(), spans.back().props);
            spans.push_back({x.depth(), c, formats_.get(c)});
        } else if (n == u"s") {
            bool ok = false;
            const int count = x.attr(u"c").toInt(&ok);
            // Without a readable count one space is written; 5000 becomes 1024.
            put(QString(ok ? qBound(1, count, limits::kMaxRepeatedSpaces) : 1, u' '), true);
        } else if (n == u"tab") {
            put(u"\t", true);
        } else if (n == u"line-break") {
            // Must be fetched before endParagraph(), after which currentFormat() returns a
            // default. The break becomes a new paragraph in the same format, without a second
            // label.
            const QTextBlockFormat f = out.currentFormat();
            out.endParagraph();
            out.startParagraph(f);
            lastSpace = true;
        } else if (n == u"note") {
            const bool endnote = x.attr(u"note-class") == u"endnote";
            // Footnotes and endnotes count separately, in the order they are met.
            const QString number = noteMark(endnote ? ++endnotes_ : ++footnotes_, endnote);
            // A copy, so that only the mark is raised and the text after it keeps the span's
            // format.
            QTextCharFormat mark = spans.back().format;
            mark.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            out.text(number, mark);
            lastSpace = false;
            const int nend = x.depth() - 1;
            while (x.next() && x.depth() > nend) {
                if (!x.isStart())
                    continue;
                if (x.name() == u"note-body") {
                    Flow f;
                    // The body goes into a Flow of its own, because the paragraph in out is still
                    // open. With no place passed, a list around the paragraph does not label the
                    // note's text.
                    blocks(x, f, nullptr);
                    // The same number stands in the text and at the note, which ties the two
                    // together.
                    appendNote(notes_, std::move(f.paragraphs()), number);
                } else {
                    x.skip(); // the citation: our own number stands for it
                }
            }
        } else if (n == u"annotation") {
            found_.comments = true;
            ++found_.objects;
            x.skip();
        } else if (n == u"change" || n == u"change-start" || n == u"change-end") {
            found_.changes = true;
        } else if (n == u"image" || n == u"object" || n == u"object-ole") {
            found_.pictures = true;
            ++found_.objects;
            x.skip();
        } else if (!frames_ && isShape(n)) {
            x.skip();
        } else if (n == u"text-box") {
            // Writing to out here would close the paragraph being read, since startParagraph()
            // ends an open one; side holds the text until the paragraph is done.
            blocks(x, side, nullptr);
        } else if (n == u"p" || n == u"h") {
            paragraph(x, side, nullptr); // a shape's own text
        } else if (n == u"list") {
            list(x, side, nullptr);
        } else if (n == u"title" || n == u"desc" || n == u"ruby-text" || n == u"hidden-text" ||
                   n == u"note-citation" || n == u"tracked-changes") {
            x.skip();
        }
        // Links, fields, bookmarks, frames and shapes: their text is read
        // where it stands.
    }
    out.endParagraph();
    // Added only after endParagraph(), because Flow takes the last paragraph in its list for the
    // open one.
    for (Paragraph& p : side.paragraphs())
        out.paragraphs().push_back(std::move(p));
}

// Searches the raw bytes and lets what follows the name decide: "<style:header>" and
// "<style:header-left" count, "<style:header-style" does not.
bool holdsHeaderOrFooter(const QByteArray& styles) {
    for (const char* tag : {"<style:header", "<style:footer"}) {
        const qsizetype length = qsizetype(qstrlen(tag));
        for (qsizetype at = styles.indexOf(tag); at >= 0; at = styles.indexOf(tag, at + 1)) {
            const QByteArrayView rest = QByteArrayView(styles).sliced(at + length);
            if (rest.startsWith('>') || rest.startsWith(' ') || rest.startsWith("-left") ||
                rest.startsWith("-first"))
                return true;
        }
    }
    return false;
}

} // namespace

// Checks for encryption, reads the styles, then the body, which needs the styles complete to
// resolve its formatting. On failure, body and notes may already hold part of the text, so the
// caller should use them only after success.
Result<> readOdt(Package& pkg, const ReadOptions& options, Flow& body, Flow& notes, Found& found) {
    const QString content = QStringLiteral("content.xml");
    if (!pkg.contains(content))
        return Result<>::failure(QStringLiteral("в пакете нет основной части content.xml"));
    if (pkg.contains(QStringLiteral("META-INF/manifest.xml"))) {
        // An encrypted package keeps its parts readable by name but not by
        // content; its manifest says so.
        const Result<QByteArray> m = pkg.read(QStringLiteral("META-INF/manifest.xml"));
        // Tested before any part is parsed, so the user hears about the password and not about
        // broken XML.
        if (m && m.value.contains("encryption-data"))
            return Result<>::failure(QStringLiteral("файл зашифрован паролем"));
    }
    // One object collects the styles of both files, so the body can use names from either.
    Styles styles;
    if (pkg.contains(QStringLiteral("styles.xml"))) {
        const Result<QByteArray> data = pkg.read(QStringLiteral("styles.xml"));
        if (!data)
            return Result<>::failure(data.error);
        XmlStream x(data.value);
        styles.read(x);
        if (x.failed())
            return Result<>::failure(QStringLiteral("styles.xml: ") + x.error());
        // Headers and footers are master pages' content (page layouts
        // always carry a header-style and a footer-style, which are not).
        found.headers = holdsHeaderOrFooter(data.value);
    }
    const Result<QByteArray> data = pkg.read(content);
    if (!data)
        return Result<>::failure(data.error);
    XmlStream x(data.value);
    styles.read(x); // the automatic styles, up to the body
    Body reader(styles, found, notes, options.frames);
    bool sawText = false;
    // styles.read() is expected to stop on the body's start tag. If it stops elsewhere, nothing is
    // read and sawText stays false.
    if (!x.failed() && x.isStart() && x.name() == u"body") {
        while (x.next()) {
            // The body's child tells the kind of document: a spreadsheet has another element in
            // place of text, and is refused below.
            if (x.isStart() && x.name() == u"text") {
                sawText = true;
                reader.blocks(x, body, nullptr);
            }
        }
    }
    // Checked before sawText, so that damaged XML is reported as such and not as a document of the
    // wrong kind.
    if (x.failed())
        return Result<>::failure(QStringLiteral("content.xml: ") + x.error());
    if (!sawText)
        return Result<>::failure(QStringLiteral("в content.xml нет текстового документа"));
    return Result<>::success();
}

} // namespace office::detail
