// The .docx reader: the main document part and its notes, read as streams
// in reading order, with styles and numbering read first.
#include "office/docxstyles.h"
#include "office/readers.h"

#include <QDir>
#include <QHash>

namespace office::detail {
namespace {

using namespace docx;

// The part that a relationship of the part `from` points to.
QString resolveTarget(const QString& from, QStringView target) {
    // A target with a leading slash counts from the package root, and the slash goes because part
    // names are stored without one. Another target counts from the folder of `from`:
    // "../customXml/item1.xml" seen from "word/document.xml" becomes "customXml/item1.xml".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1).toString());
    const qsizetype slash = from.lastIndexOf(u'/');
    const QString dir = slash < 0 ? QString() : from.left(slash + 1);
    return QDir::cleanPath(dir + target.toString());
}

// The relationships of a part: its targets by the last word of their type.
QHash<QString, QString> readRels(Package& pkg, const QString& part) {
    QHash<QString, QString> out;
    // "word/document.xml" has its relationships in "word/_rels/document.xml.rels". An empty part
    // name stands for the package itself: lastIndexOf gives -1, both halves are empty, and the
    // name comes out as "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString rels = part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
                         QStringLiteral(".rels");
    if (!pkg.contains(rels))
        return out;
    // An absent or unreadable relationships part gives an empty map, not an error: readDocx then
    // falls back to the usual part names.
    const Result<QByteArray> data = pkg.read(rels);
    if (!data)
        return out;
    XmlStream x(data.value);
    while (x.next()) {
        if (!x.isStart() || x.name() != u"Relationship" || x.attr(u"TargetMode") == u"External")
            continue;
        // The type is a long URI whose beginning differs between the flavours of the format, while
        // its last word ("styles", "footnotes") is the same, so that word makes the key.
        const QStringView type = x.attr(u"Type");
        const QString kind = type.mid(type.lastIndexOf(u'/') + 1).toString();
        // Of several relationships of one kind the first is kept.
        if (!out.contains(kind))
            out.insert(kind, resolveTarget(part, x.attr(u"Target")));
    }
    return out;
}

// A note reference met in the text: the id finds the note's paragraphs, and the mark is the number
// already written at the reference, to be repeated before the note.
struct NoteRef {
    bool endnote;
    QString id;
    QString mark;
};

// Turns block and run markup into the paragraphs of a Flow. It keeps references to the styles,
// numbering, theme and findings, so these must outlive it. blocks and paragraph call each other
// for text boxes; what must last beyond one paragraph (open alternates, note counts, a waiting
// drop cap) is held in members, the rest in locals of paragraph.
class Body {
public:
    Body(Styles& styles, Numbering& numbering, const Theme& theme, Found& found, bool frames)
        : styles_(styles), numbering_(numbering), theme_(theme), found_(found), frames_(frames) {}

    // The block content of the element just started, to its end.
    void blocks(XmlStream& x, Flow& out);
    // In reading order, which becomes the order of the notes in the output.
    std::vector<NoteRef> refs;

private:
    void paragraph(XmlStream& x, Flow& out);
    void sectionProps(XmlStream& x);
    // Markup compatibility: true when the element just started is to be
    // skipped. Of a Choice and its Fallback one is read: the Choice when it
    // needs only the drawing shapes we read text boxes from, else the
    // Fallback, which holds the same content in older markup.
    bool alternateSkipped(XmlStream& x);
    void alternateEnded(XmlStream& x);
    std::vector<std::pair<int, bool>> alternates_; // depth, a Choice taken

