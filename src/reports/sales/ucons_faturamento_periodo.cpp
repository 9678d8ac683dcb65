/*
 * Sums the billing of a period per product line, from fiscal receipts and sales invoices together,
 * and shows and prints it with its total. The "Filtrar" button checks the two dates, keeps them in
 * de_ and ate_ and hands over to the frame, whose gathering runs filtra_dados to fill tbtemp,
 * titulo_ and total_. Control then comes back to show the total and move the focus to "Imprimir".
 * Printing uses the rows and the title left by that gathering, so it needs a filtered, non-empty
 * list first.
 */
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/vendas_faturadas.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <string>

namespace zx::relatorios_vendas {
namespace faturamento_periodo {

using TipoCampo = db::ColumnInfo::Type;

// The same name goes into the declaration and into the registration at the end, so the two cannot
// drift apart.
const QString kTela = QStringLiteral("frmcons_faturamento_periodo");
const QString kSemRegistros = QStringLiteral("Não Existem Registros Selecionados. Verifique...");

// Besides feeding the window's constructor, this is called once more at registration just to read
// the title. It therefore has to stay free of side effects.
forms::DeclaracaoRelatorio declaracao_faturamento() {
    using report::Align;
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = QStringLiteral("Consulta do Faturamento por Período");
    d.titulo_relatorio = QStringLiteral("Faturamento no Período");
    d.caminho = forms::Caminho::A;
    d.grade = true;
    d.alias = QStringLiteral("C");
    forms::FiltroData data;
    data.obrigatorio = true;
    data.coluna = QStringLiteral("C.EMISSAO");
    d.datas = {data};
    // No column is summed by the frame: the total is the window's "Total Faturamento" and the
    // page's sum without a caption.
    d.colunas = {{QStringLiteral("Linha"), "LINHA", 70, Align::Right},
                 {QStringLiteral("Descrição do Linha"), "DESCRICAO_LINHA", 380},
                 {QStringLiteral("Faturamento"), "FATURAMENTO", 120, Align::Right, QStringLiteral(",0.00")}};
    return d;
}

// Each half sums one kind of sale per product line, with the same six amounts, so the two
// can be merged row by row; items of a product without a line fall under an empty line.
std::string metade(const char* tabela, const char* alias, const char* juncao_natureza,
                   const char* juncao_itens, const char* somas_extra, const CondicaoSql& condicao) {
    // The joins passed in must give the items the alias I, since the sums and the product join
    // refer to it. somas_extra must yield four columns in the order JUROS, FRETE, PRODUTOR,
    // SEGURO: the union matches the halves by position and filtra_dados reads them by index.
    // condicao.texto is glued on after the company test, so it has to begin with AND.
    const std::string a(alias);
    return std::string(" SELECT L.CADASTRO, L.DESCRICAO, SUM(I.TOTAL) TOTAL,") +
           " SUM(I.VALOR_DESCONTO_RATEADO) DESCONTO, " + somas_extra + " FROM " + tabela + " " + a +
           juncao_natureza + juncao_itens +
           " LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)"
           " LEFT OUTER JOIN CAD_LINHA_PRODUTO L ON (L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LINHA_PRODUTO)"
           " WHERE " + a + ".EMPRESA = :EMPRESA" + condicao.texto + " GROUP BY 1, 2";
}

class Tfrmcons_faturamento_periodo : public forms::JanelaRelatorio {
public:
    explicit Tfrmcons_faturamento_periodo(QWidget* pai) : forms::JanelaRelatorio(declaracao_faturamento(), pai) {
        // The frame's grid is looked up as "dbtemp" before it is renamed; afterwards a search for
        // that name no longer finds it.
        dbproduto_ = findChild<QTableView*>(QStringLiteral("dbtemp"));
        dbproduto_->setObjectName(QStringLiteral("dbproduto"));
        dbproduto_->installEventFilter(this);
        btnimprimir_ = findChild<QPushButton*>(QStringLiteral("btnimprimir"));
        auto* btnfiltrar = findChild<QPushButton*>(QStringLiteral("btnfiltrar"));
        // The dates are checked with this window's own words before the frame gathers, and the
        // print asks first: both buttons answer here.
        disconnect(btnfiltrar, &QPushButton::clicked, nullptr, nullptr);
        // A null receiver and slot drop every connection of clicked. If the frame's own were left,
        // one click would run both its handler and this window's.
        disconnect(btnimprimir_, &QPushButton::clicked, nullptr, nullptr);
        // filtrar and imprimir may throw Abort, so both are called through executa and not
        // straight from the slot.
        connect(btnfiltrar, &QPushButton::clicked, this, [this] { executa([this] { filtrar(); }); });
        connect(btnimprimir_, &QPushButton::clicked, this, [this] { executa([this] { imprimir(); }); });
        criaTotal();
        setMinimumWidth(640);
        // The company's and user's rows as they are now: the page header prints the company.
        carrega_dados_sessao();
    }

protected:
    // These names are used as plain text by the declared columns, by filtra_dados and by the
    // printed total, so a rename has to be made in all of them.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"LINHA", TipoCampo::Integer});
        t.addFieldDef({"DESCRICAO_LINHA", TipoCampo::String, 80});
        t.addFieldDef({"FATURAMENTO", TipoCampo::Float});
    }

