#!/usr/bin/env python3
"""Start-up time of a program's first window against an empty Qt 6 main window.

The programs are started in turn, alternating, under one X server (Xvfb, no window
manager). The time runs from the start of the process to the MapNotify of its first
top-level window, as an X client watching the root window sees it; with --malen to the
first drawing on the screen after it (a DAMAGE report on the root window, which covers
every window on it), so that work a program does between showing its window and
painting it counts as well. Prints the medians and the ratios. The second yardstick is
the empty window with a one-entry menu bar: the first text any window shows loads the
system's font configuration, which the empty window never does.

    python3 bench/startzeit.py [--build build] [--runden 21] [--programm Kassolo ... | --alle] [--kern N]
                               [--malen] [--fenstermanager] [--callgrind]

--programm names a program of the program folder (Riduruzid and Zuvanto are found in
their subfolder) or the path of an executable (an earlier build, to compare); several are
measured in the same alternating rounds, each started in its own folder's scratch home.
--alle measures every program of the suite. --kern pins every start to one processor, so
a busy machine's other work does not land on the measured process in turns.
--fenstermanager runs openbox on the X server, so that the windows are mapped and
decorated by a window manager as on a desktop (with --malen the first drawing may then be
the manager's frame around the window).
--callgrind also counts, under callgrind, the instructions each program and yardstick
executes from its start to the first time its window's picture is put on the screen
(the first QBackingStore::flush): the steady figure on a busy machine, where wall times
scatter. With --runden 0 only the counts are taken.
"""
import argparse
import ctypes
import glob
import os
import re
import queue
import random
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def malen_beobachten(display, gemalt, ende):
    """Puts the time of every drawing on the screen into the queue (X DAMAGE on the root
    window through Xlib), until ende is set; it must be set before the X server goes, as
    Xlib ends the whole process when its connection breaks."""
    x11 = ctypes.CDLL("libX11.so.6")
    damage = ctypes.CDLL("libXdamage.so.1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                             ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
    damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    verbindung = x11.XOpenDisplay(display.encode())
    ereignis, fehler = ctypes.c_int(), ctypes.c_int()
    if not verbindung or not damage.XDamageQueryExtension(verbindung, ctypes.byref(ereignis), ctypes.byref(fehler)):
        sys.exit("Der X-Server kennt DAMAGE nicht")
    bericht = damage.XDamageCreate(verbindung, x11.XDefaultRootWindow(verbindung), 3)  # ReportNonEmpty
    puffer = ctypes.create_string_buffer(192)  # an XEvent
    x11.XPending(verbindung)  # sends the requests above
    while not ende.is_set():
        select.select([x11.XConnectionNumber(verbindung)], [], [], 0.1)
        while x11.XPending(verbindung):
            x11.XNextEvent(verbindung, puffer)
            if ctypes.c_int.from_buffer(puffer).value == ereignis.value:
                gemalt.put(time.perf_counter())
                damage.XDamageSubtract(verbindung, bericht, 0, 0)  # report the next drawing again
    x11.XCloseDisplay(verbindung)


# The programs of the suite; Riduruzid and Zuvanto live in a folder of their own.
PROGRAMME = ["Kassolo", "Riduruzid", "Warlino-Plus", "Warlino", "Scribolo", "Kapselo", "Leistor", "Rechner", "Start",
             "Altovan", "Zuvanto", "Belvano"]
UNTERORDNER = {"Riduruzid": "Vorazidurazurezezud", "Zuvanto": "Vorazidurazurezezud"}


def heim_einrichten(name, heim):
    """What a program needs in its home to show its window: Altovan opens it only for the
    target folder that its hand-over file names."""
    if os.path.basename(name) == "Altovan":
        ziel = os.path.join(heim, "Ziel")
        os.makedirs(ziel, exist_ok=True)
        os.makedirs(os.path.join(heim, ".config"), exist_ok=True)
        with open(os.path.join(heim, ".config", "importx.txt"), "w", encoding="utf-8", newline="") as f:
            f.write(f'"{ziel}/"\r\n')


def befehle_zaehlen(programm, umgebung, heim, ordner):
    """Instructions from the start of the process to its first flush of a window's picture
    to the screen, counted by callgrind (None when the window never came)."""
    muster = os.path.join(ordner, "cg.%p")
    p = subprocess.Popen(["valgrind", "--tool=callgrind", "--dump-before=QBackingStore::flush*",
                          f"--callgrind-out-file={muster}"] + list(programm),
                         env=dict(umgebung, HOME=heim), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    erste = os.path.join(ordner, f"cg.{p.pid}.1")
    try:
        ende = time.monotonic() + 300
        while time.monotonic() < ende and p.poll() is None:
            if os.path.exists(erste):
                break
            time.sleep(0.2)
        # The dump is written completely before the flush goes on; give it a moment.
        time.sleep(1.0)
    finally:
        p.terminate()
        p.wait()
    zahl = None
    if os.path.exists(erste):
        with open(erste, encoding="utf-8", errors="replace") as f:
            for zeile in f:
                m = re.match(r"(?:summary|totals): (\d+)", zeile)
                if m:
                    zahl = int(m.group(1))
                    break
    for datei in glob.glob(os.path.join(ordner, "cg.*")):
        os.remove(datei)
    return zahl


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--runden", type=int, default=21)
    ap.add_argument("--programm", action="append")
    ap.add_argument("--kern", type=int)
    ap.add_argument("--malen", action="store_true")
    ap.add_argument("--alle", action="store_true")
    ap.add_argument("--fenstermanager", action="store_true")
    ap.add_argument("--callgrind", action="store_true")
    args = ap.parse_args()
    programme = {}
    for name in (PROGRAMME if args.alle else args.programm or ["Kassolo"]):
        pfad = name if os.sep in name else os.path.join(args.build, "bin", UNTERORDNER.get(name, ""), name)
        programme[name] = os.path.abspath(pfad)
    leer = os.path.abspath(os.path.join(args.build, "bench", "bench_leeresfenster"))
    for p in list(programme.values()) + [leer]:
        if not os.access(p, os.X_OK):
            sys.exit(f"fehlt: {p} (erst bauen)")
    vorsatz = ["taskset", "-c", str(args.kern)] if args.kern is not None else []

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
    home = tempfile.mkdtemp(prefix="start-")
    umgebung = dict(os.environ, DISPLAY=display, HOME=home, QT_QPA_PLATFORM="xcb")
    umgebung.pop("WAYLAND_DISPLAY", None)
    # Each program its own home: an earlier build must not start on the data of a later one.
    homes = {}
    for i, name in enumerate(programme):
        homes[name] = os.path.join(home, str(i))
        os.mkdir(homes[name])
        heim_einrichten(name, homes[name])
    fenstermanager = None
    if args.fenstermanager:
        fenstermanager = subprocess.Popen(["openbox"], env=umgebung, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)

    # An X client that reports every window mapped on the root window, line by line.
    xev = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=umgebung,
                           stdout=subprocess.PIPE, text=True)
    meldungen = queue.Queue()

    def lesen():
        for zeile in xev.stdout:
            if zeile.startswith("MapNotify"):
                meldungen.put(time.perf_counter())

    threading.Thread(target=lesen, daemon=True).start()
    gemalt = queue.Queue()
    ende = threading.Event()
    beobachter = threading.Thread(target=malen_beobachten, args=(display, gemalt, ende), daemon=True)
    if args.malen:
        beobachter.start()
    time.sleep(2)  # the watchers connect; on a busy machine that takes a moment

    def messen(*programm, heim=home):
        for q in (meldungen, gemalt):
            while not q.empty():
                q.get_nowait()
        start = time.perf_counter()
        p = subprocess.Popen(vorsatz + list(programm), env=dict(umgebung, HOME=heim), stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        try:
            gezeigt = meldungen.get(timeout=20)
            if args.malen:
                # Nothing is drawn on the screen before the window is mapped.
                gezeigt = gemalt.get(timeout=20)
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
        befehle = {}
        if args.callgrind:
            ordner = os.path.join(home, "callgrind")
            os.mkdir(ordner)
            for name, pfad in programme.items():
                befehle[name] = befehle_zaehlen([pfad], umgebung, homes[name], ordner)
            befehle["leer"] = befehle_zaehlen([leer], umgebung, home, ordner)
            befehle["menü"] = befehle_zaehlen([leer, "--menue"], umgebung, home, ordner)
    finally:
        ende.set()
        if beobachter.is_alive():
            beobachter.join()
        xev.terminate()
        if fenstermanager:
            fenstermanager.terminate()
        xvfb.terminate()
        shutil.rmtree(home, ignore_errors=True)

    if befehle:
        print("Befehle vom Start bis zum ersten Bild auf dem Schirm (callgrind):")
        for name, zahl in befehle.items():
            if zahl is None:
                print(f"  {name:<25} kein Bild")
                continue
            verhaeltnis = f"  {zahl / befehle['menü']:.2f}x des Fensters mit Menüleiste" if befehle.get("menü") else ""
            print(f"  {name:<25} {zahl / 1e6:9.1f} Mio.{verhaeltnis}")
    if args.runden == 0:
        return
    ml = statistics.median(zeiten["leer"])
    mm = statistics.median(zeiten["menü"])
    kern = f", auf Kern {args.kern}" if args.kern is not None else ""
    bis = "erstes Zeichnen" if args.malen else "MapNotify"
    wm = "unter openbox" if args.fenstermanager else "ohne Fenstermanager"
    print(f"Runden: {args.runden} je Programm, abwechselnd, ein X-Server ({display}), {wm}{kern}, bis {bis}")

    def zeile(titel, werte):
        viertel = statistics.quantiles(werte, n=4) if len(werte) > 1 else [werte[0]] * 3
        print(f"{titel:<27}Median {statistics.median(werte):7.1f} ms  (Quartile {viertel[0]:.1f}–{viertel[2]:.1f}, "
              f"min {min(werte):.1f}, max {max(werte):.1f})")

    for name in programme:
        zeile(f"{name}:", zeiten[name])
    zeile("leeres Qt-6-Hauptfenster:", zeiten["leer"])
    zeile("dasselbe mit Menüleiste:", zeiten["menü"])
    for name in programme:
        mk = statistics.median(zeiten[name])
        print(f"{name}: Verhältnis zum leeren Fenster {mk / ml:.2f}; zum Fenster mit Menüleiste {mk / mm:.2f}")
    # On a loaded machine the load drifts over the minutes; the ratio within each round, whose
    # starts follow each other closely, drifts less.
    for name in programme:
        je_runde = statistics.median(p / m for p, m in zip(zeiten[name], zeiten["menü"]))
        print(f"{name}: Median der Verhältnisse je Runde zum Fenster mit Menüleiste {je_runde:.2f}")

if __name__ == "__main__":
    main()
