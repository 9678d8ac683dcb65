// The warranty repair, run from the support window's menu, on the ways a year is typed: glued to
// its number or in a sentence it becomes twelve months, while a year hidden inside another word
// ("danos", "anotado") never turns a warranty in days into one of twelve months.

#include "admin/suporte_reparos_teste.h"

#include <string>

namespace zx::test {
namespace suporte_garantia_palavras {

const char* const kGarantia = "Converteracaracteristicagarantiadediasparameses1";

class SuporteGarantiaPalavrasTest : public SuporteProdutoReparoTest {
protected:
    void garantia(int produto, const char* texto) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, INATIVO) VALUES (1, " +
                std::to_string(produto) + ", '1', '1', 'PRODUTO', '1')");
        executa("INSERT INTO CAD_IT_PRODUTO_ESPECIF_TECNICA (EMPRESA, PRODUTO, SEQ, "
                "ESPECIFICACAO_TECNICA, DESCRICAO) VALUES (1, " +
                std::to_string(produto) + ", 1, 'Garantia', '" + texto + "')");
    }
    QString texto(int produto) {
        return linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_IT_PRODUTO_ESPECIF_TECNICA WHERE "
                                    "EMPRESA = 1 AND PRODUTO = %1 AND SEQ = 1")
                         .arg(produto))
            .value(0);
    }
};

TEST_F(SuporteGarantiaPalavrasTest, AYearGluedToItsNumberIsAYearAndOneInsideAWordIsNot) {
    struct Caso {
        const char* antes;
        const char* depois;
    };
    static const Caso casos[] = {
        {"1ano", "12 Meses"},
        {"2anos de garantia", "12 Meses"},
        {"garantia de 1 ano", "12 Meses"},
        {"(ano)", "12 Meses"},
        {"90 dias, não cobre danos", "3 Meses"},
        {"30 dias anotados na nota", "1 Meses"},
        {"12 meses", "12 meses"},
    };
    int produto = 1;
    for (const Caso& c : casos) {
        garantia(produto++, c.antes);
    }

    executaEntrada(kGarantia, {true});

    EXPECT_EQ(mensagens().value(1), QStringLiteral("Atenção: Atualização Concluída com sucesso."));
    produto = 1;
    for (const Caso& c : casos) {
        EXPECT_EQ(texto(produto++), QString::fromUtf8(c.depois)) << c.antes;
    }
}

}  // namespace suporte_garantia_palavras
}  // namespace zx::test
