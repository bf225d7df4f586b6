// Any bytes into the RTF reader: it must end in a document or an error,
// never a crash, a hang or a sanitizer report. What it read must survive
// our writer and reader unchanged.
#include "rtf/rtf.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {

QString rawText(const QTextDocument& doc) {
    return doc.toRawText();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Documents use the application's fonts; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    const rtf::ReadResult r = rtf::read(bytes, cursor);
    if (!r.ok) {
        if (r.error.isEmpty() || !doc.isEmpty())
            std::abort(); // an error must say why and leave the document alone
        return 0;
    }
    QTextDocument back;
    back.setUndoRedoEnabled(false);
    QTextCursor c2(&back);
    if (!rtf::read(QByteArrayView(rtf::write(doc)), c2).ok)
        std::abort();
    if (rawText(back) != rawText(doc)) {
        std::fprintf(stderr, "round trip changed the text\n");
        std::abort();
    }
    return 0;
}
