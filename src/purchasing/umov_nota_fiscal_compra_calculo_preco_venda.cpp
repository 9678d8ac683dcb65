/*
 * Recalculates the sale prices of the items on one stored purchase invoice and, on request,
 * carries them into the product registration. abreNota loads the invoice and its lines into
 * in-memory datasets; typing a price, margin or adjustment in the grid recomputes the other two.
 * Nothing typed reaches the database until btngravarClick passes its checks and calls grava, which
 * saves products, invoice and lines together and restores the lines if that fails. Posting a line
 * takes the invoice's row lock; opening another invoice or leaving releases it. The price list and
 * the labels reload the stored invoice first.
 */
#include "purchasing/umov_nota_fiscal_compra_calculo_preco_venda.h"

#include "app/preco_venda.h"
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/codigo_barras.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "forms/movimento.h"
#include "forms/relatorio.h"
#include "forms/trava_registro.h"
#include "forms/udestino.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/formulario.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/numero_editado.h"
#include "purchasing/calculo_preco_venda_compra.h"
#include "sales/cabecalho_nota.h"

#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace zx {
namespace {

using Estado = db::ClientDataSet::State;

// Shared by the provider, the row lock and the search for the neighbouring number, so the three
// stay on the same table.
constexpr char kTabelaNota[] = "MOV_NOTA_FISCAL_COMPRA";
const QString kTitulo = QStringLiteral("Calculo do Preço de Venda dos Produtos");
const QString kSemNota =
    QStringLiteral("Nota Fiscal de Compra não Informado ou Inexistente. Verifique...");
// Used by the price list and by the labels when their query brings no usable line.
const QString kSemProdutos =
    QStringLiteral("Não Existem Produtos com o Preço de Venda ALterado. Verifique...");
// Compared for equality with modelo_etiqueta, so it has to match the model's name letter for
// letter. A different name sends the labels down the direct printing path.
const QString kModeloA4 = QStringLiteral("ETIQUETA A4 9X3");

// The outer joins keep the invoice row even when its supplier, nature of operation or carrier has
// no registration; the name boxes are then blank. With inner joins abreNota would take such an
// invoice for a missing one.
constexpr const char* kSqlNota =
    R"sql(SELECT N.EMPRESA, N.NUMERO, N.FORNECEDOR, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL,
N.EMISSAO, N.RECEBIMENTO, N.NATUREZA_OPERACAO, N.TRANSPORTADORA, N.VALOR_DESCONTO_NOTA_FISCAL,
N.VALOR_DESCONTO_PRODUTO, N.VALOR_FRETE, N.VALOR_DESPESA, N.NUMERO_CONHEC_FRETE, N.ALIQUOTA_ICMS_CONHEC_FRETE,
N.BASE_CALCULO_CONHEC_FRETE, N.VALOR_ICMS_CONHEC_FRETE, N.VALOR_CONHEC_FRETE, N.CNPJ_CPF_TRANSPORTADORA,
N.BASE_ICMS, N.VALOR_ICMS, N.BASE_IPI, N.VALOR_IPI, N.BASE_SUBSTITUICAO_TRIBUTARIA,
N.VALOR_SUBSTITUICAO_TRIBUTARIA, N.TOTAL_PRODUTO, N.TOTAL_NOTA, N.TOTAL_PRODUTO_INFORMADO,
N.TOTAL_NOTA_INFORMADO, N.STATUS, N.DATA_CALCULO, FO.NOME NOME_FORNECEDOR, FO.CNPJ_CPF CNPJ_CPF_FORNECEDOR,
NA.DESCRICAO DESCRICAO_NATUREZA_OPERACAO, TR.NOME NOME_TRANSPORTADORA
FROM MOV_NOTA_FISCAL_COMPRA N
LEFT OUTER JOIN CAD_PESSOA FO ON(FO.CADASTRO = N.FORNECEDOR)
LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA = N.EMPRESA AND NA.CADASTRO = N.NATUREZA_OPERACAO)
LEFT OUTER JOIN CAD_PESSOA TR ON(TR.CADASTRO = N.TRANSPORTADORA)
WHERE N.EMPRESA = :EMPRESA AND N.NUMERO = :NUMERO)sql";

// The shares are read as 0 when missing, so the aggregates and the cost always add up.
constexpr const char* kSqlItens =
    R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA,
I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, COALESCE(I.QUANTIDADE, 0) QUANTIDADE, I.QUANTIDADE_CAIXA,
COALESCE(I.VALOR, 0) VALOR, COALESCE(I.VALOR_DESCONTO, 0) VALOR_DESCONTO, COALESCE(I.TOTAL, 0) TOTAL,
COALESCE(I.VALOR_FRETE_RATEADO, 0) VALOR_FRETE_RATEADO, COALESCE(I.VALOR_CONHEC_FRETE_RATEADO, 0) VALOR_CONHEC_FRETE_RATEADO,
COALESCE(I.VALOR_DESPESA_RATEADO, 0) VALOR_DESPESA_RATEADO, COALESCE(I.VALOR_IPI_RATEADO, 0) VALOR_IPI_RATEADO,
COALESCE(I.VALOR_SUBSTITUICAO_RATEADO, 0) VALOR_SUBSTITUICAO_RATEADO,
COALESCE(I.VALOR_DESCONTO_PRODUTO_RATEADO, 0) VALOR_DESCONTO_PRODUTO_RATEADO,
COALESCE(I.VALOR_DESCONTO_NOTA_RATEADO, 0) VALOR_DESCONTO_NOTA_RATEADO,
COALESCE(I.PRECO_VENDA_ANTERIOR, 0) PRECO_VENDA_ANTERIOR, COALESCE(I.PRECO_VENDA, 0) PRECO_VENDA,
COALESCE(I.PERCENTUAL_LUCRO, 0) PERCENTUAL_LUCRO, COALESCE(I.PERCENTUAL_REAJUSTE, 0) PERCENTUAL_REAJUSTE,
I.PRECO_VENDA_ATUALIZADO, PR.TRIBUTO_ICMS TRIBUTO_PRODUTO, TI.DESCRICAO DESCRICAO_TRIBUTO_ICMS,
PR.ALIQUOTA_ICMS ALIQUOTA_ICMS_PRODUTO, PR.SUBGRUPO_PRODUTO, PR.ESTOQUE,
GP.DESCRICAO || ' / ' || SP.DESCRICAO DESCRICAO_SUBGRUPO_PRODUTO,
I.TOTAL - COALESCE(I.VALOR_DESCONTO, 0) TOTAL_LIQUIDO, CAST(0 AS DOUBLE PRECISION) PRECO_CUSTO
FROM MOV_IT_NOTA_FISCAL_COMPRA I
LEFT OUTER JOIN CAD_PRODUTO PR ON(PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO)
LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON(SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO)
LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON(GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO)
LEFT OUTER JOIN CAD_TRIBUTO_ICMS TI ON(TI.CADASTRO = PR.TRIBUTO_ICMS)
WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ)sql";

// Every product of the invoice, changed in memory and written with the invoice in one save.
constexpr const char* kSqlProdutos =
    R"sql(SELECT P.EMPRESA, P.CADASTRO, P.DESCRICAO, P.PRECO_VENDA, P.UNIDADE_CALCULO,
P.PRECO_UNIDADE_CALCULO, P.PRECO_CUSTO, P.PERCENTUAL_LUCRO FROM CAD_PRODUTO P
WHERE P.EMPRESA = :EMPRESA AND EXISTS(SELECT 1 FROM MOV_IT_NOTA_FISCAL_COMPRA I
WHERE I.EMPRESA = P.EMPRESA AND I.NUMERO = :NUMERO AND I.PRODUTO = P.CADASTRO))sql";

// Only lines whose price differs from the previous one come back. The columns are compared as
// stored, without the COALESCE of kSqlItens, so a line with a null in either price is left out.
// The barcode join also matches the product, and a line with no such barcode still comes, with
// empty reference, size and colour.
constexpr const char* kSqlEtiquetas =
    R"sql(SELECT I.PRODUTO, I.DESCRICAO_PRODUTO, I.PRECO_VENDA, I.CODIGO_BARRA,
CB.REFERENCIA REFERENCIA_GRADE_PRODUTO, CB.TAMANHO TAMANHO_GRADE_PRODUTO, CB.COR COR_GRADE_PRODUTO,
I.QUANTIDADE_CAIXA, I.QUANTIDADE, P.UNIDADE, L.DESCRICAO LOCALIZACAO_PRODUTO, P.PRECO_PROMOCAO,
P.DATA_INICIAL_PRECO_PROMOCAO, P.DATA_FINAL_PRECO_PROMOCAO
FROM MOV_IT_NOTA_FISCAL_COMPRA I
LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA CB ON(CB.EMPRESA = I.EMPRESA AND CB.PRODUTO = I.PRODUTO AND CB.CODIGO_BARRA = I.CODIGO_BARRA)
LEFT OUTER JOIN CAD_PRODUTO P ON(P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO L ON(L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LOCALIZACAO_PRODUTO)
WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO AND I.PRECO_VENDA <> I.PRECO_VENDA_ANTERIOR
ORDER BY I.DESCRICAO_PRODUTO)sql";

