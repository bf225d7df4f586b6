#pragma once
// Cuts RTF into tokens. It never looks further back than the current byte
// and keeps no nesting of its own: groups are the builder's business.
#include <QByteArrayView>

namespace rtf::detail {

struct Token {
    enum Kind { End, GroupOpen, GroupClose, Word, Symbol, Text, Hex, Binary };
    Kind kind = End;
    QByteArrayView word; // Word: the letters; Text: the bytes; Binary: the data
    int param = 0;       // Word: the parameter when hasParam
    bool hasParam = false;
    uchar byte = 0; // Symbol: the character after the backslash; Hex: the byte
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView data) : data_(data) {}
    Token next();
    qsizetype offset() const { return pos_; }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

} // namespace rtf::detail
