#!/usr/bin/env python3
"""Local servers for the update client's tests, on 127.0.0.1 and a free port.

  test_server.py http ROOT [CERT KEY]   HTTP (or HTTPS with a certificate) over the files of ROOT
  test_server.py ftp ROOT USER PASSWORD  FTP with one account whose home is ROOT

The first line written to stdout is "PORT <n>". The server runs until it is killed.

HTTP paths: /files/NAME serves ROOT/NAME (GET and HEAD, with Last-Modified); /short/NAME announces
the whole size but sends only the first 2,000 bytes; /slow/NAME sends 500 bytes every 0.2 s;
/to-http/NAME redirects to http://127.0.0.1:1/files/NAME.
"""
import email.utils
import http.server
import os
import ssl
import sys
import time


def serve_http(root, cert=None, key=None):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def _file(self):
            parts = self.path.split("/")
            if len(parts) != 3 or parts[1] not in ("files", "short", "slow", "to-http"):
                return None, None
            path = os.path.join(root, os.path.basename(parts[2]))
            return parts[1], path

        def _head(self, send_body):
            kind, path = self._file()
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
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(path), usegmt=True))
            self.end_headers()
            if not send_body:
                return
            if kind == "short":
                self.wfile.write(data[:2000])
                self.wfile.flush()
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

        def do_GET(self):
            self._head(True)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    server.serve_forever()


def serve_ftp(root, user, password):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging
    logging.disable(logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.passive_ports = None
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT", server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    if sys.argv[1] == "http":
        serve_http(sys.argv[2], *(sys.argv[3:5] if len(sys.argv) >= 5 else ()))
    else:
        serve_ftp(sys.argv[2], sys.argv[3], sys.argv[4])
