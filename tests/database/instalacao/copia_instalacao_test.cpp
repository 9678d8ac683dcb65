// A new data folder starts from copies of the databases the build made with the same
// installation. The copies must leave what the whole update leaves when it runs here: the
// catalogue, every row and the update log, entry by entry; a folder made for another schema,
// another day or with a file missing leaves the update to run as before.

#include "common/segredos.h"
#include "database/instalacao/instalacao.h"
#include "database/instalacao/retrato_instalacao.h"
#include "database/migrations/registro_completo.h"
#include "database/schema/senha_hash.h"
#include "database/updater/registro_atualizacao.h"
#include "platform/db/connection.h"
#include "support/consultas.h"
#include "support/database_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zx {
namespace {

QString raiz() {
    return QString::fromStdString(test::tempDir()) + QStringLiteral("/copia_instalacao");
}

instalacao::ResultadoInstalacao instala_pasta(const QString& pasta, const QString& modelo,
                                        const RegistroAtualizacao& registro) {
    QDir(pasta).removeRecursively();
    instalacao::OpcoesInstalacao o;
    o.pasta = pasta;
    o.senha_administrador = QStringLiteral("Teste-Copia-9");
    o.pasta_modelo = modelo;
    // Screens the program registers on the new folder, with the administrator's rights on them.
    o.telas = {{QStringLiteral("frmcad_banco"), QStringLiteral("Cadastro de Bancos"), {}},
               {QStringLiteral("frmcopia_teste"), QStringLiteral("Tela de teste"),
                QStringLiteral("GERAL")}};
    return instalacao::prepara_pasta_dados(o, registro);
}

// The file's own settings as the engine keeps them. Left out: its name, its creation moment
// (the copy's is the build's) and its transaction counters, which say nothing of its content.
const char kArquivo[] =
    "SELECT MON$PAGE_SIZE, MON$ODS_MAJOR, MON$ODS_MINOR, MON$SQL_DIALECT, MON$FORCED_WRITES, "
    "MON$RESERVE_SPACE, MON$READ_ONLY, MON$SWEEP_INTERVAL, MON$PAGE_BUFFERS, TRIM(MON$OWNER), "
    "MON$SHUTDOWN_MODE, MON$BACKUP_STATE FROM MON$DATABASE";

class CopiaInstalacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QDir(raiz()).removeRecursively();
        define_arquivo_chave_segredos(raiz() + QStringLiteral("/segredos.chave"));
        registro_ = new RegistroAtualizacao;
        registra_atualizacao_completa(*registro_);
        instalacao::prepara_modelo_instalacao(modelo(), *registro_);
    }
    static void TearDownTestSuite() {
        define_arquivo_chave_segredos({});
        delete registro_;
        registro_ = nullptr;
    }
    static QString modelo() { return raiz() + QStringLiteral("/instalacao-nova"); }
    // The model with its files, one of them changed by `muda`.
    static QString modelo_alterado(const QString& nome, const std::function<void(const QString&)>& muda) {
        const QString pasta = raiz() + QStringLiteral("/") + nome;
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        for (const QString& f : QDir(modelo()).entryList(QDir::Files)) {
            EXPECT_TRUE(QFile::copy(QDir(modelo()).filePath(f), QDir(pasta).filePath(f)));
        }
        muda(pasta);
        return pasta;
    }
    static void troca_no_manifesto(const QString& pasta, const QString& chave, const QString& valor) {
        QFile f(QDir(pasta).filePath(QStringLiteral("modelo.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        f.close();
        for (QString& l : linhas) {
            if (l.startsWith(chave + QLatin1Char('='))) {
                l = chave + QLatin1Char('=') + valor;
            }
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    }
    static RegistroAtualizacao* registro_;
};

RegistroAtualizacao* CopiaInstalacaoTest::registro_ = nullptr;

TEST_F(CopiaInstalacaoTest, ACopiedInstallationIsTheOneTheUpdateMakesHere) {
    ASSERT_TRUE(instalacao::motivo_modelo_inutil(modelo(), *registro_).isEmpty());
    const QString pasta_copia = raiz() + QStringLiteral("/copiada");
    const auto copiada = instala_pasta(pasta_copia, modelo(), *registro_);
    // A model of another schema: the update runs here, as with no model at all.
    const QString antigo = modelo_alterado(QStringLiteral("antigo"), [](const QString& p) {
        troca_no_manifesto(p, QStringLiteral("esquema"), QStringLiteral("0"));
    });
    const QString pasta_atualizada = raiz() + QStringLiteral("/atualizada");
    const auto atualizada = instala_pasta(pasta_atualizada, antigo, *registro_);
    EXPECT_TRUE(copiada.copiada);
    EXPECT_FALSE(atualizada.copiada);
    QStringList criados = atualizada.bancos_criados;
    ASSERT_EQ(copiada.bancos_criados, criados.replaceInStrings(pasta_atualizada, pasta_copia));
    EXPECT_TRUE(copiada.falhas_nao_revisadas.isEmpty())
        << copiada.falhas_nao_revisadas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(atualizada.falhas_nao_revisadas.isEmpty());
    EXPECT_TRUE(copiada.senha_gerada.isEmpty());
    EXPECT_EQ(copiada.telas_registradas, atualizada.telas_registradas);
    EXPECT_GT(copiada.direitos_concedidos, 0);
    EXPECT_EQ(copiada.direitos_concedidos, atualizada.direitos_concedidos);
    EXPECT_TRUE(QFileInfo::exists(pasta_copia + QStringLiteral("/Upgrade/Upgrade_Frente_Caixa")));
    EXPECT_FALSE(QFileInfo::exists(pasta_copia + QStringLiteral("/INSTALACAO_INCOMPLETA")));

    // The log: the same entries, and each header names this folder's database.
    const QStringList log_copia = test::entradas_log(copiada.log_atualizacao);
    const QStringList log_atualizado = test::entradas_log(atualizada.log_atualizacao);
    EXPECT_GT(log_atualizado.size(), 2000);
    ASSERT_EQ(log_copia.size(), log_atualizado.size());
    for (qsizetype i = 0; i < log_atualizado.size(); ++i) {
        ASSERT_EQ(log_copia[i].toStdString(), log_atualizado[i].toStdString()) << "entry " << i;
    }
    QFile log(copiada.log_atualizacao);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QFileInfo(copiada.log_atualizacao).absolutePath() == pasta_copia + "/Upgrade");
    const QByteArray regra = QByteArray(100, '=');
    const QList<QByteArray> linhas = log.readAll().split('\n');
    int cabecalhos = 0;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (linhas[i].startsWith(regra)) {
            ++cabecalhos;
            const QByteArray c = linhas[i - 1].trimmed();
            EXPECT_TRUE(c.startsWith((pasta_copia + "/DADOS.FDB ").toUtf8()) ||
                        c.startsWith((pasta_copia + "/FRENTE_CAIXA.FDB ").toUtf8()))
                << c.constData();
        }
    }
    EXPECT_EQ(cabecalhos, log_copia.size());

    for (const auto& caminho :
         {&instalacao::caminho_banco_dados, &instalacao::caminho_banco_frente_caixa,
          &instalacao::caminho_banco_historico}) {
        const auto a = test::abre_banco(caminho(pasta_copia));
        const auto b = test::abre_banco(caminho(pasta_atualizada));
        QStringList ra = test::retrato(*a);
        QStringList rb = test::retrato(*b);
        ra += test::linhas_consulta(*a, QString::fromLatin1(kArquivo));
        rb += test::linhas_consulta(*b, QString::fromLatin1(kArquivo));
        EXPECT_GT(rb.size(), 100);
        ASSERT_EQ(ra.size(), rb.size()) << caminho(pasta_atualizada).toStdString();
        for (qsizetype i = 0; i < rb.size(); ++i) {
            ASSERT_EQ(ra[i].toStdString(), rb[i].toStdString())
                << caminho(pasta_atualizada).toStdString() << " line " << i;
        }
        EXPECT_EQ(QFileInfo(caminho(pasta_copia)).permissions(),
                  QFileInfo(caminho(pasta_atualizada)).permissions());
    }
    // The one thing that differs: the administrator's salted hash, made here for the password
    // given, whatever the build's was.
    const auto senha = [](const QString& pasta) {
        return test::linhas_consulta(*test::abre_banco(instalacao::caminho_banco_dados(pasta)),
                                     QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA "
                                                    "WHERE EMPRESA = 1 AND CADASTRO = 1"))
            .value(0);
    };
    EXPECT_TRUE(schema::verificaSenha(QStringLiteral("Teste-Copia-9"), senha(pasta_copia)));
    EXPECT_TRUE(schema::verificaSenha(QStringLiteral("Teste-Copia-9"), senha(pasta_atualizada)));
    EXPECT_NE(senha(pasta_copia),
              test::linhas_consulta(*test::abre_banco(instalacao::caminho_banco_dados(modelo())),
                                    QStringLiteral("SELECT SENHA FROM CAD_USUARIO_SISTEMA WHERE "
                                                   "EMPRESA = 1 AND CADASTRO = 1"))
                  .value(0));
}

