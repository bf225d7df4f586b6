#pragma once
// The one rule for what kind of document a file is. Every way a file comes
// in (the open dialog, a drop, the command line, a recovered copy) and every
// save decides by it, so that a name means the same thing everywhere.
#include <QByteArrayView>
#include <QString>

// What a file's name says it is: by the last characters of the name, letter
// case aside ("txt", "rtf", "htm" and "html", ".docx", ".odt").
enum class FileKind { Txt, Rtf, Htm, Docx, Odt, Other };
FileKind fileKind(const QString& name);

// How a file's bytes go into the document. RTF bytes read as rich text and
// a .docx or .odt package as that package whatever the name says, as a word
// processor's file saved under another ending should; a page always shows
// its source, and may name its encoding in its markup. Everything else is
// plain text in the encoding its bytes show.
enum class ReadAs { Rich, Text, Page, Docx, Odt };
ReadAs readAs(const QString& name, QByteArrayView data);
