#pragma once
// What the .docx and .odt readers make of a document before it reaches the
// QTextDocument: paragraphs of runs, with their formatting resolved, and the
// notes apart. Built whole first, so that a file that fails half-way leaves
// the document as it was.
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <optional>
#include <vector>

class QTextCursor;

namespace office {

enum class VAlign { Normal, Super, Sub };

// Character formatting as styles and runs give it: each field unset until
// something sets it, so that a later layer overrides only what it names.
struct CharProps {
    std::optional<bool> bold, italic, underline, strike, hidden;
    std::optional<QString> font;
    std::optional<double> points;
    std::optional<QColor> color, background;
    std::optional<VAlign> vAlign;

    void overlay(const CharProps& o);
    QTextCharFormat format() const;
    bool operator==(const CharProps&) const = default;
};

size_t qHash(const CharProps& c, size_t seed = 0);

// One QTextCharFormat for each distinct formatting: building a format costs
// more than looking it up, and runs that share one compare at once.
class FormatCache {
public:
    const QTextCharFormat& get(const CharProps& c);

private:
    QHash<CharProps, QTextCharFormat> formats_;
};

struct ParaProps {
    std::optional<Qt::Alignment> align;
    std::optional<int> left, right, firstLine; // twips

    void overlay(const ParaProps& o);
    QTextBlockFormat format() const;
};

struct Run {
    QString text;
    QTextCharFormat format;
    Run(QString t, QTextCharFormat f) : text(std::move(t)), format(std::move(f)) {}
    Run(Run&&) noexcept = default;
    Run& operator=(Run&&) noexcept = default;
    Run(const Run&) = default;
    Run& operator=(const Run&) = default;
};

struct Paragraph {
    QTextBlockFormat format;
    std::vector<Run> runs;
    // Moved, never copied, when the list of paragraphs grows.
    Paragraph() = default;
    Paragraph(QTextBlockFormat f, std::vector<Run> r) : format(std::move(f)), runs(std::move(r)) {}
    Paragraph(Paragraph&&) noexcept = default;
    Paragraph& operator=(Paragraph&&) noexcept = default;
    Paragraph(const Paragraph&) = default;
    Paragraph& operator=(const Paragraph&) = default;
};

class Flow {
public:
    // Text joins the open paragraph (one is opened if none is); characters
    // the document cannot hold (controls, separators) are dropped.
    void text(QStringView t, const QTextCharFormat& f);
    void startParagraph(const QTextBlockFormat& f);
    void endParagraph();
    bool inParagraph() const { return open_; }
    // The open paragraph's format, for one split by a break.
    QTextBlockFormat currentFormat() const;
    qint64 chars() const { return chars_; }
    const std::vector<Paragraph>& paragraphs() const { return paras_; }
    std::vector<Paragraph>& paragraphs() { return paras_; }

private:
    std::vector<Paragraph> paras_;
    bool open_ = false;
    qint64 chars_ = 0;
};

// Inserts the body at the cursor and, when there are notes, a separating
// line «__________» and the notes after it, as the RTF reader does.
void insertFlow(QTextCursor& cursor, const Flow& body, const Flow& notes);

} // namespace office
