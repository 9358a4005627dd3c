#pragma once
// The parts of a document read from a word processor that the rich-text model can neither
// hold nor carry (core/rtf.h names them in Russian).

namespace vm {

// What a document read from a word processor may hold that the model does not: the reader
// passes over it, and writing the model back in the file's place would lose it.
enum class RtfUnkeptPart {
  HeadersFooters,  // page headers and footers
  Footnotes,       // footnotes and endnotes
  Comments,        // reviewers' comments
  Objects,         // embedded objects (formulas, spreadsheets), drawn shapes and text boxes
  NestedTables,    // tables inside a table's cell
  Formatting,      // highlighting and shading of text and paragraphs, coloured borders, columns, landscape pages
  HiddenText,      // hidden text (\v)
  Lists,           // numbered and bulleted lists
  Revisions,       // tracked changes
  CodePage,        // text in a code page the program does not read
  Fields,          // fields that show no text or whose text runs over paragraphs (a table of contents)
};

}  // namespace vm
