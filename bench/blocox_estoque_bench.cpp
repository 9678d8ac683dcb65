// A Bloco X stock document of many products built, signed with the test company's certificate
// and zipped for sending, as a shop's month-end report goes out; milliseconds of processor time
// of the whole road against its target, with each step's share.
//   blocox_estoque_bench [products, 50000] [rounds, 5]
// Needs ZX_SOURCE_DIR (the checkout) to make the test certificates.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fiscal/xml/assinatura.h"
#include "medidas.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/crypto/xml_signature.h"
#include "pos/blocox/blocox_componente.h"
#include "pos/blocox/blocox_zip.h"

using namespace zx::pos::blocox;

namespace {

// Fills a stock document with made-up products once, then takes it through three steps in every
// round: the XML is generated, signed and zipped into Base64. Each step reads what the one before
// it left, XMLOriginal for the signature and XMLAssinado for the zip, so their order is fixed. The
// certificate is loaded before the rounds and is in none of the times. After them, one more
// signature shows which signing path the document takes.
void PreencheEstoque(TZxBlocoX& bx, int produtos) {
    bx.Configuracoes().VersaoER = erv0205;
    bx.Estabelecimento.Ie = "251234567";
    bx.PafECF.NumeroCredenciamento = "ABC1234567";
    TZxBlocoX_Estoque& e = bx.Estoque;
    e.DataReferencia = zx::fiscal::CodificaData(2026, 11, 30);
    e.Produtos.Clear();
    for (int i = 0; i < produtos; ++i) {
        TZxBlocoX_Produto& p = e.Produtos.Add();
        p.Descricao = "PRODUTO DE TESTE NUMERO " + std::to_string(i + 1);
        p.Codigo.Tipo = tpcGTIN;
        p.Codigo.CodigoGTIN = std::to_string(7890000000000LL + i);
        p.Codigo.CodigoCEST = "1700100";
        p.Codigo.CodigoNCMSH = "10063021";
        p.Codigo.CodigoProprio = std::to_string(i + 1);
        // Gives a mix of signs and sizes: product 7 gets -1 x 7 x 1.25 = -8.75, product 8 gets 10,
        // and multiples of 113 get zero.
        p.Quantidade = (i % 7 == 0 ? -1 : 1) * (i % 113) * 1.25;
        p.QuantidadeTotalAquisicao = i % 50;
        p.Unidade = "UN";
        p.ValorUnitario = 1 + (i % 997) * 0.37;
        p.ValorTotalAquisicao = p.ValorUnitario * p.QuantidadeTotalAquisicao;
        // Tax status and rate go together: every third product is exempt with rate 0, the others
        // are taxed at 17.
        p.SituacaoTributaria = i % 3 ? stTributadoICMS : stIsento;
        p.Aliquota = i % 3 ? 17 : 0;
        p.Ippt = i % 2 ? ipProprio : ipTerceiros;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int produtos = argc > 1 ? std::atoi(argv[1]) : 50000;
    // At least three rounds are run, so asking for 1 still gives 3.
    const int rodadas = std::max(3, argc > 2 ? std::atoi(argv[2]) : 5);
    bench::Reproduz(argc, argv);

    TZxBlocoX bx;
    bx.Configuracoes().Certificados().DefineArquivoPFX(zx::crypto::teste::PastaCertificados() +
                                                       "empresa.pfx");
    bx.Configuracoes().Certificados().DefineSenha(zx::crypto::teste::kSenha);
    PreencheEstoque(bx, produtos);
    // Needs the file and password set above. Loading here keeps its cost out of the first round.
    bx.ProvedorSSL().CarregaCertificado();

    std::vector<double> total, gera, assina, zipa;
    size_t documento = 0, zipado = 0;
    for (int k = 0; k < rodadas; ++k) {
        const double t0 = bench::CpuProcesso();
        bx.Estoque.GerarXML(false);
        const double t1 = bench::CpuProcesso();
        bx.Estoque.XMLAssinado = bx.AssinaMensagem(bx.Estoque.XMLOriginal, "Estoque");
        const double t2 = bench::CpuProcesso();
        const std::string base64 = ZiparXML(bx.Estoque.XMLAssinado, "Enviar.xml");
        const double t3 = bench::CpuProcesso();
        // The sizes are taken after the last clock reading. Each round overwrites them, so the
        // last one is reported.
        documento = bx.Estoque.XMLAssinado.size();
        zipado = base64.size();
        gera.push_back((t1 - t0) * 1000);
        assina.push_back((t2 - t1) * 1000);
        zipa.push_back((t3 - t2) * 1000);
        total.push_back((t3 - t0) * 1000);
    }
    // Tries the direct signature on the same XML just to see whether it yields a result. The
    // signature is dropped and the attempt is not timed.
    const bool direto = zx::crypto::signEnvelopedDirect(
                            bx.Estoque.XMLOriginal, "Estoque", "Mensagem", "Id",
                            zx::fiscal::MontaTemplateAssinatura({}, true, {}, zx::fiscal::dgstSHA1),
                            bx.ProvedorSSL().Certificado())
                            .has_value();
    std::printf("assinatura: %s\n", direto ? "passagem única" : "xmlsec1");
    std::printf("%d produtos: documento assinado %.1f MiB, ZIP em Base64 %.1f MiB\n", produtos,
                documento / 1048576.0, zipado / 1048576.0);
    std::printf("  gerar   ms: %s\n", bench::Texto(gera, "%.0f").c_str());
    std::printf("  assinar ms: %s\n", bench::Texto(assina, "%.0f").c_str());
    std::printf("  zipar   ms: %s\n", bench::Texto(zipa, "%.0f").c_str());
    std::printf("  total   ms: %s (alvo 3000)\n", bench::Texto(total, "%.0f").c_str());
    // The verdict goes by the median of the whole road in milliseconds. It is printed and does not
    // change the exit code.
    const bench::Resumo r = bench::Resume(total);
    std::printf("meta de 3 s por documento (mediana): %s\n",
                r.mediana <= 3000 ? "atingida" : "NÃO atingida");
    return 0;
}
