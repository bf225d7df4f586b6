/*
 * Builds the Settings menu entries and the calculator button, together with the handlers behind
 * them. The handlers talk to the user through ctx.ui and keep accepted answers in ctx.state;
 * nothing here writes the settings file. An answer is checked before it is stored, so a cancelled
 * or refused one leaves the earlier value in force. startCalculator later runs the path that
 * settingscalcpath has stored.
 */
#include "app/settingscommands.h"
#include "command/ids.h"

#include "app/settings.h"
#include "platform/numtest.h"

namespace {

void settingskurs(Context& ctx) {
    // Asks until a rate is accepted or the user gives up, and writes to rate just before returning
    // true. A false return leaves it untouched.
    auto ask = [&ctx](const QString& prompt, double& rate) {
        for (;;) {
            const std::optional<QString> answer = ctx.ui.inputBox(prompt);
            // Cancel, and an empty answer, end the command.
            if (!answer || answer->isEmpty())
                return false;
            // The dereference of parseNumber below has no check of its own: it relies on numtest
            // letting through just the texts that parseNumber can read.
            if (!numtest(ctx.ui, *answer))
                continue;
            // Local money paid for one unit: nothing at or below zero
            // converts anything.
            const double typed = *parseNumber(*answer);
            // Written as a negation so that a NaN, for which "greater than" is false, is refused
            // too.
            if (!(typed > 0)) {
                ctx.ui.msgBox(QStringLiteral("Курс должен быть больше нуля"), MsgButtons::Ok,
                              MsgIcon::Exclamation);
                continue;
            }
            rate = typed;
            return true;
        }
    };
    // The euro rate is already stored when the dollar question comes: cancelling there keeps the
    // new euro rate, while cancelling here skips the dollar question.
    if (!ask(QStringLiteral("Введите курс евро(центы через запятую)"), ctx.state.euroRate))
        return;
    ask(QStringLiteral("Введите курс доллара(центы через запятую)"), ctx.state.dollarRate);
}

void settingscalcpath(Context& ctx) {
    auto& cd = ctx.ui.cd();
    // Programs here have no .exe to tell them by: the dialog lists the files
    // that can be run, and every file on request.
    cd.filter = QStringLiteral("Программы|") + kProgramsPattern + QStringLiteral("|Все файлы|*|");
    cd.filterIndex = 1;
    if (!ctx.ui.showOpen())
        return;
    // Checked before the assignment below, so that a path the settings file cannot hold does not
    // replace a usable one.
    if (!storableCalcPath(cd.fileName)) {
        ctx.ui.msgBox(
            QStringLiteral("Путь «%1» нельзя сохранить в настройках: в нём есть кавычка или знаки "
                           "вне кодировки Windows-1251. Выберите программу с другим путём.")
                .arg(cd.fileName),
            MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    ctx.state.calcPath = cd.fileName;
}

void startCalculator(Context& ctx) {
    const QString& path = ctx.state.calcPath;
    if (path.isEmpty()) {
        ctx.ui.msgBox(QStringLiteral("Путь к калькулятору не задан: выберите его в меню "
                                     "Настройки › Задать путь к калькулятору."),
                      MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    if (!ctx.ui.startProgram(path))
        ctx.ui.msgBox(QStringLiteral("Не удалось запустить калькулятор «%1».").arg(path),
                      MsgButtons::Ok, MsgIcon::Exclamation);
}

} // namespace

QList<Command> settingsCommands() {
    auto checkable = [](Command c) {
        c.checkable = true;
        return c;
    };
    // The three switches only hold their check mark; the window and the
    // commands that depend on them read it.
    auto none = [](Context&) {};
    const QString settings = QStringLiteral("settings");
    QList<Command> list = {
        item(QStringLiteral("settingskurs"), settings, QStringLiteral("Курсы валют"), settingskurs),
        checkable(item(cmd::setprogexit, settings, QStringLiteral("Выход по Esc"), none)),
        checkable(item(cmd::setprogDOS2WIN, settings, QStringLiteral("Автоперекодировка DOS в WIN"),
                       none)),
        item(QStringLiteral("settingscalcpath"), settings,
             QStringLiteral("Задать путь к калькулятору"), settingscalcpath),
        checkable(item(cmd::settingbit, settings,
                       QStringLiteral("Разбивая на слоги соединять \"в\", \"с\" и \"к\""), none)),
    };
    list << barItem(cmd::Command1, QStringLiteral("Калькулятор"),
                    QStringLiteral("accessories-calculator"), startCalculator);
    return list;
}
