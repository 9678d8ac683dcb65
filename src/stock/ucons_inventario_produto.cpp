/*
 * Registers a lookup of the product lines of one inventory and defines its window. The inventory
 * number is taken from numero_documento when the window is created and bound to each query through
 * condicao and parametros. A barcode is not searched in the lines themselves: it is first resolved
 * to a product code, and the lines are then searched by that code. texto_retorno serves in turn as
 * incoming caption, searched text and returned SEQ, so the order of the steps matters.
 */
#include "stock/ucons_inventario_produto.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/consulta.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"

#include <QCheckBox>

namespace zx {

namespace consulta_inventario_produto {

// Positions in c.modos, which registra_consulta_inventario_produto fills as descricao, barras.
enum Modo { mDescricao, mCodigoBarra };

// Gives an empty string when there is no data module, the company query is closed or the field
// does not exist. The callers then read a flag as off and a position as 0.
QString campoEmpresa(const char* campo) {
    const db::Field* f = dm && dm->qryempresa.active() ? dm->qryempresa.findField(campo) : nullptr;
    return f ? f->asString() : QString();
}

class Tfrmcons_inventario_produto : public forms::JanelaConsulta {
public:
    Tfrmcons_inventario_produto(forms::DeclaracaoConsulta d, QWidget* pai) : forms::JanelaConsulta(std::move(d), pai) {
        titulo_tela_atual = windowTitle();
        minimo_registros_consulta = 19;
        tipo_codigo_barras_ = campoEmpresa("TIPO_CODIGO_BARRAS");
        // The barcode search needs both conditions: a company with Simples that works by reference
        // ("2") does not get it.
        barras_ = campoEmpresa("USA_REFERENCIA_COMPRA_VENDA") != QLatin1String("2") &&
                  (tipo_codigo_barras_ == QLatin1String("Simples") || tipo_codigo_barras_ == QLatin1String("Grade"));
        balanca_ = campoEmpresa("UTILIZA_BALANCA_ETIQUETA") == QLatin1String("2");
        caracter_balanca_ = campoEmpresa("CARACTER_BALANCA_ETIQUETA");
        inicio_balanca_ = campoEmpresa("POS_INICIAL_PRODUTO_BALANCA").toInt();
        fim_balanca_ = campoEmpresa("POS_FINAL_PRODUTO_BALANCA").toInt();
        // Kept as a copy, so a later change of the shared numero_documento does not move an open
        // window to another inventory.
        numero_ = numero_documento;
    }

protected:
    void antesDaConsulta() override {
        // The caller names the inventory's period in the caption.
        if (!texto_retorno.isEmpty()) {
            setWindowTitle(texto_retorno);
        }
        // Taken after the caption is set, so that the shared title matches what the window shows.
        titulo_tela_atual = windowTitle();
        caixaModo(mCodigoBarra)->setVisible(barras_);
        caixaModo(mCodigoBarra)->setEnabled(barras_);
        caixaModo(mDescricao)->setChecked(true);
        caixaModo(mCodigoBarra)->setChecked(false);
        ordem_consulta = QStringLiteral("Crescente");
        // Cleared only after the caption was read from it; left in place, the caption would pass
        // for searched text in aposConsulta.
        texto_retorno.clear();
    }

    // The :NUMERO here and the name bound in parametros must stay the same. The company condition
    // is asked for by por_empresa.
    std::string condicao() const override { return "NUMERO = :NUMERO"; }
    void parametros(db::Provider& p) const override { p.param("NUMERO") = numero_; }

    // A barcode (a scale label cut to its product part) searches the product it belongs to.
    QString ajustaPesquisa(int modo, const QString& texto) override {
        if (modo != mCodigoBarra) {
            return texto;
        }
        QString t = produto_etiqueta_balanca(filtra_codigo_barras(texto), balanca_, caracter_balanca_,
                                             inicio_balanca_, fim_balanca_);
        // Filled after the label was cut, so a cut part is filled too: 12345 becomes
        // 0000000012345. Grade codes are looked up without filling.
        if (tipo_codigo_barras_ != QLatin1String("Grade")) {
            t = completa_zeros_esquerda(t, 13);
        }
        // Turns the barcode into the product code that the F3 search compares with PRODUTO. If
        // barcode 0000000000789 belongs to product 42, the text returned is "42". The company is
        // part of the key, so another company's barcode does not match.
        db::Statement st(dm->Firebird, R"sql(SELECT PRODUTO FROM CAD_IT_PRODUTO_CODIGO_BARRA
            WHERE EMPRESA = :EMPRESA
              AND CODIGO_BARRA = :CODIGO_BARRA)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CODIGO_BARRA") = t;
        st.execute();
        // No product: a code no line has, so that nothing is listed.
        return st.next() ? st.field(0).asString() : QStringLiteral("0");
    }