    Styles& styles_;
    Numbering& numbering_;
    const Theme& theme_;
    Found& found_;
    bool frames_;
    int footnotes_ = 0;
    int endnotes_ = 0;
    FormatCache formats_;
    // The paragraph count just after a drop cap's paragraph, and its flow.
    size_t dropCap_ = 0;
    // Compared by address and never dereferenced: paragraphs of a text box go to another flow and
    // must not be joined to a drop cap in this one.
    const Flow* dropCapFlow_ = nullptr;
    void joinDropCap(Flow& out);
};

void Body::blocks(XmlStream& x, Flow& out) {
    // depth() counts the element just started, and its end tag brings the depth back to `end`. An
    // element at depth 4 gives end = 3, so the loop consumes that end tag and stops there.
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        // Must come before the test for a start tag, since it acts on end tags.
        alternateEnded(x);
        if (!x.isStart())
            continue;
        if (alternateSkipped(x)) {
            x.skip();
            continue;
        }
        const QStringView n = x.name();
        if (n == u"p") {
            paragraph(x, out);
        } else if (n == u"tbl") {
            // The table is not skipped: the paragraphs of its cells land in the flow one after
            // another, and the flag records that a table was there.
            found_.tables = true;
        } else if (n == u"sectPr") {
            sectionProps(x);
        } else if (n == u"del" || n == u"moveFrom") {
            found_.changes = true;
            x.skip();
        } else if (n == u"oMathPara" || n == u"oMath") {
            ++found_.objects;
            x.skip();
        } else if (n == u"tblPr" || n == u"tblGrid" || n == u"trPr" || n == u"tcPr" ||
                   n == u"sdtPr" || n == u"sdtEndPr" || n == u"tblPrEx") {
            x.skip();
        }
        // Rows, cells, content controls and custom XML hold blocks: read on.
    }
}

bool Body::alternateSkipped(XmlStream& x) {
    const QStringView n = x.name();
    if (n == u"AlternateContent") {
        alternates_.push_back({x.depth(), false});
        return false;
    }
    // Choice and Fallback count only as direct children of the innermost open AlternateContent: if
    // that stands at depth 7, they stand at 8. Deeper elements inside a chosen branch pass through
    // here untouched.
    if (alternates_.empty() || alternates_.back().first != x.depth() - 1)
        return false;
    bool& taken = alternates_.back().second;
    if (n == u"Choice") {
        const QStringView needs = x.attr(u"Requires");
        // The whole attribute must be one of these prefixes. A list of several, such as "wps
        // wp14", counts as unknown and leaves the content to a later Choice or the Fallback.
        const bool known = needs == u"wps" || needs == u"wpg" || needs == u"wpc";
        if (taken || !known)
            return true;
        taken = true;
        return false;
    }
    if (n == u"Fallback")
        return taken;
    return false;
}

void Body::alternateEnded(XmlStream& x) {
    // At an end tag the depth no longer counts the element closed. For an AlternateContent at
    // depth 7 the end of its Choice gives 7 and keeps the entry; its own end gives 6 and drops it.
    // Nested ones close with an end tag apiece, so one pop is enough.
    if (x.isEnd() && !alternates_.empty() && alternates_.back().first > x.depth())
        alternates_.pop_back();
}

void Body::sectionProps(XmlStream& x) {
    // Header and footer text is not read, just noted as present; the loop also carries the stream
    // past the section's properties.
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end)
        if (x.isStart() && (x.name() == u"headerReference" || x.name() == u"footerReference"))
            found_.headers = true;
}

