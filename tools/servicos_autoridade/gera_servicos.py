#!/usr/bin/env python3
"""Writes the services files the fiscal components read (ZxNFeServicos.ini, ZxCTeServicos.ini,
ZxMDFeServicos.ini) from the authority's published addresses laid out as tables:

    gera_servicos.py [PASTA_DAS_TABELAS PASTA_DE_SAIDA]

Without arguments it reads the repository's copy of the tables (authority/addresses) and writes
the files the build installs (src/fiscal/config/servicos).
The tables: addresses.tsv (document, authoriser, environment, service, version, method,
operation, url), authorisers.tsv (model, state, authoriser) and nfce-query.tsv (environment,
state, url). Each state's section holds its own addresses, or "Usar" naming its authoriser's
section; the keys are the components' service names, "_" and the version."""

import csv
import os
import sys

# The components' names for shared authorisers in section names.
SECAO_AUTORIZADOR = {"SVCAN": "SVC-AN", "SVCRS": "SVC-RS"}
# The components' service names where the tables name them otherwise.
SERVICO = {
    ("NFe", "RecepcaoEPEC"): "EventoEPEC",
    ("NFCe", "RecepcaoEPEC"): "EventoEPEC",
    ("NFCe", "CscNFCe"): "AdministrarCSCNFCe",
    ("CTe", "CteRecepcaoEvento"): "RecepcaoEvento",
    ("MDFe", "MDFeRecepcaoEvento"): "RecepcaoEvento",
    ("MDFe", "MDFeConsulta"): "MDFeConsultaProtocolo",
    ("MDFe", "MDFeDistribuicaoDFe"): "MDFeDistDFeInt",
}
MODELOS = {"55": "NFe", "65": "NFCe", "57": "CTe", "67": "CTeOS", "58": "MDFe"}
# CT-e OS services are published among the CT-e's.
ENDERECOS_DO_MODELO = {"CTeOS": "CTe"}
ARQUIVOS = {
    "ZxNFeServicos.ini": (["NFe", "NFCe"], "da NF-e e da NFC-e (leiaute 4.00)"),
    "ZxCTeServicos.ini": (["CTe", "CTeOS"], "do CT-e e do CT-e OS (leiaute 3.00)"),
    "ZxMDFeServicos.ini": (["MDFe"], "do MDF-e (leiaute 3.00)"),
}
# The MDF-e QR code's consultation page, published by the authoriser (RS) and not in the tables.
MDFE_QRCODE = "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode"


def tabela(pasta, nome):
    with open(os.path.join(pasta, nome), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def secao(modelo, autorizador, ambiente):
    return "%s_%s_%s" % (modelo, SECAO_AUTORIZADOR.get(autorizador, autorizador), ambiente)


def chave(documento, servico, versao):
    if servico == "NfeConsultaQR":
        return "URL-QRCode_%d.00" % (int(versao) // 100)
    if documento == "CTe" and servico == "QRCode":
        return "URL-QRCode"
    return "%s_%s" % (SERVICO.get((documento, servico), servico), versao)


def main(origem, destino):
    enderecos = {}
    for l in tabela(origem, "addresses.tsv"):
        chaves = enderecos.setdefault((l["document"], l["authoriser"], l["environment"]), {})
        k = chave(l["document"], l["service"], l["version"])
        if k in chaves and chaves[k] != l["url"]:
            sys.exit("dois endereços para %s em %s" % (k, l))
        chaves[k] = l["url"]
    consulta = {(l["state"], l["environment"]): l["url"] for l in tabela(origem, "nfce-query.tsv")}
    autorizadores = {}
    for l in tabela(origem, "authorisers.tsv"):
        autorizadores.setdefault(MODELOS[l["model"]], []).append((l["state"], l["authoriser"]))

    for arquivo, (modelos, descricao) in ARQUIVOS.items():
        linhas = [
            "; Endereços dos serviços %s, como os portais da autoridade os publicam." % descricao,
            "; Seção <modelo>_<estado ou autorizador>_<ambiente: P produção, H homologação>; a chave",
            "; Usar continua a busca na seção que nomeia. Chave <serviço>_<versão> = endereço.",
            "; Um arquivo com este nome na pasta do programa é o que o programa lê.",
        ]
        for modelo in modelos:
            documento = ENDERECOS_DO_MODELO.get(modelo, modelo)
            for estado, autorizador in sorted(autorizadores[modelo]):
                for ambiente in ("H", "P"):
                    proprias = {}
                    if modelo != "CTeOS":
                        proprias = dict(enderecos.get((documento, estado, ambiente), {}))
                    if modelo == "NFCe" and (estado, ambiente) in consulta:
                        proprias["URL-ConsultaNFCe"] = consulta[(estado, ambiente)]
                    if modelo == "NFCe":
                        # The QR code's page of any version asked below the published one.
                        for k in sorted(proprias):
                            if k.startswith("URL-QRCode_"):
                                proprias["URL-QRCode"] = proprias[k]
                    if modelo == "MDFe" and estado == autorizador:
                        proprias["URL-QRCode"] = MDFE_QRCODE
                    usar = None
                    if modelo == "CTeOS":
                        usar = secao("CTe", autorizador, ambiente)
                    elif autorizador != estado:
                        usar = secao(modelo, autorizador, ambiente)
                    elif not proprias:
                        sys.exit("%s %s %s sem endereços" % (modelo, estado, ambiente))
                    linhas.append("")
                    linhas.append("[%s]" % secao(modelo, estado, ambiente))
                    if usar:
                        linhas.append("Usar=" + usar)
                    for k in sorted(proprias, key=str.lower):
                        linhas.append("%s=%s" % (k, proprias[k]))
        with open(os.path.join(destino, arquivo), "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(linhas) + "\n")


if __name__ == "__main__":
    raiz = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    if len(sys.argv) == 1:
        main(os.path.join(raiz, "authority", "addresses"), os.path.join(raiz, "src", "fiscal", "config", "servicos"))
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
