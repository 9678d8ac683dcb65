/*
 * Drives the program's start-up against real files: it writes an INI file and a server folder,
 * runs the configuration load or the update check, and looks at the globals, messages, terminal
 * text and error log that result. The fixture gives each test its own folder and resets part of
 * the shared globals afterwards. Dialogs and program launches are replaced by callbacks, and the
 * answers to questions are queued in test::messages() before the call that asks them. Globals that
 * TearDown does not reset, such as diretorio_programa, are cleared by the tests that set them.
 */
#include "common/configuracao_inicial.h"
#include "common/arquivos_processos.h"
#include "common/janelas_compartilhadas.h"
#include "common/pacote_atualizacao.h"
#include "common/uglobal.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/os/zip_archive.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace zx {
namespace {

// A program folder with its INI file and a server folder with the two database files
// (their content is not read here).
class ConfiguracaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so tests do not find each other's INI files,
        // databases or logs.
        base_ =
            QString::fromStdString(test::tempDir()) + QStringLiteral("/config_") +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        servidor_ = base_ + QStringLiteral("/servidor");
        QDir().mkpath(servidor_);
        for (const char* f : {"DADOS.FDB", "HISTORICO_SISTEMA.FDB"}) {
            QFile(servidor_ + QLatin1Char('/') + QLatin1String(f)).open(QIODevice::WriteOnly);
        }
        // Only the path is set; the file does not exist until a test calls ini().
        arquivo_ini = base_ + QStringLiteral("/zentorix.ini");
        usa_impressora_fiscal = QStringLiteral("Nao");
    }
    void TearDown() override {
        arquivo_ini.clear();
        // The callbacks capture locals of the test by reference, so one kept past the test would
        // point at dead variables.
        mostra_configuracao_servidor = nullptr;
        diretorio_servidor.clear();
        modo_off_line = false;
    }
    // The server folder's error log, as written.
    QString logErros() {
        QFile log(servidor_ + QStringLiteral("/erros.log"));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        return QString::fromLatin1(log.readAll());
    }
    void ini(const QString& texto) {
        QFile f(arquivo_ini);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    }
    QString base_, servidor_;
};

TEST_F(ConfiguracaoTest, ReadsEveryKeyOfTheSection) {
    ini(QStringLiteral(
            "[Zentorix]\nEmpresa=2\nCliente=LOJA\nServidor=%1\nDiretorio Linux=\nPorta=3050\n"
            "Porta_ECF=COM1\nLPT1=/dev/lp0\nTemp=/tmp\nNumero "
            "Caixa=7\nUsuario_padrao=4\nAbrir_CF=S\n")
            .arg(servidor_));
    ASSERT_TRUE(carrega_configuracao_inicial());
    EXPECT_EQ(empresa_atual, 2);
    EXPECT_EQ(cliente_ini, QStringLiteral("LOJA"));
    EXPECT_EQ(diretorio_servidor, servidor_);
    EXPECT_EQ(porta_servidor, QStringLiteral("3050"));
    EXPECT_EQ(porta_ecf, QStringLiteral("COM1"));
    EXPECT_EQ(porta_lpt1, QStringLiteral("/dev/lp0"));
    // The register number is padded to three digits, so 7 in the file is read as 007.
    EXPECT_EQ(numero_caixa, QStringLiteral("007"));
    EXPECT_EQ(usuario_padrao, QStringLiteral("4"));
    EXPECT_FALSE(modo_off_line);
    EXPECT_TRUE(test::messages().shown.empty());
}

TEST_F(ConfiguracaoTest, ANonNumericCompanyLeavesTheLaterKeysEmpty) {
    // A marker value: the INI says 4, so finding "antigo" afterwards proves that a key placed
    // after the bad Empresa was not applied.
    usuario_padrao = QStringLiteral("antigo");
    ini(QStringLiteral("[Zentorix]\nEmpresa=X\nServidor=%1\nUsuario_padrao=4\n").arg(servidor_));
    EXPECT_FALSE(carrega_configuracao_inicial());  // no server folder then: the dialog is not set
    EXPECT_EQ(diretorio_servidor, QString());
    EXPECT_EQ(usuario_padrao, QStringLiteral("antigo"));
}

