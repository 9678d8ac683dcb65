/*
 * Declares the search window over the company's expenses and registers it. Unlike a search that
 * fills its declaration field by field, it hands its table, names and orders to
 * receber::declaracao_lancamentos, and ConsultaRecentes runs the result over the SELECT text given
 * here.
 */
#include "finance/payables/ucons_despesa.h"

#include "app/registro_telas.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"

#include <memory>

namespace zx::pagar {
namespace consulta_despesa {

// The modes are built inside declaracao_lancamentos, so these values must follow the order it
// gives them; Emissao = 1 is the one the constructor uses.
enum Modo { Fornecedor = 0, Emissao = 1, Descricao = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_despesa");
const QString kTituloConsulta = QStringLiteral("Consulta das Despesas");

// The aliases CADASTRO and NOME_FORNECEDOR are named again in the declaration below and must stay
// equal to it.
const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.FORNECEDOR, FO.NOME AS NOME_FORNECEDOR, "
    "C.DESCRICAO, C.DOCUMENTO, C.VALOR";
const char* const kOrigem = " FROM MOV_DESPESA C LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = C.FORNECEDOR";

forms::DeclaracaoConsulta declaracao_despesas() {
    // The values are matched by position, so their order is that of the receiving structure. The
    // last two state one order twice: FO.NOME, C.NUMERO in SQL and NOME_FORNECEDOR;CADASTRO in the
    // dataset.
    return receber::declaracao_lancamentos({kTelaConsulta, kTituloConsulta, "MOV_DESPESA", "NOME_FORNECEDOR", "FO.NOME",
                                            QStringLiteral("Razão Social / Nome do Fornecedor"),
                                            QStringLiteral("Descrição da Despesa"), "cbfornecedor",
                                            "Pesquisar pelo Fornecedor ( F2 )", "FO.NOME, C.NUMERO",
                                            "NOME_FORNECEDOR;CADASTRO"});
}

class Tfrmcons_despesa : public receber::ConsultaRecentes {
public:
    explicit Tfrmcons_despesa(QWidget* pai)
        : ConsultaRecentes(declaracao_despesas(), kColunas, kOrigem, Emissao,
                           QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), pai) {}
};

}  // namespace consulta_despesa

void registra_consulta_despesa() {
    registerScreen(consulta_despesa::kTelaConsulta, consulta_despesa::kTituloConsulta,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<consulta_despesa::Tfrmcons_despesa>(pai);
                   });
}

}  // namespace zx::pagar
