#pragma once
// A real main window with scripted dialogs, for tests of whole commands.
#include "app/form1.h"
#include "platform/scriptedservices.h"

#include <QTemporaryDir>
#include <QTest>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

class FormFixture : public ::testing::Test {
protected:
    ScriptedServices ui;
    std::unique_ptr<Form1> form;
    QTemporaryDir dir;

    void SetUp() override {
        form = std::make_unique<Form1>(ui);
        Form1::StartOptions o;
        o.settingsPath = path(QStringLiteral("settings"));
        ASSERT_TRUE(form->load(o));
    }
    DocumentControl& tb() { return form->tb(); }
    AppState& state() { return form->state(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Runs a menu item as if chosen; fails the test when it does not exist.
    void run(const QString& name) { ASSERT_TRUE(form->runCommand(name)) << name.toStdString(); }
    void setDocument(const QString& text) {
        tb().setText(text);
        tb().select(0, tb().length());
    }
    // The program started again on the same settings file, with a document
    // named on its command line if given.
    std::unique_ptr<Form1> startAgain(ScriptedServices& services, const QString& document = {}) {
        auto w = std::make_unique<Form1>(services);
        Form1::StartOptions o;
        o.settingsPath = path(QStringLiteral("settings"));
        o.documentPath = document;
        EXPECT_TRUE(w->load(o).ok);
        return w;
    }
    // Shows the window, active, with the keyboard in the document, for
    // tests that press keys as a person would.
    void showWindow() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        tb().setFocus();
    }
};
