/*
 * Turns a Word package's theme, style and numbering XML into lookup tables, then works out from
 * them the formatting of a paragraph, run or list item. The theme must be read first, because
 * theme fonts are resolved while styles and lists are being read. readRunProps and readParaProps
 * do the leaf work for both tables: each starts on an opening tag and consumes up to its end.
 * Styles are stored as written and merged only when asked for, and merged run properties stay
 * cached, so reading has to be finished before the first query. Numbering::next counts as it goes
 * and needs one call per list item, in document order.
 */
#include "office/docxstyles.h"

namespace office::docx {
namespace {

// A toggle element without val is on, so a bare w:b means bold. The words for off include none,
// which lets w:u share the test: any other underline kind, such as single, counts as on.
bool onOff(const XmlStream& x) {
    if (!x.hasAttr(u"val"))
        return true;
    const QStringView v = x.attr(u"val");
    return !(v == u"0" || v == u"false" || v == u"off" || v == u"none");
}

// Text that is not a number gives the fallback, so a caller that must tell a bad value from a real
// 0 passes its own, as the font size does with -1.
int intAttr(const XmlStream& x, QStringView name, int fallback = 0) {
    bool ok = false;
    const int v = x.attr(name).toInt(&ok);
    return ok ? v : fallback;
}

QColor highlightColor(QStringView v) {
    // Built once, on first use. A name missing from the table, none included, yields a default
    // QColor, which is invalid.
    static const QHash<QString, QColor> named = {
        {QStringLiteral("yellow"), QColor(255, 255, 0)},
        {QStringLiteral("green"), QColor(0, 255, 0)},
        {QStringLiteral("cyan"), QColor(0, 255, 255)},
        {QStringLiteral("magenta"), QColor(255, 0, 255)},
        {QStringLiteral("blue"), QColor(0, 0, 255)},
        {QStringLiteral("red"), QColor(255, 0, 0)},
        {QStringLiteral("darkBlue"), QColor(0, 0, 128)},
        {QStringLiteral("darkCyan"), QColor(0, 128, 128)},
        {QStringLiteral("darkGreen"), QColor(0, 128, 0)},
        {QStringLiteral("darkMagenta"), QColor(128, 0, 128)},
        {QStringLiteral("darkRed"), QColor(128, 0, 0)},
        {QStringLiteral("darkYellow"), QColor(128, 128, 0)},
        {QStringLiteral("darkGray"), QColor(128, 128, 128)},
        {QStringLiteral("lightGray"), QColor(192, 192, 192)},
        {QStringLiteral("black"), QColor(0, 0, 0)},
        {QStringLiteral("white"), QColor(255, 255, 255)},
    };
    return named.value(v.toString());
}

} // namespace

QColor hexColor(QStringView v) {
    // The length test turns away auto before any parsing. FF8000 becomes red 255, green 128, blue
    // 0; fromRgb ignores alpha bits, so the result is opaque.
    if (v.size() != 6)
        return {};
    bool ok = false;
    const uint rgb = v.toUInt(&ok, 16);
    return ok ? QColor::fromRgb(rgb) : QColor();
}

void readRunProps(XmlStream& x, CharProps& out, const Theme& theme, QString* charStyle) {
    // One less than the element's own depth, so the loop runs until the stream has climbed back
    // out of it. Descendants at any depth are matched by name alone, which is why a subtree that
    // reuses these names must be skipped whole.
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        if (!x.isStart())
            continue;
        const QStringView n = x.name();
        if (n == u"b")
            out.bold = onOff(x);
        else if (n == u"i")
            out.italic = onOff(x);
        else if (n == u"u")
            out.underline = onOff(x);
        else if (n == u"strike" || n == u"dstrike")
            out.strike = onOff(x);
        else if (n == u"vanish" || n == u"webHidden")
            out.hidden = onOff(x);
        else if (n == u"sz") {
            // Sizes come in half-points: 21 means 10.5. Missing, unreadable, zero and negative
            // values leave out.points as it was.
            const int half = intAttr(x, u"val", -1);
            if (half > 0)
                out.points = half / 2.0;
        } else if (n == u"rFonts") {
            // Fonts named outright are tried first, then the theme: minorHAnsi starts with minor
            // and takes theme.minor. If everything comes up empty, out.font is not touched.
            QString f = x.attr(u"ascii").toString();
            if (f.isEmpty())
                f = x.attr(u"hAnsi").toString();
            if (f.isEmpty()) {
                QStringView t = x.attr(u"asciiTheme");
                if (t.isEmpty())
                    t = x.attr(u"hAnsiTheme");
                if (t.startsWith(u"major"))
                    f = theme.major;
                else if (t.startsWith(u"minor"))
                    f = theme.minor;
            }
            if (!f.isEmpty())
                out.font = f;
        } else if (n == u"color") {
            const QStringView v = x.attr(u"val");
            // auto stores an invalid colour, replacing one already in out, while an unreadable
            // value changes nothing.
            if (v == u"auto")
                out.color = QColor();
            else if (const QColor c = hexColor(v); c.isValid())
                out.color = c;
        } else if (n == u"highlight") {
            out.background = highlightColor(x.attr(u"val"));
        } else if (n == u"shd") {
            const QColor c = hexColor(x.attr(u"fill"));
            // Highlight beats shading in either order: it assigns without looking, while shading
            // fills in only when no background is set yet.
            if (c.isValid() && !out.background)
                out.background = c;
        } else if (n == u"vertAlign") {
            const QStringView v = x.attr(u"val");
            // Anything but the two known words, baseline included, sets Normal.
            out.vAlign = v == u"superscript" ? VAlign::Super
                         : v == u"subscript" ? VAlign::Sub
                                             : VAlign::Normal;
        } else if (n == u"rStyle") {
            if (charStyle)
                *charStyle = x.attr(u"val").toString();
        } else if (n == u"rPrChange" || n == u"del" || n == u"ins") {
            // A nested w:rPr here holds the old w:b, w:sz and so on, which this loop would
            // otherwise take for the current ones.
            x.skip(); // the properties before a tracked change: dropped
        }
    }
}

