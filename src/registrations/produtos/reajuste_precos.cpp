// The two bulk changes of subsystem 7 that work on a list in memory: a filter above, the list
// in a grid where single rows are corrected, and "Gravar" writing row by row, each in its own
// transaction, so that one refused row never holds up the rest.

#include "registrations/produtos/reajuste_precos.h"

#include "registrations/produtos/alteracao_lote.h"
#include "registrations/produtos/gravacao_produtos.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/codigo_barras.h"
#include "common/hash_registros.h"
#include "common/historico.h"
#include "common/log_erro.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/etiquetas.h"
#include "platform/db/clientdataset.h"
#include "platform/db/error.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/formato.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace zx::produtos {

// Reprices the items of one sales price table, or changes the markup of the products of one line,
// group or subgroup, through two windows built on JanelaAlteracaoLote. In both, filtering reads
// the products into tbtemp_, where each row carries its current and its new value, and saving
// walks that list row by row. The three functions at the top hold the price arithmetic, with
// amounts rounded to two decimals and zero for results that are not finite.
// registra_telas_reajuste makes the windows available by name.
double novo_preco_reajuste(int regra, double custo, double atual, double valor) {
    // Any rule other than the two below takes the value as the new price itself.
    double novo = valor;
    if (regra == kReajusteLucro) {
        // Profit is added on top of the cost: a cost of 50 with 30 gives 65.00.
        novo = custo + custo * valor / 100.0;
    } else if (regra == kReajustePercentual) {
        // The percentage applies to the current price and may be negative: 80 with -10 gives
        // 72.00.
        novo = atual + atual * valor / 100.0;
    }
    // An overflow or an invalid operand gives zero instead of passing infinity or NaN on to the
    // rounding and the list.
    return std::isfinite(novo) ? arredonda_valor(novo, 2) : 0.0;
}

double lucro_reajuste(double preco, double custo) {
    // Without a cost there is no percentage to work out; returning zero avoids the division.
    if (custo == 0.0) {
        return 0.0;
    }
    // Measured on the cost and not on the price, the inverse of the profit rule: price 65 and cost
    // 50 give 15 / 50, that is 30.00.
    const double lucro = (preco - custo) / custo * 100.0;
    return std::isfinite(lucro) ? arredonda_valor(lucro, 2) : 0.0;
}

double preco_pelo_lucro_reajuste(double custo, double lucro) {
    // The profit rule does not look at the current price, so zero is passed for it. Reusing the
    // rule keeps a typed percentage and the bulk change on the same rounding.
    return novo_preco_reajuste(kReajusteLucro, custo, 0.0, lucro);
}

