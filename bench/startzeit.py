#!/usr/bin/env python3
"""Start-up time of a program's first window (Kassolo's start window unless --programm names
another program of the program folder) against an empty Qt 6 main window.

The programs are started in turn, alternating, under one X server (Xvfb, no window
manager). The time runs from the start of the process to the MapNotify of its first
top-level window, as an X client watching the root window sees it. Prints the medians
and the ratios. The second yardstick is the empty window with a one-entry
menu bar: the first text any window shows loads the system's font configuration, which
the empty window never does.

    python3 bench/startzeit.py [--build build] [--runden 21] [--programm Kapselo] [--kern 3]

With --kern every started program runs on that one processor (taskset), so that a busy
machine shares it less unevenly between the rounds.
"""
import argparse
import os
import queue
import random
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
    ap.add_argument("--programm", default="Kassolo")
    ap.add_argument("--kern", type=int)
    args = ap.parse_args()
    name = os.path.basename(args.programm)
    programm = os.path.abspath(os.path.join(args.build, "bin", args.programm))
    leer = os.path.abspath(os.path.join(args.build, "bench", "bench_leeresfenster"))
    for p in (programm, leer):
        if not os.access(p, os.X_OK):
            sys.exit(f"fehlt: {p} (erst bauen)")

    # One X server for all runs, on a display nobody else serves: on a machine shared with
    # other sandboxes a display whose lock file is free here may still be taken through
    # its abstract socket, and a server that cannot listen there ends at once.
    xvfb = None
    for nummer in random.sample(range(100, 600), 50):
        display = f":{nummer}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if xvfb.poll() is None and subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL).returncode == 0:
            break
        xvfb.kill()
        xvfb.wait()
    else:
        sys.exit("kein freier X-Bildschirm")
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
        if args.kern is not None:
            programm = ("taskset", "-c", str(args.kern)) + programm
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
        messen(programm)
        messen(leer)
        zeiten = {name: [], "leer": [], "menü": []}
        for _ in range(args.runden):
            zeiten[name].append(messen(programm))
            zeiten["leer"].append(messen(leer))
            zeiten["menü"].append(messen(leer, "--menue"))
    finally:
        xev.terminate()
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)

    mk = statistics.median(zeiten[name])
    ml = statistics.median(zeiten["leer"])
    mm = statistics.median(zeiten["menü"])
    print(f"Runden: {args.runden} je Programm, abwechselnd, ein X-Server ({display}), ohne Fenstermanager")
    print(f"{name + ', erstes Fenster:':26} Median {mk:7.1f} ms  (min {min(zeiten[name]):.1f}, max {max(zeiten[name]):.1f})")
    print(f"leeres Qt-6-Hauptfenster:  Median {ml:7.1f} ms  (min {min(zeiten['leer']):.1f}, max {max(zeiten['leer']):.1f})")
    print(f"dasselbe mit Menüleiste:   Median {mm:7.1f} ms  (min {min(zeiten['menü']):.1f}, max {max(zeiten['menü']):.1f})")
    print(f"Verhältnis zum leeren Fenster: {mk / ml:.2f}; zum Fenster mit Menüleiste: {mk / mm:.2f}")

if __name__ == "__main__":
    main()
