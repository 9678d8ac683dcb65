/*
 * Supplies the receivables side of a report that shows customers' titles as of an earlier date.
 * The captions, filters and SQL are packed into a LadoRetroativo, and the shared window
 * JanelaTitulosRetroativos works from it. The query brings the present net balance and, beside it,
 * what was settled after the chosen date, so that the earlier balance can be worked back. The
 * window here adds one check box and the condition that depends on it.
 */
#include "app/registro_telas.h"
#include "finance/banking/filtros_contas_receber.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/finance/titulos_retroativos.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace zx::relatorios_financeiros {
namespace receber_retroativo {

const QString kTelaReceberRetroativo =
    QStringLiteral("frmrel_contas_receber_retroativo_por_cliente_detalhado");
const QString kTituloReceberRetroativo =
    QStringLiteral("Relatório das Contas a Receber Retroativo por Cliente Detalhado");

// Received titles have no cheques of their own to wait for: a payment counts on its date.
const char* const kConsultaReceberRetroativo =
    R"sql(SELECT R.CAIXA, R.DOCUMENTO, R.CLIENTE, CL.NOME NOME_CLIENTE, R.NUMERO_DOCUMENTO NUMERO, R.SERIE, R.PARCELA,
       R.EMISSAO, R.VENCIMENTO, R.REFERENCIA, R.OBSERVACAO, R.VALOR, R.SALDO_LIQUIDO SALDO,
       (SELECT SUM(COALESCE(I.VALOR_PAGO, 0) + COALESCE(I.DESCONTO_CONCEDIDO, 0) - COALESCE(I.JUROS_PAGO, 0))
          FROM MOV_IT_CONTAS_RECEBER I
         WHERE I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE
           AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA
           AND I.DATA_PAGAMENTO > :DATA_INICIAL) I_VALOR_PAGO
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE))sql";

LadoRetroativo lado_receber() {
    LadoRetroativo l;
    l.tela = kTelaReceberRetroativo;
    l.titulo = kTituloReceberRetroativo;
    // The alias and the person's column must match the names used in the SQL below, where the
    // titles are R and the customer is R.CLIENTE.
    l.alias = QStringLiteral("R");
    l.pessoa = QStringLiteral("CLIENTE");
    l.legenda_pessoa = QStringLiteral("Cliente");
    l.coluna_codigo = QStringLiteral("Cliente");
    l.coluna_nome = QStringLiteral("Nome do Cliente");
    l.caixa = true;
    for (const char* chave : {"cliente", "instrucao_cobranca", "centro_custo", "plano_contas"}) {
        l.codigos.push_back(bancario::filtro_conta_receber(QLatin1String(chave)));
    }
    // Later payments count as paid plus discount less interest: 100 paid with 5 of discount and 3
    // of interest took 102 off the title. A payment on the chosen date itself is not counted, as
    // the comparison is strict. A title with no later payment gets a null sum, not zero.
    l.consulta = kConsultaReceberRetroativo;
    return l;
}

class Tfrmrel_contas_receber_retroativo_por_cliente_detalhado : public JanelaTitulosRetroativos {
public:
    explicit Tfrmrel_contas_receber_retroativo_por_cliente_detalhado(QWidget* pai)
        : JanelaTitulosRetroativos(lado_receber(), pai) {
        auto* gb = new QGroupBox(QStringLiteral(" Listar "), this);
        gb->setObjectName(QStringLiteral("gbfiltrar"));
        auto* lg = new QVBoxLayout(gb);
        cblistar_titulo_a_vista_entrada_ =
            new QCheckBox(QStringLiteral("Títulos A Vista e Entrada"), gb);
        cblistar_titulo_a_vista_entrada_->setObjectName(
            QStringLiteral("cblistar_titulo_a_vista_entrada"));
        lg->addWidget(cblistar_titulo_a_vista_entrada_);
        // Beside " Agrupar por " and " Ordem ".
        auto* agrupar = findChild<QGroupBox*>(QStringLiteral("gbagrupar"));
        for (QHBoxLayout* b : findChildren<QHBoxLayout*>()) {
            // indexOf gives -1 for a layout that does not hold the grouping box. In the one that
            // does, inserting at its position puts the new box just before it: from 0, the
            // grouping box moves to 1.
            if (const int i = b->indexOf(agrupar); i >= 0) {
                b->insertWidget(i, gb);
            }
        }
    }

protected:
    void limpa_membro() override {
        JanelaTitulosRetroativos::limpa_membro();
        cblistar_titulo_a_vista_entrada_->setChecked(false);
    }

    // Cash-sale and down-payment titles only when asked for; a title with neither flag set is
    // neither.
    void monta_apos_datas(QString& filtro) override {
        // The base adds its conditions first; this one starts with AND and needs a WHERE already
        // there.
        JanelaTitulosRetroativos::monta_apos_datas(filtro);
        if (!cblistar_titulo_a_vista_entrada_->isChecked()) {
            // IS DISTINCT FROM treats null as an ordinary value, so a title with null flags is
            // kept. With <> the comparison would be unknown and the row would drop out.
            filtro += QStringLiteral(
                "  AND R.A_VISTA IS DISTINCT FROM '2' AND R.ENTRADA IS DISTINCT FROM '2'");
        }
    }

private:
    QCheckBox* cblistar_titulo_a_vista_entrada_ = nullptr;
};

}  // namespace receber_retroativo

void registra_contas_receber_retroativo_por_cliente_detalhado() {
    using namespace receber_retroativo;
    registerScreen(
        kTelaReceberRetroativo, kTituloReceberRetroativo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tfrmrel_contas_receber_retroativo_por_cliente_detalhado>(pai);
        });
}

}  // namespace zx::relatorios_financeiros
