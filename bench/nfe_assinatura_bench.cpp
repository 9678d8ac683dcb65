// Signs NF-e of 2 and of 21 items with a 2048-bit key and compares the cost per document with
// the bare RSA signing cost of the same key, for the component's signer (one pass over the
// text) and for the general xmlsec1 signer; then the component's whole road (generate + sign).
// The floor beside them is RSA plus the SHA-1 of the signed element's bytes, which no signer
// can go below; the signing is divided by it round by round (target at 990 items: 1.15), and
// what lies beside the floor is timed apart: the pass that checks the text is in the form the
// system's writers give, alone and with the digest taken in it (as the signer takes it), and
// the copy of the text into the signed document.
// Every figure is processor time of this one thread, and the RSA base is measured in the same
// process, round by round beside what is divided by it, so load on the machine cannot inflate
// the ratio. A large text's check runs on another thread beside the digest and the RSA: the
// signing is also divided by the floor over the wall clock (what the caller waits) and over
// the whole process's processor time (what the machine spends).
//   nfe_assinatura_bench [documents per round, 400] [rounds, 5] [items, 2 and 21]
// (one count of items, or several joined by commas: 2,21,990)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/xml/assinatura.h"
#include "medidas.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/certificate.h"
#include "platform/crypto/xml_plain_document.h"
#include "platform/crypto/xml_signature.h"

using namespace zx::fiscal;

