// The partial return of a sales invoice: the invoice's product lines, every one chosen at first
// with its invoiced quantity, the quantity to return typed in place. "Devolver" hands the rows
// to the invoice window, which builds the return from the chosen ones.

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/fonte_dados.h"
#include "sales/devolucao_nota.h"
#include "sales/importacao_nota.h"

#include <QGroupBox>
#include <QTableView>

namespace zx {
namespace importacao_devolucao {

using Tipo = db::ColumnInfo::Type;

// Loads the product lines of one sales invoice into an editable grid, where the user marks lines
// and types how much of each comes back. The invoice is named by shared variables, and limpa does
// the loading, since there is no filter to fill in. Each row carries two quantities, the editable
// one and the invoiced one kept as its ceiling. Clicks on the mark column go to the inherited
// marking, and importa_linha checks a row's quantity against the ceiling before passing the row to
// the base class.
const char* const kQuantidade = "QUANTIDADE";
// The mark's field name, used both when a row is loaded as chosen and when a click is tested for
// the mark column.
const char* const kMarcaDevolucao = "REGISTRO_SELECIONADO";

JanelaImportacaoNota::Declaracao declaracao() {
    JanelaImportacaoNota::Declaracao d;
    d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_devolucao");
    d.titulo = QStringLiteral("Devolução Parcial da Nota Fiscal de Venda");
    d.grade = QStringLiteral("dbnota_fiscal_venda");
    // Fields added for the return. Despite its name, QUANTIDADE_A_DEVOLVER holds the invoiced
    // quantity and is the upper limit in importa_linha; the quantity typed by the user lives in
    // QUANTIDADE.
    d.colunas = {db::FieldDef{"SERIE", Tipo::Integer},
                 db::FieldDef{"TAMANHO", Tipo::String, 5},
                 db::FieldDef{"COR", Tipo::String, 25},
                 db::FieldDef{"QUANTIDADE_A_DEVOLVER", Tipo::Float},
                 db::FieldDef{"VALOR_FRETE", Tipo::Float},
                 db::FieldDef{"VALOR_FRETE_RATEADO", Tipo::Float},
                 db::FieldDef{"VALOR_DESPESA_RATEADO", Tipo::Float},
                 db::FieldDef{"VALOR_DESCONTO_RATEADO", Tipo::Float},
                 db::FieldDef{"NUMERO_PEDIDO_IMPORTADO", Tipo::Integer},
                 db::FieldDef{"SEQ_PEDIDO_IMPORTADO", Tipo::Integer}};
    d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
                       {"UNIDADE_PRODUTO", QStringLiteral("UN"), {}, true},
                       {kQuantidade, QStringLiteral("Quantidade"), QStringLiteral(",0.000")}};
    d.rotulo_importar = QStringLiteral("Devolver");
    return d;
}

}  // namespace importacao_devolucao

class Tfrmmov_nota_fiscal_venda_importacao_devolucao : public JanelaImportacaoNota {
public:
    explicit Tfrmmov_nota_fiscal_venda_importacao_devolucao(QWidget* pai)
        : JanelaImportacaoNota(importacao_devolucao::declaracao(), pai) {
        // The invoice's lines stand alone here: no customer box.
        if (auto* cliente = findChild<QGroupBox*>(QStringLiteral("gbcliente"))) {
            cliente->hide();
        }
        // Any edit trigger opens the editor, including a cell merely becoming current, so moving
        // to the quantity is enough to type. showEvent then closes the other columns to editing.
        grade()->setEditTriggers(QAbstractItemView::AllEditTriggers);
        // Only the mark column marks; the quantity is typed.
        QObject::disconnect(grade(), &QTableView::clicked, this, nullptr);
        connect(grade(), &QTableView::clicked, this, [this](const QModelIndex& i) {
            executa([this, i] { clicaGrade(i.column()); });
        });
        defineTecla(Qt::Key_F10, [this] { btnselecionarClick(); });
    }

protected:
    void showEvent(QShowEvent* e) override {
        // The base class goes first; the column changes below work on the model the grid has after
        // it.
        JanelaImportacaoNota::showEvent(e);
        // Every column but the quantity is read only.
        if (auto* m = qobject_cast<ui::ModeloGrade*>(grade()->model()); m && !ajustada_) {
            ajustada_ = true;
            // A copy of the column list: the changes take effect only when defineColunas hands it
            // back. The mark column becomes read only too, which is why marking goes through the
            // click handler.
            auto colunas = m->colunas();
            for (auto& c : colunas) {
                c.somenteLeitura = c.campo != importacao_devolucao::kQuantidade;
            }
            m->defineColunas(colunas);
            const int qtde = m->colunaDoCampo(importacao_devolucao::kQuantidade);
            // Starts on the quantity of the first row, ready for typing.
            grade()->setCurrentIndex(m->index(0, qtde));
        }
    }

