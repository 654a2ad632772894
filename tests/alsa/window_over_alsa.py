#!/usr/bin/env python3
"""The window over a real ALSA sequencer: the real app on a private Xvfb starts without a
synthesizer and says "Not connected"; the simulated brisane then appears behind real
sequencer ports (brisane-cli simulate), the port watcher notices, the status turns to the
synthesizer's ports and the start-up receive runs; the simulator ends and the status
says "Not connected" again. The app runs in debug mode, which reports its status and
transfers on standard output. Prints a PASS or FAIL line for each step.

    window_over_alsa.py BUILD_DIR"""
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
from apptest import (finish, hold_window_atoms, isolated_env, launch_in_debug_mode, release_window_atoms,
                     start_xvfb, status_history, stop, titles, wait_for)
import apptest

BUILD = sys.argv[1]
APP = os.path.join(BUILD, "bin", "brisane-librarian")
CLI = os.path.join(BUILD, "bin", "brisane-cli")
CLOSE = os.path.join(BUILD, "bin", "x11-close-window")
TITLE = "brisane Sound Librarian - Untitled"


def step(condition, name, found=""):
    print(("PASS window: " if condition else "FAIL window: ") + name + ("" if condition or not found else ": " + found),
          flush=True)
    if not condition:
        apptest.failures.append(name)


def logged(log_path, pattern):
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return any(re.search(pattern, line) for line in f.read().splitlines())


xvfb, number = start_xvfb((1280, 1024), ["-noreset"])
if not number:
    step(False, "Xvfb starts")
    sys.exit(1)
os.environ["DISPLAY"] = ":" + number
os.environ.pop("XAUTHORITY", None)
home, env, prefs_folder = isolated_env("brsn-alsa-window")
atoms = hold_window_atoms(CLOSE)
app, log, log_path = launch_in_debug_mode(APP, home, env, prefs_folder, [], {"ShowPresetWindow": "0"}, "app.txt")
simulator = None
try:
    # Code runs several times slower in the virtual machine: generous deadlines.
    step(wait_for(lambda: TITLE in titles(), 120), "the main window appears")
    step(wait_for(lambda: "Not connected" in status_history(log_path), 60),
         "without a synthesizer the status says 'Not connected'", str(status_history(log_path)))

    sim_log = open(os.path.join(home, "simulator.txt"), "w")
    simulator = subprocess.Popen([CLI, "simulate"], env=env, stdout=sim_log, stderr=subprocess.STDOUT)
    step(wait_for(lambda: "brisane connected" in status_history(log_path), 90),
         "the simulator appears and the status turns to it", str(status_history(log_path)))
    step(wait_for(lambda: logged(log_path, "^Automatic receive: user data result"), 180),
         "the start-up receive runs")
    step(logged(log_path, "^Automatic receive: library result 0$"), "the library was received over ALSA")
    step(logged(log_path, "^Automatic receive: user data result 0$"), "the user data was received over ALSA")

    simulator.send_signal(signal.SIGTERM)
    simulator.wait(30)
    sim_log.close()
    step(wait_for(lambda: status_history(log_path)[-1:] == ["Not connected"], 60),
         "the simulator ends: the status says 'Not connected' again", str(status_history(log_path)))
    step(TITLE + "*" not in titles(), "nothing in the window is marked modified")
finally:
    if simulator is not None and simulator.poll() is None:
        simulator.kill()
    stop(app, log)
    release_window_atoms(atoms)
    xvfb.terminate()
    print(open(log_path, encoding="utf-8", errors="replace").read() if apptest.failures else "", end="")
finish("window over ALSA", home, env)
