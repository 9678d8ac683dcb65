/*
 * Runs the till's data module against real databases: a server database in a data folder and a
 * till database beside it, seeded with differing rows so that a value shows which one answered. A
 * base fixture builds both and writes the configuration, and two derived fixtures add the coupon
 * tables with a scripted printer, or the titles, settlements and cheques. Seeding comes before the
 * session starts. After that the tests drive the module's data sets and read session globals,
 * shown messages, the error log or the stored rows. The globals outlive a test, so the teardowns
 * put back the ones their fixtures set.
 */
#include "app/pos/udm_frente_caixa.h"

#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "app/usenha_acesso.h"
#include "common/hash_registro.h"
#include "common/origem_dados.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "database/schema/senha_hash.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QStringList>

#include <filesystem>

namespace zx {
namespace {

// A till: the server folder of the shell's tests plus the till database where the installation
// puts it, in that same data folder, with its own company, user and till rows. The program runs
// from a folder of its own that holds no database.
class FrenteCaixaTest : public PastaServidorTest {
protected:
    // The base set-up has to run first, because pasta_ and the server rows changed below come from
    // it. Server and till rows for company 1 differ in FANTASIA, CNPJ_CPF and GERA_SPED_FISCAL,
    // which lets later checks tell the two databases apart by value alone.
    void SetUp() override {
        PastaServidorTest::SetUp();
        cria_usuario(1, 2, QStringLiteral("CAIXA"), QStringLiteral("C"));
        executa(
            "UPDATE CAD_EMPRESA SET FANTASIA = 'LOJA CENTRAL', CNPJ_CPF = "
            "'12.345.678/0001-95', GERA_SPED_FISCAL = '1' WHERE CADASTRO = 1");
        // The suffix is added to the folder's own name, so the program folder is a sibling of the
        // data folder and not a child of it.
        const std::string programa = pasta_ + "_programa";
        std::filesystem::create_directories(programa);
        diretorio_programa = QString::fromStdString(programa);
        // The path is kept because one test deletes this file to simulate a missing database and
        // le() opens it directly.
        caixa_ = cria_banco_frente_caixa();
        // The account goes in before the till row that points at it with CONTA = 3, and that link
        // yields the description 'CAIXA 07'. The date and time in the till row return later in the
        // lost-connection message as 05/03/2026 and 14:30:00.
        executa_frente_caixa(
            {"INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, CNPJ_CPF, GERA_SPED_FISCAL) "
             "VALUES (1, 'LOJA DO CAIXA', 'CAIXA', '98.765.432/0001-10', '2')",
             "INSERT INTO CAD_USUARIO_SISTEMA (EMPRESA, CADASTRO, NOME, LOGIN) "
             "VALUES (1, 2, 'OPERADOR', 'CAIXA')",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'CAIXA 07')",
             "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA, "
             "DATA_ULTIMA_ATUALIZACAO_DADOS, HORA_ULTIMA_ATUALIZACAO_DADOS) "
             "VALUES (1, 7, 3, '2026-03-05', '14:30:00')"});
        // The first entry turns the workstation into a till. The second selects the
        // CAD_FRENTE_CAIXA row with CADASTRO 7, so both numbers must change together.
        escreve_ini(QStringLiteral("Impressora_Fiscal=Sim\nNumero Caixa=7\n"));
    }
    // These are program-wide globals, so a value left here would reach the next test: a till flag
    // would make an ordinary workstation look like a till, and a raised warning flag would silence
    // the next warning.
    void TearDown() override {
        PastaServidorTest::TearDown();
        usa_impressora_fiscal.clear();
        numero_caixa.clear();
        queda_conexao_avisada = false;
    }
    std::string caixa_;
};

// The module object exists even on a workstation that is no till, but its connection stays closed.
// Loading the till's session data must then do nothing: the server's company name stays in place
// and the till's company query is not opened.
TEST_F(FrenteCaixaTest, AnOrdinaryWorkstationLeavesTheTillDatabaseClosed) {
    // Replaces the till configuration written by the set-up. It must happen before entra, which
    // starts the session from it.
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

// The configuration still asks for a till while its file is gone, so start-up has to return false
// with a single message. This is stricter than losing the server, after which a till still starts.
TEST_F(FrenteCaixaTest, ATillWithoutItsDatabaseDoesNotStart) {
    std::filesystem::remove(caixa_);
    EXPECT_FALSE(prepara_sistema());
    ASSERT_EQ(test::messages().shown.size(), 1u);
    // The check covers the text up to and including the full path of the expected file, and leaves
    // open whatever follows it.
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(
        QStringLiteral("Banco de Dados do Frente de Caixa não Encontrado no Diretório:\r\r") +
        QString::fromStdString(caixa_)))
        << test::messages().shown[0].text.toStdString();
}

// With the network up a till holds both connections at once. Company name, user and till row come
// from the till, while switches and the company's tax number keep coming from the server.
TEST_F(FrenteCaixaTest, ATillLoadsItsOwnCompanyUserAndTillRows) {
    entra(1, 2);
    EXPECT_EQ(usa_impressora_fiscal, QStringLiteral("Sim"));
    ASSERT_TRUE(dm_frente_caixa->Firebird.connected());
    EXPECT_TRUE(dm->Firebird.connected());
    carrega_dados_sessao();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA CENTRAL"));
    // Both loaders write the same globals, so the order decides: the till's load runs second and
    // replaces 'LOJA CENTRAL' with 'LOJA DO CAIXA'.
    carrega_dados_sessao_frente_caixa();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA DO CAIXA"));
    EXPECT_EQ(login_usuario, QStringLiteral("CAIXA"));
    // The till's system parameter row is loaded along with the session, although the fixture
    // inserts none itself.
    EXPECT_EQ(dm_frente_caixa->qryparametro_sistema.fieldByName("CADASTRO").asInteger(), 1);
    db::ClientDataSet& f = dm_frente_caixa->cdsfrente_caixa;
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.fieldByName("CADASTRO").asInteger(), 7);
    EXPECT_EQ(f.fieldByName("DESCRICAO_CONTA").asString(), QStringLiteral("CAIXA 07"));
    // On-line the switches are the server's.
    EXPECT_FALSE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    // The digits are the server's 12.345.678/0001-95 with the punctuation removed, even though
    // fantasia_empresa already holds the till's name. The switch above follows the same source:
    // the server's '1' reads as off, where the till's '2' would read as on.
    EXPECT_EQ(obtem_cnpj_empresa_numeros(), QStringLiteral("12345678000195"));
}

