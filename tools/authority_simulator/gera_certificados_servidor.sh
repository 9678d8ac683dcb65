#!/bin/bash
# Makes the simulator's TLS files in the folder given: its own authority (ac_simulador.pem, the
# file clients trust), a server certificate for 127.0.0.1 and localhost issued by it, and a
# self-signed server certificate (intruso) that no client trusts.
set -euo pipefail
dir=$1
mkdir -p "$dir"
cd "$dir"
q() { "$@" > /dev/null 2>&1 || { echo "falhou: $*" >&2; "$@"; }; }

q openssl req -x509 -newkey rsa:2048 -nodes -keyout ac_simulador.key -out ac_simulador.pem \
    -days 3650 -subj "/C=BR/O=Simulador SEFAZ/CN=AC Simulador SEFAZ"
cat > servidor.ext <<'EXT'
basicConstraints = CA:FALSE
keyUsage = digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
EXT
q openssl req -newkey rsa:2048 -nodes -keyout servidor.key -out servidor.csr \
    -subj "/C=BR/O=Simulador SEFAZ/CN=127.0.0.1"
q openssl x509 -req -in servidor.csr -CA ac_simulador.pem -CAkey ac_simulador.key \
    -CAcreateserial -out servidor.pem -days 365 -extfile servidor.ext
q openssl req -x509 -newkey rsa:2048 -nodes -keyout intruso.key -out intruso.pem -days 365 \
    -subj "/C=BR/O=Intruso/CN=127.0.0.1" -addext "subjectAltName = IP:127.0.0.1"
