#!/usr/bin/env python3
"""Writes common/textformate/htmlnamen.cpp: the named character references of the HTML
standard as a browser reads them, from the list Python carries of them
(html.entities.html5). Run again when that list grows:

    python3 skripte/htmlnamen.py"""
import html.entities
import pathlib

ZIEL = pathlib.Path(__file__).resolve().parent.parent / "common" / "textformate" / "htmlnamen.cpp"
BREITE = 120

KOPF = """\
// Written by skripte/htmlnamen.py from Python's html.entities.html5; not to be edited.
#include "textformate/htmlnamen.h"

#include <algorithm>
#include <iterator>

namespace HtmlNamen {

namespace {

// Sorted by name, so that a name is found by halving.
// clang-format off
constexpr Name kNamen[] = {
"""

FUSS = """\
};
// clang-format on

} // namespace

const Name* finden(QStringView name)
{
    const auto it = std::lower_bound(std::begin(kNamen), std::end(kNamen), name,
                                     [](const Name& n, QStringView s) { return s.compare(QLatin1String(n.name)) > 0; });
    return it != std::end(kNamen) && name == QLatin1String(it->name) ? it : nullptr;
}

} // namespace HtmlNamen
"""


def main():
    namen = html.entities.html5
    mit = sorted(k[:-1] for k in namen if k.endswith(";"))
    eintraege = []
    for n in mit:
        zeichen = [ord(c) for c in namen[n + ";"]]
        assert len(zeichen) <= 2 and len(n) <= 31
        zeichen += [0] * (2 - len(zeichen))
        ohne = "true" if n in namen else "false"
        eintraege.append('{"%s", 0x%X, %s, %s}' % (n, zeichen[0], hex(zeichen[1]) if zeichen[1] else "0", ohne))
    zeilen = [""]
    for e in eintraege:
        if zeilen[-1] and len(zeilen[-1]) + len(e) + 2 > BREITE:
            zeilen.append("")
        zeilen[-1] += (" " if zeilen[-1] else "") + e + ","
    ZIEL.write_text(KOPF + "\n".join(zeilen) + "\n" + FUSS, encoding="utf-8")


if __name__ == "__main__":
    main()
