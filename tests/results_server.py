#!/usr/bin/env python3
"""A server of published results for the tests, on the loopback address only.

    results_server.py DIR [--tls CERT KEY] [--log FILE]

Serves the files of DIR in the ways a real server may answer, by path:
  /file/NAME        the file, with an ETag and a Last-Modified; 304 for a matching
                    If-None-Match or If-Modified-Since
  /gzip/NAME        the file gzipped (Content-Encoding: gzip)
  /truncated/NAME   a Content-Length of the whole file, half of it, then the connection closes
  /slow/NAME        the file a few bytes at a time, slowly
  /redirect/NAME    302 to /file/NAME
  /to-http/PORT/NAME  302 to http://127.0.0.1:PORT/file/NAME
  /loop             302 to itself
  /html             200 with a web page
  /status/CODE      that status with a short body
  /stall            the headers and a line, then nothing, until the client gives up
  /big              a body of 17 MiB
  /gzip-bomb        17 MiB of one line repeated, gzipped to a few KB
Prints "PORT" on standard output once it listens; each request's headers are appended to the
log as "PATH\\tHeader: value\\t..." lines.
"""
import gzip
import http.server
import os
import socketserver
import ssl
import sys
import time
import zlib

DIR = sys.argv[1]
LOG = None
TLS = None
args = sys.argv[2:]
while args:
    if args[0] == "--tls":
        TLS = (args[1], args[2])
        args = args[3:]
    elif args[0] == "--log":
        LOG = args[1]
        args = args[2:]
    else:
        sys.exit("unknown argument " + args[0])

BIG = 17 * 1024 * 1024
STAMP = "Wed, 23 Dec 2026 12:00:00 GMT"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def read(self, name):
        with open(os.path.join(DIR, os.path.basename(name)), "rb") as f:
            return f.read()

    def send(self, code, body, ctype="text/csv", extra=()):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if LOG:
            with open(LOG, "a") as f:
                f.write(self.path + "\t" + "\t".join(k + ": " + v for k, v in self.headers.items()) + "\n")
        parts = self.path.split("/")[1:]
        kind = parts[0]
        try:
            if kind == "file":
                body = self.read(parts[1])
                etag = '"%08x-%d"' % (zlib.crc32(body), len(body))
                if self.headers.get("If-None-Match") == etag or self.headers.get("If-Modified-Since") == STAMP:
                    self.send_response(304)
                    self.send_header("ETag", etag)
                    self.end_headers()
                    return
                self.send(200, body, extra=[("ETag", etag), ("Last-Modified", STAMP)])
            elif kind == "gzip":
                self.send(200, gzip.compress(self.read(parts[1])), extra=[("Content-Encoding", "gzip")])
            elif kind == "truncated":
                body = self.read(parts[1])
                self.send_response(200)
                self.send_header("Content-Type", "text/csv")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                self.close_connection = True
            elif kind == "slow":
                body = self.read(parts[1])
                self.send_response(200)
                self.send_header("Content-Type", "text/csv")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                for i in range(0, len(body), 2048):
                    self.wfile.write(body[i : i + 2048])
                    self.wfile.flush()
                    time.sleep(0.05)
            elif kind == "redirect":
                self.send(302, b"moved", "text/plain", [("Location", "/file/" + parts[1])])
            elif kind == "to-http":
                self.send(302, b"moved", "text/plain", [("Location", "http://127.0.0.1:%s/file/%s" % (parts[1], parts[2]))])
            elif kind == "loop":
                self.send(302, b"moved", "text/plain", [("Location", "/loop")])
            elif kind == "html":
                self.send(200, b"<!DOCTYPE html>\n<html><body><h1>Service unavailable</h1></body></html>\n", "text/html")
            elif kind == "status":
                code = int(parts[1])
                self.send(code, b"no such thing\n", "text/plain")
            elif kind == "stall":
                self.send_response(200)
                self.send_header("Content-Type", "text/csv")
                self.send_header("Content-Length", "100000")
                self.end_headers()
                self.wfile.write(b"Draw Date,Winning Numbers,Multiplier\n")
                self.wfile.flush()
                time.sleep(600)  # the client's timeout ends it; the thread goes with the server
            elif kind == "big":
                self.send_response(200)
                self.send_header("Content-Type", "text/csv")
                self.send_header("Content-Length", str(BIG))
                self.end_headers()
                chunk = b"0" * 65536
                for _ in range(BIG // len(chunk)):
                    self.wfile.write(chunk)
            elif kind == "gzip-bomb":
                self.send(200, gzip.compress(b"01/01/2020,1 2 3 4 5 6,2\n" * (BIG // 25 + 1)), extra=[("Content-Encoding", "gzip")])
            else:
                self.send(404, b"unknown\n", "text/plain")
        except (BrokenPipeError, ConnectionResetError):
            pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


server = Server(("127.0.0.1", 0), Handler)
if TLS:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(TLS[0], TLS[1])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
