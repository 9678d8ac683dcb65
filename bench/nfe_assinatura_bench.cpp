// Signs 10,000 NF-e of 2 items and 10,000 of 21 items with a 2048-bit key and compares the
// cost per document with the bare RSA signing cost of the same key and of `openssl speed`, for
// the component's signer (one pass over the text) and for the general xmlsec1 signer.
// One thread, so every figure is per core.
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/dfe_ssl.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/xml/assinatura.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_signature.h"

using namespace zx::fiscal;
using Relogio = std::chrono::steady_clock;

static double Ms(Relogio::time_point inicio, int n) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count() / n;
}

struct Medida {
    double assinar = 0;
    double xmlsec = 0;
};

// Signing of the generated text alone (the component's signer and xmlsec1's), and the
// component's whole road (generate + sign).
static Medida Mede(teste::ComponenteTeste& t, int itens, int documentos) {
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    std::vector<std::string> textos;
    textos.reserve(documentos);
    for (int i = 0; i < documentos; ++i) {
        NotaFiscal& n = t.Nota([&](TNFe& nfe) {
            while (static_cast<int>(nfe.det.Count()) < itens)
                AdicionaItemExemplo(nfe);
            AtualizaTotaisExemplo(nfe);
            nfe.ide.nNF = i + 1;
        });
        textos.push_back(n.GeraXML());
    }
    TDFeSSL& ssl = t.nfe.ProvedorSSL();
    ssl.CarregaCertificado();
    Medida m;
    size_t bytes = 0;
    auto inicio = Relogio::now();
    for (const std::string& x : textos)
        bytes += ssl.Assinar(x, "NFe", "infNFe").size();
    m.assinar = Ms(inicio, documentos);

    std::vector<std::string> modelos;
    for (const std::string& x : textos)
        modelos.push_back(
            MontaTemplateAssinatura(ExtraiURI(x.substr(x.find("<infNFe "))), true, {}, dgstSHA1));
    bool direto = zx::crypto::signEnvelopedDirect(textos[0], "NFe", "infNFe", "Id", modelos[0],
                                                  ssl.Certificado())
                      .has_value();
    inicio = Relogio::now();
    for (size_t i = 0; i < textos.size(); ++i)
        zx::crypto::signEnvelopedXmlsec(textos[i], "NFe", "infNFe", "Id", modelos[i],
                                        ssl.Certificado());
    m.xmlsec = Ms(inicio, documentos);

    NotaFiscal& n = t.Nota([&](TNFe& nfe) {
        while (static_cast<int>(nfe.det.Count()) < itens)
            AdicionaItemExemplo(nfe);
        AtualizaTotaisExemplo(nfe);
    });
    inicio = Relogio::now();
    for (int i = 0; i < documentos; ++i) {
        n.NFe.ide.nNF = i + 1;
        n.Assina();
    }
    double completo = Ms(inicio, documentos);
    std::printf(
        "%2d itens (%.1f KiB assinada): assinatura %.3f ms/doc (%s), xmlsec1 %.3f ms/doc, "
        "gerar+assinar %.3f ms/doc\n",
        itens, bytes / 1024.0 / documentos, m.assinar,
        direto ? "passagem única" : "xmlsec1, forma não tratada", m.xmlsec, completo);
    return m;
}

static double OpensslSpeedMs() {
    FILE* p = popen("openssl speed -seconds 3 rsa2048 2>/dev/null", "r");
    if (!p)
        return 0;
    char linha[512];
    double ms = 0;
    while (fgets(linha, sizeof linha, p)) {
        double s = 0, v = 0, sps = 0, vps = 0;
        if (std::sscanf(linha, "rsa 2048 bits %lfs %lfs %lf %lf", &s, &v, &sps, &vps) == 4)
            ms = s * 1000;
    }
    pclose(p);
    return ms;
}

int main() {
    const int documentos = 10000;
    teste::ComponenteTeste t;
    const zx::crypto::Certificate& cert = t.nfe.ProvedorSSL().Certificado();
    auto inicio = Relogio::now();
    for (int i = 0; i < documentos; ++i)
        cert.signSha1Base64("digest " + std::to_string(i));
    double rsa = Ms(inicio, documentos);
    double speed = OpensslSpeedMs();
    std::printf("RSA 2048 sozinho: %.3f ms/assinatura (openssl speed rsa2048: %.3f ms, %.0f/s)\n",
                rsa, speed, speed > 0 ? 1000 / speed : 0);
    Medida dois = Mede(t, 2, documentos);
    Medida vinteUm = Mede(t, 21, documentos);
    double base = speed > 0 ? speed : rsa;
    std::printf("2 itens / RSA: %.2f vezes (meta: até 1,4; xmlsec1: %.2f)\n", dois.assinar / base,
                dois.xmlsec / base);
    std::printf("21 itens / RSA: %.2f vezes (xmlsec1: %.2f)\n", vinteUm.assinar / base,
                vinteUm.xmlsec / base);
    return 0;
}
