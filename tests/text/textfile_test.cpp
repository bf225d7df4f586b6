#include "text/textfile.h"

#include "text/cp1251.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using textfile::Encoding;
using textfile::Format;
using textfile::LineBreak;

namespace {

QByteArray utf8(const char* s) {
    return QByteArray(s);
}

} // namespace

TEST(TextFile, DetectsTheEncoding) {
    struct Case {
        QByteArray bytes;
        bool html;
        Encoding encoding;
        bool mark;
    } cases[] = {
        {utf8("Привет, мир — «ёлка» €"), false, Encoding::Utf8, false},
        {cp1251::encode(u"Привет, мир — «ёлка» €"), false, Encoding::Cp1251, false},
        {QByteArray("\xEF\xBB\xBFplain"), false, Encoding::Utf8, true},
        {QByteArray("\xFF\xFEh\0i\0", 6), false, Encoding::Utf16Le, true},
        {QByteArray("\xFE\xFF\0h\0i", 6), false, Encoding::Utf16Be, true},
        {QByteArray("pure ascii\r\n"), false, Encoding::Cp1251, false},
        {QByteArray(), false, Encoding::Cp1251, false},
        // Not UTF-8: overlong form, a surrogate, beyond U+10FFFF, a cut
        // sequence at the end, a lone continuation byte.
        {QByteArray("a\xC0\x80"), false, Encoding::Cp1251, false},
        {QByteArray("a\xED\xA0\x80"), false, Encoding::Cp1251, false},
        {QByteArray("a\xF4\x90\x80\x80"), false, Encoding::Cp1251, false},
        {QByteArray("abc\xD0"), false, Encoding::Cp1251, false},
        {QByteArray("\x80"), false, Encoding::Cp1251, false},
        // U+FFFD itself is a character like any other.
        {QByteArray("\xEF\xBF\xBD"), false, Encoding::Utf8, false},
        // A page's meta charset counts only where the bytes cannot decide.
        {QByteArray("<meta charset=\"utf-8\"><p>hi"), true, Encoding::Utf8, false},
        {QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"),
         true, Encoding::Utf8, false},
        {QByteArray("<meta charset=utf-8>"), false, Encoding::Cp1251, false},
        {QByteArray("<meta charset=koi8-r>"), true, Encoding::Cp1251, false},
        {QByteArray("<meta charset=\"utf-8\">") + cp1251::encode(u"привет"), true, Encoding::Cp1251,
         false},
        {QByteArray("<meta charset=\"windows-1251\">") + utf8("привет"), true, Encoding::Utf8,
         false},
    };
    for (const Case& c : cases) {
        const textfile::Detected d = textfile::detectEncoding(c.bytes, c.html);
        EXPECT_EQ(d.encoding, c.encoding) << c.bytes.toHex().toStdString();
        EXPECT_EQ(d.mark, c.mark) << c.bytes.toHex().toStdString();
        // Reading the file comes to the same answer.
        EXPECT_EQ(textfile::decode(c.bytes, c.html).format.encoding, c.encoding)
            << c.bytes.toHex().toStdString();
    }
}

