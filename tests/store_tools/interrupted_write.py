#!/usr/bin/env python3
"""Leaves what a program killed in the middle of a write leaves, for the store's tests.

interrupted_write.py FILE journal   a rollback journal (FILE-journal) that SQLite would play back
interrupted_write.py FILE wal       a write-ahead log (FILE-wal) of committed changes

FILE is made (with a table of its own) when missing.
"""
import os
import signal
import sqlite3
import sys

path, kind = sys.argv[1], sys.argv[2]
db = sqlite3.connect(path, isolation_level=None)
db.execute("PRAGMA journal_mode = " + ("DELETE" if kind == "journal" else "WAL"))
db.execute("CREATE TABLE IF NOT EXISTS filler (n INTEGER, text TEXT)")
db.execute("INSERT INTO filler VALUES (0, 'committed')")
if kind == "journal":
    # A small cache makes SQLite write pages into the file before the commit.
    db.execute("PRAGMA cache_size = 1")
    db.execute("BEGIN")
    for n in range(3000):
        db.execute("INSERT INTO filler VALUES (?, ?)", (n, "x" * 200))
else:
    for n in range(20):
        db.execute("INSERT INTO filler VALUES (?, ?)", (n, "y" * 200))
os.kill(os.getpid(), signal.SIGKILL)
