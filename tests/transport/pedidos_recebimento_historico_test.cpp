// The receipt's sales-orders window: Ctrl+H opens the audit history of the order on the current
// row, and of none on an empty list.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "transport/umov_recebimento_mercadoria_consulta_pedido.h"

#include <QDialog>
#include <QTableView>
#include <QTimer>

#include <memory>

namespace zx::test {
namespace {

class PedidosRecebimentoHistoricoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or skip in the base setup does not stop this override by itself, so it
        // has to leave before touching the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The rows form the chain that leads from the receipt to the order: receipt 8 holds entry
        // 10, entry 10 names purchase order 50, and item 1 of that order names sales order 70.
        // Changing one of these numbers on one side breaks the link.
        for (const char* sql : {
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_TRANSPORTADORA) "
                 "VALUES (501, 'TOMADOR DO FRETE LTDA', '1', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_TRANSPORTADORA) "
                 "VALUES (601, 'FABRICA DE MOVEIS SA', '2', '1')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_TRANSPORTADORA) "
                 "VALUES (602, 'LOJA DESTINO LTDA', '1', '1')",
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 900, 'MESA')",
                 "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO) VALUES (1, 50)",
                 "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
                 "NUMERO_PEDIDO_VENDA, ITEM_CANCELADO) VALUES (1, 50, 1, 900, 70, '1')",
                 "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML, "
                 "SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL, FORNECEDOR, DESTINATARIO, STATUS, "
                 "QUANTIDADE, NUMERO_PEDIDO_COMPRA) VALUES (1, 10, "
                 "'35260000000000000000000000000000000000000010', '1', 4567, 601, 602, "
                 "'Lançada', 1, 50)",
                 "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, STATUS, TOTAL_PEDIDO, "
                 "EMISSAO, EMISSAO_CRIPTOGRAFADO) VALUES (1, 70, 602, 'Pendente', 100, "
                 "'2026-12-01', 'X')",
                 "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                 "VALOR, TOTAL, STATUS, DATA_INCLUSAO) VALUES (1, 70, 1, 900, 1, 100, 100, "
                 "'Liberado', '2026-12-01')",
                 "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) "
                 "VALUES (1, 8, 'Pendente', 501)",
                 "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
                 "NUMERO_LANCAMENTO_COMPRA, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 8, 1, 10, "
                 "'35260000000000000000000000000000000000000010')",
             }) {
            executa(sql);
        }
        // The filter is copied when the dialog is created, before later code can change the
        // global. The zero timer rejects the dialog once an event loop runs, so a modal call
        // returns by itself. The lambda holds this, hence the unregistering in TearDown.
        registerScreen(QStringLiteral("frmcons_historico_sistema"), [this](QWidget*) {
            filtros_ << filtro_relatorio;
            auto d = std::make_unique<QDialog>();
            QTimer::singleShot(0, d.get(), &QDialog::reject);
            return d;
        });
        transporte::registra_tela_recebimento_mercadoria_consulta_pedido();
    }
    void TearDown() override {
        unregisterScreen(QStringLiteral("frmcons_historico_sistema"));
        numero_recebimento_consulta = 0;
        filtro_relatorio.clear();
        JanelaTest::TearDown();
    }

    QStringList filtros_;
};

TEST_F(PedidosRecebimentoHistoricoTest, CtrlHOpensTheHistoryOfTheOrderOnTheRow) {
    static const struct {
        const char* caso;
        int recebimento;
        int linhas;
        bool com_pedido;  // the filter names order 70
    } kCasos[] = {
        {"receipt 8 feeds order 70", 8, 1, true},
        {"receipt 9 feeds none", 9, 0, false},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.caso);
        // Both cases run on the same fixture object, so the capture of the previous case must go
        // before the size is checked.
        filtros_.clear();
        // Set before the window is created, because the row count is checked straight after
        // creation with no reload in between.
        numero_recebimento_consulta = c.recebimento;
        auto j = criaTela(QStringLiteral("frmmov_recebimento_mercadoria_consulta_pedido"));
        ASSERT_NE(j, nullptr);
        Driver d(j.get());
        auto& lista =
            static_cast<transporte::Tfrmmov_recebimento_mercadoria_consulta_pedido&>(*j);
        ASSERT_EQ(lista.pedidos().recordCount(), c.linhas);
        d.foca(QStringLiteral("dbpedidos"));
        d.tecla(Qt::Key_H, Qt::ControlModifier);
        // One audit window is expected for the empty list too; the cases differ in the filter, not
        // in whether it opens. Stopping here also keeps first() from running on an empty list.
        ASSERT_EQ(filtros_.size(), 1);
        EXPECT_EQ(filtros_.first().contains(QStringLiteral("[NUMERO] = [70]")), c.com_pedido)
            << filtros_.first().toStdString();
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

}  // namespace
}  // namespace zx::test
