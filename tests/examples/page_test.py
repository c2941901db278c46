#!/usr/bin/env python3
"""Loads the example program's index.html in headless Chromium and checks it.

    page_test.py [--chromium PATH] [--timeout SECONDS] FOLDER

FOLDER holds what zorcc-demo wrote. The folder is served on a loopback port;
a small page of this test's own opens index.html in a frame and, once the
frame has loaded, reports every picture the page shows: its file name, its
caption, whether the browser decoded it and at what size. The test then
checks that every picture named by the page is a file of the folder, decoded,
at the size its PNG header gives; that every PNG of the folder is on the
page, decoded to its last row; that every picture has a caption; that links lead to files of the
folder; and that the page asked for nothing the folder does not hold.

Chromium is the one given with --chromium, else ZORCC_CHROMIUM, else
`chromium` on PATH. Exits 0 when every check passes, 1 otherwise.
"""

import argparse
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import urllib.parse

CHECKER = b"""<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>page check</title></head>
<body>
<iframe id="page" src="/index.html" style="width:1400px;height:1000px"></iframe>
<script>
const frame = document.getElementById('page');
frame.addEventListener('load', async () => {
  const result = {images: [], links: [], errors: []};
  try {
    const doc = frame.contentDocument;
    result.title = doc.title;
    result.images = await Promise.all(Array.from(doc.images).map(async (img) => {
      const figure = img.closest('figure');
      const caption = figure && figure.querySelector('figcaption');
      const entry = {src: img.getAttribute('src'), caption: caption ? caption.textContent.trim() : '',
                     decoded: false, error: ''};
      try {
        await img.decode();
        entry.decoded = true;
        // A file cut short decodes in part, the rows it lacks transparent:
        // the pictures have no alpha, so the last row must be opaque.
        const canvas = document.createElement('canvas');
        canvas.width = img.naturalWidth;
        canvas.height = 1;
        const context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(img, 0, img.naturalHeight - 1, img.naturalWidth, 1, 0, 0, img.naturalWidth, 1);
        const row = context.getImageData(0, 0, canvas.width, 1).data;
        entry.opaque = true;
        for (let i = 3; i < row.length; i += 4) entry.opaque = entry.opaque && row[i] === 255;
      } catch (e) {
        entry.error = String(e);
      }
      entry.width = img.naturalWidth;
      entry.height = img.naturalHeight;
      return entry;
    }));
    result.links = Array.from(doc.querySelectorAll('a[href]')).map((a) => a.getAttribute('href'));
  } catch (e) {
    result.errors.push(String(e));
  }
  await fetch('/__result', {method: 'POST', body: JSON.stringify(result)});
});
</script>
</body></html>
"""


def png_size(path):
    """(width, height) from a PNG file's header, or None if it is not a PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def find_chromium(given):
    for candidate in (given, os.environ.get("ZORCC_CHROMIUM"), "chromium"):
        if candidate:
            path = shutil.which(candidate)
            if path:
                return path
    return None


def serve(folder):
    """An HTTP server on a loopback port serving the folder, the checker page
    and the result drop. Returns (server, state)."""
    state = {"result": None, "missing": [], "event": threading.Event()}

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def log_message(self, *args):
            pass

        def do_GET(self):
            path = urllib.parse.urlparse(self.path).path
            if path == "/__check.html":
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(CHECKER)))
                self.end_headers()
                self.wfile.write(CHECKER)
                return
            if path == "/favicon.ico":
                self.send_response(204)
                self.end_headers()
                return
            local = os.path.join(folder, urllib.parse.unquote(path).lstrip("/"))
            if not os.path.isfile(local):
                state["missing"].append(path)
            super().do_GET()

        def do_POST(self):
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            self.send_response(204)
            self.end_headers()
            if urllib.parse.urlparse(self.path).path == "/__result":
                state["result"] = json.loads(body)
                state["event"].set()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, state


def run_chromium(chromium, url, state, timeout):
    profile = tempfile.mkdtemp(prefix="zorcc-page-test-")
    args = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic", "--user-data-dir=" + profile,
            "--window-size=1400,1000"]
    # Chromium refuses to start as root with its sandbox on.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.append("--no-sandbox")
    args.append(url)
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        state["event"].wait(timeout)
    finally:
        browser.terminate()
        try:
            _, err = browser.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            browser.kill()
            _, err = browser.communicate()
        shutil.rmtree(profile, ignore_errors=True)
    return err.decode(errors="replace")


def check(folder, result, missing):
    """The failures, as a list of sentences."""
    failures = list(result.get("errors", []))
    images = result.get("images", [])
    if not images:
        failures.append("the page shows no pictures")
    named = set()
    for img in images:
        src = img.get("src") or ""
        what = "picture '%s'" % src
        parts = urllib.parse.urlparse(src)
        if parts.scheme or parts.netloc or src.startswith("/") or ".." in src.split("/"):
            failures.append(what + " is not a file of the folder")
            continue
        path = os.path.join(folder, urllib.parse.unquote(parts.path))
        named.add(os.path.normpath(path))
        if not os.path.isfile(path):
            failures.append(what + " does not exist")
            continue
        if not img.get("decoded"):
            failures.append(what + " did not decode: " + (img.get("error") or "no reason given"))
            continue
        if not img.get("opaque"):
            failures.append(what + " decoded only in part (its last row is not there)")
        size = png_size(path)
        if size is None:
            failures.append(what + " is not a PNG file")
        elif (img.get("width"), img.get("height")) != size:
            failures.append("%s decoded at %sx%s, its header says %dx%d" % (what, img.get("width"), img.get("height"),
                                                                           size[0], size[1]))
        if not img.get("caption"):
            failures.append(what + " has no caption")
    for name in sorted(os.listdir(folder)):
        path = os.path.normpath(os.path.join(folder, name))
        if name.endswith(".png") and path not in named:
            failures.append("%s is in the folder but not on the page" % name)
    for href in result.get("links", []):
        if href.startswith("#"):
            continue
        if not os.path.isfile(os.path.join(folder, urllib.parse.unquote(href))):
            failures.append("link '%s' leads to no file of the folder" % href)
    for path in missing:
        failures.append("the page asked for %s, which the folder does not hold" % path)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--chromium")
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("folder")
    opts = parser.parse_args()
    folder = os.path.abspath(opts.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        print("no index.html in %s: run zorcc-demo first" % folder)
        return 1
    chromium = find_chromium(opts.chromium)
    if not chromium:
        print("Chromium not found (set ZORCC_CHROMIUM, or install Debian's chromium: scripts/setup.sh)")
        return 1
    server, state = serve(folder)
    try:
        url = "http://127.0.0.1:%d/__check.html" % server.server_address[1]
        log = run_chromium(chromium, url, state, opts.timeout)
    finally:
        server.shutdown()
    result = state["result"]
    if result is None:
        print("Chromium reported nothing within %g s; its output:\n%s" % (opts.timeout, log[-4000:]))
        return 1
    failures = check(folder, result, state["missing"])
    for f in failures:
        print("FAILED: " + f)
    if failures:
        return 1
    print("%s: %d pictures, every one a PNG file of the folder that Chromium decoded at its own size, each with a "
          "caption" % (os.path.join(folder, "index.html"), len(result["images"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
