#pragma once
// The recovery file: what the window keeps of an unsaved document so that
// a crash or a power cut does not take it. A few header lines, then the
// document as RTF:
//
//   Quillet recovery 1
//   name=letter.rtf            (the document's path, as it was opened)
//   kind=rtf
//   encoding=Windows-1251
//   breaks=CR LF
//   finalbreak=1
//   time=2026-12-20T17:52:59Z
//   html=0
//   <empty line>
//   {\rtf1 ...
//
// Values are percent-encoded UTF-8, so no name can break a line. A reader
// skips keys it does not know, so later versions may add lines.
#include "text/result.h"
#include "text/textfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QMap>
#include <QString>

struct RecoveryHeader {
    QString fileName; // the document's file, empty for a new document
    QString kind;     // "txt", "rtf", "htm", or empty when it has no file
    // How a plain-text save writes the document, in the names the status
    // line shows ("UTF-8 BOM", "LF").
    QString encoding = QStringLiteral("Windows-1251");
    QString lineBreaks = QStringLiteral("CR LF");
    bool finalBreak = true;
    QDateTime time; // when the copy was taken
    bool htmlMode = false;
    // Lines of later versions, kept as they were read.
    QMap<QString, QString> other;
};

QByteArray encodeRecovery(const RecoveryHeader& header, QByteArrayView rtf);

struct RecoveryCopy {
    RecoveryHeader header;
    QByteArray rtf;
};
// The copy, or why the file is not a recovery file.
using RecoveryRead = Result<RecoveryCopy>;
RecoveryRead decodeRecovery(QByteArrayView data);

// The kind named in the header for a document file's name.
QString recoveryKind(const QString& fileName);

// The document's plain-text format in the header, and back; a name the
// reader does not know leaves the default of a new document.
void setRecoveryFormat(RecoveryHeader& header, const textfile::Format& format);
textfile::Format recoveryFormat(const RecoveryHeader& header);
