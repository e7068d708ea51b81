#!/usr/bin/env python3
"""Another program on the settings file, for the store's tests: holds it, then lets go.

hold_store.py FILE MODE SECONDS
  write  BEGIN EXCLUSIVE: writers must wait, readers of a write-ahead log go on
  all    exclusive locking as well: readers must wait too
Prints "held" once the lock is taken, and "released" when it has let go.
"""
import sqlite3
import sys
import time

path, mode, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
db = sqlite3.connect(path, isolation_level=None, timeout=30)
if mode == "all":
    db.execute("PRAGMA locking_mode = EXCLUSIVE")
db.execute("BEGIN EXCLUSIVE")
if mode == "all":
    db.execute("SELECT count(*) FROM sqlite_schema").fetchall()
print("held", flush=True)
time.sleep(seconds)
db.execute("ROLLBACK")
db.close()
print("released", flush=True)
