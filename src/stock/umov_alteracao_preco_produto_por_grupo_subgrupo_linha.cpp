/*
 * Lists the products of one line, group, subgroup or, where the company uses it, family, proposes
 * a new sale price for them and writes the accepted prices to the products. The filter step
 * computes the proposal from the chosen rule and fills tbtemp_, the list shared by the grid, the
 * saving and the labels. Saving reads the prices back from that list, not from the rule, and
 * compares the current price stored at filter time with the product's price. Filtering therefore
 * has to come before saving, and saving removes the failed rows before labels are offered.
 */
#include "stock/umov_alteracao_preco_produto_por_grupo_subgrupo_linha.h"

#include "registrations/produtos/alteracao_lote.h"
#include "registrations/produtos/gravacao_produtos.h"

#include <QCheckBox>

#include <set>

namespace zx::estoque {
namespace {

using namespace produtos;
using namespace produtos::lote;

const QString kTituloPrecoGrupo = QStringLiteral("Alteração do Preço dos Produtos por Grupo / SubGrupo / Linha");

// Zero-based grid positions. The last four follow the order of the columns passed to montaLista in
// the constructor, so a column added or moved there must be moved here too; cNovo is 5.
enum ColunaPrecoGrupo { cProduto, cDescricao, cUnidade, cCusto, cAtual, cNovo, cLucro };

class Tfrmmov_alteracao_preco_produto_por_grupo_subgrupo_linha : public JanelaAlteracaoLote {
public:
    explicit Tfrmmov_alteracao_preco_produto_por_grupo_subgrupo_linha(QWidget* pai)
        : JanelaAlteracaoLote(pai, "frmmov_alteracao_preco_produto_por_grupo_subgrupo_linha",
                              kTituloPrecoGrupo) {
        // Read once, when the window is built: a change of the company parameter shows only in a
        // window opened afterwards.
        familias_ = verifica_parametro_empresa(QStringLiteral("UTILIZA_FAMILIA_CAD_PRODUTO"));
        if (familias_) {
            setWindowTitle(kTituloPrecoGrupo + QStringLiteral(" / Família"));
            titulo_tela_atual = windowTitle();
        }
        QStringList itens{QStringLiteral("Linha do Produto"), QStringLiteral("Grupo do Produto"),
                          QStringLiteral("SubGrupo do Produto")};
        if (familias_) {
            itens << QStringLiteral("Família do Produto");
        }
        // The short names are cut to the number of options, so both lists stay paired: without
        // families there are 3 options and "Família" is dropped, with them all 4 names remain.
        montaConjuntos(conjuntos_, itens,
                       QStringList{QStringLiteral("Linha"), QStringLiteral("Grupo"), QStringLiteral("SubGrupo"),
                        QString::fromUtf8("Família")}.mid(0, itens.size()));
        auto* esquerda = new QVBoxLayout;
        esquerda->addWidget(conjuntos_.opcao.paginas);
        chkbaixo_giro_ = new QCheckBox(QStringLiteral("Filtrar somente produtos com baixo giro"), this);
        chkbaixo_giro_->setObjectName(QStringLiteral("chkbaixo_giro"));
        esquerda->addWidget(chkbaixo_giro_);

        // The position of an option is also the index of its page, of its field in valores_ and of
        // the rule handed to the price calculation. Reordering the options means reordering the
        // names and labels below and checking the kReajuste constants.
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
        connect(regra_.grupo, &QButtonGroup::idClicked, this,
                [this](int) { executa([this] { rgopcao_reajusteClick(); }); });
        filtros_->addWidget(conjuntos_.opcao.caixa);
        filtros_->addLayout(esquerda);
        filtros_->addWidget(regra_.caixa);
        filtros_->addWidget(regra_.paginas, 0, Qt::AlignBottom);
        filtros_->addWidget(btnfiltrar_, 0, Qt::AlignBottom);
        filtros_->addStretch();

        campoLista(tbtemp_, "PRECO_CUSTO", TipoCampoLista::Float);
        campoLista(tbtemp_, "PRECO_VENDA_ATUAL", TipoCampoLista::Float);
        campoLista(tbtemp_, "NOVO_PRECO_VENDA", TipoCampoLista::Float);
        campoLista(tbtemp_, "PERCENTUAL_LUCRO", TipoCampoLista::Float);
        montaLista(
            {{"PRECO_CUSTO", QStringLiteral("Custo Atual"), QStringLiteral(",0.000"), true},
             {"PRECO_VENDA_ATUAL", QStringLiteral("Preço Atual"), QStringLiteral(",0.00"), true},
             {"NOVO_PRECO_VENDA", QStringLiteral("Novo Preço"), QStringLiteral(",0.00")},
             {"PERCENTUAL_LUCRO", QStringLiteral("% Lucro"), QStringLiteral(",0.00")}},
            cNovo);
        liga_edicao_preco_lucro(tbtemp_);
    }

private:
    void rgopcao_reajusteClick() {
        // With no option chosen, a negative result becomes 0, the first rule, which keeps the
        // index valid for the pages and for valores_.
        const int r = std::max(regra_.escolhida(), 0);
        regra_.paginas->setCurrentIndex(r);
        valores_[r]->setFocus();
    }

