/*
 * Edits the lines of one stored inventory in memory and writes head and lines back together only
 * when the user saves. FormShow loads both through providers; the field and record events set in
 * ligaCampos then check the typed text, fill lines from the product table, and carry the sum of
 * the lines into the head after a post or a delete. Changes first pass through a record lock on
 * the head, and losing that lock undoes all that is pending. The F12 adjustment runs through the
 * same post events, with modo_ajuste_ switching off the checks for typed lines. Child windows take
 * their input and give their answer through shared globals, so these are set before the call and
 * read right after it.
 */
#include "stock/umov_inventario_alteracao.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/numero_editado.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"
#include "stock/umov_inventario_alteracao_ajuste.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <vector>

namespace zx {

// Named rather than anonymous: the library's sources share unity batches.
namespace alteracao_inventario {

// Rights are looked up under the inventory screen's name, here and after child windows close, so
// this window follows the rights given for that screen.
const QString kTelaInventario = QStringLiteral("frmmov_inventario");

// Units counted in whole pieces: an adjusted quantity of them is rounded to a whole number.
const char* const kUnidadesInteiras[] = {"PC", "RL", "UN", "PÇ", "BL", "PCT", "JG", "CJ",
                                         "GL", "PTE", "FL", "CX", "PAR", "PR", "FR", "SC"};

// Only the letters a to z are raised, as the units are compared.
QString maiusculas_ascii(const QString& texto) {
    QString t = texto;
    for (QChar& c : t) {
        // Lower and upper case letters lie 32 apart in this range: u'n' is 110 and becomes 78,
        // u'N'. Characters outside a to z, accented ones included, pass through unchanged.
        if (c >= u'a' && c <= u'z') {
            c = QChar(c.unicode() - 32);
        }
    }
    return t;
}

// Decides how ajusta rounds a quantity. Blanks around the unit and its letter case do not matter:
// " un " gives UN and is whole, while "KG" is not in the list and keeps three decimals.
bool unidade_inteira(const QString& unidade) {
    const QString u = maiusculas_ascii(unidade.trimmed());
    for (const char* i : kUnidadesInteiras) {
        // The list is stored as UTF-8 bytes because it holds a Ç, so it has to be decoded as UTF-8
        // before the comparison.
        if (u == QString::fromUtf8(i)) {
            return true;
        }
    }
    return false;
}

// What le_produto found for a code. When existe is false the other fields hold just their
// defaults, so callers test it first.
struct ProdutoInventario {
    bool existe = false;
    QString descricao;
    QString unidade;
    // Stands in as the line's cost when custo_medio is not above zero.
    double preco_custo = 0;
    double custo_medio = 0;
    // False makes quantidadeDigitada turn down quantities with decimals. It comes from the unit's
    // own record, not from the kUnidadesInteiras list that the adjustment uses.
    bool fracionaria = true;
};

// True while a record is open for change and not yet posted. Callers use it to choose between
// cancelling, posting or first calling edit().
bool editando(const db::ClientDataSet& ds) {
    return ds.state() == db::ClientDataSet::State::Edit || ds.state() == db::ClientDataSet::State::Insert;
}

// The window with the grid of lines. Its datasets are members, while the grid, its model and its
// key handler are raw pointers that the destructor removes by hand.
class Tfrmmov_inventario_alteracao : public ui::Janela {
public:
    explicit Tfrmmov_inventario_alteracao(QWidget* pai) : ui::Janela(pai), trava_(dm->Firebird) {
        setObjectName(QStringLiteral("frmmov_inventario_alteracao"));
        setWindowTitle(QStringLiteral("Alteração do Inventário Físico e Financeiro"));
        titulo_tela_atual = windowTitle();
        carrega_dados_sessao();
        modo_ajuste_ = false;

        dspinventario_ = std::make_unique<db::Provider>(dm->Firebird, "MOV_INVENTARIO");
        dspinventario_->setSql(R"sql(SELECT I.EMPRESA, I.NUMERO, I.DATA_INICIAL, I.DATA_FINAL, I.FUNCIONARIO,
            FU.NOME NOME_FUNCIONARIO, I.NUMERO_LIVRO, I.TOTAL, I.DATA_GERACAO
            FROM MOV_INVENTARIO I
            LEFT OUTER JOIN CAD_PESSOA FU ON FU.FUN_EMPRESA = I.EMPRESA AND FU.CADASTRO = I.FUNCIONARIO
            WHERE I.EMPRESA = :EMPRESA
              AND I.NUMERO = :NUMERO)sql");
        // Runs for a head record as it is written to the database: the change text is built from
        // the delta first, then stored in the system history with the kind of update. The provider
        // of the lines has no such hook.
        dspinventario_->beforeUpdateRecord = [](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
            monta_historico_alteracoes(delta);
            grava_historico_sistema(QStringLiteral("MOV_INVENTARIO"), static_cast<int>(kind));
        };
        qryinventario_.setProvider(dspinventario_.get());
        registra_tratamento_erro(qryinventario_, QStringLiteral("MOV_INVENTARIO"));

        dspit_inventario_ = std::make_unique<db::Provider>(dm->Firebird, "MOV_IT_INVENTARIO");
        dspit_inventario_->setSql(R"sql(SELECT EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE,
            CUSTO_MEDIO, TOTAL
            FROM MOV_IT_INVENTARIO
            WHERE EMPRESA = :EMPRESA
              AND NUMERO = :NUMERO
            ORDER BY SEQ)sql");
        // The text columns of a line are its own copy of description and unit, read from the item
        // table without a join to the products. A later change of the product does not show here
        // until its code is applied again.
        cdsit_inventario_.setProvider(dspit_inventario_.get());
        registra_tratamento_erro(cdsit_inventario_, QStringLiteral("MOV_IT_INVENTARIO"));

        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        const struct {
            const char* nome;
            const char* rotulo;
            int largura;
        } campos[] = {{"edtnumero", "Número", 70},          {"edtdata_inicial", "Data Inicial", 80},
                      {"edtdata_final", "Data Final", 80},  {"edtfuncionario", "Funcionário", 60},
                      {"edtnome_funcionario", "Nome do Funcionário", 220}, {"edtnumero_livro", "Nº Livro", 60},
                      {"edttotal", "Total", 100}};
        int coluna = 0;
        for (const auto& c : campos) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(c.nome));
            e->setReadOnly(true);
            e->setMinimumWidth(c.largura);
            cabecalho->addWidget(new QLabel(QString::fromUtf8(c.rotulo), this), 0, coluna);
            // The label took the same column just before; the increment comes only here, so label
            // and field stay one above the other.
            cabecalho->addWidget(e, 1, coluna++);
            // The order of this vector is what mostraCabecalho relies on: index 0 is the number
            // and 6 the total. A field added in the middle of the table above shifts the indexes
            // used there.
            campos_.push_back(e);
        }
        layout->addLayout(cabecalho);

