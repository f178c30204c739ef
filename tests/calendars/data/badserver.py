# A misbehaving calendar server for the tests: each path answers one way. Prints
# its port on the first line of standard output.
import http.server
import socketserver
import sys
import time

GOOD = (b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:g1\r\n"
        b"DTSTART;VALUE=DATE:20270301\r\nSUMMARY:Good event\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
FOREVER = (b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:f1\r\n"
           b"DTSTART:20000101T000000Z\r\nRRULE:FREQ=SECONDLY\r\nSUMMARY:Every second\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
seen_auth = []


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body=b"", headers=()):
        self.send_response(status)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_PROPFIND(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.path.startswith("/badxml"):
            self.send(207, b"<?xml version='1.0'?><d:multistatus xmlns:d='DAV:'><d:response><d:href>/x</d:multistatus>")
        else:
            self.do_GET()

    def do_GET(self):
        p = self.path
        if self.headers.get("Authorization"):
            seen_auth.append(p)
        if p == "/good.ics" and self.headers.get("If-None-Match") == '"v1"':
            self.send(304)
        elif p == "/good.ics":
            self.send(200, GOOD, [("ETag", '"v1"')])
        elif p == "/forever.ics":
            self.send(200, FOREVER)
        elif p.startswith("/status/"):
            self.send(int(p.split("/")[2]), b"no")
        elif p == "/loop.ics":
            self.send(302, b"", [("Location", "/loop.ics")])
        elif p == "/elsewhere.ics":
            port = self.server.server_address[1]
            self.send(302, b"", [("Location", "http://localhost:%d/good.ics" % port)])
        elif p == "/auth-seen":
            self.send(200, ("\n".join(seen_auth)).encode())
        elif p == "/silent.ics":
            time.sleep(30)
        elif p == "/slow.ics":
            self.send_response(200)
            self.send_header("Content-Length", "100000")
            self.end_headers()
            for _ in range(100):
                self.wfile.write(b"BEGIN:VCALENDAR\r\n")
                self.wfile.flush()
                time.sleep(0.3)
        elif p == "/huge.ics":
            self.send_response(200)
            self.send_header("Content-Length", str(100 << 20))
            self.end_headers()
            chunk = b"BEGIN:VCALENDAR\r\n" + b"X" * ((1 << 20) - 17)
            try:
                for _ in range(100):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif p == "/notcalendar.ics":
            self.send(200, b"<html>This is not a calendar</html>")
        else:
            self.send(404)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
if len(sys.argv) == 3:  # a certificate and its key: https with a certificate nobody trusts
    import ssl
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
