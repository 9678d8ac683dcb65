/*
 * Bills industrialization returns on a sales invoice in two stages. The window first lists the
 * open returns of one supplier and purchase order, and its accept leaves the marked rows in the
 * global cds_importacao. importa_retorno_industrializacao then walks those rows and writes the
 * item lines and the referenced NF-e keys on the invoice. The stages meet through globals:
 * texto_retorno brings in the returns to leave out and later carries the "Sim" answer, while
 * cds_importacao is dropped once the lines are built. The registration function must run first,
 * since it ties the screen name and the import callback to this code.
 */
#include "sales/retorno_industrializacao.h"

#include "app/registro_telas.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/origem_dados.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"
#include "platform/ui/fonte_dados.h"
#include "sales/importacao_nota.h"
#include "sales/itens_importados_nota.h"
#include "sales/cabecalho_nota.h"
#include "sales/devolucao_nota.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/referencias_nota.h"
#include "sales/rotinas_venda.h"
#include "sales/umov_nota_fiscal_venda.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>

namespace zx {
namespace retorno_industrializacao {

// What was produced and what goes back as it came.
const QString kCfopProduzida = QStringLiteral("5.902.01");
const QString kCfopNaoProduzida = QStringLiteral("5.903.01");

// Edits only from Browse, so a header already being inserted or edited keeps its pending values
// and the call can be repeated freely.
void editaCabecalho(db::ClientDataSet& n) {
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
}

// The line from the selection row: the product placed as if typed, then the row's own data.
void adiciona_item_retorno_industrializacao(NotaFiscalVenda& nf, db::ClientDataSet& s) {
    // Expects the item line to be open already, which adiciona_linha sees to. PRODUTO goes in
    // through setText and the descriptive fields come after it, so the selection row's barcode,
    // description, unit and NCM are what remain, whatever placing the product filled in.
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    it.fieldByName("NUMERO_RET_INDUSTRIALIZACAO").setValue(s.fieldByName("NUMERO").value());
    it.fieldByName("PRODUTO").setText(s.fieldByName("PRODUTO").asString());
    it.fieldByName("CODIGO_BARRA").setValue(s.fieldByName("CODIGO_BARRA").value());
    it.fieldByName("DESCRICAO_PRODUTO").setValue(s.fieldByName("DESCRICAO_PRODUTO").value());
    it.fieldByName("REFERENCIA").setValue(s.fieldByName("REFERENCIA_PRODUTO").value());
    it.fieldByName("UNIDADE_PRODUTO").setValue(s.fieldByName("UNIDADE_PRODUTO").value());
    it.fieldByName("CLASSIFICACAO_FISCAL").setValue(s.fieldByName("CLASSIFICACAO_FISCAL").value());
}

// The quantity to 4 places and the discount it earns; the line's computations follow at its post.
void aplica_quantidade_item(NotaFiscalVenda& nf, double quantidade) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    // The rounded quantity is used both for the field and for the discount lookup, so the two
    // agree: 1.23456 is stored as 1.2346 and the discount is that of 1.2346.
    const double q = arredonda_valor(quantidade, 4);
    it.fieldByName("QUANTIDADE").setValue(q);
    it.fieldByName("PERCENTUAL_DESCONTO")
        .setValue(arredonda_valor(obtem_percentual_desconto_quantidade(it.fieldByName("PRODUTO").asInteger(), q), 4));
}

// Builds and posts one whole invoice line for one CFOP. A selection row with both produced and
// unproduced quantities passes here twice, and each line carries the number of the return it came
// from.
void adiciona_linha(NotaFiscalVenda& nf, db::ClientDataSet& s, const QString& cfop, double quantidade) {
    db::ClientDataSet& it = nf.cdsit_nota_venda_produto;
    acrescenta_linha_nota(it);
    // The product is placed while the line holds the header's nature; the CFOP of the return
    // replaces it only afterwards. Swapping these steps would place the product under a different
    // nature, and writing the header's nature last would lose the CFOP.
    it.fieldByName("NATUREZA_OPERACAO").setValue(nf.cdsnota_fiscal_venda.fieldByName("NATUREZA_OPERACAO_01").value());
    adiciona_item_retorno_industrializacao(nf, s);
    it.fieldByName("NATUREZA_OPERACAO").setValue(cfop);
    // The quantity comes after the product because the discount lookup reads PRODUTO from the
    // line. The post stays last, since the line's computations run there.
    aplica_quantidade_item(nf, quantidade);
    it.post();
}

// Adds an NF-e key to the invoice's referenced documents once. The header gets model 55 and is
// posted before the row is added; a key already listed ends the work there, with the header step
// done.
void referencia_chave(Tfrmmov_nota_fiscal_venda& janela, const QString& chave) {
    NotaFiscalVenda& nf = janela.nota();
    db::ClientDataSet& n = nf.cdsnota_fiscal_venda;
    editaCabecalho(n);
    // With a header object on the window, the model takes the same path as a chosen or typed one;
    // without it, the text is set straight on the field.
    if (CabecalhoNota* c = CabecalhoNota::da(&janela)) {
        c->referencias().aplicaModelo(db::Value(QStringLiteral("55")));
    } else {
        n.fieldByName("MODELO_NOTA_REFERENCIADA").setText(QStringLiteral("55"));
    }
    // Repeated because the model step may have left the header in another state, and the post
    // below needs it open for editing.
    editaCabecalho(n);
    n.post();
    const QString formatada = formata_chave_acesso(chave);
    db::ClientDataSet& r = nf.cdsit_nota_venda_referenciada;
    {
        // The search runs on a cloned cursor so that the invoice's own row position does not move.
        // The clone goes out of scope before the append.
        db::ClientDataSet c;
        c.cloneCursor(r);
        for (c.first(); !c.eof(); c.next()) {
            // Rows are stored with the formatted key, so the comparison uses that form too;
            // comparing the raw key could miss a duplicate.
            if (c.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString() == formatada) {
                return;
            }
        }
    }
    r.append();
    r.fieldByName("IDENTIFICACAO_ARQUIVO_XML").setValue(formatada);
    r.post();
}

using Tipo = db::ColumnInfo::Type;

// Column that holds a row's choice: "2" is chosen, empty is not. The import loop reads the same
// column by its literal name, so a rename must reach both.
const char* const kMarcaRetorno = "REGISTRO_SELECIONADO";

// Settings for the base import window. Just the columns particular to this import are declared;
// others filled by the filter, such as NUMERO and PRODUTO, have to come from the base. An NF-e key
// has 44 digits, hence the width of CHAVE_ACESSO.
JanelaImportacaoNota::Declaracao declaracao() {
    JanelaImportacaoNota::Declaracao d;
    d.tela = QStringLiteral("frmmov_retorno_industrializacao_faturamento");
    d.titulo = QStringLiteral("Retorno de Industrialização - Faturamento");
    d.grade = QStringLiteral("dbitens");
    d.colunas = {db::FieldDef{"NUMERO_NOTA_COMPRA", Tipo::Integer}, db::FieldDef{"CHAVE_ACESSO", Tipo::String, 44},
                 db::FieldDef{"QUANTIDADE_PRODUZIDA", Tipo::Float}, db::FieldDef{"QUANTIDADE_NAO_PRODUZIDA", Tipo::Float}};
    d.indice = "PRODUTO";
    d.zera_frete = false;
    return d;
}

// The caption names the next action, not the present state. Rows with an NCM start marked and the
// box starts clear, so false offers to unmark all; ticking the box unmarks them and true then
// offers to select all.
QString marcarTodos(bool marcada) {
    return QStringLiteral("( F7 ) - ") + (marcada ? QStringLiteral("Selecionar Todos os Registros")
                                                  : QStringLiteral("Desmarcar Todos os Registros Selecionados"));
}

}  // namespace retorno_industrializacao