namespace {

using namespace lote;

// ---------------------------------------------------------------------------------------------
// The items of one sales price table repriced at once, and their labels.

class Tfrmmov_alteracao_preco_tabela_produto : public JanelaAlteracaoLote {
public:
    explicit Tfrmmov_alteracao_preco_tabela_produto(QWidget* pai)
        : JanelaAlteracaoLote(
              pai, "frmmov_alteracao_preco_tabela_produto",
              QStringLiteral("Alteração do Preço dos Produtos por Tabela de Preços")) {
        auto* linhaTabela = new QHBoxLayout;
        // Keeps the address of the filter that codigo returns; the other methods use it for the
        // code, its check and the focus.
        tabela_ = &codigo(linhaTabela, "edttabela_preco_produto", QStringLiteral("Tabela de Preço"),
                          "sbtabela_preco_produto", "edtdescricao_tabela_preco",
                          QStringLiteral("frmcons_tabela_preco_venda"),
                          QStringLiteral("frmmov_tabela_preco_venda"), [](int c, QString& nome) {
                              // The query matches NUMERO although its parameter is called
                              // CADASTRO; leDescricao receives the code with no parameter name, so
                              // the name in the text has to stay.
                              return leDescricao(R"sql(SELECT DESCRICAO FROM MOV_TABELA_PRECO_VENDA
WHERE EMPRESA = :EMPRESA AND NUMERO = :CADASTRO)sql",
                                                 c, nome);
                          });
        auto* esquerda = new QVBoxLayout;
        esquerda->addLayout(linhaTabela);
        // Button order, page order, valores_ and the rule constants share one numbering. A rule
        // inserted in the middle would have to move in all of them, or a value would be read under
        // the wrong rule.
        regra_ = opcoes(this, "rgopcao_reajuste", QStringLiteral(" Opções de Reajuste "),
                        {QStringLiteral("% Lucro"), QStringLiteral("% Reajuste"),
                         QStringLiteral("Preço Venda")});
        const char* nomes[] = {"edtpercentual_lucro", "edtpercentual_reajuste", "edtpreco_venda"};
        const QString rotulos[] = {QStringLiteral("% Lucro"), QStringLiteral("% Reajuste"),
                                   QStringLiteral("Preço de Venda")};
        for (int i = 0; i < 3; ++i) {
            auto* pagina = new QWidget(regra_.paginas);
            auto* l = new QVBoxLayout(pagina);
            l->addWidget(new QLabel(rotulos[i], pagina));
            valores_[i] = new QLineEdit(pagina);
            valores_[i]->setObjectName(QString::fromLatin1(nomes[i]));
            valores_[i]->setAlignment(Qt::AlignRight);
            valores_[i]->setMaximumWidth(120);
            l->addWidget(valores_[i]);
            regra_.paginas->addWidget(pagina);
        }
        // Reacts to a click by the user. Checking a button from code does not emit this signal, so
        // btnlimparClick has to turn the page itself.
        connect(regra_.grupo, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { rgopcao_reajusteClick(); }); });
        filtros_->addLayout(esquerda);
        filtros_->addWidget(regra_.caixa);
        filtros_->addWidget(regra_.paginas, 0, Qt::AlignBottom);
        filtros_->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        filtros_->addStretch();

        // Company, table number and sequence identify the item's row; gravaPrecos uses them to
        // read it again when saving.
        campoLista(tbtemp_, "EMPRESA", TipoCampoLista::Integer);
        campoLista(tbtemp_, "NUMERO", TipoCampoLista::Integer);
        campoLista(tbtemp_, "SEQ", TipoCampoLista::Integer);
        campoLista(tbtemp_, "PRECO_CUSTO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_VENDA_ATUAL", TipoCampoLista::Float);
        campoLista(tbtemp_, "NOVO_PRECO_VENDA", TipoCampoLista::Float);
        campoLista(tbtemp_, "PERCENTUAL_LUCRO", TipoCampoLista::Float);
        montaLista(
            {{"PRECO_VENDA_ATUAL", QStringLiteral("Preço Atual"), QStringLiteral(",0.00"), true},
             {"NOVO_PRECO_VENDA", QStringLiteral("Novo Preço"), QStringLiteral(",0.00")},
             {"PERCENTUAL_LUCRO", QStringLiteral("% Lucro"), QStringLiteral(",0.00")}},
            4);
        // Orders the list by product code, whatever order the query delivers.
        tbtemp_.setIndexFieldNames("PRODUTO");
        liga_edicao_preco_lucro(tbtemp_);
    }

