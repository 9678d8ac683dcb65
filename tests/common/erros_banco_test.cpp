// What the user reads when the database refuses a save: the system's own message naming the
// record, never the engine's English, which goes to erros.log instead. Every error is the
// engine's own, provoked on the current schema through the save contract.

#include "common/erros_banco.h"
#include "common/log_erro.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

namespace zx {
namespace {

// A dataset saved as every window saves it, refused rows handled the usual way.
struct Tabela {
    Tabela(db::Connection& banco, const char* tabela, const char* sql) : provider(banco, tabela) {
        provider.setSql(sql);
        ds.setProvider(&provider);
        registra_tratamento_erro(ds);
        ds.open();
    }
    ~Tabela() {
        ds.close();
        ds.setProvider(nullptr);
    }
    db::Provider provider;
    db::ClientDataSet ds;
};

const char* const kFamilias = "SELECT * FROM CAD_FAMILIA ORDER BY CADASTRO";
const char* const kProdutos =
    "SELECT EMPRESA, CADASTRO, DESCRICAO, FAMILIA, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO "
    "FROM CAD_PRODUTO ORDER BY CADASTRO";

class ErrosBancoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO, INATIVO) VALUES (1, 'TINTAS', '1')");
        executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO, INATIVO) VALUES (5, 'PINCEIS', '1')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, FAMILIA, BAIXA_ESTOQUE_COMPOSICAO, "
                "ENTRADA_ESTOQUE_COMPOSICAO) VALUES (1, 1, 'PINCEL 2', 5, '1', '1')");
        // A rule of the database's own for the check case, made before any other attachment.
        executa("ALTER TABLE CAD_FAMILIA ADD CONSTRAINT TST_SEM_PROIBIDA CHECK (DESCRICAO <> 'PROIBIDA')");
        // And an exception of the system's own kind, its text written for the user, accents and all.
        executa(QStringLiteral("CREATE EXCEPTION TST_RESERVADA 'Família Reservada pelo Sistema. Verifique...'")
                    .toStdString());
        executa("CREATE TRIGGER TST_FAMILIA_RESERVADA FOR CAD_FAMILIA BEFORE UPDATE AS "
                "BEGIN IF (NEW.DESCRICAO = 'RESERVADA') THEN EXCEPTION TST_RESERVADA; END");
        QFile::remove(caminho_log_erro());
        test::mensagens();
    }

public:
    using test::JanelaTest::executa;

    QString log() {
        QFile f(caminho_log_erro());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    void novoProduto(db::ClientDataSet& ds, int cadastro, int familia) {
        ds.append();
        ds.fieldByName("EMPRESA") = 1;
        ds.fieldByName("CADASTRO") = cadastro;
        ds.fieldByName("DESCRICAO") = QStringLiteral("PRODUTO NOVO");
        ds.fieldByName("FAMILIA") = familia;
        ds.fieldByName("BAIXA_ESTOQUE_COMPOSICAO") = QStringLiteral("1");
        ds.fieldByName("ENTRADA_ESTOQUE_COMPOSICAO") = QStringLiteral("1");
        ds.post();
    }

    void novaFamilia(db::ClientDataSet& ds, const db::Value& cadastro, const QString& descricao) {
        ds.append();
        ds.fieldByName("CADASTRO") = cadastro;
        ds.fieldByName("DESCRICAO") = descricao;
        ds.post();
    }

    void mudaFamilia(db::ClientDataSet& ds, int cadastro, const QString& descricao) {
        ASSERT_TRUE(ds.locate("CADASTRO", {db::Value(cadastro)}));
        ds.edit();
        ds.fieldByName("DESCRICAO") = descricao;
        ds.post();
    }
};

struct CasoErro {
    const char* nome;
    // Sets the refusal up and makes the change the save will apply.
    std::function<void(ErrosBancoTest&, Tabela& familias, Tabela& produtos)> prepara;
    bool salvaProdutos;
    const char* mensagem;         // what the user reads
    const char* tabelaNoLog;      // the table the log entry names
    const char* textoMotorNoLog;  // a piece of the engine's own text, kept for support
};

