/*
 * Declares the search window over the company's freight bills and registers it under its screen
 * name. declaracao_conhecimentos describes the columns, the keys and two search modes; the window
 * class joins that description to the SELECT text and leaves the searching to ConsultaRecentes.
 * The field names in the declaration are the aliases given in kColunas, so a renamed alias has to
 * be changed in both places.
 */
#include "finance/payables/ucons_conhecimento_frete.h"

#include "app/registro_telas.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"

#include <memory>

namespace zx::pagar {
namespace consulta_frete {

// Positions in c.modos: 0 is the carrier mode, 1 the issue date. Reordering that list without
// these values would make the window start on the wrong mode.
enum Modo { Transportadora = 0, Emissao = 1 };

const QString kTelaConsulta = QStringLiteral("frmcons_conhecimento_frete");
const QString kTituloConsulta = QStringLiteral("Consulta dos Conhecimentos de Frete");

// The bill's NUMERO is selected twice, once as CADASTRO, the name used by the number column and by
// the orders of the modes.
const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.TRANSPORTADORA, TR.NOME AS NOME_TRANSPORTADORA, "
    "C.CNPJ_CPF_TRANSPORTADORA, C.NUMERO_CONHECIMENTO_FRETE, C.VALOR_FRETE, C.STATUS";
// The LEFT JOIN keeps a bill whose carrier is not found; its carrier name is then null.
const char* const kOrigem = " FROM MOV_CONHECIMENTO_FRETE C LEFT JOIN CAD_PESSOA TR ON TR.CADASTRO = C.TRANSPORTADORA";

forms::DeclaracaoConsulta declaracao_conhecimentos() {
    forms::DeclaracaoConsulta c;
    c.tela = kTelaConsulta;
    c.titulo = kTituloConsulta;
    c.tabela = "MOV_CONHECIMENTO_FRETE";
    c.por_empresa = true;
    c.expressao_empresa = "C.EMPRESA";
    // There is no inactive flag in this declaration, so the expression for it stays empty below.
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_TRANSPORTADORA";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome da Transportadora");
    // Taken from the base's own page constant, so the declaration and ConsultaRecentes cannot
    // drift apart.
    c.minimo_registros = receber::ConsultaRecentes::kPagina;
    c.descricao_inicial = false;
    // The name column reuses c.titulo_descricao, which therefore has to be filled before this
    // list.
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"NOME_TRANSPORTADORA", c.titulo_descricao, 280},
                 {"CNPJ_CPF_TRANSPORTADORA", QStringLiteral("CNPJ / CPF"), 130},
                 {"NUMERO_CONHECIMENTO_FRETE", QStringLiteral("Nº Conhec. Frete"), 120},
                 {"VALOR_FRETE", QStringLiteral("Valor Frete"), 90, true, QStringLiteral(",0.00")},
                 {"STATUS", QStringLiteral("Status"), 80}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "C.EMISSAO",
                                        "EMISSAO", "TR.NOME, C.NUMERO", "NOME_TRANSPORTADORA;CADASTRO", 10);
    // Marks the search value as a date, and has to come before the mode is copied into c.modos.
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbtransportadora", "Pesquisar pela Transportadora ( F2 )", Qt::Key_F2, "TR.NOME",
                                    "NOME_TRANSPORTADORA", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
               emissao};
    return c;
}

class Tfrmcons_conhecimento_frete : public receber::ConsultaRecentes {
public:
    // Emissao = 1 picks the second entry of c.modos, the issue date, which is also the field the
    // error text speaks of.
    explicit Tfrmcons_conhecimento_frete(QWidget* pai)
        : ConsultaRecentes(declaracao_conhecimentos(), kColunas, kOrigem, Emissao,
                           QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique..."), pai) {}
};

}  // namespace consulta_frete

void registra_consulta_conhecimento_frete() {
    registerScreen(consulta_frete::kTelaConsulta, consulta_frete::kTituloConsulta,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<consulta_frete::Tfrmcons_conhecimento_frete>(pai);
                   });
}

}  // namespace zx::pagar
