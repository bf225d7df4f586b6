/*
 * Declares the Services implementation that overrides each pure virtual of the interface, so
 * callers can work through a Services reference. The common dialog's settings live in the base
 * class. What this class owns itself is the printer and the object that holds running launches.
 */
#pragma once
// Services for people: Qt's dialogs, clipboard and desktop launcher.
#include "platform/services.h"

#include <QObject>

#include <memory>

class QtServices : public Services {
public:
    QtServices();
    // Defined out of line because QPrinter is merely forward-declared here, and the unique_ptr
    // needs the complete type to delete it.
    ~QtServices() override;

    bool showOpen() override;
    bool showSave() override;
    bool showColor() override;
    bool showPrinter() override;
    QPrinter* printer() override;
    void showPreview(const QString& title, const std::function<void(QPrinter&)>& paint) override;
    MsgResult msgBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                     const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    using Services::shellOpen;
    // This override alone would hide the one-argument overload; the using-declaration above keeps
    // it callable on a QtServices.
    bool shellOpen(const QString& target, const LaunchMessage& failed) override;
    bool startProgram(const QString& path) override;
    bool openWindow(const QString& file) override;
    QStringList fontFamilies() override;
    std::unique_ptr<Progress> startProgress(const QString& label) override;

private:
    bool fileDialog(bool save);
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QObject> launches_; // the openers still running
};
