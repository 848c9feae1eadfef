#!/usr/bin/env python3
"""Start-up time of a program's first window against an empty Qt 6 main window.

The programs are started in turn, alternating, under one X server (Xvfb, no window
manager). The time runs from the start of the process to the MapNotify of its first
top-level window, as an X client watching the root window sees it. Prints the medians
and the ratios. The second yardstick is the empty window with a one-entry
menu bar: the first text any window shows loads the system's font configuration, which
the empty window never does.

    python3 bench/startzeit.py [--build build] [--runden 21] [--programm Warlino-Plus ...]

--programm names a program of the program folder (Kassolo unless given; several may be
named, each is measured in turn with the yardsticks). Each program's first start makes its
data folder and files and is not counted.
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
    args = ap.parse_args()
    namen = args.programm or ["Kassolo"]
    programme = {n: os.path.abspath(os.path.join(args.build, "bin", n)) for n in namen}
    leer = os.path.abspath(os.path.join(args.build, "bench", "bench_leeresfenster"))
    for p in list(programme.values()) + [leer]:
        if not os.access(p, os.X_OK):
            sys.exit(f"fehlt: {p} (erst bauen)")

    # One X server for all runs; -displayfd picks a free display.
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    display = ":" + os.read(r, 16).decode().strip()
    os.close(r)
    home = tempfile.mkdtemp(prefix="startzeit-")
    umgebung = dict(os.environ, DISPLAY=display, HOME=home, QT_QPA_PLATFORM="xcb")
    umgebung.pop("WAYLAND_DISPLAY", None)

    # An X client that reports every window mapped on the root window, line by line.
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=umgebung,
                           stdout=subprocess.PIPE, text=True)
    meldungen = queue.Queue()

    def lesen():
        for zeile in xev.stdout:
            if zeile.startswith("MapNotify"):
                meldungen.put(time.perf_counter())

    threading.Thread(target=lesen, daemon=True).start()
    time.sleep(0.5)

    def messen(*programm):
        while not meldungen.empty():
            meldungen.get_nowait()
        start = time.perf_counter()
        p = subprocess.Popen(list(programm), env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            gezeigt = meldungen.get(timeout=20)
        finally:
            p.terminate()
            p.wait()
        time.sleep(0.1)  # let the server settle before the next start
        return (gezeigt - start) * 1000.0

    try:
        # The first start creates the data folder and the program's files; not counted.
        for p in programme.values():
            messen(p)
        messen(leer)
        zeiten = {n: [] for n in programme}
        zeiten.update({"leer": [], "menü": []})
        for _ in range(args.runden):
            for n, p in programme.items():
                zeiten[n].append(messen(p))
            zeiten["leer"].append(messen(leer))
            zeiten["menü"].append(messen(leer, "--menue"))
    finally:
        xev.terminate()
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)

    ml = statistics.median(zeiten["leer"])
    mm = statistics.median(zeiten["menü"])
    print(f"Runden: {args.runden} je Programm, abwechselnd, ein X-Server ({display}), ohne Fenstermanager")
    for n in programme:
        mk = statistics.median(zeiten[n])
        print(f"{n + ':':<26} Median {mk:7.1f} ms  (min {min(zeiten[n]):.1f}, max {max(zeiten[n]):.1f})")
    print(f"leeres Qt-6-Hauptfenster:  Median {ml:7.1f} ms  (min {min(zeiten['leer']):.1f}, max {max(zeiten['leer']):.1f})")
    print(f"dasselbe mit Menüleiste:   Median {mm:7.1f} ms  (min {min(zeiten['menü']):.1f}, max {max(zeiten['menü']):.1f})")
    for n in programme:
        mk = statistics.median(zeiten[n])
        print(f"{n}: Verhältnis zum leeren Fenster {mk / ml:.2f}; zum Fenster mit Menüleiste {mk / mm:.2f}")
    # On a loaded machine the load drifts over the minutes; the ratio within each round, whose
    # starts follow each other closely, drifts less.
    for n in programme:
        je_runde = statistics.median(p / m for p, m in zip(zeiten[n], zeiten["menü"]))
        print(f"{n}: Median der Verhältnisse je Runde zum Fenster mit Menüleiste {je_runde:.2f}")

if __name__ == "__main__":
    main()
