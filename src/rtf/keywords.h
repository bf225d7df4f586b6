#pragma once
// The RTF control words the reader acts on, each with what it is.
#include <QByteArrayView>

namespace rtf::detail {

enum class Kw : uchar {
    Unknown,
    // header
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    FontTbl,
    ColorTbl,
    ListTable,
    ListOverrideTable,
    // font and colour tables
    F,
    Fcharset,
    Cpg,
    Red,
    Green,
    Blue,
    // list tables
    List,
    ListId,
    ListLevel,
    LevelNfc,
    ListOverride,
    Ls,
    Ilvl,
    // old-style lists
    Pn,
    PnLvlBlt,
    PnLvlBody,
    PnLvlCont,
    PnLvl,
    PnDec,
    PnUcrm,
    PnLcrm,
    PnUcltr,
    PnLcltr,
    Marker,
    // character formatting
    Plain,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Super,
    Sub,
    NoSuperSub,
    Fs,
    Cf,
    Cb,
    V,
    // paragraph formatting
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    Intbl,
    // breaks and special characters
    Par,
    Line,
    Row,
    Cell,
    NestCell,
    Tab,
    Char,
    // Unicode
    U,
    Uc,
    Upr,
    Ud,
    // destinations
    FldRslt,
    Footnote,
    Chftn,          // the footnote's number, which we write ourselves
    NestTableProps, // a nested row's properties, where some writers put its text
    SkipDest,
};

struct KwInfo {
    Kw kw = Kw::Unknown;
    char16_t ch = 0; // Kw::Char: the character
};

// What a control word (its letters, without the backslash) is; words we do
// not know are Kw::Unknown.
KwInfo lookup(QByteArrayView word);

// The destinations we read; after \* anything else is skipped unread.
bool isDestination(Kw k);

} // namespace rtf::detail
