#!/usr/bin/env python3
"""The program's first window: how long until it is mapped, and its resident memory then.

Usage: first_window.py [--runs N] [--settle S] FOLDER [FOLDER...]
Each FOLDER is a program folder (holding `vandrel`); every run copies it to a temporary folder,
starts a private X server (Xvfb -displayfd), starts the program there and waits for the first
top-level window to be mapped. The runs of the folders take turns; the medians are printed with
the Qt and sound libraries the program has mapped at that moment."""
import argparse, ctypes, os, shutil, signal, statistics, subprocess, tempfile, time

MAP_NOTIFY, SUBSTRUCTURE_NOTIFY_MASK = 19, 1 << 19
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]


class MapEvent(ctypes.Structure):  # XMapEvent, padded to the size of XEvent
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int), ("pad", ctypes.c_long * 24)]


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=[w], stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            raise RuntimeError("Xvfb gave no display")
        number += chunk
    os.close(r)
    return xvfb, ":" + number.decode().strip()


LIBS = ("libQt6Multimedia", "libpulse", "libQt6PrintSupport", "libQt6Network", "libvandrel_")


def one_run(folder, settle):
    xvfb, display = start_xvfb()
    work = tempfile.mkdtemp(prefix="vandrel_fw_")
    try:
        copy = os.path.join(work, "program")
        shutil.copytree(folder, copy)
        dpy = x11.XOpenDisplay(display.encode())
        x11.XSelectInput(dpy, x11.XDefaultRootWindow(dpy), SUBSTRUCTURE_NOTIFY_MASK)
        x11.XFlush(dpy)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        t0 = time.monotonic()
        prog = subprocess.Popen([os.path.join(copy, "vandrel")], cwd=copy, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        event = MapEvent()
        while True:
            x11.XNextEvent(dpy, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.override_redirect:
                break
        seconds = time.monotonic() - t0
        with open(f"/proc/{prog.pid}/maps") as f:
            maps = f.read()
        mapped = sorted({lib for lib in LIBS if lib in maps})
        time.sleep(settle)
        rss = 0
        with open(f"/proc/{prog.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    rss = int(line.split()[1]) / 1024.0
        prog.send_signal(signal.SIGTERM)
        prog.wait(timeout=10)
        x11.XCloseDisplay(dpy)
        return seconds, rss, mapped
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after the window before reading RSS")
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    results = {f: [] for f in args.folders}
    for _ in range(args.runs):
        for f in args.folders:
            results[f].append(one_run(f, args.settle))
    for f, runs in results.items():
        ms = statistics.median(r[0] for r in runs) * 1000
        rss = statistics.median(r[1] for r in runs)
        print(f"{f}: first window {ms:.0f} ms, resident {rss:.1f} MB (median of {len(runs)}); "
              f"mapped: {', '.join(runs[-1][2]) or 'none of ' + ', '.join(LIBS)}")
        print("   runs: " + ", ".join(f"{r[0] * 1000:.0f} ms/{r[1]:.1f} MB" for r in runs))


if __name__ == "__main__":
    main()