// The same two lookups as in the on-line case give the opposite answers here: GERA_SPED_FISCAL is
// '2' in the till's row, so it reads as on, and the tax number is the till's.
TEST_F(FrenteCaixaTest, OffLineTheSwitchesComeFromTheTillsCompanyRow) {
    // Opening for writing creates an empty file, and its presence in the data folder is what
    // selects off-line mode. It has to exist before entra, as the mode is decided while the
    // session starts.
    QFile(QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"))
        .open(QIODevice::WriteOnly);
    entra(1, 2);
    EXPECT_TRUE(modo_off_line);
    EXPECT_FALSE(dm->Firebird.connected());
    carrega_dados_sessao();  // nothing to read on the server
    carrega_dados_sessao_frente_caixa();
    EXPECT_EQ(fantasia_empresa, QStringLiteral("LOJA DO CAIXA"));
    // Emptied here so that the check at the end covers just the lookups below, including the one
    // that throws: an unknown switch raises an exception without showing a message.
    test::messages().shown.clear();
    EXPECT_TRUE(verifica_parametro_empresa(QStringLiteral("GERA_SPED_FISCAL")));
    EXPECT_EQ(obtem_cnpj_empresa_numeros(), QStringLiteral("98765432000110"));
    // A switch the till's row lacks is the caller's error, not a switch left off.
    EXPECT_ANY_THROW(verifica_parametro_empresa(QStringLiteral("NAO_EXISTE")));
    EXPECT_TRUE(test::messages().shown.empty());
}

// The barcode filter reads the letters switch of the company row its data origin names.
TEST_F(FrenteCaixaTest, TheBarcodeFilterReadsTheLettersSwitchOfTheDataOrigin) {
    // The two databases get opposite values, '2' for letters accepted on the server and '1' for
    // letters refused on the till. With equal values the choice of origin could not be seen in the
    // result.
    executa("UPDATE CAD_EMPRESA SET UTILIZA_LETRAS_CODIGO_BARRA = '2' WHERE CADASTRO = 1");
    executa_frente_caixa("UPDATE CAD_EMPRESA SET UTILIZA_LETRAS_CODIGO_BARRA = '1'");
    entra(1, 2);
    carrega_dados_sessao();
    carrega_dados_sessao_frente_caixa();
    // Filtering "78-9A*1,2" drops the hyphen in each case and keeps the asterisk and the comma,
    // which leaves the letter as the difference: the server's row keeps the A and gives 789A*1,2,
    // the till's row drops it and gives 789*1,2. An empty origin behaves like "Servidor".
    const struct {
        const char* origem;
        const char* esperado;
    } casos[] = {{"Servidor", "789A*1,2"}, {"Frente Caixa", "789*1,2"}, {"", "789A*1,2"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        origem_dados = QString::fromLatin1(c.origem);
        EXPECT_EQ(filtra_codigo_barras(QStringLiteral("78-9A*1,2")),
                  QString::fromLatin1(c.esperado));
    }
    // The fixture's own teardown does not touch this global, so the test clears it itself.
    origem_dados.clear();
}

// Goes through the real login window with a password that exists in the till database alone, so a
// login checked against the server could not succeed. The hash is stored before start-up, and
// INATIVO = '1' marks the user as active.
TEST_F(FrenteCaixaTest, OffLineTheLoginChecksTheTillsUsers) {
    // The till knows its operator by another password than the server does.
    executa_frente_caixa("UPDATE CAD_USUARIO_SISTEMA SET INATIVO = '1', SENHA = '" +
                         schema::geraHashSenha(QStringLiteral("CAIXA-LOCAL"), 1000).toStdString() +
                         "'");
    QFile(QString::fromStdString(pasta_) + QStringLiteral("/Trabalhar_Frente_Caixa_OFF_Line"))
        .open(QIODevice::WriteOnly);
    ASSERT_TRUE(prepara_sistema());
    // Compares addresses: the login must use the module's own connection object, not another
    // connection to the same file.
    ASSERT_EQ(&conexao_login(), &dm_frente_caixa->Firebird);
    Tfrmsenha_acesso login(conexao_login());
    login.show();
    auto* empresas = login.findChild<QComboBox*>(QStringLiteral("cbempresa"));
    // One company in the list, with the till's name, shows that the window was filled from the
    // till.
    ASSERT_EQ(empresas->count(), 1);
    EXPECT_TRUE(empresas->itemText(0).contains(QStringLiteral("LOJA DO CAIXA")));
    auto* usuarios = login.findChild<QComboBox*>(QStringLiteral("cbusuario"));
    // The text must match an entry exactly. findText gives -1 otherwise, which would clear the
    // selection and make the login below fail.
    usuarios->setCurrentIndex(usuarios->findText(QStringLiteral("CAIXA")));
    login.findChild<QLineEdit*>(QStringLiteral("edtsenha"))->setText(QStringLiteral("CAIXA-LOCAL"));
    // The handler is called directly, so the login is complete when the call returns and no event
    // loop is needed.
    login.btnokClick();
    EXPECT_TRUE(login_efetuado);
    EXPECT_EQ(usuario_logado, 2);
}

// No off-line marker is present here: the till tries the server, fails, reports it and still
// finishes start-up with its own database behind the login.
TEST_F(FrenteCaixaTest, AFailedServerConnectionIsReportedAndTheTillGoesOnToItsOwnLogin) {
    // The damage has to be done before prepara_sistema, which makes the connection attempt under
    // test.
    estraga_banco_principal();
    ASSERT_TRUE(prepara_sistema());
    EXPECT_TRUE(falha_conexao_servidor);
    ASSERT_FALSE(test::messages().shown.empty());
    // Takes the last message shown, so messages that come before the connection error do not
    // disturb the check.
    const QString m = test::messages().shown.back().text;
    const QString inicio = QStringLiteral("Erro ao Conectar no Banco de Dados do Servidor. Verifique...\r\r");
    EXPECT_TRUE(m.startsWith(inicio)) << m.toStdString();
    EXPECT_GT(m.size(), inicio.size());  // the database's own reason follows
    // The menu must exist despite the failure, since start-up carries on instead of stopping at
    // the error.
    ASSERT_NE(frmmenu, nullptr);
    ASSERT_EQ(&conexao_login(), &dm_frente_caixa->Firebird);
    Tfrmsenha_acesso login(conexao_login());
    login.show();
    auto* empresas = login.findChild<QComboBox*>(QStringLiteral("cbempresa"));
    ASSERT_EQ(empresas->count(), 1);
    EXPECT_TRUE(empresas->itemText(0).contains(QStringLiteral("LOJA DO CAIXA")));
}

// Walks the connection choice through three situations: data not synced, synced with the server
// reachable, and synced with the server lost. The last must close the server connections and warn
// a single time, however often the connection is asked for.
TEST_F(FrenteCaixaTest, SyncedTillsWarnOnceWhenTheServerIsLost) {
    entra(1, 2);
    carrega_dados_sessao_frente_caixa();
    // Without synced data the till always reads its own database.
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm_frente_caixa->Firebird);

    // The value '2' turns the switch on. The session data is loaded again afterwards, because the
    // company row loaded at the start of the test still holds the old value.
    executa_frente_caixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2'");
    carrega_dados_sessao_frente_caixa();
    // Raised by hand so that the next call can be seen lowering it. Getting the server connection
    // re-arms the warning, and a later loss of the network is then announced again.
    queda_conexao_avisada = true;
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm->Firebird);
    EXPECT_FALSE(queda_conexao_avisada);

    // Stands in for a network loss during the session: the server connections are still open at
    // this point, and the next call is what closes them.
    modo_off_line = true;
    test::messages().shown.clear();
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm_frente_caixa->Firebird);
    EXPECT_FALSE(dm->Firebird.connected());
    EXPECT_FALSE(dm->Historico_Sistema.connected());
    // The second request gives the same till connection, and the count of one message below proves
    // that it did not repeat the warning.
    EXPECT_EQ(&obtem_conexao_frente_caixa(), &dm_frente_caixa->Firebird);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    // The date and time come from the till row seeded by the fixture, with 2026-03-05 written as
    // 05/03/2026, and tell the operator how old the imported data is.
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("O Sistema Detectou Queda de Conexão da Rede. A Emissão do Cupom "
                             "Fiscal poderá ser feita com o Caixa OFF-Line\r\r"
                             "Para a Emissão do Cupom serão Utilizados os Dados (Produtos e "
                             "Clientes) Importados do dia 05/03/2026 às 14:30:00"));
}

