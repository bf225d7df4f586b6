/*
 * Implements the window interface in memory: setters store into public fields and getters read
 * them back, so a test can prepare state before a command and inspect it afterwards. Closing the
 * window or running a command by name only leaves a record.
 */
#pragma once
// A stand-in for the main window: it remembers what commands ask of it.
// Tests and benchmarks of single commands use it.
#include "command/command.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

class FakeWindow : public WindowPort {
public:
    QWidget host;
    QString titleText = QStringLiteral("Quillet");
    // Holds the disabled names, not the enabled ones, so an item nobody has touched counts as
    // enabled.
    QSet<QString> disabled;
    QSet<QString> checked;
    QString sizeText, fontText;
    int closeRequests = 0;
    QHash<QString, QWidget*> windows;
    QStringList commandsRun;

    QWidget* widget() override { return &host; }
    QString title() const override { return titleText; }
    void setTitle(const QString& t) override { titleText = t; }
    bool isMenuEnabled(const QString& n) const override { return !disabled.contains(n); }
    void setMenuEnabled(const QString& n, bool e) override {
        if (e)
            disabled.remove(n);
        else
            disabled.insert(n);
    }
    bool isChecked(const QString& n) const override { return checked.contains(n); }
    void setChecked(const QString& n, bool c) override {
        if (c)
            checked.insert(n);
        else
            checked.remove(n);
    }
    QString sizeComboText() const override { return sizeText; }
    void setSizeComboText(const QString& t) override { sizeText = t; }
    QString fontComboText() const override { return fontText; }
    void setFontComboText(const QString& t) override { fontText = t; }
    void closeWindow() override { ++closeRequests; }
    // An unknown name gives null. Adopting a second window under the same name replaces the
    // pointer and deletes nothing.
    QWidget* ownedWindow(const QString& n) const override { return windows.value(n); }
    void adoptWindow(const QString& n, QWidget* w) override { windows.insert(n, w); }
    bool runCommand(const QString& n) override {
        // Reports success for any name, whether or not such a command exists.
        commandsRun << n;
        return true;
    }
};
