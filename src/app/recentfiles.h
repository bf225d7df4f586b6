#pragma once
// The recent files in the window: the File menu's «Последние файлы», and
// where the user was in each file, given back when it is opened again.
#include "app/recentlist.h"
#include "command/command.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QMenu;
class QTextEdit;

// The paragraph at the top of a view (0-based).
int firstLineInView(const QTextEdit& edit);

class RecentFiles : public QObject {
public:
    // open: opens a file of the list as the window opens any file (the
    // save question first); false when it did not.
    RecentFiles(Context& ctx, std::function<bool(const QString&)> open, QObject* parent = nullptr);

    // mnufilerecent and its mnufilerecentclear.
    QList<Command> commands();
    // The submenu, once the window's menus are made: its entries are made
    // each time it opens.
    void attach(QMenu* menu);

    // From the settings, and for them: the list with where the user is in
    // the document now.
    void setList(QList<RecentFile> list);
    QList<RecentFile> list() const;

    // The window's news of its document (see WindowPort).
    void leaving();
    void filed(const QString& path, bool opened);

    // Opens entry `index` of the list; a file that is gone is reported and
    // taken out of it.
    void openEntry(int index);

private:
    // Where the user is in the document now, for the file it came from.
    std::optional<RecentFile> here() const;
    void fillMenu();
    // Puts the caret, the selection and the first line in view back.
    void restore(const RecentFile& where);
    void scrollToLine(int line);
    bool eventFilter(QObject* watched, QEvent* e) override;

    Context& ctx_;
    std::function<bool(const QString&)> open_;
    QList<RecentFile> list_;
    QPointer<QMenu> menu_;
    QList<QPointer<QAction>> entries_;
    int pendingLine_ = -1; // a first line to show once the view is shown
};