// The return lines of one supplier and purchase order that no invoice has billed yet, one row
// per return, purchase invoice and product; the returns already on the invoice are left out.
class Tfrmmov_retorno_industrializacao_faturamento : public JanelaImportacaoNota {
public:
    explicit Tfrmmov_retorno_industrializacao_faturamento(QWidget* pai)
        : JanelaImportacaoNota(retorno_industrializacao::declaracao(), pai) {
        using namespace retorno_industrializacao;
        // Reads the returns already on the invoice from a comma list. Empty pieces are skipped and
        // pieces that are not numbers are ignored: "12, 15,,x" leaves 12 and 15.
        for (const QString& n : texto_retorno.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int numero = n.trimmed().toInt(&ok);
            if (ok) {
                excluidos_.insert(numero);
            }
        }
        // The same global later carries this window's answer, so the list is cleared as soon as it
        // has been read.
        texto_retorno.clear();
        if (auto* cliente = findChild<QGroupBox*>(QStringLiteral("gbcliente"))) {
            cliente->hide();
        }
        montaFiltros();
        // Any cell marks; the box and "Importar" speak of records, and no item limit applies.
        QObject::disconnect(grade(), &QTableView::clicked, this, nullptr);
        // The disconnect above drops the clicked connections this object already had. Without it,
        // an inherited handler would run beside this one on the same click.
        connect(grade(), &QTableView::clicked, this, [this] { executa([this] { clicaGrade(); }); });
        QObject::disconnect(cbselecionar(), &QCheckBox::clicked, this, nullptr);
        connect(cbselecionar(), &QCheckBox::clicked, this, [this] { executa([this] { marcaTodos(); }); });
        // setChecked does not emit clicked, so the key flips the box and then calls marcaTodos
        // itself.
        defineTecla(Qt::Key_F7, [this] {
            cbselecionar()->setChecked(!cbselecionar()->isChecked());
            marcaTodos();
        });
        auto* importar = findChild<QPushButton*>(QStringLiteral("btnselecionar"));
        QObject::disconnect(importar, &QPushButton::clicked, this, nullptr);
        connect(importar, &QPushButton::clicked, this, [this] { executa([this] { importa(); }); });
        // Comes after montaFiltros because it writes to the edits created there. With false, the
        // person the invoice names is shown even when not registered as a supplier.
        leFornecedor(cliente_selecionado, false);
    }