private:
    void abreCadastro(CodigoFiltro& c) override {
        // Cleared before the registration opens, so a document number left by another screen is
        // not carried into it.
        numero_documento = 0;
        JanelaAlteracaoLote::abreCadastro(c);
    }

    void rgopcao_reajusteClick() {
        // A negative result, as when no button is checked, falls back to the first rule. It would
        // otherwise index outside the pages and valores_.
        const int r = std::max(regra_.escolhida(), 0);
        regra_.paginas->setCurrentIndex(r);
        valores_[r]->setFocus();
    }

    void btnlimparClick() override {
        // Clearing returns to the percentage rule; the page is set beside it because checking the
        // button raises no click.
        regra_.grupo->button(kReajustePercentual)->setChecked(true);
        regra_.paginas->setCurrentIndex(kReajustePercentual);
        tabela_->codigo->clear();
        tabela_->descricao->clear();
        for (auto* v : valores_) {
            v->clear();
        }
        esvaziaLista();
        tabela_->codigo->setFocus();
    }

    double valorDaRegra(int regra) { return valor_regra_reajuste(valores_, regra); }

    void btnfiltrarClick() override {
        if (!tabela_->confere()) {
            // The focus is moved before the message, because the method must not go on to filter
            // without a valid table and nothing after the message may be counted on to run.
            tabela_->codigo->setFocus();
            mostra_mensagem(
                QStringLiteral(
                    "Tabela de Preço do Produto não Informado ou Inexistente. Verifique..."),
                true);
        }
        // Rule and value are read once, before the loop, so each row is priced with the same pair.
        const int regra = std::max(regra_.escolhida(), 0);
        const double valor = valorDaRegra(regra);
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        db::Statement st(
            dm->Firebird,
            R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, P.CADASTRO, P.DESCRICAO, P.UNIDADE,
  P.REFERENCIA, I.PRECO_VENDA, P.PRECO_CUSTO
FROM MOV_TABELA_PRECO_VENDA T
LEFT OUTER JOIN MOV_IT_TABELA_PRECO_VENDA I ON (T.EMPRESA = I.EMPRESA AND T.NUMERO = I.NUMERO)
LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
WHERE T.EMPRESA = :EMPRESA AND T.NUMERO = :NUMERO
ORDER BY P.DESCRICAO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = tabela_->valor();
        st.execute();
        {
            // Notifications stay off and the filling mark stays on for this block, so the appended
            // rows are not treated as edits by the user. Both end with the block, before
            // mostraLista presents the result.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Preenchimento p(preenchendo_);
            while (st.next()) {
                if (st.field(3).isNull()) {
                    continue;  // a table without items, or an item whose product is gone
                }
                const int produto = st.field(3).asInteger();
                const double custo = arredonda_valor(st.field(8).asDouble(), 3);
                const double atual = arredonda_valor(st.field(7).asDouble(), 2);
                // Uses the cost and price as stored, not the rounded copies, so rounding happens
                // once. A cost of 2.0004 with 1900 % profit gives 40.01, while the rounded 2.000
                // would give 40.00.
                const double novo = novo_preco_reajuste(regra, st.field(8).asDouble(),
                                                        st.field(7).asDouble(), valor);
                novaLinhaProduto(produto, st.field(4), st.field(5), st.field(6));
                tbtemp_.fieldByName("EMPRESA").setValue(st.field(0));
                tbtemp_.fieldByName("NUMERO").setValue(st.field(1));
                tbtemp_.fieldByName("SEQ").setValue(st.field(2));
                tbtemp_.fieldByName("PRECO_CUSTO").setValue(custo);
                tbtemp_.fieldByName("PRECO_VENDA_ATUAL").setValue(atual);
                tbtemp_.fieldByName("NOVO_PRECO_VENDA").setValue(novo);
                // Worked back from the rounded price, so it can differ from the percentage asked
                // for: cost 3.33 with 10 % gives 3.66, which shows as 9.91.
                tbtemp_.fieldByName("PERCENTUAL_LUCRO").setValue(lucro_reajuste(novo, custo));
                tbtemp_.post();
            }
        }
        mostraLista(4);
    }

    void btngravarClick() override {
        if (!iniciaGravacao(tabela_->codigo)) {
            return;
        }
        QStringList falhas;
        {
            // Lives for this block alone, so the writing happens under it while the messages, the
            // labels and the clearing come after it has ended.
            TelaAuditoria tela(QStringLiteral("frmmov_tabela_preco_venda"), objectName());
            falhas = gravaPrecos();
        }
        finaliza_barra_progresso();
        if (!falhas.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("O Preço de Venda dos Produtos abaixo não foi Atualizado:\n\n") +
                falhas.join(QLatin1Char('\n')));
        }
        // The labels take their price from the list, so they must be printed before btnlimparClick
        // empties it.
        if (mostra_confirmacao(QStringLiteral("Desejas Imprimir as Etiquetas dos Produtos ?"))) {
            imprimeEtiquetas("NOVO_PRECO_VENDA");
        }
        btnlimparClick();
    }

    // Each item in its own transaction; an item gone from the table is skipped, one the
    // database refuses is rolled back and listed ("code - description: the database's text").
    QStringList gravaPrecos() {
        QStringList falhas;
        // One provider and one dataset serve all rows; each pass changes the three parameters and
        // opens the dataset again.
        db::Provider fonte(dm->Firebird, "MOV_IT_TABELA_PRECO_VENDA");
        fonte.setSql(R"sql(SELECT EMPRESA, NUMERO, SEQ, PRECO_VENDA FROM MOV_IT_TABELA_PRECO_VENDA
WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO AND SEQ = :SEQ)sql");
        registra_historico_provider(fonte);
        db::ClientDataSet item;
        item.setProvider(&fonte);
        QString erro;
        // A row refused while applying arrives here, and the text is kept in erro for the list of
        // failures. The exception handler below covers errors that are thrown instead, so either
        // way the row gets its explanation.
        item.onReconcileError = [&erro](db::ClientDataSet& ds, const db::Error& e, db::UpdateKind) {
            erro = e.message();
            grava_log_erro_tabela(&ds, QString::fromStdString(ds.providerName()), erro);
        };
        // The traversal moves the current row of the list on screen; silencing its source keeps
        // the grid from following each step.
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            fonte.param("EMPRESA") = tbtemp_.fieldByName("EMPRESA").value();
            fonte.param("NUMERO") = tbtemp_.fieldByName("NUMERO").value();
            fonte.param("SEQ") = tbtemp_.fieldByName("SEQ").value();
            // Closing and opening again makes the query run with the new parameters, so the edit
            // starts from the row as it is in the database now and not as it was when filtered.
            item.close();
            item.open();
            if (item.isEmpty()) {
                continue;
            }
            item.edit();
            item.fieldByName("PRECO_VENDA")
                .setValue(arredonda_valor(tbtemp_.fieldByName("NOVO_PRECO_VENDA").asFloat(), 2));
            item.post();
            // When posting leaves nothing in the change log there is nothing to store, so no
            // transaction is started for the row.
            if (item.changeCount() == 0) {
                continue;
            }
            // Emptied for each row, so a failure cannot show the text of an earlier one.
            erro.clear();
            bool ok = false;
            try {
                ok = salva_alteracoes(dm->Firebird, item);
            } catch (const db::Error& e) {
                erro = e.message();
                grava_log_erro_tabela(&item, QString::fromStdString(item.providerName()), erro);
            }
            if (!ok) {
                // Drops the refused change, so it is not still pending when the same dataset is
                // used for the next row.
                item.cancelUpdates();
                // Description and error go into one arg call, which replaces both places at once.
                // With separate calls, a description containing "%3" would be taken for the place
                // of the error.
                falhas << QStringLiteral("%1 - %2: %3")
                              .arg(tbtemp_.fieldByName("PRODUTO").asInteger())
                              .arg(tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed(),
                                   erro.trimmed());
            }
        }
        // Goes back to the top, since the loop ends past the last row and the labels may still be
        // printed from this list.
        tbtemp_.first();
        return falhas;
    }

    CodigoFiltro* tabela_ = nullptr;
    Opcoes regra_;
    // Indexed by rule, in the same order as the option buttons.
    QLineEdit* valores_[3] = {};
};