TEST_F(ErrosBancoTest, EachRefusalOfTheEngineIsToldInTheSystemsWordsAndLoggedInTheEngines) {
    // Another workstation's uncommitted change, for the lock conflict.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction alheia(outra);

    const CasoErro casos[] = {
        {"foreign key: the family typed does not exist",
         [](ErrosBancoTest& t, Tabela&, Tabela& p) { t.novoProduto(p.ds, 2, 99); }, true,
         "Não foi Possível Gravar o Registro de Produto: FAMILIA = 99 não Consta no Cadastro de Família. "
         "Verifique...",
         "CAD_PRODUTO", "FOREIGN KEY"},
        {"foreign key: a family still in use is deleted",
         [](ErrosBancoTest&, Tabela& f, Tabela&) {
             ASSERT_TRUE(f.ds.locate("CADASTRO", {db::Value(5)}));
             f.ds.deleteRecord();
         },
         false,
         "Não foi Possível Excluir o Registro de Família (CADASTRO = 5): Existem Registros de Produto Vinculados "
         "a ele. Verifique...",
         "CAD_FAMILIA", "FOREIGN KEY"},
        {"primary key: the code is taken",
         [](ErrosBancoTest& t, Tabela& f, Tabela&) { t.novaFamilia(f.ds, 1, QStringLiteral("OUTRA")); }, false,
         "Já Existe um Registro de Família com CADASTRO = 1. Verifique...", "CAD_FAMILIA", "PRIMARY or UNIQUE"},
        {"check: a rule of the table refuses the value",
         [](ErrosBancoTest& t, Tabela& f, Tabela&) {
             t.mudaFamilia(f.ds, 1, QStringLiteral("PROIBIDA"));
         },
         false,
         "Os Dados Informados para o Registro de Família não Atendem à Regra TST_SEM_PROIBIDA do Banco de "
         "Dados. Verifique...",
         "CAD_FAMILIA", "CHECK"},
        {"not null: the key is missing",
         [](ErrosBancoTest& t, Tabela& f, Tabela&) { t.novaFamilia(f.ds, db::Value(), QStringLiteral("SEM")); },
         false,
         "O Campo CADASTRO do Registro de Família não foi Informado ou tem um Valor não Permitido. Verifique...",
         "CAD_FAMILIA", "validation error"},
        {"exception: a trigger of the system refuses in its own words",
         [](ErrosBancoTest& t, Tabela& f, Tabela&) { t.mudaFamilia(f.ds, 1, QStringLiteral("RESERVADA")); }, false,
         "Família Reservada pelo Sistema. Verifique...", "CAD_FAMILIA", "TST_RESERVADA"},
        {"lock conflict: another workstation is changing the row",
         [&](ErrosBancoTest& t, Tabela& f, Tabela&) {
             db::Statement st(outra, "UPDATE CAD_FAMILIA SET DESCRICAO = 'DE OUTRO' WHERE CADASTRO = 1", &alheia);
             st.execute();
             t.mudaFamilia(f.ds, 1, QStringLiteral("MINHA"));
         },
         false,
         "O Registro de Família está sendo Alterado por outro Usuário do Sistema. Aguarde a Liberação do "
         "Registro...",
         "CAD_FAMILIA", "update conflicts with concurrent update"},
    };
    for (const CasoErro& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(caminho_log_erro());
        Tabela familias(banco(), "CAD_FAMILIA", kFamilias);
        Tabela produtos(banco(), "CAD_PRODUTO", kProdutos);
        c.prepara(*this, familias, produtos);
        EXPECT_FALSE(salva_alteracoes(banco(), c.salvaProdutos ? produtos.ds : familias.ds));
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        const QString texto = log();
        EXPECT_TRUE(texto.contains(QStringLiteral(" Tabela..: ") + QLatin1String(c.tabelaNoLog))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QLatin1String(c.textoMotorNoLog))) << texto.toStdString();
        EXPECT_FALSE(banco().inTransaction());
    }
    alheia.rollback();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_FAMILIA ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|TINTAS"), QStringLiteral("5|PINCEIS")}));
}

TEST_F(ErrosBancoTest, ALostConnectionIsToldAndTheEnginesTextLogged) {
    // A workstation whose attachment the server ends (as a shutdown or a dropped network does).
    db::Connection estacao(banco().params());
    estacao.connect();
    Tabela familias(estacao, "CAD_FAMILIA", kFamilias);
    mudaFamilia(familias.ds, 1, QStringLiteral("MUDOU"));
    db::Statement id(estacao, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    id.execute();
    ASSERT_TRUE(id.next());
    const std::string anexo = id.field(0).asString().toStdString();
    id.close();
    executa("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + anexo);
    // The window's action runs under the application's handler, as every button does.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    ui::Janela::executa([&] { salva_alteracoes(estacao, familias.ds); });
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o "
                                     "Servidor e Entre Novamente no Sistema...")});
    EXPECT_TRUE(log().contains(QStringLiteral("Erro.......: connection shutdown"))) << log().toStdString();
    // Nothing typed is lost: the change waits for a new connection.
    EXPECT_EQ(familias.ds.changeCount(), 1);
}

