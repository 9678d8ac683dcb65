/*
 * Describes and registers the search window for transfers between accounts. The declaration of
 * grid columns and search modes, together with the SQL column list and joins, goes to the shared
 * recent-records search, which receives them in its constructor. The window's own code only
 * rearranges one check box on screen. Modes are referred to by position, so the enum and the list
 * of modes have to agree.
 */
#include "finance/banking/ucons_extrato_financeiro_transferencia.h"

#include "app/registro_telas.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"

#include <QBoxLayout>
#include <QCheckBox>

#include <memory>

namespace zx::bancario {
namespace consulta_transferencia {

// The search boxes in the order they are declared: the origin first, which a letter typed
// with no box ticked searches by (a digit searches the number, the family's code).
enum Modo { Origem = 0, Numero = 1, Destino = 2, Data = 3, Referencia = 4 };

const QString kTelaConsultaTransferencia =
    QStringLiteral("frmcons_extrato_financeiro_transferencia");
const QString kTituloConsultaTransferencia =
    QStringLiteral("Consulta de Transferências entre Contas");

// The number is selected twice because the grid and the search modes know it as CADASTRO.
const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.DATA, CAST(CO.DESCRICAO AS VARCHAR(50)) AS "
    "DESC_CONTA_ORIGEM, "
    "CAST(CD.DESCRICAO AS VARCHAR(50)) AS DESC_CONTA_DESTINO, C.REFERENCIA, C.DATA_TRANSACAO, "
    "C.VALOR";
// CAD_CONTA is joined once per side of the transfer. The company is part of both joins, so an
// equal account code in another company does not match. As left joins they keep a transfer whose
// account is not found, with an empty description.
const char* const kOrigem =
    " FROM MOV_TRANSF_ENTRE_CONTAS C"
    " LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = C.EMPRESA AND CO.CADASTRO = C.CONTA_ORIGEM"
    " LEFT JOIN CAD_CONTA CD ON CD.EMPRESA = C.EMPRESA AND CD.CADASTRO = C.CONTA_DESTINO";

forms::DeclaracaoConsulta declaracao_transferencias() {
    forms::DeclaracaoConsulta c = receber::declaracao_recentes(
        kTelaConsultaTransferencia, kTituloConsultaTransferencia, "MOV_TRANSF_ENTRE_CONTAS",
        "DESC_CONTA_ORIGEM", QStringLiteral("Conta Origem"));
    // Replaces the columns of the declaration just received; the modes are replaced further down.
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"DATA", QStringLiteral("Data"), 75},
                 {"DESC_CONTA_ORIGEM", QStringLiteral("Conta Origem"), 200},
                 {"DESC_CONTA_DESTINO", QStringLiteral("Conta Destino"), 200},
                 {"REFERENCIA", QStringLiteral("Referência"), 250},
                 {"DATA_TRANSACAO", QStringLiteral("Data Transação"), 90},
                 {"VALOR", QStringLiteral("Valor"), 90, true, QStringLiteral(",0.00")}};
    // The number and date modes are held in variables because their prompt type, and the number's
    // value type, are set after the mode is made.
    auto numero = forms::modo_pesquisa("cbnumero", "Pesquisar pelo Número ( F6 )", Qt::Key_F6,
                                       "C.NUMERO", "CADASTRO", "", "", 0);
    numero.tipo_prompt = QStringLiteral("ftInteger");
    numero.valor = forms::ModoPesquisa::Valor::Inteiro;
    auto data = forms::modo_pesquisa("cbdata", "Pesquisar pela Data ( F4 )", Qt::Key_F4, "C.DATA",
                                     "DATA", "C.NUMERO", "CADASTRO", 10);
    data.tipo_prompt = QStringLiteral("ftDate");
    // The order must follow Modo: the date is fourth here and Data is 3, which the constructor
    // passes on, and caixaModo finds boxes by the same positions.
    c.modos = {
        forms::modo_pesquisa("cbconta_origem", "Pesquisar pela Conta de Origem ( F2 )", Qt::Key_F2,
                             "CO.DESCRICAO", "DESC_CONTA_ORIGEM", "C.NUMERO", "CADASTRO", 50),
        numero,
        forms::modo_pesquisa("cbconta_destino", "Pesquisar pela Conta de Destino ( F3 )",
                             Qt::Key_F3, "CD.DESCRICAO", "DESC_CONTA_DESTINO", "C.NUMERO",
                             "CADASTRO", 50),
        data,
        forms::modo_pesquisa("cbreferencia", "Pesquisar pela Referência ( F5 )", Qt::Key_F5,
                             "C.REFERENCIA", "REFERENCIA", "C.NUMERO", "CADASTRO", 80)};
    return c;
}

class Tfrmcons_extrato_financeiro_transferencia : public receber::ConsultaRecentes {
public:
    explicit Tfrmcons_extrato_financeiro_transferencia(QWidget* pai)
        : ConsultaRecentes(
              declaracao_transferencias(), kColunas, kOrigem, Data,
              QStringLiteral("Data da transferência não informada ou inválida. Verifique..."),
              pai) {
        // On screen the number's box comes first.
        QCheckBox* numero = caixaModo(Numero);
        // Only the layout is changed, since moving the mode itself would alter which one a typed
        // letter searches by. Items that are not box layouts, or do not hold the origin's box,
        // give -1 and are passed over. With the origin at 0 and the number at 1, the number is
        // taken out and put back at 0, pushing the origin to 1. The index is read before the
        // removal, so it holds only while the number stands after the origin.
        for (int i = 0; i < corpo()->count(); ++i) {
            auto* linha = qobject_cast<QBoxLayout*>(corpo()->itemAt(i)->layout());
            const int origem = linha ? linha->indexOf(caixaModo(Origem)) : -1;
            if (origem >= 0) {
                linha->removeWidget(numero);
                linha->insertWidget(origem, numero);
            }
        }
    }
};

}  // namespace consulta_transferencia

void registra_consulta_transferencia() {
    registerScreen(consulta_transferencia::kTelaConsultaTransferencia,
                   consulta_transferencia::kTituloConsultaTransferencia,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<
                           consulta_transferencia::Tfrmcons_extrato_financeiro_transferencia>(pai);
                   });
}

}  // namespace zx::bancario
