/*
 * Collects the formatting rules of an ODF document into name-keyed tables and answers what a given
 * style finally means. read() walks a stream and hands each style or list element to a reader that
 * consumes it to its end; results add up across calls, so several parts can feed one object.
 * Parents are kept as names and followed only when a query asks, so a child may be read before its
 * parent. Font faces are the exception: they are looked up while text properties are read, so they
 * must come before the styles that use them.
 */
#include "office/odtstyles.h"

namespace office::odt {
namespace {

// Only the #rrggbb form is taken; any other value, such as "transparent", gives an invalid QColor.
QColor odfColor(QStringView v) {
    if (v.size() == 7 && v[0] == u'#')
        return QColor(v.toString());
    return {};
}

QString unquote(QStringView v) {
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == u'\'' || v.front() == u'"'))
        v = v.mid(1, v.size() - 2);
    return v.toString();
}

} // namespace

void Styles::readTextProps(XmlStream& x, Style& s) const {
    CharProps& c = s.ch;
    if (x.hasAttr(u"font-weight")) {
        const QStringView w = x.attr(u"font-weight");
        // "bold" is matched as a word, and toInt() turns other words into 0, so "normal" stores
        // false while "700" stores true.
        c.bold = w == u"bold" || w.toInt() >= 600;
    }
    if (x.hasAttr(u"font-style"))
        c.italic = x.attr(u"font-style") != u"normal";
    if (x.hasAttr(u"text-underline-style"))
        c.underline = x.attr(u"text-underline-style") != u"none";
    if (x.hasAttr(u"text-line-through-style"))
        c.strike = x.attr(u"text-line-through-style") != u"none";
    if (x.hasAttr(u"font-name")) {
        const QString name = x.attr(u"font-name").toString();
        // font-name refers to a declared font face, so it is translated to that face's family; a
        // name with no face is used as the family itself.
        c.font = fonts_.value(name, name);
    } else if (x.hasAttr(u"font-family")) {
        c.font = unquote(x.attr(u"font-family"));
    }
    if (x.hasAttr(u"font-size")) {
        const QStringView v = x.attr(u"font-size");
        if (v.endsWith(u'%')) {
            // The parent's size is not known yet, so "80%" is kept as 80 until resolve() can apply
            // it.
            s.percent = v.chopped(1).toDouble();
        } else {
            // 240 twips become 12 points; a zero or negative length leaves the size unset.
            const int twips = lengthToTwips(v);
            if (twips > 0)
                c.points = twips / 20.0;
        }
    }
    if (x.hasAttr(u"color"))
        c.color = odfColor(x.attr(u"color"));
    if (x.hasAttr(u"background-color"))
        c.background = odfColor(x.attr(u"background-color"));
    if (x.hasAttr(u"text-position")) {
        const QStringView v = x.attr(u"text-position").trimmed();
        // The value is either a word or a signed percentage: "super 58%" does not parse and gives
        // 0, so the word decides, while "-33% 58%" gives -33 and means subscript.
        const double n = v.left(v.indexOf(u'%')).toDouble();
        c.vAlign = v.startsWith(u"super") || n > 0 ? VAlign::Super
                   : v.startsWith(u"sub") || n < 0 ? VAlign::Sub
                                                   : VAlign::Normal;
    }
    if (x.hasAttr(u"display"))
        c.hidden = x.attr(u"display") == u"none";
}

namespace {

void readParaAttrs(const XmlStream& x, ParaProps& p) {
    if (x.hasAttr(u"text-align")) {
        const QStringView a = x.attr(u"text-align");
        p.align = a == u"center"                 ? Qt::AlignHCenter
                  : a == u"end" || a == u"right" ? Qt::Alignment(Qt::AlignRight)
                  : a == u"justify"              ? Qt::Alignment(Qt::AlignJustify)
                                                 : Qt::Alignment(Qt::AlignLeft);
    }
    // A missing or percentage length yields nullopt, which leaves the property as it was instead
    // of setting it to zero.
    auto len = [&x](QStringView a) -> std::optional<int> {
        if (!x.hasAttr(a) || x.attr(a).endsWith(u'%'))
            return std::nullopt;
        return lengthToTwips(x.attr(a));
    };
    if (auto v = len(u"margin-left"))
        p.left = v;
    if (auto v = len(u"margin-right"))
        p.right = v;
    if (auto v = len(u"text-indent"))
        p.firstLine = v;
}

} // namespace

void Styles::readStyle(XmlStream& x, bool isDefault) {
    const QString family = x.attr(u"family").toString();
    const QString name = x.attr(u"name").toString();
    Style s;
    s.parent = x.attr(u"parent-style-name").toString();
    s.listStyle = x.attr(u"list-style-name").toString();
    // For an element at depth 3 this is 2, so the loop below runs until the depth drops under the
    // element's own.
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        if (!x.isStart())
            continue;
        if (x.name() == u"text-properties")
            readTextProps(x, s);
        else if (x.name() == u"paragraph-properties")
            readParaAttrs(x, s.para);
    }
    // The default paragraph style goes to its own field, as the base of every paragraph query.
    // Other families, and the default of the text family, are read through but not stored.
    if (family == u"paragraph") {
        if (isDefault)
            defaultPara_ = s;
        else
            para_.insert(name, s);
    } else if (family == u"text" && !isDefault) {
        text_.insert(name, s);
    }
}

