#!/usr/bin/env python3
"""Local servers for the update client's tests, on 127.0.0.1 and a free port.

  test_server.py http ROOT [CERT KEY]   HTTP (or HTTPS with a certificate) over the files of ROOT
  test_server.py ftp ROOT USER PASSWORD [MODE]  FTP with one account whose home is ROOT
  test_server.py silent                 accepts every connection and never answers (a silent proxy)

The first line written to stdout is "PORT <n>". The server runs until it is killed.

HTTP paths: /files/NAME serves ROOT/NAME (GET and HEAD, with Last-Modified); /short/NAME announces
the whole size but sends only the first 2,000 bytes (/short300/NAME the first 300); /slow/NAME sends 500 bytes every 0.2 s;
/stall/NAME announces the whole size, sends 500 bytes every 0.1 s up to 2,000 and then nothing for 20 s;
/to-http/NAME redirects to http://127.0.0.1:1/files/NAME; /nosize/NAME sends the file in chunks
without announcing its size, /nosize-short/NAME the same but stops after 2,000 bytes; /endless/
sends a folder page that never ends; /close/NAME answers as an HTTP/1.0 server without a length,
the body ended by closing the connection, /close-short/NAME the same but stops after 2,000 bytes;
/nohead/NAME and /nohead501/NAME refuse HEAD with 405 and 501 and serve GET as /files/ does;
/auth/NAME serves as /files/ for the account "upd" with the password "pw" (and for each
"user:password" line of the environment variable NAVO_TEST_ACCOUNTS) and answers 401 to any other
request; /pub%40lic/NAME (a folder named "pub@lic") serves as /files/ does; anything under /hang/
waits 20 s before its 404. /get403/NAME, /get404/NAME and /get500/NAME answer HEAD as /files/ does and
GET with that status; /deny403/NAME, /deny500/NAME and /deny502/NAME answer HEAD and GET with that status;
/stallget/NAME answers HEAD as /files/ does and GET with its header and no byte of the body for 20 s;
/getreset/NAME answers HEAD as /files/ does and GET with its header and the first
1,000 bytes, then resets the connection; /range416/NAME answers HEAD and a GET without a Range header
as /files/ does, and a GET with one 416 (a server that will not send ranges of a file it lists). Under /apache/, /iis/ and /litespeed/ the server names itself
as that kind of server: the folder itself is an index page of ROOT in Apache's form and
public_html/NAME serves ROOT/NAME.

Answers that are no setup, for GET and HEAD alike: /empty/NAME answers 200 with "Content-Length: 0";
/a203/NAME 203 with the whole file; /a204/NAME 204 without a body; /a206/NAME 206 with the first
1,000 bytes and their Content-Range; /a300/NAME 300 with a short body; /a304/NAME 304 without a body;
/login/NAME redirects (302) to /page/login.html?next=NAME, which like anything under /page/ is a log-in
page of 2,200 bytes sent as text/html; /getlogin/NAME answers HEAD as /files/ does and GET with
that redirect. The portal's log-in page of 2,187 bytes ("<!DOCTYPE html><html><head><title>Giris</title>...")
answers any NAME under /xhtml/ (sent as application/xhtml+xml), /octet/ (application/octet-stream),
/plain/ (text/plain), /notype/ (no Content-Type), /bom/ (as /octet/, the page opened by a UTF-8
byte-order mark, blanks and line ends and written in upper case) and /comment/ (as /octet/, the page
opened by a comment line), to HEAD and GET alike, dated as ROOT/NAME when there is one.

Any body under any label: /typed/LABEL/BODY/NAME answers GET and HEAD with the file ROOT/BODY (dated
as it is) labelled by LABEL: "octet" application/octet-stream, "json" application/json, "plain"
text/plain, "html" text/html, "gif" image/gif, "none" no Content-Type; /ranged/LABEL/BODY/NAME the same, and a Range
request ("bytes=0-511") with 206, the bytes asked for and their Content-Range (416 past the end);
/trailer/LABEL/BODY/NAME sends the body chunked and then a trailer field that labels it otherwise
("Content-Type: text/html", or application/octet-stream when LABEL is "html"). The request log notes a
Range header of these requests ("Range: bytes=0-511") after the request.

A setup behind a redirect sent as a web page: /htmlredirect/NAME answers 302 with a short
text/html body and leads to /files/NAME, which sends no Content-Type. /gzip/NAME and /deflate/NAME
answer HEAD as /files/ does and GET with ROOT/NAME coded so, with "Content-Encoding" and the coded
length, whatever the request asked for (as a cache that codes what it passes on); /gzipboth/NAME
answers HEAD and GET coded with gzip. The request log notes the request's Accept-Encoding
("Accept-Encoding: identity", or "-" for none) after the request.

A request for an absolute address ("GET http://127.0.0.1:PORT/files/NAME") is a request to the server
as a proxy: it is served as its path is, after the account of its Proxy-Authorization header is checked
against the "user:password" lines of the environment variable NAVO_TEST_PROXY_ACCOUNTS (none there:
any request is served); any other account, or none, is answered 407. The request log notes it as
"proxy GET /files/NAME" (with " as user" and the account's user name when it gave one). A CONNECT
request is checked the same way and then tunnelled to the host and port it names ("proxy CONNECT
127.0.0.1:PORT"), or answered 407 ("proxy refused CONNECT 127.0.0.1:PORT").

FTP modes: "nomlsd" refuses MLSD and MLST (LIST in the Unix form), "dos" the same with LIST in the
MS-DOS form of IIS, "endless" sends listings that never end, "echo" refuses SIZE with a 550 reply that
quotes the account's password as it is and percent-escaped, "long530" refuses every log-in with a 530
reply of 250 characters that ends in the password it was given, "end200", "end225", "end426" and
"end451" send a file whole and then end its transfer with that reply instead of 226.

When the environment variable NAVO_TEST_REQUEST_LOG names a file, every connection the server
accepts is noted there ("connection"), and every HTTP request ("GET /files/NAME").
"""
import base64
import email.utils
import gzip
import http.server
import io
import os
import select
import socket
import ssl
import struct
import sys
import time
import urllib.parse
import zlib


