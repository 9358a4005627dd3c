#pragma once
// What the rectification asks of the main window. The shell implements every member; a
// window set that leaves one out does not compile.
#include "core/civildatetime.h"
#include "core/housesystems.h"
#include "rectify/eventlines.h"
#include "core/utf8text.h"

#include <QString>

#include <optional>
#include <string>

namespace vm {

class RectificationShell {
 public:
  virtual ~RectificationShell() = default;
  // The current chart (its date, time and Sun shift just changed) computed and shown again;
  // with saveToArchive its archive line is rewritten with the new time and Sun shift. False
  // when the archive could not be written (the user has been told why).
  virtual bool showCorrectedChart(bool saveToArchive) = 0;
  virtual void openHelp(const Utf8Text& topic) = 0;
  // A file just saved, with its program: a failed open says first that it was saved, and where.
  virtual void openSavedFile(const QString& path) = 0;
  // The place chooser for the place of the solar return of a year (Windows-1251 caption and
  // prompt); the chooser keeps the place in DNF. Nothing when the user gives none.
  virtual std::optional<SolarReturnPlace> askPlace(const std::string& caption,
                                                   const std::string& prompt, int year) = 0;
  // The place chooser made to stand at an atlas line (Windows-1251) before it is next asked;
  // with intoSearchField the line is also put into its search field.
  virtual void presetPlace(const std::string& atlasLine, bool intoSearchField) = 0;
  // "Заново": the main window's "Ректификация..." once more.
  virtual void restart() = 0;
  // The present day at the user's place: the year lists end with its year, and no event may
  // lie after it.
  virtual CivilDateTime presentDay() const = 0;
  // The polar house system of the main window's charts (line 2 of Z as the shell's
  // settings values hold it), the cosmogram included.
  virtual HouseSystem polarHouseSystem() = 0;
};

}  // namespace vm