TEST_F(CopiaInstalacaoTest, AModelThatCannotServeIsToldApart) {
    struct Caso {
        const char* nome;
        std::function<void(const QString&)> muda;
    };
    const Caso casos[] = {
        {"outro_esquema", [](const QString& p) { troca_no_manifesto(p, "esquema", "abc"); }},
        {"outros_passos", [](const QString& p) { troca_no_manifesto(p, "passos", "abc"); }},
        {"outro_dia", [](const QString& p) { troca_no_manifesto(p, "dia", "2000-01-01"); }},
        {"sem_caixa", [](const QString& p) { QFile::remove(p + "/FRENTE_CAIXA.FDB"); }},
        {"sem_log", [](const QString& p) { QFile::remove(p + "/atualizacao.txt"); }},
        {"sem_manifesto", [](const QString& p) { QFile::remove(p + "/modelo.txt"); }},
    };
    for (const Caso& caso : casos) {
        const QString pasta = modelo_alterado(QString::fromLatin1(caso.nome), caso.muda);
        EXPECT_FALSE(instalacao::motivo_modelo_inutil(pasta, *registro_).isEmpty()) << caso.nome;
    }
    EXPECT_FALSE(instalacao::motivo_modelo_inutil(raiz() + "/nenhum", *registro_).isEmpty());
    // A registry with one step less is another schema, whatever the sources.
    RegistroAtualizacao sem_referencia;
    registra_atualizacao_completa(sem_referencia, /*dados_referencia=*/false);
    EXPECT_FALSE(instalacao::motivo_modelo_inutil(modelo(), sem_referencia).isEmpty());
    EXPECT_TRUE(instalacao::motivo_modelo_inutil(modelo(), *registro_).isEmpty());
}

// A folder that already holds one of the databases, or scripts for the update, is left to the
// update even with a good model.
TEST_F(CopiaInstalacaoTest, AFolderNotWhollyNewRunsTheUpdate) {
    const QString pasta = raiz() + QStringLiteral("/com_scripts");
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta + QStringLiteral("/Upgrade/SQL"));
    instalacao::OpcoesInstalacao o;
    o.pasta = pasta;
    o.senha_administrador = QStringLiteral("Teste-Copia-9");
    o.pasta_modelo = modelo();
    const auto r = instalacao::prepara_pasta_dados(o, *registro_);
    EXPECT_FALSE(r.copiada);
    EXPECT_EQ(r.bancos_criados.size(), 3);
    EXPECT_TRUE(r.falhas_nao_revisadas.isEmpty());
}

}  // namespace
}  // namespace zx