void readParaProps(XmlStream& x, ParaProps& out, NumRef& num, QString* paraStyle) {
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        if (!x.isStart())
            continue;
        const QStringView n = x.name();
        if (n == u"jc") {
            const QStringView v = x.attr(u"val");
            if (v == u"center")
                out.align = Qt::AlignHCenter;
            else if (v == u"right" || v == u"end")
                out.align = Qt::AlignRight;
            else if (v == u"both" || v == u"distribute")
                out.align = Qt::AlignJustify;
            else
                out.align = Qt::AlignLeft;
        } else if (n == u"ind") {
            // An absent attribute gives nullopt and leaves the field untouched, whereas text that
            // is not a number counts as 0.
            auto twips = [&x](QStringView a) -> std::optional<int> {
                if (!x.hasAttr(a))
                    return std::nullopt;
                return qBound(-31680, x.attr(a).toInt(), 31680);
            };
            // left is preferred to start, and right to end, when an element carries both.
            if (auto l = twips(u"left"))
                out.left = l;
            else if (auto s = twips(u"start"))
                out.left = s;
            if (auto r = twips(u"right"))
                out.right = r;
            else if (auto e = twips(u"end"))
                out.right = e;
            // A hanging indent is stored as a negative first line: hanging 360 becomes -360. It
            // wins over firstLine when both are present.
            if (auto h = twips(u"hanging"))
                out.firstLine = -*h;
            else if (auto f = twips(u"firstLine"))
                out.firstLine = f;
        } else if (n == u"numId") {
            // numId and ilvl sit inside w:numPr, which needs no branch because the loop descends
            // into it. A missing val gives 0, which Numbering::next treats as no list.
            num.numId = intAttr(x, u"val");
        } else if (n == u"ilvl") {
            // Clamped so that the value can index the level arrays in Numbering.
            num.ilvl = qBound(0, intAttr(x, u"val"), limits::kMaxListLevels - 1);
        } else if (n == u"pStyle") {
            if (paraStyle)
                *paraStyle = x.attr(u"val").toString();
        } else if (n == u"framePr") {
            const QStringView d = x.attr(u"dropCap");
            num.dropCap = d == u"drop" || d == u"margin";
        } else if (n == u"rPr" || n == u"pPrChange" || n == u"sectPr" || n == u"tabs") {
            // These can hold names matched above: the old w:pPr inside w:pPrChange, for one, has
            // its own w:jc and w:ind that would overwrite the current ones.
            x.skip();
        }
    }
}