TEST_F(ConfiguracaoTest, TheServerLocationDialogMayGiveTheFolder) {
    ini(QStringLiteral("[Zentorix]\nEmpresa=1\n"));
    int chamadas = 0;
    // Stands in for the location dialog. The load enters it with modo_off_line already true, and
    // it reports success through globals: the folder, modo_off_line back to false, and confirmado.
    mostra_configuracao_servidor = [&] {
        ++chamadas;
        EXPECT_TRUE(modo_off_line);
        diretorio_servidor = servidor_;
        // Takes no argument, so diretorio_servidor has to hold the new folder before this call.
        grava_servidor_ini();
        modo_off_line = false;
        confirmado = true;
    };
    ASSERT_TRUE(carrega_configuracao_inicial());
    EXPECT_EQ(chamadas, 1);
    // The located folder is in the INI file: the next start finds it without the dialog.
    ASSERT_TRUE(carrega_configuracao_inicial());
    EXPECT_EQ(chamadas, 1);
}

TEST_F(ConfiguracaoTest, AMissingMainDatabaseNamesItsPath) {
    // SetUp created this file; removing it leaves a server folder that exists but has no main
    // database, which is a different fault from a missing folder.
    QFile::remove(servidor_ + QStringLiteral("/DADOS.FDB"));
    ini(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(servidor_));
    EXPECT_FALSE(carrega_configuracao_inicial());
    // ASSERT, because the next check indexes the first message.
    ASSERT_EQ(test::messages().shown.size(), 1u);
    EXPECT_TRUE(test::messages().shown[0].text.startsWith(
        QStringLiteral("Banco de Dados do Servidor não Encontrado no Diretório:\r\r") + servidor_ +
        QStringLiteral("/DADOS.FDB\r\rEntre em Contato com o Suporte Técnico: ")));
}

TEST_F(ConfiguracaoTest, JoinsPathsWithTheFolderOwnSeparator) {
    // The separator is taken from the folder's own text and not from the platform, so a Windows
    // path keeps backslashes even on Linux. A separator already at the end is not doubled, as
    // /dados/ shows.
    EXPECT_EQ(junta_caminho(QStringLiteral("C:\\Sistema"), QStringLiteral("DADOS.FDB")),
              QStringLiteral("C:\\Sistema\\DADOS.FDB"));
    EXPECT_EQ(junta_caminho(QStringLiteral("/dados/"), QStringLiteral("DADOS.FDB")),
              QStringLiteral("/dados/DADOS.FDB"));
    EXPECT_TRUE(pasta_em_servidor(QStringLiteral("\\\\SERVIDOR\\Dados")));
    EXPECT_FALSE(pasta_em_servidor(QStringLiteral("/home/dados")));
}

TEST_F(ConfiguracaoTest, AnUpdateCopyIsOfferedOnlyWhenItsDateDiffers) {
    const QString instalado = base_ + QStringLiteral("/programa");
    const QString copia = base_ + QStringLiteral("/copia");
    QFile(instalado).open(QIODevice::WriteOnly);
    // An empty result means there is nothing to offer; no answer is queued because no question is
    // expected.
    EXPECT_EQ(compara_versao_arquivo(instalado, copia), QString());  // no copy
    QFile::copy(instalado, copia);
    QFile c(copia);
    // setFileTime needs an open file, and ReadWrite opens it without emptying it.
    c.open(QIODevice::ReadWrite);
    // The copy is made older than the installed file, so the offer rests on the dates being
    // different and not on the copy being newer.
    c.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    c.close();
    test::messages().answers = {false};
    EXPECT_EQ(compara_versao_arquivo(instalado, copia), QStringLiteral("Cancelar"));
    test::messages().answers = {true};
    EXPECT_EQ(compara_versao_arquivo(instalado, copia), QStringLiteral("Atualizar"));
}

