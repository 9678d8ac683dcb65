// The closing of a workshop order worked through its window on the template database: the
// statuses that only show the order, another station's lock, the order total and its entries,
// the closing question and date, the labour item, the DAV mirrors and a save that the database
// refuses.

#include "service_orders/ordem_servico_teste.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {
namespace baixa_oficina {

const QString kTelaBaixaTeste = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
const QDate kHojeBaixa(2026, 5, 20);

class BaixaOficinaTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(ordem_servico::kTelaOrdemServico, true, true, true);
        relogio = [] { return QDateTime(kHojeBaixa, QTime(9, 30)); };
        numero_documento = 0;
        mensagens();
    }

    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        OrdemServicoTest::TearDown();
    }

    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(kTelaBaixaTeste);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // An order of two items of 60.00 and 40.00, in that status.
    int ordem(const QString& status, int numero = 0) {
        OrdemTeste o;
        o.numero = numero;
        o.status = status;
        o.itens = {{0, 1, 60}, {0, 2, 20}};
        return criaOrdem(o);
    }

    QString coluna(int numero, const QString& colunas) {
        const QStringList l =
            linhas(QStringLiteral("SELECT ") + colunas +
                   QStringLiteral(" FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = ") +
                   QString::number(numero));
        return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.front();
    }
    int auditoria(int numero) {
        return linhasHistorico(
                   QStringLiteral("SELECT NUMERO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_ORDEM_SERVICO' AND TEXTO CONTAINING '%1'")
                       .arg(numero))
            .size();
    }
    int notas() {
        return linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA")).size();
    }
};

// "Faturada" and "Cancelada" only show the order, with the status in the message, on the
// financial page; any other status opens it for the closing.
TEST_F(BaixaOficinaTest, InvoicedAndCancelledOrdersOpenReadOnlyWithTheirMessage) {
    const struct {
        QString status;
        QStringList mensagens;
        bool editavel;
    } casos[] = {
        {QStringLiteral("Faturada"),
         {QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Faturada. Impossível "
                         "Alterar ou Excluir o Registro")},
         false},
        {QStringLiteral("Cancelada"),
         {QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Cancelada. Impossível "
                         "Alterar ou Excluir o Registro")},
         false},
        {QStringLiteral("Aberta"), {}, true},
        {QStringLiteral("Fechada"), {}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status.toStdString());
        const int n = ordem(c.status);
        auto j = abre(n);
        Driver d(j.get());
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.editavel);
        EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtvalor_frete"))->isReadOnly(),
                  !c.editavel);
        EXPECT_EQ(d.focado(), c.editavel ? QStringLiteral("dbordem_servico")
                                         : QStringLiteral("edtvalor_frete"));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("100,00"));
        // The items stored, and for an order being closed the empty row to type the next one.
        EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbordem_servico"))->model()->rowCount(),
                  c.editavel ? 3 : 2);
        j->close();
    }
}

// An "Aberta" order saved with "Não" to the closing question stays open with no closing date,
// nothing is invoiced and the window closes.
TEST_F(BaixaOficinaTest, AnOpenOrderSavedWithNaoStaysOpenWithoutClosingDate) {
    const int n = ordem(QStringLiteral("Aberta"));
    executa(QStringLiteral(
                "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-01' WHERE NUMERO = %1")
                .arg(n)
                .toStdString());
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '2'"));
    auto j = abre(n);
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("12,5"));
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?")});
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(
        coluna(n, QStringLiteral("STATUS, DATA_FECHAMENTO, VALOR_FRETE, TOTAL_ORDEM_SERVICO")),
        QStringLiteral("Aberta|<null>|12.5|112.5"));
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(auditoria(n), 1);
}

}  // namespace baixa_oficina
}  // namespace zx::test