namespace {

// Milliseconds of thread processor time per call of `f` over n calls.
template <typename F>
double MsPorChamada(int n, F&& f) {
    const double t0 = bench::CpuThread();
    for (int i = 0; i < n; ++i)
        f(i);
    return (bench::CpuThread() - t0) * 1000 / n;
}

// The same over the wall clock and over the whole process's processor time: a signer that
// hands part of its work to another thread shows it in these, not in the thread's time.
struct TresTempos {
    double thread = 0, parede = 0, processo = 0;
};
template <typename F>
TresTempos TemposPorChamada(int n, F&& f) {
    const double t0 = bench::CpuThread(), p0 = bench::Parede(), c0 = bench::CpuProcesso();
    for (int i = 0; i < n; ++i)
        f(i);
    return {(bench::CpuThread() - t0) * 1000 / n, (bench::Parede() - p0) * 1000 / n,
            (bench::CpuProcesso() - c0) * 1000 / n};
}

struct Rodadas {
    std::vector<double> rsa, sha1, assinar, xmlsec, completo, razao, razaoPiso, razaoXmlsec,
        razaoCompleto, razaoPar, piso, razaoAssinarPiso, forma, formaDigest, copia, pisoParede,
        assinarParede, razaoParede, assinarProcesso, razaoProcesso;
};

void Mede(teste::ComponenteTeste& t, int itens, int documentos, int rodadas) {
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    std::vector<std::string> textos;
    for (int i = 0; i < documentos; ++i) {
        NotaFiscal& n = t.Nota([&](TNFe& nfe) {
            while (static_cast<int>(nfe.det.Count()) < itens)
                AdicionaItemExemplo(nfe);
            AtualizaTotaisExemplo(nfe);
            nfe.ide.nNF = i + 1;
        });
        textos.push_back(n.GeraXML());
    }
    std::vector<std::string> assinados;
    for (const std::string& x : textos) {
        const size_t de = x.find("<infNFe "), ate = x.find("</infNFe>") + 9;
        assinados.push_back(x.substr(de, ate - de));
    }
    TDFeSSL& ssl = t.nfe.ProvedorSSL();
    ssl.CarregaCertificado();
    const zx::crypto::Certificate& cert = ssl.Certificado();
    // The RSA base signs with its own copy of the key. OpenSSL renews a key's blinding every
    // 32 signatures at about half a signature's cost; with one key shared and two signatures
    // a document, the renewals would all fall on the same side of the ratio.
    const zx::crypto::Certificate base = zx::crypto::Certificate::fromPkcs12File(
        zx::crypto::teste::PastaCertificados() + "empresa.pfx", zx::crypto::teste::kSenha);
    std::vector<std::string> modelos;
    for (const std::string& x : textos)
        modelos.push_back(
            MontaTemplateAssinatura(ExtraiURI(x.substr(x.find("<infNFe "))), true, {}, dgstSHA1));
    const bool direto =
        zx::crypto::signEnvelopedDirect(textos[0], "NFe", "infNFe", "Id", modelos[0], cert)
            .has_value();
    NotaFiscal& nota = t.Nota([&](TNFe& nfe) {
        while (static_cast<int>(nfe.det.Count()) < itens)
            AdicionaItemExemplo(nfe);
        AtualizaTotaisExemplo(nfe);
    });

    Rodadas r;
    size_t bytes = 0;
    for (int k = 0; k < rodadas; ++k) {
        const TresTempos rsa3 = TemposPorChamada(
            documentos, [&](int i) { base.signSha1Base64("digest " + std::to_string(i)); });
        const TresTempos sha13 =
            TemposPorChamada(documentos, [&](int i) { zx::crypto::sha1(assinados[i]); });
        const TresTempos assinar3 = TemposPorChamada(
            documentos, [&](int i) { bytes += ssl.Assinar(textos[i], "NFe", "infNFe").size(); });
        const double rsa = rsa3.thread, sha1 = sha13.thread, assinar = assinar3.thread;
        // Beside the floor: the check of the written form, and the copy into the output.
        const double forma = MsPorChamada(documentos, [&](int i) {
            zx::crypto::plain::Written w;
            zx::crypto::plain::Document d(textos[i]);
            bytes += d.readWritten("NFe", "infNFe", w) ? 0 : 1;
        });
        const double formaDigest = MsPorChamada(documentos, [&](int i) {
            zx::crypto::plain::Written w;
            zx::crypto::plain::Document d(textos[i]);
            bytes += d.readWritten("NFe", "infNFe", w, true) ? 0 : 1;
        });
        const double copia = MsPorChamada(documentos, [&](int i) {
            std::string o;
            o.reserve(textos[i].size() + 3000);
            o.append(textos[i]);
            bytes += o.size() - textos[i].size();
        });
        const double xmlsec = MsPorChamada(documentos, [&](int i) {
            zx::crypto::signEnvelopedXmlsec(textos[i], "NFe", "infNFe", "Id", modelos[i], cert);
        });
        const double completo = MsPorChamada(documentos, [&](int i) {
            nota.NFe.ide.nNF = i + 1;
            nota.Assina();
        });
        // The whole road and the RSA base again, document by document in turn: a change of load
        // in the round weighs on both alike, and each pays for the caches the other left.
        double completoPar = 0, rsaPar = 0;
        for (int i = 0; i < documentos; ++i) {
            const double t0 = bench::CpuThread();
            base.signSha1Base64("digest " + std::to_string(i));
            const double t1 = bench::CpuThread();
            nota.NFe.ide.nNF = i + 1;
            nota.Assina();
            rsaPar += t1 - t0;
            completoPar += bench::CpuThread() - t1;
        }
        r.rsa.push_back(rsa);
        r.sha1.push_back(sha1);
        r.assinar.push_back(assinar);
        r.xmlsec.push_back(xmlsec);
        r.completo.push_back(completo);
        r.razao.push_back(assinar / rsa);
        r.razaoPiso.push_back((rsa + sha1) / rsa);
        r.piso.push_back(rsa + sha1);
        r.razaoAssinarPiso.push_back(assinar / (rsa + sha1));
        r.pisoParede.push_back(rsa3.parede + sha13.parede);
        r.assinarParede.push_back(assinar3.parede);
        r.razaoParede.push_back(assinar3.parede / (rsa3.parede + sha13.parede));
        r.assinarProcesso.push_back(assinar3.processo);
        r.razaoProcesso.push_back(assinar3.processo / (rsa3.processo + sha13.processo));
        r.forma.push_back(forma);
        r.formaDigest.push_back(formaDigest);
        r.copia.push_back(copia);
        r.razaoXmlsec.push_back(xmlsec / rsa);
        r.razaoCompleto.push_back(completo / rsa);
        r.razaoPar.push_back(completoPar / rsaPar);
    }
    std::printf("%d itens (%.1f KiB assinada), ms de processador por documento:\n", itens,
                bytes / 1024.0 / documentos / rodadas);
    std::printf("  RSA 2048 sozinho  : %s\n", bench::Texto(r.rsa).c_str());
    std::printf("  SHA-1 do assinado : %s\n", bench::Texto(r.sha1).c_str());
    std::printf("  assinatura (%s): %s\n", direto ? "passagem única" : "xmlsec1, forma não tratada",
                bench::Texto(r.assinar).c_str());
    std::printf("  piso (RSA+SHA-1)  : %s\n", bench::Texto(r.piso).c_str());
    std::printf("  assinatura / piso : %s%s\n", bench::Texto(r.razaoAssinarPiso, "%.2f").c_str(),
                itens >= 990 ? " (meta: até 1,15)" : "");
    std::printf("  o mesmo na parede : %s (assinatura %s, piso %s ms)\n",
                bench::Texto(r.razaoParede, "%.2f").c_str(), bench::Texto(r.assinarParede).c_str(),
                bench::Texto(r.pisoParede).c_str());
    std::printf("  todo o processo   : %s (assinatura %s ms, todas as threads)\n",
                bench::Texto(r.razaoProcesso, "%.2f").c_str(),
                bench::Texto(r.assinarProcesso).c_str());
    const zx::crypto::ChecksAside ao = zx::crypto::directSignatureChecksAside();
    std::printf(
        "  verificações ao lado: %llu, %llu assinaturas mantidas (noutra thread, durante o "
        "SHA-1 e o RSA)\n",
        static_cast<unsigned long long>(ao.started), static_cast<unsigned long long>(ao.kept));
    std::printf("  forma escrita     : %s (verificação, fora do piso)\n", bench::Texto(r.forma).c_str());
    std::printf("  forma + SHA-1     : %s (as duas numa passagem, como na assinatura)\n",
                bench::Texto(r.formaDigest).c_str());
    std::printf("  cópia do texto    : %s (fora do piso)\n", bench::Texto(r.copia).c_str());
    std::printf("  xmlsec1           : %s\n", bench::Texto(r.xmlsec).c_str());
    std::printf("  gerar + assinar   : %s\n", bench::Texto(r.completo).c_str());
    std::printf("  assinatura / RSA  : %s%s\n", bench::Texto(r.razao, "%.2f").c_str(),
                itens == 2 ? " (meta: até 1,4)" : "");
    std::printf("  piso / RSA        : %s\n", bench::Texto(r.razaoPiso, "%.2f").c_str());
    std::printf("  xmlsec1 / RSA     : %s\n", bench::Texto(r.razaoXmlsec, "%.2f").c_str());
    std::printf("  gerar+assinar/RSA : %s%s\n", bench::Texto(r.razaoCompleto, "%.2f").c_str(),
                itens == 2 ? " (meta: até 1,1)" : "");
    std::printf("  o mesmo, alternado: %s (documento a documento com o RSA)\n",
                bench::Texto(r.razaoPar, "%.2f").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int documentos = argc > 1 ? std::atoi(argv[1]) : 400;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
    bench::Reproduz(argc, argv);
    std::printf("%d documentos por rodada, %d rodadas; RSA, assinatura e xmlsec1 alternados\n",
                documentos, rodadas);
    teste::ComponenteTeste t;
    std::vector<int> itens;
    for (const char* p = argc > 3 ? argv[3] : ""; *p;) {
        char* fim = nullptr;
        const long n = std::strtol(p, &fim, 10);
        if (fim == p || n <= 0)
            break;
        itens.push_back(static_cast<int>(n));
        p = *fim == ',' ? fim + 1 : fim;
    }
    if (itens.empty())
        itens = {2, 21};
    for (int n : itens)
        Mede(t, n, documentos, rodadas);
    return 0;
}
