#!/usr/bin/env python3
"""Cold start of the librarian to a visible main window, the whole process timed.

Usage (on a display, e.g. under xvfb-run):  bench/cold_start.py build/bin/brisane-librarian [runs]

Each run starts the program with a fresh HOME (so it is a first start: no preferences,
the factory presets are installed) and stops the clock when xdotool first sees a
visible window with the application's title. The program is then ended. Besides the
wall-clock time it reports the CPU time the process had used by then, which stays
meaningful on a machine busy with other work.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(app):
    home = tempfile.mkdtemp(prefix="brsn-coldstart-")
    env = dict(os.environ, HOME=home)
    env.pop("XDG_CONFIG_HOME", None)
    start = time.perf_counter()
    process = subprocess.Popen([app], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "brisane Sound Librarian"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if found.stdout.strip():
                return time.perf_counter() - start, cpu_seconds(process.pid)
            if process.poll() is not None:
                raise RuntimeError("the program ended before its window showed")
            if time.perf_counter() - start > 20:
                raise RuntimeError("no window after 20 s")
            time.sleep(0.005)
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        shutil.rmtree(home, ignore_errors=True)


def main():
    app = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    results = [one_run(app) for _ in range(runs)]
    times = [wall for wall, _ in results]
    cpu = [c for _, c in results]
    print("cold start to a visible window: median %.3f s, best %.3f s, worst %.3f s (%d runs)"
          % (statistics.median(times), min(times), max(times), runs))
    print("CPU time used by then: median %.3f s, best %.3f s" % (statistics.median(cpu), min(cpu)))


if __name__ == "__main__":
    main()