// ---------------------------------------------------------------------------------------------
// The markup of every product of one line, group or subgroup.

class Tfrmmov_alteracao_markup_produto_por_grupo_subgrupo_linha : public JanelaAlteracaoLote {
public:
    explicit Tfrmmov_alteracao_markup_produto_por_grupo_subgrupo_linha(QWidget* pai)
        : JanelaAlteracaoLote(
              pai, "frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha",
              QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha")) {
        const QStringList itens{QStringLiteral("Linha do Produto"), QStringLiteral("Grupo do Produto"),
                                QStringLiteral("SubGrupo do Produto")};
        montaConjuntos(conjuntos_, itens, itens);
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(QStringLiteral("% Markup"), this));
        edtmarkup_ = new QLineEdit(this);
        edtmarkup_->setObjectName(QStringLiteral("edtmarkup"));
        edtmarkup_->setAlignment(Qt::AlignRight);
        edtmarkup_->setMaximumWidth(100);
        coluna->addWidget(edtmarkup_);
        filtros_->addWidget(conjuntos_.opcao.caixa);
        filtros_->addWidget(conjuntos_.opcao.paginas, 0, Qt::AlignBottom);
        filtros_->addLayout(coluna);
        filtros_->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        filtros_->addStretch();

        campoLista(tbtemp_, "MARKUP_ATUAL", TipoCampoLista::Float);
        campoLista(tbtemp_, "MARKUP", TipoCampoLista::Float);
        montaLista(
            {{"MARKUP_ATUAL", QStringLiteral("% Markup Atual"), QStringLiteral(",0.00"), true},
             {"MARKUP", QStringLiteral("% Markup Novo"), QStringLiteral(",0.00")}},
            4);
        // Typed text is rounded to two decimals, and text that cannot be read as a number becomes
        // 0.00. The zero refused by the filter can therefore still be entered for a single row.
        tbtemp_.fieldByName("MARKUP").onSetText = [](db::Field& f, const QString& t) {
            f.setValue(arredonda_valor(leValor(t).value_or(0.0), 2));
        };
    }

