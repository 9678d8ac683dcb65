// The main window's Decree 1173 correction and remote-support launcher, on the current-schema
// database and real folders, with the program start and the browser recorded.
#include "app/ferramentas_menu.h"

#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/hash_registros.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/db/error.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace zx {
namespace {

class Decreto1173Test : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        pausa_final_barra_progresso = 0;
        for (const char* sql : {
                 "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES "
                 "('84181000', 'REFRIGERADORES', '1')",
                 "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES "
                 "('84190000', 'AQUECEDORES', '1')",
                 "INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES "
                 "('85171231', 'TELEFONES', '1')",
             }) {
            executa(sql);
        }
        produto(1, 1, "'84181000'", "'060'", 12);
        produto(1, 2, "'84190000'", "'060'", 12);
        produto(1, 3, "NULL", "'060'", 12);
        produto(1, 5, "'85171231'", "'010'", 0);
        produto(2, 1, "'84181000'", "'060'", 12);
    }
    void TearDown() override {
        pausa_final_barra_progresso = 1000;
        test::JanelaTest::TearDown();
    }
    void produto(int empresa, int cadastro, const char* ncm, const char* tributo, int aliquota) {
        executa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
            "ENTRADA_ESTOQUE_COMPOSICAO, "
            "DESCRICAO, CLASSIFICACAO_FISCAL, TRIBUTO_ICMS, ALIQUOTA_ICMS) VALUES (" +
            std::to_string(empresa) + ", " + std::to_string(cadastro) + ", '1', '1', 'PRODUTO', " +
            ncm + ", " + tributo + ", " + std::to_string(aliquota) + ")");
    }
    // Whether the product's row hash still matches its row, as the till's checks read it.
    bool hash_confere(int empresa, int cadastro) {
        registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                        {{QStringLiteral("EMPRESA"), QString::number(empresa)},
                                         {QStringLiteral("CADASTRO"), QString::number(cadastro)}})};
        verifica_hash_registros(dm->Firebird);
        const bool confere = registros_hash[0][0] == QLatin1String("S");
        registros_hash.clear();
        return confere;
    }
    std::string produtos() {
        return linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, TRIBUTO_ICMS, CAST(ALIQUOTA_ICMS "
                                     "AS INTEGER) FROM "
                                     "CAD_PRODUTO ORDER BY EMPRESA, CADASTRO"))
            .join(QLatin1Char(' '))
            .toStdString();
    }
};

const char* const kCorrigidos = "1|1|000|17 1|2|060|12 1|3|060|12 1|5|000|17 2|1|060|12";
const char* const kOriginais = "1|1|060|12 1|2|060|12 1|3|060|12 1|5|010|0 2|1|060|12";

TEST_F(Decreto1173Test,
       OnlyTheCompanysProductsOfTheDecreesFamiliesChangeAndARepeatChangesNothingMore) {
    test::messages().answers = {true, false};
    mnaltera_produtos_decreto1173Click();
    EXPECT_EQ(produtos(), kOriginais);
    QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].startsWith(
        QStringLiteral("Atenção: Este procedimento irá alterar o CST do ICMS do Decreto 1173 "
                       "aonde a linha\rde produtos")));
    EXPECT_TRUE(m[0].endsWith(QStringLiteral("\rinventário dos produtos do Decreto 1173.")));
    EXPECT_EQ(m[1],
              QStringLiteral(
                  "Confirmação: Desejas realmente executar o procedimento de alteração do CST do "
                  "ICMS do Decreto 1173?"));
    EXPECT_EQ(frmbarra_progresso, nullptr);

    for (int vez = 0; vez < 2; ++vez) {
        test::messages().answers = {true, true};  // the notice, then the question
        mnaltera_produtos_decreto1173Click();
        EXPECT_EQ(produtos(), kCorrigidos);
        m = test::mensagens();
        ASSERT_EQ(m.size(), 3);
        EXPECT_EQ(m[2], QStringLiteral("Atenção: Alteração Concluída com sucesso."));
        EXPECT_EQ(frmbarra_progresso, nullptr);
    }
}

