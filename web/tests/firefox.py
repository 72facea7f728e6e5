#!/usr/bin/env python3
"""The page opened from disk in Debian's Firefox ESR, headless, with a
profile of its own, driven through Firefox's own remote protocol
(Marionette: length-prefixed JSON on a local port, nothing downloaded):
it becomes ready, builds the defaults at "Построить" as goniogrid-cli
lists them, shows the picture, makes the SVG sheet goniogrid-cli writes,
and raises no error; a screenshot of the built page is left where asked.

Usage: firefox.py PAGE CLI [SCREENSHOT.png]
Status 77 (skipped) when firefox-esr is not installed."""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time


class Marionette:
    def __init__(self, port):
        deadline = time.monotonic() + 60
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=60)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.buffer = b""
        self.next_id = 0
        self.read()  # the greeting: application and protocol

    def read(self):
        while b":" not in self.buffer:
            self.fill()
        length, _, rest = self.buffer.partition(b":")
        self.buffer = rest
        while len(self.buffer) < int(length):
            self.fill()
        message, self.buffer = self.buffer[: int(length)], self.buffer[int(length):]
        return json.loads(message)

    def fill(self):
        data = self.sock.recv(1 << 16)
        if not data:
            raise ConnectionError("Firefox closed the connection")
        self.buffer += data

    def call(self, name, params=None):
        self.next_id += 1
        body = json.dumps([0, self.next_id, name, params or {}]).encode()
        self.sock.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, msg_id, error, result = self.read()
            if kind == 1 and msg_id == self.next_id:
                if error:
                    raise RuntimeError(f"{name}: {error}")
                return result

    def script(self, source, *args):
        return self.call("WebDriver:ExecuteScript", {"script": source, "args": list(args)})["value"]

    def wait(self, condition, what, seconds=60):
        deadline = time.monotonic() + seconds
        while not self.script(f"return Boolean({condition});"):
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {seconds} s for {what}")
            time.sleep(0.1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    page, cli = os.path.abspath(sys.argv[1]), sys.argv[2]
    shot = sys.argv[3] if len(sys.argv) > 3 else None
    firefox = shutil.which("firefox-esr")
    if not firefox:
        print("skipped: no firefox-esr (.ci/deps --dev installs it)")
        return 77
    if not os.path.exists(page):
        print(f"skipped: no {page}")
        return 77
    # What goniogrid-cli lists for the defaults, and its SVG sheet.
    lines = subprocess.run([cli], check=True, capture_output=True, text=True).stdout.splitlines()
    sheet = subprocess.run([cli, "--svg", "-"], check=True, capture_output=True).stdout
    failures = []
    with tempfile.TemporaryDirectory(prefix="goniogrid-firefox-") as profile:
        port = free_port()
        with open(os.path.join(profile, "user.js"), "w", encoding="utf-8") as prefs:
            for name, value in [("marionette.port", port), ("browser.shell.checkDefaultBrowser", False),
                                ("datareporting.policy.dataSubmissionEnabled", False),
                                ("toolkit.telemetry.reportingpolicy.firstRun", False),
                                ("browser.startup.homepage_override.mstone", "ignore"),
                                ("app.update.auto", False), ("network.proxy.type", 0)]:
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH="1400", MOZ_HEADLESS_HEIGHT="1000")
        browser = subprocess.Popen([firefox, "--headless", "--marionette", "--no-remote", "--profile", profile],
                                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            m = Marionette(port)
            m.call("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})
            m.call("WebDriver:SetWindowRect", {"width": 1400, "height": 1000})
            m.call("WebDriver:Navigate", {"url": "file://" + page})
            m.script("window.__errors = []; window.addEventListener('error', (e) => window.__errors.push(String(e.message)));"
                     "window.addEventListener('unhandledrejection', (e) => window.__errors.push(String(e.reason)));")
            m.wait("document.body.dataset.state === 'ready'", "the page to be ready")
            m.script("document.getElementById('Button1').click();")
            m.wait("document.getElementById('ListBox1').children.length > 0 && "
                   "document.body.dataset.state === 'ready'", "the build")
            shown = m.script("""
                const texts = (id) => [...document.getElementById(id).children].map((e) => e.textContent);
                return {left: texts('ListBox1'), right: texts('ListBox2'),
                        labels: [document.getElementById('Label1').textContent,
                                 document.getElementById('Label2').textContent]};""")
            # goniogrid-cli's lines, then its two captions.
            pairs = [line.split("\t") for line in lines[:-2]]
            if shown["left"] != [p[0] for p in pairs] or shown["right"] != [p[1] for p in pairs]:
                failures.append(f"the lists: {shown['left'][:3]}… ({len(shown['left'])} lines), "
                                f"goniogrid-cli {len(pairs)}")
            if shown["left"][:2] != ["24", "20.0238891601563"] or shown["right"][1] != "0.00446917146444321":
                failures.append(f"the first lines: {shown['left'][:2]} {shown['right'][:2]}")
            if shown["labels"] != lines[-2:] or lines[-2:] != ["Начальный угол 24", "Конечный угол 14"]:
                failures.append(f"the labels: {shown['labels']}")
            m.wait("document.querySelector('#PictureView svg path') !== null", "the picture")
            drawn = m.script("return document.querySelectorAll('#PictureView text.curve').length;")
            if drawn == 0:
                failures.append("the picture has no angle of a curve")
            svg = m.script("""
                return window.goniogridEngine.then((call) => call({command: 'svg'}).text);""")
            if svg is None or svg.encode() != sheet:
                failures.append(f"the SVG sheet differs from goniogrid-cli's ({len((svg or '').encode())} "
                                f"bytes, goniogrid-cli {len(sheet)})")
            errors = m.script("return window.__errors;")
            if errors:
                failures.append(f"JavaScript errors: {errors}")
            if shot:
                png = m.call("WebDriver:TakeScreenshot", {"full": True, "hash": False})["value"]
                with open(shot, "wb") as f:
                    f.write(base64.b64decode(png))
            m.call("Marionette:Quit", {"flags": ["eForceQuit"]})
        finally:
            try:
                browser.wait(timeout=20)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print(f"Firefox: the page ready, {len(shown['left'])} lines each as goniogrid-cli's, "
              f"{drawn} angles drawn, the SVG sheet of {len(sheet)} bytes equal")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