// Reads one paragraph up to its end tag. Properties are gathered first, and the paragraph is
// opened in `out` by start() when the first text, break or note mark arrives, by which time pPr
// has been read. Text goes through put(), which drops hidden text and field instructions.
void Body::paragraph(XmlStream& x, Flow& out) {
    const int end = x.depth() - 1;
    ParaProps direct;
    NumRef num;
    QString paraStyle;
    bool started = false;
    Flow side; // text boxes anchored here, put after the paragraph

    QString runStyle;
    CharProps runDirect;
    QTextCharFormat runFormat;
    bool formatReady = false;
    bool hidden = false;
    CharProps base;
    QString baseStyle;
    bool haveBase = false;
    std::vector<bool> fields; // per open field: true while in its instruction

    // Opens the paragraph, with its list label if it has one. The guard matters: numbering_.next
    // must run once per paragraph, however many runs call this.
    auto start = [&] {
        if (started)
            return;
        started = true;
        ParaProps p = styles_.paraProps(paraStyle);
        NumRef n = styles_.numbering(paraStyle);
        // The list and the level are overridden separately, so a paragraph that gives just a level
        // keeps the list of its style.
        if (num.numId)
            n.numId = num.numId;
        if (num.ilvl)
            n.ilvl = num.ilvl;
        QString label;
        ParaProps levelPara;
        CharProps levelChar;
        const bool listed =
            n.numId && numbering_.next(*n.numId, n.ilvl.value_or(0), label, levelPara, levelChar);
        // Later overlays win: the style comes first, then the list level, then the paragraph's own
        // properties.
        if (listed)
            p.overlay(levelPara);
        p.overlay(direct);
        out.startParagraph(p.format());
        if (listed && !label.isEmpty()) {
            // The label takes the look of the paragraph's style and the list level, not of the
            // first run. Dropping `hidden` keeps the number visible even where the style hides its
            // text.
            CharProps c = styles_.charProps(paraStyle, {});
            c.overlay(levelChar);
            c.hidden.reset();
            out.text(label, formats_.get(c));
        }
    };
    // Besides returning the run's format this sets `hidden`, so it has to be called before
    // `hidden` is tested.
    auto format = [&]() -> const QTextCharFormat& {
        if (!formatReady) {
            // Most runs of a paragraph share their style: its properties
            // are looked up once.
            if (!haveBase || runStyle != baseStyle) {
                base = styles_.charProps(paraStyle, runStyle);
                baseStyle = runStyle;
                haveBase = true;
            }
            CharProps c = base;
            c.overlay(runDirect);
            hidden = c.hidden.value_or(false);
            runFormat = formats_.get(c);
            formatReady = true;
        }
        return runFormat;
    };
    auto inInstruction = [&] { return !fields.empty() && fields.back(); };
    auto put = [&](QStringView t) {
        // Called first to bring `hidden` up to date for this run. The reference stays good through
        // start(), because runFormat is a local copy that start() does not touch.
        const QTextCharFormat& f = format();
        if (hidden || inInstruction())
            return;
        start();
        out.text(t, f);
    };

    while (x.next() && x.depth() > end) {
        alternateEnded(x);
        if (!x.isStart())
            continue;
        if (alternateSkipped(x)) {
            x.skip();
            continue;
        }
        const QStringView n = x.name();
        if (n == u"pPr") {
            readParaProps(x, direct, num, &paraStyle);
            // The base properties depend on the paragraph's style, which has just been read, so
            // they must be looked up again.
            haveBase = false;
        } else if (n == u"r") {
            // Formatting does not carry over from one run to the next.
            runStyle.clear();
            runDirect = CharProps();
            formatReady = false;
        } else if (n == u"rPr") {
            readRunProps(x, runDirect, theme_, &runStyle);
            formatReady = false;
        } else if (n == u"t") {
            // The text may come in several pieces; the loop joins them by putting each in the same
            // format and stops at the end tag.
            while (x.next() && !x.isEnd())
                if (x.isText())
                    put(x.text());
        } else if (n == u"tab") {
            put(u"\t");
        } else if (n == u"br" || n == u"cr") {
            // The document has no soft breaks: a break ends the paragraph,
            // and the text after it goes on in one of the same format.
            if (!inInstruction()) {
                // start() comes first so that a break before any text still closes a real
                // paragraph, label included. The new paragraph is opened directly, not through
                // start(), so the second line of a list item gets no number of its own.
                start();
                const QTextBlockFormat f = out.currentFormat();
                out.endParagraph();
                out.startParagraph(f);
            }
        } else if (n == u"noBreakHyphen") {
            put(u"\u2011");
        } else if (n == u"softHyphen") {
            put(u"\u00AD");
        } else if (n == u"sym") {
            bool ok = false;
            uint c = x.attr(u"char").toUInt(&ok, 16);
            // The code must fit one UTF-16 unit: control codes, surrogates, U+FFFE and above are
            // dropped, and so is a missing or malformed number, which leaves ok false.
            if (ok && c >= 0x20 && c < 0xFFFE && !QChar::isSurrogate(c))
                put(QString(QChar(char16_t(c))));
        } else if (n == u"footnoteReference" || n == u"endnoteReference") {
            // The mark is written out as ordinary text after the reference, so it takes no number
            // and the automatic count goes on undisturbed.
            if (x.attr(u"customMarkFollows") == u"1")
                continue;
            // Footnotes count 1, 2, 3 and endnotes i, ii, iii, as word
            // processors number them unless told otherwise.
            const bool endnote = n == u"endnoteReference";
            const int number = endnote ? ++endnotes_ : ++footnotes_;
            const QString mark = noteMark(number, endnote);
            refs.push_back({endnote, x.attr(u"id").toString(), mark});
            // A copy, so that the superscript does not spread to the run's other text.
            QTextCharFormat f = format();
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            start();
            out.text(mark, f);
        } else if (n == u"commentReference") {
            found_.comments = true;
            ++found_.objects;
        } else if (n == u"fldChar") {
            // A field runs begin, instruction, separate, result, end, and just the result is
            // shown: begin, "PAGE", separate, "3", end leaves "3". The stack lets fields nest, and
            // a stray separate or end with no field open is ignored.
            const QStringView type = x.attr(u"fldCharType");
            if (type == u"begin")
                fields.push_back(true);
            else if (type == u"separate" && !fields.empty())
                fields.back() = false;
            else if (type == u"end" && !fields.empty())
                fields.pop_back();
        } else if (n == u"instrText" || n == u"delText" || n == u"delInstrText" || n == u"sdtPr" ||
                   n == u"sdtEndPr" || n == u"rPrChange" || n == u"pPrChange" || n == u"docPr") {
            // The two Change elements hold the properties from before a tracked change under the
            // names rPr and pPr; read on, they would be taken for the current ones.
            x.skip();
        } else if (n == u"del" || n == u"moveFrom") {
            found_.changes = true;
            x.skip(); // tracked deletions are shown accepted: gone
        } else if (n == u"ins" || n == u"moveTo") {
            // Not skipped: insertions are shown accepted, so the runs inside are read as usual.
            found_.changes = true;
        } else if (n == u"blip" || n == u"imagedata" || n == u"chart" || n == u"relIds" ||
                   n == u"OLEObject") {
            found_.pictures = true;
            ++found_.objects;
        } else if (n == u"oMath" || n == u"oMathPara") {
            found_.pictures = true;
            ++found_.objects;
            x.skip();
        } else if (n == u"txbxContent") {
            // The nested call writes to `side`, which keeps the box's paragraphs from breaking
            // into the one being read.
            if (frames_)
                blocks(x, side);
            else
                x.skip();
        } else if (n == u"p") {
            paragraph(x, side); // a paragraph where none belongs: read it apart
        } else if (n == u"tbl") {
            found_.tables = true;
            x.skip(); // tables live at block level; one here is malformed
        }
        // Hyperlinks, smart tags, content controls, simple fields, drawings
        // and the like hold runs: read on inside them.
    }
    // A paragraph without any text has not been opened yet; this keeps it as an empty one.
    start();
    out.endParagraph();
    // With the drop cap as the fifth paragraph dropCap_ is 5, which is also the index of the next.
    // The join needs exactly one paragraph added since then, in the same flow: 5 + 1 == 6.
    if (num.dropCap)
        dropCap_ = out.paragraphs().size(); // its letters begin the next paragraph
    else if (dropCap_ > 0 && dropCap_ + 1 == out.paragraphs().size() && &out == dropCapFlow_)
        joinDropCap(out);
    dropCapFlow_ = num.dropCap ? &out : nullptr;
    // The cap waits for the very next paragraph and no longer, joined or not.
    if (!num.dropCap)
        dropCap_ = 0;
    // Text boxes are added after the drop cap test, which relies on the count without them.
    for (Paragraph& p : side.paragraphs())
        out.paragraphs().push_back(std::move(p));
}

