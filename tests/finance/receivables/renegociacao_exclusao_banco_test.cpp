// Deleting a renegotiation or a closing row: the database gives the consumed titles back and
// removes the titles that replaced them, whatever window or tool deletes the row.

#include "finance/receivables/fixture_receber.h"

#include <QString>
#include <QStringList>

#include <tuple>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

struct Tabela {
    const char* nome;
    const char* tabela;
    const char* sufixo;    // of the title's link and frozen amounts
    const char* documento; // of the titles that replaced the consumed ones
    const char* situacao;  // a freed title's SITUACAO_TITULO ("7": kept as consumed)
};

const Tabela kTabelas[] = {
    {"renegociacao", "MOV_RENEGOCIACAO_TITULO", "RENEGOCIACAO_TITULO", "RE", "1"},
    {"fechamento", "MOV_FECHAMENTO_RECEBER", "FECHAMENTO_RECEBER", "FE", "7"},
};

class RenegociacaoExclusaoBancoTest : public ContasReceberTest {};

TEST_F(RenegociacaoExclusaoBancoTest, DeletingTheRowFreesItsTitlesAndRemovesTheNewOnes) {
    referenciasTitulo();
    empresa("SITUACAO_TITULO = 1");
    executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'NORMAL')");
    executa("INSERT INTO CAD_SITUACAO_TITULO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 7, 'RENEGOCIADO')");
    for (const Tabela& t : kTabelas) {
        SCOPED_TRACE(t.nome);
        const QString s = QString::fromLatin1(t.sufixo);
        const QString doc = QString::fromLatin1(t.documento);
        executa(QStringLiteral("INSERT INTO %1 (EMPRESA, NUMERO, CLIENTE, EMISSAO, VALOR, VENDEDOR, "
                               "INSTRUCAO_COBRANCA, CENTRO_CUSTO, PLANO_CONTAS) VALUES (1, 5, 12, "
                               "'2024-06-20', 206.06, 20, 1, 1, '01.01.01.01.001')")
                    .arg(QString::fromLatin1(t.tabela))
                    .toStdString());
        // Two consumed titles (one of them partly paid before), one free title of the customer
        // and the new titles of this number, of another number and of another series.
        for (const auto& [numero, valor, saldo] : {std::tuple{100, 120.0, 0.0}, {101, 100.0, 0.0}, {102, 40.0, -1.0}}) {
            TituloTeste v;
            v.numero = numero;
            v.valor = valor;
            v.saldo = saldo;
            titulo(v);
        }
        executa(QStringLiteral("UPDATE MOV_CONTAS_RECEBER SET NUMERO_%1 = 5, VALOR_%1 = 100.004, "
                               "JUROS_%1 = 3, SALDO_%1 = 103, SITUACAO_TITULO = 7 WHERE NUMERO IN (100, 101)")
                    .arg(s)
                    .toStdString());
        const struct {
            int numero, parcela;
            double valor;
            const char* serie;
        } novos[] = {{5, 1, 103, "1"}, {5, 2, 103.06, "1"}, {6, 1, 10, "1"}, {5, 1, 10, "2"}};
        for (const auto& n : novos) {
            TituloTeste novo;
            novo.numero = n.numero;
            novo.parcela = n.parcela;
            novo.valor = n.valor;
            novo.serie = QString::fromLatin1(n.serie);
            novo.caixa = novo.documento = doc;
            titulo(novo);
        }

        executa(QStringLiteral("DELETE FROM %1 WHERE EMPRESA = 1 AND NUMERO = 5")
                    .arg(QString::fromLatin1(t.tabela))
                    .toStdString());

        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SALDO, SALDO_LIQUIDO, NUMERO_%1, VALOR_%1, JUROS_%1, "
                                        "SALDO_%1, SITUACAO_TITULO FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = 'NF' "
                                        "ORDER BY NUMERO")
                             .arg(s)),
                  (QStringList{QStringLiteral("100|100|100|<null>|0|0|0|%1").arg(QString::fromLatin1(t.situacao)),
                               QStringLiteral("101|100|100|<null>|0|0|0|%1").arg(QString::fromLatin1(t.situacao)),
                               QStringLiteral("102|40|40|<null>|0|0|0|<null>")}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SERIE, PARCELA FROM MOV_CONTAS_RECEBER WHERE DOCUMENTO = "
                                        "'%1' ORDER BY NUMERO, SERIE")
                             .arg(doc)),
                  (QStringList{QStringLiteral("5|2|1"), QStringLiteral("6|1|1")}));
        executa("DELETE FROM MOV_CONTAS_RECEBER");
        confereContas();
    }
}

}  // namespace
}  // namespace zx::test
