/*
 * Supplies the item grid of an order window with its columns, keyboard moves, entry rules and
 * dataset events. Typed text reaches a rule through the field's onSetText; a product found in the
 * database is copied into the current row, and the row's price and total are then worked out again
 * by one shared routine. Posting checks the row, refreshes tax and cost data from the product and
 * splits the total into product and service parts. The workshop and technical assistance share the
 * rules and branch on `oficina()`. Several lookups and dialogs answer through shared variables,
 * which have to be reset before the window opens and read as soon as it closes.
 */
#include "service_orders/itens_ordem_servico.h"

#include "app/preco_venda.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/janelas_compartilhadas.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "platform/ui/numero_editado.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "sales/rotinas_venda.h"
#include "sales/unidade_conversao.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/umov_ordem_servico_funcionario.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <cmath>
#include <map>
#include <optional>

namespace zx::ordem_servico {
namespace itens_os_detalhe {

using EstadoItemOs = db::ClientDataSet::State;
using LinhaProdutoOs = std::map<std::string, db::Value>;

// Grid columns the rules name; the technical-assistance grid ends with the cancel column at 8.
enum ColunaItemOs : int {
    // These numbers are positions in the column list that `grade()` builds, so a column added or
    // moved there must be moved here too. Position 8 is the employee in the workshop and the
    // cancel column in technical assistance, so code using it has to know which kind of order it
    // serves.
    kOsEntrada = 0,
    kOsDescricao = 1,
    kOsUnidade = 2,
    kOsQuantidade = 3,
    kOsValorOriginal = 4,
    kOsDesconto = 5,
    kOsValor = 6,
    kOsTotal = 7,
    kOsFuncionario = 8,
    kOsNomeFuncionario = 9,
    kOsHoras = 10,
    kOsComissao = 11,
    kOsCancelado = 12,
    kOsCanceladoAssistencia = 8,
};

// Compared letter for letter with the item's TIPO when a row is posted, to decide whether its
// total counts as service or as product.
const QString kServicoOs = QStringLiteral("Prestação de Serviço");

// A column the company row lacks reads as empty text, so an option tested against "2" then counts
// as not chosen instead of failing.
QString empresaOs(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asString() : QString();
}

// A missing column gives 0, which the discount limit reads as no limit set.
double numeroEmpresaOs(const char* coluna) {
    const db::Field* f = dm->qryempresa.findField(coluna);
    return f ? f->asFloat() : 0.0;
}

// The product with everything an item takes from it; the price and cost columns and the
// barcode are each query's own.
const char* const kColunasProdutoOs =
    "P.CADASTRO, P.DESCRICAO, P.UNIDADE, P.REFERENCIA, P.PRECO_PROMOCAO, "
    "P.DATA_INICIAL_PRECO_PROMOCAO, "
    "P.DATA_FINAL_PRECO_PROMOCAO, P.CUSTO_MEDIO, P.PRECO_VENDA_MINIMO, P.PRECO_VENDA_MAXIMO, "
    "P.ESTOQUE, "
    "P.ESTOQUE_EMPENHADO, P.ESTOQUE_MINIMO, P.CONTROLA_ESTOQUE, P.TIPO, P.TRIBUTO_ICMS, "
    "P.ALIQUOTA_ICMS, "
    "P.PIS_COFINS, P.TIPO_INDICADOR_CALCULO, P.TIPO_MERCADORIA_MANUFATURADA, "
    "P.CLASSIFICACAO_FISCAL, "
    "U.PERMITE_QUANTIDADE_FRACIONARIA ";
// The subquery brings one barcode, the lowest SEQ, so a product with several barcodes still gives
// one row. The text ends in a comma because it is spliced into the middle of a select list.
const char* const kPrimeiraBarraOs =
    "(SELECT FIRST 1 B.CODIGO_BARRA FROM CAD_IT_PRODUTO_CODIGO_BARRA B WHERE B.EMPRESA = P.EMPRESA "
    "AND B.PRODUTO = P.CADASTRO ORDER BY B.SEQ) AS CODIGO_BARRA, ";
// An outer join, so a product whose unit is not registered is still found. Its fraction flag then
// comes back null, which the quantity rule treats as whole quantities only.
const char* const kUnidadeOs =
    "LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON U.EMPRESA = P.EMPRESA AND U.CADASTRO = "
    "P.UNIDADE ";

// `filtro` becomes part of the SQL text, so callers pass a fixed condition with a named parameter
// and `leLinha` binds the typed value.
std::string sqlProdutoOs(const char* filtro) {
    return std::string("SELECT FIRST 1 P.PRECO_VENDA, P.PRECO_CUSTO, ") + kPrimeiraBarraOs +
           kColunasProdutoOs + "FROM CAD_PRODUTO P " + kUnidadeOs +
           "WHERE P.EMPRESA = :EMPRESA AND " + filtro;
}

// A barcode row with its own unit and factor; its prices when set, else the product's.
std::string sqlCodigoBarraOs() {
    // The column names match those of `sqlProdutoOs`, so `colocaProduto` reads either result the
    // same way. UNIDADE_CONVERSAO comes from this query alone; rows from the other one read it as
    // 0 and open no conversion.
    return std::string(
               "SELECT FIRST 1 I.CODIGO_BARRA, I.UNIDADE AS UNIDADE_MEDIDA_CONVERSAO, "
               "I.UNIDADE_CONVERSAO, "
               "CASE WHEN I.PRECO_VENDA > 0 THEN I.PRECO_VENDA ELSE P.PRECO_VENDA END AS "
               "PRECO_VENDA, "
               "CASE WHEN I.PRECO_CUSTO > 0 THEN I.PRECO_CUSTO ELSE P.PRECO_CUSTO END AS "
               "PRECO_CUSTO, ") +
           kColunasProdutoOs +
           "FROM CAD_IT_PRODUTO_CODIGO_BARRA I JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
           "P.CADASTRO = I.PRODUTO " +
           kUnidadeOs + "WHERE I.EMPRESA = :EMPRESA AND I.CODIGO_BARRA = :CODIGO_BARRA";
}

// A column the query did not select gives an empty value, the same answer as a null in the
// database.
db::Value valorOs(const LinhaProdutoOs& p, const char* coluna) {
    const auto it = p.find(coluna);
    return it == p.end() ? db::Value() : it->second;
}

// Null becomes empty text, so callers can compare and test the result directly.
QString textoOs(const LinhaProdutoOs& p, const char* coluna) {
    const db::Value v = valorOs(p, coluna);
    return v.isNull() ? QString() : v.asString();
}

// Null becomes 0, which the price limits and the conversion factor both read as not set.
double realOs(const LinhaProdutoOs& p, const char* coluna) {
    const db::Value v = valorOs(p, coluna);
    return v.isNull() ? 0.0 : v.asDouble();
}

// An absent promotion date is passed on to the price calculation as empty text.
QString dataOs(const LinhaProdutoOs& p, const char* coluna) {
    const db::Value v = valorOs(p, coluna);
    return v.isNull() ? QString() : ui::formataData(v.asDate());
}

// A typed cell read as the grid reads numbers: "0" in front, so an empty cell is 0.
std::optional<double> numeroCelulaOs(const QString& texto) {
    // Text that still cannot be read as a number gives no value, and the calling rule turns that
    // into its own message.
    return ui::leNumero(QStringLiteral("0") + texto.trimmed());
}

// Base 10 is used, so the added zero changes nothing: "12" gives 12 and an empty cell gives 0. A
// 13-digit barcode such as 7891234567890 does not fit an int and gives no value, so it is never
// looked up as a product code.
std::optional<int> codigoCelulaOs(const QString& texto) {
    bool ok = false;
    const int n = (QStringLiteral("0") + texto.trimmed()).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Rounding to the three places a quantity keeps comes first: 2.0004 becomes 2.000 and counts as
// whole, 1.5 does not. The small tolerance absorbs binary rounding noise.
bool fracionadoOs(double q) {
    const double r = arredonda_valor(q, 3);
    return std::fabs(r - std::trunc(r)) > 1e-9;
}

// The cancel-instead wording of a Delete and of a stored item's refusals on technical assistance.
const QString kCanceleOs =
    QStringLiteral("utilizando a opção \"Cancelado\" (Sim/Não) no Final da Coluna do Item");

// Delete is taken on its release, as the grid's own step would not undo it.
class SoltaDeleteOs : public QObject {
public:
    // The table is the parent, so it deletes this object with itself; the caller keeps no pointer.
    SoltaDeleteOs(QTableView* tabela, std::function<void()> acao)
        : QObject(tabela), tabela_(tabela), acao_(std::move(acao)) {
        tabela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == tabela_ && evento->type() == QEvent::KeyRelease) {
            auto* e = static_cast<QKeyEvent*>(evento);
            // Auto-repeat is left out so that holding the key down does not repeat the message.
            // The keypad modifier is masked away so that the Del of the numeric pad counts as a
            // plain Delete.
            if (e->key() == Qt::Key_Delete && !e->isAutoRepeat() &&
                (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                ui::Janela::executa(acao_);
                return true;
            }
        }
        // Other events go on to the table untouched.
        return false;
    }

private:
    QTableView* tabela_;
    std::function<void()> acao_;
};

// The ellipsis button of a lookup column: drawn on the current cell, a click on it opens the
// column's lookup.
class ReticenciasOs : public QStyledItemDelegate {
public:
    // `dono` becomes the Qt parent and so deletes the delegate; a view does not take ownership of
    // a delegate set for a column.
    ReticenciasOs(QObject* dono, std::function<void()> acao)
        : QStyledItemDelegate(dono), acao_(std::move(acao)) {}

    // Painting and the click test both take the rectangle from here, so the area that answers is
    // the area drawn. QRect::right() is the last pixel inside, hence the + 1: a cell from 0 to 99
    // gets an 18-pixel button from 82 to 99. Narrow cells give it half their width at most.
    static QRect botao(const QRect& celula) {
        const int largura = std::min(18, celula.width() / 2);
        return QRect(celula.right() - largura + 1, celula.top(), largura, celula.height());
    }

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override {
        QStyledItemDelegate::paint(pintor, opcao, indice);
        // The cell's normal content has already been drawn, so cells without the focus simply end
        // here with no button.
        if (!(opcao.state & QStyle::State_HasFocus)) {
            return;
        }
        QStyleOptionButton b;
        b.rect = botao(opcao.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &b, pintor);
    }

protected:
    bool editorEvent(QEvent* evento, QAbstractItemModel* modelo, const QStyleOptionViewItem& opcao,
                     const QModelIndex& indice) override {
        // The release is what opens the lookup, and with the left button only. Returning true
        // keeps the base delegate from handling the same click; a click elsewhere in the cell goes
        // on to it as usual.
        if (evento->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(evento);
            if (m->button() == Qt::LeftButton &&
                botao(opcao.rect).contains(m->position().toPoint())) {
                ui::Janela::executa(acao_);
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(evento, modelo, opcao, indice);
    }

private:
    std::function<void()> acao_;
};

// The rules of the item dataset and grid, over the window that shows them.
struct RegrasItensOs {
    // The window is held by reference and has to outlive the rules.
    explicit RegrasItensOs(BaixaOrdemServico& j) : janela(j) {}
    BaixaOrdemServico& janela;
    // Null until `liga` runs. `item()`, `campo()` and `acha()` use it without a test, so no rule
    // may run earlier; the grid's column skipping tests it first because `grade()` can be called
    // before.
    db::ClientDataSet* it = nullptr;
    // Set by `ligaGrade`. The key handler and the Delete handler need it, and both are installed
    // there.
    QTableView* tabela = nullptr;
    // Also set by `ligaGrade`. `proximaSequencia` accepts it still null and then counts from the
    // stored rows alone.
    ui::GradeItens* teclas = nullptr;
    // Written by `antesGravar` and consumed by `aposGravar` in the same post.
    bool removeAposGravar = false;  // a new row posted without a product goes at once

    bool oficina() const { return janela.tipo() == TipoBaixa::Oficina; }
    db::ClientDataSet& item() const { return *it; }
    // For columns the rules cannot do without, such as NUMERO and SEQ. Use `acha` where a missing
    // column has to be tolerated.
    db::Field& campo(const char* nome) const { return it->fieldByName(nome); }
    db::Field* acha(const char* nome) const { return it->findField(nome); }
    QString texto(const char* nome) const {
        const db::Field* f = acha(nome);
        return f ? f->asString() : QString();
    }
    double numero(const char* nome) const {
        const db::Field* f = acha(nome);
        return f ? f->asFloat() : 0.0;
    }
    // A column the dataset does not have is skipped silently, so a shared rule can name a column
    // that belongs to one kind of order. A misspelt name is skipped just as silently.
    void poe(const char* nome, const db::Value& v) const {
        if (db::Field* f = acha(nome)) {
            f->setValue(v);
        }
    }
    QString cabecalho(const char* nome) const {
        const db::Field* f = janela.cdsordem_servico().findField(nome);
        return f ? f->asString() : QString();
    }
    // "2" stands for printed. Both places that ask this combine it with `oficina()`, so a printed
    // DAV blocks inserting and cancelling in the workshop alone.
    bool davImpresso() const { return cabecalho("DAV_IMPRESSO") == QLatin1String("2"); }
    int colunaCancelado() const { return oficina() ? kOsCancelado : kOsCanceladoAssistencia; }

    // The workshop takes the order's lock again on every lookup; technical assistance does not.
    void bloqueiaConsulta() const {
        if (oficina()) {
            janela.bloqueia_ordem_servico();
        }
    }

    // Copies the first row into a map keyed by column name, so the data stays usable after the
    // statement is closed. The SQL must contain :EMPRESA and the parameter named in `parametro`.
    // No row found gives no value.
    std::optional<LinhaProdutoOs> leLinha(const std::string& sql, const char* parametro,
                                          const db::Value& valor) const {
        bloqueiaConsulta();
        db::Statement st(janela.banco(), sql);
        st.param("EMPRESA") = empresa_atual;
        st.param(parametro) = valor;
        st.execute();
        if (!st.next()) {
            st.close();
            return std::nullopt;
        }
        LinhaProdutoOs l;
        for (int i = 0; i < st.fieldCount(); ++i) {
            l[st.fieldName(i)] = st.field(i);
        }
        st.close();
        return l;
    }
    std::optional<LinhaProdutoOs> produtoPorCodigo(int codigo) const {
        return leLinha(sqlProdutoOs("P.CADASTRO = :CADASTRO"), "CADASTRO", db::Value(codigo));
    }
    std::optional<LinhaProdutoOs> produtoPorBarra(const QString& barra) const {
        return leLinha(sqlCodigoBarraOs(), "CODIGO_BARRA", db::Value(barra));
    }
    std::optional<LinhaProdutoOs> produtoPorReferencia(const QString& referencia) const {
        return leLinha(sqlProdutoOs("P.REFERENCIA = :REFERENCIA"), "REFERENCIA",
                       db::Value(referencia));
    }
    // Reads the product afresh, so limits, stock and taxes are the current ones and not those from
    // when the item was entered. Product 1 is looked up like any other here; rules that must leave
    // the generic item out ask `generico()` first.
    std::optional<LinhaProdutoOs> produtoDoItem() const {
        const db::Field* f = acha("PRODUTO");
        if (!f || f->isNull() || f->asInteger() <= 0) {
            return std::nullopt;
        }
        return produtoPorCodigo(f->asInteger());
    }

    // Does nothing when the row is already being inserted or edited, so a pending insert stays an
    // insert.
    void edita() const {
        if (item().state() == EstadoItemOs::Browse) {
            item().edit();
        }
    }

    // A stored item being changed while the order no longer lets its items change.
    bool itemTravado() const {
        // The update status matters because a row added in this session and then reopened is also
        // in the Edit state, yet it has not been stored and stays free to change.
        return !janela.permite_alterar_itens() && item().state() == EstadoItemOs::Edit &&
               item().updateStatus() != db::UpdateStatus::Inserted;
    }
    // Cancelling drops every pending change of the row, not just the cell typed. The Abort then
    // unwinds the calling rule, so none of its later writes touch the row.
    [[noreturn]] void recusaEdicao(const QString& mensagem) const {
        mostra_mensagem(mensagem);
        item().cancel();
        throw Abort();
    }
    // Typed rules call this before looking anything up or writing, so a refused change leaves the
    // stored item as it was. `oque` carries its own article, as in "o Produto", because it is
    // placed straight into the sentence.
    void exigeAlteravel(const QString& oque) const {
        if (!itemTravado()) {
            return;
        }
        QString m = QStringLiteral("Não é Mais Permitido Alterar ") + oque +
                    QStringLiteral(" na Ordem de Serviço.");
        if (!oficina()) {
            m += QStringLiteral(" Somente é Permitido Cancelar o Item,\r") + kCanceleOs;
        }
        recusaEdicao(m);
    }
    // The same lock test with a wording of its own, shared by the commission and the employee
    // cells.
    void exigeComissaoAlteravel() const {
        if (itemTravado()) {
            recusaEdicao(QStringLiteral(
                "Não é Mais Permitido Alterar o % de Comissão na Ordem de Serviço."));
        }
    }

    // With PRODUTO emptied, the row counts as having no product when it is posted: a new row is
    // then removed after the post, while one being edited is refused.
    void limpaProduto() const {
        for (const char* c : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "REFERENCIA_PRODUTO",
                              "UNIDADE_PRODUTO"}) {
            poe(c, db::Value());
        }
        for (const char* c : {"QUANTIDADE", "VALOR_ORIGINAL", "VALOR"}) {
            poe(c, db::Value(0.0));
        }
    }

    // Hands the decision to the sales stock routine, with the figures as the product query just
    // read them.
    bool estoqueAceita(const LinhaProdutoOs& p, double quantidade) const {
        return verifica_estoque_produto_venda(textoOs(p, "DESCRICAO"),
                                              textoOs(p, "CONTROLA_ESTOQUE"), QStringLiteral("1"),
                                              realOs(p, "ESTOQUE"), realOs(p, "ESTOQUE_EMPENHADO"),
                                              realOs(p, "ESTOQUE_MINIMO"), quantidade);
    }

    // Every way of entering a product ends here; false: refused by the stock, the row emptied.
    bool colocaProduto(const LinhaProdutoOs& p, const QString& barra, bool conversao) const {
        // The stock is asked before anything is written, so a refused product never leaves half of
        // its data in the row.
        if (!estoqueAceita(p, numero("QUANTIDADE"))) {
            limpaProduto();
            return false;
        }
        poe("PRODUTO", valorOs(p, "CADASTRO"));
        // No barcode is stored as null, not as empty text.
        poe("CODIGO_BARRA", barra.isEmpty() ? db::Value() : db::Value(barra));
        poe("DESCRICAO_PRODUTO", valorOs(p, "DESCRICAO"));
        poe("REFERENCIA_PRODUTO", valorOs(p, "REFERENCIA"));
        poe("UNIDADE_PRODUTO", valorOs(p, "UNIDADE"));
        // Above 0 only for a barcode row that carries its own unit. A factor of 1 changes no
        // quantity, so it opens no dialog.
        const double fator = realOs(p, "UNIDADE_CONVERSAO");
        if (conversao && fator > 0 && fator != 1) {
            converteUnidade(p, fator);
        } else if (!(numero("QUANTIDADE") > 0)) {
            // A quantity typed before the product is kept; 1 is the default only when there is
            // none.
            poe("QUANTIDADE", db::Value(1.0));
        }
        // The order's header says whether the promotion price applies; the product supplies both
        // prices and the promotion's dates.
        const double preco = calcula_preco_venda_produto(
            textoOs(p, "CADASTRO").toInt(), texto("CODIGO_BARRA"), texto("DESCRICAO_PRODUTO"), 0,
            realOs(p, "PRECO_VENDA"), realOs(p, "PRECO_PROMOCAO"),
            dataOs(p, "DATA_INICIAL_PRECO_PROMOCAO"), dataOs(p, "DATA_FINAL_PRECO_PROMOCAO"),
            cabecalho("UTILIZAR_PRECO_PROMOCAO"));
        // The list price goes into both columns, and the total routine then rewrites VALOR from
        // the list price and the row's discount. A product of 50,00 in a row that started with 10%
        // from the customer ends with 50,00 as original and 45,00 as value.
        poe("VALOR_ORIGINAL", db::Value(arredonda_valor(preco, 2)));
        poe("VALOR", db::Value(arredonda_valor(preco, 2)));
        ItensOrdemServico::calcula_total_item_ordem_servico(item());
        // Comes last because the search needs the new PRODUTO and the question quotes the barcode
        // and description written above.
        verificaProdutoRepetido();
        return true;
    }

    // A packaging barcode: how many of the item's unit the packages typed make.
    void converteUnidade(const LinhaProdutoOs& p, double fator) const {
        // The dialog takes its input from these shared variables and answers through
        // `quantidade_item` and `confirmado`. `confirmado` is cleared first so that a yes left by
        // an earlier dialog is not taken for this one.
        valor_servico = numero("VALOR");
        unidade_medida_produto = texto("UNIDADE_PRODUTO");
        unidade_medida_conversao = textoOs(p, "UNIDADE_MEDIDA_CONVERSAO");
        fator_conversao_unidade = fator;
        confirmado = false;
        {
            // The inner block destroys the dialog before the shared title is set back to this
            // window's.
            Tfrmmov_calcula_unidade_conversao_produto dialogo(janela.janela());
            dialogo.exec();
        }
        titulo_tela_atual = janela.janela()->windowTitle();
        // Without confirmation the quantity stays as it was before the dialog.
        if (confirmado) {
            poe("QUANTIDADE", db::Value(arredonda_valor(quantidade_item, 3)));
        }
    }

    void verificaProdutoRepetido() const {
        // A row without a product has nothing to compare.
        const int produto = static_cast<int>(numero("PRODUTO"));
        if (produto <= 0) {
            return;
        }
        db::ClientDataSet copia;
        // The search runs on a cloned cursor with its own index, so the grid's current row and its
        // pending edit do not move.
        copia.cloneCursor(item());
        copia.setIndexFieldNames("PRODUTO");
        // A match with the same SEQ is the row being entered and not a repetition. Cancelled items
        // are searched too, since the comparison looks at PRODUTO alone.
        if (!copia.locate("PRODUTO", {db::Value(produto)}) ||
            copia.fieldByName("SEQ").asInteger() == campo("SEQ").asInteger()) {
            return;
        }
        if (mostra_confirmacao(QStringLiteral("O Produto ( ") + texto("CODIGO_BARRA") +
                               QStringLiteral(" ) ") + texto("DESCRICAO_PRODUTO") +
                               QStringLiteral(" Já se Encontra Lançado na Ordem de Serviço.\r\r"
                                              "Desejas Incluir o Produto Mesmo Assim ?"))) {
            return;
        }
        // A "no" empties the product just written, which turns the row back into an entry without
        // a product.
        for (const char* c : {"PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "REFERENCIA_PRODUTO",
                              "UNIDADE_PRODUTO"}) {
            poe(c, db::Value());
        }
        for (const char* c : {"QUANTIDADE", "VALOR_ORIGINAL", "TOTAL"}) {
            poe(c, db::Value(0.0));
        }
        if (!oficina()) {
            poe("VALOR", db::Value(0.0));
        }
    }

    // Technical assistance's generic item: no lookup, no stock, no price.
    bool itemGenerico(const QString& t, bool referencia) const {
        // Only the text "1" counts, after trimming; "01" goes through the normal lookup. In the
        // workshop "1" is an ordinary product code.
        if (oficina() || t.trimmed() != QLatin1String("1")) {
            return false;
        }
        poe("PRODUTO", db::Value(1));
        poe("CODIGO_BARRA", db::Value(QStringLiteral("1")));
        // The reference is filled when that was the column typed in, and otherwise left null.
        poe("REFERENCIA_PRODUTO", referencia ? db::Value(QStringLiteral("1")) : db::Value());
        // The description is left empty on purpose: the grid stops on that column for this item,
        // and posting refuses a blank one.
        poe("DESCRICAO_PRODUTO", db::Value());
        poe("UNIDADE_PRODUTO", db::Value(QStringLiteral("PC")));
        poe("QUANTIDADE", db::Value(1.0));
        for (const char* c : {"VALOR_ORIGINAL", "VALOR", "PERCENTUAL_DESCONTO", "TOTAL"}) {
            poe(c, db::Value(0.0));
        }
        return true;
    }
    // Recognises the item by its product number, so it also holds for a stored row read back
    // later.
    bool generico() const { return !oficina() && static_cast<int>(numero("PRODUTO")) == 1; }

    // The text tried as a product code; the barcode then is the product's first one.
    bool porCodigo(const QString& t, bool barraDoProduto) const {
        // False covers text that is no number, a code that is not registered and a refusal by the
        // stock. Callers need not tell them apart, as they empty the product in each case.
        const std::optional<int> codigo = codigoCelulaOs(t);
        if (!codigo) {
            return false;
        }
        const auto p = produtoPorCodigo(*codigo);
        if (!p) {
            return false;
        }
        return colocaProduto(
            *p, barraDoProduto ? textoOs(*p, "CODIGO_BARRA") : QString::number(*codigo), false);
    }

    void produtoDigitado(const QString& t) const {
        exigeAlteravel(QStringLiteral("o Produto"));
        if (itemGenerico(t, false)) {
            return;
        }
        // The code typed is also stored as the row's barcode, here and in no other entry column.
        const std::optional<int> codigo = codigoCelulaOs(t);
        const auto p = codigo ? produtoPorCodigo(*codigo) : std::nullopt;
        if (!p || !colocaProduto(*p, QString::number(*codigo), false)) {
            limpaProduto();
            return;
        }
        // A newly chosen product starts its hours again from zero; the failed paths above return
        // before this.
        poe("HORAS", db::Value(QStringLiteral("00:00")));
    }

    void barraDigitada(const QString& t) const {
        exigeAlteravel(QStringLiteral("o Produto"));
        if (itemGenerico(t, false)) {
            return;
        }
        // The company's barcode type decides how the text is searched. For a type other than these
        // three the rule writes nothing.
        const QString tipo = empresaOs("TIPO_CODIGO_BARRAS");
        if (tipo == QLatin1String("Simples")) {
            // The barcode search uses the text filled up for 13 positions, while the fallback
            // receives it as typed, so a short product code can still be found.
            const QString barra = completa_zeros_esquerda(t.trimmed(), 13);
            const auto p = produtoPorBarra(barra);
            // The condition tests two different things: with a barcode found, whether the product
            // was refused; with none found, whether the text also failed as a product code. A
            // product refused by the stock is therefore not tried again as a code.
            if (p ? !colocaProduto(*p, barra, true) : !porCodigo(t, true)) {
                limpaProduto();
            }
        } else if (tipo == QLatin1String("Grade")) {
            // Searched exactly as typed apart from trimming, with no second attempt as a product
            // code.
            const auto p = produtoPorBarra(t.trimmed());
            if (!p || !colocaProduto(*p, t.trimmed(), true)) {
                limpaProduto();
            }
        } else if (tipo == QStringLiteral("Nº Série")) {
            // Serial numbers are compared in capitals, and one that is not found may still be a
            // product code.
            const QString barra = t.trimmed().toUpper();
            const auto p = produtoPorBarra(barra);
            if (p ? !colocaProduto(*p, barra, true) : !porCodigo(t, true)) {
                limpaProduto();
            }
        }
    }

    void referenciaDigitada(const QString& t) const {
        exigeAlteravel(QStringLiteral("o Produto"));
        if (itemGenerico(t, true)) {
            return;
        }
        const QString referencia = t.trimmed().toUpper();
        // An empty reference is not searched, since it could match products that have none. The
        // text then goes on to the code attempt, where an empty cell reads as code 0.
        const auto p = referencia.isEmpty() ? std::nullopt : produtoPorReferencia(referencia);
        // A reference that was found ends the search here, even when the stock refused the
        // product.
        if (p) {
            if (colocaProduto(*p, textoOs(*p, "CODIGO_BARRA"), false)) {
                poe("REFERENCIA_PRODUTO", db::Value(referencia));
            }
            return;
        }
        if (!porCodigo(t, true)) {
            limpaProduto();
        }
    }

    void descricaoDigitada(const QString& t) const {
        exigeAlteravel(QStringLiteral("a Descrição do Produto"));
        poe("DESCRICAO_PRODUTO", db::Value(t.toUpper()));
    }

    void unidadeDigitada(const QString& t) const {
        exigeAlteravel(QStringLiteral("a Unidade do Produto"));
        const QString unidade = t.trimmed().toUpper();
        bloqueiaConsulta();
        db::Statement st(janela.banco(),
                         "SELECT CADASTRO FROM CAD_UNIDADE_MEDIDA_PRODUTO WHERE EMPRESA = :EMPRESA "
                         "AND CADASTRO = :CADASTRO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = unidade;
        st.execute();
        // An empty cell is never accepted as a unit. An unknown unit leaves the column null, and
        // posting then asks for one.
        const bool existe = !unidade.isEmpty() && st.next();
        st.close();
        poe("UNIDADE_PRODUTO", existe ? db::Value(unidade) : db::Value());
    }

    void quantidadeDigitada(const QString& t) const {
        exigeAlteravel(QStringLiteral("a Quantidade do Produto"));
        const std::optional<double> q = numeroCelulaOs(t);
        // The lines below read `*q` without testing it again, so they depend on the message called
        // with `true` not returning. The price, discount and commission rules depend on it in the
        // same way.
        if (!q || !(*q > 0)) {
            mostra_mensagem(QStringLiteral("Quantidade do Produto Inválido. Verifique..."), true);
        }
        const auto p = produtoDoItem();
        // Without a registered product there is neither a unit rule nor a stock to check, so the
        // quantity is only rounded to three places.
        if (!p) {
            poe("QUANTIDADE", db::Value(arredonda_valor(*q, 3)));
        } else if (textoOs(*p, "PERMITE_QUANTIDADE_FRACIONARIA") != QLatin1String("2") &&
                   fracionadoOs(*q)) {
            mostra_mensagem(
                QStringLiteral("A Unidade de Venda do Produto ") + textoOs(*p, "DESCRICAO") +
                QStringLiteral(
                    "\rNão permite Efetuar uma Venda com Quantidade Fracionária. Verifique..."));
            // The refused quantity becomes 0 instead of going back to the previous one, and
            // posting then insists on a new quantity. The stock refusal below ends the same way.
            poe("QUANTIDADE", db::Value(0.0));
        } else {
            const double quantidade = arredonda_valor(*q, 3);
            poe("QUANTIDADE", db::Value(estoqueAceita(*p, quantidade) ? quantidade : 0.0));
        }
        ItensOrdemServico::calcula_total_item_ordem_servico(item());
    }

    // Both limits are shown whichever one was crossed. The price rule asks for six decimals and
    // the discount rule for two.
    QString perguntaLimite(const LinhaProdutoOs& p, bool abaixo, const QString& mascara) const {
        return QStringLiteral("O Valor Digitado do Produto ") + textoOs(p, "DESCRICAO") +
               (abaixo ? QStringLiteral(" se encontra abaixo do Preço Mínimo Permitido.")
                       : QStringLiteral(" se encontra acima do Preço Máximo Permitido.")) +
               QStringLiteral("\r\rPreço Mínimo Permitido  ==> ") +
               ui::formataNumero(realOs(p, "PRECO_VENDA_MINIMO"), mascara) +
               QStringLiteral("\rPreço Máximo Permitido ==> ") +
               ui::formataNumero(realOs(p, "PRECO_VENDA_MAXIMO"), mascara) +
               QStringLiteral("\r\rDesejas continuar mesmo assim ?");
    }

    // The shared title is set back to this window's whether or not the password was accepted.
    bool senhaPrevencao() const {
        const bool ok = confirma_senha_prevencao();
        titulo_tela_atual = janela.janela()->windowTitle();
        return ok;
    }

    void precoDigitado(const QString& t) const {
        exigeAlteravel(QStringLiteral("o Valor do Produto"));
        const std::optional<double> v = numeroCelulaOs(t);
        // Zero is refused here, so an item cannot be given away by typing its price; the generic
        // item simply stays at the 0 it starts with.
        if (!v || !(*v > 0)) {
            mostra_mensagem(QStringLiteral("Preço de Venda do Produto Inválido. Verifique..."),
                            true);
        }
        const auto p = generico() ? std::nullopt : produtoDoItem();
        if (!p) {
            // No registered product to price from: the price typed is the list price itself.
            poe("VALOR_ORIGINAL", db::Value(arredonda_valor(*v, 2)));
            poe("VALOR", db::Value(arredonda_valor(*v, 2)));
            // With the discount at 0 the total routine, which always derives VALOR from the list
            // price, returns exactly the price typed.
            poe("PERCENTUAL_DESCONTO", db::Value(0.0));
            ItensOrdemServico::calcula_total_item_ordem_servico(item());
            return;
        }
        const double original = numero("VALOR_ORIGINAL");
        // A typed price is kept as a discount on the list price, so it may equal that price but
        // not exceed it. Both sides are compared in cents, so smaller differences do not matter.
        if (arredonda_valor(*v, 2) > arredonda_valor(original, 2)) {
            mostra_mensagem(
                QStringLiteral(
                    "O Valor do item não pode ser maior do que o Valor Original. Verifique..."),
                true);
        }
        // Four decimals let the total routine get back to the price typed. With a list price of
        // 3000,00 and 2000,00 typed, 33,3333% gives 2000,00 again, while 33,33% would give
        // 2000,10. The test on `original` keeps the division away from zero.
        const double percentual =
            original > 0 ? arredonda_valor(100.0 - *v / original * 100.0, 4) : 0.0;
        const double conferido = arredonda_valor(
            percentual > 0 ? original - original * percentual / 100.0 : original, 3);
        bool aceito = true;
        const double minimo = realOs(*p, "PRECO_VENDA_MINIMO");
        // A minimum of 0 means the product has none. The price tested is the one worked back from
        // the percentage, not the text typed.
        if (minimo > 0 && minimo > conferido) {
            aceito = mostra_confirmacao(perguntaLimite(*p, true, QStringLiteral(",0.000000")));
            // With this option at "2" the user's yes is not enough and the password has to be
            // accepted as well.
            if (aceito && empresaOs("UTILIZA_SENHA_PRECO_MINIMO") == QLatin1String("2")) {
                aceito = senhaPrevencao();
            }
        }
        // When the price is not accepted, value and discount keep what they had, and the
        // recalculation below works from those.
        if (aceito) {
            poe("VALOR", db::Value(arredonda_valor(conferido, 6)));
            poe("PERCENTUAL_DESCONTO", db::Value(percentual));
        }
        ItensOrdemServico::calcula_total_item_ordem_servico(item());
    }

    void descontoDigitado(const QString& t) const {
        exigeAlteravel(QStringLiteral("o % Desconto do Produto"));
        const std::optional<double> d = numeroCelulaOs(t);
        if (!d) {
            mostra_mensagem(
                QStringLiteral("Percentual de Desconto do Produto Inválido. Verifique..."), true);
        }
        // The refusal concerns a discount above 0; typing 0 to take a discount away still goes
        // through.
        if (empresaOs("USA_DESCONTO_PRECO_A_VISTA") == QLatin1String("1") &&
            cabecalho("UTILIZAR_PRECO_PROMOCAO") == QLatin1String("2") && *d > 0) {
            mostra_mensagem(QStringLiteral("Não é Permitido Efetuar Desconto nos Produtos com "
                                           "Preço a Vista / Promoção. Verifique..."),
                            true);
        }
        // The limit itself is allowed: with 10,00 configured, 10,00 passes and 10,01 asks for the
        // password. A limit of 0 is ignored even when the option is on.
        const double limite = numeroEmpresaOs("PERCENTUAL_LIMITE_DESCONTO");
        if (empresaOs("UTILIZA_LIMITE_DESCONTO_VENDA") == QLatin1String("2") && limite > 0 &&
            arredonda_valor(limite, 2) < arredonda_valor(*d, 2)) {
            // This message is called without `true`, so the code goes on to the password. A
            // refused password aborts before anything is written.
            mostra_mensagem(
                QStringLiteral("Percentual de Desconto Máximo na Venda Atingido. Verifique com o "
                               "Administrador do Sistema..."));
            if (!senhaPrevencao()) {
                throw Abort();
            }
        }
        const auto p = generico() ? std::nullopt : produtoDoItem();
        bool aceito = true;
        if (p) {
            // The workshop checks the list price less the percent; technical assistance the row's
            // price.
            const double base = oficina() ? numero("VALOR_ORIGINAL") : numero("VALOR");
            // For a list price of 80,00 and 15% in the workshop, the price checked against the
            // limits is 68,00.
            const double preco = arredonda_valor(*d > 0 ? base - base * *d / 100.0 : base, 2);
            const double minimo = realOs(*p, "PRECO_VENDA_MINIMO");
            const double maximo = realOs(*p, "PRECO_VENDA_MAXIMO");
            // Either limit applies only when it is above 0. Crossing one asks for confirmation; a
            // "no" leaves the earlier percentage in place.
            if (minimo > 0 && preco < minimo) {
                aceito = mostra_confirmacao(perguntaLimite(*p, true, QStringLiteral(",0.00")));
            } else if (maximo > 0 && preco > maximo) {
                aceito = mostra_confirmacao(perguntaLimite(*p, false, QStringLiteral(",0.00")));
            }
        }
        if (aceito) {
            poe("PERCENTUAL_DESCONTO", db::Value(arredonda_valor(*d, 2)));
        }
        ItensOrdemServico::calcula_total_item_ordem_servico(item());
    }

    void comissaoDigitada(const QString& t) const {
        exigeComissaoAlteravel();
        const std::optional<double> c = numeroCelulaOs(t);
        if (!c) {
            mostra_mensagem(QStringLiteral("Percentual da Comissão Inválido. Verifique..."), true);
        }
        // No range is checked here; the value is only rounded to two places.
        poe("PERCENTUAL_COMISSAO", db::Value(arredonda_valor(*c, 2)));
    }

    void funcionarioDigitado(const QString& t) const {
        exigeComissaoAlteravel();
        // The employee lookup lives with the employee routines; this rule adds the lock test in
        // front of it.
        funcionario_item_digitado(janela, t);
    }

    void canceladoDigitado(const QString& t) const {
        // This rule does not call `exigeAlteravel`, because cancelling is the one change technical
        // assistance leaves open on a stored item. In the workshop the printed DAV closes it.
        if (oficina() && davImpresso()) {
            recusaEdicao(
                QStringLiteral("Não é Mais Permitido Alterar o Produto na Ordem de Serviço."));
        }
        // "s", "S", "sim" and "SIM" cancel the item; any other text, an empty cell included,
        // stores "Não".
        const QString s = t.trimmed().toUpper();
        poe("ITEM_CANCELADO", db::Value(s == QLatin1String("S") || s == QLatin1String("SIM")
                                            ? QStringLiteral("Sim")
                                            : QStringLiteral("Não")));
        // Sets the total to 0 for a cancelled item and brings it back when the cancelling is
        // undone.
        ItensOrdemServico::calcula_total_item_ordem_servico(item());
    }

    // F4 or the entry column's lookup.
    void consultaProduto() const {
        if (!janela.edicao_habilitada() || !item().active()) {
            return;
        }
        // In the workshop the stored product is asked of the database first, so the lookup does
        // not even open for an item that already has one.
        if (oficina() && produtoGravado()) {
            recusaEdicao(
                QStringLiteral("Não é Mais Permitido Alterar o Produto na Ordem de Serviço."));
        }
        // The lookup shares these variables: the current description goes in, and the chosen code
        // and text come back. Setting the code to 0 first lets a lookup closed without a choice be
        // told from a real one.
        texto_retorno = texto("DESCRICAO_PRODUTO");
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreTela(QStringLiteral("frmcons_produto"), janela.janela());
        titulo_tela_atual = janela.janela()->windowTitle();
        if (codigo_retorno <= 0) {
            return;
        }
        // An empty grid has no row to edit, so one is added first. With rows present, the choice
        // goes into the current one.
        if (item().isEmpty() && item().state() == EstadoItemOs::Browse) {
            item().append();
        }
        edita();
        // Copied at once, because the shared variables can be written again by another window
        // before the product is in place.
        const int codigo = codigo_retorno;
        const QString devolvido = texto_retorno;
        // For this type the text returned is searched as a barcode, since the barcode row carries
        // its own unit and price; the other types use the product code.
        if (empresaOs("TIPO_CODIGO_BARRAS") == QLatin1String("Grade")) {
            const auto p = produtoPorBarra(devolvido);
            if (!p || !colocaProduto(*p, devolvido, true)) {
                limpaProduto();
            }
            return;
        }
        const auto p = produtoPorCodigo(codigo);
        if (!p) {
            limpaProduto();
            return;
        }
        // The workshop stores the text the lookup returned as the barcode, technical assistance
        // the product's first barcode.
        colocaProduto(*p, oficina() ? devolvido : textoOs(*p, "CODIGO_BARRA"), false);
    }

    // The row is stored with a product: its product is no longer chosen again.
    bool produtoGravado() const {
        // A row still being inserted cannot be in the table, so the query is spared.
        if (item().state() == EstadoItemOs::Insert || item().isEmpty()) {
            return false;
        }
        bloqueiaConsulta();
        db::Statement st(janela.banco(),
                         " SELECT I.PRODUTO             FROM MOV_IT_ORDEM_SERVICO I "
                         " WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO AND I.SEQ = :SEQ");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = campo("NUMERO").value();
        st.param("SEQ") = campo("SEQ").value();
        st.execute();
        // A stored row whose product is null or 0 does not count, and its product may still be
        // chosen.
        const bool gravado = st.next() && !st.field(0).isNull() && st.field(0).asInteger() > 0;
        st.close();
        return gravado;
    }

    void cadastroProduto() const {
        // The shared selection is cleared before the product register opens, so it does not start
        // from one left by another screen.
        produto_selecionado = 0;
        importacao_em_andamento = false;
        abreTela(QStringLiteral("frmcad_produto"), janela.janela());
        depoisDoCadastro();
    }
    void cadastroPessoa() const {
        limpa_selecao_pessoa();
        abreTela(QStringLiteral("frmcad_pessoa"), janela.janela());
        depoisDoCadastro();
    }
    void depoisDoCadastro() const {
        // Title and screen privileges are shared by the whole application, so both are set for
        // this window again after a register screen closes. The workshop also takes the order's
        // lock again.
        titulo_tela_atual = janela.janela()->windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(janela.banco(), janela.tela_privilegio());
        if (oficina()) {
            janela.bloqueia_ordem_servico();
        }
    }

    // Dataset events.
    void antesIncluir() const {
        // An order not being edited stops the insert without a message; a printed one in the
        // workshop explains why.
        if (!janela.edicao_habilitada()) {
            throw Abort();
        }
        if (oficina() && davImpresso()) {
            mostra_mensagem(
                QStringLiteral(
                    "A Ordem de Serviço já foi Impressa. Impossível alterar a mesma. Verifique..."),
                true);
        }
    }

    void novaLinha(db::ClientDataSet& l) const {
        l.fieldByName("EMPRESA").setValue(empresa_atual);
        // An order whose header has no number yet uses the shared document number. NUMERO has to
        // be set here because the sequence query that follows filters by it.
        const int numero = janela.cdsordem_servico().fieldByName("NUMERO").asInteger();
        l.fieldByName("NUMERO").setValue(numero > 0 ? numero : numero_documento);
        const double cliente =
            janela.cdsordem_servico().findField("PERCENTUAL_DESCONTO_CLIENTE")
                ? janela.cdsordem_servico().fieldByName("PERCENTUAL_DESCONTO_CLIENTE").asFloat()
                : 0.0;
        // The customer's discount is only the starting value of a new row, and only with the
        // option at "2"; it can still be typed over.
        poe("PERCENTUAL_DESCONTO",
            db::Value(empresaOs("USA_DESCONTO_CLIENTE_VENDA") == QLatin1String("2") && cliente > 0
                          ? arredonda_valor(cliente, 2)
                          : 0.0));
        const QDateTime agora = relogio();
        poe("DATA_INCLUSAO", db::Value(agora.date()));
        poe("HORA_INCLUSAO", db::Value(agora.time().toString(QStringLiteral("hh:mm:ss"))));
        // Has to be set before any total is worked out, as the total routine treats everything
        // other than "Não" as cancelled.
        poe("ITEM_CANCELADO", db::Value(QStringLiteral("Não")));
        // Marks items added to an order that already had stored ones.
        if (oficina() && janela.possui_itens_gravados()) {
            poe("NOVO_REGISTRO", db::Value(QStringLiteral("Sim")));
        }
    }

    // Stored cancelled items keep their numbers: the stored maximum counts as well as the list's.
    int proximaSequencia() const {
        db::Statement st(
            janela.banco(),
            " SELECT MAX(SEQ) SEQ        FROM MOV_IT_ORDEM_SERVICO  WHERE EMPRESA = :EMPRESA     "
            "AND NUMERO = :NUMERO    ");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = campo("NUMERO").value();
        st.execute();
        const int gravada = st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
        st.close();
        // The grid answers with its next number, so 1 is taken off to compare maximums. With 7
        // stored and 6 as the grid's next, the larger of 7 and 5 wins and the new item gets 8; an
        // order without items starts at 1.
        const int lista = teclas ? teclas->proximaSequencia() - 1 : 0;
        const int maior = std::max(gravada, lista);
        return maior < 1 ? 1 : maior + 1;
    }

    void antesGravar() const {
        // Cleared at the start so that a mark left by an earlier post that failed midway does not
        // delete this row.
        removeAposGravarRef() = false;
        // Technical assistance codes the printer's tax from the row as it stands.
        if (!oficina()) {
            poe("TOTALIZADOR_PARCIAL",
                db::Value(monta_codigo_aliquota_ecf(texto("TIPO"), texto("TRIBUTO_ICMS"),
                                                    numero("ALIQUOTA_ICMS"))));
        }
        const auto p = generico() ? std::nullopt : produtoDoItem();
        // A row being edited is refused, and its changes are dropped. A new row is let through
        // with filler values and marked, so that leaving a blank line in the grid raises no
        // message.
        if (!p && !generico()) {
            if (item().state() == EstadoItemOs::Edit) {
                recusaEdicao(QStringLiteral("Produto não Informado ou Inválido. Verifique..."));
            }
            poe("PRODUTO", db::Value());
            poe("QUANTIDADE", db::Value(0.0));
            for (const char* c : {"DESCRICAO_PRODUTO", "REFERENCIA_PRODUTO", "UNIDADE_PRODUTO"}) {
                poe(c, db::Value(QStringLiteral(" ")));
            }
            removeAposGravarRef() = true;
            return;
        }
        // The workshop takes the tax code from the product just read, not from the row, whose tax
        // columns are refreshed only further down.
        if (p && oficina()) {
            poe("TOTALIZADOR_PARCIAL", db::Value(monta_codigo_aliquota_ecf(
                                           textoOs(*p, "TIPO"), textoOs(*p, "TRIBUTO_ICMS"),
                                           realOs(*p, "ALIQUOTA_ICMS"))));
        }
        if (texto("DESCRICAO_PRODUTO").trimmed().isEmpty()) {
            mostra_mensagem(
                QStringLiteral("Descrição do Produto não Informado ou Inválido. Verifique..."),
                true);
        }
        if (texto("UNIDADE_PRODUTO").trimmed().isEmpty()) {
            mostra_mensagem(
                QStringLiteral("Unidade do Produto não Informado ou Inválido. Verifique..."), true);
        }
        if (!(numero("QUANTIDADE") > 0)) {
            mostra_mensagem(
                QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."),
                true);
        }
        // The generic item may go unpriced, and so may an item being cancelled: cancelling is the
        // way out of a stored item that has no price.
        if (!(numero("VALOR") > 0) && !generico() && texto("ITEM_CANCELADO") != QStringLiteral("Sim")) {
            mostra_mensagem(
                QStringLiteral("Preço do Produto não Informado ou Inválido. Verifique..."), true);
        }
        // Worked out again before the split below, so that the total stored follows from the list
        // price, discount and quantity as they now stand.
        ItensOrdemServico::calcula_total_item_ordem_servico(item());
        if (p) {
            // Cost and tax data are copied into the item at each post, so the item keeps the
            // values of its last post if the product changes later. The generic item has no
            // product to copy from.
            poe("PRECO_CUSTO", db::Value(arredonda_valor(realOs(*p, "PRECO_CUSTO"), 3)));
            poe("CUSTO_MEDIO", db::Value(arredonda_valor(realOs(*p, "CUSTO_MEDIO"), 3)));
            poe("TIPO", valorOs(*p, "TIPO"));
            poe("TRIBUTO_ICMS", valorOs(*p, "TRIBUTO_ICMS"));
            poe("PIS_COFINS", valorOs(*p, "PIS_COFINS"));
            poe("ALIQUOTA_ICMS", db::Value(arredonda_valor(realOs(*p, "ALIQUOTA_ICMS"), 2)));
            poe("TIPO_INDICADOR_CALCULO", valorOs(*p, "TIPO_INDICADOR_CALCULO"));
            poe("TIPO_MERCADORIA_MANUFATURADA", valorOs(*p, "TIPO_MERCADORIA_MANUFATURADA"));
        }
        const double total = numero("TOTAL");
        // Read after the copy above, so the product's current TIPO decides. The whole total goes
        // to one side and 0 to the other, which lets the two grid sums add up without counting an
        // item twice.
        const bool servico = texto("TIPO") == kServicoOs;
        poe("TOTAL_SERVICO", db::Value(servico ? total : 0.0));
        poe("TOTAL_PRODUTO", db::Value(servico ? 0.0 : total));
        if (texto("ITEM_CANCELADO") == QLatin1String("Sim")) {
            // The date and time are written at each post of a cancelled row, so editing such a row
            // again moves them.
            const QDateTime agora = relogio();
            poe("DATA_CANCELAMENTO", db::Value(agora.date()));
            poe("HORA_CANCELAMENTO", db::Value(agora.time().toString(QStringLiteral("hh:mm:ss"))));
            if (oficina() && janela.possui_itens_gravados()) {
                poe("REGISTRO_EXCLUIDO", db::Value(QStringLiteral("Sim")));
            }
        }
        // Taken for both kinds of order, after the checks above, so a refused row does not ask for
        // the lock. The early exit for a blank new row does not reach it.
        janela.bloqueia_ordem_servico();
    }
    // Lets the const rules change the flag. The cast is valid because the rules object is created
    // with `new` as a non-const object.
    bool& removeAposGravarRef() const { return const_cast<RegrasItensOs*>(this)->removeAposGravar; }

    void aposGravar(db::ClientDataSet& l) const {
        if (removeAposGravar) {
            // Cleared before the delete, so an error raised by it does not leave the mark
            // standing.
            removeAposGravarRef() = false;
            l.deleteRecord();
        }
    }

    // Delete: items are cancelled, never deleted.
    void deleteSolto() const {
        // A row still being inserted is left alone, and nothing is shown.
        if (!item().active() || item().state() == EstadoItemOs::Insert) {
            return;
        }
        mostra_mensagem(
            QStringLiteral(
                "Não é Mais Permitido Excluir um Item na Ordem de Serviço. Somente é Permitido "
                "Cancelar o Item,\r") +
            kCanceleOs);
        // Edits pending in the row are dropped, then the table gets the focus back from the
        // message.
        item().cancel();
        tabela->setFocus();
    }

    bool tecla(int k, Qt::KeyboardModifiers mods,
               const std::function<bool(int, Qt::KeyboardModifiers)>& familia) const {
        // True means the key has been dealt with here; false leaves it to the grid.
        const int coluna = tabela->currentIndex().column();
        if (k == Qt::Key_Delete && mods == Qt::NoModifier) {
            return true;  // its release answers
        }
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier &&
            coluna == kOsQuantidade) {
            // Limited to the last row, so Enter on a quantity further up keeps its normal step
            // even in an incomplete row.
            const bool ultima = tabela->currentIndex().row() == tabela->model()->rowCount() - 1;
            if (ultima && !(numero("PRODUTO") > 0) &&
                texto("DESCRICAO_PRODUTO").trimmed().isEmpty()) {
                // End of item entry: on to the order's freight.
                if (item().state() == EstadoItemOs::Insert) {
                    // The blank row is cancelled before leaving, so it is not posted on the way
                    // out.
                    item().cancel();
                }
                janela.mostra_financeiro();
                return true;
            }
        }
        // Moves the cursor first and then lets the grid take its own step from there. From the
        // discount at 5 it goes to the list price at 4, and the grid's step leads on to the
        // quantity at 3.
        if (k == Qt::Key_Left && mods == Qt::NoModifier) {
            int destino = -1;
            if (coluna == kOsQuantidade) {
                destino = kOsEntrada;
            } else if (coluna == kOsDesconto) {
                destino = kOsValorOriginal;
            } else if (coluna == (oficina() ? kOsFuncionario : kOsCanceladoAssistencia)) {
                destino = kOsValor;
            } else if (oficina() && coluna == kOsComissao) {
                destino = kOsFuncionario;
            }
            if (destino >= 0) {
                teclas->vaiParaColuna(destino);
            }
            return false;  // then the grid's own step left
        }
        // Keys not answered above go to the handler that was installed before this one, if there
        // was one.
        return familia && familia(k, mods);
    }
};

}  // namespace itens_os_detalhe

// Keeps the rules and their includes out of the header; the rules' constructor is inherited as it
// is.
struct ItensOrdemServico::Impl : itens_os_detalhe::RegrasItensOs {
    using RegrasItensOs::RegrasItensOs;
};

// The functions installed by `grade`, `liga` and `ligaGrade` hold the bare pointer to this Impl,
// so this object must live as long as the grid and dataset that call them.
ItensOrdemServico::ItensOrdemServico(BaixaOrdemServico& janela) : d_(new Impl(janela)) {}
// Defined here because destroying `d_` needs the complete Impl type.
ItensOrdemServico::~ItensOrdemServico() = default;

forms::DeclaracaoGradeMovimento ItensOrdemServico::grade() const {
    using namespace itens_os_detalhe;
    Impl* d = d_.get();
    const bool oficina = d->oficina();
    // The first column depends on the company: purchase by reference wins over the barcode type,
    // and without either the product code is typed. The field chosen also decides which entry rule
    // answers.
    std::string entrada = "PRODUTO";
    QString titulo = QStringLiteral("Produto");
    const QString tipo = empresaOs("TIPO_CODIGO_BARRAS");
    if (empresaOs("USA_REFERENCIA_COMPRA_VENDA") == QLatin1String("2")) {
        entrada = "REFERENCIA_PRODUTO";
        titulo = QStringLiteral("Referência");
    } else if (tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
        entrada = "CODIGO_BARRA";
        titulo = QStringLiteral("Código Barra");
    } else if (tipo == QStringLiteral("Nº Série")) {
        entrada = "CODIGO_BARRA";
        titulo = QStringLiteral("Número Série");
    }
    const QString dinheiro = QStringLiteral(",0.00");

    forms::DeclaracaoGradeMovimento g;
    g.nome = QStringLiteral("dbordem_servico");
    // The order has to match the column numbers declared at the top; the workshop's four extra
    // columns follow the total.
    g.colunas = {
        {entrada, titulo},
        {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
        {"UNIDADE_PRODUTO", QStringLiteral("UN")},
        {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
        {"VALOR_ORIGINAL", QStringLiteral("Valor Orig."), dinheiro, true},
        {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), dinheiro},
        {"VALOR", QStringLiteral("Valor"), dinheiro},
        {"TOTAL", QStringLiteral("Total"), dinheiro, true},
    };
    if (oficina) {
        g.colunas.push_back({"FUNCIONARIO", QStringLiteral("Func.")});
        g.colunas.push_back({"NOME_FUNCIONARIO", QStringLiteral("Nome do Funcionário"), {}, true});
        g.colunas.push_back({"HORAS", QStringLiteral("Horas")});
        g.colunas.push_back({"PERCENTUAL_COMISSAO", QStringLiteral("% Comissão"), dinheiro});
        g.decimais = {kOsQuantidade, kOsValorOriginal, kOsDesconto, kOsHoras};
    } else {
        g.decimais = {kOsQuantidade, kOsValorOriginal, kOsDesconto, kOsValor};
    }
    // Added last in both cases, which puts it at 12 in the workshop and at 8 in technical
    // assistance.
    g.colunas.push_back({"ITEM_CANCELADO", QStringLiteral("Cancelado")});

    const bool horas = oficina && empresaOs("USA_TELA_FUNCION_ORDEM_SERVICO") == QLatin1String("2");
    // Answers where the cursor should stop when it reaches column `c`, moving one column at a
    // time: 1 answers 2 and 2 answers 3, so getting from the description to the quantity takes two
    // calls.
    g.salto = [d, oficina, horas](int c) {
        // The generic item has no registered description: it is typed.
        if (c == kOsDescricao && !oficina && d->it && d->generico()) {
            return c;
        }
        if (c == kOsDescricao || c == kOsUnidade || c == kOsTotal) {
            return c + 1;
        }
        if (oficina && (c == kOsNomeFuncionario || (c == kOsHoras && !horas))) {
            return c + 1;
        }
        return c;
    };
    g.registro[kOsEntrada] = [d] { d->cadastroProduto(); };
    g.consulta[kOsEntrada] = [d] { d->consultaProduto(); };
    if (oficina) {
        g.registro[kOsFuncionario] = [d] { d->cadastroPessoa(); };
        g.consulta[kOsFuncionario] = [d] { consulta_funcionario_item(d->janela); };
        g.consulta[kOsHoras] = [d] { horas_item(d->janela); };
    }
    // These two columns are filled when a row is posted, so a row still being typed is not in the
    // sums yet.
    g.totais = {{"TOTAL_PRODUTO", "TOTAL_PRODUTO"}, {"TOTAL_SERVICO", "TOTAL_SERVICO"}};
    return g;
}

void ItensOrdemServico::liga(db::ClientDataSet& cdsit_ordem_servico) {
    using itens_os_detalhe::RegrasItensOs;
    Impl* d = d_.get();
    // Set before any handler is installed, since the handlers reach the dataset through it.
    d->it = &cdsit_ordem_servico;
    db::ClientDataSet& it = cdsit_ordem_servico;
    // The fields are made again at every open: their entry rules go on them each time.
    const auto ligaCampos = [d](db::ClientDataSet& ds) {
        const auto texto = [&ds, d](const char* campo,
                                    void (RegrasItensOs::*regra)(const QString&) const) {
            // A field the dataset lacks is passed over. The handler copies the rule and the
            // pointer it needs, as it goes on being used after this function has ended.
            if (db::Field* f = ds.findField(campo)) {
                f->onSetText = [d, regra](db::Field&, const QString& t) { (d->*regra)(t); };
            }
        };
        // A number cell left as it was keeps its stored number and asks nothing again: read back
        // at the entry's places, a discount worked out from a typed price would move the price.
        const auto numero = [&ds, d](const char* campo,
                                     void (RegrasItensOs::*regra)(const QString&) const) {
            if (db::Field* f = ds.findField(campo)) {
                f->onSetText = [d, regra](db::Field& c, const QString& t) {
                    if (ui::numeroDaCelula(c, t, 6).alterado) {
                        (d->*regra)(t);
                    }
                };
            }
        };
        texto("PRODUTO", &RegrasItensOs::produtoDigitado);
        texto("CODIGO_BARRA", &RegrasItensOs::barraDigitada);
        texto("REFERENCIA_PRODUTO", &RegrasItensOs::referenciaDigitada);
        texto("DESCRICAO_PRODUTO", &RegrasItensOs::descricaoDigitada);
        texto("UNIDADE_PRODUTO", &RegrasItensOs::unidadeDigitada);
        numero("QUANTIDADE", &RegrasItensOs::quantidadeDigitada);
        numero("VALOR", &RegrasItensOs::precoDigitado);
        numero("PERCENTUAL_DESCONTO", &RegrasItensOs::descontoDigitado);
        texto("ITEM_CANCELADO", &RegrasItensOs::canceladoDigitado);
        // Commission and employee exist as entry columns in the workshop alone.
        if (d->oficina()) {
            numero("PERCENTUAL_COMISSAO", &RegrasItensOs::comissaoDigitada);
            texto("FUNCIONARIO", &RegrasItensOs::funcionarioDigitado);
        }
    };
    // Covers a dataset that is already open; the afterOpen handler covers later openings. The
    // handler found there is captured before being replaced and still runs.
    ligaCampos(it);
    it.afterOpen = [ligaCampos, antes = it.afterOpen](db::ClientDataSet& l) {
        ligaCampos(l);
        if (antes) {
            antes(l);
        }
    };

    it.beforeInsert = [d, antes = it.beforeInsert](db::ClientDataSet& l) {
        // The refusal comes first, so a handler installed earlier does not run for an insert that
        // is not going to happen.
        d->antesIncluir();
        if (antes) {
            antes(l);
        }
    };
    it.onNewRecord = [d, antes = it.onNewRecord](db::ClientDataSet& l) {
        // The earlier handler goes first, so the values set below are the ones that remain.
        if (antes) {
            antes(l);
        }
        d->novaLinha(l);
        // Follows `novaLinha` because the stored maximum is searched by the NUMERO set there.
        l.fieldByName("SEQ").setValue(d->proximaSequencia());
    };
    it.beforePost = [d, antes = it.beforePost](db::ClientDataSet& l) {
        // Earlier handlers run before the checks, so values they set are checked and included in
        // the totals.
        if (antes) {
            antes(l);
        }
        d->antesGravar();
    };
    it.afterPost = [d, antes = it.afterPost](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        // Last, as it may delete the row that the earlier handler still reads.
        d->aposGravar(l);
    };
    it.beforeDelete = [d, antes = it.beforeDelete](db::ClientDataSet& l) {
        // The workshop takes the order's lock before the row goes, and a failure there stops the
        // deletion.
        if (d->oficina()) {
            d->janela.bloqueia_ordem_servico();
        }
        if (antes) {
            antes(l);
        }
    };
}

void ItensOrdemServico::ligaGrade(QTableView* tabela, ui::GradeItens& teclas) {
    using namespace itens_os_detalhe;
    Impl* d = d_.get();
    // Both are stored before the handlers below are installed, as those use them.
    d->tabela = tabela;
    d->teclas = &teclas;
    // Tested because a second `liga` would chain the same handlers on top of themselves and run
    // each rule twice.
    if (!d->it) {
        liga(teclas.dataSet());
    }
    db::ClientDataSet& it = teclas.dataSet();
    // The grid numbers its new rows after ours: the stored maximum is set again last.
    it.onNewRecord = [d, antes = it.onNewRecord](db::ClientDataSet& l) {
        if (antes) {
            antes(l);
        }
        l.fieldByName("SEQ").setValue(d->proximaSequencia());
    };
    // The grid's own key handler is captured before being replaced and is passed along as the
    // fallback.
    teclas.tecla = [d, familia = teclas.tecla](int k, Qt::KeyboardModifiers mods) {
        return d->tecla(k, mods, familia);
    };
    teclas.modelo().defineCorLinha("ITEM_CANCELADO", QStringLiteral("Sim"), QColor(Qt::red));
    if (d->oficina()) {
        // The column is hidden and not removed, so the numbers of the columns after it still hold.
        tabela->setColumnHidden(kOsHoras,
                                empresaOs("USA_TELA_FUNCION_ORDEM_SERVICO") != QLatin1String("2"));
    }
    // Not a leak: the table is the parent and deletes it.
    new SoltaDeleteOs(tabela, [d] { d->deleteSolto(); });
    // The lookup columns' ellipsis buttons, as F4 and only while the order is being edited.
    const auto reticencias = [d, tabela](int coluna, std::function<void()> consulta) {
        // Editing is tested at the click and not when the button is created, because the window
        // can enter and leave editing while the grid lives.
        tabela->setItemDelegateForColumn(coluna, new ReticenciasOs(tabela, [d, consulta] {
                                             if (d->janela.edicao_habilitada()) {
                                                 consulta();
                                             }
                                         }));
    };
    reticencias(kOsEntrada, [d] { d->consultaProduto(); });
    if (d->oficina()) {
        reticencias(kOsFuncionario, [d] { consulta_funcionario_item(d->janela); });
        reticencias(kOsHoras, [d] { horas_item(d->janela); });
    }
}

void ItensOrdemServico::calcula_total_item_ordem_servico(db::ClientDataSet& item) {
    using itens_os_detalhe::empresaOs;
    // Anything but "Não" counts as cancelled, an empty column included. VALOR and the discount are
    // left alone, so undoing the cancelling can work the total out again.
    if (item.fieldByName("ITEM_CANCELADO").asString() != QStringLiteral("Não")) {
        item.fieldByName("TOTAL").setValue(0.0);
        return;
    }
    // VALOR is a result here: a rule that changes the price has to set the list price or the
    // discount, since a VALOR written alone is overwritten. With 49,90 and 10%, VALOR becomes
    // 44,91, and a quantity of 3 makes a total of 134,73.
    const double valor =
        arredonda_valor((100.0 - item.fieldByName("PERCENTUAL_DESCONTO").asFloat()) / 100.0 *
                            item.fieldByName("VALOR_ORIGINAL").asFloat(),
                        2);
    item.fieldByName("VALOR").setValue(valor);
    const double bruto = valor * item.fieldByName("QUANTIDADE").asFloat();
    // The unit value is rounded before multiplying, and the total is then cut or rounded as the
    // company chooses. With 3,33 and a quantity of 1,255 the product is 4,17915, which rounding
    // stores as 4,18.
    item.fieldByName("TOTAL").setValue(empresaOs("UTILIZA_TRUNCAMENTO_VENDA") == QLatin1String("2")
                                           ? trunca_valor(bruto)
                                           : arredonda_valor(bruto, 2));
}

}  // namespace zx::ordem_servico