TEST_F(ConfiguracaoTest, ANewerReportLibraryIsOfferedAfterTheProgram) {
    diretorio_servidor = servidor_;
    const QString programa = base_ + QStringLiteral("/programa");
    QDir().mkpath(programa);
    QDir().mkpath(servidor_ + QStringLiteral("/Upgrade"));
    diretorio_programa = programa;
    const QString instalada = programa + QStringLiteral("/Zentorix.so");
    const QString copia = servidor_ + QStringLiteral("/Upgrade/Zentorix.so");
    QFile(instalada).open(QIODevice::WriteOnly);
    // QFile::copy refuses to overwrite, so a copy already there would keep its old date and spoil
    // the same-date check below.
    QFile::remove(copia);
    QFile::copy(instalada, copia);
    EXPECT_TRUE(verifica_atualizacao_automatica());  // same date: nothing offered
    QFile c(copia);
    c.open(QIODevice::ReadWrite);
    c.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    c.close();
    test::messages().answers = {false};
    const bool segue = verifica_atualizacao_automatica();
    // Cleared before the checks, so a failing ASSERT cannot leave this folder set for later tests.
    diretorio_programa.clear();
    EXPECT_FALSE(segue);
    ASSERT_FALSE(test::messages().shown.empty());
    // The abort notice is the last message shown, so back() is read and not the first entry.
    EXPECT_TRUE(test::messages().shown.back().text.startsWith(
        QStringLiteral("Atualização automática do sistema abortado pelo usuário.")));
}

