#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/ubarra_progresso.h"
#include "finance/banking/filtros_contas_receber.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "reports/finance/titulos_retroativos.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace zx::relatorios_financeiros {
namespace pagar_retroativo {

const QString kTelaPagarRetroativo =
    QStringLiteral("frmrel_contas_pagar_retroativo_por_fornecedor_detalhado");
const QString kTituloPagarRetroativo =
    QStringLiteral("Relatório das Contas a Pagar Retroativo por Fornecedor Detalhado");

// What the settlements of a title that took effect after the day had taken from it: paid in
// cash after it, by a cheque cleared after it, or by a cheque not yet cleared, whenever it was
// written; a cheque in any other state counts as neither. One sub-select a title: the items are
// read once through the title's key.
const char* const kConsultaPagarRetroativo =
    R"sql(SELECT P.DOCUMENTO, P.FORNECEDOR, FO.NOME NOME_FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO,
       P.VENCIMENTO, P.REFERENCIA, P.OBSERVACAO, P.VALOR, P.SALDO,
       (SELECT SUM(CASE WHEN I.CHEQUE_EMITIDO IS NULL THEN IIF(I.DATA_PAGAMENTO > :DATA_INICIAL, 1, 0)
                        WHEN CH.STATUS = 'Pendente' THEN 1
                        WHEN CH.STATUS = 'Baixado' AND CH.DATA_BAIXA > :DATA_INICIAL THEN 1
                        ELSE 0 END *
                   (COALESCE(I.VALOR_PAGO, 0) + COALESCE(I.DESCONTO_CONCEDIDO, 0) - COALESCE(I.JUROS_PAGO, 0)))
          FROM MOV_IT_CONTAS_PAGAR I
          LEFT OUTER JOIN MOV_CHEQUE_EMITIDO CH ON (CH.EMPRESA = I.EMPRESA AND CH.NUMERO = I.CHEQUE_EMITIDO)
         WHERE I.EMPRESA = P.EMPRESA AND I.DOCUMENTO = P.DOCUMENTO AND I.FORNECEDOR = P.FORNECEDOR
           AND I.NUMERO = P.NUMERO AND I.SERIE = P.SERIE AND I.PARCELA = P.PARCELA) I_VALOR_PAGO_DEPOIS
  FROM MOV_CONTAS_PAGAR P
  LEFT OUTER JOIN CAD_PESSOA FO ON (FO.CADASTRO = P.FORNECEDOR))sql";

LadoRetroativo lado_pagar() {
    LadoRetroativo l;
    l.tela = kTelaPagarRetroativo;
    l.titulo = kTituloPagarRetroativo;
    l.alias = QStringLiteral("P");
    l.pessoa = QStringLiteral("FORNECEDOR");
    l.legenda_pessoa = QStringLiteral("Fornecedor");
    l.coluna_codigo = QStringLiteral("Fornec.");
    l.coluna_nome = QStringLiteral("Nome do Fornecedor");
    l.codigos = {forms::filtro_fornecedor_relatorio(
        QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"), QStringLiteral("Fornecedor"),
        QStringLiteral("P.FORNECEDOR"))};
    for (const char* chave : {"instrucao_cobranca", "centro_custo", "plano_contas"}) {
        forms::FiltroCodigo f = bancario::filtro_conta_receber(QLatin1String(chave));
        f.coluna.replace(0, 1, QStringLiteral("P"));
        l.codigos.push_back(f);
    }
    l.consulta = kConsultaPagarRetroativo;
    // A title without the flag takes part in the cash flow, as its default says.
    l.condicoes = QStringLiteral("  AND P.NAO_GERA_FLUXO_FINANCEIRO IS DISTINCT FROM '2'");
    return l;
}

class Tfrmrel_contas_pagar_retroativo_por_fornecedor_detalhado : public JanelaTitulosRetroativos {
public:
    explicit Tfrmrel_contas_pagar_retroativo_por_fornecedor_detalhado(QWidget* pai)
        : JanelaTitulosRetroativos(lado_pagar(), pai) {
        auto* gerar = new QPushButton(QStringLiteral("Gerar Arquivo CSV"), this);
        gerar->setObjectName(QStringLiteral("btngerar_csv"));
        auto* sair = findChild<QPushButton*>(QStringLiteral("btnSair"));
        for (QBoxLayout* b : findChildren<QBoxLayout*>()) {
            if (const int i = b->indexOf(sair); i >= 0) {
                b->insertWidget(i, gerar);
            }
        }
        connect(gerar, &QPushButton::clicked, this,
                [this] { executa([this] { btngerar_csvClick(); }); });
    }

    // The filters' checks, the question, then the rows of the report written to the file chosen.
    void btngerar_csvClick() {
        gera_csv_ = true;
        struct Volta {
            bool& b;
            ~Volta() { b = false; }
        } volta{gera_csv_};
        btnfiltrarClick();
    }

protected:
    void valida_membro() override {
        if (gera_csv_ && !mostra_confirmacao(QStringLiteral(
                             "Deseja realmente gerar um arquivo CSV com os filtros utilizados?"))) {
            throw Abort();
        }
    }

    void filtra_dados() override {
        JanelaTitulosRetroativos::filtra_dados();
        // An empty result goes back to "Filtrar", which says so.
        if (!gera_csv_ || tbtemp().isEmpty()) {
            return;
        }
        grava_csv();
        // The file takes the place of the printout: the action ends here, before the destination.
        throw Abort();
    }

private:
    void grava_csv() {
        finaliza_barra_progresso();
        inicia_barra_progresso(0, QStringLiteral("Gerando arquivo CSV..."));
        const QString escolhido =
            ui::messageDriver().chooseSaveFile(QStringLiteral("CSV File (*.csv)|*.csv"),
                                               QStringLiteral("contas_pagar_retroativo.csv"));
        if (escolhido.isEmpty()) {
            finaliza_barra_progresso();
            return;
        }
        const QString nome = QFileInfo(nome_arquivo_csv(escolhido)).absoluteFilePath();
        QFile arquivo(nome);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            finaliza_barra_progresso();
            mostra_erro(arquivo.errorString() + QStringLiteral(": ") + nome);
            return;
        }
        try {
            grava_csv_retroativo(tbtemp(), arquivo);
            arquivo.close();
        } catch (const std::runtime_error& e) {
            finaliza_barra_progresso();
            mostra_erro(QString::fromStdString(e.what()) + QStringLiteral(": ") + nome);
            return;
        }
        finaliza_barra_progresso();
        mostra_mensagem(QStringLiteral("Arquivo gerado com sucesso em: ") + nome);
    }

    bool gera_csv_ = false;  // "Filtrar" runs for the file, not for a printout
};

}  // namespace pagar_retroativo

void registra_contas_pagar_retroativo_por_fornecedor_detalhado() {
    using namespace pagar_retroativo;
    registerScreen(
        kTelaPagarRetroativo, kTituloPagarRetroativo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tfrmrel_contas_pagar_retroativo_por_fornecedor_detalhado>(pai);
        });
}

}  // namespace zx::relatorios_financeiros
