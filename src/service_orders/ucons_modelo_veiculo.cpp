/*
 * Describes the vehicle-model lookup purely as data: the declaration holds the SELECT, the columns
 * and two search modes, and a plain forms::JanelaConsulta runs it without a subclass. The factory
 * builds a fresh declaration for each window, and registration ties that factory to the screen
 * name.
 */
#include "service_orders/ucons_modelo_veiculo.h"

#include "app/registro_telas.h"

#include <QDialog>

namespace zx::ordem_servico {

forms::DeclaracaoConsulta declaracao_consulta_modelo_veiculo() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_modelo_veiculo");
    c.titulo = QStringLiteral("Consulta dos Modelos dos Veículos");
    c.tabela = "CAD_MODELO_VEICULO";
    c.por_empresa = true;
    c.expressao_empresa = "M.EMPRESA";
    c.expressao_codigo = "M.CADASTRO";
    c.expressao_inativo = "M.INATIVO";
    c.titulo_descricao = QStringLiteral("Descrição do Modelo do Veículo");
    // The brand is matched by company and code together, since the code alone could pick another
    // company's brand with the same number. A model without a brand stays in the list with a null
    // brand description.
    c.selecao =
        "SELECT M.CADASTRO, M.DESCRICAO, M.MARCA_VEICULO, MA.DESCRICAO AS DESCRICAO_MARCA_VEICULO, "
        "M.INATIVO "
        "FROM CAD_MODELO_VEICULO M "
        "LEFT OUTER JOIN CAD_MARCA_VEICULO MA ON MA.EMPRESA = M.EMPRESA AND MA.CADASTRO = "
        "M.MARCA_VEICULO";
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 55},
                 {"DESCRICAO", c.titulo_descricao, 260},
                 {"MARCA_VEICULO", QStringLiteral("Marca"), 50},
                 {"DESCRICAO_MARCA_VEICULO", QStringLiteral("Descrição da Marca do Veículo"), 200},
                 {"INATIVO", QStringLiteral("Inativo"), 0, false}};
    // The second expression of each mode settles ties: models of one brand come in description
    // order. The field names must match the aliases in selecao.
    c.modos = {
        forms::modo_pesquisa("cbdescricao", "Pesquisar pelo Modelo ( F2 )", Qt::Key_F2,
                             "M.DESCRICAO", "DESCRICAO", "M.CADASTRO", "CADASTRO", 50),
        forms::modo_pesquisa("cbmarca", "Pesquisar pela Marca ( F3 )", Qt::Key_F3, "MA.DESCRICAO",
                             "DESCRICAO_MARCA_VEICULO", "M.DESCRICAO", "DESCRICAO", 50)};
    c.minimo_registros = 19;
    return c;
}

std::unique_ptr<QDialog> cria_consulta_modelo_veiculo(QWidget* pai) {
    return std::make_unique<forms::JanelaConsulta>(declaracao_consulta_modelo_veiculo(), pai);
}

void registra_consulta_modelo_veiculo() {
    registerScreen(QStringLiteral("frmcons_modelo_veiculo"),
                   QStringLiteral("Consulta dos Modelos dos Veículos"),
                   cria_consulta_modelo_veiculo);
}

}  // namespace zx::ordem_servico