    void btnfiltrarClick() {
        using namespace retorno_industrializacao;
        inicia_carga(QStringLiteral("Filtrando os Registros."));
        db::ClientDataSet& t = tbtemp();
        {
            ui::FonteDados::Silencio quieto(*ui::FonteDados::de(t));
            // The condition on i.EMPRESA drops returns without items despite the outer join, while
            // a missing product or purchase invoice still leaves a row with empty columns. Lines
            // are summed per return, purchase invoice and product: 3 produced and 0 not, plus 2
            // and 1, become one row of 5 and 1.
            db::Statement st(
                dm->Firebird,
                "SELECT r.EMPRESA, r.NUMERO, i.NUMERO_NOTA_COMPRA, n.CHAVE_ACESSO, i.PRODUTO, "
                "p.DESCRICAO AS DESCRICAO_PRODUTO, TRIM(p.CLASSIFICACAO_FISCAL) AS CLASSIFICACAO_FISCAL, "
                "p.REFERENCIA AS REFERENCIA_PRODUTO, p.UNIDADE AS UNIDADE_PRODUTO, "
                "SUM(i.QUANTIDADE_PRODUZIDA) AS QUANTIDADE_PRODUZIDA, "
                "SUM(i.QUANTIDADE_NAO_PRODUZIDA) AS QUANTIDADE_NAO_PRODUZIDA "
                "FROM MOV_RETORNO_INDUSTRIALIZACAO r "
                "LEFT OUTER JOIN MOV_IT_RETORNO_INDUSTRIALIZACAO i ON i.EMPRESA = r.EMPRESA AND i.NUMERO = r.NUMERO "
                "LEFT OUTER JOIN CAD_PRODUTO p ON p.EMPRESA = i.EMPRESA AND p.CADASTRO = i.PRODUTO "
                "LEFT OUTER JOIN MOV_NOTA_FISCAL_COMPRA n ON n.EMPRESA = i.EMPRESA AND n.NUMERO = i.NUMERO_NOTA_COMPRA "
                "WHERE i.EMPRESA = :EMPRESA AND r.STATUS IN ('Confirmado', 'Faturado Parcial') "
                "AND r.FORNECEDOR = :FORNECEDOR AND r.NUMERO_PEDIDO_COMPRA = :NUMERO_PEDIDO_COMPRA "
                "AND i.QUANTIDADE_PRODUZIDA + i.QUANTIDADE_NAO_PRODUZIDA > 0 "
                "AND i.NUMERO_NOTA_VENDA IS NULL AND i.SERIE_NOTA_VENDA IS NULL "
                "GROUP BY r.EMPRESA, r.NUMERO, i.NUMERO_NOTA_COMPRA, n.CHAVE_ACESSO, i.PRODUTO, "
                "p.DESCRICAO, p.CLASSIFICACAO_FISCAL, p.REFERENCIA, p.UNIDADE",
                dm->Firebird.openTransaction());
            st.param("EMPRESA") = empresa_atual;
            st.param("FORNECEDOR") = numeroDe(edtfornecedor_);
            st.param("NUMERO_PEDIDO_COMPRA") = numeroDe(edtnumero_pedido_compra_);
            st.execute();
            while (st.next()) {
                // The returns already on the invoice, left out here rather than spliced into the text.
                if (excluidos_.count(st.fieldByName("NUMERO").asInteger()) > 0) {
                    continue;
                }
                t.append();
                for (const char* c : {"NUMERO", "NUMERO_NOTA_COMPRA", "CHAVE_ACESSO", "PRODUTO", "DESCRICAO_PRODUTO",
                                      "REFERENCIA_PRODUTO", "UNIDADE_PRODUTO"}) {
                    t.fieldByName(c).setValue(st.fieldByName(c));
                }
                t.fieldByName("CLASSIFICACAO_FISCAL").setValue(st.fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed());
                t.fieldByName("QUANTIDADE_PRODUZIDA").setValue(quantidade(st.fieldByName("QUANTIDADE_PRODUZIDA").asDouble()));
                t.fieldByName("QUANTIDADE_NAO_PRODUZIDA")
                    .setValue(quantidade(st.fieldByName("QUANTIDADE_NAO_PRODUZIDA").asDouble()));
                // marca_linha judges a row by its NCM, so CLASSIFICACAO_FISCAL has to be in the
                // row before it is marked.
                marca_inicial();
                t.post();
            }
        }
        finaliza_carga();
        cbselecionar()->setText(marcarTodos(cbselecionar()->isChecked()));
    }

protected:
    void showEvent(QShowEvent* e) override {
        JanelaImportacaoNota::showEvent(e);
        // A window can be shown more than once; colunas_ keeps the columns from being defined
        // again. The base handler has run by now, so this layout replaces the one it left.
        if (auto* m = qobject_cast<ui::ModeloGrade*>(grade()->model()); m && !colunas_) {
            colunas_ = true;
            m->defineColunas({{"NUMERO", QStringLiteral("Retorno"), {}, true},
                              {"REFERENCIA_PRODUTO", QStringLiteral("Produto"), {}, true},
                              {"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto"), {}, true},
                              {"UNIDADE_PRODUTO", QStringLiteral("U.M."), {}, true},
                              {"QUANTIDADE_PRODUZIDA", QStringLiteral("Quantidade"), QStringLiteral(",0.000"), true},
                              {"QUANTIDADE_NAO_PRODUZIDA", QStringLiteral("Qtde. não Produzida"), QStringLiteral(",0.000"), true},
                              {retorno_industrializacao::kMarcaRetorno, QStringLiteral(" "), {}, true},
                              {"CLASSIFICACAO_FISCAL", QStringLiteral("NCM"), {}, true}});
            // Positions count from 0 in the list above: 6 is the mark and 7 the NCM. Adding or
            // moving a column there means changing these numbers.
            grade()->setColumnHidden(6, true);
            grade()->setColumnHidden(7, true);
        }
        cbselecionar()->setText(retorno_industrializacao::marcarTodos(false));
    }

    // Clears the order number and leaves the supplier, so another order of the same supplier can
    // be typed at once.
    void limpa() override {
        edtnumero_pedido_compra_->clear();
        cbselecionar()->setText(retorno_industrializacao::marcarTodos(false));
        edtnumero_pedido_compra_->setFocus();
    }

    // A row with an NCM is chosen, whatever the company's NF-e switch.
    QString marca_linha(db::ClientDataSet& linha) override {
        // An NCM made only of spaces counts as missing. marcaTodos asks here too, so selecting all
        // still leaves rows without an NCM unmarked.
        return linha.fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed().isEmpty() ? QString() : QStringLiteral("2");
    }

    // Handled keys return true and go no further, so Enter in the order field filters and does not
    // also reach the dialog's default button. Leaving the supplier field looks up its code, but
    // that event is passed on because the edit needs it for its own focus handling.
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            const int tecla = k->key();
            if (alvo == edtfornecedor_ && (tecla == Qt::Key_F3 || tecla == Qt::Key_F4)) {
                executa([this, tecla] { tecla == Qt::Key_F4 ? consultaFornecedor() : cadastroFornecedor(); });
                return true;
            }
            if (alvo == edtnumero_pedido_compra_ && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
                executa([this] { btnfiltrarClick(); });
                return true;
            }
        }
        if (alvo == edtfornecedor_ && evento->type() == QEvent::FocusOut) {
            executa([this] { leFornecedor(numeroDe(edtfornecedor_), true); });
        }
        return JanelaImportacaoNota::eventFilter(alvo, evento);
    }

