/*
 * Draws the bar's button pictures with QPainter and wraps them in an icon that draws only when
 * pixels are needed. drawnIcon takes the ink and the button's darkness from the palette and gives
 * them, with the control's name, to a DrawnIconEngine. On its first paint, pixmap or actualSize
 * call the engine runs drawPicture for each size in kIconSizes and keeps the results in a QIcon,
 * which answers from then on. drawPicture chooses the shapes by name and measures them mostly as
 * fractions of the size, so one description serves all sizes.
 */
#include "app/buttonpictures.h"
#include "command/ids.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// Horizontal text lines of a paragraph icon; align 0 left, 1 centre, 2 right.
void drawLines(QPainter& p, const QRectF& r, int align) {
    // Each line sits in the middle of its quarter of the height. In the 12 by 12 box of a 16-pixel
    // picture the step is 3, so the lines fall 1.5, 4.5, 7.5 and 10.5 below the top.
    const qreal step = r.height() / 4;
    for (int i = 0; i < 4; ++i) {
        // Every second line is short, which is what makes the alignment visible: in a box 12 wide
        // it is 7.2 long, starting 0 in from the left, 2.4 when centred and 4.8 when
        // right-aligned.
        const qreal w = (i % 2 == 0) ? r.width() : r.width() * 0.6;
        qreal x = r.left();
        if (align == 1)
            x = r.center().x() - w / 2;
        else if (align == 2)
            x = r.right() - w;
        const qreal y = r.top() + step * (i + 0.5);
        p.drawLine(QPointF(x, y), QPointF(x + w, y));
    }
}

// Fills a triangle whose base lies `size` behind the tip and reaches `size` above and below it; dx
// is 1 to point right and -1 to point left. The colour is that of the painter's current pen, so
// the caller sets the pen first.
void drawArrowHead(QPainter& p, QPointF tip, qreal dx, qreal size) {
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip.x() - dx * size, tip.y() - size);
    head.lineTo(tip.x() - dx * size, tip.y() + size);
    head.closeSubpath();
    p.fillPath(head, p.pen().color());
}

