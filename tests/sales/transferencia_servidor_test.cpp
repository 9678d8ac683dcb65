// The till's off-line work moved to the server in one transaction and removed from the till
// once the server has it.
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "sales/frente_caixa_teste.h"
#include "support/espera_alheia.h"
#include "support/scripted_messages.h"

#include <QFile>

namespace zx::test {
namespace transferencia_servidor {

class TransferenciaServidorTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        pausa_final_barra_progresso = 0;
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO')");
        executaCaixa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE')");
        // A coupon of service order 120 with four items and a payment, a title it produced.
        executaCaixa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, CLIENTE, VALOR_DESCONTO, "
                     "TOTAL_CUPOM_FISCAL, DOCUMENTO, NUMERO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, "
                     "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO, STATUS) VALUES (1, '007', 2024, 1, '2024-03-01', "
                     "'10:00:00', 10, "
                     "2.499, 10, 'OS', 120, 'S', 'E', 'T', 'Faturado')");
        for (int seq = 1; seq <= 4; ++seq) {
            executaCaixa("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                         "VALOR, TOTAL, STATUS) VALUES (1, '007', 2024, 1, " +
                         std::to_string(seq) + ", 5, 1, 1.23456, 2.5, 'Faturado')");
        }
        executaCaixa("INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, "
                     "VALOR, VALOR_RECEBIDO) VALUES (1, '007', 2024, 1, 1, 10, 10)");
        executaCaixa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                     "EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, '007', 'CF', 10, 1, '2024', 1, "
                     "'2024-03-01', '2024-04-01', 10, 10, 1)");
        // Cheques 1, 2 and 1500 of the till; settlements paid with cheque 2, with a cheque the
        // till no longer has, and without a cheque.
        for (int cheque : {1, 2, 1500}) {
            executaCaixa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, VALOR, STATUS) VALUES (1, " +
                         std::to_string(cheque) + ", 10, " + std::to_string(cheque) + ".5, 'Pendente')");
        }
        const auto baixa = [this](int seq, const char* cheque) {
            executaCaixa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
                         "PARCELA, SEQ, DATA_PAGAMENTO, VALOR_PAGO, CHEQUE_RECEBIDO) VALUES (1, '007', 'CF', 10, 1, "
                         "'2024', 1, " +
                         std::to_string(seq) + ", '2024-03-02', 1, " + cheque + ")");
        };
        baixa(1, "2");
        baixa(2, "99");
        baixa(3, "NULL");
        baixa(4, "1500");
        // Z reduction 5 of the till with three lines.
        executaCaixa("INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, NUMERO_SERIE_IMPRESSORA_FISCAL, "
                     "DATA_MOVIMENTO, VENDA_BRUTA) VALUES (1, 5, 'EP01', '2024-03-01', 100)");
        for (int seq = 1; seq <= 3; ++seq) {
            executaCaixa("INSERT INTO MOV_IT_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, SEQ, ALIQUOTA, TOTAL, "
                         "TOTALIZADOR_PARCIAL) VALUES (1, 5, " +
                         std::to_string(seq) + ", 17, 10, 'T" + std::to_string(seq) + "')");
        }
    }
    void TearDown() override {
        QFile::remove(marcador());
        registros_hash.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    QString marcador() { return diretorio_servidor + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"); }
    // Row counts of the till's movement tables.
    QStringList restantesCaixa() {
        return linhasCaixa(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM MOV_CUPOM_FISCAL), (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO), (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), "
            "(SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER), (SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z), (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z) "
            "FROM RDB$DATABASE"));
    }
    QStringList noServidor() {
        return linhas(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM MOV_CUPOM_FISCAL), (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO), (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), "
            "(SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER), (SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_REDUCAO_Z), (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_ESPELHO), (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL_ESPELHO), "
            "(SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_PAGTO_ESPELHO), (SELECT COUNT(*) FROM MOV_CUPOM_REDUCAO_Z_ESPELHO), "
            "(SELECT COUNT(*) FROM MOV_IT_CUPOM_REDUCAO_Z_ESPELHO) FROM RDB$DATABASE"));
    }
    static QString cifrado(const QString& texto) {
        return QString::fromLatin1(QByteArray::fromStdString(criptografa_texto_registro(texto).asBytes()).toHex());
    }
    QStringList hexServidor(const QString& sql) {
        QStringList l;
        db::Statement st(banco(), sql.toStdString());
        st.execute();
        while (st.next()) {
            QStringList c;
            for (int i = 0; i < st.fieldCount(); ++i) {
                c << QString::fromLatin1(QByteArray::fromStdString(st.field(i).asBytes()).toHex());
            }
            l << c.join(QLatin1Char('|'));
        }
        return l;
    }
    const QStringList tudoNoCaixa{QStringLiteral("1|4|1|1|4|3|1|3")};
};

