// The management window's issue notices when the mail cannot go, and the boleto question asked
// only for accounts of the company in use.

#include "gerenciar_nfe_teste.h"

#include "common/uglobal.h"
#include "finance/receivables/telas_receber.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace zx::test {
namespace {

class EmailSemContaNFeTest : public GerenciarNFeTest {};

// The user mails through the program's queue but has no account: the notice is not queued, so
// the row is not marked "E-mail Enviado" and the user reads why.
TEST_F(EmailSemContaNFeTest, ANoticeThatWasNotQueuedLeavesTheRowUnmarked) {
    executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = NULL, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
            "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
    sonda_conexao_internet = [] { return true; };
    struct Caso {
        const char* modelo;
        const char* status;
        int numero;
    };
    const std::vector<Caso> casos = {{"NFe", "NFE Autorizada", 70}, {"NFSe", "NFSE Autorizada", 80}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        nota(c.numero, QString::fromLatin1(c.status));
        executa("UPDATE MOV_NOTA_FISCAL_VENDA SET COMUNICADO_ENVIO_NFE_POR_EMAIL = '1' WHERE NUMERO = " +
                std::to_string(c.numero));
        pedeEmail(QString::fromLatin1(c.modelo));
        const QStringList vistas = mensagens();
        EXPECT_TRUE(vistas.contains(
            QStringLiteral("Atenção: Nenhuma conta de email foi configurada para este usuário. Verifique...")))
            << vistas.join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(COMUNICADO_ENVIO_NFE_POR_EMAIL, '') FROM MOV_NOTA_FISCAL_VENDA "
                                        "WHERE NUMERO = ") +
                         QString::number(c.numero)),
                  QStringList{QStringLiteral("1")});
    }
    // With an account the same press queues the notice and marks the row.
    contaEmailSemServidor();
    pedeEmail(QStringLiteral("NFe"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COMUNICADO_ENVIO_NFE_POR_EMAIL FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 70")),
              QStringList{QStringLiteral("2")});
}

// Only another company has an account that issues boletos: no boleto question, no options
// window, and the notice goes with the DANFE and the XML.
TEST_F(EmailSemContaNFeTest, AnotherCompanysBoletoAccountBringsNoBoletoQuestion) {
    registra_telas_receber();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    diretorio_temp = temp.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(diretorio_temp));
    empresa("IMPRIME_BOLETO_BANCARIO = '2', OPCAO_BOLETO_BANCARIO = 'WINDOWS'");
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'EMPRESA DOIS')");
    executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO, BANCO, GERA_BOLETO_BANCARIO) "
            "VALUES (2, 2, 'BANCO DA OUTRA', 'Banco', 0, 237, '2')");
    nota(75, QStringLiteral("NFE Autorizada"));
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, "
            "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, ENTRADA, A_VISTA) VALUES (1, 'NF', 'NF', 1, 75, "
            "75, '1', 1, DATE '2024-03-15', DATE '2024-04-15', 50, 50, 50, '1', '1')");
    contaEmailSemServidor();
    auto j = janela(QStringLiteral("NFe"));
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    messages().answers = {true, true};
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnemail")); });
    const QStringList vistas = mensagens();
    EXPECT_EQ(vistas.value(0), QStringLiteral("Confirmação: Deseja realmente enviar um e-mail ao cliente?"));
    EXPECT_FALSE(vistas.contains(QStringLiteral("Confirmação: Desejas Gerar e Enviar os Boletos da Nota Fiscal?")))
        << vistas.join(QStringLiteral(" || ")).toStdString();
    EXPECT_FALSE(vistas.join(QLatin1Char('\n')).contains(QStringLiteral("conta")) &&
                 vistas.join(QLatin1Char('\n')).contains(QStringLiteral("boleto"), Qt::CaseInsensitive))
        << vistas.join(QStringLiteral(" || ")).toStdString();
    EXPECT_FALSE(abertas.contains(QStringLiteral("frmmov_contas_receber_opcao_impressao")))
        << abertas.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_EMAIL_ANEXO")), QStringList{QStringLiteral("2")});
    diretorio_temp.clear();
}

}  // namespace
}  // namespace zx::test