private:
    // The leading zero turns an empty field into 0 and does not alter other numbers: "125" is read
    // as "0125", which is 125 in base 10. Text too large for an int also gives 0.
    static int numeroDe(QLineEdit* e) { return (QStringLiteral("0") + e->text().trimmed()).toInt(); }

    void montaFiltros() {
        auto* linha = new QHBoxLayout;
        // Stacks a label over its widget and appends the pair to the row, so the order of the
        // calls is the order on screen from left to right.
        const auto rotulo = [&](const QString& texto, QWidget* w) {
            auto* v = new QVBoxLayout;
            auto* l = new QLabel(texto, this);
            l->setBuddy(w);
            v->addWidget(l);
            v->addWidget(w);
            linha->addLayout(v);
        };
        edtfornecedor_ = new QLineEdit(this);
        edtfornecedor_->setObjectName(QStringLiteral("edtfornecedor"));
        edtfornecedor_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtfornecedor_));
        edtfornecedor_->setMaximumWidth(80);
        edtfornecedor_->installEventFilter(this);
        rotulo(QStringLiteral("Fornecedor"), edtfornecedor_);
        auto* sb = new QToolButton(this);
        sb->setObjectName(QStringLiteral("sbfornecedor"));
        sb->setText(QStringLiteral("..."));
        // Without focus of its own, the button does not take it from the supplier field, so the
        // click alone does not set off the lookup made on leaving that field.
        sb->setFocusPolicy(Qt::NoFocus);
        connect(sb, &QToolButton::clicked, this, [this] { executa([this] { consultaFornecedor(); }); });
        linha->addWidget(sb, 0, Qt::AlignBottom);
        edtnome_fornecedor_ = new QLineEdit(this);
        edtnome_fornecedor_->setObjectName(QStringLiteral("edtnome_fornecedor"));
        edtnome_fornecedor_->setEnabled(false);
        edtnome_fornecedor_->setMinimumWidth(300);
        rotulo(QString(), edtnome_fornecedor_);
        edtnumero_pedido_compra_ = new QLineEdit(this);
        edtnumero_pedido_compra_->setObjectName(QStringLiteral("edtnumero_pedido_compra"));
        edtnumero_pedido_compra_->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtnumero_pedido_compra_));
        edtnumero_pedido_compra_->installEventFilter(this);
        rotulo(QStringLiteral("Número do Pedido de Compra"), edtnumero_pedido_compra_);
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), this);
        filtrar->setObjectName(QStringLiteral("btnfiltrar"));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in another field
        // could then press this one.
        filtrar->setAutoDefault(false);
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });
        linha->addWidget(filtrar, 0, Qt::AlignBottom);
        linha->addStretch();
        areaFiltros()->addLayout(linha);
    }

    // The supplier by code; a person that is no supplier is refused when `avisa` (opening shows
    // whoever the invoice names).
    void leFornecedor(int codigo, bool avisa) {
        // Three outcomes: an accepted person fills code and name; an unknown code clears both
        // silently; a person who is not a supplier clears both and is named in a message, but only
        // when avisa is true.
        db::Statement st(dm->Firebird, "SELECT CADASTRO, NOME, TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        st.param("CADASTRO") = codigo;
        st.execute();
        const bool achou = st.next();
        const bool fornecedor = achou && st.field(2).asString() == QLatin1String("2");
        if (achou && (fornecedor || !avisa)) {
            edtfornecedor_->setText(QString::number(st.field(0).asInteger()));
            edtnome_fornecedor_->setText(st.field(1).asString());
            return;
        }
        // The name is taken before the statement closes, as the message needs it later. The edits
        // are emptied before that message opens, so a focus change it causes reads 0 and not the
        // refused code.
        const QString nome = achou ? st.field(1).asString() : QString();
        st.close();
        edtfornecedor_->clear();
        edtnome_fornecedor_->clear();
        if (achou) {
            mostra_mensagem(nome + QStringLiteral(" não está configurado como Fornecedor. Verifique..."));
        }
    }

    void consultaFornecedor() {
        texto_retorno = edtnome_fornecedor_->text();
        // Zero stands for nothing chosen. If the lookup closes without a choice, the supplier
        // already on screen stays.
        codigo_retorno = 0;
        consulta_fornecedores = true;
        consulta_clientes = consulta_transportadoras = consulta_vendedores = consulta_funcionarios =
            consulta_convenios = false;
        origem_dados = QStringLiteral("Servidor");
        abre_tela_ou_avisa(QStringLiteral("frmcons_pessoa"), QStringLiteral("Consulta de Pessoas"), this);
        // The opened screen may have changed the global title, so it is set back to this window's
        // own.
        titulo_tela_atual = windowTitle();
        if (codigo_retorno != 0) {
            leFornecedor(codigo_retorno, true);
        }
    }

    void cadastroFornecedor() {
        cadastra_cliente = cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora =
            false;
        // Not on the lookup a flag left by the menu would open it on.
        mostra_botao_novo_consulta = false;
        abre_tela_ou_avisa(QStringLiteral("frmcad_pessoa"), QStringLiteral("Cadastro de Pessoas"), this);
        titulo_tela_atual = windowTitle();
    }

    // Flips the mark of the current row, from "2" to empty and back. Blank rows are ignored, and a
    // row without an NCM is refused with a message, so it cannot be chosen by hand either.
    void clicaGrade() {
        db::ClientDataSet& t = tbtemp();
        if (!t.active() || t.isEmpty() || t.fieldByName("DESCRICAO_PRODUTO").asString().trimmed().isEmpty()) {
            return;
        }
        if (t.fieldByName("CLASSIFICACAO_FISCAL").asString().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("O Produto ") + t.fieldByName("DESCRICAO_PRODUTO").asString() +
                            QStringLiteral("\nNão Possui o Código NCM cadastrado. Verifique..."));
            return;
        }
        const bool marcada = t.fieldByName(retorno_industrializacao::kMarcaRetorno).asString() == QLatin1String("2");
        t.edit();
        t.fieldByName(retorno_industrializacao::kMarcaRetorno).setAsString(marcada ? QString() : QStringLiteral("2"));
        t.post();
    }

    void marcaTodos() {
        if (cbselecionar()->isHidden() || !tbtemp().active()) {
            return;
        }
        // By now the click or F7 has already flipped the box, so a ticked box means unmarking.
        const bool desmarcar = cbselecionar()->isChecked();
        if (mostra_confirmacao(desmarcar ? QStringLiteral("Desejas Desmarcar Todos os Registros Selecionados?")
                                         : QStringLiteral("Desejas Selecionar Todos os Registros?"))) {
            db::ClientDataSet& t = tbtemp();
            {
                // Notifications are held back while every row is edited and posted, then one
                // avisaMudanca after the block refreshes the view.
                ui::FonteDados::Silencio quieto(*ui::FonteDados::de(t));
                for (t.first(); !t.eof(); t.next()) {
                    t.edit();
                    t.fieldByName(retorno_industrializacao::kMarcaRetorno).setAsString(desmarcar ? QString() : marca_linha(t));
                    t.post();
                }
                t.first();
            }
            ui::FonteDados::avisaMudanca(t);
            grade()->setFocus();
        }
        cbselecionar()->setText(retorno_industrializacao::marcarTodos(desmarcar));
    }

    void importa() {
        db::ClientDataSet& t = tbtemp();
        texto_retorno.clear();
        if (t.active()) {
            db::ClientDataSet c;
            // A cloned cursor looks for the first marked row, so the current row in the grid does
            // not move while searching.
            c.cloneCursor(t);
            for (c.first(); !c.eof(); c.next()) {
                if (c.fieldByName(retorno_industrializacao::kMarcaRetorno).asString() == QLatin1String("2")) {
                    texto_retorno = QStringLiteral("Sim");
                    break;
                }
            }
        }
        if (texto_retorno != QLatin1String("Sim")) {
            mostra_mensagem(QStringLiteral("Nenhum registro selecionado. Verifique..."));
            grade()->setFocus();
            return;
        }
        auto clone = std::make_shared<db::ClientDataSet>();
        clone->cloneCursor(t);
        // The global shares ownership of the clone, which therefore outlives this window. It is
        // set before accept so that the invoice finds it once the dialog has closed.
        cds_importacao = std::move(clone);
        accept();
    }

    // Numbers of the returns already on the invoice, filled in the constructor and tested for each
    // row that btnfiltrarClick reads.
    std::set<int> excluidos_;
    QLineEdit* edtfornecedor_ = nullptr;
    QLineEdit* edtnome_fornecedor_ = nullptr;
    QLineEdit* edtnumero_pedido_compra_ = nullptr;
    bool colunas_ = false;
};