    // Runs on request and also at the end of every completed save, so the next batch starts from
    // the percentage rule with an empty list.
    void btnlimparClick() override {
        conjuntos_.limpa();
        regra_.grupo->button(kReajustePercentual)->setChecked(true);
        // Checking a button from code does not emit idClicked, so rgopcao_reajusteClick does not
        // run and the page has to be switched here; otherwise the field of the former rule would
        // stay visible.
        regra_.paginas->setCurrentIndex(kReajustePercentual);
        valores_[kReajusteLucro]->clear();
        valores_[kReajustePercentual]->clear();
        chkbaixo_giro_->setChecked(false);
        esvaziaLista();
        conjuntos_.codigos.front()->codigo->setFocus();
    }


    void btnfiltrarClick() override {
        // The code and the value are obtained before the list is emptied, so an exception from
        // either leaves the present list untouched.
        CodigoFiltro& c = conjuntos_.confere();
        const int regra = std::max(regra_.escolhida(), 0);
        const double valor = valor_regra_reajuste(valores_, regra);
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Produtos. Aguarde..."));
        esvaziaLista();
        // The columns are read by position below, 0 for the code up to 5 for the cost, so a new
        // one belongs at the end. The returned text must already hold a condition, because the
        // low-turnover filter is appended with AND, and the ordering has to come last.
        std::string sql = conjuntos_.consulta(
            "SELECT PR.CADASTRO, PR.DESCRICAO, PR.UNIDADE, PR.REFERENCIA, PR.PRECO_VENDA, PR.PRECO_CUSTO");
        if (chkbaixo_giro_->isChecked()) {
            sql += " AND PR.PRODUTO_BAIXO_GIRO = '2'";
        }
        sql += " ORDER BY PR.DESCRICAO";
        db::Statement st(dm->Firebird, sql);
        st.param("EMPRESA") = empresa_atual;
        st.param(conjuntos_.conjunto().parametro) = c.valor();
        st.execute();
        {
            // Both guards end with this block, before mostraLista presents the filled list.
            ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
            Preenchimento p(preenchendo_);
            while (st.next()) {
                const double custo = arredonda_valor(st.field(5).asDouble(), 3);
                // Rounded exactly as gravaPrecos rounds the product's price before comparing the
                // two: a stored 12.347 becomes 12.35 on both sides and is not taken for a change.
                const double atual = arredonda_valor(st.field(4).asDouble(), 2);
                // The rule works on the unrounded cost and price from the database, while the
                // profit shown below is taken from the rounded cost.
                const double novo = novo_preco_reajuste(regra, st.field(5).asDouble(),
                                                        st.field(4).asDouble(), valor);
                novaLinhaProduto(st.field(0).asInteger(), st.field(1), st.field(2), st.field(3));
                tbtemp_.fieldByName("PRECO_CUSTO").setValue(custo);
                tbtemp_.fieldByName("PRECO_VENDA_ATUAL").setValue(atual);
                tbtemp_.fieldByName("NOVO_PRECO_VENDA").setValue(novo);
                tbtemp_.fieldByName("PERCENTUAL_LUCRO").setValue(lucro_reajuste(novo, custo));
                tbtemp_.post();
            }
        }
        mostraLista(cNovo);
    }

