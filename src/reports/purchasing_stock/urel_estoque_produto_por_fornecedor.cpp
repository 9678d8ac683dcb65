/*
 * Defines and registers a dialog that lists the products received from one supplier within a range
 * of receipt dates. A declaration describes the filters, the grid and the printed columns to
 * forms::JanelaRelatorio, and the window class rearranges the widgets built from it and overrides
 * the hooks for clearing, checking, reading and drawing. filtra_dados runs the SQL and copies its
 * rows into tbtemp, which then feeds the grid, the marks, the product history and the purchase
 * order. kNumeros ties the numeric columns of the SQL to the fields of tbtemp. Screens opened from
 * here get their input through globals that are set just before abreTela.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/message_driver.h"
#include "platform/ui/modelo_grade.h"
#include "reports/purchasing_stock/telas_relatorios_compras_estoque.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace zx::relatorios_compras_estoque {
namespace estoque_por_fornecedor {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

// The declaration and the registration both use this name, so the window and its entry in the
// screen registry stay in step.
const QString kTela = QStringLiteral("frmrel_estoque_produto_por_fornecedor");
const QString kTitulo = QStringLiteral("Relatório do Estoque dos Produtos por Fornecedor");
// Three decimals, used for quantities and also for the cost price, which kNumeros keeps with three
// decimals; sale prices and values use the two-decimal mask.
const QString kQuantidade = QStringLiteral(",0.000");
const QString kDinheiro = QStringLiteral(",0.00");
// Field of tbtemp that holds the mark: "2" for a marked row, empty for an unmarked one.
// dbprodutoCellClick writes it, DesenhoMarca and the row colour read it.
const char* const kMarca = "REGISTRO_SELECIONADO";

// What the supplier delivered in the period, one row per product. Only launched invoices
// brought goods in: a pending or cancelled one received nothing.
const char* const kCompras = R"sql(SELECT I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, PR.PRECO_CUSTO, PR.ESTOQUE,
       PR.PRECO_VENDA, PR.PRECO_PROMOCAO, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI, PR.PESO_BRUTO,
       PR.PESO_LIQUIDO, PR.VOLUME, PR.CUBAGEM,
       (COALESCE(PR.ESTOQUE, 0) - COALESCE(PR.ESTOQUE_EMPENHADO, 0)) PR_ESTOQUE_DISPONIVEL,
       PR.ESTOQUE_EMPENHADO, PR.ESTOQUE_MINIMO, PR.ESTOQUE_MAXIMO, SUM(I.QUANTIDADE) I_QUANTIDADE,
       (SELECT FIRST 1 CB.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA CB
         WHERE CB.EMPRESA = :EMPRESA AND CB.PRODUTO = I.PRODUTO ORDER BY CB.SEQ) CODIGO_BARRA
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
  LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO))sql";
// This text opens with AND, so the filter placed between it and kCompras must already have opened
// the WHERE. The GROUP BY repeats the plain PR columns that kCompras selects, because Firebird
// refuses a selected column that is neither grouped nor aggregated: a column added there must be
// added here too. Invoices without items have null in all these keys and so fall together into one
// row.
const char* const kAgrupamento = R"sql(
   AND N.RECEBIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND N.STATUS = :STATUS_LANCADA
 GROUP BY I.PRODUTO, PR.DESCRICAO, PR.UNIDADE, PR.PRECO_CUSTO, PR.ESTOQUE, PR.PRECO_VENDA,
          PR.PRECO_PROMOCAO, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI, PR.PESO_BRUTO, PR.PESO_LIQUIDO,
          PR.VOLUME, PR.CUBAGEM, PR.ESTOQUE_EMPENHADO, PR.ESTOQUE_MINIMO, PR.ESTOQUE_MAXIMO
 ORDER BY PR.DESCRICAO, I.PRODUTO)sql";

// A number of the statement and the decimals it is kept with.
struct NumeroGuardado {
    // Name of the field in tbtemp.
    const char* campo;
    // Name of the column in the result of kCompras; it differs from the field's name for
    // QUANTIDADE and ESTOQUE_DISPONIVEL.
    const char* coluna;
    // Decimal places handed to arredonda when the value is stored.
    int casas;
};
// define_tbtemp creates a field for each entry and filtra_dados fills it, so one new line here is
// enough to carry another number, provided kCompras selects its column. VOLUME is kept with 5
// places, so 0.123456 is stored as 0.12346.
const NumeroGuardado kNumeros[] = {
    {"PRECO_CUSTO", "PRECO_CUSTO", 3},     {"ESTOQUE", "ESTOQUE", 3},
    {"PRECO_VENDA", "PRECO_VENDA", 2},     {"PRECO_PROMOCAO", "PRECO_PROMOCAO", 2},
    {"QUANTIDADE", "I_QUANTIDADE", 3},     {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS", 2},
    {"ALIQUOTA_IPI", "ALIQUOTA_IPI", 2},   {"PESO_BRUTO", "PESO_BRUTO", 3},
    {"PESO_LIQUIDO", "PESO_LIQUIDO", 3},   {"VOLUME", "VOLUME", 5},
    {"CUBAGEM", "CUBAGEM", 3},             {"ESTOQUE_DISPONIVEL", "PR_ESTOQUE_DISPONIVEL", 3},
    {"ESTOQUE_MINIMO", "ESTOQUE_MINIMO", 3}, {"ESTOQUE_MAXIMO", "ESTOQUE_MAXIMO", 3},
};

// The key "fornecedor" is also the tail of the widget names that the window looks up later, such
// as edtfornecedor and cbfiltrar_fornecedor, so changing it means changing those lookups.
forms::FiltroCodigo filtro_fornecedor() {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("fornecedor");
    f.legenda = QStringLiteral("Fornecedor");
    f.rotulo = QStringLiteral("Fornecedor");
    f.assunto = QStringLiteral("Fornecedor");
    f.mensagem_falta = QStringLiteral("Fornecedor não Informado ou Inválido. Verifique...");
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    // CAD_PESSOA is searched by code alone, without a company, just as valida_membro does.
    f.por_empresa = false;
    f.coluna_papel = "TIPO_FORNECEDOR";
    f.papel = QStringLiteral("Fornecedor");
    // "Filtrar" asks only that the person exists; a customer-only one is named by the member.
    f.papel_ao_filtrar = false;
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.coluna = QStringLiteral("N.FORNECEDOR");
    return f;
}

// The base constructor builds the window from this description, so the names given here must agree
// with the fields of define_tbtemp and with the aliases in kCompras.
forms::DeclaracaoRelatorio declaracao_estoque_por_fornecedor() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    d.grade = true;
    d.texto_progresso = QStringLiteral("Filtrando os Produtos. Aguarde...");
    // Must be the alias that kCompras gives to MOV_NOTA_FISCAL_COMPRA, the same one the supplier's
    // column N.FORNECEDOR uses.
    d.alias = QStringLiteral("N");
    forms::FiltroData recebimento;
    recebimento.rotulo = QStringLiteral("Recebimento");
    // kAgrupamento uses both dates without any condition, so the period cannot be left out.
    recebimento.obrigatorio = true;
    d.datas = {recebimento};
    d.codigos = {filtro_fornecedor()};
    // The mark must stay the last column, because the constructor puts its delegate on the last
    // index. The widths are pixels for the grid: 55 + 230 + 30 + six times 70 + 22 makes 757.
    d.colunas = {{QStringLiteral("Produto"), "PRODUTO", 55, Align::Right},
                 {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 230},
                 {QStringLiteral("UN"), "UNIDADE_PRODUTO", 30},
                 {QStringLiteral("Preço Custo"), "PRECO_CUSTO", 70, Align::Right, kQuantidade},
                 {QStringLiteral("Preço Venda"), "PRECO_VENDA", 70, Align::Right, kDinheiro},
                 {QStringLiteral("Quantidade"), "QUANTIDADE", 70, Align::Right, kQuantidade},
                 {QStringLiteral("Estoque Mínimo"), "ESTOQUE_MINIMO", 70, Align::Right, kQuantidade},
                 {QStringLiteral("Estoque Máximo"), "ESTOQUE_MAXIMO", 70, Align::Right, kQuantidade},
                 {QStringLiteral("Estoque"), "ESTOQUE", 70, Align::Right, kQuantidade},
                 // A blank caption: an empty one would show the field's name.
                 {QStringLiteral(" "), kMarca, 22}};
    // The closing true asks for a sum of the column. "Estoque" and "Disponível" go without it
    // because ajusta_relatorio gives them totals of their own, which leave out negative rows.
    d.colunas_relatorio = {
        {QStringLiteral("Produto"), "PRODUTO", 45, Align::Right},
        {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 205},
        {QStringLiteral("UN"), "UNIDADE_PRODUTO", 25},
        {QStringLiteral("R$ Custo"), "PRECO_CUSTO", 62, Align::Right, kQuantidade, true},
        {QStringLiteral("R$ Venda"), "PRECO_VENDA", 60, Align::Right, kDinheiro, true},
        {QStringLiteral("Quantidade"), "QUANTIDADE", 68, Align::Right, kQuantidade},
        {QStringLiteral("Estoque"), "ESTOQUE", 68, Align::Right, kQuantidade},
        {QStringLiteral("Disponível"), "ESTOQUE_DISPONIVEL", 68, Align::Right, kQuantidade},
        {QStringLiteral("R$ Estoque"), "VALOR_TOTAL_ESTOQUE", 75, Align::Right, kDinheiro, true}};
    return d;
}

// The window's mark picture: a green tick.
QPixmap imagem_marca(int lado) {
    QPixmap p(lado, lado);
    // A new QPixmap has undefined contents, so it is cleared before the tick is drawn.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0, 128, 0), lado / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The points are fractions of the side, so the tick scales with it. With a side of 14 it runs
    // from (2.8, 7.7) down to (5.88, 10.92) and up to (11.48, 3.5).
    pintor.drawPolyline(QPolygonF({QPointF(lado * 0.2, lado * 0.55), QPointF(lado * 0.42, lado * 0.78),
                                   QPointF(lado * 0.82, lado * 0.25)}));
    return p;
}

// The mark column: a marked row shows the mark's picture on a cleared cell, an unmarked one
// nothing.
class DesenhoMarca : public QStyledItemDelegate {
public:
    // The picture is drawn once here and reused by each paint. The parent given owns the delegate.
    explicit DesenhoMarca(QObject* pai) : QStyledItemDelegate(pai), marca_(imagem_marca(14)) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        if (i.data(Qt::DisplayRole).toString() != QLatin1String("2")) {
            // The option comes as const, so a copy is filled in from the model and its text
            // cleared. The style then still draws the background and the selection, but no stray
            // characters of the field.
            QStyleOptionViewItem vazio = opcao;
            initStyleOption(&vazio, i);
            vazio.text.clear();
            QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &vazio, pintor);
            return;
        }
        pintor->fillRect(opcao.rect, opcao.palette.base());
        const QRect r(QPoint(0, 0), marca_.size());
        // Moves the picture so that both centres meet. In a rectangle 22 pixels wide starting at 0
        // the centre is 10 and the picture's is 6, so it is shifted by 4 and leaves 4 pixels on
        // either side.
        pintor->drawPixmap(r.translated(opcao.rect.center() - r.center()), marca_);
    }

private:
    QPixmap marca_;
};

// A plain box, as the frame gives an empty result.
void mostra_sem_dados() {
    ui::MessageRequest r;
    r.kind = QStringLiteral("Informação");
    r.text = QStringLiteral("Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");
    ui::messageDriver().present(r);
}

class Tfrmrel_estoque_produto_por_fornecedor : public forms::JanelaRelatorio {
public:
    // The base builds the widgets first; the body then finds them by name and changes them. Most
    // of these lookups are used without a null test, so the names the frame gives are a
    // precondition.
    explicit Tfrmrel_estoque_produto_por_fornecedor(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_estoque_por_fornecedor(), pai) {
        // The grid has to be found under the frame's name before it is renamed on the next line;
        // from then on a search for "dbtemp" no longer finds it.
        dbproduto_ = findChild<QTableView*>(QStringLiteral("dbtemp"));
        dbproduto_->setObjectName(QStringLiteral("dbproduto"));
        // With ten declared columns this is index 9. The view does not take ownership of a
        // delegate, so the grid is given to it as parent.
        dbproduto_->setItemDelegateForColumn(static_cast<int>(declaracao().colunas.size()) - 1,
                                             new DesenhoMarca(dbproduto_));
        // Each model a "Filtrar" sets gets the declared widths, so the whole row fits the window.
        connect(dbproduto_->horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] {
            const auto& colunas = declaracao().colunas;
            for (std::size_t i = 0; i < colunas.size(); ++i) {
                dbproduto_->setColumnWidth(static_cast<int>(i), static_cast<int>(colunas[i].largura));
            }
        });
        connect(dbproduto_, &QTableView::clicked, this, [this] { executa([this] { dbprodutoCellClick(); }); });

        // No group boxes: the filters stand in a plain frame, the supplier always applies.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        gb->setTitle({});
        gb->setFlat(true);
        auto* cb = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_fornecedor"));
        auto* grade = qobject_cast<QGridLayout*>(gb->layout());
        cblistar_preco_promocao_ = new QCheckBox(QStringLiteral("Listar o Preço de Promoção"), gb);
        cblistar_preco_promocao_->setObjectName(QStringLiteral("cblistar_preco_promocao"));
        // The cast gives null when the box has no grid layout, and then neither the label nor the
        // promotion box is placed in a cell.
        if (grade) {
            int linha = 0;
            int coluna = 0;
            int linhas = 0;
            int colunas = 0;
            // Finds the cell of the supplier's check box so that the label can stand in the same
            // place; they do not overlap because limpa_membro hides the box.
            grade->getItemPosition(grade->indexOf(cb), &linha, &coluna, &linhas, &colunas);
            grade->addWidget(new QLabel(QStringLiteral("Fornecedor"), gb), linha, coluna);
            // rowCount() is one past the last row, so this opens a new row under the filters.
            grade->addWidget(cblistar_preco_promocao_, grade->rowCount(), 1);
        }

        for (QLabel* l : findChildren<QLabel*>()) {
            if (l->text() == QLatin1String("Totais ==>")) {
                l->hide();
            }
        }
        auto* historico = new QLabel(QStringLiteral("Pressione F12 p/ Consultar o Histórico do Produto"), this);
        historico->setObjectName(QStringLiteral("lblhistorico_produto"));
        btnpedido_ = new QPushButton(QStringLiteral("Pedido"), this);
        btnpedido_->setObjectName(QStringLiteral("btnpedido"));
        // The buttons read "Filtrar", "Imprimir", "Pedido", "Limpar", "Sair", and so does the tab
        // order after the filters and the grid.
        auto* imprimir = findChild<QPushButton*>(QStringLiteral("btnimprimir"));
        auto* limpar = findChild<QPushButton*>(QStringLiteral("btnlimpar"));
        // Just the layout that directly holds "Imprimir" is changed. "Limpar" is taken out first
        // and put back behind "Pedido": Filtrar, Imprimir, Limpar, Sair becomes Filtrar, Imprimir,
        // Sair, then "Pedido" goes in at 2 and "Limpar" at 3. The history hint goes in front of
        // them all.
        for (QBoxLayout* b : findChildren<QBoxLayout*>()) {
            if (b->indexOf(imprimir) >= 0) {
                b->removeWidget(limpar);
                b->insertWidget(b->indexOf(imprimir) + 1, btnpedido_);
                b->insertWidget(b->indexOf(btnpedido_) + 1, limpar);
                b->insertWidget(0, historico);
            }
        }
        QWidget* ordem[] = {findChild<QWidget*>(QStringLiteral("edtdata_inicial")),
                            findChild<QWidget*>(QStringLiteral("edtdata_final")),
                            findChild<QWidget*>(QStringLiteral("edtfornecedor")),
                            cblistar_preco_promocao_,
                            dbproduto_,
                            findChild<QWidget*>(QStringLiteral("btnfiltrar")),
                            imprimir,
                            btnpedido_,
                            limpar,
                            findChild<QWidget*>(QStringLiteral("btnSair"))};
        // setTabOrder links one pair at a time, so the pairs must be given from first to last for
        // the chain to hold.
        for (std::size_t i = 1; i < std::size(ordem); ++i) {
            setTabOrder(ordem[i - 1], ordem[i]);
        }
        connect(btnpedido_, &QPushButton::clicked, this, [this] { executa([this] { btnpedidoClick(); }); });
        defineTecla(Qt::Key_F12, [this] { historico_produto(); });
    }

protected:
    // The fields must cover the names used by the declared columns and by filtra_dados.
    // VALOR_TOTAL_ESTOQUE stands apart from kNumeros because it is calculated and has no column in
    // the SQL.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"PRODUTO", TipoCampo::Integer});
        t.addFieldDef({"CODIGO_BARRA", TipoCampo::String, 25});
        t.addFieldDef({"DESCRICAO_PRODUTO", TipoCampo::String, 120});
        t.addFieldDef({"UNIDADE_PRODUTO", TipoCampo::String, 3});
        t.addFieldDef({kMarca, TipoCampo::String, 1});
        for (const NumeroGuardado& n : kNumeros) {
            t.addFieldDef({n.campo, TipoCampo::Float});
        }
        t.addFieldDef({"VALOR_TOTAL_ESTOQUE", TipoCampo::Float});
    }

    // The supplier has no box of its own: its filter is always in force.
    void limpa_membro() override {
        auto* cb = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_fornecedor"));
        // The box stays ticked so that the supplier filter applies, and is disabled and hidden so
        // that the user cannot untick it.
        cb->setChecked(true);
        cb->setEnabled(false);
        cb->hide();
        for (const char* nome : {"sbfornecedor", "edtfornecedor", "edtnome_fornecedor"}) {
            findChild<QWidget*>(QLatin1String(nome))->setVisible(true);
        }
        cblistar_preco_promocao_->setChecked(false);
        // Cleared together with its box, so that a grid adjusted before the next "Filtrar" shows
        // the normal sale price.
        promocao_ = false;
        findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setFocus();
    }

    // A person that is a customer only is refused by name; one of no kind at all passes.
    void valida_membro() override {
        db::Statement st(dm->Firebird, "SELECT NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        auto* edt = findChild<QLineEdit*>(QStringLiteral("edtfornecedor"));
        // Text that is empty or not a number gives 0, and the query then looks for person 0.
        st.param("CADASTRO") = edt->text().toInt();
        st.execute();
        // Only the value "1" is refused. A null, another value or no row at all passes this test.
        if (st.next() && st.field(1).asString().trimmed() == QLatin1String("1")) {
            mostra_mensagem(st.field(0).asString() +
                            QStringLiteral(" não está configurado como Fornecedor. Verifique..."));
            // The focus must move before the throw, which leaves the method and stops the
            // filtering.
            edt->setFocus();
            throw Abort();
        }
    }

    void filtra_dados() override {
        // The choice is taken once per run, so ticking the box afterwards does not change a list
        // already read.
        promocao_ = cblistar_preco_promocao_->isChecked();
        defineParametro("STATUS_LANCADA", QStringLiteral("Lançada"));
        // The order of the three pieces matters: the select and its joins, then the window's
        // filter, then the conditions that begin with AND and the grouping.
        auto st = prepara(kCompras + filtro_relatorio.toStdString() + kAgrupamento);
        st->execute();
        db::ClientDataSet& t = tbtemp();
        // Fields and column positions are looked up by name once, before the loop, and not again
        // for each row. The pointers hold for as long as the fields of tbtemp are not redefined.
        struct Numero {
            db::Field* campo;
            int coluna;
            int casas;
        };
        std::vector<Numero> numeros;
        for (const NumeroGuardado& n : kNumeros) {
            numeros.push_back({&t.fieldByName(n.campo), st->fieldIndex(n.coluna), n.casas});
        }
        const int produto = st->fieldIndex("PRODUTO");
        const int barra = st->fieldIndex("CODIGO_BARRA");
        const int disponivel = st->fieldIndex("PR_ESTOQUE_DISPONIVEL");
        const int custo = st->fieldIndex("PRECO_CUSTO");
        while (st->next()) {
            t.append();
            // An invoice without items brings a row of no product.
            const int codigo = st->field(produto).isNull() ? 0 : st->field(produto).asInteger();
            const QString codigo_barra = st->field(barra).asString().trimmed();
            t.fieldByName("PRODUTO").setValue(codigo);
            // A product without a bar code shows its own code instead, so product 15 gets "15".
            t.fieldByName("CODIGO_BARRA").setValue(codigo_barra.isEmpty() ? QString::number(codigo) : codigo_barra);
            t.fieldByName("DESCRICAO_PRODUTO").setValue(st->fieldByName("DESCRICAO").asString());
            t.fieldByName("UNIDADE_PRODUTO").setValue(st->fieldByName("UNIDADE").asString());
            t.fieldByName(kMarca).setValue(QString());
            for (const Numero& n : numeros) {
                n.campo->setValue(arredonda(st->field(n.coluna).asDouble(), n.casas));
            }
            // This is the available stock times the cost, both as read from the statement and not
            // as rounded for tbtemp. With 10 available at 2.3456 it stores 23.456, where the
            // rounded cost of 2.346 would give 23.46. A negative available stock gives a negative
            // value.
            t.fieldByName("VALOR_TOTAL_ESTOQUE")
                .setValue(arredonda(st->field(disponivel).asDouble() * st->field(custo).asDouble(), 3));
            t.post();
        }
        // Appending leaves the cursor on the last row; the list has to start at the first.
        t.first();
    }

    // "Preço Venda" shows the promotion price when it was asked for; rows not marked are black
    // with stock, red without.
    void ajusta_grade(ui::ModeloGrade& modelo) override {
        if (promocao_) {
            // The columns are changed in a copy and set again as a whole. The caption stays "Preço
            // Venda"; just the field behind it changes.
            std::vector<ui::ColunaGrade> colunas = modelo.colunas();
            for (ui::ColunaGrade& c : colunas) {
                if (c.campo == "PRECO_VENDA") {
                    c.campo = "PRECO_PROMOCAO";
                }
            }
            modelo.defineColunas(colunas);
        }
        // The function is stored in the model it refers to, so the captured reference lives as
        // long as the function does.
        modelo.corLinha = [&modelo](int linha) {
            if (modelo.valor(linha, kMarca).asString() == QLatin1String("2")) {
                // An invalid QColor means that this function asks for no colour of its own for a
                // marked row.
                return QColor();
            }
            // Zero counts as no stock: 0 and -2 are red, 0.001 is black.
            return modelo.valor(linha, "ESTOQUE").asDouble() > 0 ? QColor(Qt::black) : QColor(Qt::red);
        };
    }

    // Stock and available stock add up only where they are above zero.
    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        Band& resumo = r.band(QStringLiteral("resumo"));
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        double x = 0;
        for (const forms::ColunaRelatorio& c : declaracao().colunas_relatorio) {
            if (c.campo == "ESTOQUE" || c.campo == "ESTOQUE_DISPONIVEL") {
                const QString campo = QString::fromStdString(c.campo);
                Total& total = r.addTotal(QStringLiteral("positivo_") + campo, {});
                // The field's name is captured by value because the report evaluates this after
                // the loop has ended. Rows of 5, -3 and 2 add up to 7, not 4.
                total.expression = [campo](Context& ctx) {
                    const double v = ctx.value(campo).toDouble();
                    return v > 0 ? v : 0.0;
                };
                resumo.add(Element::totalField(QStringLiteral("qrtpositivo_") + campo.toLower(),
                                               {x, 4, c.largura - 4, 13}, QStringLiteral("positivo_") + campo,
                                               c.mascara, negrito, c.alinhamento));
            }
            // Moves on for each column, summed or not, so that a total stands under its own
            // column: "Estoque" starts at 45 + 205 + 25 + 62 + 60 + 68 = 465.
            x += c.largura;
        }
    }

    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    // The dataset must be known to be active before it is asked whether it is empty; both cases
    // count as an empty list.
    bool lista_vazia() { return !tbtemp().active() || tbtemp().isEmpty(); }

    // Works on the current row of tbtemp and takes no index from the click, so a click in any
    // column switches the mark. A row without a description, such as that of invoices without
    // items, cannot be marked.
    void dbprodutoCellClick() {
        db::ClientDataSet& t = tbtemp();
        if (lista_vazia() || t.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
            return;
        }
        const bool marcada = t.fieldByName(kMarca).asString() == QLatin1String("2");
        t.edit();
        t.fieldByName(kMarca).setValue(marcada ? QString() : QStringLiteral("2"));
        t.post();
    }

    void historico_produto() {
        // Code 0 is the row that stands for invoices without items, which has no history to show.
        if (lista_vazia() || tbtemp().fieldByName("PRODUTO").asInteger() < 1) {
            mostra_mensagem(QStringLiteral("Não Existem Produtos Selecionados no Relatório. Verifique..."));
            dbproduto_->setFocus();
            return;
        }
        // The product is handed over in a global, so it has to be set before the screen is opened.
        produto_historico = tbtemp().fieldByName("PRODUTO").asInteger();
        abreTela(QStringLiteral("frmcons_historico_produto"), this);
    }

    void btnpedidoClick() {
        if (lista_vazia()) {
            mostra_sem_dados();
            findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setFocus();
            return;
        }
        texto_retorno = QStringLiteral("Pedido Compra");
        numero_documento = 0;
        fornecedor_selecionado = findChild<QLineEdit*>(QStringLiteral("edtfornecedor"))->text().toInt();
        // The order screen gets a clone under shared ownership, not the window's own dataset
        // object. No row is left out here: the marks go along in their field.
        auto clone = std::make_shared<db::ClientDataSet>();
        clone->cloneCursor(tbtemp());
        cds_importacao = std::move(clone);
        abreTela(QStringLiteral("frmmov_pedido_compra"), this);
    }

    QTableView* dbproduto_ = nullptr;
    QCheckBox* cblistar_preco_promocao_ = nullptr;
    QPushButton* btnpedido_ = nullptr;
    // The choice of the last "Filtrar": the grid keeps showing what it read.
    bool promocao_ = false;
};

}  // namespace estoque_por_fornecedor

void registra_estoque_produto_por_fornecedor() {
    using estoque_por_fornecedor::kTela;
    // The function makes a new window each time it is called and passes its ownership to the
    // caller.
    registerScreen(kTela, estoque_por_fornecedor::kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<estoque_por_fornecedor::Tfrmrel_estoque_produto_por_fornecedor>(pai);
    });
}

}  // namespace zx::relatorios_compras_estoque