void drawLetter(QPainter& p, const QRectF& r, const QString& letter, bool bold, bool italic,
                bool underline, bool strike) {
    QFont f(QStringLiteral("Serif"));
    // Text of several letters is set smaller so that it fits the width: in a 16-pixel square one
    // letter gets 16 pixels and "abc" gets 12. The floor of 8 also keeps the size positive, as
    // setPixelSize requires.
    f.setPixelSize(qMax(8, int(r.height() * (letter.size() > 1 ? 0.75 : 1.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, letter);
}

} // namespace

// Later shapes cover earlier ones, so the order of fills and outlines within a branch matters. The
// painter starts with a pen in the ink colour, and a branch that wants the accent colour changes
// it only after its ink parts are drawn.
QPixmap drawPicture(const QString& name, int size, const QColor& ink, bool darkButton) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // At size 16 the margin is 2, the box runs from 2 to 14 and the pen is 1 wide; at 48 they are
    // 6, 6 to 42 and 3. The lower limit on the pen keeps lines from fading below size 16.
    const qreal m = s / 8; // margin
    const QRectF box(m, m, s - 2 * m, s - 2 * m);
    QPen pen(ink, qMax(1.0, s / 16));
    p.setPen(pen);
    const QColor paper(250, 250, 250);
    const QColor accent = darkButton ? QColor(120, 180, 255) : QColor(30, 90, 180);

    // A sheet with its top right corner cut off by a third of the width. It is filled before it is
    // outlined, or the paper would hide the inner half of the line.
    auto page = [&](const QRectF& r) {
        QPainterPath path;
        const qreal fold = r.width() / 3;
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - fold, r.top());
        path.lineTo(r.right(), r.top() + fold);
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        p.fillPath(path, paper);
        p.drawPath(path);
    };

    if (name == cmd::toolsnew) {
        page(QRectF(box.left() + box.width() * 0.15, box.top(), box.width() * 0.7, box.height()));
    } else if (name == cmd::toolsopen) {
        QPainterPath folder;
        // The outline rises to the tab at 20% of the height, then slopes down to the folder's edge
        // at 35%.
        folder.moveTo(box.left(), box.bottom());
        folder.lineTo(box.left(), box.top() + box.height() * 0.2);
        folder.lineTo(box.left() + box.width() * 0.4, box.top() + box.height() * 0.2);
        folder.lineTo(box.left() + box.width() * 0.5, box.top() + box.height() * 0.35);
        folder.lineTo(box.right(), box.top() + box.height() * 0.35);
        folder.lineTo(box.right(), box.bottom());
        folder.closeSubpath();
        p.fillPath(folder, QColor(230, 190, 80));
        p.drawPath(folder);
    } else if (name == cmd::ToolsSave) {
        p.fillRect(box, accent);
        p.drawRect(box);
        p.fillRect(QRectF(box.left() + box.width() * 0.2, box.top(), box.width() * 0.6,
                          box.height() * 0.4),
                   paper);
        p.drawRect(QRectF(box.left() + box.width() * 0.2, box.top(), box.width() * 0.6,
                          box.height() * 0.4));
    } else if (name == cmd::toolsprint) {
        p.fillRect(QRectF(box.left() + box.width() * 0.2, box.top(), box.width() * 0.6,
                          box.height() * 0.5),
                   paper);
        p.drawRect(QRectF(box.left() + box.width() * 0.2, box.top(), box.width() * 0.6,
                          box.height() * 0.5));
        // The body starts at 40% of the height while the sheet ends at 50%, so filling it hides
        // the sheet's lower edge and the paper seems to stick out of it.
        const QRectF body(box.left(), box.top() + box.height() * 0.4, box.width(),
                          box.height() * 0.45);
        p.fillRect(body, QColor(160, 160, 160));
        p.drawRect(body);
    } else if (name == cmd::toolsundo || name == cmd::toolsredo) {
        // A hooked arrow pointing left; redo is its mirror image.
        if (name == cmd::toolsredo) {
            // Together these map x to s - x: at size 16 a point at 2 lands on 14. The translation
            // has to come first; the other way round the drawing would end up left of the pixmap.
            p.translate(s, 0);
            p.scale(-1, 1);
        }
        pen.setColor(accent);
        pen.setWidthF(qMax(1.5, s / 9));
        p.setPen(pen);
        const qreal w = box.width(), h = box.height();
        const QPointF tip(box.left(), box.top() + h * 0.35);
        QPainterPath hook;
        hook.moveTo(box.right() - w * 0.1, box.bottom() - h * 0.05);
        // The curve stops 0.3 of the width short of the tip and the head is 0.38 long, so the
        // head, filled last, covers the end of the thick line.
        hook.cubicTo(box.right() + w * 0.1, box.top() + h * 0.3, box.left() + w * 0.6,
                     box.top() + h * 0.2, tip.x() + w * 0.3, tip.y());
        p.drawPath(hook);
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(tip.x() + w * 0.38, tip.y() - h * 0.28);
        head.lineTo(tip.x() + w * 0.38, tip.y() + h * 0.28);
        head.closeSubpath();
        p.fillPath(head, accent);
    } else if (name == cmd::toolscut) {
        const qreal r = box.width() * 0.17;
        // The blades cross: each starts 30% in from one side and ends on the top of the ring at
        // the other side, 2 * r above the bottom.
        p.drawLine(QPointF(box.left() + box.width() * 0.3, box.top()),
                   QPointF(box.right() - r, box.bottom() - 2 * r));
        p.drawLine(QPointF(box.right() - box.width() * 0.3, box.top()),
                   QPointF(box.left() + r, box.bottom() - 2 * r));
        p.drawEllipse(QPointF(box.left() + r, box.bottom() - r), r, r);
        p.drawEllipse(QPointF(box.right() - r, box.bottom() - r), r, r);
    } else if (name == cmd::toolscopy) {
        page(QRectF(box.left(), box.top(), box.width() * 0.6, box.height() * 0.75));
        // Drawn second so that its paper covers the overlapping corner of the first sheet.
        page(QRectF(box.left() + box.width() * 0.4, box.top() + box.height() * 0.25,
                    box.width() * 0.6, box.height() * 0.75));
    } else if (name == cmd::toolspaste) {
        const QRectF board(box.left() + box.width() * 0.1, box.top() + box.height() * 0.1,
                           box.width() * 0.8, box.height() * 0.9);
        p.fillRect(board, QColor(190, 140, 80));
        p.drawRect(board);
        p.fillRect(QRectF(board.left() + board.width() * 0.2, board.top() + board.height() * 0.2,
                          board.width() * 0.6, board.height() * 0.7),
                   paper);
        // The clip goes on last, across the board's upper edge: it spans 0 to 20% of the box
        // height, and the board begins at 10%. The sheet starts at 28%, clear of it.
        p.fillRect(QRectF(box.left() + box.width() * 0.35, box.top(), box.width() * 0.3,
                          box.height() * 0.2),
                   QColor(80, 80, 80));
    } else if (name == cmd::toolsfind) {
        const qreal r = box.width() * 0.3;
        // Moving the centre in by a pen's width beyond the radius keeps the ring's outline inside
        // the box.
        const QPointF c(box.left() + r + pen.widthF(), box.top() + r + pen.widthF());
        p.drawEllipse(c, r, r);
        QPen handle = pen;
        handle.setWidthF(pen.widthF() * 2.5);
        p.setPen(handle);
        // 0.7 is close to the cosine of 45 degrees, so the handle begins on the ring and not
        // inside the glass.
        p.drawLine(QPointF(c.x() + r * 0.7, c.y() + r * 0.7), box.bottomRight());
    } else if (name == cmd::Command13) {
        drawLetter(p, QRectF(0, 0, s, s), QStringLiteral("Ж"), true, false, false, false);
    } else if (name == cmd::Command14) {
        drawLetter(p, QRectF(0, 0, s, s), QStringLiteral("К"), false, true, false, false);
    } else if (name == cmd::Command15) {
        drawLetter(p, QRectF(0, 0, s, s), QStringLiteral("Ч"), false, false, true, false);
    } else if (name == cmd::Command20) {
        drawLetter(p, QRectF(0, 0, s, s), QStringLiteral("abc"), false, false, false, true);
    } else if (name == cmd::Command8) {
        drawLines(p, box, 0);
    } else if (name == cmd::Command9) {
        drawLines(p, box, 1);
    } else if (name == cmd::Command10) {
        drawLines(p, box, 2);
    } else if (name == cmd::Command3 || name == cmd::Command4) {
        // Command3 points the arrow right, towards the lines, and Command4 left, away from them.
        // The lines are drawn before the pen turns to the accent colour, which drawArrowHead then
        // picks up.
        const bool right = name == cmd::Command3;
        drawLines(
            p, QRectF(box.left() + box.width() * 0.4, box.top(), box.width() * 0.6, box.height()),
            0);
        pen.setColor(accent);
        p.setPen(pen);
        const qreal y = box.center().y();
        const qreal x0 = box.left(), x1 = box.left() + box.width() * 0.3;
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
        // The tip goes s / 16 past the shaft. At size 16 a right arrow ends at 6.6, just short of
        // the lines at 6.8, and a left one at 1, in the margin.
        drawArrowHead(p, QPointF(right ? x1 + s / 16 : x0 - s / 16, y), right ? 1 : -1, s / 8);
    } else if (name == cmd::toolsAZ) {
        QFont f;
        f.setPixelSize(int(box.height() * 0.45));
        f.setBold(true);
        p.setFont(f);
        const QRectF half(box.left(), box.top(), box.width() * 0.6, box.height() / 2);
        p.drawText(half, Qt::AlignCenter, QStringLiteral("А"));
        p.drawText(half.translated(0, box.height() / 2), Qt::AlignCenter, QStringLiteral("Я"));
        pen.setColor(accent);
        p.setPen(pen);
        const qreal x = box.right() - box.width() * 0.15;
        // The shaft stops s / 8 above the bottom and the head is s / 6 tall, so the two overlap
        // without the shaft showing beyond the tip.
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom() - s / 8));
        QPainterPath head;
        head.moveTo(x, box.bottom());
        head.lineTo(x - s / 8, box.bottom() - s / 6);
        head.lineTo(x + s / 8, box.bottom() - s / 6);
        head.closeSubpath();
        p.fillPath(head, accent);
    } else if (name == cmd::toolsmark) {
        const qreal step = box.height() / 3;
        for (int i = 0; i < 3; ++i) {
            const qreal y = box.top() + step * (i + 0.5);
            p.setBrush(accent);
            p.drawEllipse(QPointF(box.left() + s / 12, y), s / 14, s / 14);
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(box.left() + box.width() * 0.35, y), QPointF(box.right(), y));
        }
    } else if (name == cmd::Command1) {
        const QRectF body(box.left() + box.width() * 0.15, box.top(), box.width() * 0.7,
                          box.height());
        p.fillRect(body, QColor(200, 200, 200));
        p.drawRect(body);
        p.fillRect(QRectF(body.left() + body.width() * 0.15, body.top() + body.height() * 0.1,
                          body.width() * 0.7, body.height() * 0.22),
                   QColor(180, 220, 180));
        // Keys 0.2 wide at steps of 0.28 from 0.12 end at 0.88, which leaves equal margins on both
        // sides; the lower row ends at 0.85 of the height.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.fillRect(QRectF(body.left() + body.width() * (0.12 + col * 0.28),
                                  body.top() + body.height() * (0.45 + row * 0.25),
                                  body.width() * 0.2, body.height() * 0.15),
                           QColor(60, 60, 60));
    }
    // Ends the painting so that the pixmap is returned with no painter active on it. A name that
    // no branch matches gives a fully transparent pixmap, not a null one.
    p.end();
    return pm;
}

