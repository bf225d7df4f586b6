// The least a Qt program that edits rich text needs to start, put a line
// into its editor and hand the text back: the floor of the runner's
// start-up.
#include <QApplication>
#include <QTextEdit>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("a"));
    const QByteArray out = edit.toPlainText().toUtf8() + '\n';
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}
