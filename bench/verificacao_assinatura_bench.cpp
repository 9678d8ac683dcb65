// Verifies the signature of an NF-e of 21 items (and of 2, for scale): the crypto check alone
// and the fiscal one that also matches the certificate to the issuer, both with the issuer's
// certificate already read for an earlier document, and the fiscal one with a certificate new
// to each check (its text broken at another place each time, more than the checker keeps).
// Processor time of this thread per document, several rounds. Target: at most 0.5 ms for 21
// items.
//   verificacao_assinatura_bench [documents per round, 400] [rounds, 5]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/xml/assinatura.h"
#include "medidas.h"
#include "platform/crypto/xml_verification.h"

using namespace zx::fiscal;

namespace {

void Mede(teste::ComponenteTeste& t, int itens, int documentos, int rodadas) {
    NotaFiscal& n = t.Nota([&](TNFe& nfe) {
        while (static_cast<int>(nfe.det.Count()) < itens)
            AdicionaItemExemplo(nfe);
        AtualizaTotaisExemplo(nfe);
    });
    n.Assina();
    const std::string xml = n.XMLAssinado;
    if (!VerificaAssinaturaDFe(xml).Verificada()) {
        std::fprintf(stderr, "a NF-e de exemplo não verificou\n");
        std::exit(1);
    }
    // The same certificate written with a line break at another place: another text to read.
    std::vector<std::string> novos;
    const size_t inicio = xml.find("<X509Certificate>") + 17;
    for (size_t k = 0; k < 16; ++k) {
        std::string v = xml;
        v.insert(inicio + 64 * (k + 1), "\n");
        novos.push_back(std::move(v));
    }
    std::vector<double> cripto, fiscal, novo;
    int verificadas = 0;
    for (int k = 0; k < rodadas; ++k) {
        double t0 = bench::CpuThread();
        for (int i = 0; i < documentos; ++i)
            verificadas += zx::crypto::verifyEnveloped(xml, "NFe", "infNFe").verified();
        cripto.push_back((bench::CpuThread() - t0) * 1000 / documentos);
        t0 = bench::CpuThread();
        for (int i = 0; i < documentos; ++i)
            verificadas += VerificaAssinaturaDFe(xml).Verificada();
        fiscal.push_back((bench::CpuThread() - t0) * 1000 / documentos);
        t0 = bench::CpuThread();
        for (int i = 0; i < documentos; ++i)
            verificadas += VerificaAssinaturaDFe(novos[i % novos.size()]).Verificada();
        novo.push_back((bench::CpuThread() - t0) * 1000 / documentos);
    }
    std::printf("%d itens (%.1f KiB), ms de processador por documento (%d verificadas):\n", itens,
                xml.size() / 1024.0, verificadas);
    std::printf("  assinatura (C14N, digest, RSA): %s\n", bench::Texto(cripto).c_str());
    std::printf("  com o emitente                : %s%s\n", bench::Texto(fiscal).c_str(),
                itens == 21 ? " (meta: até 0,5)" : "");
    std::printf("  com o emitente, certificado novo: %s\n", bench::Texto(novo).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int documentos = argc > 1 ? std::atoi(argv[1]) : 400;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
    bench::Reproduz(argc, argv);
    std::printf("%d documentos por rodada, %d rodadas\n", documentos, rodadas);
    teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    Mede(t, 2, documentos, rodadas);
    Mede(t, 21, documentos, rodadas);
    return 0;
}