namespace {

// Used both to draw the pictures and to report the available sizes, so the two cannot disagree.
constexpr int kIconSizes[] = {16, 24, 32, 48};

// Drawing the pictures takes fonts, which cost more to load than the rest
// of start-up: so a picture is drawn when the bar is first painted, never
// for a window that is not shown.
class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(QString name, QColor ink, bool dark)
        : name_(std::move(name)), ink_(ink), dark_(dark) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    // Answered from the list alone, so that asking for the sizes draws nothing.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : kIconSizes)
            sizes << QSize(side, side);
        return sizes;
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("quillet-drawn"); }
    // The copy takes the name and colours but not the pictures, and draws its own when first
    // needed.
    QIconEngine* clone() const override { return new DrawnIconEngine(name_, ink_, dark_); }

private:
    // Every call that needs pixels goes through here. Even a transparent picture makes icon_
    // non-null, so an unknown name is not drawn again each time. Scaling and the disabled or
    // selected look are left to the inner QIcon.
    const QIcon& icon() {
        if (icon_.isNull())
            for (int side : kIconSizes)
                icon_.addPixmap(drawPicture(name_, side, ink_, dark_));
        return icon_;
    }

    QString name_;
    QColor ink_;
    bool dark_;
    QIcon icon_;
};

} // namespace

QIcon drawnIcon(const QString& name, const QPalette& palette) {
    const QColor ink = palette.color(QPalette::ButtonText);
    // Lightness runs from 0 to 255: a button of grey 45 counts as dark, one of grey 239 as light.
    // Both colours are fixed here, so a changed palette needs a new icon.
    const bool dark = palette.color(QPalette::Button).lightness() < 128;
    // The QIcon takes ownership of the engine.
    return QIcon(new DrawnIconEngine(name, ink, dark));
}