def note(line):
    path = os.environ.get("NAVO_TEST_REQUEST_LOG")
    if path:
        with open(path, "a") as f:
            f.write(line + "\n")


def serve_http(root, cert=None, key=None):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        server_names = {"apache": "Apache/2.4.41 (Ubuntu)", "iis": "Microsoft-IIS/8.5",
                        "litespeed": "LiteSpeed"}

        def version_string(self):
            kind = self.path.split("/")[1] if self.path.count("/") >= 2 else ""
            return self.server_names.get(kind, "NAVO-test")

        def _file(self):
            parts = self.path.split("/")
            if len(parts) == 4 and parts[1] in self.server_names and parts[2] == "public_html":
                return "files", os.path.join(root, os.path.basename(parts[3]))
            if len(parts) == 3 and parts[1] == "pub%40lic":
                return "files", os.path.join(root, os.path.basename(parts[2]))
            if len(parts) != 3 or parts[1] not in ("files", "short", "short300", "slow", "stall", "to-http",
                                                   "nosize", "nosize-short", "close", "close-short", "nohead",
                                                   "nohead501", "auth", "get403", "get404", "get500",
                                                   "getreset", "deny403", "deny500", "deny502", "stallget", "gzip", "deflate", "gzipboth",
                                                   "htmlredirect", "range416") + self.no_setups:
                return None, None
            path = os.path.join(root, os.path.basename(parts[2]))
            return parts[1], path

        def _index(self):
            lines = []
            for name in sorted(os.listdir(root)):
                full = os.path.join(root, name)
                stamp = time.strftime("%d-%b-%Y %H:%M", time.gmtime(os.path.getmtime(full)))
                size = "-" if os.path.isdir(full) else "%.1fK" % (os.path.getsize(full) / 1024)
                lines.append('<a href="%s">%s</a>%s %s %5s \n' % (name, name, " " * max(1, 40 - len(name)),
                                                                   stamp, size))
            return ("<html><body><pre>\n" + "".join(lines) + "</pre></body></html>\n").encode()

        no_setups = ("empty", "a203", "a204", "a206", "a300", "a304", "login", "page", "getlogin", "xhtml",
                     "octet", "plain", "notype", "bom", "comment")
        portal_types = {"xhtml": "application/xhtml+xml", "octet": "application/octet-stream",
                        "plain": "text/plain", "notype": None, "bom": "application/octet-stream",
                        "comment": "application/octet-stream"}

        @staticmethod
        def _portal_page():
            head = b"<!DOCTYPE html><html><head><title>Giris</title></head><body><form action=\"/giris\">"
            tail = b"</form></body></html>\n"
            return head + b"x" * (2187 - len(head) - len(tail)) + tail

        # Answers that are no setup; true when one was sent.
        def _no_setup(self, kind, path, send_body):
            if kind not in self.no_setups or (kind == "getlogin" and not send_body):
                return False
            data = open(path, "rb").read() if os.path.isfile(path) else b""
            body, status, headers = b"", 200, []
            if kind in ("login", "getlogin"):
                status = 302
                headers.append(("Location", "/page/login.html?next=" + os.path.basename(path)))
            elif kind == "page":
                body = (b"<html><head><title>Oturum</title></head><body><form>" + b"x" * 2200)[:2200]
                headers.append(("Content-Type", "text/html; charset=utf-8"))
            elif kind in self.portal_types:
                body = self._portal_page()
                if kind == "bom":
                    body = b"\xef\xbb\xbf \r\n\t " + body.replace(b"<!DOCTYPE html><html>", b"<HTML>")
                if kind == "comment":
                    body = b"<!-- portal v2 -->\n" + body
                if self.portal_types[kind]:
                    headers.append(("Content-Type", self.portal_types[kind]))
                if os.path.isfile(path):
                    headers.append(("Last-Modified",
                                    email.utils.formatdate(os.path.getmtime(path), usegmt=True)))
            elif kind == "a203":
                status, body = 203, data
            elif kind == "a204":
                status = 204
            elif kind == "a206":
                status, body = 206, data[:1000]
                headers.append(("Content-Range", "bytes 0-999/%d" % len(data)))
            elif kind == "a300":
                status, body = 300, b"Birden fazla secenek var.\n"
            elif kind == "a304":
                status = 304
            self.send_response(status)
            for name, value in headers:
                self.send_header(name, value)
            if status not in (204, 304):
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body and body:
                self.wfile.write(body)
            return True

        typed_labels = {"octet": "application/octet-stream", "json": "application/json", "plain": "text/plain",
                        "html": "text/html", "gif": "image/gif", "none": None}

        # A body of ROOT under a label of the request's choice; true when the path asked for one.
        def _typed(self, send_body):
            parts = self.path.split("/")
            if len(parts) != 5 or parts[1] not in ("typed", "ranged", "trailer") or \
                    parts[2] not in self.typed_labels:
                return False
            path = os.path.join(root, os.path.basename(urllib.parse.unquote(parts[3])))
            if not os.path.isfile(path):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return True
            data = open(path, "rb").read()
            status, headers = 200, []
            asked = self.headers.get("Range")
            if asked:
                note("Range: " + asked)
            if parts[1] == "ranged" and asked and asked.startswith("bytes="):
                first, _, last = asked[6:].partition("-")
                first = int(first)
                last = min(int(last) if last else len(data) - 1, len(data) - 1)
                if first >= len(data):
                    self.send_response(416)
                    self.send_header("Content-Range", "bytes */%d" % len(data))
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return True
                status = 206
                headers.append(("Content-Range", "bytes %d-%d/%d" % (first, last, len(data))))
                data = data[first:last + 1]
            self.send_response(status)
            if self.typed_labels[parts[2]]:
                self.send_header("Content-Type", self.typed_labels[parts[2]])
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
            if parts[1] == "trailer":
                self.send_header("Transfer-Encoding", "chunked")
                self.send_header("Trailer", "Content-Type")
                self.end_headers()
                if send_body:
                    for at in range(0, len(data), 500):
                        self._chunk(data[at:at + 500])
                    other = "application/octet-stream" if parts[2] == "html" else "text/html"
                    self.wfile.write(b"0\r\nContent-Type: " + other.encode() + b"\r\n\r\n")
                self.close_connection = True
                return True
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if send_body:
                self.wfile.write(data)
            return True

        # A request to the server as a proxy: its account checked, its path made the plain path.
        def _as_proxy(self):
            if not self.path.startswith("http://"):
                return True
            accounts = [a for a in os.environ.get("NAVO_TEST_PROXY_ACCOUNTS", "").split("\n") if a]
            given = self.headers.get("Proxy-Authorization")
            user = ""
            if given and given.startswith("Basic "):
                user = base64.b64decode(given[6:]).decode("utf-8", "replace").split(":")[0]
            if accounts and given not in ["Basic " + base64.b64encode(a.encode()).decode() for a in accounts]:
                note("proxy refused " + self.command + " " + self.path)
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="navo-proxy"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return False
            self.path = "/" + self.path.split("/", 3)[3] if self.path.count("/") >= 3 else "/"
            note("proxy " + self.command + " " + self.path + (" as " + user if user else ""))
            return True

        def _chunk(self, data):
            self.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
            self.wfile.flush()

        def _head(self, send_body):
            if not self._as_proxy():
                return
            note(self.command + " " + self.path)
            parts = self.path.split("/")
            if len(parts) == 3 and parts[2] == "" and parts[1] in self.server_names:
                body = self._index()
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if send_body:
                    self.wfile.write(body)
                return
            if self.path.startswith("/hang/"):
                time.sleep(20)
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if self.path == "/endless/":
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                line = b'<a href="file.exe">file.exe</a>  12-Mar-2015 10:15  5.0K \n' * 100
                try:
                    while send_body:
                        self._chunk(line)
                except OSError:
                    pass
                self.close_connection = True
                return
            if self._typed(send_body):
                return
            kind, path = self._file()
            accounts = ["upd:pw"] + [a for a in os.environ.get("NAVO_TEST_ACCOUNTS", "").split("\n") if a]
            if kind == "auth" and self.headers.get("Authorization") not in \
                    ["Basic " + base64.b64encode(a.encode()).decode() for a in accounts]:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="navo"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if (kind in ("get403", "get404", "get500") and send_body) or kind in ("deny403", "deny500", "deny502"):
                self.send_response(int(kind[-3:]))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if kind == "range416" and send_body and self.headers.get("Range") and os.path.isfile(path):
                note("Range: " + self.headers.get("Range"))
                self.send_response(416)
                self.send_header("Content-Range", "bytes */%d" % os.path.getsize(path))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if kind in ("nohead", "nohead501") and not send_body:
                self.send_response(405 if kind == "nohead" else 501)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if self._no_setup(kind, path, send_body):
                return
            if kind == "htmlredirect":
                page = b"<html><body>Tasindi: <a href=\"/files/x\">burada</a></body></html>\n"
                self.send_response(302)
                self.send_header("Location", "/files/" + os.path.basename(path))
                self.send_header("Content-Type", "text/html; charset=iso-8859-1")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                if send_body:
                    self.wfile.write(page)
                return
            if (kind == "gzipboth" or (kind in ("gzip", "deflate") and send_body)) and os.path.isfile(path):
                note("Accept-Encoding: " + self.headers.get("Accept-Encoding", "-"))
                data = open(path, "rb").read()
                coded = zlib.compress(data) if kind == "deflate" else gzip.compress(data)
                self.send_response(200)
                self.send_header("Content-Encoding", "deflate" if kind == "deflate" else "gzip")
                self.send_header("Content-Length", str(len(coded)))
                self.end_headers()
                if send_body:
                    self.wfile.write(coded)
                return
            if kind == "to-http":
                self.send_response(302)
                self.send_header("Location", "http://127.0.0.1:1/files/" + os.path.basename(path))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if kind is None or not os.path.isfile(path):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            with open(path, "rb") as f:
                data = f.read()
            if kind in ("close", "close-short"):
                self.protocol_version = "HTTP/1.0"
                self.close_connection = True
                self.send_response(200)
                self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
                self.end_headers()
                if send_body:
                    self.wfile.write(data[:2000] if kind == "close-short" else data)
                    self.wfile.flush()
                return
            self.send_response(200)
            if kind in ("nosize", "nosize-short"):
                self.send_header("Transfer-Encoding", "chunked")
            else:
                self.send_header("Content-Length", str(len(data)))
            self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
            self.end_headers()
            if not send_body:
                return
            if kind in ("nosize", "nosize-short"):
                end = 2000 if kind == "nosize-short" else len(data)
                for at in range(0, end, 500):
                    self._chunk(data[at:min(at + 500, end)])
                if kind == "nosize":
                    self.wfile.write(b"0\r\n\r\n")
                self.close_connection = True
                return
            if kind == "getreset":
                self.wfile.write(data[:1000])
                self.wfile.flush()
                time.sleep(0.2)
                # A reset, not a close: the socket goes at once with whatever it still holds.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.connection.close()
                self.wfile = io.BytesIO()
                self.close_connection = True
                return
            if kind in ("short", "short300"):
                self.wfile.write(data[:2000 if kind == "short" else 300])
                self.wfile.flush()
                self.close_connection = True
                return
            if kind == "stallget":
                self.wfile.flush()
                time.sleep(20)
                self.close_connection = True
                return
            if kind == "stall":
                for at in range(0, 2000, 500):
                    self.wfile.write(data[at:at + 500])
                    self.wfile.flush()
                    time.sleep(0.1)
                time.sleep(20)
                self.close_connection = True
                return
            if kind == "slow":
                for at in range(0, len(data), 500):
                    self.wfile.write(data[at:at + 500])
                    self.wfile.flush()
                    time.sleep(0.2)
                return
            self.wfile.write(data)

        def do_HEAD(self):
            self._head(False)

        # A proxy's tunnel: the account checked as for a request to an absolute address, then the bytes
        # of both sides passed on until either closes.
        def do_CONNECT(self):
            accounts = [a for a in os.environ.get("NAVO_TEST_PROXY_ACCOUNTS", "").split("\n") if a]
            given = self.headers.get("Proxy-Authorization")
            if accounts and given not in ["Basic " + base64.b64encode(a.encode()).decode() for a in accounts]:
                note("proxy refused CONNECT " + self.path)
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="navo-proxy"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            note("proxy CONNECT " + self.path)
            host, _, port = self.path.rpartition(":")
            try:
                target = socket.create_connection((host.strip("[]"), int(port)), timeout=5)
            except (OSError, ValueError):
                self.send_response(502)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(200, "Connection established")
            self.end_headers()
            self.wfile.flush()
            sides = [self.connection, target]
            try:
                while True:
                    ready, _, _ = select.select(sides, [], [], 30)
                    if not ready:
                        break
                    for side in ready:
                        data = side.recv(65536)
                        if not data:
                            raise OSError
                        (target if side is self.connection else self.connection).sendall(data)
            except OSError:
                pass
            target.close()
            self.close_connection = True

        def do_GET(self):
            self._head(True)

    class Server(http.server.ThreadingHTTPServer):
        def verify_request(self, request, client_address):
            note("connection")
            return True

    server = Server(("127.0.0.1", 0), Handler)
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