// The connection lost under an event handler that runs outside any window action (a timer's
// read, as a window's clock tick or a show's posted import): the program's handler tells it in
// the system's words, the engine's go to the log, and the program goes on with the next event.
// Whether the server ended the attachment or the connection was left closed, the clerk reads
// the same message.
TEST_F(ErrosBancoTest, ALostConnectionMetByAnEventHandlerIsToldAndTheProgramGoesOn) {
    const struct {
        const char* nome;
        std::function<void()> perde;
        const char* textoMotorNoLog;
    } casos[] = {
        {"attachment ended by the server", [this] { derrubaConexao(); }, "connection shutdown"},
        {"connection left closed", [this] { banco().disconnect(); }, "The database connection is closed"},
    };
    test::TratadorDoPrograma tratador;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(caminho_log_erro());
        c.perde();
        bool seguiu = false;
        QTimer::singleShot(0, [this] { executa("UPDATE CAD_FAMILIA SET DESCRICAO = 'MUDOU' WHERE CADASTRO = 1"); });
        QTimer::singleShot(0, [&seguiu] { seguiu = true; });
        for (int i = 0; i < 100 && !seguiu; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        EXPECT_TRUE(seguiu);
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                         "Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o "
                                         "Servidor e Entre Novamente no Sistema...")});
        EXPECT_TRUE(log().contains(QLatin1String(c.textoMotorNoLog))) << log().toStdString();
        religaConexao();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM CAD_FAMILIA WHERE CADASTRO = 1")), QStringList{QStringLiteral("TINTAS")});
}

// A list being read when the server drops its attachment: the next row's fetch (which the
// engine may answer only with "Cursor is not open") is told as the lost connection.
TEST_F(ErrosBancoTest, AListReadWhenTheAttachmentIsDroppedIsToldAsTheLostConnection) {
    for (int i = 10; i < 60; ++i) {
        executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO, INATIVO) VALUES (" + std::to_string(i) + ", 'F', '1')");
    }
    db::Connection estacao(banco().params());
    estacao.connect();
    db::Statement id(estacao, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    id.execute();
    ASSERT_TRUE(id.next());
    const std::string anexo = id.field(0).asString().toStdString();
    id.close();
    db::Statement lista(estacao, "SELECT CADASTRO FROM CAD_FAMILIA ORDER BY CADASTRO");
    lista.execute();
    ASSERT_TRUE(lista.next());
    executa("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + anexo);
    test::TratadorDoPrograma tratador;
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    ui::Janela::executa([&] {
        while (lista.next()) {
        }
    });
    EXPECT_TRUE(log().contains(QStringLiteral("Erro.......: "))) << log().toStdString();
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral(
                                     "Atenção: A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o "
                                     "Servidor e Entre Novamente no Sistema...")});
}

