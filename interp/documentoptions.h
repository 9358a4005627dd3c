#pragma once
// The sections the user chose for each kind of interpretation document: the check boxes
// of the four option windows, as the composers and the output window's opener read them.
// They hold for the whole run and start as below at every start.

namespace vm {

struct RadixDocumentOptions {
  bool planetsInSignsAndHouses = true;  // "планеты в знаках Зодиака и домах гороскопа"
  bool cuspsInSigns = true;             // "куспиды домов в знаках Зодиака"
  bool houseRulers = true;              // "управители домов в домах гороскопа"
  bool aspects = true;                  // "аспекты"
  bool fixedStars = true;               // "неподвижные звезды"
  bool lunarDay = true;                 // "лунный день"
  bool generalDisposition = true;       // "общая  предрасположенность"
  bool readAloud = false;               // "озвучить текст"
  bool operator==(const RadixDocumentOptions&) const = default;
};

struct ReturnDocumentOptions {
  bool planetsInReturnHouses = true;  // "планеты соляра в домах соляра"
  bool planetsInRadixHouses = true;   // "планеты соляра в домах радикса"
  bool cuspsInRadixHouses = true;     // "куспиды соляра в домах радикса"
  bool aspects = true;                // "аспекты соляра"
  bool aspectsToRadix = true;         // "аспекты  соляр - радикс"
  bool lunarDay = false;              // "лунный день соляра"
  bool readAloud = false;             // "озвучить текст"
  bool operator==(const ReturnDocumentOptions&) const = default;
};

struct RelocationDocumentOptions {
  bool planetsInHouses = true;     // "планеты в домах релокации"
  bool aspectsToAngles = true;     // "аспекты планет к Асценденту и MC"
  bool midpointsOnAngles = false;  // "аспекты мидпойнтов к Асценденту и MC"
  bool readAloud = false;          // "озвучить текст"
  bool operator==(const RelocationDocumentOptions&) const = default;
};

struct ElectionThemeOptions {
  bool marriage = true;    // "Брак"
  bool business = true;    // "Бизнес"
  bool realEstate = true;  // "Недвижимость"
  bool readAloud = false;  // "Озвучить текст"
  bool operator==(const ElectionThemeOptions&) const = default;
};

struct DocumentOptions {
  RadixDocumentOptions radix;
  ReturnDocumentOptions returns;
  RelocationDocumentOptions relocation;
  ElectionThemeOptions election;
};

}  // namespace vm
