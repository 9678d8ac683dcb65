// The report of sale-price changes: per product with changes, its data and one line per change
// with the variation over the new price.

#include "registrations/produtos/consultas_produto.h"

#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/ui/formato.h"

#include <QCheckBox>

namespace zx::produtos {
namespace {

constexpr const char* kTelaAlteracaoPreco = "frmrel_alteracao_preco_venda_produto";

// Fills one code filter of the report. `legenda` serves both as the caption and as the subject.
// Texts the user reads are decoded as UTF-8 because they may carry accents, while names and
// columns are plain Latin-1. `chave` matters beyond this function: the window's constructor finds
// the group and subgroup checkboxes as "cbfiltrar_" plus that key.
forms::FiltroCodigo filtro_codigo(const char* chave, const char* legenda, const char* rotulo, const char* tabela,
                                  const char* coluna, const char* cadastro, const char* consulta) {
    forms::FiltroCodigo f;
    f.chave = QLatin1String(chave);
    f.legenda = QString::fromUtf8(legenda);
    f.rotulo = QString::fromUtf8(rotulo);
    f.assunto = QString::fromUtf8(legenda);
    f.tabela = tabela;
    f.coluna = QLatin1String(coluna);
    f.tela_cadastro = QLatin1String(cadastro);
    f.tela_consulta = QLatin1String(consulta);
    return f;
}

// Describes the filters, options and columns from which the base window is built. The prefixes in
// the filter columns (PR, A, S) are the table aliases of the SELECT in consulta, so the two must
// change together. The group is filtered by S.GRUPO_PRODUTO because the query reaches it through
// the product's subgroup.
forms::DeclaracaoRelatorio declaracao_alteracao_preco() {
    forms::DeclaracaoRelatorio d;
    d.tela = QString::fromLatin1(kTelaAlteracaoPreco);
    d.titulo = QStringLiteral("Relatório da Alteração de Preço de Venda dos Produtos");
    d.titulo_relatorio = d.titulo;
    d.alias = QStringLiteral("PR");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data da Alteração");
    data.coluna = QStringLiteral("A.DATA");
    d.datas = {data};
    d.codigos = {filtro_codigo("grupo_produto", "Grupo do Produto", "Grupo Produto", "CAD_GRUPO_PRODUTO",
                               "S.GRUPO_PRODUTO", "frmcad_grupo_produto", "frmcons_grupo_produto"),
                 filtro_codigo("subgrupo_produto", "SubGrupo do Produto", "SubGrupo Produto", "CAD_SUBGRUPO_PRODUTO",
                               "PR.SUBGRUPO_PRODUTO", "frmcad_subgrupo_produto", "frmcons_subgrupo_produto"),
                 filtro_codigo("produto", "Produto", "Produto", "CAD_PRODUTO", "PR.CADASTRO", "frmcad_produto",
                               "frmcons_produto")};
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cbprodutos_inativos"), QStringLiteral("Produtos Inativos"), false}}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                forms::ordem_numerica_alfabetica()};
    // The detail lines; the product's own captions head each page (ajusta_relatorio).
    d.colunas = {{QStringLiteral("Data"), "DATA", 80},
                 {QStringLiteral("Hora"), "HORA", 70},
                 {QStringLiteral("Preço Ant."), "PRECO_VENDA_ANTERIOR", 90, report::Align::Right, QStringLiteral(",0.000")},
                 {QStringLiteral("Novo Preço"), "PRECO_VENDA_ATUAL", 90, report::Align::Right, QStringLiteral(",0.00")},
                 {QStringLiteral("% Variação"), "VARIACAO", 90, report::Align::Right}};
    return d;
}

// "+20,00" for a rise, "-5,00" for a fall, "0,00" when either price is missing.
QString texto_variacao(double anterior, double atual) {
    // The difference is divided by the new price, not the old one: from 8 to 10 gives 2 / 10 =
    // 20%, and from 10 to 8 gives -2 / 8 = -25%. Requiring both prices above zero also rules out a
    // division by zero.
    const double v = anterior > 0 && atual > 0 ? (atual - anterior) / atual * 100 : 0.0;
    const QString texto = ui::formataNumero(v, QStringLiteral(",0.00"));
    // The plus sign is decided on the formatted text as well: a rise from 1000,00 to 1000,01 is
    // about 0,001%, which prints as "0,00" and gets no sign.
    return v > 0 && texto != QLatin1String("0,00") ? QStringLiteral("+") + texto : texto;
}

class Tfrmrel_alteracao_preco_venda_produto : public forms::JanelaRelatorio {
public:
    // The checkboxes come from the declaration given to the base constructor, so they can be
    // looked up by name here.
    explicit Tfrmrel_alteracao_preco_venda_produto(QWidget* pai) : forms::JanelaRelatorio(declaracao_alteracao_preco(), pai) {
        // Group and subgroup exclude each other.
        auto* grupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_grupo_produto"));
        auto* subgrupo = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_subgrupo_produto"));
        connect(grupo, &QCheckBox::toggled, this, [subgrupo](bool marcado) {
            // Marking one box clicks the other off. That click raises the other's own toggled
            // signal with false, which does nothing, so the two handlers do not chase each other.
            // click() also emits clicked, which setChecked would not.
            if (marcado && subgrupo->isChecked()) {
                subgrupo->click();
            }
        });
        connect(subgrupo, &QCheckBox::toggled, this, [grupo](bool marcado) {
            if (marcado && grupo->isChecked()) {
                grupo->click();
            }
        });
    }

protected:
    // `filtro` is appended straight after the joins and followed by " AND", so it has to bring its
    // own WHERE with a condition. VARIACAO is selected as null just to give the declared column a
    // field; its text is worked out at printing. The barcode is the product's first by SEQ. Both
    // orders keep the rows of one product together, as the group on CADASTRO needs: when sorting
    // by description, the code comes second, so two products with the same description do not mix.
    std::string consulta(const std::string& filtro) const override {
        // Products without a change never print: the join's empty side is left out.
        return "SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.REFERENCIA, PR.PRECO_CUSTO, A.SEQ, A.DATA, A.HORA, "
               "A.PRECO_VENDA_ANTERIOR, A.PRECO_VENDA_ATUAL, CAST(NULL AS VARCHAR(20)) AS VARIACAO, "
               "(SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = PR.EMPRESA AND "
               "B.PRODUTO = PR.CADASTRO ORDER BY B.SEQ) AS CODIGO_BARRA "
               "FROM CAD_PRODUTO PR "
               "LEFT OUTER JOIN CAD_IT_PRODUTO_ALTERACAO_PRECO A ON A.EMPRESA = PR.EMPRESA AND A.PRODUTO = PR.CADASTRO "
               "LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO S ON S.EMPRESA = PR.EMPRESA AND S.CADASTRO = PR.SUBGRUPO_PRODUTO "
               "LEFT OUTER JOIN CAD_GRUPO_PRODUTO G ON G.EMPRESA = S.EMPRESA AND G.CADASTRO = S.GRUPO_PRODUTO" +
               filtro + " AND A.SEQ IS NOT NULL" +
               (marcada(QStringLiteral("cbordem_numerica")) ? " ORDER BY PR.CADASTRO, PR.DESCRICAO, A.SEQ"
                                                            : " ORDER BY PR.DESCRICAO, PR.CADASTRO, A.SEQ");
    }

