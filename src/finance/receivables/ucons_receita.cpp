/*
 * Sets up the revenue lookup from shared pieces: declaracao_lancamentos builds the declaration out
 * of the names given here, and ConsultaRecentes is the window that receives it with the columns
 * and tables below. The screen name and title serve both the declaration and the registry entry,
 * which keeps the two in step.
 */
#include "finance/receivables/ucons_receita.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/provider.h"

#include <QDate>
#include <QShowEvent>

#include <string>

namespace zx::receber {
namespace consulta_receita {

// These positions must match the order of the modes in the declaration, since Emissao is passed to
// the window by number.
enum Modo { Cliente = 0, Emissao = 1, Descricao = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_receita");
const QString kTituloConsulta = QStringLiteral("Consulta das Receitas");

const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.CLIENTE, CL.NOME AS NOME_CLIENTE, "
    "C.DESCRICAO, C.DOCUMENTO, C.VALOR";
const char* const kOrigem = " FROM MOV_RECEITA C LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = C.CLIENTE";

forms::DeclaracaoConsulta declaracao_receitas() {
    // The last two arguments state one sort order twice, as SQL and as dataset fields: C.NUMERO is
    // selected as CADASTRO, hence the different name. They have to change together.
    return declaracao_lancamentos({kTelaConsulta, kTituloConsulta, "MOV_RECEITA", "NOME_CLIENTE", "CL.NOME",
                                   QStringLiteral("Razão Social / Nome do Cliente"),
                                   QStringLiteral("Descrição da Receita"), "cbcliente", "Pesquisar pelo Cliente ( F2 )",
                                   "CL.NOME, C.NUMERO", "NOME_CLIENTE;CADASTRO"});
}

class Tfrmcons_receita : public ConsultaRecentes {
public:
    explicit Tfrmcons_receita(QWidget* pai)
        : ConsultaRecentes(declaracao_receitas(), kColunas, kOrigem, Emissao,
                           QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), pai) {}
};

}  // namespace consulta_receita

void registra_consulta_receita() {
    registerScreen(
        consulta_receita::kTelaConsulta, consulta_receita::kTituloConsulta,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<consulta_receita::Tfrmcons_receita>(pai);
        });
}

}  // namespace zx::receber