// ---------------------------------------------------------------- styles

void Styles::read(XmlStream& x, const Theme& theme) {
    while (x.next()) {
        if (!x.isStart())
            continue;
        const QStringView n = x.name();
        if (n == u"rPrDefault" || n == u"pPrDefault") {
            const bool run = n == u"rPrDefault";
            const int end = x.depth() - 1;
            while (x.next() && x.depth() > end) {
                if (!x.isStart())
                    continue;
                // The defaults have nowhere to keep a list reference, so any numbering found here
                // is dropped.
                NumRef ignored;
                if (run && x.name() == u"rPr")
                    readRunProps(x, defaultsCh_, theme);
                else if (!run && x.name() == u"pPr")
                    readParaProps(x, defaultsPara_, ignored);
            }
        } else if (n == u"style") {
            const QStringView type = x.attr(u"type");
            const bool isDefault = x.attr(u"default") == u"1" || x.attr(u"default") == u"true";
            const bool para = type == u"paragraph";
            const QString id = x.attr(u"styleId").toString();
            // Only paragraph and character styles are kept. Others are skipped whole, so the outer
            // loop does not wander through their children.
            if (!(para || type == u"character")) {
                x.skip();
                continue;
            }
            // Used later for paragraphs that name no style. If several styles claim the role, the
            // last one read wins.
            if (para && isDefault)
                defaultPara_ = id;
            Style s;
            const int end = x.depth() - 1;
            while (x.next() && x.depth() > end) {
                if (!x.isStart())
                    continue;
                const QStringView c = x.name();
                if (c == u"basedOn")
                    s.basedOn = x.attr(u"val").toString();
                else if (c == u"rPr")
                    readRunProps(x, s.ch, theme);
                else if (c == u"pPr")
                    readParaProps(x, s.para, s.num);
                else
                    x.skip();
            }
            // basedOn is kept as a name and looked up on demand, so a style may precede its parent
            // in the XML. A repeated id replaces the earlier style.
            styles_[id] = std::move(s);
        }
    }
}

// Lists the style itself first, then its ancestors, so callers walk the result backwards to begin
// at the root. An empty or unknown name ends the list, and the length cap also ends a basedOn
// cycle, such as two styles based on each other. The pointers refer into styles_ and hold only
// while it is not modified.
std::vector<const Style*> Styles::chain(const QString& id) const {
    std::vector<const Style*> out;
    QString at = id;
    while (!at.isEmpty() && int(out.size()) < limits::kMaxStyleChain) {
        const auto it = styles_.constFind(at);
        if (it == styles_.cend())
            break;
        out.push_back(&*it);
        at = it->basedOn;
    }
    return out;
}

CharProps Styles::charProps(const QString& paraStyle, const QString& charStyle) {
    // The null character keeps the two names apart; without it, ab with c and a with bc would
    // share one entry.
    const QString key = paraStyle + QChar(0) + charStyle;
    const auto hit = charCache_.constFind(key);
    if (hit != charCache_.cend())
        return *hit;
    CharProps p = defaultsCh_;
    // Only an empty name falls back to the default paragraph style; an undefined one contributes
    // nothing.
    const QString& ps = paraStyle.isEmpty() ? defaultPara_ : paraStyle;
    // The paragraph chain is laid down before the character chain, so the character style has the
    // last word. An empty charStyle gives an empty chain.
    for (const std::vector<const Style*>& c : {chain(ps), chain(charStyle)}) {
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            p.overlay((*it)->ch);
    }
    charCache_.insert(key, p);
    return p;
}

