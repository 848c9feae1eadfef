#!/usr/bin/env python3
"""How the suite's growth figures scale: each benchmark below runs twice under callgrind,
on its small data ("--wachstum 1") and on ten times as much ("--wachstum 10"). The
benchmark counts only its measured steps (bench/messung.h, Messung::Zaehlung), each
under the figure's name; the smaller count of a figure's rounds is taken. Instructions
do not depend on the load of the machine, so the ratios hold where wall times do not.

Goal: at most 11 x for ten times the data; at most 1.3 x for a step that should not
grow with the data ("konstant"). Prints one line per figure and exits with 1 when a
figure misses its goal.

    python3 bench/wachstum.py [--build build] [--jobs 2] [--nur bench_bericht ...]
                              [--ordner DIR]   (keeps callgrind's files for callgrind_annotate)
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

# The benchmarks that hold growth figures.
PROGRAMME = ["bench_bericht", "bench_konten", "bench_hauptfenster", "bench_warlino", "bench_textschicht", "bench_rtf", "bench_oeffnen",
             "bench_serienbrief", "bench_kapselo"]
FAKTOREN = (1, 10)
ZIELE = {"linear": 11.0, "konstant": 1.3}


def lauf(build, ordner, programm, faktor):
    """Runs one benchmark under callgrind; returns {figure: smallest count}, seconds."""
    ausgabe = os.path.join(ordner, f"{programm}.{faktor}.callgrind")
    arbeit = tempfile.mkdtemp(prefix=f"{programm}-{faktor}-", dir=ordner)
    umgebung = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    start = time.monotonic()
    p = subprocess.run(["valgrind", "--tool=callgrind", "--instr-atstart=no", "--combine-dumps=yes",
                        f"--callgrind-out-file={ausgabe}", os.path.join(build, "bench", programm),
                        "--wachstum", str(faktor)],
                       cwd=arbeit, env=umgebung, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                       errors="replace")
    dauer = time.monotonic() - start
    shutil.rmtree(arbeit, ignore_errors=True)
    if p.returncode != 0:
        raise RuntimeError(f"{programm} --wachstum {faktor} endete mit {p.returncode}:\n{p.stderr[-3000:]}")
    zahlen = {}
    name = None
    with open(ausgabe, encoding="utf-8", errors="replace") as f:
        for zeile in f:
            m = re.match(r"desc: Trigger: Client Request: (.*)", zeile)
            if m:
                name = m.group(1).strip()
                continue
            m = re.match(r"(?:totals|summary): (\d+)", zeile)
            if m and name:
                wert = int(m.group(1))
                zahlen[name] = min(wert, zahlen.get(name, wert))
                name = None
    return zahlen, dauer


def zahl(n):
    return f"{n:,}".replace(",", ".")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--nur", nargs="*", default=None, help="only these benchmarks")
    ap.add_argument("--ordner", default=None, help="keep callgrind's files here")
    args = ap.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("valgrind fehlt (Debian: apt-get install valgrind)")
    build = os.path.abspath(args.build)
    programme = args.nur or PROGRAMME
    for p in programme:
        if not os.access(os.path.join(build, "bench", p), os.X_OK):
            sys.exit(f"fehlt: {build}/bench/{p} (erst bauen)")
    ordner = os.path.abspath(args.ordner) if args.ordner else tempfile.mkdtemp(prefix="wachstum-")
    os.makedirs(ordner, exist_ok=True)

    ergebnisse = {}
    dauern = {}
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            auftraege = {pool.submit(lauf, build, ordner, p, f): (p, f) for p in programme for f in FAKTOREN}
            for a in concurrent.futures.as_completed(auftraege):
                try:
                    ergebnisse[auftraege[a]], dauern[auftraege[a]] = a.result()
                except RuntimeError as fehler:
                    # A broken benchmark fails the check, but the others' figures still show.
                    print(fehler, file=sys.stderr)
                    ergebnisse[auftraege[a]], dauern[auftraege[a]] = None, 0
    finally:
        if not args.ordner:
            shutil.rmtree(ordner, ignore_errors=True)

    verfehlt = 0
    print(f"{'Kennzahl':<76} {'Befehle 1x':>14} {'Befehle 10x':>14} {'Verhältnis':>10}  Ziel")
    for p in programme:
        klein, gross = ergebnisse[(p, 1)], ergebnisse[(p, 10)]
        if klein is None or gross is None:
            print(f"{p}: lief nicht durch (Meldung oben)")
            verfehlt += 1
            continue
        if not klein:
            print(f"{p}: keine Zählung (ohne valgrind/callgrind.h gebaut?)")
            verfehlt += 1
            continue
        for name in klein:
            art, _, figur = name.partition(":")
            ziel = ZIELE.get(art, ZIELE["linear"])
            if name not in gross:
                print(f"{figur:<76} fehlt beim zehnfachen Lauf")
                verfehlt += 1
                continue
            verhaeltnis = gross[name] / klein[name]
            gut = verhaeltnis <= ziel
            verfehlt += not gut
            print(f"{figur:<76} {zahl(klein[name]):>14} {zahl(gross[name]):>14} {verhaeltnis:>9.2f}x  "
                  f"<= {ziel:g}x {'ok' if gut else 'VERFEHLT'}")
    print("Laufzeit unter callgrind: " + ", ".join(
        f"{p} {dauern[(p, 1)]:.0f} s + {dauern[(p, 10)]:.0f} s" for p in programme))
    if args.ordner:
        print(f"callgrind-Dateien: {ordner} (callgrind_annotate DATEI)")
    sys.exit(1 if verfehlt else 0)


if __name__ == "__main__":
    main()