def serve_ftp(root, user, password, mode=""):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import BufferedIteratorProducer, DTPHandler, FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")

    class NoMachineListing(FTPHandler):
        proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

    class DosListing(NoMachineListing):
        def ftp_LIST(self, path):
            lines = []
            for name in sorted(os.listdir(path)):
                full = os.path.join(path, name)
                stamp = time.strftime("%m-%d-%y  %I:%M%p", time.gmtime(os.path.getmtime(full)))
                size = "       <DIR>         " if os.path.isdir(full) else "%20d" % os.path.getsize(full)
                lines.append("%s %s %s\r\n" % (stamp, size, name))
            self.push_dtp_data("".join(lines).encode(), cmd="LIST")
            return path

    class EndlessListing(FTPHandler):
        def _endless(self, cmd):
            def lines():
                number = 0
                while True:
                    number += 1
                    if cmd == "MLSD":
                        yield b"type=file;size=5000;modify=20150312101500; f%09d.exe\r\n" % number
                    else:
                        yield b"-rw-r--r-- 1 u g 5000 Mar 12 10:15 f%09d.exe\r\n" % number
            self.push_dtp_data(BufferedIteratorProducer(lines()), isproducer=True, cmd=cmd)

        def ftp_MLSD(self, path):
            self._endless("MLSD")
            return path

        def ftp_LIST(self, path):
            self._endless("LIST")
            return path

    class EchoingPassword(FTPHandler):
        def ftp_SIZE(self, path):
            self.respond("550 No %s here for the password %s (%s)." % (
                os.path.basename(path), password, urllib.parse.quote(password, safe="")))

    class LongRefusal(FTPHandler):
        def ftp_PASS(self, line):
            text = "530 Oturum acilamadi; kullanici upd icin verilen parola: "
            self.respond((text + "-" * 250)[:250 - len(line)] + line)
            self.username = ""

    # A file sent whole, its transfer then ended with another reply than 226.
    class OtherEnd(DTPHandler):
        def close(self):
            if getattr(self, "cmd", None) == "RETR" and self._resp and self._resp[0].startswith("226"):
                self._resp = (mode[3:] + " Aktarim bitti mi bilinmiyor.", self._resp[1])
            DTPHandler.close(self)

    class EndingOtherwise(FTPHandler):
        dtp_handler = OtherEnd

    class Noting:
        def on_connect(self):
            note("connection")

    handlers = {"nomlsd": NoMachineListing, "dos": DosListing, "endless": EndlessListing,
                "echo": EchoingPassword, "long530": LongRefusal, "end200": EndingOtherwise,
                "end225": EndingOtherwise, "end426": EndingOtherwise, "end451": EndingOtherwise}
    handler = type("Handler", (Noting, handlers.get(mode, FTPHandler)), {})
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT", server.address[1], flush=True)
    server.serve_forever()


def serve_silent():
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(64)
    print("PORT", server.getsockname()[1], flush=True)
    held = []
    while True:
        connection, _ = server.accept()
        note("connection")
        held.append(connection)


if __name__ == "__main__":
    if sys.argv[1] == "silent":
        serve_silent()
    elif sys.argv[1] == "http":
        serve_http(sys.argv[2], *(sys.argv[3:5] if len(sys.argv) >= 5 else ()))
    else:
        serve_ftp(*sys.argv[2:6])
