// The sales invoices' payment kind (and their freight indicator) moves from the old payment-type column to the payment form
// through a holding column: when an invoice's old code has no payment form the move is refused
// as a whole, and the holding column, then the only copy of the codes, must stay.

#include "common/metadados_banco.h"
#include "common/uglobal.h"
#include "database/migrations/passos_2017_07.h"
#include "database/updater/funcoes_servidor.h"
#include "database/updater/motor_atualizacao.h"
#include "database/updater/registro_atualizacao.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

#include <QDir>

namespace zx {
namespace teste_conversao_forma_pagamento {

class ConversaoFormaPagamentoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        empresa_atual = 1;
        static int n = 0;
        const QString pasta = QString::fromStdString(test::tempDir()) + QStringLiteral("/forma_pagamento_") +
                              QString::number(++n);
        QDir().mkpath(pasta + QStringLiteral("/Upgrade"));
        diretorio_servidor = pasta;
        for (const QString& d : declaracoes_funcoes_servidor().mid(0, 2)) {
            db().execute(d.toStdString());
        }
        registra_passos_2017_07_lotes_literais(registro_);
    }
    QString roda(int primeiro, int ultimo) {
        MotorAtualizacao m(db(), registro_);
        m.abre_log_atualizacao();
        const QString caminho = m.caminho_log();
        const auto passos = registro_.passos();
        for (int i = primeiro; i <= ultimo; ++i) {
            passos.at(i - 1).executa(m);
            m.confirma_alteracoes_pendentes();
        }
        m.fecha_log_atualizacao();
        return test::le_log_atualizacao(caminho);
    }
    QString valor(const char* sql) { return test::linhas_consulta(db(), QString::fromUtf8(sql)).join(u','); }

    RegistroAtualizacao registro_;
};