    // Resetting this window means loading the invoice's lines again, which also puts back typed
    // quantities and marks.
    void limpa() override { carrega_itens_nota_devolucao(); }

    // Every marked row is one of the invoice's lines; its quantity must be one that can come back.
    bool importa_linha(db::ClientDataSet& linha) override {
        const double quantidade = linha.fieldByName(importacao_devolucao::kQuantidade).asFloat();
        const double faturada = linha.fieldByName("QUANTIDADE_A_DEVOLVER").asFloat();
        // Written as a negation so that a value that is not a number is refused as well. The limit
        // itself is allowed: with 10 invoiced, 10 passes, while 0 and 10.001 are refused.
        if (!(quantidade > 0) || quantidade > faturada) {
            // Emptied before the message, so the shared return text does not keep anything when
            // the import is given up.
            texto_retorno.clear();
            const QString descricao = linha.fieldByName("DESCRICAO_PRODUTO").asString();
            mostra_mensagem(QStringLiteral("A Quantidade a Devolver do Produto ") + descricao +
                            QStringLiteral(" deve ser maior que zero e no máximo ") +
                            ui_quantidade(faturada) + QStringLiteral(". Verifique..."));
            grade()->setFocus();
            // Leaves the import at the first bad row; the rows after it are not looked at.
            throw Abort();
        }
        return JanelaImportacaoNota::importa_linha(linha);
    }

private:
    // Three decimals with a decimal comma and no thousands separator: 2.5 gives "2,500" and 1234.5
    // gives "1234,500". The number holds a single point, so replacing each point is enough.
    static QString ui_quantidade(double v) {
        return QString::number(arredonda_valor(v, 3), 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
    }

    // Clicks outside the mark column change nothing, so choosing a quantity to edit does not
    // switch the mark of its row.
    void clicaGrade(int coluna) {
        auto* m = qobject_cast<ui::ModeloGrade*>(grade()->model());
        if (!m || coluna != m->colunaDoCampo(importacao_devolucao::kMarcaDevolucao)) {
            return;
        }
        gradeCellClick();
        // Goes to the quantity of the same row, so that a click on the mark can be followed by
        // typing. The row is read after the marking step.
        grade()->setCurrentIndex(m->index(grade()->currentIndex().row(), m->colunaDoCampo(importacao_devolucao::kQuantidade)));
    }

    void carrega_itens_nota_devolucao() {
        inicia_carga();
        db::ClientDataSet& t = tbtemp();
        {
            // Lives as long as the inner block, as does the statement, so both are gone before
            // finaliza_carga runs.
            ui::FonteDados::Silencio quieto(*ui::FonteDados::de(t));
            // The item table is joined outer, but the WHERE tests its key, so an invoice without
            // product lines gives no rows. Product, price table and barcode stay optional: a line
            // whose barcode has no match still comes, with empty size and colour.
            db::Statement st(
                dm->Firebird,
                "SELECT I.SERIE, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, PR.DESCRICAO DESCRICAO_PRODUTO, "
                "PR.UNIDADE UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.PERCENTUAL_DESCONTO, I.TOTAL, PR.TRIBUTO_ICMS, "
                "PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI, PR.TIPO, N.TABELA_PRECO_VENDA, "
                "TB.DESCRICAO DESCRICAO_TABELA_PRECO_VENDA, PR.CODIGO_ANP, PR.CLASSIFICACAO_FISCAL, I.REFERENCIA, "
                "CB.TAMANHO TAMANHO_GRADE_PRODUTO, CB.COR COR_GRADE_PRODUTO, N.VALOR_FRETE, N.VALOR_DESPESA, "
                "N.VALOR_DESCONTO, I.VALOR_FRETE_RATEADO, I.VALOR_DESCONTO_RATEADO, I.VALOR_DESPESA_RATEADO, "
                "I.NUMERO_PEDIDO_IMPORTADO, I.SEQ_PEDIDO_IMPORTADO "
                "FROM MOV_NOTA_FISCAL_VENDA N "
                "LEFT OUTER JOIN MOV_IT_NOTA_VENDA_PRODUTO I ON (I.EMPRESA = N.EMPRESA AND I.SERIE = N.SERIE "
                "AND I.NUMERO = N.NUMERO) "
                "LEFT OUTER JOIN MOV_TABELA_PRECO_VENDA TB ON (TB.EMPRESA = N.EMPRESA AND TB.NUMERO = N.TABELA_PRECO_VENDA) "
                "LEFT OUTER JOIN CAD_PRODUTO PR ON (PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO) "
                "LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA CB ON (CB.EMPRESA = I.EMPRESA AND CB.PRODUTO = I.PRODUTO "
                "AND CB.CODIGO_BARRA = I.CODIGO_BARRA) "
                "WHERE I.EMPRESA = :EMPRESA AND I.SERIE = :SERIE AND I.NUMERO = :NUMERO ORDER BY I.SEQ",
                dm->Firebird.openTransaction());
            st.param("EMPRESA") = empresa_atual;
            // The series is kept as text and compared as a number; text that is no integer becomes
            // 0.
            st.param("SERIE") = serie_nota_devolucao.toInt();
            st.param("NUMERO") = numero_nota_devolucao;
            st.execute();
            while (st.next()) {
                const auto v = [&](const char* c) { return st.fieldByName(c); };
                t.append();
                // Copied under the same name. VALOR_FRETE is the invoice's whole freight repeated
                // on each line, so it must not be summed over rows; the line's share is
                // VALOR_FRETE_RATEADO.
                for (const char* c : {"SERIE", "NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO",
                                      "UNIDADE_PRODUTO", "TRIBUTO_ICMS", "TABELA_PRECO_VENDA",
                                      "DESCRICAO_TABELA_PRECO_VENDA", "CLASSIFICACAO_FISCAL", "CODIGO_ANP",
                                      "VALOR_FRETE", "VALOR_FRETE_RATEADO", "VALOR_DESPESA_RATEADO",
                                      "VALOR_DESCONTO_RATEADO", "NUMERO_PEDIDO_IMPORTADO", "SEQ_PEDIDO_IMPORTADO"}) {
                    t.fieldByName(c).setValue(v(c));
                }
                // From here the query and the dataset use different names for the same value, so
                // these fields cannot join the loop above.
                t.fieldByName("REFERENCIA_PRODUTO").setValue(v("REFERENCIA"));
                t.fieldByName("TAMANHO").setValue(v("TAMANHO_GRADE_PRODUTO"));
                t.fieldByName("COR").setValue(v("COR_GRADE_PRODUTO"));
                t.fieldByName("TIPO_PRODUTO").setValue(v("TIPO"));
                const double quantidade_nota = quantidade(v("QUANTIDADE").asDouble());
                t.fieldByName(importacao_devolucao::kQuantidade).setValue(quantidade_nota);
                // Both quantities start equal; only the other one can be edited, so this keeps the
                // invoiced amount to check against.
                t.fieldByName("QUANTIDADE_A_DEVOLVER").setValue(quantidade_nota);
                // The price as the company shows it, the rest from the formatted values.
                const double valor = preco(v("VALOR").asDouble());
                const double percentual = arredonda_valor(v("PERCENTUAL_DESCONTO").asDouble(), 4);
                t.fieldByName("VALOR").setValue(valor);
                t.fieldByName("PERCENTUAL_DESCONTO").setValue(percentual);
                // The discount is converted to money before it is taken off: 3 units at 10.00 with
                // 5% give 1.50, and a total of 28.50. A percentage of zero or less gives no
                // discount.
                const double desconto = percentual > 0 ? dinheiro(percentual / 100 * (valor * quantidade_nota)) : 0;
                valor_desconto_item = desconto;
                t.fieldByName("TOTAL").setValue(dinheiro(valor * quantidade_nota - desconto));
                t.fieldByName("ALIQUOTA_ICMS").setValue(dinheiro(v("ALIQUOTA_ICMS").asDouble()));
                t.fieldByName("ALIQUOTA_IPI").setValue(dinheiro(v("ALIQUOTA_IPI").asDouble()));
                // Every line starts chosen, with or without its NCM.
                t.fieldByName(importacao_devolucao::kMarcaDevolucao).setAsString(QStringLiteral("2"));
                t.post();
            }
        }
        finaliza_carga();
    }

    // Set once the columns are adjusted, so showing the window again does not redo them or move
    // the cursor.
    bool ajustada_ = false;
};

// Registered under the same name that declaracao gives as tela; the factory returns a new window
// owned by the caller.
void registra_tela_importacao_devolucao() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao_devolucao"),
                   QStringLiteral("Devolução Parcial da Nota Fiscal de Venda"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_nota_fiscal_venda_importacao_devolucao>(pai);
                   });
}

}  // namespace zx