// Positions in the column list given to defineColunas in monta; both have to change together.
// cVenda, position 8, is the first typed column: saltoColuna, entraGrade and the Enter rule in
// teclaGrade depend on this order.
enum Coluna {
    cProduto,
    cCodigo,
    cDescricao,
    cUnidade,
    cQuantidade,
    cCusto,
    cTotal,
    cUltimo,
    cVenda,
    cLucro,
    cReajuste
};

// An opened row whose values are not yet posted. Such values are not in changeCount, which is why
// pendente and grava ask for this state separately.
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == Estado::Edit || ds.state() == Estado::Insert;
}

// A null is shown as zero with the given number of places, so a product without stock shows a zero
// rather than an empty box.
QString texto_numero(const db::Value& v, int casas) {
    return ui::formataNumero(v.isNull() ? 0.0 : v.asDouble(), casas, true);
}

// Works on one invoice at a time: nota_ is read by company and number, itens_ holds its lines, and
// produtos_ is opened only while grava runs. Number 0 stands for "no invoice" throughout the
// class.
class Tfrmmov_nota_fiscal_compra_calculo_preco_venda : public ui::Janela {
public:
    // The datasets are prepared before the controls, because monta builds the grid's model over
    // itens_ and needs its fields. The column heading and the first invoice are loaded in the
    // callback handed to the privilege check, not directly by the constructor.
    explicit Tfrmmov_nota_fiscal_compra_calculo_preco_venda(QWidget* pai)
        : ui::Janela(pai),
          provNota_(dm->Firebird, kTabelaNota),
          provItens_(dm->Firebird, "MOV_IT_NOTA_FISCAL_COMPRA"),
          provProdutos_(dm->Firebird, "CAD_PRODUTO"),
          trava_(dm->Firebird) {
        setObjectName(QString::fromLatin1(kTelaCalculoPrecoVendaCompra));
        setWindowTitle(kTitulo);
        // A global shared with other windows; btnimprimirClick sets it again after the destination
        // dialog.
        titulo_tela_atual = kTitulo;
        carrega_dados_sessao();
        preparaDados();
        monta();
        exige_privilegio_tela(dm->Firebird, *this, [this] {
            legendaCodigo();
            btnlimparClick();
        });
    }

    ~Tfrmmov_nota_fiscal_compra_calculo_preco_venda() override {
        // Releases the row lock and drops pending changes even when the window is destroyed
        // without passing through done.
        limpa_sem_falha([this] { descarta(); });
        hide();
        // The grid must go while itens_ still exists. Members are destroyed right after this body,
        // but child widgets only later, in the base class; a grid left until then would have a
        // model over a dead dataset.
        delete grade_;
        grade_ = nullptr;
    }

protected:
    // Closing by the "Sair" button, Esc or the title bar ends up here through reject, so the
    // question about unsaved changes stands in one place. Answering no returns without calling the
    // base, which keeps the window open with its changes.
    void done(int resultado) override {
        if (pendente() &&
            !mostra_confirmacao(QStringLiteral(
                "O Sistema Detectou que os Dados da Nota Fiscal de Compra foram "
                "Alterados.\r\rDesejas Realmente Sair da Tela e Desfazer as Alterações ?"))) {
            return;
        }
        // Has to come before the base closes the window, so that the invoice's lock is not held by
        // a window no longer shown.
        descarta();
        ui::Janela::done(resultado);
    }

    // Runs the entry and exit routines of the number and date fields. The event is still passed on
    // to the base, so the fields keep their normal focus behaviour.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut && isVisible()) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            // Switching to another application or opening a popup also takes the focus, but the
            // user has not left the field. Without this test a half-typed number would be looked
            // up at that moment.
            const bool saida =
                razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
            // isModified is true only after typing, because setText clears it. Merely tabbing
            // through the number therefore does not reload the invoice and lose the pending
            // prices.
            if (alvo == edtnumero_ && saida && edtnumero_->isModified()) {
                executa([this] { edtnumeroExit(); });
            } else if (alvo == edtdata_calculo_ && saida && edtdata_calculo_->isModified()) {
                executa([this] { gravaDataDigitada(); });
            }
        } else if (evento->type() == QEvent::FocusIn && alvo == edtdata_calculo_) {
            executa([this] { edtdata_calculoEnter(); });
        }
        return ui::Janela::eventFilter(alvo, evento);
    }