// The coupon tables as the till's updates leave them (the columns this module writes), and a
// fiscal printer that answers as told.
class CupomTest : public FrenteCaixaTest {
protected:
    // The tables are rebuilt and the rates filled in before entra, so the till's session starts on
    // the finished schema. The coupon is opened last, once the clock, the printer functions and
    // the sale's globals it depends on are in place.
    void SetUp() override {
        FrenteCaixaTest::SetUp();
        // The item table is dropped before its header and created after it. Rates such as 3.005
        // and 1.255 have a third decimal on purpose of the checks: a new coupon must carry them
        // rounded to two places.
        executa_frente_caixa({
            "DROP TABLE MOV_IT_CUPOM_FISCAL",
            "DROP TABLE MOV_CUPOM_FISCAL",
            "CREATE TABLE MOV_CUPOM_FISCAL (EMPRESA INTEGER NOT NULL, CAIXA VARCHAR(3) NOT "
            "NULL, ANO INTEGER NOT NULL, NUMERO INTEGER NOT NULL, TIPO_DOCUMENTO VARCHAR(2), "
            "MARCA_IMPRESSORA_FISCAL VARCHAR(20), MODELO_IMPRESSORA_FISCAL VARCHAR(20), "
            "TIPO_IMPRESSORA_FISCAL VARCHAR(7), NUMERO_SERIE_IMPRESSORA_FISCAL VARCHAR(20), "
            "NUMERO_CUPOM_FISCAL INTEGER, NUMERO_CONTADOR_CUPOM_FISCAL INTEGER, "
            "MF_ADICIONAL_IMPRESSORA_FISCAL VARCHAR(1), USUARIO_IMPRESSORA_FISCAL INTEGER, "
            "NUMERO_CAIXA_IMPRESSORA_FISCAL INTEGER, EMISSAO DATE, HORA TIME, CLIENTE "
            "INTEGER, NOME_CLIENTE VARCHAR(80), ENDERECO_CLIENTE VARCHAR(50), "
            "BAIRRO_CLIENTE VARCHAR(50), CEP_CLIENTE VARCHAR(10), CIDADE_CLIENTE "
            "VARCHAR(50), ESTADO_CLIENTE VARCHAR(2), CNPJ_CPF_CLIENTE VARCHAR(18), "
            "IE_RG_CLIENTE VARCHAR(18), VENDEDOR INTEGER, NOME_VENDEDOR VARCHAR(80), "
            "PERCENTUAL_COMISSAO DOUBLE PRECISION, ALIQUOTA_ISS DOUBLE PRECISION, "
            "ALIQUOTA_PIS DOUBLE PRECISION, ALIQUOTA_COFINS DOUBLE PRECISION, BASE_ICMS "
            "DOUBLE PRECISION, VALOR_ICMS DOUBLE PRECISION, BASE_PIS DOUBLE PRECISION, "
            "VALOR_PIS DOUBLE PRECISION, BASE_COFINS DOUBLE PRECISION, VALOR_COFINS DOUBLE "
            "PRECISION, BASE_ISS DOUBLE PRECISION, VALOR_ISS DOUBLE PRECISION, "
            "VALOR_IMPOSTO_NACIONAL DOUBLE PRECISION, VALOR_IMPOSTO_IMPORTACAO DOUBLE "
            "PRECISION, VALOR_IMPOSTO_ESTADUAL DOUBLE PRECISION, VALOR_IMPOSTO_MUNICIPAL "
            "DOUBLE PRECISION, TOTAL_PRODUTO DOUBLE PRECISION, TOTAL_SERVICO DOUBLE "
            "PRECISION, TOTAL_CUPOM_FISCAL DOUBLE PRECISION, OBSERVACAO VARCHAR(80), STATUS "
            "VARCHAR(10), DOCUMENTO VARCHAR(2), SERIE_DOCUMENTO INTEGER, NUMERO_DOCUMENTO "
            "INTEGER, CUPOM_FISCAL_TOTALIZADO VARCHAR(1), RESGATE_CARTAO_FIDELIDADE "
            "VARCHAR(1), SERIE_DOC_NAO_FISCAL VARCHAR(10), NUMERO_DOC_NAO_FISCAL INTEGER, "
            "NUMERO_SERIE_CRIPTOGRAFADO VARCHAR(20), EMISSAO_CRIPTOGRAFADO VARCHAR(10), "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO VARCHAR(2), HASH_MD5 VARCHAR(32), "
            "HASH_MD5_QUANTIDADE INTEGER, PRIMARY KEY (EMPRESA, CAIXA, ANO, NUMERO))",
            "CREATE TABLE MOV_IT_CUPOM_FISCAL (EMPRESA INTEGER NOT NULL, CAIXA VARCHAR(3) "
            "NOT NULL, ANO INTEGER NOT NULL, NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, "
            "DESCRICAO_PRODUTO VARCHAR(120), TOTAL DOUBLE PRECISION, STATUS VARCHAR(10), "
            "BASE_ICMS DOUBLE PRECISION, VALOR_ICMS DOUBLE PRECISION, BASE_PIS DOUBLE "
            "PRECISION, VALOR_PIS DOUBLE PRECISION, BASE_COFINS DOUBLE PRECISION, "
            "VALOR_COFINS DOUBLE PRECISION, BASE_ISS DOUBLE PRECISION, VALOR_ISS DOUBLE "
            "PRECISION, VALOR_IMPOSTO_NACIONAL DOUBLE PRECISION, VALOR_IMPOSTO_IMPORTACAO "
            "DOUBLE PRECISION, VALOR_IMPOSTO_ESTADUAL DOUBLE PRECISION, "
            "VALOR_IMPOSTO_MUNICIPAL DOUBLE PRECISION, PRIMARY KEY (EMPRESA, CAIXA, ANO, "
            "NUMERO, SEQ))",
            "ALTER TABLE CAD_EMPRESA ADD ALIQUOTA_PIS DOUBLE PRECISION",
            "ALTER TABLE CAD_EMPRESA ADD ALIQUOTA_COFINS DOUBLE PRECISION",
            "ALTER TABLE MOV_CUPOM_FISCAL_REDUCAO_Z ADD STATUS_ENVIO VARCHAR(15)",
            "UPDATE CAD_EMPRESA SET ALIQUOTA_ISS = 2, ALIQUOTA_PIS = 0.65, ALIQUOTA_COFINS = "
            "3.005",
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4115200, 'MARINGA', "
            "'PR')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, NUMERO_ENDERECO, BAIRRO, "
            "CIDADE, CNPJ_CPF, IE_RG) VALUES (60, 'CLIENTE DO CAIXA', 'RUA A', '10', 'CENTRO', "
            "4115200, '123.456.789-09', 'ISENTO')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, VEN_EMPRESA, VEN_COMISSAO) VALUES (70, "
            "'VENDEDOR', 1, 1.255)",
        });
        entra(1, 2);
        carrega_dados_sessao_frente_caixa();
        // A fixed clock makes the issue date, the coupon's year and the numbering by year
        // predictable. It is set after entra, so the login still runs on the clock in force
        // before.
        relogio = [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 15, 0)); };
        marca_impressora_fiscal = QStringLiteral("EPSON");
        numero_serie_autorizado = QStringLiteral("EP011234567890");
        // Plays the printer's coupon counter: it counts the call, reports success or failure
        // through the global error flag as falha_ says, and answers 99. A new coupon stores the
        // number after it, 100.
        le_contador_cupom_fiscal_impressora = [this] {
            ++leituras_;
            erro_impressora_fiscal = falha_;
            return 99;
        };
        // The printer answers as text, and whether 41 or 42 ends up on the coupon depends on the
        // brand.
        le_numero_cupom_impressora_fiscal = [] { return QStringLiteral("41"); };
        tipo_documento_cupom = QStringLiteral("RV");
        ignora_contadores_cupom = false;
        // Appending a coupon takes its seller and customer from these globals, so the values must
        // match the registrations 70 and 60 inserted above.
        vendedor_cupom = 70;
        cliente_selecionado = 60;
        abre_cupom();
    }
    // The counter function captures this fixture, so it has to be released before the fixture is
    // destroyed or a later call would use a dead object. The clock goes back to real time for the
    // same kind of reason: it is shared by the whole program.
    void TearDown() override {
        le_contador_cupom_fiscal_impressora = nullptr;
        le_numero_cupom_impressora_fiscal = nullptr;
        relogio = [] { return QDateTime::currentDateTime(); };
        marca_impressora_fiscal.clear();
        numero_serie_autorizado.clear();
        tipo_documento_cupom.clear();
        vendedor_cupom = cliente_selecionado = numero_cupom_impressora = 0;
        erro_impressora_fiscal = cupom_interrompido = ignora_contadores_cupom = false;
        FrenteCaixaTest::TearDown();
    }
    // Points both providers at one coupon and reopens the data sets. Number 0 matches no stored
    // coupon, so the default leaves empty sets ready for an append, while abre_cupom(1) reads
    // coupon 1 back from the database.
    void abre_cupom(int numero = 0) {
        Tdm_frente_caixa& f = *dm_frente_caixa;
        for (db::Provider* p : {&f.MOV_CUPOM_FISCAL, &f.MOV_IT_CUPOM_FISCAL}) {
            p->param("EMPRESA") = 1;
            // The till's number 7 padded to three digits, as the CAIXA column and the key of a new
            // coupon hold it.
            p->param("CAIXA") = QStringLiteral("007");
            p->param("ANO") = 2026;
            p->param("NUMERO") = numero;
        }
        // Parameters take effect when a data set is opened, so each one is closed first. Closing
        // also discards rows that were not applied.
        f.cdscupom_fiscal.close();
        f.cdscupom_fiscal.open();
        f.cdsit_cupom_fiscal.close();
        f.cdsit_cupom_fiscal.open();
    }
    db::ClientDataSet& cupom() { return dm_frente_caixa->cdscupom_fiscal; }
    db::ClientDataSet& itens() { return dm_frente_caixa->cdsit_cupom_fiscal; }
    // Adds and posts one item, and the post is what changes the coupon's totals. An item with an
    // ISS base counts as a service and one without it as a product, so base_iss decides which
    // total grows.
    void item(double total, double base_iss = 0, double base_icms = 0) {
        itens().append();
        itens().fieldByName("DESCRICAO_PRODUTO").setAsString(QStringLiteral("PRODUTO"));
        itens().fieldByName("TOTAL").setValue(total);
        itens().fieldByName("BASE_ISS").setValue(base_iss);
        itens().fieldByName("BASE_ICMS").setValue(base_icms);
        itens().post();
    }

    // How often the printer's counter was asked, which lets a test prove that it was not asked at
    // all.
    int leituras_ = 0;
    // The error state the printer reports on its next counter reading.
    bool falha_ = false;
};

