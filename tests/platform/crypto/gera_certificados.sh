#!/bin/bash
# Makes the test certificates in the folder given: a test CA, a company certificate carrying its
# CNPJ (ICP-Brasil otherName and common name) as modern and legacy PFX files, an expired one,
# one not yet valid, one of another CNPJ root and a damaged PFX; the trust folder confiaveis/
# holding the test CA; and two forgers' certificates carrying the company's CNPJ: one issued by
# an unknown authority (intruso.pfx) and one self-signed (autoassinado.pfx).
# Password of every PFX: "senha123".
set -euo pipefail
dir=$1
mkdir -p "$dir/ca/novos"
cd "$dir"
: > ca/index.txt
echo 1000 > ca/serial
cat > ca.cnf <<'CNF'
[ca]
default_ca = teste
[teste]
dir = ./ca
database = $dir/index.txt
serial = $dir/serial
new_certs_dir = $dir/novos
certificate = ./ca.pem
private_key = ./ca.key
default_md = sha256
policy = livre
unique_subject = no
copy_extensions = none
[livre]
commonName = supplied
organizationName = optional
countryName = optional
[empresa]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, nonRepudiation, keyEncipherment
subjectAltName = otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181
[outra]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, nonRepudiation, keyEncipherment
subjectAltName = otherName:2.16.76.1.3.3;OCTETSTRING:11444777000161
[simples]
basicConstraints = CA:FALSE
keyUsage = digitalSignature, nonRepudiation, keyEncipherment
CNF

q() { "$@" > /dev/null 2>&1 || { echo "falhou: $*" >&2; "$@"; }; }

q openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
    -subj "/C=BR/O=Zentorix Testes/CN=AC Zentorix Teste"

emite() {  # name, subject, section, extra ca options...
    local nome=$1 subj=$2 secao=$3
    shift 3
    q openssl req -newkey rsa:2048 -nodes -keyout "$nome.key" -out "$nome.csr" -subj "$subj"
    q openssl ca -batch -config ca.cnf -extensions "$secao" -in "$nome.csr" -out "$nome.pem" \
        -notext "$@"
    q openssl pkcs12 -export -inkey "$nome.key" -in "$nome.pem" -certfile ca.pem \
        -out "$nome.pfx" -passout pass:senha123
}

emite empresa "/C=BR/O=Empresa Teste/CN=EMPRESA TESTE LTDA:11222333000181" empresa -days 365
emite outra "/C=BR/O=Outra/CN=OUTRA EMPRESA SA" outra -days 365
emite vencido "/C=BR/O=Empresa Teste/CN=EMPRESA TESTE LTDA:11222333000181" simples \
    -startdate 20200101000000Z -enddate 20210101000000Z
# Not yet valid whatever the day the tests run: from 1 January thirty years on, at noon (UTC), so
# the day reads the same in every time zone.
ano_futuro=$(($(date -u +%Y) + 30))
emite futuro "/C=BR/O=Empresa Teste/CN=EMPRESA TESTE LTDA:11222333000181" simples \
    -startdate "${ano_futuro}0101120000Z" -enddate "$((ano_futuro + 1))0101120000Z"
q openssl pkcs12 -export -legacy -inkey empresa.key -in empresa.pem -certfile ca.pem \
    -out empresa_legado.pfx -passout pass:senha123
# A PFX cut short, as by an interrupted copy.
head -c 1000 empresa.pfx > corrompido.pfx

mkdir -p confiaveis
cp ca.pem confiaveis/ca.pem
# An authority nobody trusts, issuing for the company's CNPJ as a forger would.
mkdir -p intrusa/novos
: > intrusa/index.txt
echo 2000 > intrusa/serial
sed -e 's|^dir = ./ca|dir = ./intrusa|' -e 's|^certificate = ./ca.pem|certificate = ./intrusa.pem|' \
    -e 's|^private_key = ./ca.key|private_key = ./intrusa.key|' ca.cnf > intrusa.cnf
q openssl req -x509 -newkey rsa:2048 -nodes -keyout intrusa.key -out intrusa.pem -days 3650 \
    -subj "/C=BR/O=Zentorix Testes/CN=AC Zentorix Teste"
q openssl req -newkey rsa:2048 -nodes -keyout intruso.key -out intruso.csr \
    -subj "/C=BR/O=Empresa Teste/CN=EMPRESA TESTE LTDA:11222333000181"
q openssl ca -batch -config intrusa.cnf -extensions empresa -in intruso.csr -out intruso.pem \
    -notext -days 365
q openssl pkcs12 -export -inkey intruso.key -in intruso.pem -certfile intrusa.pem \
    -out intruso.pfx -passout pass:senha123
q openssl req -x509 -newkey rsa:2048 -nodes -keyout autoassinado.key -out autoassinado.pem \
    -days 365 -subj "/C=BR/O=Empresa Teste/CN=EMPRESA TESTE LTDA:11222333000181" \
    -addext "basicConstraints=CA:FALSE" \
    -addext "subjectAltName=otherName:2.16.76.1.3.3;OCTETSTRING:11222333000181"
q openssl pkcs12 -export -inkey autoassinado.key -in autoassinado.pem \
    -out autoassinado.pfx -passout pass:senha123