private:
    void preparaDados() {
        provNota_.setSql(kSqlNota);
        // Gives the invoice its history hook; the products get their own further down because
        // their history belongs to another screen.
        registra_historico_provider(provNota_);
        nota_.setProvider(&provNota_);
        registra_tratamento_erro(nota_, QString::fromLatin1(kTabelaNota));
        // Nothing is created here, nor deleted.
        nota_.beforeInsert = [](db::ClientDataSet&) { throw Abort(); };
        nota_.beforeDelete = [](db::ClientDataSet&) { throw Abort(); };

        provItens_.setSql(kSqlItens);
        itens_.setProvider(&provItens_);
        registra_tratamento_erro(itens_, QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"));
        itens_.beforeInsert = [](db::ClientDataSet&) { throw Abort(); };
        itens_.beforeDelete = [](db::ClientDataSet&) { throw Abort(); };
        // The query brings PRECO_CUSTO as a constant 0 and this fills it in. custoLinha reads none
        // of the three typed fields, so typing a price or a margin never moves the cost it is
        // measured against.
        itens_.onCalcFields = [](db::ClientDataSet& i) {
            i.fieldByName("PRECO_CUSTO").setValue(custoLinha(i));
        };
        // The first posted line locks the invoice against other workstations. If the lock fails
        // the exception stops the post. While grava runs, gravando_ is true and the lines it marks
        // itself do not ask for the lock again.
        itens_.beforePost = [this](db::ClientDataSet&) {
            if (!gravando_) {
                bloqueia_nota_compra(true);
            }
        };

        provProdutos_.setSql(kSqlProdutos);
        // The products' audit rows are filed under the product registration's screen.
        provProdutos_.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta,
                                                  db::UpdateKind kind, bool&) {
            // The history routines read the current screen from this global, so it is swapped
            // around the two calls and then put back. telaProduto_ must already be filled in,
            // which grava does just before saving.
            const int propria = tela_sistema_atual;
            tela_sistema_atual = telaProduto_;
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QStringLiteral("CAD_PRODUTO"), static_cast<int>(kind));
            tela_sistema_atual = propria;
        };
        produtos_.setProvider(&provProdutos_);
        registra_tratamento_erro(produtos_, QStringLiteral("CAD_PRODUTO"));
        // Opens on number 0 so that the fields exist: preparaCamposItens looks them up by name
        // right afterwards. The real invoice comes later, through abreNota.
        abreDados(0);
        // Each share is per unit, as the whole sum is multiplied by the quantity. For 10 units at
        // 5.00 with 0.20 of freight, 0.50 of IPI and 0.20 of invoice discount the line adds 10 *
        // (5.00 + 0.20 + 0.50 - 0.20) = 55.00.
        itens_.addAggregate(
            "TOTAL_PRECO_CUSTO",
            "SUM(QUANTIDADE * (VALOR + VALOR_FRETE_RATEADO + VALOR_CONHEC_FRETE_RATEADO + "
            "VALOR_DESPESA_RATEADO + VALOR_IPI_RATEADO + VALOR_SUBSTITUICAO_RATEADO - "
            "VALOR_DESCONTO_PRODUTO_RATEADO - VALOR_DESCONTO_NOTA_RATEADO))");
        // Follows the typed prices: 10 units at 8.00 add 80.00. mostraLucroNota sets this total
        // against the cost total for the invoice's margin.
        itens_.addAggregate("TOTAL_PRECO_VENDA", "SUM(QUANTIDADE * PRECO_VENDA)");
        // Each opening makes the fields anew.
        preparaCamposItens();
        // Set only after the first opening, which is why the handlers are also attached directly
        // above. Without this hook the typed columns would stop updating one another after the
        // next invoice opens.
        itens_.afterOpen = [this](db::ClientDataSet&) { preparaCamposItens(); };
    }

    // Gathers the line's value, total, discounts and shares for the cost calculation. The
    // invoice's total cost is computed apart, by the TOTAL_PRECO_CUSTO aggregate, so a new kind of
    // share has to be added to kSqlItens, here and there, or the line and invoice margins will
    // disagree.
    static double custoLinha(db::ClientDataSet& i) {
        compras::ItemCustoCompra c;
        c.valor = i.fieldByName("VALOR").asFloat();
        c.quantidade = i.fieldByName("QUANTIDADE").asFloat();
        c.total = i.fieldByName("TOTAL").asFloat();
        c.valor_desconto = i.fieldByName("VALOR_DESCONTO").asFloat();
        c.frete = i.fieldByName("VALOR_FRETE_RATEADO").asFloat();
        c.conhec_frete = i.fieldByName("VALOR_CONHEC_FRETE_RATEADO").asFloat();
        c.despesa = i.fieldByName("VALOR_DESPESA_RATEADO").asFloat();
        c.ipi = i.fieldByName("VALOR_IPI_RATEADO").asFloat();
        c.substituicao = i.fieldByName("VALOR_SUBSTITUICAO_RATEADO").asFloat();
        c.desconto_produto = i.fieldByName("VALOR_DESCONTO_PRODUTO_RATEADO").asFloat();
        c.desconto_nota = i.fieldByName("VALOR_DESCONTO_NOTA_RATEADO").asFloat();
        return compras::custo_item_compra(c);
    }

    // The three linked entries: the typed one rounded, the other two following it; a cell left
    // as it was changes none of them.
    void preparaCamposItens() {
        // Builds the handler for one typed column; segue is the step that recomputes the other
        // two. The lambdas are copied into the field, so they outlive this method.
        const auto digitado = [this](const char* campo, auto segue) {
            itens_.fieldByName(campo).onSetText = [this, segue](db::Field& f,
                                                                const QString& texto) {
                // Returns whether the cell changed, whether the text could be read as a number,
                // and the value to 2 places. The three cases are handled in that order.
                const ui::NumeroEditado n = ui::numeroDaCelula(f, texto, 2);
                if (!n.alterado) {
                    return;
                }
                // The message is shown and the old value stays, with the two linked columns
                // untouched.
                if (!n.lido) {
                    mostra_mensagem(
                        QStringLiteral("'%1' não é um número válido. Verifique...").arg(texto));
                    return;
                }
                // setValue stores the number without going through onSetText. That is what lets
                // the linked columns be written from here without setting off one another's
                // handlers in a loop.
                f.setValue(*n.valor);
                segue();
                // The linked cells were changed by code, not by the grid's editor, so the views
                // have to be told to repaint them.
                ui::FonteDados::avisaMudanca(itens_);
                mostraLucroNota();
            };
        };
        const auto valor = [this](const char* campo) {
            return itens_.fieldByName(campo).asFloat();
        };
        const auto define = [this](const char* campo, double v) {
            itens_.fieldByName(campo).setValue(v);
        };
        digitado("PRECO_VENDA", [=] {
            define("PERCENTUAL_LUCRO",
                   compras::lucro_sobre_custo(valor("PRECO_VENDA"), valor("PRECO_CUSTO")));
            define("PERCENTUAL_REAJUSTE", compras::reajuste_sobre_anterior(
                                              valor("PRECO_VENDA"), valor("PRECO_VENDA_ANTERIOR")));
        });
        // The price has to be written first: the adjustment on the next line is worked out from
        // the new PRECO_VENDA, and in the other order it would use the old one.
        digitado("PERCENTUAL_LUCRO", [=] {
            define("PRECO_VENDA", compras::preco_pelo_lucro_compra(valor("PERCENTUAL_LUCRO"),
                                                                   valor("PRECO_CUSTO")));
            define("PERCENTUAL_REAJUSTE", compras::reajuste_sobre_anterior(
                                              valor("PRECO_VENDA"), valor("PRECO_VENDA_ANTERIOR")));
        });
        // Here too the price comes first, since the margin is taken from it. The price still on
        // the line is passed in as well, next to the previous price and the typed percentage.
        digitado("PERCENTUAL_REAJUSTE", [=] {
            define("PRECO_VENDA", compras::preco_pelo_reajuste_compra(valor("PERCENTUAL_REAJUSTE"),
                                                                      valor("PRECO_VENDA_ANTERIOR"),
                                                                      valor("PRECO_VENDA")));
            define("PERCENTUAL_LUCRO",
                   compras::lucro_sobre_custo(valor("PRECO_VENDA"), valor("PRECO_CUSTO")));
        });
    }

    // Loads an invoice and its lines for the current company. Reopening discards what is in
    // memory, so callers drop pending changes first. A number that does not exist is no error:
    // both datasets simply end up empty.
    void abreDados(int numero) {
        provNota_.param("EMPRESA") = empresa_atual;
        provNota_.param("NUMERO") = numero;
        nota_.close();
        nota_.open();
        provItens_.param("EMPRESA") = empresa_atual;
        provItens_.param("NUMERO") = numero;
        itens_.close();
        itens_.open();
        // Brings in the whole invoice at once. The two totals then cover all the lines, and the
        // grid's last row is really the last item, which teclaGrade relies on.
        itens_.fetchAll();
    }

    // Builds the controls and ties keys and buttons to their routines. The object names given here
    // are also lookup keys: mostraProduto finds its boxes by them.
    void monta() {
        auto* corpo = new QVBoxLayout(this);
        auto* linhaNumero = new QHBoxLayout;
        linhaNumero->addWidget(new QLabel(QStringLiteral("Número"), this));
        edtnumero_ = new QLineEdit(this);
        edtnumero_->setObjectName(QStringLiteral("edtnumero"));
        edtnumero_->setFixedWidth(80);
        // Routes this field's focus events to eventFilter, where leaving it loads the typed
        // invoice.
        edtnumero_->installEventFilter(this);
        ui::aplicaEstiloFoco(edtnumero_);
        auto* sbconsulta =
            ferramenta("sbconsulta", QStringLiteral("..."), QStringLiteral("Consulta"));
        auto* anterior = ferramenta("btnAnterior", QStringLiteral("<"),
                                    QStringLiteral("Vai para o registro anterior"));
        auto* proximo = ferramenta("btnProximo", QStringLiteral(">"),
                                   QStringLiteral("Vai para o próximo registro"));
        linhaNumero->addWidget(edtnumero_);
        linhaNumero->addWidget(sbconsulta);
        linhaNumero->addWidget(anterior);
        linhaNumero->addWidget(proximo);
        linhaNumero->addWidget(new QLabel(
            QStringLiteral("Pressione a tecla F11 p/ Consultar a Nota Fiscal de Compra"), this));
        linhaNumero->addStretch();
        corpo->addLayout(linhaNumero);

        // Lays out one row of read-only boxes and notes in exibicoes_ which field fills each. A
        // new box needs only an entry in such a list and its column in kSqlNota; mostraNota then
        // fills it without further code.
        const auto linha = [&](std::initializer_list<Exibicao> itens, QBoxLayout* onde) {
            auto* h = new QHBoxLayout;
            for (const Exibicao& e : itens) {
                auto* v = new QVBoxLayout;
                v->addWidget(new QLabel(e.rotulo, this));
                auto* w = new QLineEdit(this);
                w->setObjectName(QString::fromLatin1(e.nome));
                w->setReadOnly(true);
                // Keeps Tab on what can be typed or pressed; the display boxes are passed over.
                w->setFocusPolicy(Qt::NoFocus);
                w->setFixedWidth(e.largura);
                v->addWidget(w);
                h->addLayout(v);
                exibicoes_.push_back({w, e.campo, e.casas});
            }
            h->addStretch();
            onde->addLayout(h);
        };
        linha({{"edtfornecedor", "Fornecedor", "FORNECEDOR", 70, -1},
               {"edtnome_fornecedor", "Razão Social / Nome do Fornecedor", "NOME_FORNECEDOR", 300,
                -1},
               {"edtcnpj_cpf_fornecedor", "Cnpj / Cpf", "CNPJ_CPF_FORNECEDOR", 130, -1},
               {"edtnumero_nota_fiscal", "Nº Nota Fiscal", "NUMERO_NOTA_FISCAL", 90, -1},
               {"edtserie_nota_fiscal", "Série Nota", "SERIE_NOTA_FISCAL", 50, -1},
               {"edtemissao", "Data Emissão", "EMISSAO", 80, -1},
               {"edtrecebimento", "Data Recto", "RECEBIMENTO", 80, -1}},
              corpo);
        linha({{"edtnatureza_operacao", "Natureza", "NATUREZA_OPERACAO", 70, -2},
               {"edtdescricao_natureza_operacao", "", "DESCRICAO_NATUREZA_OPERACAO", 250, -1},
               {"edttransportadora", "Transportadora", "TRANSPORTADORA", 70, -1},
               {"edtnome_transportadora", "", "NOME_TRANSPORTADORA", 250, -1},
               {"edtstatus", "Status", "STATUS", 80, -1},
               {"edttotal_produto_informado", "Total Produtos", "TOTAL_PRODUTO_INFORMADO", 90, 2},
               {"edttotal_nota_informado", "Total Nota", "TOTAL_NOTA_INFORMADO", 90, 2}},
              corpo);
        auto* frete = new QGroupBox(QStringLiteral(" Conhecimento de Frete"), this);
        auto* freteLinhas = new QVBoxLayout(frete);
        linha({{"edtnumero_conhec_frete", "Número", "NUMERO_CONHEC_FRETE", 80, -1},
               {"edtvalor_conhec_frete", "Valor Frete", "VALOR_CONHEC_FRETE", 90, 2},
               {"edtbase_calculo_conhec_frete", "Base Cálculo", "BASE_CALCULO_CONHEC_FRETE", 90, 2},
               {"edtvalor_icms_conhec_frete", "Valor Icms", "VALOR_ICMS_CONHEC_FRETE", 90, 2},
               {"edtaliquota_icms_conhec_frete", "Aliquota Icms", "ALIQUOTA_ICMS_CONHEC_FRETE", 70,
                2},
               {"edtcnpj_cpf_transportadora", "Cnpj / Cpf", "CNPJ_CPF_TRANSPORTADORA", 130, -1}},
              freteLinhas);
        corpo->addWidget(frete);
        linha({{"edtbase_icms", "Base Icms", "BASE_ICMS", 80, 2},
               {"edtvalor_icms", "Valor Icms", "VALOR_ICMS", 80, 2},
               {"edtbase_ipi", "Base IPI", "BASE_IPI", 80, 2},
               {"edtvalor_ipi", "Valor IPI", "VALOR_IPI", 80, 2},
               {"edtbase_substituicao_tributaria", "Base Subst. Trib",
                "BASE_SUBSTITUICAO_TRIBUTARIA", 80, 2},
               {"edtvalor_substituicao_tributaria", "Valor Subs.", "VALOR_SUBSTITUICAO_TRIBUTARIA",
                80, 2},
               {"edtvalor_desconto_produto", "Desc. Produtos", "VALOR_DESCONTO_PRODUTO", 80, 2},
               {"edtvalor_desconto_nota_fiscal", "Desc. Nota", "VALOR_DESCONTO_NOTA_FISCAL", 80, 2},
               {"edtvalor_frete", "Valor Frete", "VALOR_FRETE", 80, 2},
               {"edtvalor_despesa", "Valor Despesa", "VALOR_DESPESA", 80, 2},
               {"edttotal_produto", "Total Produtos", "TOTAL_PRODUTO", 80, 2},
               {"edttotal_nota", "Total Nota", "TOTAL_NOTA", 80, 2}},
              corpo);

        auto* linhaData = new QHBoxLayout;
        auto* colData = new QVBoxLayout;
        colData->addWidget(new QLabel(QStringLiteral("Data Cálculo"), this));
        edtdata_calculo_ = new QLineEdit(this);
        edtdata_calculo_->setObjectName(QStringLiteral("edtdata_calculo"));
        // The mask keeps its slashes even when the field is empty, so the text is never blank.
        // Whether a date was typed is therefore tested by parsing it, in dataDigitada.
        edtdata_calculo_->setInputMask(QStringLiteral("99/99/9999"));
        edtdata_calculo_->setFixedWidth(90);
        edtdata_calculo_->installEventFilter(this);
        ui::aplicaEstiloFoco(edtdata_calculo_);
        colData->addWidget(edtdata_calculo_);
        linhaData->addLayout(colData);
        auto* colLucro = new QVBoxLayout;
        colLucro->addWidget(new QLabel(QStringLiteral("% Lucro"), this));
        edtpercentual_lucro_ = new QLineEdit(this);
        edtpercentual_lucro_->setObjectName(QStringLiteral("edtpercentual_lucro"));
        edtpercentual_lucro_->setReadOnly(true);
        edtpercentual_lucro_->setFocusPolicy(Qt::NoFocus);
        edtpercentual_lucro_->setFixedWidth(90);
        colLucro->addWidget(edtpercentual_lucro_);
        linhaData->addLayout(colLucro);
        linhaData->addStretch();
        corpo->addLayout(linhaData);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbnota_fiscal_compra"));
        grade_->setMinimumSize(900, 260);
        grade_->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: black; color: white; }"));
        modelo_ = new ui::ModeloGrade(itens_, grade_);
        // The order must match the Coluna enum. The last three columns, without the closing true,
        // are the linked ones handled in preparaCamposItens.
        modelo_->defineColunas(
            {{"PRODUTO", QStringLiteral("Produto"), {}, true},
             {"CODIGO_BARRA", QStringLiteral("Código Barra"), {}, true},
             {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
             {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
             {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000"), true},
             {"PRECO_CUSTO", QStringLiteral("R$ Custo"), QStringLiteral(",0.000"), true},
             {"TOTAL_LIQUIDO", QStringLiteral("Total Líq."), QStringLiteral(",0.00"), true},
             {"PRECO_VENDA_ANTERIOR", QStringLiteral("Ult. Preço"), QStringLiteral(",0.00"), true},
             {"PRECO_VENDA", QStringLiteral("R$ Venda"), QStringLiteral(",0.00")},
             {"PERCENTUAL_LUCRO", QStringLiteral("% Lucro"), QStringLiteral(",0.00")},
             {"PERCENTUAL_REAJUSTE", QStringLiteral("% Reajuste"), QStringLiteral(",0.00")}});
        modelo_->corLinha = [this](int linha) { return corLinha(linha); };
        ui::ligaGrade(grade_, modelo_);
        grade_->setColumnWidth(cDescricao, 260);
        teclas_ = new ui::GradeItens(grade_, modelo_);
        // Together with podeIncluir below this keeps the grid from offering new rows; the dataset
        // refuses them as well, in beforeInsert.
        teclas_->novaLinhaAoEntrar = false;
        teclas_->podeIncluir = [] { return false; };
        // Moving into a column before "R$ Venda" lands on it instead: column 3 becomes 8, while 9
        // and 10 stay as they are.
        teclas_->saltoColuna = [](int c) { return c < cVenda ? cVenda : c; };
        teclas_->colunasDecimais = {cUltimo, cVenda, cLucro};
        teclas_->aoEntrar = [this] { entraGrade(); };
        teclas_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) {
            return teclaGrade(tecla, mods);
        };
        // Keeps the product box below the grid in step with the selected row.
        connect(modelo_, &ui::ModeloGrade::linhaAtualMudou, this, [this] { mostraProduto(); });
        corpo->addWidget(grade_);

        auto* info = new QGroupBox(QStringLiteral(" Informações do Produto "), this);
        auto* g = new QGridLayout(info);
        // Adds one line to the product box, with one or two read-only fields; a null second name
        // leaves the third column empty.
        const auto par = [&](int l, const QString& rotulo, const char* a, const char* b) {
            g->addWidget(new QLabel(rotulo, info), l, 0);
            for (int k = 0; k < 2; ++k) {
                const char* nome = k == 0 ? a : b;
                if (!nome) {
                    continue;
                }
                auto* e = new QLineEdit(info);
                e->setObjectName(QString::fromLatin1(nome));
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
                g->addWidget(e, l, 1 + k);
            }
        };
        par(0, QStringLiteral("Tributo ==>"), "edttributo_icms", "edtdescricao_tributo_icms");
        par(1, QStringLiteral("SubGrupo ==>"), "edtsubgrupo_produto",
            "edtdescricao_subgrupo_produto");
        par(2, QStringLiteral("Alíquota ==>"), "edtaliquota_icms", nullptr);
        par(3, QStringLiteral("Estoque Atual ==>"), "edtestoque", nullptr);
        corpo->addWidget(info);

        auto* botoes = new QHBoxLayout;
        btngravar_ = botao("btngravar", QStringLiteral("Gravar"));
        auto* btnlimpar = botao("btnlimpar", QStringLiteral("Limpar"));
        auto* btnimprimir = botao("btnimprimir", QStringLiteral("Imprimir"));
        auto* btnetiqueta = botao("btnetiqueta", QStringLiteral("Etiquetas"));
        auto* btnsair = botao("btnsair", QStringLiteral("Sair"));
        botoes->addStretch();
        for (auto* b : {btngravar_, btnlimpar, btnimprimir, btnetiqueta, btnsair}) {
            botoes->addWidget(b);
        }
        corpo->addLayout(botoes);

        // Button routines run through executa, like the focus routines in eventFilter. They can
        // end by an exception, such as the one bloqueia_nota_compra passes on, and an exception
        // must not escape into Qt's event handling.
        const auto liga = [this](QAbstractButton* b,
                                 void (Tfrmmov_nota_fiscal_compra_calculo_preco_venda::*acao)()) {
            connect(b, &QAbstractButton::clicked, this,
                    [this, acao] { executa([this, acao] { (this->*acao)(); }); });
        };
        liga(btngravar_, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btngravarClick);
        liga(btnlimpar, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnlimparClick);
        liga(btnimprimir, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnimprimirClick);
        liga(btnetiqueta, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnetiquetaClick);
        liga(sbconsulta, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::consultaNota);
        liga(anterior, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnAnteriorClick);
        liga(proximo, &Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnProximoClick);
        // Goes through done, so leaving with unsaved prices still asks first.
        connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);

        // F4, F7 and F8 act only while the cursor is in the invoice number. Elsewhere they do
        // nothing, so a key pressed in the grid cannot swap the invoice and drop the typed prices.
        const auto noNumero =
            [this](void (Tfrmmov_nota_fiscal_compra_calculo_preco_venda::*acao)()) {
                return [this, acao] {
                    if (focusWidget() == edtnumero_) {
                        (this->*acao)();
                    }
                };
            };
        defineTecla(Qt::Key_F4,
                    noNumero(&Tfrmmov_nota_fiscal_compra_calculo_preco_venda::consultaNota));
        defineTecla(Qt::Key_F7,
                    noNumero(&Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnAnteriorClick));
        defineTecla(Qt::Key_F8,
                    noNumero(&Tfrmmov_nota_fiscal_compra_calculo_preco_venda::btnProximoClick));
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                // btngravarClick saves only when this button has the focus; without this line F10
                // would run the checks and stop there.
                btngravar_->setFocus();
                btngravarClick();
            }
        });
        defineTecla(Qt::Key_F2,
                    [this] { abreTela(QStringLiteral("frmcons_produto_individual"), this); });
        defineTecla(Qt::Key_F11, [this] {
            // Tells the invoice window, through a global, which invoice to show; 0 when none is
            // open here.
            numero_documento = nota_.isEmpty() ? 0 : nota_.fieldByName("NUMERO").asInteger();
            abreTela(QStringLiteral("frmmov_nota_fiscal_compra"), this);
        });
        defineTecla(
            Qt::Key_H,
            [this] {
                // Limits the history window to the invoice shown. With no invoice the filter is
                // empty.
                filtro_relatorio =
                    nota_.isEmpty() ? QString() : monta_filtro_historico_registro(nota_);
                abreTela(QStringLiteral("frmcons_historico_sistema"), this);
            },
            Qt::ControlModifier);
    }

    // Describes one read-only box while monta builds it. Only the widget, the field and the number
    // of places are kept afterwards, in Mostrada.
    struct Exibicao {
        const char* nome;
        const char* rotulo_;
        const char* campo;
        int largura;
        int casas;  // -1 as it is; -2 a CFOP N.NNN.NN
        // Worked out from the pointer given in the list, because the labels hold accented letters
        // that must be read as UTF-8.
        QString rotulo = QString::fromUtf8(rotulo_);
    };
    // What mostraNota needs to fill a box. The field pointer refers to a string literal, so it
    // stays valid for the window's whole life.
    struct Mostrada {
        QLineEdit* edit;
        const char* campo;
        int casas;
    };

    QToolButton* ferramenta(const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        // Clicking the button leaves the cursor in the number field. The field then sees no exit,
        // so the number typed there is not looked up before consultaNota reads it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    }

    QPushButton* botao(const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Otherwise Enter in an edit field would press one of the dialog's buttons.
        b->setAutoDefault(false);
        return b;
    }

    // The grid's second column says what the company types there.
    void legendaCodigo() {
        const QString tipo = dm->qryempresa.fieldByName("TIPO_CODIGO_BARRAS").asString().trimmed();
        QString legenda = QStringLiteral("Referência");
        // The supplier grid parameter wins over the company's barcode type: with it on, the
        // heading is "Código Barra" even for a company that works with serial numbers. A type not
        // named here keeps "Referência".
        if (verifica_parametro_empresa(QStringLiteral("USA_GRADE_FORNECEDOR_COMPRA")) ||
            tipo == QLatin1String("Simples") || tipo == QLatin1String("Grade")) {
            legenda = QStringLiteral("Código Barra");
        } else if (tipo == QStringLiteral("Nº Série")) {
            legenda = QStringLiteral("Número Série");
        }
        // The titles are changed on the list of columns and handed back whole, so the other
        // columns keep their formats and flags.
        auto colunas = modelo_->colunas();
        colunas[cCodigo].titulo = legenda;
        modelo_->defineColunas(colunas);
    }

    // Paints red the lines below the company's minimum margin, for a "Lançada" invoice only. With
    // a minimum of 20, a margin of 19.99 or a missing one turns red and exactly 20 does not.
    QColor corLinha(int linha) {
        const double minimo = dm->qryempresa.fieldByName("PERCENTUAL_MINIMO_LUCRO_PROD").asFloat();
        // A minimum of zero or none switches the colouring off. The empty test comes before STATUS
        // is read, since with no invoice there is no row to read it from.
        if (!(minimo > 0) || nota_.isEmpty() ||
            nota_.fieldByName("STATUS").asString() != QStringLiteral("Lançada")) {
            return {};
        }
        const db::Value lucro = modelo_->valor(linha, "PERCENTUAL_LUCRO");
        return (lucro.isNull() ? 0.0 : lucro.asDouble()) < minimo ? QColor(Qt::red) : QColor();
    }

    // ---- The invoice shown ------------------------------------------------------------------

    int numeroNota() { return nota_.isEmpty() ? 0 : nota_.fieldByName("NUMERO").asInteger(); }

    // Gives the highest invoice number of the company. MAX returns one row even without invoices,
    // holding null, so null is turned into the 0 that means no invoice.
    int busca_ultima_nota_compra() {
        db::Statement st(
            dm->Firebird,
            "SELECT MAX(NUMERO) NUMERO FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = :EMPRESA");
        st.param("EMPRESA") = empresa_atual;
        st.execute();
        return st.next() && !st.field(0).isNull() ? st.field(0).asInteger() : 0;
    }

    // Opens the stored invoice (nothing pending kept); false when there is none.
    bool abreNota(int numero) {
        // The lock belongs to the invoice being left, so it goes before the next one is loaded.
        // Nothing is asked about pending changes here; the only such question is in done.
        trava_.libera();
        descartaPendentes();
        abreDados(numero);
        mostraNota();
        return !nota_.isEmpty();
    }

    // Copies the loaded invoice to the controls. With no invoice the header boxes are blanked, so
    // nothing of the previous one stays on screen.
    void mostraNota() {
        edtnumero_->setText(nota_.isEmpty() ? QString() : QString::number(numeroNota()));
        // The number was put there by the program; marked as typed, it would be looked up again on
        // leaving the field.
        edtnumero_->setModified(false);
        for (const Mostrada& m : exibicoes_) {
            const db::Value v = nota_.isEmpty() ? db::Value() : nota_.fieldByName(m.campo).value();
            QString t;
            if (m.casas >= 0) {
                // On a loaded invoice a null amount reads as zero; only a missing invoice leaves
                // the box empty.
                t = nota_.isEmpty() ? QString()
                                    : ui::formataNumero(v.isNull() ? 0.0 : v.asDouble(), m.casas);
            } else if (!v.isNull() && m.casas == -2) {
                t = v.asString();  // N.NNN.NN as stored
            } else if (!v.isNull()) {
                // Made a std::string so that == compares the text; between two const char pointers
                // it would compare addresses.
                const std::string campo = m.campo;
                t = campo == "EMISSAO" || campo == "RECEBIMENTO"
                        ? v.asDate().toString(QStringLiteral("dd/MM/yyyy"))
                        : v.asString();
            }
            m.edit->setText(t);
        }
        const db::Value data =
            nota_.isEmpty() ? db::Value() : nota_.fieldByName("DATA_CALCULO").value();
        edtdata_calculo_->setText(
            data.isNull() ? QString() : data.asDate().toString(QStringLiteral("dd/MM/yyyy")));
        edtdata_calculo_->setModified(false);
        mostraLucroNota();
        mostraProduto();
    }

    // Shows the margin of the whole invoice from the two running totals, with 3 places. Without
    // lines the totals are null and count as 0. The column handlers call it again after an
    // accepted entry.
    void mostraLucroNota() {
        const db::Value custo = itens_.aggregateByName("TOTAL_PRECO_CUSTO").value();
        const db::Value venda = itens_.aggregateByName("TOTAL_PRECO_VENDA").value();
        const double lucro = compras::lucro_nota_compra(custo.isNull() ? 0.0 : custo.asDouble(),
                                                        venda.isNull() ? 0.0 : venda.asDouble());
        edtpercentual_lucro_->setText(ui::formataNumero(lucro, 3));
    }

    // Shows the tax, subgroup, rate and stock of the selected line, or blanks when there are no
    // lines. The boxes are found by object name, so renaming one in monta means renaming it here.
    void mostraProduto() {
        const bool ha = itens_.active() && !itens_.isEmpty();
        const auto poe = [this, ha](const char* nome, const char* campo, int casas) {
            auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
            const db::Value v = ha ? itens_.fieldByName(campo).value() : db::Value();
            e->setText(!ha          ? QString()
                       : casas >= 0 ? texto_numero(v, casas)
                       : v.isNull() ? QString()
                                    : v.asString());
        };
        poe("edttributo_icms", "TRIBUTO_PRODUTO", -1);
        poe("edtdescricao_tributo_icms", "DESCRICAO_TRIBUTO_ICMS", -1);
        poe("edtsubgrupo_produto", "SUBGRUPO_PRODUTO", -1);
        poe("edtdescricao_subgrupo_produto", "DESCRICAO_SUBGRUPO_PRODUTO", -1);
        poe("edtaliquota_icms", "ALIQUOTA_ICMS_PRODUTO", 2);
        poe("edtestoque", "ESTOQUE", 3);
    }

    void descartaPendentes() {
        forms::descarta_pendentes(produtos_);
        forms::descarta_pendentes(itens_);
        forms::descarta_pendentes(nota_);
    }

    void descarta() {
        trava_.libera();
        descartaPendentes();
    }

    // The date put in on entering its field is no change of the user's until posted.
    bool pendente() const {
        // For the invoice only posted changes count, while a line still being typed counts
        // already. Tabbing through the date, which may fill in today's, thus does not bring up the
        // question on closing.
        return (nota_.active() && nota_.changeCount() > 0) ||
               (itens_.active() && (itens_.changeCount() > 0 || editando(itens_)));
    }

    void btnlimparClick() {
        // "Limpar" does not leave an empty screen: it goes to the company's latest invoice and
        // drops what was pending.
        abreNota(busca_ultima_nota_compra());
        // Entering the date field also fills in today's date when the invoice has none, through
        // edtdata_calculoEnter.
        edtdata_calculo_->setFocus();
    }

    void edtnumeroExit() {
        // Cleared before anything else, so a focus change while the invoice loads does not run
        // this routine a second time.
        edtnumero_->setModified(false);
        const int n = edtnumero_->text().trimmed().toInt();
        // Text that is not a number converts to 0 and is treated like an unknown number: the
        // latest invoice is opened instead.
        if (n < 1 || !abreNota(n)) {
            abreNota(busca_ultima_nota_compra());
        }
    }

    // Goes to the next or previous number within the company. Numbers may have gaps, so the
    // neighbour is searched for rather than counted. At either end the result is below 1 and the
    // shown invoice stays.
    void vizinha(bool acima) {
        trava_.libera();
        const int n = forms::numero_vizinho(dm->Firebird, kTabelaNota, {"EMPRESA", "NUMERO"},
                                            {db::Value(empresa_atual)}, acima, numeroNota());
        if (n > 0) {
            abreNota(n);
        }
    }
    void btnAnteriorClick() { vizinha(false); }
    void btnProximoClick() { vizinha(true); }

    void consultaNota() {
        texto_retorno = edtnumero_->text().trimmed();
        // Set to 0 before the list opens, so that closing it without a choice leaves 0 and the
        // shown invoice is not touched.
        codigo_retorno = 0;
        abreTela(QStringLiteral("frmcons_nota_fiscal_compra"), this);
        if (codigo_retorno != 0) {
            trava_.libera();
            // The chosen invoice may be gone by the time it is read; the latest one is then shown
            // rather than an empty window.
            if (!abreNota(codigo_retorno)) {
                btnlimparClick();
            }
        }
    }

    // Holds the invoice's row; another workstation holding it drops what is pending here.
    // Another workstation holding it: what is pending here goes, the focus to the number, and
    // the database's error passes on. From inside an item's post, only once the post unwound.
    void bloqueia_nota_compra(bool aoPostar = false) {
        try {
            trava_.trava(kTabelaNota, {{"EMPRESA", db::Value(empresa_atual)},
                                       {"NUMERO", db::Value(numeroNota())}});
        } catch (...) {
            const auto larga = [this] {
                descartaPendentes();
                ui::FonteDados::avisaMudanca(itens_);
                mostraNota();
                edtnumero_->setFocus();
            };
            if (aoPostar) {
                // A dataset cannot have its changes dropped in the middle of its own post. The
                // zero timer runs this once control is back in the event loop, and not at all if
                // the window is gone by then.
                QTimer::singleShot(0, this, larga);
            } else {
                larga();
            }
            // The error must go on: it is what stops the post of a line and what keeps
            // btngravarClick from reaching grava.
            throw;
        }
    }

    // ---- The calculation date ---------------------------------------------------------------

    QDate dataDigitada() const {
        // An incomplete or impossible date, such as 31/02/2024, gives an invalid QDate. Callers
        // test isValid instead of looking at the text.
        return QDate::fromString(edtdata_calculo_->text(), QStringLiteral("dd/MM/yyyy"));
    }

    // Suggests today's date when the field holds no valid one; a date already there is left alone.
    // The value also goes into the dataset, so it is saved even if the user types nothing.
    void edtdata_calculoEnter() {
        if (nota_.isEmpty() || dataDigitada().isValid()) {
            return;
        }
        const QDate hoje = QDate::currentDate();
        defineData(hoje);
        edtdata_calculo_->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
        edtdata_calculo_->setModified(false);
    }

    void gravaDataDigitada() {
        edtdata_calculo_->setModified(false);
        // An invalid text is not written, so the dataset keeps its former date. btngravarClick
        // checks the text itself and stops there, so that former date is not saved by mistake.
        if (!nota_.isEmpty() && dataDigitada().isValid()) {
            defineData(dataDigitada());
        }
    }

    void defineData(const QDate& data) {
        // Setting the same date again would open the invoice for editing and count as a change at
        // the save.
        if (nota_.fieldByName("DATA_CALCULO").asDate() == data) {
            return;
        }
        if (!editando(nota_)) {
            nota_.edit();
        }
        nota_.fieldByName("DATA_CALCULO").setValue(data);
    }

    // ---- The grid ---------------------------------------------------------------------------

    void entraGrade() {
        // Used here for its checks alone: with the focus in the grid, btngravarClick returns
        // before saving. A missing date or a "Pendente" invoice thus stops the user before any
        // price is typed.
        btngravarClick();
        teclas_->vaiParaColuna(cVenda);
    }

    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        // Ctrl+Delete is answered as handled, so it goes no further; lines of the invoice are not
        // removed from this window.
        if (tecla == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
            return true;
        }
        const QModelIndex i = grade_->currentIndex();
        if (tecla == Qt::Key_F3 && mods == Qt::NoModifier && i.column() == cProduto) {
            produto_selecionado = 0;
            importacao_em_andamento = false;
            abreTela(QStringLiteral("frmcad_produto"), this);
            return true;
        }
        // Enter in the margin of the last item: the row is posted and "Gravar" is next.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && i.isValid() &&
            i.column() >= cLucro && i.row() == modelo_->rowCount() - 1) {
            // The post has to happen before the focus moves on, because btngravarClick cancels a
            // line still being typed and its prices would be lost.
            if (editando(itens_)) {
                itens_.post();
            }
            btngravar_->setFocus();
            return true;
        }
        return false;
    }

    // ---- "Gravar" ---------------------------------------------------------------------------

    void btngravarClick() {
        // F10 or the grid can call this while a typed date has not been taken over yet, so it is
        // written first.
        gravaDataDigitada();
        // The code below has no branch for a missing date, so it counts on the message with true
        // not returning. The same holds for the status check that follows.
        if (!dataDigitada().isValid()) {
            edtdata_calculo_->setFocus();
            mostra_mensagem(
                QStringLiteral(
                    "Data do Cálculo da Nota Fiscal não Informado ou Inexistente. Verifique..."),
                true);
        }
        // No invoice at all is stopped with the same message as a pending one; the order of the
        // tests avoids reading STATUS from an empty dataset.
        if (nota_.isEmpty() ||
            nota_.fieldByName("STATUS").asString() == QLatin1String("Pendente")) {
            edtdata_calculo_->setFocus();
            mostra_mensagem(
                QStringLiteral(
                    "A Referida Nota Fiscal se encontra Pendente. Somente é possível Calcular "
                    "Preço de Venda das Notas com Status Lançado"),
                true);
        }
        // The item row still being typed is not part of the save.
        if (editando(itens_)) {
            itens_.cancel();
            ui::FonteDados::avisaMudanca(itens_);
        }
        // Only after this post does the new calculation date count as a change in pendente.
        if (editando(nota_)) {
            nota_.post();
        }
        // Separates checking from saving. The focus is on the button when it was clicked or F10
        // was pressed; a call from entraGrade ends here.
        if (!btngravar_->hasFocus()) {
            return;
        }
        // Stops the save with the database's error if another workstation holds the invoice. The
        // lock is let go again before grava starts writing.
        bloqueia_nota_compra();
        trava_.libera();
        grava();
    }

    void grava() {
        // Resets gravando_ on every way out, exceptions included. If it stayed true, later lines
        // would be posted without locking the invoice.
        struct Gravando {
            bool& g;
            explicit Gravando(bool& x) : g(x) { g = true; }
            ~Gravando() { g = false; }
        } gravando(gravando_);
        // Taken before atualizaProdutos marks the lines, so a failed save can return to exactly
        // what the user had typed.
        const db::ClientDataSet::ChangeLogSnapshot antes = itens_.snapshotChangeLog();
        QStringList zerados;
        std::set<int> tocados;
        bool produtos = false;
        // The question is asked only in companies with this parameter on. Otherwise, or after a
        // no, the products stay untouched and only the invoice and its lines are saved.
        if (verifica_parametro_empresa(QStringLiteral("ATUALIZA_PRECO_CALCULO_NOTA")) &&
            mostra_confirmacao(
                QStringLiteral("Desejas Atualizar o Preço de Venda dos Produtos ?"))) {
            produtos = true;
            atualizaProdutos(zerados, tocados);
        }
        // With nothing changed in any of the three datasets no save is started.
        if (!pendente() && !editando(nota_) && !(produtos && produtos_.changeCount() > 0)) {
            produtos_.close();
            return;
        }
        // The rows hashed: the products written.
        registros_hash.clear();
        // tocados is a set, so a product found on two lines is listed once.
        for (int p : tocados) {
            registros_hash.push_back(
                registro_hash(QStringLiteral("CAD_PRODUTO"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("CADASTRO"), QString::number(p)}}));
        }
        EtapasGravacao etapas;
        bool verificado = false;
        // The hashes are checked only before the first dataset is applied. A later check would see
        // rows already rewritten by this same save. The flag is set after the check, so a check
        // that throws does not count as done.
        etapas.antesAplicar = [&](std::size_t) {
            if (!verificado && !registros_hash.empty()) {
                verifica_hash_registros(dm->Firebird);
            }
            verificado = true;
        };
        // The new hashes are recorded before the save is confirmed, as part of it, and only when
        // products were written.
        etapas.antesConfirmar = [] {
            if (!registros_hash.empty()) {
                grava_hash_registros(dm->Firebird);
            }
        };
        telaProduto_ = busca_codigo_tela(dm->Firebird, QStringLiteral("frmcad_produto"));
        // The null in place of the products leaves them out when the user declined the update.
        const bool ok =
            salva_alteracoes(dm->Firebird, {produtos ? &produtos_ : nullptr, &nota_, &itens_},
                             RepeticaoGravacao{}, etapas);
        // The list is global; rows left in it could be taken up by another window's save.
        registros_hash.clear();
        produtos_.close();
        if (!ok) {
            // Nothing of the products went in: the items do not say otherwise.
            itens_.restoreChangeLog(antes);
            // The marks came off behind the grid's back, so the views are told to read the lines
            // again.
            ui::FonteDados::avisaMudanca(itens_);
            return;
        }
        ui::FonteDados::avisaMudanca(itens_);
        // Comes after the save on purpose: the other products were updated, and this only names
        // those passed over for lack of a price.
        if (!zerados.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("O Preço de Venda dos Produtos abaixo não foi Atualizado por estar "
                               "Zerado. Verifique...\r\r") +
                zerados.join(QLatin1Char('\r')));
        }
    }

    // The new prices into the products, in memory: unchanged prices skipped, a price of 0 never
    // given to a product (the line is named instead), a product without a cost given this one.
    void atualizaProdutos(QStringList& zerados, std::set<int>& tocados) {
        // kSqlProdutos brings a product once even when several lines hold it. Those lines then
        // edit the same row, and the last one with a changed price decides.
        provProdutos_.param("EMPRESA") = empresa_atual;
        provProdutos_.param("NUMERO") = numeroNota();
        produtos_.close();
        produtos_.open();
        produtos_.fetchAll();
        // Keeps the grid quiet while the loop moves through the lines; the notice is given by
        // grava at the end.
        ui::FonteDados::Silencio s(*ui::FonteDados::de(itens_));
        const int posicao = itens_.recNo();
        for (itens_.first(); !itens_.eof(); itens_.next()) {
            // Both prices are rounded to 2 places before comparing, so 10.001 against 10.00 is no
            // change. For a line going from 10.00 to 12.50 at a cost of 8.00, a product without a
            // cost receives price 12.50, cost 8.00 and the margin between the two.
            const double preco = arredonda_valor(itens_.fieldByName("PRECO_VENDA").asFloat(), 2);
            if (preco == arredonda_valor(itens_.fieldByName("PRECO_VENDA_ANTERIOR").asFloat(), 2)) {
                continue;
            }
            const int codigo = itens_.fieldByName("PRODUTO").asInteger();
            // A line whose product is not in the registration is passed over without a message.
            if (!produtos_.locate("CADASTRO", {db::Value(codigo)})) {
                continue;
            }
            // Negative prices are caught here too, not only zero.
            if (!(preco > 0)) {
                zerados << QStringLiteral("%1 - %2").arg(codigo).arg(
                    itens_.fieldByName("DESCRICAO_PRODUTO").asString());
                continue;
            }
            produtos_.edit();
            produtos_.fieldByName("PRECO_VENDA").setValue(preco);
            double custo = produtos_.fieldByName("PRECO_CUSTO").asFloat();
            // An existing cost is kept, and the product's margin is then taken on that cost. It
            // can therefore differ from the margin shown on the invoice line.
            if (custo == 0) {
                custo = itens_.fieldByName("PRECO_CUSTO").asFloat();
                produtos_.fieldByName("PRECO_CUSTO").setValue(custo);
            }
            produtos_.fieldByName("PERCENTUAL_LUCRO")
                .setValue(compras::lucro_sobre_custo(preco, custo));
            produtos_.post();
            tocados.insert(codigo);
            // Marks the line as carried to the product. This post passes through beforePost, which
            // gravando_ keeps from locking the invoice.
            itens_.edit();
            itens_.fieldByName("PRECO_VENDA_ATUALIZADO").setValue(QStringLiteral("2"));
            itens_.post();
        }
        // Puts the user back on the line where the loop started; with no lines there is no
        // position to return to.
        if (posicao > 0) {
            itens_.setRecNo(posicao);
        }
    }

    // ---- The list and the labels ------------------------------------------------------------

    // The stored invoice read again (what was typed and not saved goes); none: the warning.
    void releNota() {
        const int n = numeroNota();
        // btnimprimirClick and btnetiquetaClick read numeroNota right after this, so they depend
        // on the message with true not returning when no invoice could be opened.
        if (n < 1 || !abreNota(n)) {
            edtnumero_->setFocus();
            mostra_mensagem(kSemNota, true);
        }
    }

    void btnimprimirClick() {
        releNota();
        bool alterados = true;
        // A no to the first question leads to a second one, for the list with all the items; two
        // refusals end the routine.
        if (!mostra_confirmacao(
                QStringLiteral("Desejas Imprimir a Lista da Alteração do Preço dos Produtos ?"))) {
            if (!mostra_confirmacao(QStringLiteral(
                    "Desejas Imprimir a Lista Sem Alteração do Preço dos Produtos ?"))) {
                return;
            }
            alterados = false;
        }
        // Declared before the provider and the dataset that use it, so it is destroyed after them.
        db::Transaction leitura(dm->Relatorios, db::TransactionOptions{});
        leitura.start();
        db::Provider fonte(dm->Relatorios, "LISTA_PRECO");
        fonte.setTransaction(&leitura);
        fonte.setSql(
            std::string(
                "SELECT I.PRODUTO, I.DESCRICAO_PRODUTO, I.PRECO_VENDA, I.CODIGO_BARRA FROM "
                "MOV_IT_NOTA_FISCAL_COMPRA I WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO") +
            (alterados ? " AND I.PRECO_VENDA <> I.PRECO_VENDA_ANTERIOR" : "") +
            " ORDER BY I.DESCRICAO_PRODUTO");
        fonte.param("EMPRESA") = empresa_atual;
        fonte.param("NUMERO") = numeroNota();
        db::ClientDataSet lista;
        lista.setProvider(&fonte);
        lista.open();
        lista.fetchAll();
        lista.first();
        // The query brings no lines when no price changed, or when the invoice has none.
        if (lista.isEmpty() || lista.fieldByName("PRODUTO").asInteger() < 1) {
            mostra_mensagem(kSemProdutos, true);
        }
        // The DOS option is unticked and disabled, so this list always goes out as a graphic page.
        mostra_destino(this, [](TfrmDestino& d) {
            d.cbdos->setChecked(false);
            d.cbdos->setEnabled(false);
        });
        titulo_tela_atual = kTitulo;
        // A count of 0 after the dialog means there is nothing to emit.
        if (contador_linhas_impressao == 0) {
            return;
        }
        // Changes only the heading of the column; its content is CODIGO_BARRA in either case.
        const bool referencia =
            verifica_parametro_empresa(QStringLiteral("USA_REFERENCIA_COMPRA_VENDA"));
        auto relatorio = forms::pagina_padrao(
            {{QStringLiteral("Preço Venda"), "PRECO_VENDA", 90, report::Align::Right,
              QStringLiteral(",0.00")},
             {QStringLiteral("Produto"), "PRODUTO", 70, report::Align::Right},
             {referencia ? QStringLiteral("Referência") : QStringLiteral("Código Barra"),
              "CODIGO_BARRA", 130},
             {QStringLiteral("Descrição do Produto"), "DESCRICAO_PRODUTO", 400}},
            false, papel_relatorio_tipo, QStringLiteral(" "));
        ajustaLista(*relatorio);
        auto linhas = forms::linhas_relatorio(lista);
        // A plain pointer: linhas keeps ownership and has to live until emite_relatorio is done,
        // as does relatorio, which the job also holds by pointer.
        relatorio->source = linhas.get();
        titulo_relatorio = QStringLiteral("Lista da Alteração do Preço dos Produtos de ") +
                           edtdata_calculo_->text();
        report::Job job{{relatorio.get()}, {}};
        forms::emite_relatorio(std::move(job), contador_linhas_impressao,
                               QStringLiteral("Lista da Alteração do Preço dos Produtos"), this);
        leitura.commit();
    }

    // The list's own page: no filter band, "Total ==>" with the rows printed, and the
    // company's address at the foot.
    static void ajustaLista(report::Report& r) {
        using namespace report;
        // Lets the address line at the foot run across the whole printable width.
        const double w = r.page.contentWidthPx();
        const Font cabecalho{QStringLiteral("Arial"), 8.25, true};
        r.band(QStringLiteral("filtro")).visible = false;
        Band& topo = r.band(QStringLiteral("cabecalho"));
        const char* rotulos[] = {"Data: ", "Hora: ", "Página: "};
        for (int i = 0; i < 3; ++i) {
            topo.element(QStringLiteral("qrlsistema%1").arg(i)).text = QString::fromUtf8(rotulos[i]);
        }
        Band& resumo = r.band(QStringLiteral("resumo"));
        Element& total = resumo.element(QStringLiteral("qrltotal_geral"));
        total.text = QStringLiteral("Total ==>");
        total.visible = true;
        // The caption ends at 90 and the count below starts at 94, so the two do not overlap.
        total.rect = {0, 4, 90, 13};
        Element& contagem = resumo.element(QStringLiteral("qrlcontagem"));
        contagem.rect = {94, 4, 120, 13};
        Band& rodape = r.band(QStringLiteral("rodape"));
        // Makes room for the address, which starts at 5 and is 13 high, ending at 18.
        rodape.height = 20;
        const auto campo = [](const char* c) {
            return dm->qryempresa.fieldByName(c).asString().trimmed();
        };
        rodape.add(Element::label(QStringLiteral("qrlendereco"), {0, 5, w, 13},
                                  campo("ENDERECO") + QStringLiteral(" - ") + campo("CEP") +
                                      QStringLiteral(" - ") + campo("BAIRRO") +
                                      QStringLiteral(" - ") + campo("NOME_CIDADE") +
                                      QStringLiteral(" - ") + campo("ESTADO") +
                                      QStringLiteral("          Fone: ") + campo("FONE_01"),
                                  cabecalho));
    }

    void btnetiquetaClick() {
        releNota();
        // The model is asked for only after a yes, and giving up the choice ends the routine as
        // well. modelo_etiqueta, read next, is expected to hold the choice.
        if (!mostra_confirmacao(QStringLiteral("Deseja imprimir as etiquetas dos produtos?")) ||
            !seleciona_modelo_etiqueta(this)) {
            return;
        }
        const bool a4 = modelo_etiqueta == kModeloA4;
        db::Statement st(dm->Firebird, kSqlEtiquetas);
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numeroNota();
        st.execute();
        const bool caixas =
            verifica_parametro_empresa(QStringLiteral("IMPRIME_QTD_CAIXA_ETIQUETA"));
        // These helpers read the row the statement stands on, so they are valid only inside the
        // loop. Nulls from the outer joins become empty text or 0.
        const auto texto = [&st](const char* c) {
            const db::Value& v = st.fieldByName(c);
            return v.isNull() ? QString() : v.asString();
        };
        const auto numero = [&st](const char* c) {
            const db::Value& v = st.fieldByName(c);
            return v.isNull() ? 0.0 : v.asDouble();
        };
        std::vector<EtiquetaProduto> etiquetas;
        std::vector<LinhaEtiquetaEntregue> entregues;
        bool primeira = true;
        while (st.next()) {
            // A first row without a product counts as no result: primeira stays true and the
            // message after the loop is shown.
            if (primeira && st.fieldByName("PRODUTO").asInteger() < 1) {
                break;
            }
            primeira = false;
            const int produto = st.fieldByName("PRODUTO").asInteger();
            double quantidade = numero("QUANTIDADE");
            // With the parameter on, the number of boxes replaces the number of units: 24 units in
            // 2 boxes give 2 labels. Null or a count that rounds to 0, such as 0.4, keeps the 24.
            if (caixas && std::nearbyint(numero("QUANTIDADE_CAIXA")) >= 1) {
                quantidade = numero("QUANTIDADE_CAIXA");
            }
            if (a4) {
                const auto data = [&st](const char* c) {
                    const db::Value& v = st.fieldByName(c);
                    return v.isNull() ? QString()
                                      : v.asDate().toString(QStringLiteral("dd/MM/yyyy"));
                };
                // The A4 model takes the promotion price and its dates into account; the other
                // models print the invoice's price as it is.
                const double preco =
                    arredonda_valor(calcula_preco_venda_produto(
                                        produto, texto("CODIGO_BARRA"), texto("DESCRICAO_PRODUTO"),
                                        0, numero("PRECO_VENDA"), numero("PRECO_PROMOCAO"),
                                        data("DATA_INICIAL_PRECO_PROMOCAO"),
                                        data("DATA_FINAL_PRECO_PROMOCAO"), QStringLiteral("1")),
                                    2);
                entregues.push_back(
                    {QString::number(produto), obtem_codigo_barra_produto(empresa_atual, produto),
                     texto("DESCRICAO_PRODUTO"), texto("UNIDADE"), texto("LOCALIZACAO_PRODUTO"),
                     QString::number(quantidade), QString::number(preco, 'f', 2)});
            } else {
                etiquetas.push_back({produto, texto("CODIGO_BARRA"), texto("DESCRICAO_PRODUTO"),
                                     texto("REFERENCIA_GRADE_PRODUTO"),
                                     texto("TAMANHO_GRADE_PRODUTO"), texto("COR_GRADE_PRODUTO"),
                                     numero("PRECO_VENDA"), quantidade});
            }
        }
        // The query is finished with before a message, a print or another window comes up.
        st.close();
        if (primeira) {
            mostra_mensagem(kSemProdutos, true);
        }
        if (!a4) {
            imprime_etiquetas_produto(etiquetas);
            return;
        }
        // The labels are handed to the issuing window through a global. It is emptied afterwards,
        // so that opening that window from elsewhere does not find this invoice's labels.
        etiquetas_produto_entregues = std::move(entregues);
        abre_tela_ou_avisa(QStringLiteral("frmmov_emissao_etiqueta_produto"),
                           QStringLiteral("Emissão das Etiquetas dos Produtos"), this);
        etiquetas_produto_entregues.clear();
    }

    // The providers stand before the datasets, which keep their addresses; members are destroyed
    // in reverse order, so no dataset outlives its provider.
    db::Provider provNota_;
    db::Provider provItens_;
    db::Provider provProdutos_;
    db::ClientDataSet nota_;
    db::ClientDataSet itens_;
    db::ClientDataSet produtos_;
    forms::TravaRegistro trava_;
    // Filled once by monta and only read afterwards. The widgets belong to the window, not to this
    // list.
    std::vector<Mostrada> exibicoes_;
    QLineEdit* edtnumero_ = nullptr;
    QLineEdit* edtdata_calculo_ = nullptr;
    QLineEdit* edtpercentual_lucro_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* teclas_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    // The product registration's screen code, read by grava before saving; 0 until the first save.
    int telaProduto_ = 0;
    // True only while grava runs, held by its local guard; it tells the lines' beforePost that the
    // post is the program's own.
    bool gravando_ = false;
};

}  // namespace

void registra_tela_calculo_preco_venda_compra() {
    // Uses the same name the window sets as its object name. Only the factory is stored here, so
    // no window or dataset is created until the screen is opened.
    registerScreen(QString::fromLatin1(kTelaCalculoPrecoVendaCompra), kTitulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_nota_fiscal_compra_calculo_preco_venda>(pai);
                   });
}

}  // namespace zx
