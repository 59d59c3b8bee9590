#!/usr/bin/env python3
"""Uploads a folder tree with Python's ftplib over one connection, as a
plain scripted client does (folders first, then every file, binary mode,
passive), and prints the seconds it took.
  ftp_plain_upload.py PORT USER PASSWORD REMOTE_FOLDER LOCAL_FOLDER
"""

import ftplib
import os
import sys
import time


def main():
    port, user, password, remote, local = sys.argv[1:6]
    start = time.monotonic()
    ftp = ftplib.FTP()
    ftp.connect("127.0.0.1", int(port))
    ftp.login(user, password)
    ftp.cwd(remote)
    folders, files = [], []
    for top, dirs, names in os.walk(local):
        dirs.sort()
        for name in sorted(dirs):
            folders.append(os.path.relpath(os.path.join(top, name), local))
        for name in sorted(names):
            files.append(os.path.relpath(os.path.join(top, name), local))
    for folder in folders:
        ftp.mkd(folder)
    for path in files:
        with open(os.path.join(local, path), "rb") as handle:
            ftp.storbinary("STOR " + path, handle, blocksize=4096)
    ftp.quit()
    print("%.3f" % (time.monotonic() - start))


if __name__ == "__main__":
    main()