// The drop cap's paragraph and the one after it are one paragraph of text.
void Body::joinDropCap(Flow& out) {
    std::vector<Paragraph>& paras = out.paragraphs();
    // The caller has checked that both paragraphs exist. The runs of the cap go in front ("O" and
    // "nce" read "Once"), and the second paragraph is the one that stays. Both references are
    // invalid after the erase.
    Paragraph& cap = paras[dropCap_ - 1];
    Paragraph& rest = paras[dropCap_];
    rest.runs.insert(rest.runs.begin(), std::make_move_iterator(cap.runs.begin()),
                     std::make_move_iterator(cap.runs.end()));
    paras.erase(paras.begin() + qsizetype(dropCap_ - 1));
    dropCap_ = 0;
}

// The notes of a notes part by their id.
QHash<QString, std::vector<Paragraph>> readNotes(XmlStream& x, Body& body) {
    QHash<QString, std::vector<Paragraph>> out;
    while (x.next()) {
        if (!x.isStart() || !(x.name() == u"footnote" || x.name() == u"endnote"))
            continue;
        const QStringView type = x.attr(u"type");
        if (!type.isEmpty() && type != u"normal") {
            x.skip(); // separators and continuation notices
            continue;
        }
        const QString id = x.attr(u"id").toString();
        // A flow for each note, so that its paragraphs can be stored under its id; blocks leaves
        // the stream at the note's end tag.
        Flow f;
        body.blocks(x, f);
        out[id] = std::move(f.paragraphs());
    }
    return out;
}

