// A document written again and again (as a program that runs all day does) costs the same
// at the last time as at the tenth, and the objects hold no more memory. Costs are counted,
// not timed: heap allocations and bytes of each call, the tag paths the writers keep, and the
// bytes the allocator holds. Its own program, since it counts every operator new.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"

namespace {

bool contando = false;
size_t alocacoes = 0;
size_t bytesAlocados = 0;

}  // namespace

void* operator new(std::size_t n) {
    if (contando) {
        ++alocacoes;
        bytesAlocados += n;
    }
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zx::fiscal {
namespace {

struct Custo {
    size_t alocacoes = 0;
    size_t bytes = 0;
    size_t caminhos = 0;  // bytes of every tag path the document's writers keep
    size_t retido = 0;    // bytes the allocator holds after the call
};

template <typename F>
Custo Mede(F&& chamada, const std::function<size_t()>& caminhos) {
    alocacoes = bytesAlocados = 0;
    contando = true;
    chamada();
    contando = false;
    return {alocacoes, bytesAlocados, caminhos(), mallinfo2().uordblks};
}

// Runs `chamada` 5,000 times and compares the tenth call with the last one.
template <typename F>
void ComparaDecimaComUltima(F&& chamada, const std::function<size_t()>& caminhos) {
    constexpr int kVezes = 5000;
    Custo decima, ultima;
    for (int i = 1; i <= kVezes; ++i) {
        Custo c = Mede(chamada, caminhos);
        ASSERT_EQ(c.caminhos, 0u) << "tag path left open after call " << i;
        if (i == 10)
            decima = c;
        if (i == kVezes)
            ultima = c;
    }
    EXPECT_LE(ultima.alocacoes * 10, decima.alocacoes * 12);
    EXPECT_LE(ultima.bytes * 10, decima.bytes * 12);
    // Flat: what a call leaves behind does not pile up (a few pages of allocator slack).
    EXPECT_LE(ultima.retido, decima.retido + 64 * 1024)
        << "held " << decima.retido << " bytes at the tenth call";
}

TEST(RegeneracaoNFe, RegeneratingAndReSigningFiveThousandTimesCostsWhatTheTenthCost) {
    teste::ComponenteTeste t;
    t.nfe.Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& n = t.Nota();
    n.Assina();
    const std::string regenerado = n.GeraXML();
    ASSERT_NE(regenerado.find("<SignatureValue>"), std::string::npos);
    int volta = 0;
    ComparaDecimaComUltima(
        [&] {
            // Re-signed now and then, between the calls compared.
            if (++volta % 100 == 50)
                n.Assina();
            EXPECT_TRUE(n.GeraXML() == regenerado) << "call " << volta;
        },
        [&] {
            return n.NFe.signature.Gerador.CaminhoDeTags.size() +
                   n.EscritorNFe.Gerador.CaminhoDeTags.size();
        });
}

TEST(RegeneracaoNFe, WritingOneDocumentWithItsSignatureFiveThousandTimesCostsTheSame) {
    auto nfe = NFeExemplo(21);
    TNFeW w(*nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    const std::string primeiro = w.Gerador.ArquivoFormatoXML;
    ComparaDecimaComUltima(
        [&] {
            w.MontaXML();
            EXPECT_TRUE(w.Gerador.ArquivoFormatoXML == primeiro);
        },
        [&] { return nfe->signature.Gerador.CaminhoDeTags.size() + w.Gerador.CaminhoDeTags.size(); });
}

// Whether a loaded text counts as signed is decided by a signature element in any letter case.
TEST(RegeneracaoNFe, ATextCountsAsSignedByItsSignatureElementInAnyCase) {
    teste::ComponenteTeste t;
    NotaFiscal& n = t.Nota();
    const std::string xml = n.GeraXML();
    ASSERT_EQ(xml.find("<Signature"), std::string::npos);
    n.DefineXMLGerado(xml);
    EXPECT_TRUE(n.XMLAssinado.empty());
    const size_t fim = xml.rfind("</NFe>");
    for (const char* elemento : {"<Signature/>", "<SIGNATURE/>", "<signature xmlns=\"x\"/>"}) {
        std::string assinado = xml;
        assinado.insert(fim, elemento);
        n.DefineXMLGerado(assinado);
        EXPECT_FALSE(n.XMLAssinado.empty()) << elemento;
    }
    // Ends of text that only begin the name.
    for (const char* texto : {"<Signatur", "<", "<signatur"}) {
        n.DefineXMLGerado(texto);
        EXPECT_TRUE(n.XMLAssinado.empty()) << texto;
    }
}

}  // namespace
}  // namespace zx::fiscal