    // Only the text shown goes back to zero; total_ keeps its figure until the next gathering.
    void limpa_membro() override {
        edttotal_->setText(QStringLiteral("0"));
    }

    void filtra_dados() override {
        // Built from the dates of this gathering and kept in titulo_. If a later "Filtrar" is
        // refused for a bad final date, de_ has already changed, but the title still matches the
        // rows in tbtemp.
        titulo_ = QStringLiteral("Faturamento do Período de ") + ui::formataData(de_) +
                  QStringLiteral(" até ") + ui::formataData(ate_);
        titulo_relatorio = titulo_;
        // The two conditions are written against different aliases, C for receipts and N for
        // invoices, and each gets the same period on its own EMISSAO. The aliases must agree with
        // those given to metade below.
        CondicaoSql cupons = cupons_faturados("C", {});
        cupons += periodo("C.EMISSAO", "DATA", de_, ate_);
        CondicaoSql notas = notas_autorizadas("N", "NA");
        notas += periodo("N.EMISSAO", "DATA", de_, ate_);
        // UNION ALL: a line whose receipts and invoices come to the same sums counts both.
        const std::string sql =
            metade("MOV_CUPOM_FISCAL", "C", "",
                   " LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON (I.EMPRESA = C.EMPRESA AND I.CAIXA = C.CAIXA"
                   " AND I.ANO = C.ANO AND I.NUMERO = C.NUMERO)",
                   "SUM(I.VALOR_JUROS_RATEADO) JUROS, CAST(0 AS DOUBLE PRECISION) FRETE,"
                   " CAST(0 AS DOUBLE PRECISION) PRODUTOR, CAST(0 AS DOUBLE PRECISION) SEGURO", cupons) +
            " UNION ALL" +
            metade("MOV_NOTA_FISCAL_VENDA", "N",
                   " LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON (NA.EMPRESA = N.EMPRESA"
                   " AND NA.CADASTRO = N.NATUREZA_OPERACAO_01)",
                   " LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE"
                   " AND I.NUMERO = N.NUMERO)",
                   "SUM(I.VALOR_DESPESA_RATEADO) JUROS, SUM(I.VALOR_FRETE_RATEADO) FRETE,"
                   " SUM(I.VALOR_PRODUTOR_RATEADO) PRODUTOR, SUM(I.VALOR_SEGURO_RATEADO) SEGURO",
                   notas) +
            " ORDER BY 1, 2";
        auto st = prepara(sql);
        // Both condition texts sit in the one statement, so the parameters of both have to be
        // bound before it is executed.
        vincula(*st, cupons);
        vincula(*st, notas);
        st->execute();
        db::ClientDataSet& t = tbtemp();
        while (st->next()) {
            const int linha = st->field(0).asInteger();  // no line: 0
            if (!t.isEmpty() && t.locate("LINHA", {db::Value(linha)})) {
                t.edit();
            } else {
                t.append();
                t.fieldByName("LINHA").setValue(linha);
                t.fieldByName("DESCRICAO_LINHA").setValue(st->field(1).asString());
                t.fieldByName("FATURAMENTO").setValue(0.0);
            }
            // A missing sum counts as nothing.
            const double movimento = st->field(2).asDouble() - st->field(3).asDouble() +
                                     st->field(4).asDouble() + st->field(5).asDouble() +
                                     st->field(6).asDouble() + st->field(7).asDouble();
            db::Field& f = t.fieldByName("FATURAMENTO");
            // Rounded at each addition, so the row holds the rounded sum and not a trail of binary
            // fractions.
            f.setValue(arredonda(f.asFloat() + movimento));
            t.post();
        }
        // Judged once both halves are in: a small line stays, one that nets to nothing goes.
        // (Deleting the last row leaves the cursor on the one before: the sum is a pass of its own.)
        t.first();
        while (!t.eof()) {
            // Negative sums go as well as zero ones, so a line whose discounts exceed its sales is
            // not listed and does not lower the total.
            if (t.fieldByName("FATURAMENTO").asFloat() <= 0.0) {
                // Deleting brings the following row under the cursor, so next is called only when
                // the row stays; calling it here too would skip a row unjudged.
                t.deleteRecord();
            } else {
                t.next();
            }
        }
        // Added up from the rounded rows that remain, so the total on the window agrees with the
        // lines above it.
        total_ = 0;
        for (t.first(); !t.eof(); t.next()) {
            total_ += t.fieldByName("FATURAMENTO").asFloat();
        }
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        r.band(QStringLiteral("filtro")).visible = false;
        r.element(QStringLiteral("colunas"), QStringLiteral("qrldescricao_linha")).text =
            QStringLiteral("Descrição da Linha");
        // The sum under the billing column, with no caption.
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).visible = false;
        // The detail element lends its left edge and width to the sum, which keeps the total
        // aligned under its column if the column moves.
        const report::Element& coluna = r.element(QStringLiteral("detalhe"), QStringLiteral("qrdfaturamento"));
        r.addTotal(QStringLiteral("total_FATURAMENTO"), QStringLiteral("FATURAMENTO"));
        report::Font negrito{QStringLiteral("Arial"), 8.25, true};
        r.band(QStringLiteral("resumo"))
            .add(report::Element::totalField(QStringLiteral("qrttotal_faturamento"),
                                             {coluna.rect.left(), 4, coluna.rect.width(), 13},
                                             QStringLiteral("total_FATURAMENTO"), QStringLiteral(",0.00"),
                                             negrito, report::Align::Right));
        // The period filtered, not whatever the dates hold when it prints.
        const QString titulo = titulo_;
        // The title is captured by value, so the callback does not reach back into the window when
        // the report runs.
        r.beforePrint = [titulo](report::Context& c) {
            c.report().element(QStringLiteral("cabecalho"), QStringLiteral("qrlrelatorio")).text = titulo;
        };
    }

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (alvo == dbproduto_ && evento->type() == QEvent::FocusIn) {
            // Entering the grid goes to the first column of the current row, or to the first row
            // when none is current. The event is not consumed and still reaches the frame.
            selecionaColuna(dbproduto_->currentIndex().isValid() ? dbproduto_->currentIndex().row() : 0, 0);
        }
        if (alvo == dbproduto_ && evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
                // Returning true swallows the key, so neither the grid nor the frame gets to act
                // on it.
                return true;  // the rows are the result, not something to delete
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                proximaColuna();
                return true;
            }
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

private:
    // "Total Faturamento" takes the place of the frame's caption of the totals, under the grid.
    void criaTotal() {
        // The edit is a child of the window, which deletes it; edttotal_ only points to it.
        edttotal_ = new QLineEdit(this);
        edttotal_->setObjectName(QStringLiteral("edttotal"));
        edttotal_->setReadOnly(true);
        edttotal_->setAlignment(Qt::AlignRight);
        edttotal_->setFixedWidth(120);
        auto* principal = qobject_cast<QBoxLayout*>(layout());
        for (QLabel* rotulo : findChildren<QLabel*>()) {
            if (rotulo->text() != QLatin1String("Totais ==>")) {
                continue;
            }
            // The caption's row is found by asking each layout directly inside the main one
            // whether it holds the label. The search ends at the first match.
            for (int i = 0; i < principal->count(); ++i) {
                auto* linha = qobject_cast<QBoxLayout*>(principal->itemAt(i)->layout());
                if (linha && linha->indexOf(rotulo) >= 0) {
                    rotulo->setText(QStringLiteral("Total Faturamento"));
                    linha->addWidget(edttotal_);
                    return;
                }
            }
        }
        // Reached when no such row exists: a new one is built and put before the last item of the
        // main layout.
        auto* linha = new QHBoxLayout;
        linha->addStretch();
        linha->addWidget(new QLabel(QStringLiteral("Total Faturamento"), this));
        linha->addWidget(edttotal_);
        principal->insertLayout(principal->count() - 1, linha);
    }

