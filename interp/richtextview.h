#pragma once
// The rich-text model shown in Qt: paragraphs and runs become blocks and character formats
// of a QTextDocument, and back.
#include "core/rtf.h"

class QTextDocument;

namespace vm {

void FillTextDocument(const RtfDocument& model, QTextDocument& document);

}  // namespace vm
