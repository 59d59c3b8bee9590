#!/usr/bin/env python3
"""Small FTP server for the publish tests.

Serves one folder on 127.0.0.1 on a free port and writes that port to a
file once it listens. Users (all with the password "secret"):
  publisher  may do everything
  reader     may only list and download
  nomkdir    may upload but not create folders
  diskfull   may do everything, but every stored file fails after 1000 bytes
With --gate PATH the server stops storing uploaded data while the file PATH
exists (the whole server waits), so that a test can hold an upload in mid
transfer. With --no-chmod the server knows no SITE CHMOD (nor lists it in
SITE HELP). With --total-line every listing starts with "total 12", as many
servers send it.
With --refuse-data N the first N uploads get no data connection: with
--refuse-how reply the server answers STOR with "425 Can't open data
connection."; with --refuse-how port its PASV reply names a port where
nothing listens, so that the client's connection is refused.
The server stops on SIGTERM or when the process that started it is gone.
"""

import argparse
import os
import signal
import socket
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class FullDiskFile:
    """A file object that refuses writes beyond a small limit."""

    def __init__(self, inner, limit):
        self._inner = inner
        self._left = limit

    def write(self, data):
        if len(data) > self._left:
            raise OSError(28, "No space left on device")
        self._left -= len(data)
        return self._inner.write(data)

    def __getattr__(self, name):
        return getattr(self._inner, name)


class GatedFile:
    """A file object whose writes wait while the gate file exists."""

    gate = None

    def __init__(self, inner):
        self._inner = inner

    def write(self, data):
        while GatedFile.gate and os.path.exists(GatedFile.gate):
            time.sleep(0.02)
        return self._inner.write(data)

    def __getattr__(self, name):
        return getattr(self._inner, name)


class TestFS(AbstractedFS):
    total_line = False

    def format_list(self, basedir, listing, ignore_err=True):
        if TestFS.total_line:
            yield "total 12\r\n".encode("utf8")
        yield from super().format_list(basedir, listing, ignore_err)

    def open(self, filename, mode):
        handle = super().open(filename, mode)
        if "w" in mode and self.cmd_channel.username == "diskfull":
            return FullDiskFile(handle, 1000)
        if "w" in mode and GatedFile.gate:
            return GatedFile(handle)
        return handle


class RefusingHandler(FTPHandler):
    """A handler that refuses the first data connections of the run."""

    refusals_left = 0
    how = "reply"

    def ftp_PASV(self, line):
        if RefusingHandler.how == "port" and RefusingHandler.refusals_left > 0:
            RefusingHandler.refusals_left -= 1
            probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
            probe.close()
            self.respond("227 Entering passive mode (127,0,0,1,%d,%d)." % (port >> 8, port & 0xFF))
            return
        return super().ftp_PASV(line)

    def ftp_STOR(self, file, mode="w"):
        if RefusingHandler.how == "reply" and RefusingHandler.refusals_left > 0:
            RefusingHandler.refusals_left -= 1
            self.respond("425 Can't open data connection.")
            return
        return super().ftp_STOR(file, mode)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--gate", default="")
    parser.add_argument("--no-chmod", action="store_true")
    parser.add_argument("--total-line", action="store_true")
    parser.add_argument("--refuse-data", type=int, default=0)
    parser.add_argument("--refuse-how", choices=["reply", "port"], default="reply")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user("publisher", "secret", args.root, perm="elradfmwMT")
    authorizer.add_user("reader", "secret", args.root, perm="elr")
    authorizer.add_user("nomkdir", "secret", args.root, perm="elradfwMT")
    authorizer.add_user("diskfull", "secret", args.root, perm="elradfmwMT")

    handler = RefusingHandler
    RefusingHandler.refusals_left = args.refuse_data
    RefusingHandler.how = args.refuse_how
    handler.authorizer = authorizer
    handler.abstracted_fs = TestFS
    handler.permit_foreign_addresses = False
    handler.auth_failed_timeout = 0.1
    GatedFile.gate = args.gate
    TestFS.total_line = args.total_line
    if args.no_chmod:
        handler.proto_cmds = dict(handler.proto_cmds)
        del handler.proto_cmds["SITE CHMOD"]

    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    temp = args.port_file + ".tmp"
    with open(temp, "w") as out:
        out.write(str(port))
    os.rename(temp, args.port_file)

    parent = os.getppid()

    def watch_parent():
        if os.getppid() != parent:
            server.close_all()
            sys.exit(0)

    def stop(signum, frame):
        server.close_all()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    server.ioloop.call_every(1.0, watch_parent)
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