TEST_F(CupomTest, ANewSaleCouponTakesThePrintersNumbersTheSellerAndTheCustomer) {
    // The fake printer says 41 for both brands. For DARUMA that is already the coupon's number,
    // while for EPSON one is added, giving 42. The same value must reach the global
    // numero_cupom_impressora, which companion documents use.
    static const struct {
        const char* marca;
        int coo;
    } kMarcas[] = {{"DARUMA", 41}, {"EPSON", 42}};
    for (const auto& m : kMarcas) {
        SCOPED_TRACE(m.marca);
        marca_impressora_fiscal = QString::fromLatin1(m.marca);
        cupom().append();
        EXPECT_EQ(cupom().fieldByName("NUMERO_CUPOM_FISCAL").asInteger(), m.coo);
        EXPECT_EQ(numero_cupom_impressora, m.coo);
        // Both coupons of the loop are abandoned, and the coupon appended next still gets number
        // 1. Appending therefore shows the next number without using it up.
        cupom().cancel();
    }
    cupom().append();
    EXPECT_FALSE(cupom_interrompido);
    EXPECT_EQ(cupom().fieldByName("CAIXA").asString(), QStringLiteral("007"));
    EXPECT_EQ(cupom().fieldByName("ANO").asInteger(), 2026);
    EXPECT_EQ(cupom().fieldByName("NUMERO").asInteger(), 1);  // the year's generator is new
    // One more than the 99 read from the printer.
    EXPECT_EQ(cupom().fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").asInteger(), 100);
    EXPECT_EQ(cupom().fieldByName("NUMERO_SERIE_IMPRESSORA_FISCAL").asString(),
              QStringLiteral("EP011234567890"));
    EXPECT_EQ(cupom().fieldByName("EMISSAO").value().asDate(), QDate(2026, 3, 5));
    EXPECT_EQ(cupom().fieldByName("STATUS").asString(), QStringLiteral("Aberto"));
    EXPECT_EQ(cupom().fieldByName("CUPOM_FISCAL_TOTALIZADO").asString(), QStringLiteral("1"));
    EXPECT_EQ(cupom().fieldByName("NOME_VENDEDOR").asString(), QStringLiteral("VENDEDOR"));
    // The stored rate 1.255 must become 1.26. The nearest double lies slightly below 1.255, so
    // rounding the raw binary value would give 1.25.
    EXPECT_DOUBLE_EQ(cupom().fieldByName("PERCENTUAL_COMISSAO").asFloat(), 1.26);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("ALIQUOTA_PIS").asFloat(), 0.65);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("ALIQUOTA_COFINS").asFloat(), 3.01);
    EXPECT_EQ(cupom().fieldByName("NOME_CLIENTE").asString(), QStringLiteral("CLIENTE DO CAIXA"));
    // Street and house number are separate columns of the customer and are joined with a comma.
    // City name and state come from the CAD_CIDADE row that the customer's code 4115200 points at.
    EXPECT_EQ(cupom().fieldByName("ENDERECO_CLIENTE").asString(), QStringLiteral("RUA A, 10"));
    EXPECT_EQ(cupom().fieldByName("CIDADE_CLIENTE").asString(), QStringLiteral("MARINGA"));
    EXPECT_EQ(cupom().fieldByName("ESTADO_CLIENTE").asString(), QStringLiteral("PR"));
    cupom().cancel();
}

