#pragma once
// The status line under the document. Screen readers see a status bar
// whose text is the line's text with the padding blanks taken out. On the
// screen its two parts, the document's size and the date with the time,
// stand at the line's two ends, where the blanks between them would put
// them; so neither moves when the padding or a number changes width.
#include <QLabel>

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    // The text as it is spoken: runs of blanks as one.
    QString spokenText() const { return text().simplified(); }

protected:
    void paintEvent(QPaintEvent* e) override;
};