TEST(TextFile, LineBreakStyleIsTheMostFrequent) {
    struct Case {
        const char16_t* text;
        LineBreak expected;
    } cases[] = {
        {u"a\r\nb\r\nc", LineBreak::CrLf}, {u"a\nb\nc", LineBreak::Lf},
        {u"a\rb\rc", LineBreak::Cr},       {u"a\nb\r\nc\nd", LineBreak::Lf},
        {u"a\r\nb\nc", LineBreak::CrLf},   {u"a\rb\nc", LineBreak::Lf},
        {u"\r\r\n\r", LineBreak::Cr},      {u"no breaks", LineBreak::Cr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textfile::detectLineBreak(QStringView(c.text), LineBreak::Cr), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(TextFile, DecodesAndRemembersWhatTheFileWas) {
    struct Case {
        QByteArray bytes;
        QString text;
        Format format;
    } cases[] = {
        {utf8("ёж\nкот\n"),
         QStringLiteral("ёж\nкот"),
         {Encoding::Utf8, false, LineBreak::Lf, true}},
        {utf8("\xEF\xBB\xBFёж\r\nкот"),
         QStringLiteral("ёж\r\nкот"),
         {Encoding::Utf8, true, LineBreak::CrLf, false}},
        {cp1251::encode(u"ёж\r\n"),
         QStringLiteral("ёж"),
         {Encoding::Cp1251, false, LineBreak::CrLf, true}},
        // No break at all: UTF-8 takes LF, the rest CR LF.
        {utf8("ёж"), QStringLiteral("ёж"), {Encoding::Utf8, false, LineBreak::Lf, false}},
        {QByteArray("ab"), QStringLiteral("ab"), {Encoding::Cp1251, false, LineBreak::CrLf, false}},
        {QByteArray(), QString(), {Encoding::Cp1251, false, LineBreak::CrLf, false}},
        // A text that itself begins with U+FEFF keeps it behind the mark.
        {utf8("\xEF\xBB\xBF\xEF\xBB\xBFx"),
         QStringLiteral("\uFEFFx"),
         {Encoding::Utf8, true, LineBreak::Lf, false}},
        {QByteArray("\xFF\xFE\x16\x04\r\0\n\0", 8),
         QStringLiteral("Ж"),
         {Encoding::Utf16Le, true, LineBreak::CrLf, true}},
        {QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\n", 8),
         QStringLiteral("😀"),
         {Encoding::Utf16Be, true, LineBreak::Lf, true}},
    };
    for (const Case& c : cases) {
        const textfile::Decoded d = textfile::decode(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.bytes.toHex().toStdString();
        EXPECT_EQ(d.format, c.format) << c.bytes.toHex().toStdString();
        EXPECT_FALSE(d.invalidBytes);
    }
}

TEST(TextFile, BadUnitsReadAsReplacementCharacters) {
    struct Case {
        QByteArray bytes;
        QString text;
    } cases[] = {
        // Odd byte count: the last byte is one bad unit.
        {QByteArray("\xFF\xFEh\0i", 5), QStringLiteral("h\uFFFD")},
        {QByteArray("\xFF\xFE\x00\xD8h\0", 6), QStringLiteral("\uFFFDh")},     // lone high half
        {QByteArray("\xFE\xFF\xDC\x00\0h", 6), QStringLiteral("\uFFFDh")},     // lone low half
        {QByteArray("\xEF\xBB\xBF\xD0\x96\xFFz"), QStringLiteral("Ж\uFFFDz")}, // marked UTF-8
    };
    for (const Case& c : cases) {
        const textfile::Decoded d = textfile::decode(c.bytes);
        EXPECT_EQ(d.text, c.text) << c.bytes.toHex().toStdString();
        EXPECT_TRUE(d.invalidBytes) << c.bytes.toHex().toStdString();
    }
}

TEST(TextFile, EncodesMarkBreaksAndFinalBreak) {
    const QString text = QStringLiteral("ёж\r\nкот €");
    struct Case {
        Format format;
        QByteArray bytes;
    } cases[] = {
        {{}, cp1251::encode(u"ёж\r\nкот €\r\n")},
        {{Encoding::Cp1251, false, LineBreak::Lf, true}, cp1251::encode(u"ёж\nкот €\n")},
        {{Encoding::Utf8, false, LineBreak::Lf, false}, utf8("ёж\nкот €")},
        {{Encoding::Utf8, true, LineBreak::Cr, true}, utf8("\xEF\xBB\xBFёж\rкот €\r")},
        {{Encoding::Utf16Le, true, LineBreak::CrLf, true},
         QByteArray("\xFF\xFE\x51\x04\x36\x04\r\0\n\0\x3A\x04\x3E\x04\x42\x04 \0\xAC\x20\r\0\n\0",
                    24)},
        {{Encoding::Utf16Be, true, LineBreak::Lf, false},
         QByteArray("\xFE\xFF\x04\x51\x04\x36\0\n\x04\x3A\x04\x3E\x04\x42\0 \x20\xAC", 18)},
    };
    for (const Case& c : cases) {
        bool lossy = true;
        EXPECT_EQ(textfile::encode(text, c.format, &lossy).toHex(), c.bytes.toHex())
            << textfile::encodingName(c.format).toStdString();
        EXPECT_FALSE(lossy);
    }
}

TEST(TextFile, OnlyWindows1251CanLoseCharacters) {
    const QString text = QStringLiteral("日本 😀");
    EXPECT_FALSE(textfile::canEncode(text, Encoding::Cp1251));
    for (Encoding e : {Encoding::Utf8, Encoding::Utf16Le, Encoding::Utf16Be}) {
        EXPECT_TRUE(textfile::canEncode(text, e));
        Format f;
        f.encoding = e;
        f.mark = e != Encoding::Utf8;
        bool lossy = true;
        EXPECT_EQ(textfile::decode(textfile::encode(text, f, &lossy)).text, text);
        EXPECT_FALSE(lossy);
    }
    bool lossy = false;
    EXPECT_EQ(textfile::encode(text, Format{}, &lossy), QByteArray("?? ?\r\n"));
    EXPECT_TRUE(lossy);
}

// Russian prose in Windows-1251 is practically never valid UTF-8: its
// small letters are UTF-8 lead bytes of three-byte forms, and they are
// followed by more small letters, never by two continuation bytes. The
// corpus is every line and every sentence of the program's own Russian
// texts (its help page, reference texts and anthems, messages, and the
// Russian of its tests), and every clause of those between commas.
TEST(TextFile, RussianWindows1251IsNeverTakenForUtf8) {
    const QDir root(QStringLiteral(QUILLET_SOURCE_DIR));
    QStringList lines;
    for (const QString& folder :
         {QStringLiteral("src"), QStringLiteral("data"), QStringLiteral("tests")}) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.htm")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
                lines << line.trimmed();
        }
    }
    const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?;:»])\\s+"));
    QStringList corpus;
    for (const QString& line : lines) {
        corpus << line;
        corpus << line.split(sentenceEnd, Qt::SkipEmptyParts);
        corpus << line.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    }
    corpus.removeDuplicates();
    qsizetype russian = 0;
    for (const QString& piece : corpus) {
        const QByteArray bytes = cp1251::encode(piece);
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii)
            continue;
        ++russian;
        EXPECT_EQ(textfile::detectEncoding(bytes).encoding, Encoding::Cp1251)
            << piece.toStdString();
    }
    EXPECT_GT(russian, 3000);
}

