// The voiding's justification and model checks and the situation key as typed, refused before
// any request is made.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/xml/dfe_util.h"

namespace zx::fiscal::cte {
namespace {

// Turns the outcome of f into text, so that a refusal and an acceptance are compared in the same
// way; "(nenhum erro)" stands for a call that threw nothing. Only std::exception and its
// descendants are caught.
std::string ErroDaInutilizacao(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

}  // namespace

TEST(CTeInutilizacaoChecagens, TheJustificationNeedsFifteenCharactersAfterTrimming) {
    TZxCTe cte;
    TCTeInutilizacao& inu = *cte.WebServices().Inutilizacao;
    // Fourteen letters between blanks make 20 characters, enough if counted before trimming, so
    // the refusal proves that the count comes after it.
    const std::string curta = "   " + std::string(14, 'J') + "   ";
    EXPECT_EQ(ErroDaInutilizacao([&] { inu.DefineJustificativa(curta); }),
              "A Justificativa para Inutilização de numeração do Conhecimento Eletronico deve ter "
              "no minimo 15 caracteres");
    // Blanks alone trim to nothing and get a message of their own.
    EXPECT_EQ(ErroDaInutilizacao([&] { inu.DefineJustificativa("   "); }),
              "Informar uma Justificativa para Inutilização de numeração do Conhecimento "
              "Eletronico");
    bool aceita = false;
    EXPECT_EQ(ErroDaInutilizacao(
                  [&] { aceita = inu.DefineJustificativa(" " + std::string(15, 'J') + " "); }),
              "(nenhum erro)");
    EXPECT_TRUE(aceita);
}

TEST(CTeInutilizacaoChecagens, AModelOtherThan57Or67IsRefusedByItsNumber) {
    TZxCTe cte;
    const std::string erro = ErroDaInutilizacao([&] {
        cte.WebServices().InutilizaNumeracao("11222333000181", "NUMERACAO PULADA POR FALHA", 2019,
                                             58, 1, 1, 2);
    });
    EXPECT_NE(erro.find("Modelo Inválido: 58"), std::string::npos) << erro;
}

TEST(CTeInutilizacaoChecagens, TheSituationKeyKeepsItsDigitsAndARefusalQuotesItAsTyped) {
    TZxCTe cte;
    TCTeConsulta& q = *cte.WebServices().Consulta;
    const std::string chave = MontaChaveAcesso(35, "11222333000181", 57, 1, 500, 1, 1000500,
                                               CodificaDataHora(2019, 5, 8, 9, 0, 0));
    ASSERT_TRUE(ValidaChaveAcesso(chave));
    std::string digitada;
    // Groups of four are joined by ". " and the last gets no separator: 44 digits become 64
    // characters ending in a digit, which the change of the last character below relies on.
    for (size_t i = 0; i < chave.size(); i += 4)
        digitada += chave.substr(i, 4) + (i + 4 < chave.size() ? ". " : "");
    q.DefineCTeChave(digitada);
    EXPECT_EQ(q.CTeChave(), chave);
    std::string errada = digitada;
    // A 9 becomes 0 and anything else becomes 9, so the check digit always differs from the right
    // one.
    errada.back() = errada.back() == '9' ? '0' : '9';
    EXPECT_EQ(ErroDaInutilizacao([&] { q.DefineCTeChave(errada); }),
              "Chave \"" + errada + "\" inválida.");
    // The refused key does not replace the one accepted before.
    EXPECT_EQ(q.CTeChave(), chave);
}

}  // namespace zx::fiscal::cte
