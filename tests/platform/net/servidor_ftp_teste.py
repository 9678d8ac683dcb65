#!/usr/bin/python3
"""FTP server of the tests, on loopback (pyftpdlib): one user whose home is the folder given,
passive mode, every command logged as a JSON line with whether it came under TLS.

Prints "PORTA n" once it listens. Modes: --certificado/--chave (explicit TLS offered with that
certificate, not required), --corta (each RETR sends half the file and then resets the data
connection), --encurta (each RETR sends half the file and reports the transfer complete),
--recusa-tls (AUTH answered 534, as a server or a middle box that will not secure the session)."""
import argparse
import json
import logging
import os
import socket
import struct
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

args = argparse.ArgumentParser()
args.add_argument("--pasta", required=True)
args.add_argument("--usuario", required=True)
args.add_argument("--senha", required=True)
args.add_argument("--eventos", required=True)
args.add_argument("--certificado")
args.add_argument("--chave")
args.add_argument("--corta", action="store_true")
args.add_argument("--encurta", action="store_true")
args.add_argument("--recusa-tls", action="store_true")
opts = args.parse_args()
logging.basicConfig(level=logging.WARNING)


def registra(**evento):
    with open(opts.eventos, "a", encoding="utf-8") as f:
        f.write(json.dumps(evento) + "\n")


def cortadora(base, reinicia):
    class Corta(base):
        """Stops a download half-way: resets the data connection, or closes it as if the file
        had ended there."""

        def send(self, data):
            if self.cmd != "RETR" or self.file_obj is None:
                return super().send(data)
            limite = os.fstat(self.file_obj.fileno()).st_size // 2
            enviado = super().send(data[:max(0, limite - self.tot_bytes_sent)])
            if self.tot_bytes_sent >= limite:
                registra(evento="corte", enviados=self.tot_bytes_sent)
                if reinicia:
                    self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                else:
                    self.discard_buffers()
                self.handle_close()
            return enviado

    return Corta


class DadosTls(TLS_DTPHandler):
    """libcurl secures the data connection before it sends the command: the handshake's bytes
    must not pass for a peer that went away."""

    def readable(self):
        return self._ssl_accepting or super().readable()


base_controle = TLS_FTPHandler if opts.certificado else FTPHandler
base_dados = DadosTls if opts.certificado else DTPHandler


class Controle(base_controle):
    use_sendfile = False

    def pre_process_command(self, line, cmd, arg):
        registra(evento="comando", comando=cmd,
                 tls=bool(getattr(self, "_ssl_established", False)))
        if opts.recusa_tls and cmd == "AUTH":
            self.respond("534 Sessao segura recusada.")
            return
        return super().pre_process_command(line, cmd, arg)

    def on_login(self, username):
        registra(evento="login", usuario=username)

    def on_login_failed(self, username, password):
        registra(evento="login_recusado", usuario=username)


Controle.dtp_handler = cortadora(base_dados, opts.corta) if opts.corta or opts.encurta else base_dados
if opts.certificado:
    Controle.certfile = opts.certificado
    Controle.keyfile = opts.chave
    Controle.tls_control_required = False
    Controle.tls_data_required = False

autorizador = DummyAuthorizer()
autorizador.add_user(opts.usuario, opts.senha, opts.pasta, perm="elr")
Controle.authorizer = autorizador
Controle.passive_ports = None
Controle.banner = "servidor de testes"

servidor = FTPServer(("127.0.0.1", 0), Controle)
print("PORTA %d" % servidor.address[1], flush=True)
sys.stderr.flush()
servidor.serve_forever(handle_exit=False)
