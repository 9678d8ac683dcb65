#include "app/pos/udm_frente_caixa.h"

#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QFile>

#include <filesystem>

namespace zx {
namespace {

// A till: the server folder of the shell's tests plus the till database beside the program,
// with its own company, user and till rows.
class FrenteCaixaTest : public PastaServidorTest {
protected:
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("CAIXA"), QStringLiteral("C"));
        executa(
            "UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA CENTRAL', CNPJ_CPF = "
            "'12.345.678/0001-95', GERA_SPED_FISCAL = '1' WHERE CADASTRO = 1");
        const std::string pasta = pasta_ + "/Frente_Caixa/Dados";
        std::filesystem::create_directories(pasta);
        caixa_ = pasta + "/FRENTE_CAIXA.FDB";
        test::TestDatabase modelo(schema::Banco::FrenteCaixa);
        std::filesystem::copy_file(modelo.file(), caixa_);
        db::ConnectionParams p;
        p.database = caixa_;
        p.user = "SYSDBA";
        db::Connection c(p);
        c.connect();
        for (const char* sql :
             {"INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, CNPJ_CPF, GERA_SPED_FISCAL) "
              "VALUES (1, 'LOJA DO CAIXA', 'CAIXA', '98.765.432/0001-10', '2')",
              "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN) "
              "VALUES (1, 2, 'OPERADOR', 'CAIXA')",
              "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'CAIXA 07')",
              "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA, "
              "DATA_ULTIMA_ATUALIZACAO_DADOS, HORA_ULTIMA_ATUALIZACAO_DADOS) "
              "VALUES (1, 7, 3, '2026-03-05', '14:30:00')"}) {
            c.execute(sql);
        }
        escreve_ini(QStringLiteral("Impressora_Fiscal=Sim\nNumero Caixa=7\n"));
    }
    void TearDown() override {
        PastaServidorTest::TearDown();
        usa_impressora_fiscal.clear();
        numero_caixa.clear();
        queda_conexao_avisada = false;
    }
    void caixa(const char* sql) {
        db::ConnectionParams p;
        p.database = caixa_;
        p.user = "SYSDBA";
        db::Connection c(p);
        c.connect();
        c.execute(sql);
    }

    std::string caixa_;
};

TEST_F(FrenteCaixaTest, AnOrdinaryWorkstationLeavesTheTillDatabaseClosed) {
    escreve_ini();
    entra(1, 2);
    EXPECT_EQ(usa_impressora_fiscal, QStringLiteral("Nao"));
    ASSERT_NE(dm_frente_caixa, nullptr);
    EXPECT_FALSE(dm_frente_caixa->Firebird.connected());
    carrega_dados_sessao();
    carrega_dados_sessao_frente_caixa();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CENTRAL"));
    EXPECT_FALSE(dm_frente_caixa->qryempresa.active());
}

TEST_F(FrenteCaixaTest, ATillWithoutItsDatabaseDoesNotStart) {
    std::filesystem::remove(caixa_);
    EXPECT_FALSE(prepara_sistema());
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(
        QStringLiteral("Banco de Dados do Frente de Caixa não Encontrado no Diretório:\r\r") +
        QString::fromStdString(caixa_)))
        << test::messages().shown[0].text.toStdString();
}

TEST_F(FrenteCaixaTest, ATillLoadsItsOwnCompanyUserAndTillRows) {
    entra(1, 2);
    EXPECT_EQ(usa_impressora_fiscal, QStringLiteral("Sim"));
    ASSERT_TRUE(dm_frente_caixa->Firebird.connected());
    EXPECT_TRUE(dm->Firebird.connected());
    carrega_dados_sessao();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CENTRAL"));
    carrega_dados_sessao_frente_caixa();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA DO CAIXA"));
    EXPECT_EQ(login_usuario, QStringLiteral("CAIXA"));
    EXPECT_EQ(dm_frente_caixa->qryparametro_sistema.fieldByName("CADASTRO").asInteger(), 1);
    db::ClientDataSet& f = dm_frente_caixa->cdsfrente_caixa;
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.fieldByName("CADASTRO").asInteger(), 7);
    EXPECT_EQ(f.fieldByName("DESCRICAO_CONTA").asString(), QStringLiteral("CAIXA 07"));
    // On-line the switches are the server's.
    EXPECT_FALSE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    EXPECT_EQ(obtem_cnpj_empresa_numeros(), QStringLiteral("12345678000195"));
}

TEST_F(FrenteCaixaTest, OffLineTheSwitchesComeFromTheTillsCompanyRow) {
    QFile(QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"))
        .open(QIODevice::WriteOnly);
    entra(1, 2);
    EXPECT_TRUE(modo_off_line);
    EXPECT_FALSE(dm->Firebird.connected());
    carrega_dados_sessao();  // nothing to read on the server
    carrega_dados_sessao_frente_caixa();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA DO CAIXA"));
    test::messages().shown.clear();
    EXPECT_TRUE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    EXPECT_EQ(obtem_cnpj_empresa_numeros(), QStringLiteral("98765432000110"));
    // A switch the till's row lacks is the caller's error, not a switch left off.
    EXPECT_ANY_THROW(verifica_parametro_empresa(QStringLiteral("NAO_EXISTE")));
    EXPECT_TRUE(test::messages().shown.empty());
}

TEST_F(FrenteCaixaTest, SyncedTillsWarnOnceWhenTheServerIsLost) {
    entra(1, 2);
    carrega_dados_sessao_frente_caixa();
    // Without synced data the till always reads its own database.
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm_frente_caixa->Firebird);

    caixa("ALTER TABLE CAD_EMPRESA ADD USA_DADOS_SINCRONIZADOS_ECF VARCHAR(1)");
    caixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2'");
    dm_frente_caixa->Firebird.disconnect();  // the new column is seen by a new attachment
    dm_frente_caixa->Firebird.connect();
    carrega_dados_sessao_frente_caixa();
    queda_conexao_avisada = true;
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm->Firebird);
    EXPECT_FALSE(queda_conexao_avisada);

    modo_off_line = true;
    test::messages().shown.clear();
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm_frente_caixa->Firebird);
    EXPECT_FALSE(dm->Firebird.connected());
    EXPECT_FALSE(dm->Historico_Sistema.connected());
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm_frente_caixa->Firebird);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("O Sistema Detectou Queda de Conexão da Rede. A Emissão do Cupom "
                             "Fiscal poderá ser feita com o Caixa OFF-Line\r\r"
                             "Para a Emissão do Cupom serão Utilizados os Dados (Produtos e "
                             "Clientes) Importados do dia 05/03/2026 às 14:30:00"));
}

}  // namespace
}  // namespace zx
