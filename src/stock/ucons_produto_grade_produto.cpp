/*
 * Registers a lookup of products by reference and colour, drawn from the barcode table, and
 * defines its window. The window replaces the search condition and the ordering, both chosen by
 * the search mode and running in the same direction, so the list starts at the searched text and
 * continues from there. The chosen row goes back through three shared variables.
 */
#include "stock/ucons_produto_grade_produto.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "sales/repasse_titulos.h"

#include <QCheckBox>

namespace zx {

namespace consulta_grade_produto {

// These values index kOrdem, kColuna and c.modos, so the four must keep the same order.
enum Modo { mDescricao, mReferencia, mCor };

// Each search orders by its own column first, then by the others, all in the same direction.
const char* const kOrdem[] = {"DESCRICAO%, CADASTRO%, REFERENCIA%, COR%", "REFERENCIA%, COR%, DESCRICAO%, CADASTRO%",
                              "COR%, REFERENCIA%, DESCRICAO%, CADASTRO%"};
const char* const kColuna[] = {"DESCRICAO", "REFERENCIA", "COR"};

class Tfrmcons_produto_grade_produto : public forms::JanelaConsulta {
public:
    Tfrmcons_produto_grade_produto(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        titulo_tela_atual = windowTitle();
    }

protected:
    // Lists from the searched text onward instead of matching it. Searching M by colour gives M
    // and what sorts after it when ascending, and what sorts before M when descending. An
    // ordem_consulta other than "Decrescente" counts as ascending.
    std::string condicaoPesquisa(int modo) const override {
        const bool crescente = ordem_consulta != QLatin1String("Decrescente");
        return std::string(kColuna[modo]) + (crescente ? " >= :PESQUISA" : " < :PESQUISA");
    }

    // Each % marks where the direction goes. For mCor descending the result is "EMPRESA DESC, COR
    // DESC, REFERENCIA DESC, DESCRICAO DESC, CADASTRO DESC"; ascending, the marks simply vanish.
    std::string ordemPesquisa(int modo, bool crescente) const override {
        std::string ordem = std::string("EMPRESA%, ") + kOrdem[modo];
        std::string r;
        for (char c : ordem) {
            if (c == '%') {
                r += crescente ? "" : " DESC";
            } else {
                r += c;
            }
        }
        return r;
    }

    void aposSelecionar() override {
        auto& ds = dataSet();
        // With nothing to choose, the three shared variables keep their earlier values.
        if (ds.isEmpty()) {
            return;
        }
        codigo_retorno = ds.fieldByName("CADASTRO").asInteger();
        cor_grade_retorno = ds.fieldByName("COR").asString();
        // The reference travels in historico_titulo, whatever that name suggests; a caller has to
        // read it from there.
        historico_titulo = ds.fieldByName("REFERENCIA").asString();
    }
};

}  // namespace consulta_grade_produto

void registra_consulta_produto_grade_produto() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_produto_grade_produto");
    c.titulo = QStringLiteral("Consulta da Grade dos Produtos");
    c.tabela = "CAD_IT_PRODUTO_CODIGO_BARRA";
    // The company tested is the product's, since the derived table exposes PR.EMPRESA. A barcode
    // whose product is not found has it null and drops out.
    c.por_empresa = true;
    c.tem_inativo = false;
    c.tecla_f12 = false;
    // Distinct in a derived table, so that the family's company condition and order stay plain.
    c.selecao = "SELECT EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, COR FROM "
                "(SELECT DISTINCT PR.EMPRESA, PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, I.REFERENCIA, I.COR "
                "FROM CAD_IT_PRODUTO_CODIGO_BARRA I LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA "
                "AND PR.CADASTRO = I.PRODUTO)) G";
    c.titulo_descricao = QStringLiteral("Descrição do Produto");
    c.tamanho_descricao = 120;
    c.minimo_registros = 19;
    c.colunas = {{"CADASTRO", QStringLiteral("Cadastro"), 60},
                 {"DESCRICAO", c.titulo_descricao, 300},
                 {"UNIDADE", QStringLiteral("UN"), 30},
                 {"REFERENCIA", QStringLiteral("Referência"), 150},
                 {"COR", QStringLiteral("Cor"), 100}};
    using M = forms::ModoPesquisa;
    M descricao{"cbdescricao", QStringLiteral("Pesquisar pela Descrição ( F2 )"), Qt::Key_F2, "DESCRICAO",
                "DESCRICAO", "", "CADASTRO;REFERENCIA;COR"};
    descricao.tamanho_prompt = 120;
    M referencia{"cbreferencia", QStringLiteral("Pesquisar pela Referência ( F3 )"), Qt::Key_F3, "REFERENCIA",
                 "REFERENCIA", "", "COR;DESCRICAO;CADASTRO"};
    referencia.tamanho_prompt = 50;
    M cor{"cbcor", QStringLiteral("Pesquisar pela Cor ( F4 )"), Qt::Key_F4, "COR", "COR", "",
          "REFERENCIA;DESCRICAO;CADASTRO"};
    cor.tamanho_prompt = 25;
    // The order follows enum Modo, or a search would filter on one column and be labelled as
    // another.
    c.modos = {descricao, referencia, cor};
    registerScreen(c.tela, c.titulo, [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<consulta_grade_produto::Tfrmcons_produto_grade_produto>(c, pai);
    });
}

}  // namespace zx
