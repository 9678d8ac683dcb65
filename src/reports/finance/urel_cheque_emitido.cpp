/*
 * Lists the cheques the company has issued, grouped by bank account, with a choice between all,
 * cleared and uncleared ones. The declaration names the filters and check boxes, and the window's
 * constructor finds those boxes by the same names and links them to the kind of date. On a run,
 * the chosen status becomes a condition and part of the title, and the statement sorts by account
 * and then by the chosen date, the order that the grouped page needs.
 */
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/banking/ciclo_cheque.h"
#include "reports/finance/relatorio_cheques.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

namespace zx::relatorios_financeiros {
namespace cheque_emitido {

using report::Align;

const QString kTitulo = QStringLiteral("Relatório dos Cheques Emitidos");
// The kind of the date list that only cleared cheques have.
constexpr int kDataBaixa = 2;

// Only the company's bank accounts write cheques.
std::optional<QString> teste_conta_bancaria(const std::function<QString(const char*)>& coluna) {
    // An empty result accepts the account and a text refuses it, giving the message to show. The
    // type is trimmed before the test, so padding from the database doesn't matter.
    bancario::ContaCheque conta;
    conta.tipo = coluna("TIPO_CONTA").trimmed();
    if (conta.bancaria()) {
        return std::nullopt;
    }
    return bancario::mensagem_conta_nao_bancaria(coluna("DESCRICAO"));
}

// The clearing date is handed over as the extra kind of date. It has to end up third in the list,
// index 2, because kDataBaixa and the ordering in consulta go by position.
forms::DeclaracaoRelatorio declaracao() {
    forms::DeclaracaoRelatorio d =
        declaracao_cheques(QStringLiteral("frmrel_cheque_emitido"), kTitulo,
                           {QStringLiteral("Data Baixa"), QStringLiteral("CH.DATA_BAIXA"),
                            QStringLiteral("Data Baixa")});

    forms::FiltroCodigo conta = filtro_conta_cheques(QStringLiteral("Conta Bancária"));
    // The test can ask only for columns named here, so a new column read in teste_conta_bancaria
    // has to be added to this list too.
    conta.colunas_teste = {"DESCRICAO", "TIPO_CONTA"};
    conta.teste = teste_conta_bancaria;
    d.codigos = {filtro_fornecedor_cheques(), conta};

    // The object names are what the constructor and marcada look up, so a renamed box must be
    // renamed there as well. Uncleared cheques and the reference are ticked from the start.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_todos"), QStringLiteral("Todos os Cheques")},
                  {QStringLiteral("cblistar_nao_compensados"),
                   QStringLiteral("Cheques Não Compensados"), true},
                  {QStringLiteral("cblistar_compensados"), QStringLiteral("Cheques Compensados")},
                  {QStringLiteral("cblistar_referencia"),
                   QStringLiteral("Imprimir a Referência dos Cheques"), true},
                  {QStringLiteral("cblistar_observacao"),
                   QStringLiteral("Imprimir a Observação dos Cheques")}}},
                // The only grouping is by account: the group offers no choice.
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), true, {}},
                forms::ordem_numerica_alfabetica()};
    return d;
}

// The company's own cheques on its bank accounts, cleared or not, under each account.
class Tfrmrel_cheque_emitido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_cheque_emitido(QWidget* pai)
        : forms::JanelaRelatorio(cheque_emitido::declaracao(), pai) {
        cbfiltro_ = findChild<QComboBox*>(QStringLiteral("cbfiltro"));
        todos_ = findChild<QCheckBox*>(QStringLiteral("cblistar_todos"));
        nao_compensados_ = findChild<QCheckBox*>(QStringLiteral("cblistar_nao_compensados"));
        compensados_ = findChild<QCheckBox*>(QStringLiteral("cblistar_compensados"));
        // Two separate sets: the status of the cheques and the note to print are chosen
        // independently, so ticking the reference leaves the status alone.
        caixas_exclusivas({todos_, nao_compensados_, compensados_});
        caixas_exclusivas({findChild<QCheckBox*>(QStringLiteral("cblistar_referencia")),
                           findChild<QCheckBox*>(QStringLiteral("cblistar_observacao"))});
        // A clearing date belongs to cleared cheques only.
        connect(cbfiltro_, &QComboBox::currentIndexChanged, this, [this](int tipo) {
            // Choosing the clearing date locks the other two statuses and ticks the cleared one,
            // as an uncleared cheque has no such date to filter by. Going back to another date
            // unlocks them but leaves the cleared box ticked.
            const bool baixa = tipo == kDataBaixa;
            todos_->setEnabled(!baixa);
            nao_compensados_->setEnabled(!baixa);
            if (baixa) {
                compensados_->setChecked(true);
            }
        });
    }

