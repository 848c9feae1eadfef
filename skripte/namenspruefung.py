#!/usr/bin/env python3
"""Checks that no two programs of the suite (nor a program and common/) define one qualified
name. The linker takes one definition of a name it meets twice in a test that links two
programs' cores, and for inline members and vtables it does so without a word: the test then
runs a mixture of two classes. Reads the object files and debug lines of a configured build
folder.

    skripte/namenspruefung.py [build folder]

The build folder may be made with Ninja or with Makefiles; the objects need their debug lines
(-g, as RelWithDebInfo and Debug build them)."""
import collections
import concurrent.futures
import os
import pathlib
import re
import subprocess
import sys

WURZEL = pathlib.Path(__file__).resolve().parent.parent
# Each program's code lives in a namespace of its own (common/ has none).
NAMENSRAUM = {"kassolo": "kassolo", "verbrauch": "verbrauch", "warlino": "warlino", "scribolo": "scribolo",
              "kapselo": "kapselo", "leistor": "leistor", "rechner": "rechner", "start": "cdmenue",
              "importers": "importer"}
ORDNER = {"common"} | set(NAMENSRAUM)
FREMD = re.compile(r"^(Q|qt_|std::|__|operator|main$|DW\.)")
KLASSE = re.compile(r"^\s*(?:class|struct|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?[:{;]", re.M)


def ordner_aus(quelle, bau):
    # The compiler cache may hand out an object compiled in another checkout of the project,
    # whose debug lines name that checkout: the longest tail of the path that names a file of
    # this checkout (or of its build folder, for generated sources) tells the folder.
    teile = pathlib.PurePath(os.path.normpath(quelle)).parts
    for i, teil in enumerate(teile):
        if teil in ORDNER and any(pathlib.Path(basis, *teile[i:]).is_file() for basis in (WURZEL, bau)):
            return teil
    # A header of common/ is named through its library's include root in the build folder,
    # a link to the folder of common/ (koepfe/<folder>/<folder>): the folder it links to.
    for i in range(len(teile)):
        datei = pathlib.Path(bau, *teile[i:])
        if datei.is_file():
            echt = datei.resolve().parts
            if len(echt) > len(WURZEL.parts) and echt[:len(WURZEL.parts)] == WURZEL.parts:
                teil = echt[len(WURZEL.parts)]
                return teil if teil in ORDNER else None
    return None


def klassen(ordner):
    namen = set()
    for datei in (WURZEL / ordner).rglob("*.h"):
        namen.update(KLASSE.findall(datei.read_text(errors="replace")))
    return namen


def objekte(bau):
    """The object files the build makes now, relative to the build folder (a renamed source
    leaves its old object behind): the rules of build.ninja, or of the build.make that the
    Makefiles keep for every target. None when the folder holds neither."""
    if (bau / "build.ninja").is_file():
        regeln, muster = [bau / "build.ninja"], re.compile(r"^build (\S+\.o):", re.M)
    else:
        regeln, muster = sorted(bau.glob("**/CMakeFiles/*.dir/build.make")), re.compile(r"^(\S+\.o):", re.M)
    if not regeln:
        return None
    return sorted({d for datei in regeln for d in muster.findall(datei.read_text(errors="replace"))})


def mit_debug_zeilen(datei):
    # Only asked of an object whose symbols named no line: one without functions has none
    # to name either way.
    aus = subprocess.run(["readelf", "-S", "-W", str(datei)], capture_output=True, text=True).stdout
    return ".debug_line" in aus