Result<> partError(const QString& part, const QString& why) {
    return Result<>::failure(QStringLiteral("%1: %2").arg(part, why));
}

} // namespace

QString noteMark(int number, bool endnote) {
    // The fourth footnote is marked "4", the fourth endnote "iv".
    return formatNumber(number, endnote ? NumberStyle::LowerRoman : NumberStyle::Decimal);
}

void appendNote(Flow& notes, std::vector<Paragraph> paras, const QString& number) {
    // A reference whose id has no note arrives here with no paragraphs; it still gets a line with
    // its number, so the marks in the text and the notes stay matched.
    if (paras.empty())
        paras.push_back({});
    Paragraph& first = paras.front();
    // Notes usually begin with a blank after their own number. Leading blanks are cut across runs:
    // " " and " See" lose the first run whole and leave "See", so exactly one blank follows the
    // number added below.
    while (!first.runs.empty()) {
        QString& t = first.runs.front().text;
        qsizetype i = 0;
        while (i < t.size() && t[i].isSpace())
            ++i;
        t.remove(0, i);
        if (!t.isEmpty())
            break;
        first.runs.erase(first.runs.begin());
    }
    // Taken after the trimming, so the number and its blank follow the first run that has real
    // text. Clearing the vertical alignment keeps the blank from being raised when that run is.
    QTextCharFormat f = first.runs.empty() ? QTextCharFormat() : first.runs.front().format;
    f.clearProperty(QTextFormat::TextVerticalAlignment);
    QTextCharFormat mark = f;
    mark.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    first.runs.insert(first.runs.begin(), {{number, mark}, {QStringLiteral(" "), f}});
    for (Paragraph& p : paras)
        notes.paragraphs().push_back(std::move(p));
}