// An error no routine handled reaches the application's handler: a database one is told the
// same way, anything else as before ("ERRO: " and its text); both are logged.
TEST_F(ErrosBancoTest, TheApplicationsHandlerTellsDatabaseErrorsInTheSystemsWords) {
    try {
        executa("INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO) VALUES (5, 'REPETIDA')");
        FAIL() << "the engine took a duplicate key";
    } catch (const db::Error& e) {
        trata_erro_aplicacao(e);
    }
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Já Existe um Registro de Família com CADASTRO = 5. Verifique...")});
    EXPECT_TRUE(log().contains(QStringLiteral("PRIMARY or UNIQUE"))) << log().toStdString();

    trata_erro_aplicacao(std::runtime_error("Arquivo em uso"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: ERRO: Arquivo em uso")});
    EXPECT_TRUE(log().contains(QStringLiteral("Erro.......: Arquivo em uso"))) << log().toStdString();
}


// Another workstation's save, killed between the two phases of its commit (both databases
// prepared): the program runs again as a child that writes a family and its audit row and dies
// there.
TEST(ErrosBancoLimboFilho, Grava) {
    const QString dados = qEnvironmentVariable("ZX_LIMBO_DADOS");
    if (dados.isEmpty()) {
        GTEST_SKIP() << "run by the test below";
    }
    db::Connection principal(test::paramsFor(dados.toStdString()));
    db::Connection auditoria(test::paramsFor(qEnvironmentVariable("ZX_LIMBO_HISTORICO").toStdString()));
    principal.connect();
    auditoria.connect();
    principal.defaultTransaction().start();
    auditoria.defaultTransaction().start();
    db::Statement f(principal, "INSERT INTO CAD_FAMILIA (CADASTRO, DESCRICAO, INATIVO) VALUES (9, 'NOVA', '1')",
                    &principal.defaultTransaction());
    f.execute();
    db::Statement h(auditoria,
                    "INSERT INTO HISTORICO_SISTEMA (EMPRESA, NUMERO, NOME_TABELA, STATUS) "
                    "VALUES (1, 900, 'CAD_FAMILIA', 'Inclusao')",
                    &auditoria.defaultTransaction());
    h.execute();
    db::DistributedTransaction({&principal.defaultTransaction(), &auditoria.defaultTransaction()}).commit();
}

// A clerk's read meets the rows that save left prepared: the clerk reads the system's words,
// never the engine's "stuck in limbo" (which goes to the log), and the same read at once finds
// the rows settled, with no start of the program in between.
TEST_F(ErrosBancoTest, ARowHeldByAHalfCommittedSaveIsSettledWhenAClerkMeetsIt) {
    QProcess filho;
    filho.setProgram(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    filho.setArguments({QStringLiteral("--gtest_filter=ErrosBancoLimboFilho.Grava")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZX_LIMBO_DADOS"), QString::fromStdString(banco().params().database));
    env.insert(QStringLiteral("ZX_LIMBO_HISTORICO"), QString::fromStdString(historico().params().database));
    env.insert(QStringLiteral("ZX_TEST_KILL_2PC"), QStringLiteral("prepared"));
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start();
    const qint64 pid = filho.processId();
    ASSERT_TRUE(test::aguardaFim(filho));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit);
    // A server drops a killed client's attachment a moment after the process is gone. Asked of
    // the main database: the audit one's first attachment would settle the limbo itself, as a
    // start does.
    QDeadlineTimer prazo(test::kEsperaProcessoMs);
    for (;;) {
        db::Statement st(banco(), "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?");
        st.param(0) = static_cast<int>(pid);
        st.execute();
        if ((st.next() && st.field(0).asInteger() == 0) || prazo.hasExpired()) {
            break;
        }
        QThread::msleep(20);
    }
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    // A connection the program's start did not open (the same file by another name, as a tool
    // would name it) meets the rows: nothing settles them there, and the clerk is not told they
    // were freed.
    {
        db::ConnectionParams p = banco().params();
        const std::size_t barra = p.database.rfind('/');
        ASSERT_NE(barra, std::string::npos);
        p.database.insert(barra, "/.");
        db::Connection fora(p);
        fora.connect();
        for (int vez = 0; vez < 2; ++vez) {
            ui::Janela::executa([&] {
                db::Statement st(fora, "SELECT MAX(CADASTRO) + 1 FROM CAD_FAMILIA");
                st.execute();
                st.next();
            });
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Atenção: Os Dados estão Presos por uma Gravação Interrompida em outra "
                                                 "Estação. Saia e Entre Novamente no Sistema, que os Libera, e Repita a "
                                                 "Operação...")})
                << "read " << vez + 1;
        }
    }
    // A window with an attachment of its own, as a report's is, asks the next family code (the
    // read "Limpar" makes before a new record).
    db::Connection estacao(banco().params());
    estacao.connect();
    int proximo = 0;
    const auto le_proximo = [&] {
        db::Statement st(estacao, "SELECT MAX(CADASTRO) + 1 FROM CAD_FAMILIA");
        st.execute();
        proximo = st.next() ? st.field(0).asInteger() : 0;
    };
    ui::Janela::executa(le_proximo);
    const QStringList vistas = test::mensagens();
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Atenção: Os Dados estavam Presos por uma Gravação Interrompida em "
                                                 "outra Estação e foram Liberados. Repita a Operação...")});
    EXPECT_TRUE(log().contains(QStringLiteral("stuck in limbo"))) << log().toStdString();
    // Both parts were only prepared: neither counts, and the same read now goes through.
    ui::Janela::executa(le_proximo);
    EXPECT_EQ(test::mensagens(), QStringList{});
    EXPECT_EQ(proximo, 6);
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NUMERO = 900")),
              QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx
