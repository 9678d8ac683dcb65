// The walk that names what a reader does not take, on small documents: which element is named
// (the outermost one holding nothing taken, a leaf inside a group that is taken), once each, in
// document order, names without case as the reader compares them, and groups taken whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/elementos_lidos.h"
#include "fiscal/xml/leitor.h"

namespace zx::fiscal {
namespace {

std::vector<std::string> NaoLidosDe(const ElementosLidos& lidos, const std::string& xml) {
    TLeitor l;
    l.AtribuiArquivo(xml);
    l.ValidaEstrutura();
    return lidos.NaoLidos(l);
}

TEST(ElementosLidos, NamesTheOutermostElementNotTakenOnceEachInDocumentOrder) {
    const ElementosLidos lidos(R"(
        doc{
            cab{num data pessoa{nome doc}}
            item{cod valor imposto{base aliq}}
            Assinatura{*}})");
    struct Caso {
        const char* nome;
        std::string xml;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"tudo lido, invólucros passados e um campo vazio",
         "<doc><cab><num>1</num><data/><pessoa><dados><nome>A</nome></dados></pessoa></cab>"
         "<item><cod>1</cod><valor>2</valor><imposto><ICMS00><base>1</base></ICMS00></imposto></item>"
         "<Assinatura><qualquer><coisa/></qualquer></Assinatura></doc>",
         {}},
        {"uma folha dentro de um grupo lido, em dois itens",
         "<doc><item><cod>1</cod><extra>x</extra></item><item><cod>2</cod><extra>y</extra></item></doc>",
         {"<extra>"}},
        {"um grupo desconhecido é nomeado por si, não pelos filhos",
         "<doc><cab><num>1</num></cab><novo><a>1</a><b><c>2</c></b></novo><outro/></doc>",
         {"<novo>", "<outro>"}},
        {"um invólucro desconhecido com algo lido nomeia só o que não foi",
         "<doc><item><grupo><cod>1</cod><sobra>2</sobra></grupo></item></doc>",
         {"<sobra>"}},
        {"nomes sem caixa, como o leitor os compara; um grupo da reforma com suas palavras",
         "<doc><CAB><NUM>1</NUM></CAB><item><imposto><IBSCBS><vBC>1</vBC></IBSCBS></imposto></item></doc>",
         {"<IBSCBS> (IBS e CBS da reforma tributária)"}},
        {"um campo com filhos é lido inteiro",
         "<doc><cab><num><parte>1</parte></num></cab></doc>",
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(NaoLidosDe(lidos, c.xml), c.esperado);
    }
}

TEST(ElementosLidos, ADescriptionWithUnbalancedBracesIsRefused) {
    EXPECT_THROW(ElementosLidos("doc{cab{num}"), EZxDFeException);
    EXPECT_THROW(ElementosLidos("doc{cab}}"), EZxDFeException);
}

}  // namespace
}  // namespace zx::fiscal
