#!/usr/bin/env python3
"""Start-up time of a program's first window against an empty Qt 6 main window.

The programs are started in turn, alternating, under one X server (Xvfb, no window
manager). The time runs from the start of the process to the MapNotify of its first
top-level window, as an X client watching the root window sees it. Prints the medians
and the ratios. The second yardstick is the empty window with a one-entry
menu bar: the first text any window shows loads the system's font configuration, which
the empty window never does.

    python3 bench/startzeit.py [--build build] [--runden 21] [--programm Kassolo ...] [--kern N]

--programm names a program of the program folder or the path of an executable (an
earlier build, to compare); several are measured in the same alternating rounds, each
started in its own folder's scratch home. --kern pins every start to one processor, so a
busy machine's other work does not land on the measured process in turns.
"""
import argparse
import os
import queue
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runden", type=int, default=21)
    ap.add_argument("--programm", action="append")
    ap.add_argument("--kern", type=int)
    args = ap.parse_args()
    programme = {}
    for name in args.programm or ["Kassolo"]:
        pfad = name if os.sep in name else os.path.join(args.build, "bin", name)
        programme[name] = os.path.abspath(pfad)
    leer = os.path.abspath(os.path.join(args.build, "bench", "bench_leeresfenster"))
    for p in list(programme.values()) + [leer]:
        if not os.access(p, os.X_OK):
            sys.exit(f"fehlt: {p} (erst bauen)")
    vorsatz = ["taskset", "-c", str(args.kern)] if args.kern is not None else []

    # One X server for all runs; -displayfd picks a free display.
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    display = ":" + os.read(r, 16).decode().strip()
    os.close(r)
    home = tempfile.mkdtemp(prefix="start-")
    umgebung = dict(os.environ, DISPLAY=display, HOME=home, QT_QPA_PLATFORM="xcb")
    umgebung.pop("WAYLAND_DISPLAY", None)
    # Each program its own home: an earlier build must not start on the data of a later one.
    homes = {}
    for i, name in enumerate(programme):
        homes[name] = os.path.join(home, str(i))
        os.mkdir(homes[name])

    # An X client that reports every window mapped on the root window, line by line.
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=umgebung,
                           stdout=subprocess.PIPE, text=True)
    meldungen = queue.Queue()

    def lesen():
        for zeile in xev.stdout:
            if zeile.startswith("MapNotify"):
                meldungen.put(time.perf_counter())

    threading.Thread(target=lesen, daemon=True).start()
    time.sleep(2)  # the watcher connects; on a busy machine that takes a moment

    def messen(*programm, heim=home):
        while not meldungen.empty():
            meldungen.get_nowait()
        start = time.perf_counter()
        p = subprocess.Popen(vorsatz + list(programm), env=dict(umgebung, HOME=heim), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        try:
            gezeigt = meldungen.get(timeout=20)
        finally:
            p.terminate()
            p.wait()
        time.sleep(0.1)  # let the server settle before the next start
        return (gezeigt - start) * 1000.0

    try:
        # The first start creates the data folder and its files; not counted.
        for name, pfad in programme.items():
            messen(pfad, heim=homes[name])
        messen(leer)
        zeiten = {name: [] for name in programme}
        zeiten.update({"leer": [], "menü": []})
        for _ in range(args.runden):
            for name, pfad in programme.items():
                zeiten[name].append(messen(pfad, heim=homes[name]))
            zeiten["leer"].append(messen(leer))
            zeiten["menü"].append(messen(leer, "--menue"))
    finally:
        xev.terminate()
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)

    ml = statistics.median(zeiten["leer"])
    mm = statistics.median(zeiten["menü"])
    kern = f", auf Kern {args.kern}" if args.kern is not None else ""
    print(f"Runden: {args.runden} je Programm, abwechselnd, ein X-Server ({display}), ohne Fenstermanager{kern}")

    def zeile(titel, werte):
        print(f"{titel:<27}Median {statistics.median(werte):7.1f} ms  (min {min(werte):.1f}, max {max(werte):.1f})")

    for name in programme:
        zeile(f"{name}:", zeiten[name])
    zeile("leeres Qt-6-Hauptfenster:", zeiten["leer"])
    zeile("dasselbe mit Menüleiste:", zeiten["menü"])
    for name in programme:
        mk = statistics.median(zeiten[name])
        print(f"{name}: Verhältnis zum leeren Fenster {mk / ml:.2f}; zum Fenster mit Menüleiste {mk / mm:.2f}")

if __name__ == "__main__":
    main()
