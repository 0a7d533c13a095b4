# SPDX-License-Identifier: GPL-2.0-or-later
"""Starts the real `boltdraw --serve` on a free loopback port for a test, and stops it."""
import glob
import os
import signal
import subprocess
import tempfile
import time

# The dates of issue and the PDFs' metadata follow this, so a query's bytes are fixed.
EPOCH = "1767225600"  # 2026-01-01


class Server:
    """A server in the data folder, its private folder in a TMPDIR of the test's own."""

    def __init__(self, boltdraw, data, extra_args=(), env=None):
        self.tmp = tempfile.TemporaryDirectory(prefix="serve-test-")
        environment = dict(os.environ, TMPDIR=self.tmp.name, SOURCE_DATE_EPOCH=EPOCH)
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)  # None: unset
            else:
                environment[name] = value
        self.process = subprocess.Popen(
            [boltdraw, "--serve", "--listen", "127.0.0.1:0", *extra_args], cwd=data,
            env=environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        if not self.url.startswith("http://127.0.0.1:"):
            self.process.kill()
            raise RuntimeError("no URL from the server: " + self.process.stderr.read())
        self.port = int(self.url.rsplit(":", 1)[1].rstrip("/"))

    def private_folders(self):
        return glob.glob(os.path.join(self.tmp.name, "boltdraw-serve-*"))

    def stop(self, timeout=10):
        """SIGTERM; returns the exit status, once the process has ended."""
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise
        self.stderr = self.process.stderr.read()
        return status

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.tmp.cleanup()


def free_port():
    import socket
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(predicate, seconds, step=0.05):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(step)
    return predicate()
