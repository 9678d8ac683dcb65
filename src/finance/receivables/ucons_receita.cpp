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

enum Modo { Cliente = 0, Emissao = 1, Descricao = 2 };

const QString kTelaConsulta = QStringLiteral("frmcons_receita");
const QString kTituloConsulta = QStringLiteral("Consulta das Receitas");

const char* const kColunas =
    "C.EMPRESA, C.NUMERO AS CADASTRO, C.NUMERO, C.EMISSAO, C.CLIENTE, CL.NOME AS NOME_CLIENTE, "
    "C.DESCRICAO, C.DOCUMENTO, C.VALOR";
const char* const kOrigem = " FROM MOV_RECEITA C LEFT JOIN CAD_PESSOA CL ON CL.CADASTRO = C.CLIENTE";

forms::DeclaracaoConsulta declaracao_receitas() {
    forms::DeclaracaoConsulta c;
    c.tela = kTelaConsulta;
    c.titulo = kTituloConsulta;
    c.tabela = "MOV_RECEITA";
    c.por_empresa = true;
    c.expressao_empresa = "C.EMPRESA";
    c.tem_inativo = false;
    c.tecla_f12 = false;
    c.expressao_inativo = "";
    c.expressao_codigo = "C.NUMERO";
    c.titulo_codigo = QStringLiteral("Número");
    c.campo_descricao = "NOME_CLIENTE";
    c.titulo_descricao = QStringLiteral("Razão Social / Nome do Cliente");
    c.minimo_registros = ConsultaRecentes::kPagina;
    c.descricao_inicial = false;
    c.colunas = {{"CADASTRO", QStringLiteral("Número"), 60},
                 {"EMISSAO", QStringLiteral("Emissão"), 75},
                 {"NOME_CLIENTE", c.titulo_descricao, 280},
                 {"DOCUMENTO", QStringLiteral("Documento"), 100},
                 {"DESCRICAO", QStringLiteral("Descrição da Receita"), 280},
                 {"VALOR", QStringLiteral("Valor"), 90, true, QStringLiteral(",0.00")}};
    auto emissao = forms::modo_pesquisa("cbemissao", "Pesquisar pela Data Emissão ( F3 )",
                                        Qt::Key_F3, "C.EMISSAO", "EMISSAO", "CL.NOME, C.NUMERO",
                                        "NOME_CLIENTE;CADASTRO", 10);
    emissao.tipo_prompt = QStringLiteral("ftDate");
    c.modos = {
        forms::modo_pesquisa("cbcliente", "Pesquisar pelo Cliente ( F2 )", Qt::Key_F2, "CL.NOME",
                             "NOME_CLIENTE", "C.EMISSAO, C.NUMERO", "EMISSAO;CADASTRO", 80),
        emissao,
        forms::modo_pesquisa("cbdescricao", "Pesquisar pela Descrição ( F4 )", Qt::Key_F4, "C.DESCRICAO",
                             "DESCRICAO", "C.NUMERO", "CADASTRO", 80)};
    return c;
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
