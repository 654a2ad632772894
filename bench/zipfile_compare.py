#!/usr/bin/env python3
"""Compares our archive writer with python3's zipfile on this machine.

In memory: times python3's zipfile writing and reading the members of a library
file at deflate level 5 (the reference for brsn_file_bench).

As whole processes (with --cli): runs `brisane-cli new OUT.brsnlib` and a python3
process that writes the same members with zipfile to a file, side by side and in
turns, and prints the best and median wall time of each and their ratio.

usage: zipfile_compare.py LIBRARY.brsnlib [ROUNDS]
       zipfile_compare.py --cli PATH/TO/brisane-cli [ROUNDS]
(make a library with: build-release/bin/brisane-cli new /tmp/lib.brsnlib, or use any real one)
"""
import io
import os
import pickle
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile

# The python side of the whole-process comparison: read the members, write the archive.
WRITER = r"""
import pickle, sys, zipfile
with open(sys.argv[1], "rb") as f:
    members = pickle.load(f)
with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED, compresslevel=5) as z:
    for name, data in members:
        z.writestr(zipfile.ZipInfo(name, (2013, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED, 5)
"""


def read_members(path):
    with zipfile.ZipFile(path) as source:
        return [(info.filename, source.read(info.filename)) for info in source.infolist()]


def in_memory(path, rounds):
    members = read_members(path)

    def write():
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED, compresslevel=5) as z:
            for name, data in members:
                z.writestr(zipfile.ZipInfo(name, (2013, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED, 5)
        return buffer.getvalue()

    archive = write()

    def read():
        with zipfile.ZipFile(io.BytesIO(archive)) as z:
            return [z.read(info.filename) for info in z.infolist()]

    for label, action in (("python zipfile write", write), ("python zipfile read", read)):
        best = float("inf")
        for _ in range(rounds):
            start = time.perf_counter()
            action()
            best = min(best, time.perf_counter() - start)
        print("%-22s %8.2f ms (best of %d, %d members)" % (label, best * 1000, rounds, len(members)))


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def whole_processes(cli, rounds):
    with tempfile.TemporaryDirectory(prefix="brsn-zip-compare-") as folder:
        ours = os.path.join(folder, "ours.brsnlib")
        theirs = os.path.join(folder, "theirs.zip")
        subprocess.run([cli, "new", ours], check=True, stdout=subprocess.DEVNULL)
        members = read_members(ours)
        pickled = os.path.join(folder, "members.pickle")
        with open(pickled, "wb") as f:
            pickle.dump(members, f)

        times = {"brisane-cli new": [], "python zipfile": []}
        for _ in range(rounds):
            times["brisane-cli new"].append(timed([cli, "new", ours]))
            times["python zipfile"].append(timed([sys.executable, "-c", WRITER, pickled, theirs]))

    for label, values in times.items():
        print("%-18s best %7.1f ms   median %7.1f ms   (%d runs, %d members)"
              % (label, min(values) * 1000, statistics.median(values) * 1000, rounds, len(members)))
    ours_median = statistics.median(times["brisane-cli new"])
    theirs_median = statistics.median(times["python zipfile"])
    print("ratio (median)    %.2fx  (brisane-cli new / python zipfile)" % (ours_median / theirs_median))
    print("ratio (best)      %.2fx" % (min(times["brisane-cli new"]) / min(times["python zipfile"])))


def main():
    args = sys.argv[1:]
    if len(args) >= 2 and args[0] == "--cli":
        whole_processes(args[1], int(args[2]) if len(args) > 2 else 20)
    elif args:
        in_memory(args[0], int(args[1]) if len(args) > 1 else 30)
    else:
        print(__doc__)
        sys.exit(1)


if __name__ == "__main__":
    main()