    void btngravarClick() override {
        if (!iniciaGravacao(conjuntos_.codigo().codigo)) {
            return;
        }
        QStringList falhas;
        {
            // The audit screen name applies only while the prices are written; the block ends it
            // before any message or label.
            TelaAuditoria tela(QStringLiteral("frmcad_produto"), objectName());
            falhas = gravaPrecos();
        }
        finaliza_barra_progresso();
        if (!falhas.isEmpty()) {
            mostra_mensagem(
                QStringLiteral("O Preço de Venda dos Produtos abaixo não foi Atualizado:\n\n") +
                falhas.join(QLatin1Char('\n')));
        }
        // Failed rows have already left the list, so if no price was accepted the question is not
        // asked.
        if (!tbtemp_.isEmpty() &&
            mostra_confirmacao(QStringLiteral("Desejas Imprimir as Etiquetas dos Produtos ?"))) {
            inicia_barra_progresso(0, QStringLiteral("Imprimindo as Etiquetas. Aguarde..."));
            imprimeEtiquetas("NOVO_PRECO_VENDA", codigo_etiqueta_empresa());
            finaliza_barra_progresso();
        }
        btnlimparClick();
    }

    // Each product in its own transaction. A price of 0 is never written, and a price changed
    // elsewhere since "Filtrar" is not overwritten: both are left and named, as is a product the
    // database refuses; the rows not written leave the list, so no label shows a price the
    // product does not have.
    QStringList gravaPrecos() {
        QStringList falhas;
        GravacaoProdutos gravacao("PRECO_VENDA");
        ui::FonteDados::Silencio s(*ui::FonteDados::de(tbtemp_));
        // Kept in ascending order, which lets the removal below walk backwards: with rows 2 and 5
        // left out, 5 goes first and 2 still denotes the same row.
        std::set<int> deixados;
        for (tbtemp_.first(); !tbtemp_.eof(); tbtemp_.next()) {
            const int produto = tbtemp_.fieldByName("PRODUTO").asInteger();
            // Rounding comes before the zero test, so a typed 0.004 becomes 0.00 and is left out
            // as a zero price.
            const double novo = arredonda_valor(tbtemp_.fieldByName("NOVO_PRECO_VENDA").asFloat(), 2);
            QString motivo;
            // The order of the tests matters: edita runs only for a usable price, and the
            // comparison needs the product edita has just opened. A product listed at 10.00 and
            // now at 11.00 stops there.
            if (novo <= 0.0) {
                motivo = QStringLiteral("Preço de Venda zerado");
            } else if (!gravacao.edita(produto)) {
                motivo = QStringLiteral("Produto não encontrado");
            } else if (arredonda_valor(gravacao.produto().fieldByName("PRECO_VENDA").asFloat(), 2) !=
                       tbtemp_.fieldByName("PRECO_VENDA_ATUAL").asFloat()) {
                // Abandons the edit opened by edita, since nothing will be written for this
                // product.
                gravacao.produto().cancel();
                motivo = QStringLiteral("Preço de Venda alterado por outro usuário");
            } else {
                gravacao.produto().fieldByName("PRECO_VENDA").setValue(novo);
                if (gravacao.grava() == GravacaoProdutos::Resultado::Recusado) {
                    motivo = QStringLiteral("Recusado pelo banco de dados");
                }
            }
            if (motivo.isEmpty()) {
                continue;
            }
            falhas << QStringLiteral("%1 - %2: %3")
                          .arg(produto)
                          .arg(tbtemp_.fieldByName("DESCRICAO_PRODUTO").asString().trimmed(), motivo);
            deixados.insert(tbtemp_.recNo());
        }
        // From the end, so that no deletion moves the rows still to be looked at.
        for (auto r = deixados.rbegin(); r != deixados.rend(); ++r) {
            tbtemp_.setRecNo(*r);
            tbtemp_.deleteRecord();
        }
        tbtemp_.mergeChangeLog();
        tbtemp_.first();
        return falhas;
    }

    bool familias_ = false;
    ConjuntosProdutos conjuntos_;
    QCheckBox* chkbaixo_giro_ = nullptr;
    Opcoes regra_;
    // Indexed by rule: 0 profit, 1 adjustment, 2 sale price. The fields belong to their pages
    // through Qt's parent ownership and are not deleted here.
    QLineEdit* valores_[3] = {};
};

}  // namespace

// The registered title is the plain one; the family suffix is added by the constructor, once the
// company parameter can be read for the window being opened.
void registra_alteracao_preco_grupo() {
    registerScreen(
        QStringLiteral("frmmov_alteracao_preco_produto_por_grupo_subgrupo_linha"), kTituloPrecoGrupo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<Tfrmmov_alteracao_preco_produto_por_grupo_subgrupo_linha>(pai);
        });
}

}  // namespace zx::estoque
