#include "chart/bodynames.h"

#include "core/cp1251.h"

#include <utility>

namespace vm {

void BodyNominativeName(int index, std::string& text) {
  static const std::pair<int, std::string> kNames[] = {
      {1, ru("Солнце")},   {2, ru("Луна")},       {3, ru("Северный Лунный Узел")},
      {4, ru("Южный Лунный Узел")},               {5, ru("Меркурий")},
      {6, ru("Венера")},   {7, ru("Марс")},       {8, ru("Юпитер")},
      {9, ru("Сатурн")},   {10, ru("Уран")},      {11, ru("Нептун")},
      {12, ru("Плутон")},  {0, ru("Хирон")},      {93, ru("Хирон")},
      {13, ru("Парс Фортуны")},                   {21, ru("Парс Фортуны")},
      {-5, ru("Селена")},  {91, ru("Селена")},    {-6, ru("Лилит")},
      {92, ru("Лилит")},   {-7, ru("Прозерпина")}, {94, ru("Прозерпина")},
      {-1, ru("Церера")},  {95, ru("Церера")},    {-2, ru("Паллада")},
      {96, ru("Паллада")}, {-3, ru("Юнона")},     {97, ru("Юнона")},
      {-4, ru("Веста")},   {98, ru("Веста")}};
  for (const auto& [key, name] : kNames)
    if (key == index) {
      text = name;
      return;
    }
}

}  // namespace vm