TEST_F(TransferenciaServidorTest, EverythingMovesInOneGoAndASecondTransferSendsNothing) {
    dm_frente_caixa->transfere_dados_servidor();
    EXPECT_FALSE(erro_gravacao);
    for (const auto& m : messages().shown) ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(noServidor(), QStringList{QStringLiteral("1|4|1|1|4|3|1|3|1|4|1|1|3")});
    EXPECT_EQ(restantesCaixa(), QStringList{QStringLiteral("0|0|0|0|0|0|0|0")});

    // Numbers in their decimals: an item price of 1,23456 as 1,235, a discount of 2,499 as 2,50.
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_DESCONTO, CAIXA, DOCUMENTO, NUMERO_DOCUMENTO FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("2.5|007|OS|120")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT VALOR FROM MOV_IT_CUPOM_FISCAL")), QStringList{QStringLiteral("1.235")});
    // The cheques take the server's next numbers, the settlements follow them.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, VALOR FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|1.5"), QStringLiteral("2|2.5"), QStringLiteral("3|1500.5")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, CHEQUE_RECEBIDO FROM MOV_IT_CONTAS_RECEBER ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|0"), QStringLiteral("3|<null>"),
                           QStringLiteral("4|3")}));
    // Z reduction 5 and its three lines under the server's number, each with its mirror.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS_ENVIO, VENDA_BRUTA FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
              QStringList{QStringLiteral("1|Pendente|100")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, TOTALIZADOR_PARCIAL FROM MOV_IT_CUPOM_FISCAL_REDUCAO_Z "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|1|T1"), QStringLiteral("1|2|T2"), QStringLiteral("1|3|T3")}));
    QStringList espelhos = hexServidor(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_CUPOM_REDUCAO_Z_ESPELHO"));
    QStringList esperados;
    for (const char* seq : {"1", "2", "3"}) {
        esperados << cifrado(QStringLiteral("1")) + QLatin1Char('|') + cifrado(QLatin1String(seq));
    }
    espelhos.sort();
    esperados.sort();
    EXPECT_EQ(espelhos, esperados);
    EXPECT_EQ(hexServidor(QStringLiteral("SELECT EMPRESA, CAIXA FROM MOV_CUPOM_FISCAL_ESPELHO")),
              QStringList{cifrado(QStringLiteral("1")) + QLatin1Char('|') + cifrado(QStringLiteral("007"))});
    EXPECT_EQ(hexServidor(QStringLiteral("SELECT DATA_MOVIMENTO_CRIPTOGRAFADO FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
              QStringList{cifrado(QStringLiteral("2024-03-01"))});
    // The service order and the sold products are listed for their hashes.
    QStringList listados;
    for (const RegistroHash& r : registros_hash) {
        listados << (r[1] + QLatin1Char(':') + r[4] + QLatin1Char(':') + r[6]);
    }
    EXPECT_TRUE(listados.contains(QStringLiteral("MOV_ORDEM_SERVICO:1:120"))) << listados.join(' ').toStdString();
    EXPECT_TRUE(listados.contains(QStringLiteral("CAD_PRODUTO:1:5")));
    EXPECT_TRUE(listados.contains(QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z:1:1")));
    EXPECT_EQ(linhas(QStringLiteral("SELECT HASH_MD5 IS NOT NULL FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
              QStringList{QStringLiteral("true")});
    EXPECT_FALSE(dm->Firebird.inTransaction());
    EXPECT_FALSE(dm->cdscupom_fiscal.active());

    // Nothing left: a second transfer sends nothing and takes no cheque number.
    dm_frente_caixa->transfere_dados_servidor();
    EXPECT_FALSE(erro_gravacao);
    EXPECT_EQ(noServidor(), QStringList{QStringLiteral("1|4|1|1|4|3|1|3|1|4|1|1|3")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT GEN_ID(MOV_CHEQUE_RECEBIDO_001, 0) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("3")});
}

TEST_F(TransferenciaServidorTest, ARefusedRowLeavesTheServerWithoutAnyOfTheRunAndTheTillAsItWas) {
    // The server already holds a Z reduction under the number its generator gives next.
    executa("INSERT INTO MOV_CUPOM_FISCAL_REDUCAO_Z (EMPRESA, NUMERO, NUMERO_SERIE_CRIPTOGRAFADO, "
            "DATA_MOVIMENTO_CRIPTOGRAFADO) VALUES (1, 1, 'X', 'X')");
    dm_frente_caixa->transfere_dados_servidor();
    EXPECT_TRUE(erro_gravacao);
    EXPECT_FALSE(messages().shown.empty());
    EXPECT_EQ(noServidor(), QStringList{QStringLiteral("0|0|0|0|0|0|1|0|0|0|0|0|0")});
    EXPECT_EQ(restantesCaixa(), tudoNoCaixa);
    EXPECT_FALSE(dm->Firebird.inTransaction());
    EXPECT_FALSE(dm->cdscupom_fiscal.active());
}

// Another workstation's save holds the sold product's stock row (its invoice in the middle of
// its save): the transfer runs again until that commits and goes through, telling the clerk
// nothing, instead of leaving the sale on the till with a message to save again.
TEST_F(TransferenciaServidorTest, AStockRowAnotherWorkstationHoldsIsTriedAgainUntilTheTransferGoesThrough) {
    executa("UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '2', ESTOQUE = 0 WHERE EMPRESA = 1 AND CADASTRO = 5");
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction tx(outra);
    tx.start();
    db::Statement estoque(outra, "UPDATE CAD_PRODUTO SET ESTOQUE = COALESCE(ESTOQUE, 0) + 1 WHERE EMPRESA = 1 AND "
                                 "CADASTRO = 5",
                          &tx);
    estoque.execute();
    // Committed once the transfer has met the row (its item insert prepared on the other
    // attachment): it never waits on it, so it is never seen running long.
    test::EsperaAlheia espera(outra, tx, {"INSERT", "MOV_IT_CUPOM_FISCAL"}, 0, test::Encontro::Preparada);
    dm_frente_caixa->transfere_dados_servidor();
    espera.termina();
    EXPECT_TRUE(espera.viuEspera()) << "the transfer never met the stock row";
    EXPECT_FALSE(erro_gravacao);
    for (const auto& m : messages().shown) ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(noServidor(), QStringList{QStringLiteral("1|4|1|1|4|3|1|3|1|4|1|1|3")});
    EXPECT_EQ(restantesCaixa(), QStringList{QStringLiteral("0|0|0|0|0|0|0|0")});
    // The other save's unit and the four sold, once each.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 5")),
              QStringList{QStringLiteral("-3")});
}

TEST_F(TransferenciaServidorTest, WhileTheTillWorksOffLineNothingMovesAndNothingIsSaid) {
    QFile(marcador()).open(QIODevice::WriteOnly);
    dm_frente_caixa->transfere_dados_servidor();
    EXPECT_TRUE(messages().shown.empty());
    EXPECT_EQ(restantesCaixa(), tudoNoCaixa);
    EXPECT_EQ(noServidor(), QStringList{QStringLiteral("0|0|0|0|0|0|0|0|0|0|0|0|0")});
}

}  // namespace transferencia_servidor
}  // namespace zx::test