private:
    void btnlimparClick() override {
        conjuntos_.limpa();
        edtmarkup_->clear();
        esvaziaLista();
        conjuntos_.codigos.front()->codigo->setFocus();
    }

    void btnfiltrarClick() override {
        // Holds the filter of the set chosen, line, group or subgroup; its code is bound to the
        // query further down.
        CodigoFiltro& c = conjuntos_.confere();
        const QString texto = edtmarkup_->text().trimmed();
        // An empty box is kept apart from a number, so a missing markup gets the message below
        // instead of being read as zero.
        const std::optional<double> markup = texto.isEmpty() ? std::nullopt : ui::leNumero(texto);
        if (!markup) {
            // The message must end the method here: the next step reads *markup, which holds
            // nothing in this case. The focus is therefore set beforehand.
            edtmarkup_->setFocus();
            mostra_mensagem(
                QStringLiteral("Percentual do Markup não Informado ou Inválido. Verifique..."),
                true);
        }
        const double novo = arredonda_valor(*markup, 2);
        // Tested after rounding, so 0.004 is refused along with a plain zero.
        if (novo == 0.0) {
            edtmarkup_->setFocus();
            mostra_mensagem(QStringLiteral("Percentual do Markup não Informado. Verifique..."),
                            true);
        }
        // Started after the checks, so refused input neither opens the progress bar nor empties
        // the list already on screen.
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        db::Statement st(dm->Firebird,
                         conjuntos_.consulta("SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.REFERENCIA, PR.MARKUP") +
                             " ORDER BY PR.DESCRICAO");
        st.param("EMPRESA") = empresa_atual;
        // Query text and parameter name come from the same chosen set; mixing two sets would bind
        // a name the query does not have.
        st.param(conjuntos_.conjunto().parametro) = c.valor();
        st.execute();
        {
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Preenchimento p(preenchendo_);
            while (st.next()) {
                const int produto = st.field(0).asInteger();
                novaLinhaProduto(produto, st.field(1), st.field(2), st.field(3));
                // A product without a markup shows 0.00 as its current one.
                tbtemp_.fieldByName("MARKUP_ATUAL")
                    .setValue(st.field(4).isNull() ? 0.0
                                                   : arredonda_valor(st.field(4).asDouble(), 2));
                // The same value goes to each row; exceptions are then corrected in the grid
                // before saving.
                tbtemp_.fieldByName("MARKUP").setValue(novo);
                tbtemp_.post();
            }
        }
        mostraLista(4);
    }

    void btngravarClick() override {
        if (!iniciaGravacao(conjuntos_.codigo().codigo)) {
            return;
        }
        {
            // Ends before the progress bar is closed and the list cleared, so just the writing is
            // covered by it.
            TelaAuditoria tela(QStringLiteral("frmcad_produto"), objectName());
            gravaMarkups();
        }
        finaliza_barra_progresso();
        btnlimparClick();
    }

    // Each product in its own transaction; a product deleted meanwhile is skipped.
    void gravaMarkups() {
        GravacaoProdutos gravacao("MARKUP");
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            if (gravacao.edita(tbtemp_.fieldByName("PRODUTO").asInteger())) {
                // The value comes from the row, not from the box above, so corrections made in the
                // grid are what is stored.
                gravacao.produto().fieldByName("MARKUP").setValue(
                    arredonda_valor(tbtemp_.fieldByName("MARKUP").asFloat(), 2));
                gravacao.grava();
            }
        }
        // Leaves the list on its first row, as gravaPrecos does.
        tbtemp_.first();
    }

    ConjuntosProdutos conjuntos_;
    QLineEdit* edtmarkup_ = nullptr;
};

// T must be constructible from a parent widget alone. Each call makes a new window, owned by the
// caller through the returned pointer.
template <class T>
FabricaTela fabricaReajuste() {
    return [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<T>(pai); };
}

}  // namespace

// Must run before either screen is opened by name. The names and titles repeat those passed by the
// window constructors, so a change belongs in both places.
void registra_telas_reajuste() {
    registerScreen(QStringLiteral("frmmov_alteracao_preco_tabela_produto"),
                   QStringLiteral("Alteração do Preço dos Produtos por Tabela de Preços"),
                   fabricaReajuste<Tfrmmov_alteracao_preco_tabela_produto>());
    registerScreen(QStringLiteral("frmmov_alteracao_markup_produto_por_grupo_subgrupo_linha"),
                   QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha"),
                   fabricaReajuste<Tfrmmov_alteracao_markup_produto_por_grupo_subgrupo_linha>());
}

}  // namespace zx::produtos