TEST_F(Decreto1173Test, AChangedProductKeepsAMatchingRowHashAndATamperedOneStaysMarked) {
    // Product 1 saved by the system (its hash matches); product 5 changed behind its back.
    registros_hash = {registro_hash(QStringLiteral("CAD_PRODUTO"),
                                    {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                                     {QStringLiteral("CADASTRO"), QStringLiteral("1")}})};
    grava_hash_registros(dm->Firebird);
    registros_hash.clear();
    ASSERT_TRUE(hash_confere(1, 1));
    executa("UPDATE CAD_PRODUTO SET HASH_MD5 = 'ALTERADO', HASH_MD5_QUANTIDADE = 1 "
            "WHERE EMPRESA = 1 AND CADASTRO = 5");
    test::messages().answers = {true, true};  // the notice, then the question
    mnaltera_produtos_decreto1173Click();
    EXPECT_EQ(produtos(), kCorrigidos);
    EXPECT_TRUE(hash_confere(1, 1));
    EXPECT_EQ(linhas(QStringLiteral("SELECT HASH_MD5 FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 5")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(registros_hash.empty());
}

TEST_F(Decreto1173Test, ADatabaseErrorKeepsTheProductsAlreadyChangedAndClosesTheProgressWindow) {
    // A product the database refuses to change, as a failing trigger would.
    executa("CREATE EXCEPTION ZX_TESTE_DECRETO 'produto bloqueado'");
    executa(
        "CREATE TRIGGER ZX_TESTE_DECRETO FOR CAD_PRODUTO BEFORE UPDATE AS BEGIN "
        "IF (NEW.CADASTRO = 5) THEN EXCEPTION ZX_TESTE_DECRETO; END");
    test::messages().answers = {true, true};  // the notice, then the question
    EXPECT_THROW(mnaltera_produtos_decreto1173Click(), db::Error);
    EXPECT_EQ(frmbarra_progresso, nullptr);
    EXPECT_EQ(produtos(), "1|1|000|17 1|2|060|12 1|3|060|12 1|5|010|0 2|1|060|12");
}

class SuporteOnlineTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        pausa_final_barra_progresso = 0;
        programa_anterior = diretorio_programa;
        diretorio_programa = dir.path() + QStringLiteral("/programa");
        QDir().mkpath(diretorio_programa);
        servidor_anterior = diretorio_servidor;
        diretorio_servidor = dir.path() + QStringLiteral("/servidor");
        origem = diretorio_servidor + QStringLiteral("/Upgrade/Suporte_Online");
        QDir().mkpath(origem);
        qputenv("ZX_SECURITY_SETTINGS", (dir.path() + QStringLiteral("/seguranca.conf")).toUtf8());
        executor_programa = [this](const QString& programa, const QStringList&) {
            eventos << QStringLiteral("inicia ") + programa;
            return true;
        };
        abridor_pagina_suporte = [this](const QString& endereco) {
            eventos << QStringLiteral("abre ") + endereco;
            return true;
        };
        espera_suporte_online = [this](int ms) { eventos << QStringLiteral("espera %1").arg(ms); };
    }
    void TearDown() override {
        executor_programa = nullptr;
        abridor_pagina_suporte = nullptr;
        espera_suporte_online = nullptr;
        qunsetenv("ZX_SECURITY_SETTINGS");
        diretorio_programa = programa_anterior;
        diretorio_servidor = servidor_anterior;
        pausa_final_barra_progresso = 1000;
        test::JanelaTest::TearDown();
    }
    void arquivo(const QString& caminho, const QByteArray& conteudo, bool executavel) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        if (executavel) {
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }
    QString local(const char* nome) const {
        return diretorio_programa + QStringLiteral("/Suporte Online/") + QLatin1String(nome);
    }
    QTemporaryDir dir;
    QString programa_anterior, servidor_anterior, origem;
    QStringList eventos;
};

TEST_F(SuporteOnlineTest, TheServersProgramsAreCopiedAndTheClientStartsAfterThePause) {
    // The client starts only with the vendor's signature beside it.
    const std::string privada = qEnvironmentVariable("ZX_CHAVE_ATUALIZACAO_PRIVADA").toStdString();
    if (privada.empty()) {
        GTEST_SKIP() << "build made with a vendor's key: its private half is not here";
    }
    for (const char* nome :
         {"winvnc_32.exe", "winvnc_XP.exe", "UltraVNC.ini", "suporte_online.exe"}) {
        arquivo(origem + QLatin1Char('/') + QLatin1String(nome), QByteArray("versao 2 ") + nome,
                true);
    }
    arquivo(origem + QStringLiteral("/suporte_online.exe.sig"),
            QByteArray::fromStdString(
                crypto::teste::AssinaComOpenssl("versao 2 suporte_online.exe", privada)),
            false);
    arquivo(origem + QStringLiteral("/outro.exe"), "nao e do suporte", true);
    mnacessa_suporte_onlineClick();
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("espera 1000"),
                                    QStringLiteral("inicia ") + local("suporte_online.exe")}));
    QFile copia(local("UltraVNC.ini"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("versao 2 UltraVNC.ini"));
    EXPECT_FALSE(QFile::exists(local("outro.exe")));
    EXPECT_TRUE(test::mensagens().isEmpty());
}

