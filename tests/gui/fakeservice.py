"""A fake service of the session bus run from a script (fake_sni_watcher.py, fake_notifications.py):
its printed lines are read on a thread as they come, so two lines that arrive together are both seen
(a buffered readline after select() would swallow the second), and commands go to its input."""

import queue
import subprocess
import sys
import threading


class FakeService:
    def __init__(self, script):
        self.process = subprocess.Popen([sys.executable, script], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, start_new_session=True)
        self._lines = queue.Queue()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stdout:
            self._lines.put(line.strip())

    def next_line(self, timeout=20):
        """The next line the service prints, or "" when none comes in time."""
        try:
            return self._lines.get(timeout=timeout)
        except queue.Empty:
            return ""

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdin.close()
        self._reader.join(timeout=10)
        self.process.stdout.close()