def lesen(datei, bau, eigene):
    """The names this object defines for its folder, and whether it has debug lines."""
    eigener = datei.relative_to(bau).parts[0]
    aus = subprocess.run(["nm", "-C", "-l", "--defined-only", "-g", str(datei)],
                         capture_output=True, text=True, check=True).stdout
    funde = []
    mit_zeilen = False
    for zeile in aus.splitlines():
        teile = zeile.split(" ", 2)
        if len(teile) != 3:
            continue
        symbol, _, ort = teile[2].partition("\t")
        if "<" in symbol or "anonymous namespace" in symbol:
            continue
        klasse = re.match(r"^(?:vtable for |typeinfo for |typeinfo name for |non-virtual thunk to )(.*)", symbol)
        if klasse:
            # A class's tables carry no source line; they are this folder's when it declares
            # the class (a class of common/ with only inline members is made in every user).
            name = re.sub(r"::[^:]*\(.*$", "", klasse.group(1))
            if name.split("::")[-1] in eigene[eigener] and not FREMD.match(name):
                funde.append((name, eigener))
            continue
        name = re.sub(r"\(.*$", "", symbol).strip()
        mit_zeilen = mit_zeilen or bool(ort)
        # An inline member of another folder's header (or a class a header's macro writes out)
        # is that folder's definition: it counts where that folder's own objects define it.
        if name and not FREMD.match(name) and ort and ordner_aus(ort.rsplit(":", 1)[0], bau) == eigener:
            funde.append((name, eigener))
    return funde, mit_zeilen or mit_debug_zeilen(datei)


def ohne_namensraum():
    # A class the optimiser inlined everywhere leaves no symbol to compare, so the sources
    # are checked too: every file of a program (a file with its main() aside) opens its namespace.
    fehlend = []
    for ordner, name in NAMENSRAUM.items():
        for datei in sorted((WURZEL / ordner).rglob("*")):
            text = datei.read_text(errors="replace") if datei.suffix in (".h", ".cpp") else ""
            if text and not re.search(r"^int main\(", text, re.M):
                if not re.search(rf"^namespace {name}(::\w+)* {{", text, re.M):
                    fehlend.append(f"{datei.relative_to(WURZEL)}: ohne namespace {name}")
    return fehlend


def main():
    bau = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else WURZEL / "build").resolve()
    gebaut = objekte(bau)
    if gebaut is None:
        print(f"{bau} ist kein mit CMake (Ninja oder Makefiles) eingerichteter Bauordner")
        return 1
    dateien = [bau / d for d in gebaut if d.split("/", 1)[0] in ORDNER]
    fehlen = [d for d in dateien if not d.is_file()]
    if fehlen:
        print(f"{len(fehlen)} von {len(dateien)} Objektdateien fehlen, der Bau ist nicht fertig "
              f"(etwa {fehlen[0].relative_to(bau)})")
        return 1
    eigene = {o: klassen(o) for o in ORDNER}
    wer = collections.defaultdict(set)
    ohne_zeilen = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for datei, (funde, mit_zeilen) in zip(dateien, pool.map(lambda d: lesen(d, bau, eigene), dateien)):
            if not mit_zeilen:
                ohne_zeilen.append(datei)
            for n, o in funde:
                wer[n].add(o)
    if ohne_zeilen:
        # Without them no name is known by the folder of its source: the check would pass blind.
        print(f"{len(ohne_zeilen)} von {len(dateien)} Objektdateien ohne Debug-Zeilen, also ohne -g gebaut "
              f"(etwa {ohne_zeilen[0].relative_to(bau)}); die Prüfung braucht einen Bau mit -g "
              f"(CMAKE_BUILD_TYPE RelWithDebInfo oder Debug)")
        return 1
    doppelt = sorted((n, sorted(o)) for n, o in wer.items() if len(o) > 1)
    for n, o in doppelt:
        print(f"{n}: {', '.join(o)}")
    fehlend = ohne_namensraum()
    print("\n".join(fehlend) if fehlend else "", end="\n" if fehlend else "")
    print(f"{len(dateien)} Objektdateien, {len(wer)} Namen, {len(doppelt)} in mehr als einem Ordner definiert")
    return 1 if doppelt or fehlend else 0


if __name__ == "__main__":
    sys.exit(main())
