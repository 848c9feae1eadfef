#!/usr/bin/env python3
"""Start-up time of Kassolo's start window against an empty Qt 6 main window.

The programs are started in turn, alternating, under one X server (Xvfb, no window
manager). The time runs from the start of the process to the MapNotify of its first
top-level window, as an X client watching the root window sees it. Prints the medians
and the ratios. The second yardstick is the empty window with a one-entry
menu bar: the first text any window shows loads the system's font configuration, which
the empty window never does.

    python3 bench/startzeit.py [--build build] [--runden 21]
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
    args = ap.parse_args()
    kassolo = os.path.abspath(os.path.join(args.build, "bin", "Kassolo"))
    leer = os.path.abspath(os.path.join(args.build, "bench", "bench_leeresfenster"))
    for p in (kassolo, leer):
        if not os.access(p, os.X_OK):
            sys.exit(f"fehlt: {p} (erst bauen)")

    # One X server for all runs; -displayfd picks a free display.
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    display = ":" + os.read(r, 16).decode().strip()
    os.close(r)
    home = tempfile.mkdtemp(prefix="kassolo-start-")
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
        # The first start creates the data folder and the book; not counted.
        messen(kassolo)
        messen(leer)
        zeiten = {"Kassolo": [], "leer": [], "menü": []}
        for _ in range(args.runden):
            zeiten["Kassolo"].append(messen(kassolo))
            zeiten["leer"].append(messen(leer))
            zeiten["menü"].append(messen(leer, "--menue"))
    finally:
        xev.terminate()
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)

    mk = statistics.median(zeiten["Kassolo"])
    ml = statistics.median(zeiten["leer"])
    mm = statistics.median(zeiten["menü"])
    print(f"Runden: {args.runden} je Programm, abwechselnd, ein X-Server ({display}), ohne Fenstermanager")
    print(f"Kassolo-Startfenster:      Median {mk:7.1f} ms  (min {min(zeiten['Kassolo']):.1f}, max {max(zeiten['Kassolo']):.1f})")
    print(f"leeres Qt-6-Hauptfenster:  Median {ml:7.1f} ms  (min {min(zeiten['leer']):.1f}, max {max(zeiten['leer']):.1f})")
    print(f"dasselbe mit Menüleiste:   Median {mm:7.1f} ms  (min {min(zeiten['menü']):.1f}, max {max(zeiten['menü']):.1f})")
    print(f"Verhältnis zum leeren Fenster: {mk / ml:.2f}; zum Fenster mit Menüleiste: {mk / mm:.2f}")

if __name__ == "__main__":
    main()
