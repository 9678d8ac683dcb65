/*
 * Builds the search window over the company's issued cheques. declaracao_cheques starts from the
 * cheque declaration shared with receivables and replaces its description, columns and search
 * modes, while the window class supplies the SELECT list, the joins, the opening mode and the
 * filter condition. Columns and modes name their fields by the aliases of that SELECT, so the two
 * must change together.
 */
#include "finance/payables/ucons_cheque_emitido.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/consulta_cheques.h"

namespace zx::pagar {
namespace {

// Positions in c.modos, in the order declaracao_cheques fills it: Vencimento = 2 is the third
// entry, and the constructor passes it to the base.
enum Modo { Fornecedor = 0, Destinatario = 1, Vencimento = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_cheque_emitido");
const QString kTituloConsulta = QStringLiteral("Consulta dos Cheques Emitidos");

forms::DeclaracaoConsulta declaracao_cheques() {
    forms::DeclaracaoConsulta c = receber::declaracao_consulta_cheques(kTelaConsulta, kTituloConsulta, "MOV_CHEQUE_EMITIDO");
    c.campo_descricao = "NOME_FORNECEDOR";
    c.titulo_descricao = QStringLiteral("Nome do Fornecedor");
    // CADASTRO carries the cheque number here, because the SELECT aliases NUMERO_CHEQUE to it;
    // CH.NUMERO travels beside it as a separate field.
    c.colunas = {{"NOME_FORNECEDOR", QStringLiteral("Nome do Fornecedor"), 200},
                 {"DESTINATARIO", QStringLiteral("Nome do Destinatário"), 200},
                 {"DESCRICAO_CONTA", QStringLiteral("Descrição da Conta"), 130},
                 {"CADASTRO", QStringLiteral("Nº Cheque"), 70},
                 {"VENCIMENTO", QStringLiteral("Vencto"), 70},
                 {"VALOR", QStringLiteral("Valor"), 80, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 110}};
    // The order after the searched column is written twice, as SQL columns and as dataset fields,
    // and both must agree: FO.NOME, CH.NUMERO against NOME_FORNECEDOR;NUMERO.
    auto vencimento = forms::modo_pesquisa("cbdata_vencimento", "Pesquisar pela Data Vencimento ( F4 )", Qt::Key_F4,
                                           "CH.VENCIMENTO", "VENCIMENTO", "FO.NOME, CH.NUMERO", "NOME_FORNECEDOR;NUMERO", 10);
    // Must be set before c.modos copies the mode; a later change to this local would not reach the
    // list.
    vencimento.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbfornecedor", "Pesquisar pelo Fornecedor ( F2 )", Qt::Key_F2, "FO.NOME",
                                    "NOME_FORNECEDOR", "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO", 80),
               forms::modo_pesquisa("cbdestinatario", "Pesquisar pelo Destinatário ( F3 )", Qt::Key_F3,
                                    "CH.DESTINATARIO", "DESTINATARIO", "CH.VENCIMENTO, CH.NUMERO", "VENCIMENTO;NUMERO",
                                    80),
               vencimento};
    return c;
}

class Tfrmcons_cheque_emitido : public receber::ConsultaCheques {
public:
    // The LEFT JOINs keep cheques with no matching supplier or account. The account is matched by
    // company and code together, so the same code in another company brings no extra row.
    explicit Tfrmcons_cheque_emitido(QWidget* pai)
        : receber::ConsultaCheques(
              declaracao_cheques(),
              "CH.EMPRESA, CH.NUMERO_CHEQUE AS CADASTRO, CH.NUMERO, CH.FORNECEDOR, "
              "CAST(FO.NOME AS VARCHAR(80)) AS NOME_FORNECEDOR, CH.DESTINATARIO, CH.CONTA, "
              "CAST(CO.DESCRICAO AS VARCHAR(50)) AS DESCRICAO_CONTA, CO.BANCO, CO.AGENCIA, CO.NUMERO_CONTA, "
              "CH.NUMERO_CHEQUE, CH.VENCIMENTO, CH.VALOR, CH.STATUS",
              " FROM MOV_CHEQUE_EMITIDO CH LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = CH.FORNECEDOR "
              "LEFT JOIN CAD_CONTA CO ON CO.EMPRESA = CH.EMPRESA AND CO.CADASTRO = CH.CONTA",
              Vencimento, pai) {}

protected:
    // "BAIXADO" is the only word; any other lists every cheque.
    std::string condicao_filtro() const override {
        // Surrounding spaces are ignored but case counts: " BAIXADO " filters, "Baixado" does not.
        return filtro_relatorio.trimmed() == QLatin1String("BAIXADO") ? "CH.STATUS = 'Baixado'" : std::string();
    }
};

}  // namespace

void registra_consulta_cheque_emitido() {
    registerScreen(kTelaConsulta, kTituloConsulta, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmcons_cheque_emitido>(pai);
    });
}

}  // namespace zx::pagar