struct CasoPagina {
    const char* descricao;
    bool cliente_local;    // a local "suporte_online.exe"
    bool executavel;       // ... that may be run
    const char* endereco;  // the settings' page address; empty: none set
    const char* aberto;
};

const CasoPagina kCasosPagina[] = {
    {"no client anywhere", false, false, "", "abre https://www.zentorix.com.br/suporte"},
    {"the settings name the page", false, false, "https://suporte.exemplo.com.br/acesso",
     "abre https://suporte.exemplo.com.br/acesso"},
    {"a client that is no program", true, false, "", "abre https://www.zentorix.com.br/suporte"},
};

TEST_F(SuporteOnlineTest, WithoutAnExecutableClientTheSupportPageOpens) {
    for (const CasoPagina& caso : kCasosPagina) {
        SCOPED_TRACE(caso.descricao);
        eventos.clear();
        QDir(diretorio_programa + QStringLiteral("/Suporte Online")).removeRecursively();
        QSettings(qEnvironmentVariable("ZX_SECURITY_SETTINGS"), QSettings::IniFormat)
            .remove(QStringLiteral("Suporte"));
        if (*caso.endereco) {
            QSettings(qEnvironmentVariable("ZX_SECURITY_SETTINGS"), QSettings::IniFormat)
                .setValue(QStringLiteral("Suporte/Endereco"), QString::fromLatin1(caso.endereco));
        }
        if (caso.cliente_local) {
            QDir().mkpath(diretorio_programa + QStringLiteral("/Suporte Online"));
            arquivo(local("suporte_online.exe"), "dados", caso.executavel);
        }
        mnacessa_suporte_onlineClick();
        EXPECT_EQ(eventos,
                  (QStringList{QStringLiteral("espera 1000"), QString::fromLatin1(caso.aberto)}));
        EXPECT_TRUE(test::mensagens().isEmpty());
    }
}

TEST_F(SuporteOnlineTest, AFolderThatCannotBeMadeIsReportedAndThePageStillOpens) {
    // The program folder is a file: no folder can be made inside it.
    QDir(diretorio_programa).removeRecursively();
    arquivo(diretorio_programa, "um arquivo", false);
    mnacessa_suporte_onlineClick();
    EXPECT_EQ(test::mensagens(),
              (QStringList{QStringLiteral("Atenção: O Sistema não Conseguiu criar o Diretório ") +
                           diretorio_programa + QStringLiteral("/Suporte Online. Verifique...")}));
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("espera 1000"),
                                    QStringLiteral("abre https://www.zentorix.com.br/suporte")}));
    EXPECT_EQ(frmbarra_progresso, nullptr);
}

TEST_F(SuporteOnlineTest, ACopyThatFailsIsReportedAndTheClientItWouldHaveBroughtIsNotStarted) {
    for (const char* nome :
         {"winvnc_32.exe", "winvnc_XP.exe", "UltraVNC.ini", "suporte_online.exe"}) {
        const QString servidor = origem + QLatin1Char('/') + QLatin1String(nome);
        arquivo(servidor, QByteArray("versao 2 ") + nome, true);
        // Older than anything made here, so that no local date matches.
        ASSERT_TRUE(altera_data_arquivo(servidor, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5))));
    }
    // Where the settings file goes locally stands a folder: no file can be written there.
    ASSERT_TRUE(QDir().mkpath(local("UltraVNC.ini")));
    mnacessa_suporte_onlineClick();
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Erro ao atualizar os arquivos do suporte. Verifique...")});
    EXPECT_EQ(frmbarra_progresso, nullptr);
    // The copy stopped there: the client was never brought, the page opens instead.
    EXPECT_TRUE(QFile::exists(local("winvnc_XP.exe")));
    EXPECT_FALSE(QFile::exists(local("suporte_online.exe")));
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("espera 1000"),
                                    QStringLiteral("abre https://www.zentorix.com.br/suporte")}));
}

}  // namespace
}  // namespace zx
