#!/usr/bin/env python3
"""The README check, run on planted trees: an English-only README, a file name spelled
otherwise than on disk, a message naming «RESERVE», a file the exit copies left out of the
README's list, a folder made at start said to appear at the first save and a picture folder
the README does not name are each caught; a Russian README with an English part, names as
on disk and path literals "RESERVE\\..." pass, and so does a README that says what the code
does.

Usage: check_readme_selftest.py <check script>"""
import sys

from plantedtree import run_on_planted

CHECK = sys.argv[1]
RUSSIAN = "# Программа\n\n" + "Программа хранит архив гороскопов и строит карты. " * 40 + "\n\n# Program (English)\n\nText.\n"
CASES = [
    # (status wanted, {file: text}, words the output must hold)
    (1, {"README.md": "# Program\n\nOnly English here.\n\n# Program (English)\n", "data/WINDOW": ""},
     "not in Russian"),
    (1, {"README.md": RUSSIAN + "Copies of `Window` in `Reserve`.\n", "data/WINDOW": "", "data/Reserve/x": ""},
     "`Window` is spelled WINDOW"),
    (1, {"README.md": RUSSIAN, "app/msg.cpp": 'auto m = Ru("Копия в папке RESERVE");\n'},
     "app/msg.cpp:1"),
    (0, {"README.md": RUSSIAN + "Copies of `WINDOW` in `Reserve/DataBase.dat`.\n", "data/WINDOW": "",
         "data/Reserve/x": "", "app/prep.cpp": 'path("RESERVE\\\\DataBase.dat");\n// RESERVE: копия\n'}, ""),
]

# The program folder as the code makes it: the exit copies two files, the preparation makes
# DAILY, pictures go to JPEG.
CODE = {
    "app/folderpreparation.cpp": 'inline constexpr char kArchiveFileName[] = "DataBase.dat";\n'
                                 'const BackedUpFile kBackedUpFiles[2] = {\n    {kArchiveFileName, whole}, {"HOUSES", whole}};\n'
                                 'PreparedFolder PrepareProgramFolder(const fs::path& folder) {\n'
                                 '  fs::create_directory(ProgramFolder::resolveUnder(folder, "DAILY"), ec);\n}\n',
    "drawing/pictureexport.cpp": 'const char* PictureFolderName(PictureFormat format) {\n  return "JPEG";\n}\n',
}


def readme(russian, english):
    return ("# Программа\n\n" + "Программа хранит архив гороскопов и строит карты. " * 40 + russian +
            "\n\n# Program (English)\n\n" + english + "\n")


TRUE_RU = "Картинки `JPEG`. Папка `DAILY` создаётся при первом запуске. При выходе из программы копируются `DataBase.dat` и `HOUSES` (только целые)."
TRUE_EN = "Pictures `JPEG`. `DAILY` is made at the first start. When the program is quit it copies `DataBase.dat` and `HOUSES` (only whole ones)."
CASES += [
    (0, {"README.md": readme(TRUE_RU, TRUE_EN), **CODE}, ""),
    (1, {"README.md": readme(TRUE_RU.replace(" и `HOUSES`", ""), TRUE_EN), **CODE},
     "the Russian part leaves `houses` out of the files copied to Reserve at exit"),
    (1, {"README.md": readme(TRUE_RU, TRUE_EN.replace("`DataBase.dat` and", "`DataBase.dat`, `PAGE` and")), **CODE},
     "names `page` among the files copied"),
    (1, {"README.md": readme(TRUE_RU, TRUE_EN.replace("`DAILY` is made at the first start",
                                                      "`DAILY` appears when something is first saved into it")), **CODE},
     "the English part says `DAILY` appears at the first save"),
    (1, {"README.md": readme(TRUE_RU.replace("Картинки `JPEG`", "Картинки `MS Word`"), TRUE_EN), **CODE},
     "the Russian part does not name `JPEG`"),
]

failures = 0
for status, files, wanted in CASES:
    run = run_on_planted(CHECK, files, ["app"])
    if run.returncode != status or (wanted and wanted not in run.stdout):
        print(f"FAILED: {sorted(files)} gave status {run.returncode}, wanted {status} "
              f"naming '{wanted}': {run.stdout}{run.stderr}")
        failures += 1
if not failures:
    print("the check catches an English-first README, names spelled otherwise, RESERVE in messages and "
          "statements on the program folder that the code contradicts")
sys.exit(1 if failures else 0)
