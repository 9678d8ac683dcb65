#!/usr/bin/python3
"""SMTP server of the mail tests, on loopback: STARTTLS with the tests' certificate, AUTH with one
user, each message saved as a file, and every event as a JSON line in the log file.

Prints "PORTA n" once it listens. Modes: --sem-starttls (offers no STARTTLS, takes AUTH in the
clear so that a client that would send it is seen), --starttls-454 (offers STARTTLS, answers it
454 and takes AUTH in the clear), --login-opcional (takes mail without AUTH), --sem-auth (offers
no AUTH at all and needs none), --trava (accepts and never answers), --segura (answers each
message only once the test has released it). Every byte a client sends is logged as a "linha"
event with the TLS version it came under ("" in the clear)."""
import argparse
import asyncio
import json
import os
import ssl
import sys

import hashlib

if len(sys.argv) == 3 and sys.argv[1] == "--le":
    # Reads a saved message the way mail programs do and prints what the tests compare.
    import email
    from email import policy
    with open(sys.argv[2], "rb") as f:
        msg = email.message_from_binary_file(f, policy=policy.default)
    partes = []
    for parte in msg.walk():
        if parte.is_multipart():
            continue
        dados = parte.get_payload(decode=True) or b""
        partes.append({
            "tipo": parte.get_content_type(),
            "charset": parte.get_content_charset() or "",
            "arquivo": parte.get_filename() or "",
            "cid": parte.get("Content-ID", ""),
            "disposicao": parte.get_content_disposition() or "",
            "texto": parte.get_content() if parte.get_content_maintype() == "text" else "",
            "md5": hashlib.md5(dados).hexdigest(),
        })
    print(json.dumps({
        "assunto": str(msg["Subject"] or ""),
        "de": str(msg["From"] or ""),
        "para": str(msg["To"] or ""),
        "x_unsent": str(msg["X-Unsent"] or ""),
        "tipo": msg.get_content_type(),
        "defeitos": len(msg.defects),
        "partes": partes,
    }))
    sys.exit(0)

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword, syntax

args = argparse.ArgumentParser()
args.add_argument("--certificado")
args.add_argument("--chave")
args.add_argument("--usuario", default="")
args.add_argument("--senha", default="")
args.add_argument("--recusa", action="append", default=[])
args.add_argument("--pasta", required=True)
args.add_argument("--sem-starttls", action="store_true")
args.add_argument("--starttls-454", action="store_true")
args.add_argument("--login-opcional", action="store_true")
args.add_argument("--sem-auth", action="store_true")
args.add_argument("--trava", action="store_true")
args.add_argument("--segura", action="store_true")
opts = args.parse_args()

log_path = os.path.join(opts.pasta, "eventos.jsonl")
contador = {"conexao": 0, "mensagem": 0}


def registra(**evento):
    with open(log_path, "a", encoding="utf-8") as f:
        f.write(json.dumps(evento) + "\n")


def versao_tls(servidor):
    obj = servidor.transport.get_extra_info("ssl_object") if servidor.transport else None
    return obj.version() if obj else ""


def autentica(servidor, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login.decode() == opts.usuario
          and auth_data.password.decode() == opts.senha)
    registra(evento="auth", conexao=servidor.numero, tls=versao_tls(servidor), ok=ok)
    return AuthResult(success=ok, handled=False)


class Servidor(SMTP):
    def connection_made(self, transport):
        # STARTTLS calls this again for the same connection.
        if not hasattr(self, "numero"):
            contador["conexao"] += 1
            self.numero = contador["conexao"]
            registra(evento="conexao", conexao=self.numero)
        super().connection_made(transport)

    def data_received(self, data):
        # After STARTTLS this gets the bytes already deciphered, under the TLS version.
        registra(evento="linha", conexao=self.numero, tls=versao_tls(self),
                 dados=data.decode("latin-1"))
        super().data_received(data)

    @syntax("STARTTLS", when="tls_context")
    async def smtp_STARTTLS(self, arg):
        if opts.starttls_454:
            await self.push("454 4.7.0 TLS not available due to temporary reason")
            return
        await super().smtp_STARTTLS(arg)

    async def smtp_MAIL(self, arg):
        registra(evento="mail", conexao=self.numero, tls=versao_tls(self),
                 autenticado=bool(self.session.authenticated))
        return await super().smtp_MAIL(arg)


class Manipulador:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if opts.sem_auth:
            responses = [r for r in responses if not r.startswith("250-AUTH")]
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in opts.recusa:
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        contador["mensagem"] += 1
        if opts.segura:
            # Holds the answer until the test has released this many messages (file "liberadas").
            numero = contador["mensagem"]
            registra(evento="segurando", numero=numero)
            caminho = os.path.join(opts.pasta, "liberadas")
            while True:
                try:
                    with open(caminho, encoding="utf-8") as f:
                        if int(f.read().strip() or "0") >= numero:
                            break
                except (OSError, ValueError):
                    pass
                await asyncio.sleep(0.01)
        arquivo = os.path.join(opts.pasta, "mensagem_%d.eml" % contador["mensagem"])
        with open(arquivo, "wb") as f:
            f.write(envelope.original_content or envelope.content)
        registra(evento="mensagem", conexao=server.numero, tls=versao_tls(server),
                 autenticado=bool(session.authenticated), de=envelope.mail_from,
                 para=envelope.rcpt_tos, arquivo=arquivo)
        return "250 Message accepted"


async def principal():
    loop = asyncio.get_running_loop()
    if opts.trava:
        async def nada(reader, writer):
            await asyncio.sleep(3600)
        servidor = await asyncio.start_server(nada, "127.0.0.1", 0)
    else:
        contexto = None
        if not opts.sem_starttls:
            contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            contexto.load_cert_chain(opts.certificado, opts.chave)
        # A server whose STARTTLS fails still takes the login in the clear, to catch a client
        # that would send it.
        exige_tls = contexto is not None and not opts.starttls_454
        manipulador = Manipulador()
        servidor = await loop.create_server(
            lambda: Servidor(manipulador, tls_context=contexto,
                             require_starttls=exige_tls,
                             auth_require_tls=exige_tls,
                             authenticator=autentica,
                             auth_required=not (opts.login_opcional or opts.sem_auth),
                             hostname="teste.local"),
            "127.0.0.1", 0)
    porta = servidor.sockets[0].getsockname()[1]
    print("PORTA %d" % porta, flush=True)
    await asyncio.Event().wait()


asyncio.run(principal())