TEST_F(CupomTest, APrinterErrorInterruptsTheCouponAndACompanionDocumentAsksNothing) {
    falha_ = true;
    // The failure surfaces as Abort out of append itself. The data set must also leave the insert
    // state, so that no half-filled coupon stays open and the next append can start.
    EXPECT_THROW(cupom().append(), Abort);
    EXPECT_TRUE(cupom_interrompido);
    EXPECT_NE(cupom().state(), db::ClientDataSet::State::Insert);

    // A card voucher keeps the COO already read and carries no totals or rates.
    numero_cupom_impressora = 57;
    // With this flag set the new document reuses the number in numero_cupom_impressora, 57 here.
    // The printer is still set to fail, so any reading of its counter would spoil this part.
    ignora_contadores_cupom = true;
    tipo_documento_cupom = QStringLiteral("CC");
    leituras_ = 0;
    cupom().append();
    EXPECT_EQ(leituras_, 0);
    EXPECT_EQ(cupom().fieldByName("NUMERO_CUPOM_FISCAL").asInteger(), 57);
    EXPECT_EQ(cupom().fieldByName("CUPOM_FISCAL_TOTALIZADO").asString(), QStringLiteral("2"));
    EXPECT_TRUE(cupom().fieldByName("ALIQUOTA_ISS").isNull());
    EXPECT_TRUE(cupom().fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").isNull());
    cupom().post();
    // The item has a value of 10, but a document marked '2' for totalling ignores it: the coupon's
    // total stays null and does not even become zero.
    item(10);
    EXPECT_TRUE(cupom().fieldByName("TOTAL_CUPOM_FISCAL").isNull());  // never totalled
}

// Traces the running totals through adding, rounding and cancelling. Items change the coupon by
// their difference, on top of what it already holds, as the starting values 15 and 4 show.
TEST_F(CupomTest, ItemsAreNumberedAndKeepTheCouponsTotals) {
    cupom().append();
    cupom().fieldByName("TOTAL_PRODUTO").setValue(15.0);
    cupom().fieldByName("TOTAL_SERVICO").setValue(4.0);
    cupom().post();
    // A product of 10 on top of 15 gives 25, and with the 4 of services the coupon comes to 29.
    item(10, 0, 10);
    EXPECT_EQ(itens().fieldByName("SEQ").asInteger(), 1);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("TOTAL_PRODUTO").asFloat(), 25);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("TOTAL_CUPOM_FISCAL").asFloat(), 29);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("BASE_ICMS").asFloat(), 10);
    // Services go from 4 to 7.335, stored as 7.34, and the coupon total becomes 25 + 7.34 = 32.34.
    // The product total is not touched.
    item(3.335, 3.335);  // a service, rounded half away from zero
    EXPECT_EQ(itens().fieldByName("SEQ").asInteger(), 2);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("TOTAL_SERVICO").asFloat(), 7.34);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("TOTAL_CUPOM_FISCAL").asFloat(), 32.34);

    // Cancelling the first item takes it back out.
    itens().first();
    itens().edit();
    // The change of status takes effect on post: products fall from 25 to 15, the ICMS base from
    // 10 to 0, and the total from 32.34 to 22.34. The item itself stays in the set, so its
    // sequence number remains taken.
    itens().fieldByName("STATUS").setAsString(QStringLiteral("Cancelado"));
    itens().post();
    EXPECT_DOUBLE_EQ(cupom().fieldByName("TOTAL_PRODUTO").asFloat(), 15);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("BASE_ICMS").asFloat(), 0);
    EXPECT_DOUBLE_EQ(cupom().fieldByName("TOTAL_CUPOM_FISCAL").asFloat(), 22.34);

    // After items 1, 2 and 5 the next is 6.
    itens().append();
    // A sequence number given by hand is kept, not overwritten. The next one is the highest plus
    // one, 6, where counting the three items would give 4. The zero total keeps this row out of
    // the sums.
    itens().fieldByName("SEQ").setValue(5);
    itens().fieldByName("TOTAL").setValue(0.0);
    itens().post();
    item(1);
    EXPECT_EQ(itens().fieldByName("SEQ").asInteger(), 6);
}

TEST_F(CupomTest, SavingTakesTheNumberAndEnciphersTheIdentification) {
    cupom().append();
    cupom().post();
    item(10);
    // The header is written before its items. Zero is the number of errors tolerated, and the
    // result is the number of rows refused, so 0 means all were stored.
    ASSERT_EQ(cupom().applyUpdates(0), 0);
    ASSERT_EQ(itens().applyUpdates(0), 0);

    // Reopens coupon 1 from the database, so the checks below see what was stored and not the
    // local copy.
    abre_cupom(1);
    ASSERT_FALSE(cupom().isEmpty());
    // An ordinary sale coupon has no non-fiscal document, and these columns must reach the table
    // as null.
    EXPECT_TRUE(cupom().fieldByName("SERIE_DOC_NAO_FISCAL").isNull());
    EXPECT_TRUE(cupom().fieldByName("NUMERO_DOC_NAO_FISCAL").isNull());
    // The stored bytes are compared with a fresh encryption of the same text under the same key,
    // which works because equal input gives equal output. Bytes are used since the result need not
    // be readable text.
    EXPECT_EQ(QByteArray::fromStdString(
                  cupom().fieldByName("NUMERO_SERIE_CRIPTOGRAFADO").value().asBytes()),
              criptografa_texto(chave_hash_registro(), "EP011234567890"));
    // The date is enciphered in its year-month-day text form, so the same form must be used
    // wherever the value is compared.
    EXPECT_EQ(
        QByteArray::fromStdString(cupom().fieldByName("EMISSAO_CRIPTOGRAFADO").value().asBytes()),
        criptografa_texto(chave_hash_registro(), "2026-03-05"));
    EXPECT_EQ(itens().recordCount(), 1);
    // The next coupon reads the following number.
    abre_cupom();
    cupom().append();
    // Saving is what used up number 1. The coupons cancelled without saving left the number where
    // it was.
    EXPECT_EQ(cupom().fieldByName("NUMERO").asInteger(), 2);
    cupom().cancel();
}