// Any text in any format comes back from its file as it went in, and the
// file it gives back is the same file: random texts over letters that
// each encoding holds, with every break style and with or without the
// final break.
TEST(TextFile, RandomTextsRoundTripInEveryFormat) {
    const QString latin = QStringLiteral("abc XYZ 019.,;\t");
    const QString russian = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюяЁЯ«»—№€");
    const QString wide = QStringLiteral("日本語ﬁ\uFEFF😀𝄞");
    quint32 seed = 12345;
    auto next = [&seed](quint32 n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const Encoding encodings[] = {Encoding::Cp1251, Encoding::Utf8, Encoding::Utf16Le,
                                  Encoding::Utf16Be};
    for (int round = 0; round < 400; ++round) {
        Format f;
        f.encoding = encodings[next(4)];
        f.mark = f.encoding == Encoding::Utf16Le || f.encoding == Encoding::Utf16Be || next(2);
        if (f.encoding == Encoding::Cp1251)
            f.mark = false;
        f.lineBreak = static_cast<LineBreak>(next(3));
        f.finalBreak = next(2);
        const QString alphabet =
            latin + russian + (f.encoding == Encoding::Cp1251 ? QString() : wide);
        QStringList lines;
        const int count = 1 + int(next(4));
        for (int l = 0; l < count; ++l) {
            QString line;
            for (int k = int(next(12)); k > 0; --k) {
                qsizetype at = next(quint32(alphabet.size()));
                if (alphabet[at].isLowSurrogate())
                    --at;
                line += alphabet[at];
                if (alphabet[at].isHighSurrogate())
                    line += alphabet[at + 1];
            }
            lines << line;
        }
        // A line of its own holds at least one letter, so the last break
        // is not taken for the final one.
        if (lines.last().isEmpty())
            lines.last() = QStringLiteral("z");
        // Without a mark, a text that begins with U+FEFF would read as marked.
        if (lines.first().startsWith(QChar(0xFEFF)))
            lines.first().prepend(u'a');
        const QString text = lines.join(QStringLiteral("\r\n"));
        const QByteArray file = textfile::encode(text, f);
        const textfile::Decoded d = textfile::decode(file);
        SCOPED_TRACE(file.toHex().toStdString());
        const bool ascii = std::all_of(file.begin(), file.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii && f.encoding == Encoding::Utf8 && !f.mark)
            continue; // pure ASCII reads as Windows-1251, which writes the same bytes
        EXPECT_FALSE(d.invalidBytes);
        EXPECT_EQ(d.format.encoding, f.encoding);
        EXPECT_EQ(d.format.mark, f.mark);
        if (count > 1) {
            EXPECT_EQ(d.format.lineBreak, f.lineBreak);
        }
        EXPECT_EQ(d.format.finalBreak, f.finalBreak);
        QString read = d.text;
        read.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(u'\r', u'\n')
            .replace(u'\n', QStringLiteral("\r\n"));
        EXPECT_EQ(read, text);
        EXPECT_EQ(textfile::encode(read, d.format), file);
    }
}

// The first look at a file stops after a few kilobytes, wherever that
// falls: inside a character of two, three or four bytes it still knows
// UTF-8. The heads (none, two, three, five bytes) shift where it falls.
TEST(TextFile, Utf8IsKnownWhereverTheFirstLookEnds) {
    for (const char* head : {"", "\xD0\x96", "\xE2\x82\xAC", "\xD0\x96\xE2\x82\xAC"}) {
        QByteArray bytes = utf8(head);
        for (int k = 0; k < 3000; ++k)
            bytes += utf8("😀");
        SCOPED_TRACE(head);
        EXPECT_EQ(textfile::detectEncoding(bytes).encoding, Encoding::Utf8);
        EXPECT_EQ(textfile::decode(bytes).format.encoding, Encoding::Utf8);
    }
}
