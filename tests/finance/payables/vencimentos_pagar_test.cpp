// A document's payable due dates: the rows with what was paid and their colours, the BNDES
// notice, and the alteration of one instalment opened from the list.

#include "finance/payables/fixture_pagar.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/payables/umov_contas_pagar_vencimentos.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

namespace zx::test {
namespace vencimentos_pagar {

// Ticks only when the test says so.
class TemporizadorManual : public pagar::TemporizadorAviso {
public:
    // Static, because the instance made by the factory goes to the window and the test has no
    // handle on it; they describe the last timer started.
    static inline int intervalo = 0;
    static inline std::function<void()> tique;
    // Keeps the interval and the callback and starts nothing, so a test advances time by calling
    // tique() itself.
    void inicia(int ms, std::function<void()> t) override {
        intervalo = ms;
        tique = std::move(t);
    }
    // An empty tique is how a test sees that the timer was stopped; calling it then would throw
    // std::bad_function_call.
    void para() override { tique = nullptr; }
};

class VencimentosPagarTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01.01.01.001', 'COMPRAS', 'Analítico', 'Despesa')");
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                "VALUES (1, '02.01', 'DESPESAS', 'Sintético', 'Despesa')");
        // The factory is a global, so it has to be replaced before a window opens. TearDown sets
        // it back to nullptr, or later tests would get timers that do not tick on their own.
        pagar::cria_temporizador_aviso = [] { return std::make_unique<TemporizadorManual>(); };
        // Static state outlives a test, and a callback left by an earlier window may refer to one
        // that is gone.
        TemporizadorManual::tique = nullptr;
        tipo_documento = QStringLiteral("NF");
        fornecedor_selecionado = kFornecedor;
        numero_documento = 1;
        serie_documento = QStringLiteral("1");
        fornecedor_cartao_bndes = 0;
        permite_gravar_tela = true;
        direitos(QStringLiteral("frmmov_contas_pagar_alteracao"), true, true, true);
    }
    void TearDown() override {
        pagar::cria_temporizador_aviso = nullptr;
        fornecedor_cartao_bndes = 0;
        ContasPagarTest::TearDown();
    }
    // The cast is unchecked, so it holds only as long as the dbcontas_pagar grid has a ModeloGrade
    // as its model.
    static ui::ModeloGrade* modelo(Driver& d) {
        return static_cast<ui::ModeloGrade*>(d.controle<QTableView>(QStringLiteral("dbcontas_pagar"))->model());
    }
    // Each row: instalment, due date, days, paid, balance and colour name ("" for the default).
    static QStringList linhasLista(Driver& d) {
        ui::ModeloGrade* m = modelo(d);
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            // A cell without a foreground colour yields an invalid QColor, which becomes an empty
            // string and so a trailing space in the joined row. An empty paid amount likewise
            // leaves two spaces in the middle, as in "3 31/07/2024 60  100,00 ".
            const QColor cor = m->data(m->index(i, 0), Qt::ForegroundRole).value<QColor>();
            QStringList c;
            for (int col : {0, 2, 3, 6, 9}) {
                c << m->data(m->index(i, col), Qt::DisplayRole).toString();
            }
            c << (cor.isValid() ? cor.name() : QString());
            l << c.join(u' ');
        }
        return l;
    }
    // The instalment with its chart, cost centre and instruction, due on `venc`.
    void parcela(int p, const QString& venc, double saldo = -1) {
        TituloPagarTeste t;
        t.parcela = p;
        // With the default of -1 the list shows a full balance of 100,00, while 0 gives a settled
        // instalment.
        t.saldo = saldo;
        tituloPagar(t);
        // The WHERE names only the instalment, so the update reaches that instalment of every
        // stored document; a test that adds a second document does so after its parcela() calls.
        executa("UPDATE MOV_CONTAS_PAGAR SET PLANO_CONTAS = '02.01.01.01.001', CENTRO_CUSTO = 1, INSTRUCAO_COBRANCA = 1, "
                "VENCIMENTO = '" + venc.toStdString() + "' WHERE PARCELA = " + std::to_string(p));
    }
};

