#pragma once
// The rich-text model shown in Qt: paragraphs and runs become blocks and character formats
// of a QTextDocument, and back.
#include "core/rtf.h"

class QTextDocument;

namespace vm {

// Fills the document with the model: paragraphs with their alignment, tables, pictures at
// their size on the page (one the program does not show as a marked frame).
void FillTextDocument(const RtfDocument& model, QTextDocument& document);
// The model of what a document holds: one paragraph per block (a table's blocks placed in
// their cells), one run per stretch of one look (face, size, bold, italic, underline,
// colour), characters that Windows-1251 lacks in runs of their own, and the pictures that
// FillTextDocument set, byte for byte.
RtfDocument RtfDocumentOf(const QTextDocument& document);

}  // namespace vm
