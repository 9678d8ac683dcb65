// What a workstation ran in its last sessions is prepared on the server after its next login,
// from the file beside its configuration, and the report engine learns its faces; nothing there
// is run, and a text unused for several sessions leaves the file.

#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/preparo_consultas.h"
#include "app/udm.h"
#include "app/umenu.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace zx {
namespace {

constexpr int kEsperaMs = 120000;

class PreparoConsultasTest : public PastaServidorTest {
protected:
    PreparoConsultasTest() { modelo_atual_ = true; }

    QString arquivo() const { return QString::fromStdString(pasta_) + QStringLiteral("/consultas_preparadas.json"); }

    // Logs in and shows the main window until its preparing is over.
    void abre_estacao() {
        registra_telas_shell();
        entra(1, 1);
        ASSERT_NE(frmmenu, nullptr);
        frmmenu->show();
        ASSERT_FALSE(frmmenu->encerrado())
            << (test::messages().shown.empty() ? std::string() : test::messages().shown.back().text.toStdString());
        ASSERT_NE(frmmenu->preparo_consultas(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return frmmenu->preparo_consultas()->concluido(); }, kEsperaMs));
    }

    // How many statements holding that mark the attachment keeps prepared on the server.
    static int preparadas(db::Connection& c, const char* marca) {
        db::Statement st(c,
                         "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                         "AND MON$SQL_TEXT CONTAINING :MARCA");
        st.param("MARCA") = db::Value::bytes(marca);
        st.execute();
        st.next();
        return st.field(0).asInteger();
    }

    static int conta(db::Connection& c, const std::string& sql) {
        db::Statement st(c, sql);
        st.execute();
        st.next();
        return st.field(0).asInteger();
    }

    // The file's texts of a connection, with their sessions unused.
    std::map<QString, int> textos(const QString& conexao) const {
        QFile f(arquivo());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        std::map<QString, int> r;
        const QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
        for (const QJsonValue& v : raiz[QStringLiteral("conexoes")][conexao].toArray()) {
            r[v[QStringLiteral("texto")].toString()] = v[QStringLiteral("sessoes_sem_uso")].toInt();
        }
        return r;
    }

    void escreve(const QByteArray& conteudo) {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
};

TEST_F(PreparoConsultasTest, TheLastSessionsTextsArePreparedAfterTheNextLoginAndTheirFirstRunsTakeThem) {
    const std::string dados = "SELECT /* preparo */ COUNT(*) FROM CAD_EMPRESA";
    const std::string historico = "SELECT /* preparo */ COUNT(*) FROM RDB$DATABASE";
    // The report layouts' faces too, which the first report of a process would learn.
    std::vector<report::Font> faces(4);
    faces[1].bold = faces[3].bold = true;
    faces[2].family = faces[3].family = QStringLiteral("Times New Roman");
    for (const report::Font& f : faces) {
        ASSERT_FALSE(report::faceLearnt(f)) << "no report was drawn in this process";
    }
    ASSERT_NO_FATAL_FAILURE(abre_estacao());
    for (const report::Font& f : faces) {
        EXPECT_TRUE(report::faceLearnt(f)) << f.family.toStdString() << (f.bold ? " bold" : "");
    }
    EXPECT_EQ(frmmenu->preparo_consultas()->preparadas(), 0) << "a first session has nothing kept";
    EXPECT_EQ(conta(dm->Firebird, dados), 1);
    EXPECT_EQ(conta(dm->Historico_Sistema, historico), 1);
    encerra_sistema();

    // What the session ran, under each connection, in a file only its user reads.
    EXPECT_EQ(QFile::permissions(arquivo()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const auto principal = textos(QStringLiteral("Firebird"));
    EXPECT_EQ(principal.count(QString::fromStdString(dados)), 1u);
    EXPECT_EQ(principal.count(QString::fromStdString(historico)), 0u);
    EXPECT_GT(principal.size(), 10u) << "the login's and the main window's reads";
    EXPECT_EQ(textos(QStringLiteral("Historico_Sistema")).count(QString::fromStdString(historico)), 1u);

    // The next login prepares them on the new attachments before they are asked for.
    ASSERT_NO_FATAL_FAILURE(abre_estacao());
    EXPECT_GT(frmmenu->preparo_consultas()->preparadas(), 0);
    EXPECT_EQ(preparadas(dm->Firebird, "/* preparo */"), 1);
    EXPECT_EQ(preparadas(dm->Historico_Sistema, "/* preparo */"), 1);
    EXPECT_EQ(conta(dm->Firebird, dados), 1);
    EXPECT_EQ(conta(dm->Historico_Sistema, historico), 1);
    EXPECT_EQ(preparadas(dm->Firebird, "/* preparo */"), 1) << "the run took the prepared handle";
    EXPECT_EQ(preparadas(dm->Historico_Sistema, "/* preparo */"), 1);
}

TEST_F(PreparoConsultasTest, OnlyReadsAndWritesArePreparedNoneRunsAndAnUnusedTextLeavesAfterFiveSessions) {
    ASSERT_NO_FATAL_FAILURE(abre_estacao());
    const int empresas = conta(dm->Firebird, "SELECT COUNT(*) FROM CAD_EMPRESA");
    ASSERT_GT(empresas, 0);
    const auto texto = [](const char* sql, int sem_uso) {
        return QJsonObject{{QStringLiteral("texto"), QString::fromUtf8(sql)}, {QStringLiteral("sessoes_sem_uso"), sem_uso}};
    };
    const QJsonArray principal{texto("SELECT /* preparo */ CADASTRO FROM CAD_EMPRESA", 0),
                               texto("DELETE /* preparo */ FROM CAD_EMPRESA", 2),
                               texto("CREATE TABLE TST_PREPARO (X INTEGER)", 0),
                               texto("EXECUTE BLOCK AS BEGIN DELETE /* preparo */ FROM CAD_EMPRESA; END", 0),
                               texto("SELECT /* preparo */ * FROM TABELA_QUE_NAO_HA", 0),
                               texto("SELECT /* preparo */ NOME FROM CAD_EMPRESA", 7)};
    escreve(QJsonDocument(QJsonObject{{QStringLiteral("conexoes"), QJsonObject{{QStringLiteral("Firebird"), principal}}}})
                .toJson());

    // Held while another thread uses the connections.
    PreparoConsultas preparo(arquivo());
    preparo.suspende(true);
    bool avisado = false;
    preparo.inicia([&] { avisado = true; });
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(preparo.concluido());
    EXPECT_EQ(preparadas(dm->Firebird, "/* preparo */"), 0);
    preparo.suspende(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preparo.concluido(); }, kEsperaMs));
    EXPECT_TRUE(avisado);
    EXPECT_EQ(preparo.preparadas(), 2) << "the read and the delete";
    EXPECT_EQ(preparadas(dm->Firebird, "/* preparo */"), 2);
    EXPECT_EQ(conta(dm->Firebird, "SELECT COUNT(*) FROM CAD_EMPRESA"), empresas) << "nothing prepared ran";
    EXPECT_EQ(conta(dm->Firebird, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TST_PREPARO'"), 0);

    // Unused this session, each is a session older; the one past the last session kept is gone.
    preparo.grava();
    auto lidos = textos(QStringLiteral("Firebird"));
    EXPECT_EQ(lidos[QStringLiteral("SELECT /* preparo */ CADASTRO FROM CAD_EMPRESA")], 1);
    EXPECT_EQ(lidos[QStringLiteral("DELETE /* preparo */ FROM CAD_EMPRESA")], 3);
    EXPECT_EQ(lidos.count(QStringLiteral("SELECT /* preparo */ NOME FROM CAD_EMPRESA")), 0u);
    EXPECT_EQ(lidos.count(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA")), 1u) << "used this session";
    const QString cadastro = QStringLiteral("SELECT /* preparo */ CADASTRO FROM CAD_EMPRESA");
    {
        // A connection not open this session keeps its texts as they stood.
        PreparoConsultas sem_conexoes(arquivo(), [] { return ConexoesPreparo{}; });
        sem_conexoes.inicia();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sem_conexoes.concluido(); }, kEsperaMs));
        sem_conexoes.grava();
        EXPECT_EQ(textos(QStringLiteral("Firebird")), lidos);
        // Nor one that ran nothing (a till off-line): prepared for it is not used.
        db::Connection parada(dm->Firebird.params());
        parada.connect();
        PreparoConsultas sem_uso(arquivo(), [&parada] { return ConexoesPreparo{{QStringLiteral("Firebird"), &parada}}; });
        sem_uso.inicia();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sem_uso.concluido(); }, kEsperaMs));
        EXPECT_GT(sem_uso.preparadas(), 0);
        sem_uso.grava();
        EXPECT_EQ(textos(QStringLiteral("Firebird")), lidos);
    }
    for (int sessao = 2; sessao <= PreparoConsultas::kSessoesGuardadas; ++sessao) {
        PreparoConsultas proxima(arquivo());
        proxima.inicia();
        ASSERT_TRUE(QTest::qWaitFor([&] { return proxima.concluido(); }, kEsperaMs));
        proxima.grava();
        lidos = textos(QStringLiteral("Firebird"));
        if (sessao < PreparoConsultas::kSessoesGuardadas) {
            EXPECT_EQ(lidos[cadastro], sessao);
        } else {
            EXPECT_EQ(lidos.count(cadastro), 0u) << "unused in five sessions in a row";
        }
        EXPECT_EQ(lidos.count(QStringLiteral("DELETE /* preparo */ FROM CAD_EMPRESA")), sessao < 3 ? 1u : 0u);
        EXPECT_EQ(lidos[QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA")], 0);
    }

    // A file that is not this program's costs nothing: nothing prepared, and it is written anew.
    escreve("{\"conexoes\": {\"Firebird\": [{\"texto\": 12}, \"SELECT\", {\"sessoes_sem_uso\": 0}]}, ");
    PreparoConsultas estragado(arquivo());
    estragado.inicia();
    ASSERT_TRUE(QTest::qWaitFor([&] { return estragado.concluido(); }, kEsperaMs));
    EXPECT_EQ(estragado.preparadas(), 0);
    estragado.grava();
    EXPECT_EQ(textos(QStringLiteral("Firebird")).count(QStringLiteral("SELECT COUNT(*) FROM CAD_EMPRESA")), 1u);
}

}  // namespace
}  // namespace zx
