// A purchase order whose mail could not be queued stays as it was: never "Enviado".

#include "purchasing/impressao_pedido_compra.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

namespace zx::test {
namespace {

using pedido_compra::ResultadoPedido;

// Prepares one pending order, number 123, with its supplier, product and item, and a user who has
// no mail account. The server folder, the printer settings and the ini path are globals of the
// program, so SetUp points them into dir_ and TearDown puts them back or clears them.
class EnvioPedidoCompraSemContaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that method alone, so it has to
        // be asked for here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        servidor_anterior_ = diretorio_servidor;
        diretorio_servidor = dir_.filePath(QStringLiteral("Sistema/Dados"));
        ASSERT_TRUE(QDir().mkpath(diretorio_servidor));
        ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("Sistema/temp"))));
        // Value-initialised first, so that no setting of an earlier test remains; the report then
        // goes to a PDF in the temporary folder.
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = dir_.filePath(QStringLiteral("impresso.pdf"));
        papel_relatorio_tipo = 4;
        arquivo_ini = dir_.filePath(QStringLiteral("zentorix.ini"));
        // The company lists purchases against sales items: a mailed order becomes "Enviado".
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', LISTAR_COMPRA_ITEM_VENDA = '2', "
                "USA_IMPRESSAO_PC_PAISAGEM = '1' WHERE CADASTRO = 1");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, EMAIL) VALUES "
                "(20, 'DISTRIBUIDORA NORTE', '2', 'compras@norte.local')");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE_PRODUTO) VALUES "
                "(1, 31, 'PARAFUSO', 'UN')");
        executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR, EMISSAO, "
                "TOTAL_PRODUTO, TOTAL_PEDIDO, STATUS) VALUES (1, 123, 20, 'DISTRIBUIDORA NORTE', "
                "DATE '2026-12-10', 600, 600, 'Pendente')");
        executa("INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                "UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, ITEM_CANCELADO) VALUES "
                "(1, 123, 1, 31, 'PARAFUSO', 'UN', 600, 1, 600, 'Pendente', 'Não')");
        // The program's queue, but no account for the user.
        executa("UPDATE CAD_USUARIO_SISTEMA SET CONTA_EMAIL = NULL, UTILIZA_ZENTORIX_ENVIO_EMAIL = '2', "
                "UTILIZA_OUTLOOK_ENVIO_EMAIL = '1', UTILIZA_WLM_ENVIO_EMAIL = '1'");
        // Comes after the updates, so that the session is loaded from the company and user rows as
        // changed above.
        carrega_dados_sessao();
    }
    void TearDown() override {
        diretorio_servidor = servidor_anterior_;
        // The output file named here lies in dir_, which is deleted with the fixture; left in
        // place, the setting would lead later tests to a folder that is gone.
        forms::impressora_relatorios = {};
        arquivo_ini.clear();
        JanelaTest::TearDown();
    }

    QTemporaryDir dir_;
    QDialog janela_;
    QString servidor_anterior_;
};

TEST_F(EnvioPedidoCompraSemContaTest, AnOrderWhoseMailWasNotQueuedIsNotMarkedSent) {
    // The one answer is the yes to the confirmation, so the run gets past the question and is
    // stopped by the missing account.
    messages().answers = {true};
    ResultadoPedido r{};
    // The result leaves through r, since comJanelas returns its own list, compared with an empty
    // one below.
    const QStringList abertas = comJanelas([&] { r = pedido_compra::envia_email_pedido_compra(&janela_, 123); });
    EXPECT_EQ(abertas, QStringList());
    EXPECT_EQ(r, ResultadoPedido::Recusado);
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente enviar um e-mail ao fornecedor?"),
                           QStringLiteral("Atenção: Nenhuma conta de email foi configurada para este usuário. "
                                          "Verifique...")}));
    // The queue and the order are both checked: a refusal must add no mail row and leave the
    // status at the value SetUp inserted.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_EMAIL")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_PEDIDO_COMPRA WHERE NUMERO = 123")),
              QStringList{QStringLiteral("Pendente")});
}

}  // namespace
}  // namespace zx::test
