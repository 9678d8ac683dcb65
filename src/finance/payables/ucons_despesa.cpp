#include "finance/payables/ucons_despesa.h"

#include "app/registro_telas.h"
#include "finance/receivables/consulta_recentes.h"
#include "forms/consulta.h"

#include <memory>

namespace zx::pagar {
namespace consulta_despesa {

enum Modo { Fornecedor = 0, Emissao = 1, Descricao = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_despesa");
const QString kTituloConsulta = QStringLiteral("Consulta das Despesas");

const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.FORNECEDOR, FO.NOME AS NOME_FORNECEDOR, "
    "C.DESCRICAO, C.DOCUMENTO, C.VALOR";
const char* const kOrigem = " FROM MOV_DESPESA C LEFT JOIN CAD_PESSOA FO ON FO.CADASTRO = C.FORNECEDOR";

forms::DeclaracaoConsulta declaracao_despesas() {
    forms::DeclaracaoConsulta c;
    c.tela = kTelaConsulta;
    c.titulo = kTituloConsulta;
    c.tabela = "MOV_DESPESA";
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
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"NOME_FORNECEDOR", c.titulo_descricao, 280},
                 {"DOCUMENTO", QStringLiteral("Documento"), 100},
                 {"DESCRICAO", QStringLiteral("Descrição da Despesa"), 280},
                 {"VALOR", QStringLiteral("Valor"), 90, true, QStringLiteral(",0.00")}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )", Qt::Key_F3, "C.EMISSAO",
                                        "EMISSAO", "FO.NOME, C.NUMERO", "NOME_FORNECEDOR;CADASTRO", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {forms::modo_pesquisa("cbfornecedor", "Pesquisar pelo Fornecedor ( F2 )", Qt::Key_F2, "FO.NOME",
                                    "NOME_FORNECEDOR", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
               emissao,
               forms::modo_pesquisa("cbdescricao", "Pesquisar pela Descrição ( F4 )", Qt::Key_F4, "C.DESCRICAO",
                                    "DESCRICAO", "C.NUMERO", "CADASTRO", 80)};
    return c;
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