    void aposConsulta() override {
        if (modoAtual() == mCodigoBarra && !texto_retorno.trimmed().isEmpty() && dataSet().isEmpty()) {
            mostra_mensagem(QStringLiteral("Código de Barra do Produto Inexistente. Verifique..."));
        }
    }

    // Both results are written even when the list is empty, as 0 and empty text, so nothing from
    // an earlier lookup remains. SEQ goes back with the product because the product alone would
    // not tell two of its lines apart.
    void aposSelecionar() override {
        auto& ds = dataSet();
        codigo_retorno = ds.isEmpty() ? 0 : ds.fieldByName("PRODUTO").asInteger();
        texto_retorno = ds.isEmpty() ? QString() : ds.fieldByName("SEQ").asString();
    }

private:
    QString tipo_codigo_barras_;
    bool barras_ = false;
    bool balanca_ = false;
    QString caracter_balanca_;
    int inicio_balanca_ = 0;
    int fim_balanca_ = 0;
    int numero_ = 0;
};

}  // namespace consulta_inventario_produto

void registra_consulta_inventario_produto() {
    forms::DeclaracaoConsulta c;
    c.tela = QStringLiteral("frmcons_inventario_produto");
    c.titulo = QStringLiteral("Consulta do Inventário dos Produtos");
    c.tabela = "MOV_IT_INVENTARIO";
    c.por_empresa = true;
    c.tem_inativo = false;
    c.tecla_f12 = false;
    // PRODUTO is selected twice: as CADASTRO for the grid's code column and under its own name for
    // aposSelecionar and the barcode search.
    c.selecao = "SELECT PRODUTO AS CADASTRO, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, "
                "CUSTO_MEDIO, TOTAL FROM MOV_IT_INVENTARIO";
    c.expressao_codigo = "PRODUTO";
    c.campo_descricao = "DESCRICAO_PRODUTO";
    c.tamanho_descricao = 120;
    c.titulo_codigo = QStringLiteral("Produto");
    c.titulo_descricao = QStringLiteral("Descrição do Produto");
    c.minimo_registros = 19;
    c.colunas = {{"CADASTRO", QStringLiteral("Produto"), 60},
                 {"DESCRICAO_PRODUTO", c.titulo_descricao, 330},
                 {"UNIDADE_PRODUTO", QStringLiteral("UN"), 30},
                 {"QUANTIDADE", QStringLiteral("Quantidade"), 80, true, QStringLiteral(",0.000")},
                 {"CUSTO_MEDIO", QStringLiteral("Custo Médio"), 80, true, QStringLiteral(",0.000")},
                 {"TOTAL", QStringLiteral("Total"), 80, true, QStringLiteral(",0.00")},
                 {"SEQ", QStringLiteral("SEQ"), 0, false},
                 {"PRODUTO", QStringLiteral("PRODUTO"), 0, false}};
    using M = forms::ModoPesquisa;
    M descricao{"cbdescricao", QStringLiteral("Pesquisar pela Descrição ( F2 )"), Qt::Key_F2, "DESCRICAO_PRODUTO",
                "DESCRICAO_PRODUTO", "", "CADASTRO;SEQ"};
    descricao.tamanho_prompt = 120;
    descricao.contem = true;
    M barras{"cbcodigo_barra", QStringLiteral("Pesquisar pelo Código Barra ( F3 )"), Qt::Key_F3, "PRODUTO", "PRODUTO",
             "", "SEQ", QStringLiteral("Código de Barra")};
    barras.tamanho_prompt = 25;
    barras.igualdade = true;
    // The text from ajustaPesquisa is a product code, compared as a whole number with PRODUTO, and
    // not the barcode typed.
    barras.valor = M::Valor::Inteiro;
    c.modos = {descricao, barras};
    // c is captured by value because the factory outlives this function and is used when the
    // screen opens.
    registerScreen(c.tela, c.titulo, [c](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<consulta_inventario_produto::Tfrmcons_inventario_produto>(c, pai);
    });
}

}  // namespace zx