TEST_F(CupomTest, ARefusedCouponIsShownAndLoggedUnderItsTable) {
    // Another program already stored coupon 1 of the year.
    executa_frente_caixa(
        "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO) VALUES (1, '007', 2026, 1)");
    // The row stored directly did not move the generator, so the new coupon also gets number 1.
    // Posting is local and succeeds, and the duplicate key shows up when the updates are applied.
    cupom().append();
    cupom().post();
    test::messages().shown.clear();
    // The result is the count of refused rows: the error is reported through it, one message and
    // the log, not through an exception.
    EXPECT_EQ(cupom().applyUpdates(0), 1);
    ASSERT_EQ(test::messages().shown.size(), 1u);
    QFile log(QString::fromStdString(pasta_) + QStringLiteral("/erros.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("MOV_CUPOM_FISCAL"));
}

// Unlike a coupon, a Z reduction draws its number from the generator on append, so a cancelled one
// leaves a gap.
TEST_F(CupomTest, ZReductionsTakeTheYearsGenerator) {
    db::ClientDataSet& z = dm_frente_caixa->cdscupom_fiscal_reducao_z;
    dm_frente_caixa->MOV_CUPOM_FISCAL_REDUCAO_Z.param("EMPRESA") = 1;
    // No stored reduction is meant to match number 0, so the set opens ready for the appends
    // below.
    dm_frente_caixa->MOV_CUPOM_FISCAL_REDUCAO_Z.param("NUMERO") = 0;
    z.open();
    z.append();
    const int primeira = z.fieldByName("NUMERO").asInteger();
    EXPECT_EQ(z.fieldByName("STATUS_ENVIO").asString(), QStringLiteral("Pendente"));
    // The year that selects the generator comes from the fixture's clock.
    EXPECT_EQ(ano_data, 2026);
    z.cancel();
    z.append();
    EXPECT_EQ(z.fieldByName("NUMERO").asInteger(), primeira + 1);  // taken, not read
    z.cancel();
}

// A till brought up to date, with the registrations a coupon's titles and cheques point at.
class TitulosTest : public FrenteCaixaTest {
protected:
    // Seeds one registration for each description that the titles, settlements and cheques read
    // through a join. Columns and rows are in place before the session starts, and the data sets
    // are opened last.
    void SetUp() override {
        FrenteCaixaTest::SetUp();
        executa_frente_caixa({
            // What the till's update adds to its base tables.
            "ALTER TABLE MOV_CONTAS_RECEBER ADD NUMERO_DOCUMENTO INTEGER",
            "ALTER TABLE MOV_IT_CONTAS_RECEBER ADD OPERADORA_CARTAO INTEGER",
            "UPDATE OR INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (4115200, 'MARINGA', "
            "'PR')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (60, 'CLIENTE DO CAIXA')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (70, 'VENDEDOR')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (80, 'CONVENIO')",
            "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, "
            "'1.01.002', 'VENDAS A PRAZO')",
            "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, "
            "'LOJA')",
            "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, "
            "'CARTEIRA')",
            "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, "
            "'CHEQUE')",
            "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (237, 'BRADESCO')",
        });
        entra(1, 2);
        Tdm_frente_caixa& f = *dm_frente_caixa;
        // This key must equal the one titulo() writes. If the two drift apart, rows are stored but
        // a reopened set does not show them. The instalment is not part of it for titles, so all
        // instalments of document 15 are read together.
        for (db::Provider* p : {&f.MOV_CONTAS_RECEBER, &f.MOV_IT_CONTAS_RECEBER}) {
            p->param("EMPRESA") = 1;
            p->param("CAIXA") = QStringLiteral("007");
            p->param("DOCUMENTO") = QStringLiteral("CF");
            p->param("CLIENTE") = 60;
            p->param("NUMERO") = 15;
            p->param("SERIE") = QStringLiteral("2026");
        }
        // Settlements are read for a single instalment, which is why baixa() writes instalment 1.
        f.MOV_IT_CONTAS_RECEBER.param("PARCELA") = 1;
        f.MOV_CHEQUE_RECEBIDO.param("EMPRESA") = 1;
        f.MOV_CHEQUE_RECEBIDO.param("NUMERO") = 9;
        reabre();
    }
    // Throws away the local rows and reads them again. The joined descriptions are filled by the
    // query, so a newly appended row has them just after its updates were applied and the set
    // reopened.
    void reabre() {
        for (db::ClientDataSet* ds : {&titulos(), &baixas(), &cheques()}) {
            ds->close();
            ds->open();
        }
    }
    db::ClientDataSet& titulos() { return dm_frente_caixa->cdscontas_receber; }
    db::ClientDataSet& baixas() { return dm_frente_caixa->cdsit_contas_receber; }
    db::ClientDataSet& cheques() { return dm_frente_caixa->cdscheque_recebido; }

    // Appends an instalment of document 15. With posta false the row stays in the insert state, so
    // a test can blank a value before posting it.
    void titulo(int parcela, bool posta = true) {
        db::ClientDataSet& t = titulos();
        t.append();
        t.fieldByName("EMPRESA").setValue(1);
        t.fieldByName("CAIXA").setAsString(QStringLiteral("007"));
        t.fieldByName("DOCUMENTO").setAsString(QStringLiteral("CF"));
        t.fieldByName("CLIENTE").setValue(60);
        t.fieldByName("NUMERO").setValue(15);
        t.fieldByName("SERIE").setAsString(QStringLiteral("2026"));
        t.fieldByName("PARCELA").setValue(parcela);
        t.fieldByName("EMISSAO").setValue(QDate(2026, 3, 5));
        // Falls due one month later per instalment: 5 April for the first, 5 May for the second.
        t.fieldByName("VENCIMENTO").setValue(QDate(2026, 3, 5).addMonths(parcela));
        t.fieldByName("VALOR").setValue(50.0);
        t.fieldByName("PLANO_CONTAS").setAsString(QStringLiteral("1.01.002"));
        t.fieldByName("CENTRO_CUSTO").setValue(2);
        t.fieldByName("INSTRUCAO_COBRANCA").setValue(5);
        t.fieldByName("VENDEDOR").setValue(70);
        t.fieldByName("CONVENIO").setValue(80);
        t.fieldByName("REFERENCIA").setAsString(QStringLiteral("CUPOM 15"));
        t.fieldByName("SALDO").setValue(50.0);
        t.fieldByName("SALDO_LIQUIDO").setValue(50.0);
        t.fieldByName("ENTRADA").setAsString(QStringLiteral("1"));
        t.fieldByName("A_VISTA").setAsString(QStringLiteral("1"));
        t.fieldByName("NUMERO_DOCUMENTO").setValue(15);
        if (posta) {
            t.post();
        }
    }
    // Copies the document's key from the current row of titulos(), so a title must have been added
    // before. The instalment is fixed at 1, whichever title is current.
    void baixa(int seq) {
        db::ClientDataSet& b = baixas();
        b.append();
        for (const char* c : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "SERIE"}) {
            b.fieldByName(c).setValue(titulos().fieldByName(c).value());
        }
        b.fieldByName("PARCELA").setValue(1);
        b.fieldByName("SEQ").setValue(seq);
        b.fieldByName("DATA_PAGAMENTO").setValue(QDate(2026, 3, 5));
        b.fieldByName("VALOR_PAGO").setValue(20.0);
        b.fieldByName("FORMA_PAGAMENTO").setValue(4);
        b.fieldByName("CONTA").setValue(3);
        // Points at cheque 9, the one cheque() creates.
        b.fieldByName("CHEQUE_RECEBIDO").setValue(9);
        b.fieldByName("OPERADORA_CARTAO").setValue(12);
        b.post();
    }
    // Creates the cheque that baixa() refers to. Its NOME_CLIENTE differs from the name registered
    // for customer 60, so a test can tell the cheque's own column from a joined one.
    void cheque() {
        db::ClientDataSet& c = cheques();
        c.append();
        c.fieldByName("EMPRESA").setValue(1);
        c.fieldByName("NUMERO").setValue(9);
        c.fieldByName("BANCO").setValue(237);
        c.fieldByName("NUMERO_CONTA").setAsString(QStringLiteral("12345-6"));
        c.fieldByName("NUMERO_CHEQUE").setValue(850);
        c.fieldByName("VENCIMENTO").setValue(QDate(2026, 4, 5));
        c.fieldByName("VALOR").setValue(20.0);
        c.fieldByName("CLIENTE").setValue(60);
        c.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("TITULAR DO CHEQUE"));
        c.fieldByName("CIDADE").setValue(4115200);
        c.fieldByName("REFERENCIA").setAsString(QStringLiteral("CUPOM 15"));
        c.fieldByName("STATUS").setAsString(QStringLiteral("Pendente"));
        c.fieldByName("CONTA").setValue(3);
        c.post();
    }
    // Reads the first column of the first row over a connection of its own, so it sees what was
    // really stored and not the data sets' copies. The marker text keeps a query without rows
    // apart from an empty value.
    QString le(const std::string& sql) {
        // As the till opens it: through the server when the data folder is the server's.
        db::Connection c(test::paramsFor(caixa_));
        c.connect();
        db::Statement st(c, sql);
        st.execute();
        return st.next() ? st.field(0).asString() : QStringLiteral("<nenhuma linha>");
    }
};

