// What envia_email tells its caller: true only when the mail was queued or handed over, so that
// no caller marks a document as mailed when nothing went out.
#include "common/arquivos_processos.h"
#include "common/envio_email.h"
#include "common/uglobal.h"
#include "banco_atual_teste.h"
#include "platform/ui/abort.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace zx {
namespace {

// Replaces the program's global hooks (connection probe, program starter, file opener, composing
// window), so the result of envia_email depends on the case alone and not on the machine running
// it.
class EnvioEmailResultadoTest : public test::BancoAtualTest {
protected:
    void SetUp() override {
        BancoAtualTest::SetUp();
        // Both flags are globals that another test may have left set, and they change which
        // messages are shown.
        envio_email_lote = envio_email_silencioso = false;
        sonda_conexao_internet = [] { return true; };
        // The composing window stands for itself here: the message stays queued.
        abre_janela_email = [] {};
        // The message file goes without a sender account and signature.
        executa("UPDATE CAD_EMPRESA SET USA_CONTA_EMAIL_PADRAO_WLM = '1', USA_ASS_EMAIL_PERSONALIZADA = '1'");
        // Account 1 is the usable one: INATIVO '1' means active.
        executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
                "USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO) VALUES (1, 'LOJA', "
                "'loja@teste.local', '127.0.0.1', 9, '1', 'TLS', '1', '1')");
        // Same as account 1 but for its names and INATIVO '2', so a refusal of account 2 can only
        // come from its being inactive.
        executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
                "USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO) VALUES (2, 'ANTIGA', "
                "'antiga@teste.local', '127.0.0.1', 9, '1', 'TLS', '1', '2')");
    }
    // The hooks set in the test hold references to its locals, so they are dropped here before
    // anything later could call them.
    void TearDown() override {
        sonda_conexao_internet = nullptr;
        executor_programa = nullptr;
        abridor_arquivo_desktop = nullptr;
        abre_janela_email = nullptr;
        BancoAtualTest::TearDown();
    }
};

TEST_F(EnvioEmailResultadoTest, TrueOnlyWhenTheMailWasQueuedOrHandedOver) {
    struct Caso {
        const char* nome;
        const char* metodo;  // the user's column set to "2"
        const char* conta;   // the user's CONTA_EMAIL
        bool programa;       // whether the desktop program / file opener starts
        bool resultado;
        int fila;            // messages queued
        const char* mensagem;  // the last message shown, empty for none
    };
    // A null message, as in the last row, means only the beginning of the text is checked.
    const Caso casos[] = {
        {"queue, no account", "UTILIZA_ZENTORIX_ENVIO_EMAIL", "NULL", true, false, 0,
         "Nenhuma conta de email foi configurada para este usuário. Verifique..."},
        {"queue, inactive account", "UTILIZA_ZENTORIX_ENVIO_EMAIL", "2", true, false, 0,
         "Nenhuma conta de email foi configurada para este usuário. Verifique..."},
        {"queue, account", "UTILIZA_ZENTORIX_ENVIO_EMAIL", "1", true, true, 1, ""},
        {"desktop program started", "UTILIZA_OUTLOOK_ENVIO_EMAIL", "NULL", true, true, 0, ""},
        {"desktop program missing", "UTILIZA_OUTLOOK_ENVIO_EMAIL", "NULL", false, false, 0,
         "Erro ao Enviar o Email: o programa de e-mail não pôde ser aberto."},
        {"message file opened", "UTILIZA_WLM_ENVIO_EMAIL", "NULL", true, true, 0, ""},
        {"message file not opened", "UTILIZA_WLM_ENVIO_EMAIL", "NULL", false, false, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Emptied for each case, so the count of queued messages below is 0 or 1 and belongs to
        // this case.
        executa("DELETE FROM MOV_IT_EMAIL_DESTINATARIO");
        executa("DELETE FROM MOV_EMAIL");
        // All three methods are switched off ('1') before one is switched on, otherwise the
        // previous case's method would still be active. The account goes in unquoted, so "NULL"
        // becomes a real null.
        executa(QStringLiteral("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '1', "
                               "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1', CONTA_EMAIL = %1")
                    .arg(QLatin1String(c.conta)));
        executa(QStringLiteral("UPDATE CAD_USUARIO_SISTEMA SET %1 = '2'").arg(QLatin1String(c.metodo)));
        // Both hooks give the same answer, as a case uses one of them at most.
        executor_programa = [&](const QString&, const QStringList&) { return c.programa; };
        abridor_arquivo_desktop = [&](const QString&) { return c.programa; };
        test::messages().shown.clear();
        // Starts as the opposite of the expected result, so a call that aborts cannot pass the
        // comparison below by chance.
        bool r = !c.resultado;
        try {
            r = envia_email(db(), QStringLiteral("Pedido"), QStringLiteral("Corpo"), QStringLiteral("Normal"),
                            QStringLiteral("Pedido Compra"), {QStringLiteral("a@x.test")}, {});
        } catch (const Abort&) {
            // An abort is recorded as a failure with the last message shown, and the remaining
            // cases still run.
            ADD_FAILURE() << "aborted: " << (test::messages().shown.empty() ? std::string()
                                                                           : test::messages().shown.back().text.toStdString());
        }
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")).value(0), QString::number(c.fila));
        const auto& vistas = test::messages().shown;
        if (c.mensagem == nullptr) {
            // Stops the test here when nothing was shown, since back() on an empty list is
            // undefined.
            ASSERT_FALSE(vistas.empty());
            EXPECT_TRUE(vistas.back().text.startsWith(QStringLiteral("Erro ao Enviar o Email: "))) << vistas.back().text.toStdString();
        } else if (*c.mensagem == '\0') {
            EXPECT_TRUE(vistas.empty()) << vistas.front().text.toStdString();
        } else {
            ASSERT_FALSE(vistas.empty());
            EXPECT_EQ(vistas.back().text, QString::fromUtf8(c.mensagem));
        }
    }
}

}  // namespace
}  // namespace zx