protected:
    void limpa_membro() override {
        // -1 leaves no kind of date chosen. The signal fires only when the index really changes,
        // so the two boxes are enabled here directly and don't depend on it.
        cbfiltro_->setCurrentIndex(-1);
        todos_->setEnabled(true);
        nao_compensados_->setEnabled(true);
    }

    void monta_membro(QString& filtro) override {
        // With neither box ticked all cheques are wanted, so no condition is added and the title
        // stays without a suffix. The STATUS parameter is defined only together with the condition
        // that uses it.
        if (compensados_->isChecked() || nao_compensados_->isChecked()) {
            filtro += QStringLiteral("  AND CH.STATUS = :STATUS");
            defineParametro("STATUS", compensados_->isChecked() ? QStringLiteral("Baixado")
                                                                : QStringLiteral("Pendente"));
            titulo_relatorio =
                kTitulo + (compensados_->isChecked() ? QStringLiteral(" (Compensados)")
                                                     : QStringLiteral(" (Não Compensados)"));
        }
    }

    std::string consulta(const std::string& filtro) const override {
        const std::string sql =
            R"sql(SELECT CH.CONTA CH_CONTA, CC.DESCRICAO CC_DESCRICAO, CH.FORNECEDOR CH_FORNECEDOR, FO.NOME FO_NOME,
       CH.NUMERO CH_NUMERO, CH.NUMERO_CHEQUE CH_NUMERO_CHEQUE, CH.EMISSAO CH_EMISSAO, CH.VENCIMENTO CH_VENCIMENTO,
       CH.VALOR CH_VALOR, CH.OBSERVACAO CH_OBSERVACAO, CH.DATA_BAIXA CH_DATA_BAIXA, CH.REFERENCIA CH_REFERENCIA
  FROM MOV_CHEQUE_EMITIDO CH
  LEFT OUTER JOIN CAD_CONTA CC ON(CC.EMPRESA = CH.EMPRESA AND CC.CADASTRO = CH.CONTA)
  LEFT OUTER JOIN CAD_PESSOA FO ON(FO.CADASTRO = CH.FORNECEDOR)
)sql";
        // The account first, as the page groups; then the date of the kind chosen, the clearing
        // date when none is.
        const int tipo = cbfiltro_->currentIndex();
        // With no kind chosen the index is -1 and falls to the last branch, the same as index 2.
        const std::string data = tipo == 0   ? "CH.EMISSAO"
                                 : tipo == 1 ? "CH.VENCIMENTO"
                                             : "CH.DATA_BAIXA";
        // The code follows the description because two accounts may share one: if accounts 3 and 7
        // have the same description, sorting by it alone would mix their cheques by date and break
        // each account into several groups on the page.
        const std::string conta = marcada(QStringLiteral("cbordem_numerica"))
                                      ? "CH.CONTA, CC.DESCRICAO"
                                      : "CC.DESCRICAO, CH.CONTA";
        // The number comes last to give cheques of the same account and date a fixed order.
        return sql + filtro + "\n ORDER BY " + conta + ", " + data + ", CH.NUMERO";
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        // A single column serves both notes, since the page has room for one. With neither box
        // ticked, it shows the observation.
        const forms::ColunaRelatorio nota =
            marcada(QStringLiteral("cblistar_referencia"))
                ? forms::ColunaRelatorio{QStringLiteral("Referência"), "CH_REFERENCIA", 150}
                : forms::ColunaRelatorio{QStringLiteral("Observação"), "CH_OBSERVACAO", 150};
        const std::vector<forms::ColunaRelatorio> colunas = {
            {QStringLiteral("Número"), "CH_NUMERO", 48, Align::Right},
            {QStringLiteral("Nº Cheque"), "CH_NUMERO_CHEQUE", 58, Align::Right},
            {QStringLiteral("Emissão"), "CH_EMISSAO", 58},
            {QStringLiteral("Vencto"), "CH_VENCIMENTO", 58},
            {QStringLiteral("Código"), "CH_FORNECEDOR", 44, Align::Right},
            {QStringLiteral("Nome do Fornecedor"), "FO_NOME", 160},
            nota,
            {QStringLiteral("Data Baixa"), "CH_DATA_BAIXA", 58},
            {QStringLiteral("Valor"), "CH_VALOR", 80, Align::Right, QStringLiteral(",0.00"), true}};
        auto r = forms::pagina_padrao(colunas, false, papel, declaracao().contagem);
        // The grouping gets the same columns as the page, so the two agree on positions and
        // widths. The field names are the aliases given in consulta, and the group is identified
        // by the account code, with the description to go with it.
        forms::agrupa_pagina(*r, colunas,
                             grupo_cheques(QStringLiteral("conta"), "CH_CONTA", "CC_DESCRICAO"));
        return r;
    }

private:
    QComboBox* cbfiltro_ = nullptr;
    QCheckBox* todos_ = nullptr;
    QCheckBox* nao_compensados_ = nullptr;
    QCheckBox* compensados_ = nullptr;
};

}  // namespace cheque_emitido

void registra_cheque_emitido() {
    // Must be the same screen name that the declaration uses; it is written out in both places.
    registerScreen(QStringLiteral("frmrel_cheque_emitido"), cheque_emitido::kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<cheque_emitido::Tfrmrel_cheque_emitido>(pai);
                   });
}

}  // namespace zx::relatorios_financeiros