ParaProps Styles::paraProps(const QString& paraStyle) {
    // Merges from the root down as charProps does, but works the result out afresh on each call.
    ParaProps p = defaultsPara_;
    const std::vector<const Style*> c = chain(paraStyle.isEmpty() ? defaultPara_ : paraStyle);
    for (auto it = c.rbegin(); it != c.rend(); ++it)
        p.overlay((*it)->para);
    return p;
}

NumRef Styles::numbering(const QString& paraStyle) {
    NumRef r;
    const std::vector<const Style*> c = chain(paraStyle.isEmpty() ? defaultPara_ : paraStyle);
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        // Tests whether a numId was given, not whether it is nonzero, so a derived style with
        // numId 0 switches off its parent's list. Number and level merge separately: a parent with
        // numId 3 and a child with only ilvl 1 give list 3, level 1.
        if ((*it)->num.numId)
            r.numId = (*it)->num.numId;
        if ((*it)->num.ilvl)
            r.ilvl = (*it)->num.ilvl;
    }
    return r;
}

// ---------------------------------------------------------------- numbering

void Numbering::read(XmlStream& x, const Theme& theme) {
    while (x.next()) {
        if (!x.isStart())
            continue;
        if (x.name() == u"abstractNum") {
            const int id = intAttr(x, u"abstractNumId");
            Abstract a;
            const int end = x.depth() - 1;
            while (x.next() && x.depth() > end) {
                if (!x.isStart() || x.name() != u"lvl")
                    continue;
                const int il = intAttr(x, u"ilvl");
                Level dummy;
                // A level outside the array is read into a throwaway, so its children are still
                // consumed but nothing is stored.
                Level& lv = il >= 0 && il < limits::kMaxListLevels ? a.levels[size_t(il)] : dummy;
                const int lend = x.depth() - 1;
                while (x.next() && x.depth() > lend) {
                    if (!x.isStart())
                        continue;
                    const QStringView n = x.name();
                    if (n == u"start")
                        lv.start = intAttr(x, u"val", 1);
                    else if (n == u"numFmt")
                        lv.style = numberStyleFromDocx(x.attr(u"val"));
                    else if (n == u"lvlText")
                        lv.text = x.attr(u"val").toString();
                    else if (n == u"suff") {
                        const QStringView v = x.attr(u"val");
                        // A level without w:suff keeps the tab that Level starts with.
                        lv.suffix = v == u"space"     ? QStringLiteral(" ")
                                    : v == u"nothing" ? QString()
                                                      : QStringLiteral("\t");
                    } else if (n == u"isLgl")
                        lv.legal = onOff(x);
                    else if (n == u"pPr") {
                        NumRef ignored;
                        readParaProps(x, lv.para, ignored);
                    } else if (n == u"rPr")
                        readRunProps(x, lv.ch, theme);
                    else if (n == u"AlternateContent")
                        x.skip();
                }
            }
            abstracts_.insert(id, a);
        } else if (x.name() == u"num") {
            Num num;
            const int id = intAttr(x, u"numId");
            // A start override does not carry its level; that comes from the w:lvlOverride around
            // it. One met before any such element is ignored.
            int level = -1;
            const int end = x.depth() - 1;
            while (x.next() && x.depth() > end) {
                if (!x.isStart())
                    continue;
                if (x.name() == u"abstractNumId")
                    num.abstractId = intAttr(x, u"val");
                else if (x.name() == u"lvlOverride")
                    level = intAttr(x, u"ilvl");
                else if (x.name() == u"startOverride" && level >= 0)
                    num.startOverride.insert(level, intAttr(x, u"val", 1));
            }
            nums_.insert(id, num);
        }
    }
}