TEST_F(TitulosTest, TitlesSettlementsAndChequesAreStoredAndReadWithTheirDescriptions) {
    // The second instalment is added first, so finding instalment 1 on top after reopening shows
    // that the query sorts. It also leaves instalment 1 as the current title when baixa() copies
    // the key.
    titulo(2);
    titulo(1);
    baixa(1);
    cheque();
    // Titles are applied before the settlements that repeat their key. The provider's name in the
    // failure text tells which of the three sets was refused.
    for (db::ClientDataSet* ds : {&titulos(), &baixas(), &cheques()}) {
        ASSERT_EQ(ds->applyUpdates(0), 0) << ds->providerName();
    }
    reabre();

    ASSERT_EQ(titulos().recordCount(), 2);
    titulos().first();
    EXPECT_EQ(titulos().fieldByName("PARCELA").asInteger(), 1);  // in instalment order
    // Each joined column must show the text of the registration its code points at.
    // NUMERO_DOCUMENTO is a plain column that the till's update adds, checked here as text along
    // with the others.
    static const struct {
        const char* campo;
        const char* esperado;
    } kTitulo[] = {{"NOME_CLIENTE", "CLIENTE DO CAIXA"},
                   {"NOME_VENDEDOR", "VENDEDOR"},
                   {"NOME_CONVENIO", "CONVENIO"},
                   {"DESCRICAO_PLANO_CONTAS", "VENDAS A PRAZO"},
                   {"DESCRICAO_CENTRO_CUSTO", "LOJA"},
                   {"DESCRICAO_INSTRUCAO_COBRANCA", "CARTEIRA"},
                   {"NUMERO_DOCUMENTO", "15"}};
    for (const auto& c : kTitulo) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(titulos().fieldByName(c.campo).asString(), QString::fromUtf8(c.esperado));
    }
    ASSERT_EQ(baixas().recordCount(), 1);
    EXPECT_EQ(baixas().fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString(),
              QStringLiteral("CHEQUE"));
    EXPECT_EQ(baixas().fieldByName("DESCRICAO_CONTA").asString(), QStringLiteral("CAIXA 07"));
    EXPECT_EQ(baixas().fieldByName("OPERADORA_CARTAO").asInteger(), 12);
    ASSERT_EQ(cheques().recordCount(), 1);
    EXPECT_EQ(cheques().fieldByName("NOME_BANCO").asString(), QStringLiteral("BRADESCO"));
    // Name and state are combined into one text by the query, unlike on a coupon, where they are
    // separate fields.
    EXPECT_EQ(cheques().fieldByName("NOME_CIDADE").asString(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(cheques().fieldByName("DESCRICAO_CONTA").asString(), QStringLiteral("CAIXA 07"));
    // The cheque's own copy of the customer's name is a column of the cheque.
    EXPECT_EQ(cheques().fieldByName("NOME_CLIENTE").asString(),
              QStringLiteral("TITULAR DO CHEQUE"));
}

TEST_F(TitulosTest, ChangesWriteTheRowByItsKeyAndNeverTheJoinedNames) {
    titulo(1);
    cheque();
    ASSERT_EQ(titulos().applyUpdates(0), 0);
    ASSERT_EQ(cheques().applyUpdates(0), 0);
    reabre();

    // Each row gets a change to a column of its own and one to a joined name. Writing the joined
    // name to the table would fail or alter a registration, so the update has to leave it out and
    // still store the rest.
    titulos().edit();
    titulos().fieldByName("SALDO").setValue(30.0);
    titulos().fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("OUTRO NOME"));
    titulos().post();
    cheques().edit();
    cheques().fieldByName("NOME_BANCO").setAsString(QStringLiteral("OUTRO BANCO"));
    cheques().fieldByName("STATUS").setAsString(QStringLiteral("Repassado"));
    cheques().post();
    ASSERT_EQ(titulos().applyUpdates(0), 0);
    ASSERT_EQ(cheques().applyUpdates(0), 0);

    EXPECT_EQ(le("SELECT SALDO FROM MOV_CONTAS_RECEBER WHERE PARCELA = 1"), QStringLiteral("30"));
    EXPECT_EQ(le("SELECT STATUS FROM MOV_CHEQUE_RECEBIDO WHERE NUMERO = 9"),
              QStringLiteral("Repassado"));
    // Reopening replaces the edited names with those from the registrations, and the query below
    // confirms that the customer's registration itself did not change.
    reabre();
    EXPECT_EQ(titulos().fieldByName("NOME_CLIENTE").asString(), QStringLiteral("CLIENTE DO CAIXA"));
    EXPECT_EQ(cheques().fieldByName("NOME_BANCO").asString(), QStringLiteral("BRADESCO"));
    EXPECT_EQ(le("SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = 60"),
              QStringLiteral("CLIENTE DO CAIXA"));
}