// Finds the main part, then reads the theme, styles and numbering, then the notes, and last the
// body, as each step uses those before it. Notes are appended after the body, in the order their
// references were met. On failure the flows may already hold part of the text.
Result<> readDocx(Package& pkg, const ReadOptions& options, Flow& body, Flow& notes, Found& found) {
    QString main = QStringLiteral("word/document.xml");
    {
        const QHash<QString, QString> root = readRels(pkg, QStringLiteral(""));
        const QString target = root.value(QStringLiteral("officeDocument"));
        if (!target.isEmpty() && pkg.contains(target))
            main = target;
    }
    if (!pkg.contains(main))
        return Result<>::failure(QStringLiteral("в пакете нет основной части %1").arg(main));
    const QHash<QString, QString> rels = readRels(pkg, main);

    // The related part if the package has it, else the part under its usual name, else an empty
    // string. A missing optional part is passed over, while one that is present but cannot be read
    // stops the reading.
    auto optional = [&](const QString& kind, const QString& fallback) {
        QString part = rels.value(kind);
        if (part.isEmpty() || !pkg.contains(part))
            part = pkg.contains(fallback) ? fallback : QString();
        return part;
    };
    const QString dir = main.left(main.lastIndexOf(u'/') + 1);
    // Read before the styles and the numbering, which both take it as an argument; without a theme
    // part it keeps its defaults.
    Theme theme;
    Styles styles;
    Numbering numbering;
    const QString themePart =
        optional(QStringLiteral("theme"), dir + QStringLiteral("theme/theme1.xml"));
    if (!themePart.isEmpty()) {
        const Result<QByteArray> data = pkg.read(themePart);
        if (!data)
            return Result<>::failure(data.error);
        XmlStream x(data.value);
        theme = readTheme(x);
        if (x.failed())
            return partError(themePart, x.error());
    }
    for (const auto& [kind, fallback] :
         {std::pair{QStringLiteral("styles"), QStringLiteral("styles.xml")},
          std::pair{QStringLiteral("numbering"), QStringLiteral("numbering.xml")}}) {
        const QString part = optional(kind, dir + fallback);
        if (part.isEmpty())
            continue;
        const Result<QByteArray> data = pkg.read(part);
        if (!data)
            return Result<>::failure(data.error);
        XmlStream x(data.value);
        if (kind == QLatin1String("styles"))
            styles.read(x, theme);
        else
            numbering.read(x, theme);
        // The reading loops simply stop at malformed XML, so this is what tells a broken part from
        // one read to its end.
        if (x.failed())
            return partError(part, x.error());
    }

    // The same reader serves the notes and the body.
    Body reader(styles, numbering, theme, found, options.frames);
    QHash<QString, std::vector<Paragraph>> footnotes, endnotes;
    for (const auto& [kind, fallback] :
         {std::pair{QStringLiteral("footnotes"), QStringLiteral("footnotes.xml")},
          std::pair{QStringLiteral("endnotes"), QStringLiteral("endnotes.xml")}}) {
        const QString part = optional(kind, dir + fallback);
        if (part.isEmpty())
            continue;
        const Result<QByteArray> data = pkg.read(part);
        if (!data)
            return Result<>::failure(data.error);
        XmlStream x(data.value);
        (kind == QLatin1String("footnotes") ? footnotes : endnotes) = readNotes(x, reader);
        if (x.failed())
            return partError(part, x.error());
    }
    // References found inside the notes themselves are dropped: what is left at the end comes from
    // the main text alone.
    reader.refs.clear();

    const Result<QByteArray> data = pkg.read(main);
    if (!data)
        return Result<>::failure(data.error);
    XmlStream x(data.value);
    bool sawBody = false;
    while (x.next()) {
        if (x.isStart() && x.name() == u"body") {
            sawBody = true;
            reader.blocks(x, body);
        }
    }
    if (x.failed())
        return partError(main, x.error());
    // Well-formed XML without a body element is an error, not an empty document.
    if (!sawBody)
        return Result<>::failure(QStringLiteral("в части %1 нет текста документа").arg(main));
    // value() returns a copy, which appendNote may change freely: two references to one id give
    // two notes, each with its own mark.
    for (const NoteRef& r : reader.refs)
        appendNote(notes, (r.endnote ? endnotes : footnotes).value(r.id), r.mark);
    return Result<>::success();
}

} // namespace office::detail
