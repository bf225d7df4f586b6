#pragma once
// What the document's text was, kept in a few bytes instead of a copy of
// it: enough to tell whether the text has changed since, at any size.
#include <QStringView>
#include <QtGlobal>

class TextDigest {
public:
    // The digest of the empty text.
    TextDigest() = default;
    // A text read with CR LF breaks (as the document's text() reads) and
    // the same text with a paragraph separator for each break (as the
    // document holds it) have the same digest.
    static TextDigest of(QStringView text);

    // The digest of a text given a line at a time, without the text
    // whole: the same as of() gives for the lines with a break between
    // each two.
    class Lines {
    public:
        void add(QStringView line);
        TextDigest digest() const;

    private:
        size_t a_ = 0x9E3779B97F4A7C15u, b_ = 0xC2B2AE3D27D4EB4Fu;
        qsizetype length_ = 0, lines_ = 0;
    };

    bool isEmpty() const { return length_ == 0; }
    // The length of the text with CR LF breaks.
    qsizetype length() const { return length_; }
    void clear() { *this = TextDigest(); }
    friend bool operator==(const TextDigest&, const TextDigest&) = default;

private:
    qsizetype length_ = 0;
    size_t a_ = 0, b_ = 0;
};