TEST_F(VencimentosPagarTest, ListsTheInstalmentsWithWhatWasPaidColouredByBalanceAndDueDate) {
    parcela(1, QStringLiteral("2024-06-10"), 0);
    // A default title is instalment 1 of the listed document, so this payment is what fills its
    // paid column with 100,00.
    pagamentoPagar(TituloPagarTeste{}, 1, 100, kCaixa, kDinheiro);
    parcela(2, QStringLiteral("2024-06-19"));
    parcela(3, QStringLiteral("2024-07-31"));
    TituloPagarTeste outro;
    outro.numero = 2;
    tituloPagar(outro);  // another document: not listed
    QStringList l;
    // Starts at true, so the EXPECT_FALSE below fails if the callback never ran.
    bool aviso = true;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_pagar_vencimentos"), nullptr); },
               {[&](Driver& d) {
                   l = linhasLista(d);
                   aviso = d.visivel(QStringLiteral("lblaviso_bndes")) || d.visivel(QStringLiteral("lblatencao"));
               }});
    const QString roxo = QColor(Qt::darkMagenta).name(), vermelho = QColor(Qt::red).name();
    // The days count from 2024-06-01: 10 June is 9, 19 June is 18 and 31 July is 29 + 31 = 60. The
    // settled row is purple although its date is the earliest, so a zero balance goes before the
    // red given by the date.
    EXPECT_EQ(l.join(u'|').toStdString(), QStringList({QStringLiteral("1 10/06/2024 9 100,00 0,00 ") + roxo,
                                         QStringLiteral("2 19/06/2024 18  100,00 ") + vermelho,
                                         QStringLiteral("3 31/07/2024 60  100,00 ")})
                                .join(u'|')
                                .toStdString());
    EXPECT_FALSE(aviso);
    EXPECT_FALSE(TemporizadorManual::tique);
    confereContas();
}

TEST_F(VencimentosPagarTest, ACardPurchaseBlinksItsNoticeAndRefusesTheAlteration) {
    empresa("UTILIZA_COMPRA_CARTAO_BNDES = '2'");
    parcela(1, QStringLiteral("2024-07-01"));
    fornecedor_cartao_bndes = kTransportadora;
    QStringList passos;
    comJanelas([] { abreTela(QStringLiteral("frmmov_contas_pagar_vencimentos"), nullptr); },
               {[&](Driver& d) {
                   passos << d.controle<QLabel>(QStringLiteral("lblaviso_bndes"))->text()
                          << QString::number(TemporizadorManual::intervalo);
                   // The label is read before each tick: visible at the start, hidden after the
                   // first tick, visible again after the second. Testing tique ends the loop early
                   // if the window stops the timer.
                   for (int i = 0; i < 3 && TemporizadorManual::tique; ++i) {
                       passos << (d.visivel(QStringLiteral("lblatencao")) ? QStringLiteral("sim") : QStringLiteral("nao"));
                       TemporizadorManual::tique();
                   }
                   mensagens();
                   d.clica(QStringLiteral("btnalterar"));
                   passos << mensagens();
               }});
    EXPECT_EQ(passos.join(u'|').toStdString(),
              QStringList({QStringLiteral("Compra efetuado com cartão BNDES. Os títulos estão lançados no fornecedor "
                                          "31-TRANSPORTADORA LONGE"),
                           QStringLiteral("700"), QStringLiteral("sim"), QStringLiteral("nao"), QStringLiteral("sim"),
                           QStringLiteral("Atenção: Não é possível alterar os Títulos, pois existem títulos do cartão "
                                          "BNDES lançado.\rPara alterá-los vá no Menu Financeiro na tela 5.3.1.1 (Baixa "
                                          "dos títulos (Fornecedor))")})
                  .join(u'|')
                  .toStdString());
}

}  // namespace vencimentos_pagar
}  // namespace zx::test
