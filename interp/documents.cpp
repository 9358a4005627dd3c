/*
 * Composes the chart, relocation and lost-object documents and saves them under the program
 * folder. Each composer clears and heads the document, lets the section writers or a hook append
 * to it in order, sets the relative path, folder caption and menu path, and ends with the footer
 * that quotes the last two. SaveComposedDocument then settles a name clash, writes the RTF and
 * reports it saved, cancelled or failed with a text. Document texts and paths are Windows-1251,
 * while the failure text is UTF-8, so strings are converted where the two meet.
 */
#include "interp/documents.h"

#include "core/cp1251.h"
#include "core/placetext.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/words.h"
#include "interp/documentfolders.h"
#include "interp/sectionwriters.h"
#include "interp/pointnumbers.h"
#include "interp/radixrules.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vm {

namespace {

const std::string kCrLf = "\r\n";
const char kEnDash = '\x96';

std::string dateText(const DocumentChartData& d) {
  return std::to_string(d.moment.day) + "." + TwoDigitText(std::abs(d.moment.month)) + "." + std::to_string(d.moment.year);
}

std::string latitudeText(const DocumentChartData& d) { return LatitudeText(d.coordinates); }
std::string longitudeText(const DocumentChartData& d) { return LongitudeText(d.coordinates); }

// Strips spaces only, not tabs or line ends; a text of nothing but spaces gives an empty string. "
// Oslo " has b = 2 and e = 5, so four characters are kept.
std::string trimmed(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

void setLook(RtfParagraph* p, int halfPoints, RtfAlignment alignment) {
  if (!p) return;
  p->alignment = alignment;
  for (RtfRun& r : p->runs) r.halfPoints = halfPoints;
}

DocumentChartData withSignLetters(DocumentChartData d) {
  d.latLetter = d.coordinates.latitudeLetter();
  d.lonLetter = d.coordinates.longitudeLetter();
  return d;
}

}  // namespace

void AppendDocumentHeader(InterpretationDocument& doc, const DocumentChartData& data,
                          HeaderLead lead, bool nameInElevenPoints) {
  // Clearing means the header has to be the first thing a composer writes: whatever was appended
  // before is lost.
  doc.clear();
  doc.appendLine(" ");
  RtfRun name;
  name.text = data.name;
  name.bold = true;
  name.halfPoints = nameInElevenPoints ? 22 : 0;
  doc.appendRuns({name}, RtfAlignment::Centre);
  // A narrow spacer.
  RtfRun spacer;
  spacer.text = " ";
  spacer.halfPoints = 10;
  doc.appendRuns({spacer});

  // A blank place drops out with its comma, and the line then starts with the latitude; otherwise
  // the place goes in untrimmed.
  std::string place = trimmed(data.place).empty() ? "" : data.place + ",  ";
  std::string time = std::to_string(data.moment.hour) + ":" + TwoDigitText(std::abs(data.moment.minute)) + ":" + TwoDigitText(std::abs(data.moment.second));
  std::string text = dateText(data) + "  " + time + " GMT" + kCrLf + place + latitudeText(data) +
                     " - " + longitudeText(data);
  if (lead == HeaderLead::Relocation) text = Ru("релокация") + kCrLf + kCrLf + text;
  if (lead == HeaderLead::Horary) text = Ru("хорар") + kCrLf + kCrLf + text;
  // The text holds line breaks and may become several paragraphs, more of them with a lead word.
  // Counting before and after tells how many were added, so the centring and the ten-point size
  // reach those and not the name or spacer above.
  std::size_t before = doc.rich().paragraphs.size();
  doc.appendLine(text);
  std::size_t added = doc.rich().paragraphs.size() - before;
  for (RtfParagraph* p : doc.lastLines(added)) setLook(p, 20, RtfAlignment::Centre);
}

void AppendDocumentFooter(InterpretationDocument& doc, const std::string& folder,
                          const std::string& menuPath) {
  doc.appendEmptyLine();
  doc.appendLine(std::string(39, '_'));
  doc.appendEmptyLine();
  auto run = [](std::string text, bool bold) {
    RtfRun r;
    r.text = std::move(text);
    r.bold = bold;
    r.colour = kRtfTeal;
    r.halfPoints = 20;
    return r;
  };
  std::vector<RtfRun> first = {
      run(Ru("Этот файл хранится в папке "), false), run(folder, true),
      run(Ru(" программы "), false), run("Velmora", true),
      run(Ru(". Отредактируйте текст по своему усмотрению и удалите этот абзац."), false)};
  // The test looks at a single Windows-1251 byte, so the caption must come in that encoding; the
  // hint about columns goes only to folders beginning with this letter.
  if (!folder.empty() && (folder[0] == '\xC0' || folder[0] == '\xE0')) {  // 'А' or 'а'
    first.push_back(run(Ru(" В процессе редактирования используйте опцию "), false));
    first.push_back(run(Ru("Формат ") + kEnDash + Ru(" Колонки"), true));
    first.push_back(run(Ru("  в меню MS Word."), false));
  }
  doc.appendRuns(first);
  doc.appendRuns({run(Ru("Открыть файл можно непосредственно из программы, воспользовавшись опцией "),
                      false),
                  run(menuPath, true), run(".", false)});
}


namespace {

// Also used for section headings. The dash is put in after the conversion because it is a single
// Windows-1251 byte; a '~' in the source text therefore cannot stand for itself.
std::string menuPathOf(const char* utf8) {
  std::string s = Ru(utf8);
  for (char& c : s)
    if (c == '~') c = kEnDash;
  return s;
}

}  // namespace

ComposedDocument ComposeChartDocument(const DocumentChart& ch, const InterpretationTexts& texts,
                                      const DocumentOptions& options) {
  ComposedDocument out;
  InterpretationDocument& doc = out.document;
  // A chart that is neither a return nor an election is interpreted as a radix.
  ChartKind kind = ch.chartKind;
  // From here on a relocation or a combined chart, for example, is Natal in `kind` and gets the
  // radix sections and the radix folder.
  if (!IsReturnKind(kind) && kind != ChartKind::Election) kind = ChartKind::Natal;
  bool radixLike = kind == ChartKind::Natal || kind == ChartKind::Election;
  // The label, not the kind, tells a solar from a lunar return: it picks the title, the aspect
  // texts and the folder, and a label that differs is taken as lunar. It must be Windows-1251 to
  // match.
  bool solar = ch.returnKindLabel == Ru("соляр");
  // A return is headed by the natal chart's data; its own year or date appears in the title below.
  AppendDocumentHeader(doc, radixLike ? ch.chart : withSignLetters(ch.radix), HeaderLead::None, true);

  if (ch.chartKind != ChartKind::Election) {
    doc.appendEmptyLine();
    std::string title = kind == ChartKind::Natal ? Ru("радикс")
                        : solar                  ? Ru("Соляр - ") + std::to_string(ch.chart.moment.year)
                                                 : Ru("Лунар - ") + dateText(ch.chart);
    RtfRun r;
    r.text = title;
    r.bold = kind == ChartKind::Natal;
    r.underline = kind != ChartKind::Natal;
    doc.appendRuns({r}, RtfAlignment::Centre);
  }
  if (kind != ChartKind::Election && kind != ChartKind::Natal) doc.appendEmptyLine();

  // The writers append to the same document through this context, so the order of the calls below
  // is the order of the sections.
  SectionContext c{ch, texts, doc};
  bool houses = HasHouses(ch.houseSystemInUse);
  if (kind == ChartKind::SolarReturn || kind == ChartKind::LunarReturn) {
    const ReturnDocumentOptions& o = options.returns;
    if (o.planetsInReturnHouses && houses)
      for (BodyIndex b : kBodyReadingOrder) WriteReturnPlanetHouse(c, b);
    if (o.planetsInRadixHouses && houses) {
      // The Part of Fortune is held back from the loop so that it is written once, after the
      // bodies. The Vertex is not a body and follows by its own row number, 22 in the radix house
      // numbering.
      for (BodyIndex b : kBodyReadingOrder)
        if (b != body::PartOfFortune) WriteReturnPlanetRadixHouse(c, TableRowOfBody(b).value);
      WriteReturnPlanetRadixHouse(c, row::PartOfFortune.value);
      WriteReturnPlanetRadixHouse(c, radixHouseRow::Vertex);
    }
    if (o.cuspsInRadixHouses && houses) WriteReturnCuspsRadixHouses(c);
    if (o.aspects)
      WriteAspectSection(c, solar ? "Texts\\sol-asp.txt" : "Texts\\LUN-asp.txt", AspectList::Chart);
    if (o.aspectsToRadix)
      WriteAspectSection(c, solar ? "Texts\\s-asp-R.txt" : "Texts\\L-asp-R.txt",
                         AspectList::AgainstRadix);
    if (o.lunarDay) WriteLunarDaySection(c);
  } else if (kind == ChartKind::Election) {
    const ElectionThemeOptions& o = options.election;
    struct Theme {
      bool on;
      const char* heading;
      const char* file;
    };
    const Theme themes[] = {{o.marriage, "ЭЛЕКЦИЯ ~ БРАК", "Texts\\Asp-El-M.txt"},
                            {o.business, "ЭЛЕКЦИЯ ~ БИЗНЕС", "Texts\\Asp-El-B.txt"},
                            {o.realEstate, "ЭЛЕКЦИЯ ~ НЕДВИЖИМОСТЬ", "Texts\\Asp-El-R.txt"}};
    for (const Theme& t : themes) {
      if (!t.on) continue;
      doc.appendEmptyLine();
      doc.appendSectionHeading(menuPathOf(t.heading));
      // The heading must be centred while it is still the last line, before the aspect section
      // adds its own.
      doc.lastLine()->alignment = RtfAlignment::Centre;
      WriteAspectSection(c, t.file, AspectList::Chart);
    }
  } else if (kind == ChartKind::Natal) {
    const RadixDocumentOptions& o = options.radix;
    // Not tied to `houses` as the next two are: a planet's sign can be read without them.
    if (o.planetsInSignsAndHouses)
      for (BodyIndex b : kBodyReadingOrder) WritePlanetSignHouse(c, b, PlanetSectionMode::Radix);
    if (o.cuspsInSigns && houses) WriteCuspSigns(c);
    if (o.houseRulers && houses) WriteHouseRulers(c);
    if (o.aspects) WriteAspectSection(c, "Texts\\Aspects.txt", AspectList::Chart);
    if (o.fixedStars) WriteFixedStarsSection(c);
    if (o.lunarDay) WriteLunarDaySection(c);
    if (o.generalDisposition) out.ruleFaults = WriteGeneralDisposition(texts, ch, doc);
  }

  const DocumentChartData& d = ch.chart;
  if (kind == ChartKind::Election) {
    // The file is named by date, hour and minute, with '-' because Windows file names cannot hold
    // ':'. The path is spelt out apart from the caption, which has spaces round its backslash; the
    // other kinds build the path from the caption.
    out.path = Ru("Элекция\\Аспекты\\") +
               SavedFileName(dateText(d) + "  " + std::to_string(d.moment.hour) + "-" + TwoDigitText(std::abs(d.moment.minute)),
                             "rtf");
    out.folderCaption = Ru("Элекция \\ Аспекты");
    out.menuPath = menuPathOf("Элекция ~ Архивные файлы ~ Аспекты");
  } else if (kind == ChartKind::Natal) {
    out.folderCaption = Ru(kRadixDocumentFolder);
    out.path = out.folderCaption + "\\" + SavedFileName(d.name, "rtf");
    out.menuPath = menuPathOf(" Радикс ~ Архивные файлы ~ Интерпретация радикса");
  } else if (solar) {
    out.folderCaption = Ru(kSolarDocumentFolder);
    out.path = out.folderCaption + "\\" +
               SavedFileName(d.name + " - " + std::to_string(d.moment.year), "rtf");
    out.menuPath = menuPathOf(" Прогноз ~ Архивные файлы ~ Интерпретация соляра");
  } else {
    out.folderCaption = Ru(kLunarDocumentFolder);
    // The full date matters here: lunar returns come about every 27 days, so the year alone would
    // give several of them one file name.
    out.path = out.folderCaption + "\\" + SavedFileName(d.name + " - " + dateText(d), "rtf");
    out.menuPath = menuPathOf(" Прогноз ~ Архивные файлы ~ Интерпретация лунара");
  }
  AppendDocumentFooter(doc, out.folderCaption, out.menuPath);
  return out;
}

ComposedDocument ComposeRelocationDocument(const DocumentChart& ch,
                                           const InterpretationTexts& texts,
                                           const RelocationDocumentOptions& o) {
  ComposedDocument out;
  InterpretationDocument& doc = out.document;
  AppendDocumentHeader(doc, ch.chart, HeaderLead::Relocation, true);
  doc.appendEmptyLine();
  DocumentChartData d = withSignLetters(ch.chart);
  std::string place = trimmed(d.place);
  // With a blank place the coordinates tell apart the relocations of one person.
  std::string file = place.empty() ? d.name + " - " + latitudeText(d) + " - " + longitudeText(d)
                                   : d.name + " - " + d.place;
  out.path = Ru("Релокация\\") + SavedFileName(file, "rtf");

  SectionContext c{ch, texts, doc};
  if (o.planetsInHouses)
    for (BodyIndex b : kBodyReadingOrder) WritePlanetSignHouse(c, b, PlanetSectionMode::Relocation);
  if (o.aspectsToAngles) WriteAspectSection(c, "Texts\\Rel-asp.txt", AspectList::Chart);
  if (o.midpointsOnAngles) WriteMidpointsOnAngles(c);
  out.folderCaption = Ru("Релокация");
  out.menuPath = menuPathOf(" Радикс ~ Архивные файлы ~ Релокация");
  AppendDocumentFooter(doc, out.folderCaption, out.menuPath);
  return out;
}

ComposedDocument ComposeLostObjectDocument(const DocumentChart& ch, DocumentHooks& hooks) {
  ComposedDocument out;
  InterpretationDocument& doc = out.document;
  AppendDocumentHeader(doc, ch.chart, HeaderLead::Horary, false);
  doc.appendEmptyLine();
  // The hook writes the whole body; it must append and not clear, or the header is lost.
  hooks.lostObjectJudgement(doc);
  out.path = Ru("Потерянные объекты\\") + SavedFileName(ch.chart.name, "rtf");
  out.folderCaption = Ru("Потерянные объекты");
  out.menuPath = menuPathOf(" Поиск ~ Архивные файлы ~ Интерпретация");
  AppendDocumentFooter(doc, out.folderCaption, out.menuPath);
  return out;
}

Utf8Text FailureWordOfFolder(const std::string& folder) {
  // Windows-1251 has one byte a letter, so five bytes are five letters, and a shorter caption
  // simply does not match. Both words are in the accusative to follow "Не удалось сохранить".
  return folder.compare(0, 5, Ru("Синас")) == 0 ? Utf8Text("синастрию") : "интерпретацию";
}

namespace {

// The Russian words for why a file could not be written.
Utf8Text causeOf(int error) {
  // SaveComposedDocument sets each phrase between a colon and a full stop, hence no capital and no
  // stop here.
  switch (error) {
    case EACCES:
    case EPERM: return "нет прав на запись в эту папку или в этот файл";
    case ENOSPC:
    case EDQUOT: return "на диске не осталось места";
    case EROFS: return "диск доступен только для чтения";
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case ENOENT:
    case ENOTDIR: return "папка для файла не найдена и не может быть создана";
    case EISDIR: return "под этим именем уже есть папка";
    case EEXIST: return "на месте папки документов лежит файл с тем же именем";
    case EBUSY:
    case ETXTBSY: return "файл занят другой программой";
    default: return "ошибка записи (код " + Utf8Digits(error) + ")";
  }
}

// Writes through a temporary file renamed over the target; 0 or the errno of the failure.
int writeReporting(const std::filesystem::path& target, const std::string& bytes) {
  std::error_code ec;
  // Folders that are not there yet are created, and one that exists already is no error. A failure
  // here comes back as the same kind of code as a failed write, so causeOf explains both.
  std::filesystem::create_directories(target.parent_path(), ec);
  if (ec) return ec.value();
  return WriteFileAtomicReporting(target, bytes);
}

// "a.rtf" with 2 gives "a (2).rtf"; a path without the lower-case ending is kept whole and gets it
// added.
std::string numbered(const std::string& path, int n) {
  static const std::string kTail = ".rtf";
  std::string stem = path.size() >= kTail.size() &&
                             path.compare(path.size() - kTail.size(), kTail.size(), kTail) == 0
                         ? path.substr(0, path.size() - kTail.size())
                         : path;
  return stem + " (" + std::to_string(n) + ")" + kTail;
}

}  // namespace

SaveOutcome SaveComposedDocument(
    const ComposedDocument& composed, const std::filesystem::path& programFolder,
    const std::function<ExistingDocument(const std::string& relativePath)>& askWhenExists) {
  SaveOutcome out;
  out.path = composed.path;
  std::error_code ec;
  std::filesystem::path target = ProgramFolder::resolveUnder(programFolder, out.path);
  if (std::filesystem::exists(target, ec)) {
    // Without a callback the answer is to keep both. An answer that is neither Cancel nor KeepBoth
    // leaves the target as it is, and the old file is replaced.
    ExistingDocument answer = askWhenExists ? askWhenExists(ShownPath(out.path)) : ExistingDocument::KeepBoth;
    if (answer == ExistingDocument::Cancel) {
      out.cancelled = true;
      return out;
    }
    if (answer == ExistingDocument::KeepBoth) {
      for (int n = 2; n < 1000; ++n) {
        // Numbered from the composed path each time, so the tries end in (2), then (3), and not in
        // (2) (3).
        std::string candidate = numbered(composed.path, n);
        std::filesystem::path p = ProgramFolder::resolveUnder(programFolder, candidate);
        if (!std::filesystem::exists(p, ec)) {
          // The new name goes into out.path too, so the caller and the failure text name the file
          // that was really tried.
          out.path = candidate;
          target = p;
          break;
        }
      }
    }
  }
  int error = writeReporting(target, WriteRtf(composed.document.rich()));
  if (error != 0) {
    out.failureText = "Не удалось сохранить " + FailureWordOfFolder(composed.folderCaption) +
                      " в файл «" + Utf8FromCp1251(ShownPath(out.path)) + "»: " + causeOf(error) + ".";
    return out;
  }
  out.saved = true;
  return out;
}

}  // namespace vm