TEST_F(ConversaoFormaPagamentoTest, ACodeWithoutAPaymentFormKeepsTheSavedCodes) {
    roda(1, 9);
    for (const char* t : {"0", "5"}) {
        db().execute(std::string("INSERT INTO CAD_INDICADOR_TIPO_PAGAMENTO (CADASTRO, DESCRICAO) VALUES (") + t +
                     ", 'X')");
    }
    db().execute("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, INDICADOR_TIPO_PAGAMENTO) "
                 "VALUES (1, '1', 1, 0)");
    db().execute("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, INDICADOR_TIPO_PAGAMENTO) "
                 "VALUES (1, '1', 2, 5)");
    const QString log = roda(10, 10);

    // The move is one statement: refused for code 5, it moves no invoice, and logs why.
    EXPECT_TRUE(test::falhas(log).count(
        QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET INDICADOR_FORMA_PAGAMENTO = TEMP_INDICADOR_TIPO_PAGAMENTO")))
        << log.toStdString();
    ASSERT_TRUE(verifica_campo_existe(db(), QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                      QStringLiteral("TEMP_INDICADOR_TIPO_PAGAMENTO")));
    EXPECT_EQ(valor("SELECT NUMERO || ':' || COALESCE(INDICADOR_FORMA_PAGAMENTO, -1) || ':' || "
                    "TEMP_INDICADOR_TIPO_PAGAMENTO FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"),
              QStringLiteral("1:-1:0,2:-1:5"));
    // The fixed payment types and forms are in place all the same.
    EXPECT_EQ(valor("SELECT CADASTRO || ':' || INDICADOR_TIPO_PAGAMENTO FROM CAD_INDICADOR_FORMA_PAGAMENTO "
                    "ORDER BY 1"),
              QStringLiteral("0:0,1:1,2:9"));
    EXPECT_EQ(valor("SELECT CADASTRO FROM CAD_INDICADOR_TIPO_PAGAMENTO ORDER BY 1"), QStringLiteral("0,1,9"));
}

// The freight indicator takes the same road into the modality column, whose rows come only with
// a later step: held aside, the invoices' indicators stay in the holding column.
TEST_F(ConversaoFormaPagamentoTest, FreightIndicatorsWithoutModalityRowsStayHeld) {
    // A database from before the modality column: the invoices still name the freight type.
    if (verifica_campo_existe(db(), QStringLiteral("MOV_NOTA_FISCAL_VENDA"), QStringLiteral("MODALIDADE_FRETE"))) {
        db().execute("ALTER TABLE MOV_NOTA_FISCAL_VENDA DROP MODALIDADE_FRETE");
    }
    roda(1, 10);
    db().execute("INSERT INTO CAD_INDICADOR_TIPO_FRETE (CADASTRO, DESCRICAO) VALUES (1, 'DESTINATARIO')");
    db().execute("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, INDICADOR_TIPO_FRETE) VALUES (1, '1', 1, 1)");
    db().execute("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO) VALUES (1, '1', 2)");
    const QString log = roda(11, 11);
    EXPECT_TRUE(test::falhas(log).count(
        QStringLiteral("UPDATE MOV_NOTA_FISCAL_VENDA SET MODALIDADE_FRETE = TEMP_INDICADOR_TIPO_FRETE")))
        << log.toStdString();
    EXPECT_FALSE(verifica_campo_existe(db(), QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                       QStringLiteral("INDICADOR_TIPO_FRETE")));
    ASSERT_TRUE(verifica_campo_existe(db(), QStringLiteral("MOV_NOTA_FISCAL_VENDA"),
                                      QStringLiteral("TEMP_INDICADOR_TIPO_FRETE")));
    EXPECT_EQ(valor("SELECT NUMERO || ':' || COALESCE(MODALIDADE_FRETE, -1) || ':' || "
                    "COALESCE(TEMP_INDICADOR_TIPO_FRETE, -1) FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"),
              QStringLiteral("1:-1:1,2:-1:-1"));
}

// Three point-of-sale settings move from the company row to the cash registers: each register
// takes what its company had set (the default where the company held none).
TEST_F(ConversaoFormaPagamentoTest, SettingsMovedToTheCashRegistersKeepTheCompanysValues) {
    struct Coluna {
        const char* nome;
        const char* tipo;
        const char* empresa1;
        const char* padrao;
    };
    static const Coluna kColunas[] = {
        {"DIGITA_QUANTIDADE_CUPOM_FISCAL", "VARCHAR(1)", "2", "1"},
        {"TIPO_CONTROLE_FINANCEIRO_PDV", "VARCHAR(80)", "Utiliza a Conta do Cliente", "Utiliza a Conta / Forma"},
        {"TIPO_CREDIARIO_CUPOM_FISCAL", "VARCHAR(50)", "Parcelas Fixas", "Parcela(s) Definida(s)"},
    };
    roda(1, 2);
    if (valor("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 2") == QStringLiteral("0")) {
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (2)");
    }
    if (valor("SELECT COUNT(*) FROM CAD_EMPRESA WHERE CADASTRO = 1") == QStringLiteral("0")) {
        db().execute("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (1)");
    }
    // The layout from before the move: the settings on the company row only.
    for (const Coluna& c : kColunas) {
        if (verifica_campo_existe(db(), QStringLiteral("CAD_FRENTE_CAIXA"), QLatin1String(c.nome))) {
            db().execute(std::string("ALTER TABLE CAD_FRENTE_CAIXA DROP ") + c.nome);
        }
        if (!verifica_campo_existe(db(), QStringLiteral("CAD_EMPRESA"), QLatin1String(c.nome))) {
            db().execute(std::string("ALTER TABLE CAD_EMPRESA ADD ") + c.nome + " " + c.tipo);
        }
        db().execute(std::string("UPDATE CAD_EMPRESA SET ") + c.nome + " = '" + c.empresa1 + "' WHERE CADASTRO = 1");
    }
    for (const char* caixa : {"1, 1", "1, 2", "2, 3"}) {
        db().execute(std::string("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (") + caixa + ")");
    }
    roda(3, 3);
    for (const Coluna& c : kColunas) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(verifica_campo_existe(db(), QStringLiteral("CAD_EMPRESA"), QLatin1String(c.nome)));
        const QStringList v = test::linhas_consulta(
            db(), QStringLiteral("SELECT %1 FROM CAD_FRENTE_CAIXA ORDER BY CADASTRO").arg(QLatin1String(c.nome)));
        ASSERT_EQ(v.size(), 3);
        EXPECT_EQ(v[0], QLatin1String(c.empresa1));
        EXPECT_EQ(v[1], QLatin1String(c.empresa1));
        EXPECT_TRUE(v[2].startsWith(QLatin1String(c.padrao))) << v[2].toStdString();
    }
}

}  // namespace teste_conversao_forma_pagamento
}  // namespace zx