// The start offers the update and hands over to the updater only when the updater and the
// copies it installs are the very files of the package the vendor's key signed; anything else is
// not offered: the message says why, nothing runs and the installed program goes on.
TEST_F(ConfiguracaoTest, TheStartRunsTheUpdaterOnlyFromTheSignedPackage) {
    diretorio_servidor = servidor_;
    const QString programa = base_ + QStringLiteral("/programa");
    const QString upgrade = servidor_ + QStringLiteral("/Upgrade");
    QDir().mkpath(programa);
    diretorio_programa = programa;
    const auto& chaves = crypto::teste::Chaves();
    arquivo_chave_atualizacao = QString::fromStdString(chaves.fabricante.publica);
    std::vector<QStringList> iniciados;
    // Replaces the launch of a real process: it records the program followed by its arguments, and
    // true reports that the program started.
    executor_programa = [&](const QString& p, const QStringList& a) {
        iniciados.push_back(QStringList{p} + a);
        return true;
    };
    const QByteArray atualizador = "#!/bin/sh\n";
    const QByteArray biblioteca = "a biblioteca de relatórios nova";
    QTemporaryDir conteudo;
    const auto escreve = [](const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dados);
    };
    escreve(conteudo.filePath(QStringLiteral("atualizar")), atualizador);
    escreve(conteudo.filePath(QStringLiteral("Zentorix.so")), biblioteca);
    QTemporaryDir feito;
    // The package is built in a second temporary folder, so the archive does not end up among the
    // files it is packing.
    const QString zip = feito.filePath(QStringLiteral("pacote.zip"));
    ASSERT_TRUE(os::zipFolder(conteudo.path(), zip));
    QFile z(zip);
    ASSERT_TRUE(z.open(QIODevice::ReadOnly));
    // The signature is made over these exact archive bytes, the same ones copied to the Upgrade
    // folder in each case.
    const std::string bytes = z.readAll().toStdString();
    // The atualizador and biblioteca fields are what lies loose in the Upgrade folder, which may
    // differ from what the package holds.
    struct Caso {
        const char* nome;
        QByteArray atualizador, biblioteca;
        std::string chave;  // that signed the package
        bool inicia;
    };
    // Each refused case changes a single thing from the first one: the library, the updater or the
    // signing key. A refusal therefore points to that one check.
    const Caso casos[] = {
        {"as the package holds them", atualizador, biblioteca, chaves.fabricante.privada, true},
        {"the library copy changed", atualizador, biblioteca + "!", chaves.fabricante.privada, false},
        {"the updater changed", "#!/bin/sh\nrm -rf ~\n", biblioteca, chaves.fabricante.privada, false},
        {"the package signed by another key", atualizador, biblioteca, chaves.outra.privada, false},
    };
    const QString recusa = QStringLiteral(
        "O sistema não executará a atualização do Sistema Zentorix: os arquivos da pasta de "
        "atualização não são os do pacote assinado pelo fabricante.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from an empty folder; otherwise QFile::copy would not replace the
        // package of the case before.
        QDir(upgrade).removeRecursively();
        QDir().mkpath(upgrade);
        // The package keeps the .rar name although its content is the zip built above.
        QFile::copy(zip, upgrade + QStringLiteral("/Atualizar.rar"));
        escreve(upgrade + QStringLiteral("/Atualizar.rar.sig"),
                QByteArray::fromStdString(crypto::teste::AssinaComOpenssl(bytes, c.chave)));
        escreve(upgrade + QStringLiteral("/atualizar"), c.atualizador);
        // The updater gets its execute permission in every case, so a refusal cannot come from a
        // file that merely could not run.
        QFile(upgrade + QStringLiteral("/atualizar"))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        escreve(upgrade + QStringLiteral("/Zentorix.so"), c.biblioteca);
        escreve(programa + QStringLiteral("/Zentorix.so"), "a biblioteca instalada");
        QFile copia(upgrade + QStringLiteral("/Zentorix.so"));
        copia.open(QIODevice::ReadWrite);
        // The installed library was written just now, so this date makes the copies differ and
        // brings the check to the point of offering an update.
        copia.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        copia.close();
        iniciados.clear();
        test::messages().shown.clear();
        // The user would accept in every case, so a launch that does not happen is the package
        // check's doing and not a "no".
        test::messages().answers = {true};
        const bool segue = verifica_atualizacao_automatica();
        // The result is whether the installed program goes on: false once the updater has taken
        // over, true when the update was refused.
        EXPECT_EQ(segue, !c.inicia);
        // A refused package shows only the refusal, with no offer before it.
        ASSERT_EQ(test::messages().shown.size(), 1u);
        if (c.inicia) {
            EXPECT_TRUE(test::messages().shown[0].text.startsWith(
                QStringLiteral("O sistema detectou uma nova versão do Sistema Zentorix")));
            ASSERT_EQ(iniciados.size(), 1u);
            EXPECT_EQ(iniciados[0].value(0), upgrade + QStringLiteral("/atualizar"));
            EXPECT_EQ(iniciados[0].value(1), QStringLiteral("Atualizar"));
        } else {
            EXPECT_TRUE(iniciados.empty());
            EXPECT_TRUE(test::messages().shown[0].text.startsWith(recusa))
                << test::messages().shown[0].text.toStdString();
        }
    }
    // The recorder refers to the local iniciados and must be gone before it is; TearDown resets
    // none of these three globals.
    executor_programa = nullptr;
    arquivo_chave_atualizacao.clear();
    diretorio_programa.clear();
}