    // Column i of the grid is taken to be column i of the declaration, so both must keep the same
    // order.
    void larguraColunas() {
        const auto& colunas = declaracao().colunas;
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            dbproduto_->setColumnWidth(static_cast<int>(i), static_cast<int>(colunas[i].largura));
        }
    }

    void focaData(const QString& nome) {
        findChild<QLineEdit*>(nome)->setFocus();
    }

    // The dates with this window's messages; the frame then gathers with them.
    void filtrar() {
        const auto data = [this](const QString& nome, const QString& mensagem) {
            // The text that cannot be read as a date stops everything here: message, focus on that
            // edit, Abort. The initial date is checked first, so with both missing only its
            // message appears.
            const auto d = ui::leData(findChild<QLineEdit*>(nome)->text());
            if (!d) {
                mostra_mensagem(mensagem);
                focaData(nome);
                throw Abort();
            }
            return *d;
        };
        de_ = data(QStringLiteral("edtdata_inicial"),
                   QStringLiteral("Data Inicial não Informada ou Inválida. Verifique..."));
        ate_ = data(QStringLiteral("edtdata_final"),
                    QStringLiteral("Data Final não Informada ou Inválida. Verifique..."));
        // de_ and ate_ have to be set by now, because filtra_dados reads them during this call;
        // total_ is up to date only after it.
        btnfiltrarClick();
        larguraColunas();
        edttotal_->setText(ui::formataNumero(total_, QStringLiteral(",0.00")));
        btnimprimir_->setFocus();
    }

    void imprimir() {
        // The table may never have been opened, so active is tested before isEmpty. An empty list
        // is reported, the window is cleared and Abort ends the action; answering no to the
        // question below just returns and keeps the rows.
        if (!tbtemp().active() || tbtemp().isEmpty()) {
            mostra_mensagem(kSemRegistros);
            btnlimparClick();
            throw Abort();
        }
        if (!mostra_confirmacao(QStringLiteral("Desejas Imprimir os Registros Selecionados ?"))) {
            return;
        }
        btnimprimirClick();
    }

    // With no model or no rows there is no cell to select, so the call does nothing; the focus
    // handler relies on this.
    void selecionaColuna(int linha, int coluna) {
        if (!dbproduto_->model() || dbproduto_->model()->rowCount() == 0) {
            return;
        }
        dbproduto_->setCurrentIndex(dbproduto_->model()->index(linha, coluna));
    }

    // Enter walks the columns and then the rows; past the last row it leaves for "Imprimir".
    void proximaColuna() {
        QAbstractItemModel* m = dbproduto_->model();
        if (!m || m->rowCount() == 0) {
            btnimprimir_->setFocus();
            return;
        }
        const QModelIndex atual = dbproduto_->currentIndex();
        const int linha = atual.isValid() ? atual.row() : 0;
        // Without a current cell the column counts as -1, so the first Enter lands on column 0.
        // With three columns, Enter on row 0, column 2 finds 2 + 1 not below 3 and goes to row 1,
        // column 0.
        const int coluna = atual.isValid() ? atual.column() : -1;
        if (coluna + 1 < m->columnCount()) {
            selecionaColuna(linha, coluna + 1);
        } else if (linha + 1 < m->rowCount()) {
            selecionaColuna(linha + 1, 0);
        } else {
            btnimprimir_->setFocus();
        }
    }

    QTableView* dbproduto_ = nullptr;
    QPushButton* btnimprimir_ = nullptr;
    QLineEdit* edttotal_ = nullptr;
    // The period last accepted by filtrar, which filtra_dados reads; neither is meaningful before
    // the first "Filtrar".
    QDate de_, ate_;
    QString titulo_;
    double total_ = 0;
};

}  // namespace faturamento_periodo

void registra_faturamento_periodo() {
    registerScreen(faturamento_periodo::kTela, faturamento_periodo::declaracao_faturamento().titulo,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       // A new window is built at each opening and handed to the caller, who owns
                       // it.
                       return std::make_unique<faturamento_periodo::Tfrmcons_faturamento_periodo>(pai);
                   });
}

}  // namespace zx::relatorios_vendas