bool Numbering::next(int numId, int ilvl, QString& label, ParaProps& para, CharProps& ch) {
    // On each false return, label, para and ch are left as they were.
    if (numId == 0)
        return false;
    const auto n = nums_.find(numId);
    if (n == nums_.end())
        return false;
    const auto a = abstracts_.constFind(n->abstractId);
    if (a == abstracts_.cend())
        return false;
    ilvl = qBound(0, ilvl, limits::kMaxListLevels - 1);
    // Counts belong to the abstract list, so two numIds that share one continue each other's
    // numbers unless a start override steps in.
    Counters& c = counters_[n->abstractId];
    if (!n->used) {
        // A list instance that restarts its levels begins them afresh.
        n->used = true;
        for (auto it = n->startOverride.cbegin(); it != n->startOverride.cend(); ++it)
            if (it.key() >= 0 && it.key() < limits::kMaxListLevels) {
                // One less than wanted, because the item is counted further down: an override of 5
                // is stored as 4, and an item at that level then gets 5.
                c.value[size_t(it.key())] = it.value() - 1;
                c.seen[size_t(it.key())] = true;
            }
    }
    const Level& lv = a->levels[size_t(ilvl)];
    // seen is false before a level's first item and again after a shallower item has cleared it.
    // Either way the level restarts: a start of 1 is stored as 0 and counted up to 1.
    if (!c.seen[size_t(ilvl)]) {
        c.value[size_t(ilvl)] = lv.start - 1;
        c.seen[size_t(ilvl)] = true;
    }
    ++c.value[size_t(ilvl)];
    for (int deeper = ilvl + 1; deeper < limits::kMaxListLevels; ++deeper)
        c.seen[size_t(deeper)] = false; // a sub-list after this item starts again
    para = lv.para;
    ch = lv.ch;
    if (lv.style == NumberStyle::Bullet) {
        // The level's own text is not used for a bullet, though its counter has already moved like
        // any other.
        label = formatNumber(1, NumberStyle::Bullet) + lv.suffix;
        return true;
    }
    QString text;
    const QString& pattern = lv.text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Replaces %1 to %9 with the number of that level, counted from 1, and copies other text
        // as it is, a lone % included. With decimal levels at 2 and 3, the text %1.%2) gives 2.3).
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] >= u'1' &&
            pattern[i + 1] <= u'9') {
            const int k = pattern[i + 1].unicode() - u'1';
            ++i;
            if (k >= limits::kMaxListLevels)
                continue;
            const Level& other = a->levels[size_t(k)];
            // A level without an item yet shows its start value but is not marked as seen. A list
            // that opens at level 1 can so read 1.1, and the level 0 item after it is still 1.
            const int value = c.seen[size_t(k)] ? c.value[size_t(k)] : other.start;
            // With isLgl the other levels turn decimal while the item's own keeps its style: a
            // roman II above shows as 2.
            const NumberStyle st = lv.legal && k != ilvl ? NumberStyle::Decimal : other.style;
            text += formatNumber(value, st);
        } else {
            text += pattern[i];
        }
    }
    // Empty text drops the suffix too, so no lone tab is left, yet the item has been counted and
    // its indents still apply.
    label = text.isEmpty() ? QString() : text + lv.suffix;
    return true;
}

Theme readTheme(XmlStream& x) {
    Theme t;
    int which = 0; // 1 major, 2 minor
    while (x.next()) {
        if (x.isStart()) {
            if (x.name() == u"majorFont")
                which = 1;
            else if (x.name() == u"minorFont")
                which = 2;
            else if (x.name() == u"latin" && which) {
                (which == 1 ? t.major : t.minor) = x.attr(u"typeface").toString();
                // Reset so that only the first w:latin after each heading counts; later ones in
                // the theme are passed over.
                which = 0;
            }
        }
    }
    return t;
}

} // namespace office::docx