void Styles::readListStyle(XmlStream& x, bool outline) {
    const QString name = outline ? kOutlineStyle : x.attr(u"name").toString();
    ListStyle ls;
    const int end = x.depth() - 1;
    while (x.next() && x.depth() > end) {
        if (!x.isStart())
            continue;
        const QStringView n = x.name();
        if (!n.startsWith(u"list-level-style-") && n != u"outline-level-style")
            continue;
        const int level = x.attr(u"level").toInt();
        // A level outside 1 to kMaxListLevels, or one that does not parse and so counts as 0, is
        // read into this throwaway, so its children are still consumed and the array is not
        // overrun.
        ListLevel dummy;
        ListLevel& lv =
            level >= 1 && level <= limits::kMaxListLevels ? ls[size_t(level - 1)] : dummy;
        if (n == u"list-level-style-number" || n == u"outline-level-style") {
            lv.style = numberStyleFromOdf(x.attr(u"num-format"));
            lv.prefix = x.attr(u"num-prefix").toString();
            lv.suffix = x.attr(u"num-suffix").toString();
            // An absent or unreadable count parses as 0 and is raised to 1.
            lv.displayLevels = qBound(1, x.attr(u"display-levels").toInt(), limits::kMaxListLevels);
            // The flag tells an explicit start of 0, which is kept, from a missing value, which
            // becomes 1.
            bool ok = false;
            const int start = x.attr(u"start-value").toInt(&ok);
            lv.start = ok ? start : 1;
        } else {
            lv.style = NumberStyle::Bullet;
        }
        const int lend = x.depth() - 1;
        while (x.next() && x.depth() > lend) {
            if (x.isStart() && x.name() == u"list-level-label-alignment") {
                const QStringView f = x.attr(u"label-followed-by");
                lv.followedBy = f == u"space"     ? QStringLiteral(" ")
                                : f == u"nothing" ? QString()
                                                  : QStringLiteral("\t");
                readParaAttrs(x, lv.para);
            }
        }
    }
    lists_.insert(name, ls);
}

// Elements are matched by name at whatever depth they occur, so the wrappers around the styles
// need no handling of their own.
void Styles::read(XmlStream& x) {
    while (x.next()) {
        if (!x.isStart())
            continue;
        const QStringView n = x.name();
        if (n == u"font-face") {
            fonts_.insert(x.attr(u"name").toString(), unquote(x.attr(u"font-family")));
        } else if (n == u"style" || n == u"default-style") {
            readStyle(x, n == u"default-style");
        } else if (n == u"list-style" || n == u"outline-style") {
            readListStyle(x, n == u"outline-style");
        } else if (n == u"master-styles") {
            x.skip(); // headers and footers
        } else if (n == u"body") {
            return;
        }
    }
}

// Gathers the chain from the style up to its root, then overlays it in reverse so that the nearest
// style wins. An unknown name ends the chain, and the length limit also stops parents that form a
// loop.
CharProps Styles::resolve(const QHash<QString, Style>& family, const QString& name,
                          CharProps base) const {
    std::vector<const Style*> chain;
    QString at = name;
    while (!at.isEmpty() && int(chain.size()) < limits::kMaxStyleChain) {
        const auto it = family.constFind(at);
        if (it == family.cend())
            break;
        chain.push_back(&*it);
        at = it->parent;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // A percentage applies to the size inherited so far, so this is taken before the overlay:
        // 10 points and 80% give 8. With no size inherited, 12 is assumed.
        const double before = base.points.value_or(12.0);
        base.overlay((*it)->ch);
        if ((*it)->percent && !(*it)->ch.points)
            base.points = before * *(*it)->percent / 100.0;
    }
    return base;
}

CharProps Styles::charProps(const QString& paraStyle) const {
    CharProps base = defaultPara_.ch;
    return resolve(para_, paraStyle, base);
}

// A percentage in a text style is relative to base, so pass the paragraph's resolved properties,
// as charProps() returns them.
CharProps Styles::textProps(const QString& textStyle, const CharProps& base) const {
    return resolve(text_, textStyle, base);
}

ParaProps Styles::paraProps(const QString& paraStyle) const {
    std::vector<const Style*> chain;
    QString at = paraStyle;
    while (!at.isEmpty() && int(chain.size()) < limits::kMaxStyleChain) {
        const auto it = para_.constFind(at);
        if (it == para_.cend())
            break;
        chain.push_back(&*it);
        at = it->parent;
    }
    ParaProps p = defaultPara_.para;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p.overlay((*it)->para);
    return p;
}

// The nearest style in the chain that names a list wins; an empty result means none did.
QString Styles::listStyleOf(const QString& paraStyle) const {
    QString at = paraStyle;
    for (int i = 0; i < limits::kMaxStyleChain && !at.isEmpty(); ++i) {
        const auto it = para_.constFind(at);
        if (it == para_.cend())
            break;
        if (!it->listStyle.isEmpty())
            return it->listStyle;
        at = it->parent;
    }
    return {};
}

// The pointer refers into lists_, so it must not be kept across a later read(); an unknown name
// gives null.
const ListStyle* Styles::list(const QString& name) const {
    const auto it = lists_.constFind(name);
    return it == lists_.cend() ? nullptr : &*it;
}

} // namespace office::odt