    // Turns the flat column list into a report grouped by product. The bands "colunas", "detalhe"
    // and "resumo" must already exist under those names, since they are fetched and rearranged
    // here, not created.
    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        const double w = r.page.contentWidthPx();
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        const Font detalhe{QStringLiteral("Arial"), 6.75};
        // The page's captions are the product's; the changes' captions head each product.
        Band& colunas = r.band(QStringLiteral("colunas"));
        std::vector<Element> captions_detalhe;
        // Empties the page's caption band and keeps its elements for the group band further down.
        // It has to come before the loop, or the product's captions would be carried off with
        // them.
        std::swap(captions_detalhe, colunas.elements);
        struct Campo {
            const char* titulo;
            const char* campo;
            double x, largura;
            Align alinhamento;
            // Each entry serves twice, for the caption on the page and for the value in the group
            // header, so the two line up. Positions leave 4 pixels between columns: the
            // description starts at 64, is 300 wide and ends at 364, and the unit starts at 368.
            const char* mascara;
        } const campos[] = {{"Cadastro", "CADASTRO", 0, 60, Align::Right, ""},
                            {"Descrição do Produto", "DESCRICAO", 64, 300, Align::Left, ""},
                            {"UN", "UNIDADE", 368, 30, Align::Left, ""},
                            {"Referência", "REFERENCIA", 402, 110, Align::Left, ""},
                            {"Cód. Barra", "CODIGO_BARRA", 516, 110, Align::Left, ""},
                            {"Preço Custo", "PRECO_CUSTO", 630, 80, Align::Right, ",0.000"}};
        // A new group starts when CADASTRO changes from one row to the next, which is why the
        // query must deliver each product's rows in sequence.
        Group& produto = r.addGroup(QStringLiteral("produto"), QStringLiteral("CADASTRO"));
        Band& cabeca = r.addBand(BandKind::GroupHeader, QStringLiteral("produto_cabecalho"), 14, &produto);
        for (const Campo& c : campos) {
            colunas.add(Element::label(QStringLiteral("qrlp") + QString::fromLatin1(c.campo).toLower(),
                                       {c.x, 1, c.largura, 13}, QString::fromUtf8(c.titulo), cabecalho, c.alinhamento));
            cabeca.add(Element::dataField(QStringLiteral("qrdp") + QString::fromLatin1(c.campo).toLower(),
                                          {c.x, 1, c.largura, 12}, QString::fromLatin1(c.campo), cabecalho,
                                          c.alinhamento, QString::fromLatin1(c.mascara)));
        }
        colunas.add(Element::line(QStringLiteral("qrlinha_colunas"), {0, 15}, {w, 15}));
        Band& titulos = r.addBand(BandKind::GroupColumnHeader, QStringLiteral("produto_colunas"), 14, &produto);
        for (auto& e : captions_detalhe) {
            // Only the captions move. Rule lines are left out, as the page's caption band has just
            // been given a new one. The captions keep their positions and so still stand over the
            // detail columns.
            if (e.kind != ElementKind::Line) {
                titulos.add(std::move(e));
            }
        }
        Band& pe = r.addBand(BandKind::GroupFooter, QStringLiteral("produto_rodape"), 6, &produto);
        pe.add(Element::line(QStringLiteral("qrlinha_produto"), {0, 2}, {w, 2}));
        // The summary band is not printed in this report.
        r.band(QStringLiteral("resumo")).visible = false;
        Band& linha = r.band(QStringLiteral("detalhe"));
        Element& variacao = linha.element(QStringLiteral("qrdvariacao"));
        // Replaces the data field with a label of the same name and rectangle: the query's
        // VARIACAO is null, and a label's text can be set for each row. The right-hand side reads
        // the old rectangle before the element is overwritten.
        variacao = Element::label(QStringLiteral("qrdvariacao"), variacao.rect, {}, detalhe, Align::Right);
        // Runs before each detail line is printed and computes the variation from that row's two
        // prices. The element is looked up by name in the band passed in, so the lambda holds no
        // reference to locals of this method; renaming the label means changing it here too.
        linha.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrdvariacao")).text =
                texto_variacao(c.value(QStringLiteral("PRECO_VENDA_ANTERIOR")).toDouble(),
                               c.value(QStringLiteral("PRECO_VENDA_ATUAL")).toDouble());
        };
    }
};

}  // namespace

// Makes the report available under its screen name; the window itself is built only when the
// factory is called. The name is the same constant the declaration uses, which keeps the
// registered screen and the declared one in step.
void registra_relatorio_alteracao_preco_venda() {
    registerScreen(QString::fromLatin1(kTelaAlteracaoPreco),
                   QStringLiteral("Relatório da Alteração de Preço de Venda dos Produtos"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmrel_alteracao_preco_venda_produto>(pai);
                   });
}

}  // namespace zx::produtos
