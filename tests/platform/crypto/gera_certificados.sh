#!/bin/bash
# Makes the test certificates in the folder given: a test CA, a company certificate carrying its
# CNPJ (ICP-Brasil otherName and common name) as modern and legacy PFX files, an expired one,
# one not yet valid, one of another CNPJ root and a damaged PFX. Password of every PFX: "senha123".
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
emite futuro "/C=BR/O=Empresa Teste/CN=EMPRESA TESTE LTDA:11222333000181" simples \
    -startdate 20900101000000Z -enddate 20910101000000Z
q openssl pkcs12 -export -legacy -inkey empresa.key -in empresa.pem -certfile ca.pem \
    -out empresa_legado.pfx -passout pass:senha123
# A PFX cut short, as by an interrupted copy.
head -c 1000 empresa.pfx > corrompido.pfx
