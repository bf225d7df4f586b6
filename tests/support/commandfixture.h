#pragma once
// A document, scripted services and a stand-in window: enough to run one
// command without the main window. Tests of whole menus use Form1.
#include "platform/command.h"
#include "platform/scriptedservices.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

class FakeWindow : public WindowPort {
public:
    QWidget host;
    QString titleText = QStringLiteral("Quillet");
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
    QWidget* ownedWindow(const QString& n) const override { return windows.value(n); }
    void adoptWindow(const QString& n, QWidget* w) override { windows.insert(n, w); }
    bool runCommand(const QString& n) override {
        commandsRun << n;
        return true;
    }
};

class CommandFixture : public ::testing::Test {
protected:
    DocumentControl tb;
    ScriptedServices ui;
    AppState state;
    FakeWindow window;
    Context ctx{tb, ui, state, window};

    // Puts text in the document and selects [start, start+length).
    void setDocument(const QString& text, qsizetype start = 0, qsizetype length = -1) {
        tb.setText(text);
        tb.select(start, length < 0 ? tb.length() - start : length);
    }
    // Runs a command inside one edit block, as the window does.
    void run(const Handler& h) {
        tb.beginCommand();
        h(ctx);
        tb.endCommand();
    }
};