// Each start-up fault says what is wrong with which file or folder.
TEST_F(ConfiguracaoTest, StartUpFaultsSayWhatIsWrongWithWhat) {
    struct Caso {
        const char* nome;
        // Runs after the fixture has been rebuilt, so it only has to introduce its own fault.
        std::function<void()> prepara;
        QString inicio;  // the message starts with this, followed by the path it names
        QString caminho;
    };
    const QString dados = servidor_ + QStringLiteral("/DADOS.FDB");
    const QString arquivo = base_ + QStringLiteral("/um_arquivo");
    const Caso casos[] = {
        {"ini folder",
         [] { QDir().mkpath(arquivo_ini); },
         QStringLiteral("Arquivo zentorix.ini sem permissão de leitura ou não é um arquivo:"),
         arquivo_ini},
        {"garbage ini",
         [this] { ini(QStringLiteral("\x01\x02 MZ lixo =\n\xff\xfe")); },
         QStringLiteral("O arquivo zentorix.ini não tem a seção [Zentorix]; não é uma "
                        "configuração do sistema:"),
         arquivo_ini},
        {"company not a number",
         [this] {
             ini(QStringLiteral("[Zentorix]\nEmpresa=X\nServidor=%1\n").arg(servidor_));
         },
         QStringLiteral("A chave Empresa do arquivo zentorix.ini não é um número (\"X\"):"),
         arquivo_ini},
        {"server folder is a file",
         [&, this] {
             QFile(arquivo).open(QIODevice::WriteOnly);
             ini(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(arquivo));
         },
         QStringLiteral("O Diretório de Dados Indicado no Arquivo de Configuração não é uma Pasta:"),
         arquivo},
        {"main database is a folder",
         [&, this] {
             // The file has to go first, since mkpath cannot make a folder where a file of that
             // name stands.
             QFile::remove(dados);
             QDir().mkpath(dados);
             ini(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(servidor_));
         },
         QStringLiteral("O Caminho do Banco de Dados não é um Arquivo:"), dados},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rebuilds the fixture by hand for each case. The folder depends only on the test's name,
        // so SetUp restores the same paths and those stored in the table stay valid.
        TearDown();
        SetUp();
        // The first case leaves a folder at the INI path and the others a file, so both kinds are
        // removed. The same goes for the database path, which is then created again as an empty
        // file.
        QDir(arquivo_ini).removeRecursively();
        QFile::remove(arquivo_ini);
        QDir(dados).removeRecursively();
        QFile(dados).open(QIODevice::WriteOnly);
        test::messages().shown.clear();
        c.prepara();
        EXPECT_FALSE(carrega_configuracao_inicial());
        ASSERT_FALSE(test::messages().shown.empty());
        EXPECT_TRUE(test::messages().shown[0].text.startsWith(c.inicio + QStringLiteral("\r\r") +
                                                              c.caminho + QStringLiteral("\r\r")))
            << test::messages().shown[0].text.toStdString();
    }
}

// An INI file the program cannot use ends the start with its own message, said on the terminal
// too; the server-location dialog (with its network advice) does not follow it.
TEST_F(ConfiguracaoTest, ABrokenIniEndsTheStartWithItsOwnMessageAlone) {
    const struct {
        const char* nome;
        QString texto;
        QString mensagem;
    } casos[] = {
        {"garbage", QStringLiteral("\x01\x02 MZ lixo =\n\xff\xfe"),
         QStringLiteral("O arquivo zentorix.ini não tem a seção [Zentorix]; não é uma configuração do sistema:")},
        {"company not a number", QStringLiteral("[Zentorix]\nEmpresa=X\nServidor=%1\n").arg(servidor_),
         QStringLiteral("A chave Empresa do arquivo zentorix.ini não é um número (\"X\"):")},
        {"garbage lines, no company", QStringLiteral("[Zentorix]\n%%%% lixo\n\x01\x02\nServidor=%1\n").arg(servidor_),
         QStringLiteral("O arquivo zentorix.ini não tem a chave Empresa na seção [Zentorix]:")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        test::messages().shown.clear();
        int dialogos = 0;
        // Only counts its calls; the count must stay at zero, since a folder chosen in the dialog
        // would not mend the INI file.
        mostra_configuracao_servidor = [&] { ++dialogos; };
        ini(c.texto);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(carrega_configuracao_inicial());
        const QString terminal = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr());
        EXPECT_EQ(dialogos, 0);
        ASSERT_EQ(test::messages().shown.size(), 1u);
        EXPECT_TRUE(test::messages().shown[0].text.startsWith(c.mensagem + QStringLiteral("\r\r") + arquivo_ini));
        // The terminal gets the same text with line feeds where the message window has carriage
        // returns.
        EXPECT_TRUE(terminal.contains(c.mensagem + QStringLiteral("\n\n") + arquivo_ini)) << terminal.toStdString();
        EXPECT_FALSE(terminal.contains(QStringLiteral("Servidor no Diretório"))) << terminal.toStdString();
    }
}

