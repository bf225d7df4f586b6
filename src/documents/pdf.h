#pragma once
// The document on pages: the print preview and the PDF export.
#include "command/command.h"

// The preview's caption in the menu and its window's title.
inline const QString kPreviewTitle = QStringLiteral("Предварительный просмотр");
// The pages Print would print, in a preview that can print them.
void mnufilepreview(Context& c);
// «Экспорт в PDF…»: the whole document as a PDF file, written as a save is.
void mnufilepdf(Context& c);

// The document as PDF bytes on the locale's paper, titled `title`; empty
// when cancelled through the report. Fails with the reason when the
// PDF could not be made.
[[nodiscard]] Result<QByteArray> documentPdf(const QTextDocument& doc, const QString& title,
                                             const pageprint::PageReport& report = {});