        dbinventario_ = new QTableView(this);
        dbinventario_->setObjectName(QStringLiteral("dbinventario"));
        modelo_ = new ui::ModeloGrade(cdsit_inventario_, this);
        modelo_->defineColunas({{"PRODUTO", QStringLiteral("Produto")},
                                {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
                                {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
                                {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
                                {"CUSTO_MEDIO", QStringLiteral("Custo Médio"), QStringLiteral(",0.000")},
                                {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00"), true}});
        ui::ligaGrade(dbinventario_, modelo_);
        teclas_ = new ui::GradeItens(dbinventario_, modelo_);
        // Column positions in the model: 3 is the quantity, 4 the average cost. The jumps in
        // saltoColuna and teclaGrade count the same way, so reordering defineColunas means
        // changing them all.
        teclas_->colunasDecimais = {3, 4};
        // Entering the grid only selects the product column; new lines come past the last one.
        teclas_->novaLinhaAoEntrar = false;
        teclas_->linhaIntocada = [this] { return !modelo_->linhaNovaAlterada(); };
        // The description and the unit are shown only: the cursor passes on to the quantity.
        teclas_->saltoColuna = [](int c) { return c == 1 || c == 2 ? 3 : c; };
        // The window's own keys are offered to teclaGrade, which answers true for the ones it has
        // dealt with.
        teclas_->tecla = [this](int tecla, Qt::KeyboardModifiers mods) { return teclaGrade(tecla, mods); };
        layout->addWidget(dbinventario_);
        for (const char* dica : {"( F2 ) Consulta dos Produtos do Inventário", "( F4 ) Consulta dos Produtos Cadastrados",
                                 "( F12 ) Ajustar o Inventário"}) {
            layout->addWidget(new QLabel(QString::fromUtf8(dica), this));
        }
        auto* botoes = new QHBoxLayout;
        btngravar_ = botao_janela(this, "btngravar", QStringLiteral("Gravar"), [this] { btngravarClick(); });
        botoes->addWidget(btngravar_);
        botoes->addWidget(botao_janela(this, "btnexcluir", QStringLiteral("Excluir"), [this] { btnexcluirClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"), [this] { btnlimparClick(); }));
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);
        defineTecla(Qt::Key_F12, [this] { ajusta(); });
        defineTecla(
            Qt::Key_H,
            [this] {
                // The history filter is built from the loaded head, so nothing opens while there
                // is no record to build it from.
                if (qryinventario_.active() && !qryinventario_.isEmpty()) {
                    filtro_relatorio = monta_filtro_historico_registro(qryinventario_);
                    abreFilha(QStringLiteral("frmcons_historico_sistema"));
                }
            },
            Qt::ControlModifier);
        defineTecla(Qt::Key_F10, [this] {
            if (btngravar_->isEnabled()) {
                // btngravarClick gives up when the button lacks the focus, so the shortcut has to
                // move the focus there before calling it.
                btngravar_->setFocus();
                btngravarClick();
            }
        });
    }

    // Qt would delete the child widgets only in the base class destructor, after the datasets of
    // this class are gone. The model works on cdsit_inventario_, so it must go earlier, here.
    ~Tfrmmov_inventario_alteracao() override {
        hide();
        // Users go before what they use: the key handler was given the grid and the model, and the
        // grid shows the model.
        delete teclas_;
        delete dbinventario_;
        delete modelo_;
    }

protected:
    void showEvent(QShowEvent* e) override {
        ui::Janela::showEvent(e);
        // A dialog gets a show event again when it is hidden and shown once more; the flag keeps
        // FormShow from opening the data and adding its aggregates and indexes twice.
        if (!mostrada_) {
            mostrada_ = true;
            executa([this] { FormShow(); });
        }
    }

    // Both accept() and reject() end up here, so the question about unsaved changes and the
    // clean-up cover the save, the exit button and the Esc key alike.
    void done(int resultado) override {
        bool fecha = true;
        executa([&] { fecha = podeFechar(); });
        if (!fecha) {
            return;
        }
        // The lock is given back and pending changes are dropped before the datasets close. The
        // lines close before the head they belong to.
        limpa_sem_falha([this] {
            trava_.libera();
            cancelaTudo();
            cdsit_inventario_.close();
            qryinventario_.close();
        });
        ui::Janela::done(resultado);
    }

private:
    void FormShow() {
        // The inventory to open arrives in the global numero_documento, which the opener has to
        // set before showing this window.
        dspinventario_->param("EMPRESA") = empresa_atual;
        dspinventario_->param("NUMERO") = numero_documento;
        qryinventario_.open();
        if (qryinventario_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Nº do Inventário não Informado ou Inexistente. Verifique..."));
            // The call is queued so that the dialog closes after the show event now running has
            // finished, not from inside it.
            QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
            return;
        }
        dspit_inventario_->param("EMPRESA") = empresa_atual;
        dspit_inventario_->param("NUMERO") = numero_documento;
        cdsit_inventario_.open();
        // Feeds the numbering of new lines in onNewRecord; the sum below feeds the head's total.
        cdsit_inventario_.addAggregate("SEQUENCIA", "MAX(SEQ)");
        cdsit_inventario_.addAggregate("TOTAL_PRODUTO", "SUM(TOTAL)");
        cdsit_inventario_.addIndex("IDXPRODUTO", "NUMERO;PRODUTO");
        // The clone sees the same records through a cursor and an index of its own. The search for
        // a repeated product can therefore move about without shifting the line being edited in
        // the grid.
        cdsclone_it_inventario_.cloneCursor(cdsit_inventario_);
        cdsclone_it_inventario_.addIndex("IDXPRODUTO", "NUMERO;PRODUTO");
        cdsclone_it_inventario_.setIndexName("IDXPRODUTO");
        // The handlers hang on the field objects, so the dataset has to be open by now.
        ligaCampos();
        ui::FonteDados::avisaMudanca(cdsit_inventario_);
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaInventario);
        // Ends the opening in the same state the clear button gives: nothing locked, nothing
        // pending, head shown and the focus in the grid.
        btnlimparClick();
    }

    void ligaCampos() {
        db::ClientDataSet& it = cdsit_inventario_;
        // These handlers take over the text typed in a cell. They set the field themselves or
        // throw Abort, which leaves the value as it was.
        it.fieldByName("PRODUTO").onSetText = [this](db::Field&, const QString& t) { produtoDigitado(t); };
        it.fieldByName("QUANTIDADE").onSetText = [this](db::Field&, const QString& t) { quantidadeDigitada(t); };
        it.fieldByName("CUSTO_MEDIO").onSetText = [this](db::Field& f, const QString& t) {
            if (!ui::numeroDaCelula(f, t, 3).alterado) {
                return;  // left as it was: the stored cost stays
            }
            // The leading zero turns an empty cell into 0 instead of an error, and is harmless
            // before digits. The total is not touched here; antesGravarLinha works it out when the
            // line is posted.
            const auto lido = ui::leNumero(QStringLiteral("0") + t.trimmed());
            if (!lido) {
                mostra_erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(t.trimmed()));
                throw Abort();
            }
            f.setValue(arredonda_valor(*lido, 3));
        };
        it.onNewRecord = [this](db::ClientDataSet& l) {
            l.fieldByName("EMPRESA").setValue(empresa_atual);
            l.fieldByName("NUMERO").setValue(qryinventario_.fieldByName("NUMERO").value());
            const db::Value seq = l.aggregateByName("SEQUENCIA").value();
            l.fieldByName("SEQ").setValue(seq.isNull() ? 1 : seq.asInteger() + 1);
            for (const char* c : {"QUANTIDADE", "CUSTO_MEDIO", "TOTAL"}) {
                l.fieldByName(c).setValue(0.0);
            }
        };
        it.beforePost = [this](db::ClientDataSet& l) { antesGravarLinha(l); };
        it.afterPost = [this](db::ClientDataSet& l) { aposGravarLinha(l); };
        // Throws Abort when the lock cannot be had, which stops the deletion before the line is
        // gone.
        it.beforeDelete = [this](db::ClientDataSet&) { bloqueia_registro(); };
        it.afterDelete = [this](db::ClientDataSet&) {
            // While aposGravarLinha removes a line during an adjustment it updates the head
            // itself, so the total is not worked out twice for one line.
            if (!apagando_em_lote_) {
                totalizaCabecalho();
            }
        };
    }

    // Takes the head's lock before reading, so typing a product code or quantity already reserves
    // the inventory. It can therefore throw Abort after undoing all pending changes, and callers
    // must not assume that their line is still open afterwards.
    ProdutoInventario le_produto(int codigo) {
        bloqueia_registro();
        db::Statement st(dm->Firebird, R"sql(SELECT P.DESCRICAO, P.UNIDADE, P.PRECO_CUSTO, P.CUSTO_MEDIO,
            U.PERMITE_QUANTIDADE_FRACIONARIA
            FROM CAD_PRODUTO P
            LEFT OUTER JOIN CAD_UNIDADE_MEDIDA_PRODUTO U ON U.EMPRESA = P.EMPRESA AND U.CADASTRO = P.UNIDADE
            WHERE P.EMPRESA = :EMPRESA
              AND P.CADASTRO = :CADASTRO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = codigo;
        st.execute();
        ProdutoInventario p;
        if (!st.next()) {
            // No such product for this company: existe stays false and the caller decides what
            // that means.
            return p;
        }
        p.existe = true;
        p.descricao = st.fieldByName("DESCRICAO").asString();
        p.unidade = st.fieldByName("UNIDADE").asString();
        p.preco_custo = st.fieldByName("PRECO_CUSTO").asDouble();
        p.custo_medio = st.fieldByName("CUSTO_MEDIO").asDouble();
        // Only the stored text "2" permits decimals; other values make the unit a whole one.
        p.fracionaria = st.fieldByName("PERMITE_QUANTIDADE_FRACIONARIA").asString() == QLatin1String("2");
        return p;
    }

    void produtoDigitado(const QString& texto) {
        bool ok = false;
        // An empty cell becomes "0" and so code 0, while "-5" becomes "0-5" and is refused.
        // Reading into 64 bits first lets the next test catch codes too large for int rather than
        // cut them off.
        const qlonglong codigo = (QStringLiteral("0") + texto.trimmed()).toLongLong(&ok);
        if (!ok || codigo > std::numeric_limits<int>::max()) {
            mostra_erro(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto.trimmed()));
            throw Abort();
        }
        aplicaProduto(static_cast<int>(codigo));
    }

    // Shared by the typed code and the product search. It fills the line but leaves the total to
    // antesGravarLinha, which computes it from the final quantity and cost.
    void aplicaProduto(int codigo) {
        db::ClientDataSet& l = cdsit_inventario_;
        if (!editando(l)) {
            l.edit();
        }
        const ProdutoInventario p = le_produto(codigo);
        // An unknown code empties the line without a message. If the line is posted like that,
        // antesGravarLinha marks it for removal.
        if (!p.existe) {
            l.fieldByName("PRODUTO").clear();
            l.fieldByName("DESCRICAO_PRODUTO").clear();
            l.fieldByName("UNIDADE_PRODUTO").clear();
            for (const char* c : {"QUANTIDADE", "CUSTO_MEDIO", "TOTAL"}) {
                l.fieldByName(c).setValue(0.0);
            }
            return;
        }
        l.fieldByName("PRODUTO").setValue(codigo);
        l.fieldByName("DESCRICAO_PRODUTO").setValue(p.descricao);
        l.fieldByName("UNIDADE_PRODUTO").setValue(p.unidade);
        // A quantity already typed survives a change of product; only an empty or zero one becomes
        // 1.
        if (!(l.fieldByName("QUANTIDADE").asFloat() > 0)) {
            l.fieldByName("QUANTIDADE").setValue(1.0);
        }
        // The average cost, else the cost price.
        const double custo = p.custo_medio > 0 ? p.custo_medio : p.preco_custo > 0 ? p.preco_custo : 0.0;
        // With an average cost of 0 and a cost price of 12.3456 the line gets 12.346. With neither
        // above zero it gets 0, and the line cannot be posted until a cost is typed.
        l.fieldByName("CUSTO_MEDIO").setValue(arredonda_valor(custo, 3));
    }

    void quantidadeDigitada(const QString& texto) {
        db::ClientDataSet& l = cdsit_inventario_;
        if (!ui::numeroDaCelula(l.fieldByName("QUANTIDADE"), texto, 3).alterado) {
            return;  // left as it was: the stored quantity and total stay
        }
        const auto lido = ui::leNumero(QStringLiteral("0") + texto.trimmed());
        if (!lido) {
            mostra_erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto.trimmed()));
            throw Abort();
        }
        // Rounded before the test for decimals below, so that the test looks at the value that
        // would be stored.
        double q = arredonda_valor(*lido, 3);
        const int produto = l.fieldByName("PRODUTO").asInteger();
        if (produto > 0) {
            const ProdutoInventario p = le_produto(produto);
            // For 2.5 the whole part is 2, which differs, so a whole unit refuses it; 3.000
            // passes.
            if (p.existe && !p.fracionaria && std::trunc(q) != q) {
                mostra_mensagem(QStringLiteral("A Unidade de Venda do Produto ") + p.descricao +
                                QStringLiteral("\nNão permite Efetuar uma Venda com Quantidade Fracionária. Verifique..."));
                // The refused quantity becomes 0 rather than staying in the cell. The total
                // follows to 0, and antesGravarLinha will not post the line until a valid quantity
                // is given.
                q = 0;
            }
        }
        l.fieldByName("QUANTIDADE").setValue(q);
        // Shows the new total at once, before the post: 2.5 at a cost of 10.333 is 25.8325 and
        // becomes 25.83.
        l.fieldByName("TOTAL").setValue(arredonda_valor(q * l.fieldByName("CUSTO_MEDIO").asFloat(), 2));
    }

    // Runs before a line is posted, and throwing Abort keeps it from being posted. The order
    // counts: existence of the product first, then repetition, then quantity and cost, and the
    // total only when these have passed.
    void antesGravarLinha(db::ClientDataSet& l) {
        // Cleared at the start, so that a mark left by an earlier post that failed cannot delete
        // this line.
        apagar_linha_ = false;
        // Adjusted lines were already checked when they were entered and get their total from
        // ajusta. A quantity that came down to zero must pass here, because aposGravarLinha
        // removes such lines after the post.
        if (modo_ajuste_) {
            bloqueia_registro();
            return;
        }
        const int codigo = l.fieldByName("PRODUTO").asInteger();
        const ProdutoInventario p = le_produto(codigo);
        if (!p.existe) {
            // Posted and taken away again at once.
            l.fieldByName("PRODUTO").setValue(0);
            l.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("."));
            l.fieldByName("UNIDADE_PRODUTO").setValue(QStringLiteral("."));
            for (const char* c : {"QUANTIDADE", "CUSTO_MEDIO", "TOTAL"}) {
                l.fieldByName(c).setValue(0.0);
            }
            apagar_linha_ = true;
            return;
        }
        const int seq = l.fieldByName("SEQ").asInteger();
        if (cdsclone_it_inventario_.locate("NUMERO;PRODUTO", {l.fieldByName("NUMERO").value(), db::Value(codigo)}) &&
            cdsclone_it_inventario_.fieldByName("SEQ").asInteger() != seq) {
            mostra_mensagem(QStringLiteral("O Produto  (") + QString::number(codigo) + QStringLiteral(") ") +
                            l.fieldByName("DESCRICAO_PRODUTO").asString() +
                            QStringLiteral("\nJá se Encontra Lançado no Inventário. Verifique..."));
            // The message reads the description first, since cancelling drops it. Unlike the two
            // checks below, which leave the line open for correction, a repeated product discards
            // what was typed on the line.
            l.cancel();
            throw Abort();
        }
        // Written as "not above zero" so that a value that is not a number is refused along with
        // zero and negatives.
        if (!(l.fieldByName("QUANTIDADE").asFloat() > 0)) {
            mostra_mensagem(QStringLiteral("Quantidade do Produto não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        if (!(l.fieldByName("CUSTO_MEDIO").asFloat() > 0)) {
            mostra_mensagem(QStringLiteral("Custo Médio do Produto não Informado ou Inválido. Verifique..."));
            throw Abort();
        }
        // A stored line whose quantity and cost nobody changed keeps its total as stored.
        const bool intocada = l.state() == db::ClientDataSet::State::Edit &&
                              l.fieldByName("QUANTIDADE").value() == l.fieldByName("QUANTIDADE").oldValue() &&
                              l.fieldByName("CUSTO_MEDIO").value() == l.fieldByName("CUSTO_MEDIO").oldValue();
        if (!intocada) {
            l.fieldByName("TOTAL").setValue(
                arredonda_valor(l.fieldByName("QUANTIDADE").asFloat() * l.fieldByName("CUSTO_MEDIO").asFloat(), 2));
        }
        bloqueia_registro();
    }

    // Finishes what antesGravarLinha began: a line marked for removal, or one left without value
    // by an adjustment, is deleted now that it is posted. Otherwise the head's total is brought up
    // to date.
    void aposGravarLinha(db::ClientDataSet& l) {
        const bool sem_valor =
            modo_ajuste_ && (!(l.fieldByName("QUANTIDADE").asFloat() > 0) || !(l.fieldByName("CUSTO_MEDIO").asFloat() > 0));
        if (apagar_linha_ || sem_valor) {
            // Reset before the deletion, so the mark serves one line only.
            apagar_linha_ = false;
            linha_apagada_ = modo_ajuste_;
            apagando_em_lote_ = modo_ajuste_;
            l.deleteRecord();
            apagando_em_lote_ = false;
            // Outside an adjustment afterDelete has already updated the head, so this call is
            // needed only where that was held back.
            if (modo_ajuste_) {
                totalizaCabecalho();
            }
            return;
        }
        totalizaCabecalho();
    }

    // The head's total follows the lines, in two decimals.
    void totalizaCabecalho() {
        db::ClientDataSet& c = qryinventario_;
        if (!c.active() || c.isEmpty()) {
            return;
        }
        const db::Value soma = cdsit_inventario_.aggregateByName("TOTAL_PRODUTO").value();
        if (!editando(c)) {
            c.edit();
        }
        // Without lines the sum is null, and the head gets 0 instead of an empty total.
        c.fieldByName("TOTAL").setValue(soma.isNull() ? 0.0 : arredonda_valor(soma.asDouble(), 2));
        // The generation date is filled only where it is missing and there are lines; a date
        // already there is kept.
        if (c.fieldByName("DATA_GERACAO").isNull() && !cdsit_inventario_.isEmpty()) {
            c.fieldByName("DATA_GERACAO").setValue(QDate::currentDate());
        }
        // Posting makes the new total a pending change of the head, to be written together with
        // the lines on saving.
        c.post();
        mostraCabecalho();
    }

    void mostraCabecalho() {
        db::ClientDataSet& c = qryinventario_;
        // With no head loaded the fields are shown empty, and no field of the dataset is read.
        const bool vazio = !c.active() || c.isEmpty();
        const auto data = [&](const char* f) { return vazio ? QString() : ui::formataData(c.fieldByName(f).asDate()); };
        const auto texto = [&](const char* f) { return vazio ? QString() : c.fieldByName(f).asString(); };
        campos_[0]->setText(texto("NUMERO"));
        campos_[1]->setText(data("DATA_INICIAL"));
        campos_[2]->setText(data("DATA_FINAL"));
        campos_[3]->setText(texto("FUNCIONARIO"));
        campos_[4]->setText(texto("NOME_FUNCIONARIO"));
        campos_[5]->setText(texto("NUMERO_LIVRO"));
        campos_[6]->setText(vazio ? QString() : ui::formataNumero(c.fieldByName("TOTAL").asFloat(), QStringLiteral(",0.00")));
    }

    // The inventory's head held against other workstations while its lines change.
    void bloqueia_registro() {
        if (!qryinventario_.active() || qryinventario_.isEmpty()) {
            return;
        }
        try {
            trava_.trava("MOV_INVENTARIO", {{"EMPRESA", db::Value(empresa_atual)},
                                            {"NUMERO", qryinventario_.fieldByName("NUMERO").value()}});
        } catch (const db::Error& e) {
            // Undone before the message appears, so the screen behind it no longer shows changes
            // that cannot be kept.
            cancelaTudo();
            ui::FonteDados::avisaMudanca(cdsit_inventario_);
            mostraCabecalho();
            campos_[0]->setFocus();
            mostra_erro(e);
            throw Abort();
        }
    }

    void cancelaTudo() {
        for (db::ClientDataSet* ds : {&cdsit_inventario_, &qryinventario_}) {
            if (!ds->active()) {
                continue;
            }
            // An open record has to be closed first; cancelUpdates then drops the changes already
            // posted in memory. The loaded records stay, so nothing has to be read again.
            if (editando(*ds)) {
                ds->cancel();
            }
            ds->cancelUpdates();
        }
    }

    bool alterado() const {
        for (const db::ClientDataSet* ds : {&cdsit_inventario_, &qryinventario_}) {
            // changeCount tells of posted changes that wait for saving. A record still being
            // edited has not reached that count, which is why its state is looked at as well.
            if (ds->active() && (ds->changeCount() > 0 || (editando(*ds) && ds == &qryinventario_))) {
                return true;
            }
        }
        return cdsit_inventario_.active() && cdsit_inventario_.state() == db::ClientDataSet::State::Edit;
    }

    bool podeFechar() {
        // The question is asked only when there is something to lose; with nothing changed the
        // window closes straight away.
        if (alterado() &&
            !mostra_confirmacao(QStringLiteral("O Sistema Detectou que os Dados do Inventário dos Produtos foram Alterados.") +
                                QStringLiteral("\n\nDesejas Realmente Sair da Tela e Desfazer as Alterações ?"))) {
            return false;
        }
        return true;
    }

    void btnlimparClick() {
        // Locks are released along with the changes they protected; the next change takes the
        // record lock again through bloqueia_registro.
        libera_bloqueio_registro();
        trava_.libera();
        cancelaTudo();
        ui::FonteDados::avisaMudanca(cdsit_inventario_);
        mostraCabecalho();
        dbinventario_->setFocus();
    }

    void btnexcluirClick() {
        db::ClientDataSet& l = cdsit_inventario_;
        // A line still being inserted is not stored in the dataset yet, so there is nothing to
        // delete.
        if (!l.active() || l.state() == db::ClientDataSet::State::Insert) {
            return;
        }
        if (!l.isEmpty() &&
            mostra_confirmacao(QStringLiteral("Desejas Realmente Excluir o Produto ") +
                               l.fieldByName("DESCRICAO_PRODUTO").asString() + QStringLiteral(" do Inventário ?"))) {
            // An open edit is cancelled first, so the deletion works on the line as it was last
            // posted. The line leaves the database only on saving, and the clear button brings it
            // back until then.
            if (editando(l)) {
                l.cancel();
            }
            l.deleteRecord();
        }
        dbinventario_->setFocus();
        teclas_->novaLinha();
    }

    // True means the key was dealt with here, false leaves it to the grid. Delete is handled first
    // and only without modifiers, and keys with modifiers go no further than the test below it.
    bool teclaGrade(int tecla, Qt::KeyboardModifiers mods) {
        if (tecla == Qt::Key_Delete && mods == Qt::NoModifier) {
            btnexcluirClick();
            return true;
        }
        if (mods != Qt::NoModifier) {
            return false;
        }
        const int coluna = dbinventario_->currentIndex().column();
        if (tecla == Qt::Key_F2) {
            consultaItens();
            return true;
        }
        // The product register and the product search belong to the product column; in other
        // columns F3 and F4 are left to the grid. F2 works in any column.
        if (tecla == Qt::Key_F3 && coluna == 0) {
            produto_selecionado = 0;
            importacao_em_andamento = false;
            abreFilha(QStringLiteral("frmcad_produto"));
            return true;
        }
        if (tecla == Qt::Key_F4 && coluna == 0) {
            consultaProduto();
            return true;
        }
        // The way back over description and unit, matching the jump that saltoColuna makes on the
        // way forward.
        if (tecla == Qt::Key_Left && coluna == 3) {
            teclas_->vaiParaColuna(0);
            return true;
        }
        return false;
    }

    // A window opened from here; afterwards this window's caption and the inventory screen's
    // rights again (the registry would reload this window's own, which it has none of).
    void abreFilha(const QString& tela) {
        abreTela(tela, this);
        // Child windows put their own caption and rights in these globals, so both are set again
        // once the child returns.
        titulo_tela_atual = windowTitle();
        tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaInventario);
    }

    void consultaProduto() {
        db::ClientDataSet& l = cdsit_inventario_;
        // The current description is handed to the search window as its starting text.
        texto_retorno = l.active() && !l.isEmpty() ? l.fieldByName("DESCRICAO_PRODUTO").asString() : QString();
        // Cleared beforehand, so that a value above zero afterwards can only be a choice made in
        // the window just opened, not one left from an earlier search.
        codigo_retorno = 0;
        filtro_relatorio.clear();
        origem_dados = QStringLiteral("Servidor");
        abreFilha(QStringLiteral("frmcons_produto"));
        if (codigo_retorno > 0) {
            // With no lines there is no record that aplicaProduto could edit, so a new one is
            // opened first.
            if (l.isEmpty() && !editando(l)) {
                l.append();
            }
            aplicaProduto(codigo_retorno);
            ui::FonteDados::avisaMudanca(l);
        }
    }

    void consultaItens() {
        db::ClientDataSet& c = qryinventario_;
        // This global serves both ways: it carries the title into the query window and brings back
        // the SEQ of the chosen line as text.
        texto_retorno = QStringLiteral("Consulta dos Produtos do Inventário de ") +
                        ui::formataData(c.fieldByName("DATA_INICIAL").asDate()) + QStringLiteral(" à ") +
                        ui::formataData(c.fieldByName("DATA_FINAL").asDate());
        codigo_retorno = 0;
        numero_documento = c.fieldByName("NUMERO").asInteger();
        abreFilha(QStringLiteral("frmcons_inventario_produto"));
        if (codigo_retorno > 0) {
            db::ClientDataSet& l = cdsit_inventario_;
            // A line in progress is dropped before the cursor moves; moving with it open would
            // post it.
            if (editando(l)) {
                l.cancel();
            }
            l.locate("NUMERO;SEQ", {c.fieldByName("NUMERO").value(), db::Value(texto_retorno.toInt())});
            ui::FonteDados::avisaMudanca(l);
        }
    }

    static double ajustado(double valor, double desconto, double acrescimo) {
        // Both percentages are taken from the original value, not one after the other: 100 with a
        // discount of 10 and an increase of 5 gives 95, where chaining them would give 94.5.
        return valor - valor * desconto / 100.0 + valor * acrescimo / 100.0;
    }

    void ajusta() {
        {
            // The inner block destroys the dialog before the work starts. Its percentages are read
            // from globals, and with none of the four above zero nothing is changed.
            Tfrmmov_inventario_alteracao_ajuste dialogo(this);
            dialogo.exec();
        }
        titulo_tela_atual = windowTitle();
        if (!(percentual_desconto_quantidade_inventario > 0 || percentual_acrescimo_quantidade_inventario > 0 ||
              percentual_desconto_custo_inventario > 0 || percentual_acrescimo_custo_inventario > 0)) {
            return;
        }
        modo_ajuste_ = true;
        inicia_barra_progresso(0, QStringLiteral("Ajustando o Inventário. Aguarde..."));
        try {
            db::ClientDataSet& l = cdsit_inventario_;
            for (db::ClientDataSet* ds : {&l, &qryinventario_}) {
                // An unposted line or head is cancelled, not posted, so the adjustment starts from
                // the last posted values.
                if (editando(*ds)) {
                    ds->cancel();
                }
            }
            // Lines deleted on the way move the rest up: walk their numbers, not the cursor.
            std::vector<db::Value> sequencias;
            for (l.first(); !l.eof(); l.next()) {
                sequencias.push_back(l.fieldByName("SEQ").value());
            }
            const db::Value numero = qryinventario_.fieldByName("NUMERO").value();
            for (const db::Value& seq : sequencias) {
                // A line that can no longer be found is passed over.
                if (!l.locate("NUMERO;SEQ", {numero, seq})) {
                    continue;
                }
                linha_apagada_ = false;
                const double q = l.fieldByName("QUANTIDADE").asFloat();
                const double c = l.fieldByName("CUSTO_MEDIO").asFloat();
                double nq = ajustado(q, percentual_desconto_quantidade_inventario, percentual_acrescimo_quantidade_inventario);
                // 10 UN less 12% is 8.8 and becomes 9, while 10 KG stays at 8.800. With a cost of
                // 5.00 raised by 3% to 5.15, the 9 pieces total 46.35.
                nq = arredonda_valor(nq, unidade_inteira(l.fieldByName("UNIDADE_PRODUTO").asString()) ? 0 : 3);
                const double nc =
                    arredonda_valor(ajustado(c, percentual_desconto_custo_inventario, percentual_acrescimo_custo_inventario), 3);
                l.edit();
                l.fieldByName("QUANTIDADE").setValue(nq);
                l.fieldByName("CUSTO_MEDIO").setValue(nc);
                l.fieldByName("TOTAL").setValue(arredonda_valor(nq * nc, 3));
                // Fires antesGravarLinha and aposGravarLinha in adjustment mode: the first takes
                // the lock, the second removes a line without value and updates the head.
                l.post();
            }
        } catch (...) {
            // The mode must not outlive a failure, or lines typed later would be posted without
            // their checks. The error then goes on to the caller.
            modo_ajuste_ = false;
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
        cdsit_inventario_.first();
        ui::FonteDados::avisaMudanca(cdsit_inventario_);
        modo_ajuste_ = false;
        mostraCabecalho();
        dbinventario_->setFocus();
        grade_primeira_linha();
    }

    void grade_primeira_linha() {
        // With no rows there is no index to select, and the grid is left as it is.
        if (modelo_->rowCount() > 0) {
            dbinventario_->setCurrentIndex(modelo_->index(0, 0));
        }
    }

    void btngravarClick() {
        db::ClientDataSet& l = cdsit_inventario_;
        // A line typed and not yet left is saved too (its checks stop the save); dropping it
        // would lose what the user sees on screen. An untouched new line goes.
        if (l.state() == db::ClientDataSet::State::Insert && !modelo_->linhaNovaAlterada()) {
            l.cancel();
            ui::FonteDados::avisaMudanca(l);
        } else if (editando(l)) {
            // Goes through antesGravarLinha, so an invalid line throws Abort here and nothing is
            // written.
            l.post();
        }
        if (editando(qryinventario_)) {
            qryinventario_.post();
        }
        // Saving goes on only while the button still holds the focus after the posts above; F10
        // sets it beforehand for this reason.
        if (!btngravar_->hasFocus()) {
            return;
        }
        if (!verifica_senha_prevencao(false)) {
            return;
        }
        bloqueia_registro();
        trava_.libera();
        libera_bloqueio_registro();
        inicia_barra_progresso(0, QStringLiteral("Gravando o Inventário. Aguarde..."));
        // Starts true, so with nothing pending the window closes just as after a successful save.
        bool gravado = true;
        try {
            if (qryinventario_.changeCount() > 0 || l.changeCount() > 0) {
                // Head and lines go in one call, the head first, and a single answer covers both.
                gravado = salva_alteracoes(dm->Firebird, std::vector<db::ClientDataSet*>{&qryinventario_, &l});
            }
        } catch (...) {
            // The progress bar is taken down before the error travels on, since the call after the
            // block would not be reached.
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
        ui::FonteDados::avisaMudanca(l);
        mostraCabecalho();
        if (!gravado) {
            // Refused: every change stays pending for another try.
            dbinventario_->setFocus();
            return;
        }
        accept();
    }

    // Members are destroyed in reverse order, so the providers declared here outlive the datasets
    // that hold pointers to them, and the clone goes before the dataset it was cloned from.
    std::unique_ptr<db::Provider> dspinventario_;
    std::unique_ptr<db::Provider> dspit_inventario_;
    db::ClientDataSet qryinventario_;
    db::ClientDataSet cdsit_inventario_;
    db::ClientDataSet cdsclone_it_inventario_;
    forms::TravaRegistro trava_;
    std::vector<QLineEdit*> campos_;
    QTableView* dbinventario_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    ui::GradeItens* teclas_ = nullptr;
    QPushButton* btngravar_ = nullptr;
    // True only while ajusta runs; it changes what the post events check, delete and total.
    bool modo_ajuste_ = false;
    bool linha_apagada_ = false;
    // Set by antesGravarLinha and used up by aposGravarLinha, it carries the decision to delete
    // from before the post to after it.
    bool apagar_linha_ = false;
    // Tells afterDelete to leave the head's total alone while aposGravarLinha is deleting in an
    // adjustment.
    bool apagando_em_lote_ = false;
    bool mostrada_ = false;
};

}  // namespace alteracao_inventario

// Ties the screen name to a function that builds the window, so it can be opened by name without
// its class being known elsewhere. It has to run before the first such opening.
void registra_tela_inventario_alteracao() {
    registerScreen(QStringLiteral("frmmov_inventario_alteracao"),
                   QStringLiteral("Alteração do Inventário Físico e Financeiro"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<alteracao_inventario::Tfrmmov_inventario_alteracao>(pai);
                   });
}

}  // namespace zx
