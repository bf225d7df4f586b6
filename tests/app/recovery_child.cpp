// The real main window as a child process of the recovery tests, with
// scripted dialogs: it types and is killed, or it starts and is asked.
//
//   recovery_child type TEXT WORD   types TEXT, makes WORD bold, says
//                                   "written" once the copy is on disk, and
//                                   runs on until it is killed
//   recovery_child start ANSWER     starts, answers the recovery question
//                                   with ANSWER (yes, no, none), prints the
//                                   document as JSON, and closes with No
#include "app/form1.h"
#include "app/recovery.h"
#include "platform/scriptedservices.h"
#include "typetext.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;

    ScriptedServices ui;
    Form1 w(ui);
    w.enableRecovery(Recovery::defaultFolder());
    w.recovery()->setDelays(100, 1000);
    if (!w.load({}))
        return 2;
    w.show();

    if (args[1] == QLatin1String("type") && args.size() == 4) {
        DocumentEdit* edit = w.tb().widget();
        edit->setFocus();
        typeText(edit, args[2]);
        const qsizetype at = args[2].indexOf(args[3]);
        w.tb().select(at, args[3].size());
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        QObject::connect(w.recovery(), &Recovery::written, [&w](bool ok, const QString& why) {
            if (!w.recovery()->pending()) {
                std::printf("%s\n", ok ? "written" : qPrintable(why));
                std::fflush(stdout);
            }
        });
        return app.exec();
    }
    if (args[1] == QLatin1String("start")) {
        if (args[2] == QLatin1String("yes"))
            ui.buttons << MsgResult::Yes;
        else if (args[2] == QLatin1String("no"))
            ui.buttons << MsgResult::No;
        w.offerRecovery();
        QJsonObject out;
        QJsonArray boxes;
        for (const BoxRecord& b : ui.boxes)
            boxes.append(b.text);
        out.insert(QStringLiteral("boxes"), boxes);
        out.insert(QStringLiteral("text"), w.tb().text());
        out.insert(QStringLiteral("unsaved"), w.unsavedChanges());
        QJsonArray bold;
        for (qsizetype i = 0; i < w.tb().length(); ++i) {
            w.tb().select(i, 1);
            bold.append(w.tb().selBold() == Tri::On);
        }
        out.insert(QStringLiteral("bold"), bold);
        std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        ui.buttons.clear();
        ui.buttons << MsgResult::No;
        w.close();
        return w.isClosed() ? 0 : 3;
    }
    return 2;
}
