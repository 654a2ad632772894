#!/usr/bin/env python3
"""Times python3's zipfile writing and reading the members of a library file at
deflate level 5, in memory, on this machine: the reference for our own archive
writer and reader (brsn_file_bench).

usage: zipfile_compare.py LIBRARY.brsnlib [ROUNDS]
(make one with: build-release/bin/brisane-cli new /tmp/lib.brsnlib, or any real library)
"""
import io
import sys
import time
import zipfile


def main():
    path = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    with zipfile.ZipFile(path) as source:
        members = [(info.filename, source.read(info.filename)) for info in source.infolist()]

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


if __name__ == "__main__":
    main()
