// The last batches of the 2017-07 baseline on rows stored before them: the items of service
// orders, orders and coupons take their inclusion date, interest and cancelled word; new items
// need their date; every product gets its first hash from its company and code.

#include "database/migrations/passos_2017_07.h"

#include "common/uglobal.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/statement.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QDir>

namespace zx {
namespace teste_itens_hash_2017_07 {

class ItensHash2017Test : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa_atual = 1;
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/itens_hash_") +
                 QString::number(++contador_);
        QDir().mkpath(pasta_ + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta_;
        // UDF_FORMAT_FLOAT and UDF_COPY are expected in the database before these batches.
        for (const QString& d : declaracoes_funcoes_servidor().mid(0, 2)) {
            db().execute(d.toStdString());
        }
        registra_passos_2017_07_lotes_literais(registro_);
    }

    void roda() {
        MotorAtualizacao m(db(), registro_);
        m.abre_log_atualizacao();
        for (const auto& p : registro_.passos()) {
            p.executa(m);
            m.confirma_alteracoes_pendentes();
        }
        m.fecha_log_atualizacao();
    }

    QStringList linhas(const char* sql) { return test::linhas_consulta(db(), QString::fromUtf8(sql)); }
    void executa(const char* sql) { db().execute(sql); }

    static inline int contador_ = 0;
    QString pasta_;
    RegistroAtualizacao registro_;
};

TEST_F(ItensHash2017Test, ItemsStoredBeforeTakeTheirDateInterestAndWordAndKeepThemOnALaterRun) {
    executa("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO) VALUES (1, 5, '2017-05-02')");
    executa("INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, EMISSAO) VALUES (1, 6, '2017-06-09')");
    executa("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ) VALUES (1, 5, 1)");
    executa("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ) VALUES (1, 6, 1)");
    executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO) VALUES (1, 3, '2017-04-20')");
    executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ) VALUES (1, 3, 1)");
    executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (1, '001', 2017, 1)");
    executa("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) VALUES (1, '001', 2017, 1, 1)");
    executa("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ) VALUES (1, '001', 2017, 1, 2)");
    roda();

    const auto retrato = [this] {
        return linhas("SELECT NUMERO, DATA_INCLUSAO, ITEM_CANCELADO FROM MOV_IT_ORDEM_SERVICO ORDER BY NUMERO") +
               linhas("SELECT NUMERO, DATA_INCLUSAO, ITEM_CANCELADO FROM MOV_IT_PEDIDO_VENDA ORDER BY NUMERO") +
               linhas("SELECT SEQ, CAST(VALOR_JUROS_RATEADO AS NUMERIC(15,2)) FROM MOV_IT_CUPOM_FISCAL ORDER BY SEQ");
    };
    EXPECT_EQ(retrato(), (QStringList{"5|2017-05-02|Não", "6|2017-06-09|Não", "3|2017-04-20|Não", "1|0.00", "2|0.00"}));

    // What users changed since is kept by a repeated run.
    executa("UPDATE MOV_IT_ORDEM_SERVICO SET DATA_INCLUSAO = '2017-08-01', ITEM_CANCELADO = 'Sim' WHERE NUMERO = 5");
    executa("UPDATE MOV_IT_CUPOM_FISCAL SET VALOR_JUROS_RATEADO = 1.25 WHERE SEQ = 2");
    const QStringList mudado = retrato();
    roda();
    EXPECT_EQ(retrato(), mudado);

    // An item typed without the date is refused; without the word it reads "Não".
    EXPECT_ANY_THROW(executa("INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ) VALUES (1, 6, 2)"));
    EXPECT_ANY_THROW(executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ) VALUES (1, 3, 2)"));
    executa("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, DATA_INCLUSAO) VALUES (1, 3, 2, '2017-09-01')");
    EXPECT_EQ(linhas("SELECT ITEM_CANCELADO FROM MOV_IT_PEDIDO_VENDA WHERE DATA_INCLUSAO = '2017-09-01'"),
              QStringList{"Não"});
    // A coupon without a seller is stored.
    executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, VENDEDOR, NOME_VENDEDOR) "
            "VALUES (1, '001', 2017, 2, NULL, NULL)");
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL"), QStringList{"2"});
}

// Company 1 code 25 and company 12 code 5 read "125" alike; every product has its hash, and the
// column takes no product without one.
TEST_F(ItensHash2017Test, EveryProductGetsTheHashOfItsCompanyAndCodeAsOneText) {
    for (const char* p : {"(1, 25)", "(12, 5)", "(1, 26)"}) {
        executa((std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO) VALUES ") + p).c_str());
    }
    roda();
    const QStringList h = linhas("SELECT HASH_MD5 FROM CAD_PRODUTO ORDER BY EMPRESA, CADASTRO");
    ASSERT_EQ(h.size(), 3);
    for (const QString& v : h) {
        EXPECT_NE(v, QStringLiteral("<null>"));
        EXPECT_FALSE(v.isEmpty());
        EXPECT_LE(v.size(), 32);
    }
    EXPECT_EQ(h[0], h[2]);  // 1|25 and 12|5
    EXPECT_NE(h[0], h[1]);  // 1|26
    EXPECT_EQ(linhas("SELECT UDF_GERA_CRIPTOGRAFIA('125') FROM RDB$DATABASE"), QStringList{h[0]});
    EXPECT_ANY_THROW(executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO) VALUES (1, 27)"));
}

}  // namespace teste_itens_hash_2017_07
}  // namespace zx