TEST_F(TitulosTest, ARowWithoutARequiredValueIsNotPosted) {
    titulo(1, false);
    // A single missing date is enough to refuse a row that is otherwise complete. The refused row
    // stays in the insert state so that it can be corrected, and has to be cancelled before the
    // set is used again.
    titulos().fieldByName("VENCIMENTO").clear();
    EXPECT_ANY_THROW(titulos().post());
    EXPECT_EQ(titulos().state(), db::ClientDataSet::State::Insert);
    titulos().cancel();

    // The key alone is not enough for a cheque, and a settlement without any value is refused as
    // well.
    cheques().append();
    cheques().fieldByName("EMPRESA").setValue(1);
    cheques().fieldByName("NUMERO").setValue(9);
    EXPECT_ANY_THROW(cheques().post());
    cheques().cancel();
    baixas().append();
    EXPECT_ANY_THROW(baixas().post());
    baixas().cancel();
    // The sum is zero just when none of the three sets kept its refused row.
    EXPECT_EQ(titulos().recordCount() + cheques().recordCount() + baixas().recordCount(), 0);
}

TEST_F(TitulosTest, ARefusedRowIsShownAndLoggedUnderItsTable) {
    // Another program already stored the first instalment and the cheque.
    executa_frente_caixa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA) VALUES (1, '007', 'CF', 60, 15, '2026', 1)");
    executa_frente_caixa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO) VALUES (1, 9)");
    // The data sets were opened before the rows above were inserted, so they do not hold them:
    // appending and posting go through, and the clash of keys comes up on apply.
    titulo(1);
    cheque();
    const struct {
        db::ClientDataSet* dados;
        const char* tabela;
    } kRecusas[] = {{&titulos(), "MOV_CONTAS_RECEBER"}, {&cheques(), "MOV_CHEQUE_RECEBIDO"}};
    for (const auto& r : kRecusas) {
        SCOPED_TRACE(r.tabela);
        // A fresh log for each pass. Without this the second pass could find text left by the
        // first. Removing a file that does not exist merely returns false.
        QFile::remove(QString::fromStdString(pasta_) + QStringLiteral("/erros.log"));
        test::messages().shown.clear();
        EXPECT_EQ(r.dados->applyUpdates(0), 1);
        EXPECT_EQ(test::messages().shown.size(), 1u);
        QFile log(QString::fromStdString(pasta_) + QStringLiteral("/erros.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains(r.tabela));
    }
}

// The till's lookups answer from its own database, on a till brought up to date.
TEST_F(FrenteCaixaTest, TheSaleLookupsAnswerFromTheTill) {
    // Each filter has a row that would slip through without it: payment condition 2 is inactive,
    // 20 is above the limit and 3 belongs to another company, while product 501 offers 50 percent
    // from one unit. The quantity steps are stored out of order, as 10, 5 and 20.
    executa_frente_caixa({
        "CREATE TABLE CAD_IT_PRODUTO_PRECO_POR_QTDE (EMPRESA INTEGER NOT NULL, PRODUTO "
        "INTEGER NOT NULL, SEQ INTEGER NOT NULL, QUANTIDADE INTEGER, PERCENTUAL DOUBLE "
        "PRECISION, PRIMARY KEY (EMPRESA, PRODUTO, SEQ))",
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE VALUES (1, 500, 1, 10, 5)",
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE VALUES (1, 500, 2, 5, 2)",
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE VALUES (1, 500, 3, 20, 8)",
        "INSERT INTO CAD_IT_PRODUTO_PRECO_POR_QTDE VALUES (1, 501, 1, 1, 50)",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES "
        "(1, 1, 'DINHEIRO', '1')",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES "
        "(1, 2, 'CHEQUE', '2')",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES "
        "(1, 20, 'A PRAZO', '1')",
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES "
        "(2, 3, 'OUTRA EMPRESA', '1')",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (60, 'CLIENTE DO CAIXA')",
        "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, NUMERO_CARTAO_FIDELIDADE) "
        "VALUES (60, 555)",
    });
    entra(1, 2);
    Tdm_frente_caixa& f = *dm_frente_caixa;

    // Parameters are set on the provider and the rows are read from the data set it feeds, so the
    // values must be in place before open.
    f.dspcondicao_pagamento.param("EMPRESA") = 1;
    f.qrycondicao_pagamento.open();
    ASSERT_EQ(f.qrycondicao_pagamento.recordCount(), 1);  // active, of the company, up to 19
    EXPECT_EQ(f.qrycondicao_pagamento.fieldByName("DESCRICAO").asString(),
              QStringLiteral("DINHEIRO"));

    f.dsppessoa_cartao_fidelidade.param("NUMERO_CARTAO_FIDELIDADE") = 555;
    f.qrypessoa_cartao_fidelidade.open();
    EXPECT_EQ(f.qrypessoa_cartao_fidelidade.fieldByName("CLIENTE").asInteger(), 60);

    f.dspproduto_preco_por_quantidade.param("EMPRESA") = 1;
    f.dspproduto_preco_por_quantidade.param("PRODUTO") = 500;
    f.qryproduto_preco_por_quantidade.open();
    QStringList passos;
    for (f.qryproduto_preco_por_quantidade.first(); !f.qryproduto_preco_por_quantidade.eof();
         f.qryproduto_preco_por_quantidade.next()) {
        passos << f.qryproduto_preco_por_quantidade.fieldByName("QUANTIDADE").asString();
    }
    // Ordered by quantity. The order of SEQ would give 10,5,20.
    EXPECT_EQ(passos.join(QLatin1Char(',')), QStringLiteral("5,10,20"));

    // Untouched, the parameters find nothing.
    db::ClientDataSet& desconto = f.qryproduto_busca_percentual_desconto_por_quantidade;
    // Opening without any parameter set must give an empty result and not an error.
    desconto.open();
    EXPECT_TRUE(desconto.isEmpty());
    desconto.close();
    // The discount is that of the highest step not above the quantity: 4.5 reaches none, 9.99 is
    // still on the step of 5 with 2 percent, 12 is on the step of 10 with 5, and 100 stays on the
    // last step with 8. Exact hits such as 5 and 20 count as reached.
    static const struct {
        double quantidade;
        double percentual;  // -1: no step reached
    } kQuantidades[] = {{4.5, -1}, {5, 2}, {9.99, 2}, {12, 5}, {20, 8}, {100, 8}};
    f.dspproduto_busca_percentual_desconto_por_quantidade.param("EMPRESA") = 1;
    f.dspproduto_busca_percentual_desconto_por_quantidade.param("PRODUTO") = 500;
    for (const auto& q : kQuantidades) {
        SCOPED_TRACE(q.quantidade);
        // Passed as a fraction although the steps are whole numbers. Rounding 9.99 to 10 would
        // grant the next discount too early.
        f.dspproduto_busca_percentual_desconto_por_quantidade.param("QUANTIDADE") = q.quantidade;
        desconto.close();
        desconto.open();
        if (q.percentual < 0) {
            EXPECT_TRUE(desconto.isEmpty());
        } else {
            // At 100 all three steps are reached, yet a single row must come back, so the caller
            // can use it without choosing.
            ASSERT_EQ(desconto.recordCount(), 1);
            EXPECT_DOUBLE_EQ(desconto.fieldByName("PERCENTUAL").asFloat(), q.percentual);
        }
    }
}

}  // namespace
}  // namespace zx
