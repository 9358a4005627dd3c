#pragma once
// The rich-text model shown in Qt: paragraphs and runs become blocks and character formats
// of a QTextDocument, and back.
#include "core/rtf.h"

class QTextDocument;

namespace vm {

// Fills the document with the model; a run's picture is shown at its size on the page.
void FillTextDocument(const RtfDocument& model, QTextDocument& document);
// The model of what a document holds as text: one paragraph per block, one run per stretch
// of one look (face, size, bold, italic, underline, colour). A character that Windows-1251
// lacks becomes "?"; pictures are not kept.
RtfDocument RtfDocumentOf(const QTextDocument& document);

}  // namespace vm
