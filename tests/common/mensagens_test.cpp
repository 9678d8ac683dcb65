/*
 * Checks the message routines and the error log by what they leave behind: the messages recorded
 * in test::messages() and the bytes of erros.log. The message tests read the recorded list by
 * position, so the order of the calls is the order of the indexes, and their counts hold only when
 * the list starts empty. The log tests share a fixture that sets the global server folder, login,
 * screen title and clock, because the log routines are given little more than the error text and
 * take the rest from those globals.
 */
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/ui/abort.h"
#include "support/database_fixture.h"
#include "support/scripted_messages.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zx {
namespace {

TEST(Mensagens, EachRoutineLaysOutItsKindAndReturnsTheAnswer) {
    auto& m = test::messages();
    // One answer for each of the three questions below, in call order: yes, no, yes.
    m.answers = {true, false, true};
    EXPECT_TRUE(mostra_confirmacao(QStringLiteral("Desejas Realmente Sair ?")));
    // The global repeats the latest answer, so it has to be looked at before the next question
    // overwrites it.
    EXPECT_TRUE(confirmado);
    EXPECT_FALSE(mostra_confirmacao(QStringLiteral("Desejas Realmente Sair ?")));
    EXPECT_FALSE(confirmado);
    EXPECT_TRUE(confirma_exclusao(QStringLiteral("Desejas Realmente Excluir o Banco"), QStringLiteral("001 - BANCO X")));
    mostra_aviso_exclusao_invalida(QStringLiteral("Banco"));
    mostra_mensagem(QStringLiteral("Gravado."), false, 3);

    ASSERT_EQ(m.shown.size(), 5u);
    EXPECT_EQ(m.shown[0].kind, QStringLiteral("Confirmação"));
    EXPECT_EQ(m.shown[2].kind, QStringLiteral("Exclusão"));
    EXPECT_EQ(m.shown[2].line1, QStringLiteral("Desejas Realmente Excluir o Banco"));
    // The routine adds the " ?" itself: callers pass the bare record name.
    EXPECT_EQ(m.shown[2].line2, QStringLiteral("001 - BANCO X ?"));
    EXPECT_EQ(m.shown[3].kind, QStringLiteral("Atenção Exclusão"));
    EXPECT_EQ(m.shown[3].text, QStringLiteral("Banco a Excluir não Informado ou Inexistente. Verifique..."));
    EXPECT_EQ(m.shown[4].kind, QStringLiteral("Atenção"));
    EXPECT_EQ(m.shown[4].seconds, 3);
}

TEST(Mensagens, AbortEndsTheActionSilently) {
    // With true as second argument the routine throws Abort once the message is recorded; with
    // false, as in the test above, it returns normally.
    EXPECT_THROW(mostra_mensagem(QStringLiteral("Não pode."), true), Abort);
    EXPECT_EQ(test::messages().shown.size(), 1u);
}

TEST(Mensagens, MissingValuesAreReportedAndOthersPass) {
    struct Case {
        const char* valor;
        // A text of blanks alone counts as missing, while blanks around a letter do no harm.
        bool falta;
    } const textos[] = {{"", true}, {"   ", true}, {"x", false}, {" a ", false}};
    for (const auto& c : textos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(verifica_campo_nao_informado(QString::fromLatin1(c.valor), QStringLiteral("Descrição")), c.falta);
    }
    // The limit is zero itself: 0.001 is already a value, 0 and -1 are not.
    EXPECT_FALSE(verifica_valor_nao_informado(QStringLiteral("Valor"), 0.001));
    EXPECT_TRUE(verifica_valor_nao_informado(QStringLiteral("Valor"), 0));
    EXPECT_TRUE(verifica_valor_nao_informado(QStringLiteral("Valor"), -1));
    // Two messages come from the texts (empty and blank) and two from the values 0 and -1; what
    // passes shows nothing.
    ASSERT_EQ(test::messages().shown.size(), 4u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Descrição não informado. Preencha o campo para poder salvar o registro..."));
}

class LogErroTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder, so each test has its own erros.log and
        // can compare it whole.
        pasta_ = QString::fromStdString(test::tempDir()) + QStringLiteral("/log_") +
                 QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(pasta_);
        diretorio_servidor = pasta_;
        login_usuario = QStringLiteral("MARIA");
        titulo_tela_atual = QStringLiteral("Cadastro de Bancos");
        // A day, month, hour and minute of one digit, so that padding shows: the entries write
        // 05/03/2024 and 09:07:02, the name of a log moved aside writes 5-3-2024 and 9-7.
        relogio = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 2)); };
    }
    void TearDown() override {
        diretorio_servidor.clear();
        relogio = [] { return QDateTime::currentDateTime(); };
    }
    // A log that cannot be opened reads as empty, the same as one with nothing in it.
    QByteArray conteudo() {
        QFile f(pasta_ + QStringLiteral("/erros.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString pasta_;
};

TEST_F(LogErroTest, WritesEntriesInWin1252WithCrLf) {
    // The machine's name fills 20 columns in the log; a longer one is not cut by leftJustified.
    const QByteArray maquina = busca_nome_computador().toLatin1().leftJustified(20, ' ');
    grava_log_erro(QStringLiteral("Violação de chave"));
    grava_log_erro_tabela(nullptr, QStringLiteral("CAD_BANCO"), QStringLiteral("falhou"));
    grava_log_erro_ecf(QStringLiteral("Bematech_FI_AbreCupom"), QStringLiteral("sem papel"));
    // The bytes are compared whole: \xE1 is the single WIN1252 byte of á, which UTF-8 would write
    // as two. Each entry closes with a line holding one blank. The table variant differs in its
    // "Tela....:" label and adds the table after the machine, and the ECF variant adds a line for
    // the function.
    const QByteArray esperado =
        "Data.......: 05/03/2024   Usu\xE1rio..: MARIA                Tela..: Cadastro de Bancos\r\n"
        "Hora.......:   09:07:02   Maquina..: " + maquina + "\r\n"
        "Erro.......: Viola\xE7\xE3o de chave\r\n"
        " \r\n"
        "Data.......: 05/03/2024   Usu\xE1rio..: MARIA                Tela....: Cadastro de Bancos\r\n"
        "Hora.......:   09:07:02   Maquina..: " + maquina + " Tabela..: CAD_BANCO\r\n"
        "Erro.......: falhou\r\n"
        " \r\n"
        "Data.......: 05/03/2024   Usu\xE1rio..: MARIA                Tela..: Cadastro de Bancos\r\n"
        "Hora.......:   09:07:02   Maquina..: " + maquina + "\r\n"
        "Fun\xE7\xE3o ECF.: Bematech_FI_AbreCupom\r\n"
        "Erro.......: sem papel\r\n"
        " \r\n";
    EXPECT_EQ(conteudo(), esperado);
}

TEST_F(LogErroTest, ALongLoginIsWrittenWhole) {
    login_usuario = QStringLiteral("USUARIO_COM_VINTE_E_5");  // 21 characters
    grava_log_erro(QStringLiteral("x"));
    EXPECT_TRUE(conteudo().contains("Usu\xE1rio..: USUARIO_COM_VINTE_E_5 Tela..: "));
}

TEST_F(LogErroTest, AnUnwritableLogIsMovedAsideAndTheNextEntryStartsAfresh) {
    const QString caminho = pasta_ + QStringLiteral("/erros.log");
    QDir().mkpath(caminho);  // a folder where the file should be: it cannot be opened
    grava_log_erro(QStringLiteral("perdida"));
    // The folder itself was renamed, under a name made from the clock; the entry that met the
    // obstacle is lost, and only the next call finds the place free.
    EXPECT_TRUE(QFileInfo(pasta_ + QStringLiteral("/erros_5-3-2024_9-7.log")).isDir());
    grava_log_erro(QStringLiteral("seguinte"));
    EXPECT_TRUE(conteudo().contains("Erro.......: seguinte\r\n"));
    EXPECT_FALSE(conteudo().contains("perdida"));
}

TEST_F(LogErroTest, NoReachableFolderWritesNothing) {
    // The log does not create a missing server folder, and an empty path is how caminho_log_erro
    // says there is nowhere to write.
    diretorio_servidor = pasta_ + QStringLiteral("/nao_existe");
    grava_log_erro(QStringLiteral("x"));
    EXPECT_TRUE(caminho_log_erro().isEmpty());
}

TEST_F(LogErroTest, ATillAwayFromItsServerLogsBesideTheProgram) {
    diretorio_servidor = pasta_ + QStringLiteral("/nao_existe");
    diretorio_programa = pasta_ + QStringLiteral("/programa");
    // With this set to "Sim" and a program folder known, the entry goes to Frente_Caixa/Dados
    // under it. The test creates no such folder, so the log must.
    usa_impressora_fiscal = QStringLiteral("Sim");
    grava_log_erro(QStringLiteral("sem servidor"));
    // Put back before the first ASSERT, which would leave the test at once; TearDown does not
    // touch these two globals.
    usa_impressora_fiscal.clear();
    diretorio_programa.clear();
    QFile f(pasta_ + QStringLiteral("/programa/Frente_Caixa/Dados/erros.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Erro.......: sem servidor\r\n"));
}

TEST_F(LogErroTest, UpdateConflictsAreRecognisedInAnyCase) {
    // The conflict is found on the second line of the text and in mixed case; any other error is
    // shown as it came, after "ERRO: ".
    trata_erro_atualizacao(QStringLiteral("deadlock\nUPDATE Conflicts With Concurrent Update"));
    trata_erro_atualizacao(QStringLiteral("outra coisa"));
    ASSERT_EQ(test::messages().shown.size(), 2u);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("O Registro está sendo Alterado por outro Usuário do Sistema. Aguarde a Liberação do Registro..."));
    EXPECT_EQ(test::messages().shown[1].text, QStringLiteral("ERRO: outra coisa"));
}

}  // namespace
}  // namespace zx