void registra_tela_retorno_industrializacao() {
    // The import menu opens the window and hands its choice to the line building here.
    registra_importacao_retorno_industrializacao(importa_retorno_industrializacao);
    registerScreen(QStringLiteral("frmmov_retorno_industrializacao_faturamento"),
                   QStringLiteral("Retorno de Industrialização - Faturamento"),
                   [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_retorno_industrializacao_faturamento>(pai);
                   });
}

// Each chosen row gives one or two lines: 10 produced and 2 not produced become a 5.902.01 line of
// 10 and a 5.903.01 line of 2, while 0 and 2 give just the second.
void importa_retorno_industrializacao(Tfrmmov_nota_fiscal_venda& janela) {
    using namespace retorno_industrializacao;
    NotaFiscalVenda& nf = janela.nota();
    // A local owner keeps the rows alive for the whole loop, whatever happens to the global
    // meanwhile.
    const std::shared_ptr<db::ClientDataSet> selecao = cds_importacao;
    inicia_barra_progresso(0, QStringLiteral("Importando retorno de industrialização!"), true);
    // Cleans up on each way out, the early return and exceptions included. The items go back to
    // the first line only from Browse, so a line still open is not disturbed by the move.
    struct Encerra {
        NotaFiscalVenda& nf;
        ~Encerra() {
            if (nf.cdsit_nota_venda_produto.state() == db::ClientDataSet::State::Browse) {
                nf.cdsit_nota_venda_produto.first();
            }
            cds_importacao.reset();
            finaliza_barra_progresso();
        }
    } encerra{nf};
    if (!selecao) {
        return;
    }
    db::ClientDataSet& s = *selecao;
    for (s.first(); !s.eof(); s.next()) {
        if (s.fieldByName("REGISTRO_SELECIONADO").asString() != QLatin1String("2")) {
            continue;
        }
        const double produzida = s.fieldByName("QUANTIDADE_PRODUZIDA").asFloat();
        const double nao_produzida = s.fieldByName("QUANTIDADE_NAO_PRODUZIDA").asFloat();
        // Written as a negated test so that a NaN total is skipped as well as zero or less.
        if (!(produzida + nao_produzida > 0)) {
            continue;
        }
        if (produzida > 0) {
            adiciona_linha(nf, s, kCfopProduzida, produzida);
        }
        if (nao_produzida > 0) {
            adiciona_linha(nf, s, kCfopNaoProduzida, nao_produzida);
        }
        // Empty when the return's line matched no purchase invoice or that invoice has no key; the
        // lines are still billed, without a reference. Several rows from one purchase invoice add
        // its key once, as referencia_chave skips repeats.
        const QString chave = s.fieldByName("CHAVE_ACESSO").asString().trimmed();
        if (!chave.isEmpty()) {
            referencia_chave(janela, chave);
        }
    }
}

}  // namespace zx