// A server folder that is not there opens the location dialog, and the terminal says which.
TEST_F(ConfiguracaoTest, AMissingServerFolderIsNamedOnTheTerminal) {
    const QString ausente = base_ + QStringLiteral("/nao_existe");
    ini(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(ausente));
    int dialogos = 0;
    // Returns without giving a folder, as a cancelled dialog would, so the load ends in false.
    mostra_configuracao_servidor = [&] { ++dialogos; };
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(carrega_configuracao_inicial());
    const QString terminal = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(terminal.contains(QStringLiteral("O Sistema não Conseguiu Detectar o Servidor no Diretório:\n") +
                                  ausente))
        << terminal.toStdString();
    // The dialog takes the place of a message box here; the missing folder is named on the
    // terminal alone.
    EXPECT_TRUE(test::messages().shown.empty());
}

// Each start is a new process: the note of an earlier start, already in the log, is enough.
TEST_F(ConfiguracaoTest, TheDefaultCredentialsNoteOfAnEarlierStartIsNotRepeated) {
    const QByteArray antes = qgetenv("ZX_DB_CREDENTIALS");
    const QString credenciais = base_ + QStringLiteral("/nao_existe.conf");
    // Points at a file that does not exist, which makes the load fall back to the default database
    // user and want to log it.
    qputenv("ZX_DB_CREDENTIALS", credenciais.toUtf8());
    {
        QFile log(servidor_ + QStringLiteral("/erros.log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        // The seeded note is in Latin-1 with CRLF line ends and names this same credentials path,
        // which is how the earlier note can be recognised.
        log.write(("Data.......: 01/02/2026   Usuário..: \r\nArquivo de credenciais do banco de dados não "
                   "encontrado (" + credenciais + "): usado o usuário padrão da instalação do Firebird.\r\n")
                      .toLatin1());
    }
    ini(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(servidor_));
    EXPECT_TRUE(carrega_configuracao_inicial());
    qputenv("ZX_DB_CREDENTIALS", antes);
    const QString texto = logErros();
    // The one match is the seeded note; a repeated one would make it two.
    EXPECT_EQ(texto.count(QStringLiteral("nao_existe.conf")), 1) << texto.toStdString();
}

TEST_F(ConfiguracaoTest, UsingTheServersDefaultCredentialsIsLoggedOnce) {
    const QByteArray antes = qgetenv("ZX_DB_CREDENTIALS");
    qputenv("ZX_DB_CREDENTIALS", (base_ + QStringLiteral("/nao_existe.conf")).toUtf8());
    ini(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(servidor_));
    EXPECT_TRUE(carrega_configuracao_inicial());
    // A second load in the same process, with the first one's note already in the log.
    EXPECT_TRUE(carrega_configuracao_inicial());
    qputenv("ZX_DB_CREDENTIALS", antes);
    const QString texto = logErros();
    EXPECT_EQ(texto.count(QStringLiteral("nao_existe.conf")), 1) << texto.toStdString();
    // The text stops before the accented letter of "usuário", so the check does not depend on how
    // the log encodes it.
    EXPECT_TRUE(texto.contains(QStringLiteral("usado o usu")));
}

}  // namespace
}  // namespace zx
