// The occurrence listing of a receivable instalment, as the template database carries it.

#include "support/janela_teste.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// The database a fresh installation leaves (the template every window test starts from).
class OcorrenciasReceberTest : public JanelaTest {
protected:
    // Forwards to the base class's executa, so the cases below hand over plain literals as they
    // stand.
    void sql(const char* comando) { executa(comando); }
    // Hides the base class's linhas inside this fixture, which is why the call below names
    // JanelaTest. Unqualified, it would find only this overload, which does not accept a QString.
    QStringList linhas(const char* consulta) {
        return JanelaTest::linhas(QString::fromUtf8(consulta));
    }
};

TEST_F(OcorrenciasReceberTest, SelectListsTheInstalmentsOccurrencesInOrderWithTheirDescription) {
    // The two descriptions, numbers 3 and 4, go in first because the occurrence rows refer to them
    // through OCORRENCIA_TITULO. Of the five occurrences, two share the whole key asked for below
    // (company 1, NF, NF, customer 12, number 5, series A1, instalment 2). The other three each
    // differ in one part of it and carry the value 9, so a filter that misses that part shows up
    // as an extra row with a 9.
    for (const char* c : {
             "INSERT INTO CAD_OCORRENCIA_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, "
             "'PROMESSA DE PAGAMENTO')",
             "INSERT INTO CAD_OCORRENCIA_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, "
             "'CARTA DE COBRANCA')",
             // Stored out of order; one of another instalment, one of another series, one of
             // another company.
             "INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
             "SERIE, PARCELA, SEQ, "
             "DATA, VALOR, OCORRENCIA_TITULO, OBSERVACAO) VALUES (1, 'NF', 'NF', 12, 5, 'A1', 2, "
             "2, '2024-06-10', 50, 4, "
             "'ENVIADA')",
             "INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
             "SERIE, PARCELA, SEQ, "
             "DATA, VALOR, OCORRENCIA_TITULO, OBSERVACAO) VALUES (1, 'NF', 'NF', 12, 5, 'A1', 2, "
             "1, '2024-06-01', 100, 3, "
             "NULL)",
             "INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
             "SERIE, PARCELA, SEQ, "
             "DATA, VALOR, OCORRENCIA_TITULO) VALUES (1, 'NF', 'NF', 12, 5, 'A1', 1, 1, "
             "'2024-06-01', 9, 3)",
             "INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
             "SERIE, PARCELA, SEQ, "
             "DATA, VALOR, OCORRENCIA_TITULO) VALUES (1, 'NF', 'NF', 12, 5, 'A2', 2, 1, "
             "'2024-06-01', 9, 3)",
             "INSERT INTO MOV_IT_RECEBER_OCORRENCIA (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
             "SERIE, PARCELA, SEQ, "
             "DATA, VALOR, OCORRENCIA_TITULO) VALUES (2, 'NF', 'NF', 12, 5, 'A1', 2, 1, "
             "'2024-06-01', 9, 3)",
         }) {
        sql(c);
    }
    // The select has no ORDER BY, so the order under test is the procedure's own: SEQ 2 was stored
    // first and must still come second. Each row reads as its values joined by "|". The missing
    // note of SEQ 1 appears as "<null>", and the description comes from the row that
    // OCORRENCIA_TITULO names, 3 giving PROMESSA DE PAGAMENTO.
    EXPECT_EQ(linhas("SELECT SEQ, DATA, VALOR, OCORRENCIA_TITULO, DESCRICAO_OCORRENCIA_TITULO, "
                     "OBSERVACAO FROM "
                     "PRO_MOV_IT_RECEBER_OCORRENCIA('Select', 1, 'NF', 'NF', 12, 5, 'A1', 2)"),
              (QStringList{QStringLiteral("1|2024-06-01|100|3|PROMESSA DE PAGAMENTO|<null>"),
                           QStringLiteral("2|2024-06-10|50|4|CARTA DE COBRANCA|ENVIADA")}));
    // Any other event word lists nothing.
    EXPECT_EQ(linhas("SELECT SEQ FROM PRO_MOV_IT_RECEBER_OCORRENCIA('Todos', 1, 'NF', 'NF', 12, 5, "
                     "'A1', 2)"),
              QStringList());
}

}  // namespace
}  // namespace zx::test
