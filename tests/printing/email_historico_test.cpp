// The audit row of a stored e-mail shows what the message said: the body is a blob, which the
// audit text leaves out, so its first 1024 characters go in beside it.

#include "common/envio_email.h"
#include "common/uglobal.h"
#include "printing/telas_impressao.h"
#include "printing/umov_email.h"
#include "app/registro_telas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>

namespace zx::printing {
namespace {

using test::Driver;

class EmailHistoricoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
        envio_email_lote = envio_email_silencioso = false;
        conta_email_envio = 0;
        numero_documento = 0;
        executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
                "USA_AUTENTICACAO, TIPO_CONEXAO_CRIPTOGRAFADA, USA_PROXY, INATIVO) VALUES (3, 'Loja Modelo', "
                "'loja@teste.local', '127.0.0.1', 25, '1', 'Nenhum', '1', '1')");
        executa("UPDATE CAD_USUARIO_SISTEMA SET UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', CONTA_EMAIL = 3");
    }
};

// A message stored by "Enviar" (no recipient yet, so nothing is sent) files the body's text in
// its audit row: a short body whole, a long one cut at 1024 characters.
TEST_F(EmailHistoricoTest, TheStoredMessagesAuditRowCarriesTheBodysText) {
    const QString longo = QString(1030, QLatin1Char('x'));
    const struct {
        const char* nome;
        QString corpo;
        QString no_historico;
    } casos[] = {
        {"short", QStringLiteral("Segue o orçamento pedido"), QStringLiteral("Segue o orçamento pedido")},
        {"long", longo, longo.left(1024)},
    };
    int numero = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        numero_documento = 0;  // as the menu entry opens it: a new message
        auto tela = criaTela(QStringLiteral("frmmov_email"));
        ASSERT_NE(tela, nullptr);
        auto& j = static_cast<Tfrmmov_email&>(*tela);
        j.show();
        QApplication::setActiveWindow(&j);
        Driver d(&j);
        d.digita(QStringLiteral("edtassunto"), QStringLiteral("Orçamento"));
        d.digita(QStringLiteral("metexto"), c.corpo);
        d.foca(QStringLiteral("btnenviar"));
        d.clica(QStringLiteral("btnenviar"));
        EXPECT_EQ(test::mensagens(), QStringList{"Atenção: Não existem destinatários válidos. Verifique..."});
        j.reject();
        ++numero;
        const QStringList texto = linhasHistorico(
            QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_EMAIL' "
                           "AND TEXTO CONTAINING '[NUMERO] = [%1]'")
                .arg(numero));
        ASSERT_EQ(texto.size(), 1);
        EXPECT_TRUE(texto[0].contains(QStringLiteral("[CORPO_HISTORICO] = [") + c.no_historico + QStringLiteral("]")))
            << texto[0].toStdString();
    }
}

}  // namespace
}  // namespace zx::printing
