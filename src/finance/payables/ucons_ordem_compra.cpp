/*
 * Declares the search window over the company's purchase orders, which can also be found through
 * the vehicle they were made for. declaracao_ordens lists the columns and four search modes, and
 * the window class passes them with the SELECT text to ConsultaRecentes, opening on the issue
 * date. Supplier and vehicle data come from joined tables, so the modes search on FO and VE
 * columns while the grid reads their aliases.
 */
#include "finance/payables/ucons_ordem_compra.h"

#include "app/registro_telas.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"

namespace zx::pagar {
namespace consulta_ordem {

// Positions in c.modos: supplier, issue date, plate, vehicle description. A mode inserted in the
// middle of that list shifts these values.
enum Modo { Fornecedor = 0, Emissao = 1, Placa = 2, Veiculo = 3 };

const QString kTela = QStringLiteral("frmcons_ordem_compra");
const QString kTitulo = QStringLiteral("Consulta das Ordens de Compra");

const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.FORNECEDOR, FO.NOME AS NOME_FORNECEDOR, "
    "C.DESCRICAO, C.VALOR, C.STATUS, C.VEICULO, VE.PLACA AS PLACA_VEICULO, VE.DESCRICAO AS DESCRICAO_VEICULO";
// Both joins are LEFT, so an order without a vehicle is still listed, with plate and description
// null. The vehicle is matched by company as well as code, which keeps a vehicle of another
// company with the same code out.
const char* const kOrigem =
    " FROM MOV_ORDEM_COMPRA C LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = C.FORNECEDOR"
    " LEFT JOIN CAD_VEICULO VE ON VE.EMPRESA = C.EMPRESA AND VE.CADASTRO = C.VEICULO";

forms::DeclaracaoConsulta declaracao_ordens() {
    forms::DeclaracaoConsulta c;
    c.tela = kTela;
    c.titulo = kTitulo;
    c.tabela = "MOV_ORDEM_COMPRA";
    c.por_empresa = true;
    c.expressao_empresa = "C.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_FORNECEDOR";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Fornecedor");
    c.minimo_registros = receber::ConsultaRecentes::kPagina;
    c.descricao_inicial = false;
    // The supplier column repeats c.titulo_descricao, so that title must already be set here.
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"NOME_FORNECEDOR", c.titulo_descricao, 250},
                 {"DESCRICAO", QStringLiteral("Descrição da Ordem Compra"), 250},
                 {"VALOR", QStringLiteral("Valor"), 90, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 70},
                 {"PLACA_VEICULO", QStringLiteral("Placa"), 70},
                 {"DESCRICAO_VEICULO", QStringLiteral("Descrição do Veículo"), 200}};
    // Orders of the same date follow by supplier name and then number; the SQL form and the
    // dataset form of this order must match.
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "C.EMISSAO",
                                        "EMISSAO", "FO.NOME, C.NUMERO", "NOME_FORNECEDOR;CADASTRO", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    // Orders of one plate follow by issue date, then number, as in the supplier and vehicle
    // description modes.
    auto placa = forms::modo_pesquisa("cbplaca", "Pesquisar pela Placa Veículo ( F4 )", Qt::Key_F4, "VE.PLACA",
                                      "PLACA_VEICULO", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 8);
    // The prompt type is set on the local first, because c.modos takes a copy of the mode.
    placa.tipo_prompt = QStringLiteral("placa");
    c.modos = {forms::modo_pesquisa("cbfornecedor", "Pesquisar pelo Fornecedor ( F2 )", Qt::Key_F2, "FO.NOME",
                                    "NOME_FORNECEDOR", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
               emissao, placa,
               forms::modo_pesquisa("cbdescricao_veiculo", "Pesquisar pela Descrição Veículo ( F5 )", Qt::Key_F5,
                                    "VE.DESCRICAO", "DESCRICAO_VEICULO", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO",
                                    50)};
    return c;
}

class Tfrmcons_ordem_compra : public receber::ConsultaRecentes {
public:
    // Emissao = 1 selects the issue date entry, the second of c.modos.
    explicit Tfrmcons_ordem_compra(QWidget* pai)
        : ConsultaRecentes(declaracao_ordens(), kColunas, kOrigem, Emissao,
                           QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), pai) {}
};

}  // namespace consulta_ordem

void registra_consulta_ordem_compra() {
    registerScreen(consulta_ordem::kTela, consulta_ordem::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<consulta_ordem::Tfrmcons_ordem_compra>(pai);
    });
}

}  // namespace zx::pagar
