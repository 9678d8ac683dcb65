// The sales-order importer: the items of one order, or of the customer's pending and approved
// orders in a period, still to be invoiced, priced again on what is left to invoice.

#include "sales/importacao_nota.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/empresa_fiscal.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace zx {
namespace {

using Tipo = db::ColumnInfo::Type;

// Column list of both item queries. It ends without a comma or blank: the search by number appends
// I.VALOR_FRETE to it, and kOrigemItens begins with the blank that parts it from FROM.
const char* const kColunasItens =
    "SELECT I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, PR.DESCRICAO AS DESCRICAO_PRODUTO, "
    "PR.UNIDADE AS UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR_ORIGINAL, I.VALOR, I.PERCENTUAL_DESCONTO, I.TOTAL, "
    "I.QUANTIDADE_FATURADA, PR.TRIBUTO_ICMS, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI, PR.TIPO, P.TABELA_PRECO_VENDA, "
    "TB.DESCRICAO AS DESCRICAO_TABELA_PRECO_VENDA, PR.CODIGO_ANP, PR.CLASSIFICACAO_FISCAL, I.REFERENCIA, "
    "CB.TAMANHO AS TAMANHO_GRADE_PRODUTO, CB.COR AS COR_GRADE_PRODUTO, P.NUMERO_ORDEM_COMPRA";

// The joins for both queries. An item without a price table or a registered bar code still comes,
// with null in those columns, because the joins are outer. The bar code is matched by company,
// product and code together, as size and colour belong to that combination. The closing blank lets
// a WHERE follow.
const char* const kOrigemItens =
    " FROM MOV_PEDIDO_VENDA P "
    "LEFT OUTER JOIN MOV_IT_PEDIDO_VENDA I ON I.EMPRESA = P.EMPRESA AND I.NUMERO = P.NUMERO "
    "LEFT OUTER JOIN MOV_TABELA_PRECO_VENDA TB ON TB.EMPRESA = P.EMPRESA AND TB.NUMERO = P.TABELA_PRECO_VENDA "
    "LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO "
    "LEFT OUTER JOIN CAD_IT_PRODUTO_CODIGO_BARRA CB ON CB.EMPRESA = I.EMPRESA AND CB.PRODUTO = I.PRODUTO AND "
    "CB.CODIGO_BARRA = I.CODIGO_BARRA ";

// The invoice's own condition line, one of the two kinds of item it asks for; anything else a
// lookup or report left in the shared text is no condition (and never reaches the SQL).
std::string condicaoChamador() {
    // The invoice sets this text with two leading blanks, so it is trimmed before the comparison;
    // "  AND PR.TIPO = 'Produto'" then equals the first entry of the list.
    const QString f = filtro_relatorio.trimmed();
    for (const QString& c : {QStringLiteral("AND PR.TIPO = 'Produto'"), QStringLiteral("AND PR.TIPO = 'Prestação de Serviço'")}) {
        if (f == c) {
            return " " + f.toStdString() + " ";
        }
    }
    // Even without a condition a blank is returned, because the callers put the result between two
    // pieces of SQL: without it :DATA_FINAL would run into the AND that follows.
    return " ";
}

// One order's header amounts, customer and status; a numero of 0 means that lePedido found no
// order.
struct Pedido {
    int numero = 0;
    int cliente = 0;
    double frete = 0, despesa = 0, desconto = 0;
    QString status;
};

// Looks the order up in the current company. When it is not there the defaults come back, so the
// caller tests numero and needs no exception.
Pedido lePedido(int numero) {
    Pedido p;
    db::Statement st(dm->Firebird,
                     "SELECT NUMERO, CLIENTE, VALOR_FRETE, VALOR_DESPESA, VALOR_DESCONTO, STATUS FROM MOV_PEDIDO_VENDA "
                     "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO");
    st.param("EMPRESA") = empresa_atual;
    st.param("NUMERO") = numero;
    st.execute();
    if (st.next()) {
        p.numero = st.field(0).asInteger();
        p.cliente = st.field(1).asInteger();
        p.frete = st.field(2).asDouble();
        p.despesa = st.field(3).asDouble();
        p.desconto = st.field(4).asDouble();
        p.status = st.field(5).asString();
    }
    st.close();
    return p;
}

// Both filters fill the temporary table through carrega and then set the shared amounts. The
// import hooks build on each other: inicia_importacao empties the gathered values, importa_linha
// adds to them row by row and importacao_aceita passes the freight on. A company setting decides
// whether the invoice's reference text names the sales orders or the customer's purchase orders.
class Tfrmmov_nota_fiscal_venda_importacao_pedido_venda : public JanelaImportacaoNota {
public:
    explicit Tfrmmov_nota_fiscal_venda_importacao_pedido_venda(QWidget* pai) : JanelaImportacaoNota(declaracao(), pai) {
        auto* opcao = new QGroupBox(QStringLiteral(" Importar os Pedidos "), this);
        opcao->setObjectName(QStringLiteral("rgopcao_importacao"));
        auto* lo = new QHBoxLayout(opcao);
        por_numero_ = new QRadioButton(QStringLiteral("Por Número"), opcao);
        por_numero_->setObjectName(QStringLiteral("rgopcao_importacao_0"));
        por_periodo_ = new QRadioButton(QStringLiteral("Por Período"), opcao);
        por_periodo_->setObjectName(QStringLiteral("rgopcao_importacao_1"));
        lo->addWidget(por_numero_);
        lo->addWidget(por_periodo_);
        for (auto* r : {por_numero_, por_periodo_}) {
            // setChecked does not emit clicked, so limpa has to switch the groups itself after
            // checking a button in code.
            connect(r, &QRadioButton::clicked, this, [this] { executa([this] { rgopcao_importacaoClick(); }); });
        }

        gbpedido_ = new QGroupBox(QStringLiteral(" Importação dos Pedidos por Pedido "), this);
        gbpedido_->setObjectName(QStringLiteral("gbpedido"));
        auto* lp = new QHBoxLayout(gbpedido_);
        lp->addWidget(new QLabel(QStringLiteral("Nº Pedido"), gbpedido_));
        // The lambda gives the order's number back when it exists in the company and 0 otherwise.
        edtnumero_pedido_ = campoDocumento({"edtnumero_pedido", "sbnumero_pedido", QStringLiteral("frmcons_pedido_venda"),
                                            QStringLiteral("frmmov_pedido_venda"),
                                            [](int numero) { return lePedido(numero).numero; }},
                                           lp);
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), gbpedido_);
        filtrar->setObjectName(QStringLiteral("btnfiltrar_pedido"));
        // Keeps Enter in a field of the dialog from pressing this button as an auto-default one.
        filtrar->setAutoDefault(false);
        lp->addWidget(filtrar);
        lp->addStretch();
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrar_pedidoClick(); }); });

        gbperiodo_ = new QGroupBox(QStringLiteral(" Importação dos Pedidos por Período "), this);
        gbperiodo_->setObjectName(QStringLiteral("gbperiodo"));
        auto* lq = new QHBoxLayout(gbperiodo_);
        // Adds a label and a field to the period group and returns the field. The dates are free
        // text here; btnfiltrar_periodoClick parses them.
        const auto data = [&](const char* nome, const QString& rotulo) {
            lq->addWidget(new QLabel(rotulo, gbperiodo_));
            auto* e = new QLineEdit(gbperiodo_);
            e->setObjectName(QString::fromLatin1(nome));
            e->setMaximumWidth(90);
            lq->addWidget(e);
            return e;
        };
        edtdata_inicial_ = data("edtdata_inicial", QStringLiteral("Data Inicial"));
        edtdata_final_ = data("edtdata_final", QStringLiteral("Data Final"));
        auto* filtrarPeriodo = new QPushButton(QStringLiteral("Filtrar"), gbperiodo_);
        filtrarPeriodo->setObjectName(QStringLiteral("btnfiltrar_periodo"));
        filtrarPeriodo->setAutoDefault(false);
        lq->addWidget(filtrarPeriodo);
        lq->addStretch();
        connect(filtrarPeriodo, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrar_periodoClick(); }); });

        areaFiltros()->addWidget(opcao);
        areaFiltros()->addWidget(gbpedido_);
        areaFiltros()->addWidget(gbperiodo_);
        defineTecla(Qt::Key_F10, [this] { btnselecionarClick(); });
    }

    // Static, as its result goes to the base constructor before this object's members exist. The
    // price mask depends on the company's number of decimals, so it is worked out each time a
    // window is built.
    static Declaracao declaracao() {
        Declaracao d;
        d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_pedido_venda");
        d.titulo = QStringLiteral("Importação dos Pedidos de Venda");
        d.grade = QStringLiteral("dbpedido_venda");
        // Columns this importer adds to its temporary table. VALOR_FRETE is filled only by the
        // search by number, and importa_linha sums it.
        d.colunas = {coluna("TAMANHO", Tipo::String, 5), coluna("COR", Tipo::String, 25),
                     coluna("NUMERO_ORDEM_COMPRA", Tipo::String, 80), coluna("VALOR_FRETE", Tipo::Float),
                     coluna("COMPLEMENTO", Tipo::String, 100)};
        const QString qtd = QStringLiteral(",0.000");
        d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                           {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                           {"QUANTIDADE", QStringLiteral("Quantidade"), qtd},
                           {"QUANTIDADE_FATURADA", QStringLiteral("Faturado"), qtd},
                           {"QUANTIDADE_A_FATURAR", QStringLiteral("A Faturar"), qtd},
                           {"VALOR", QStringLiteral("Valor"), obtem_mascara_preco_venda(empresa("QTDE_CASA_DECIMAL_PRECO_VENDA"))},
                           {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                           {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")}};
        d.prefixo_referencia = QStringLiteral("REF.PEDIDO DE VENDA N  ");
        return d;
    }

    // The focus goes to the first field of the group just shown, after the visibility is set, so
    // that it does not land in a hidden field.
    void rgopcao_importacaoClick() {
        const bool numero = por_numero_->isChecked();
        gbpedido_->setVisible(numero);
        gbperiodo_->setVisible(!numero);
        (numero ? edtnumero_pedido_ : edtdata_inicial_)->setFocus();
    }

    // Loads the open items of one order. The header is read once, for the checks and for the
    // amounts, and each refusal throws before carrega, so the former rows stay in place.
    void btnfiltrar_pedidoClick() {
        const Pedido p = lePedido(numeroDigitado(edtnumero_pedido_));
        // Never returns normally: Abort leaves the whole handler, so the code below the checks
        // needs no else branches.
        const auto recusa = [this](const QString& texto) {
            mostra_mensagem(texto);
            edtnumero_pedido_->setFocus();
            throw Abort();
        };
        if (p.numero < 1) {
            recusa(QStringLiteral("Nº do Pedido de Venda do Cliente não Informado ou Inexistente. Verifique..."));
        }
        // Wider than the period search, which takes Pendente and Aprovado only. An invoiced or
        // shipped order passes this check too, and carrega then keeps just the items with a
        // quantity left to invoice.
        static const QStringList aceitos{QStringLiteral("Pendente"), QStringLiteral("Aprovado"),
                                         QStringLiteral("Faturado"), QStringLiteral("Em Transporte")};
        if (!aceitos.contains(p.status)) {
            recusa(QStringLiteral("O Pedido de Venda encontra-se com o Status ") + p.status +
                   QStringLiteral(". Somente é Possível Importar Pedidos\ncom Status \"Pendente\" ou \"Aprovado\""));
        }
        // The query below has no customer condition, so the order's owner has to be checked here.
        if (p.cliente != cliente_selecionado) {
            recusa(QStringLiteral("O Pedido de Venda Nº ") + QString::number(p.numero) +
                   QStringLiteral(" não pertence ao cliente ") + nomeCliente() + QStringLiteral(". Verifique..."));
        }
        // I.VALOR_FRETE is joined to the column list only here, so carrega may read it only when
        // told that the load is by number.
        db::Statement st(dm->Firebird, std::string(kColunasItens) + ", I.VALOR_FRETE" + kOrigemItens +
                                           "WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO AND I.ITEM_CANCELADO = 'Não'" +
                                           condicaoChamador() + "ORDER BY I.SEQ");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = p.numero;
        // The freight starts at zero because it comes from the items: importa_linha sums the rows
        // it is given and importacao_aceita adds the sum. With two rows carrying 4 and 6,
        // valor_frete ends at 10.
        valor_frete = 0;
        carrega(st, true);
        // Both amounts are set after carrega, which uses valor_desconto_item as a work variable
        // and leaves the last row's discount in it.
        valor_despesa = p.despesa;
        valor_desconto_item = p.desconto;
    }

    // Loads the open items of the customer's orders between two dates, both included. A date that
    // cannot be read ends the search with a message, before the temporary table is touched.
    void btnfiltrar_periodoClick() {
        const std::optional<QDate> inicial = ui::leData(edtdata_inicial_->text().trimmed());
        if (!inicial) {
            mostra_mensagem(QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."));
            edtdata_inicial_->setFocus();
            return;
        }
        const std::optional<QDate> final_ = ui::leData(edtdata_final_->text().trimmed());
        if (!final_) {
            mostra_mensagem(QStringLiteral("Data Final não Informado ou Inválido. Verifique..."));
            edtdata_final_->setFocus();
            return;
        }
        // The parentheses round the two statuses are needed: AND binds tighter than OR, so without
        // them approved orders of other customers, dates and companies would be returned as well.
        db::Statement st(dm->Firebird, std::string(kColunasItens) + kOrigemItens +
                                           "WHERE P.EMPRESA = :EMPRESA AND P.CLIENTE = :CLIENTE AND "
                                           "I.ITEM_CANCELADO = 'Não' AND P.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL" +
                                           condicaoChamador() +
                                           "AND ((P.STATUS = 'Pendente') OR (P.STATUS = 'Aprovado')) ORDER BY PR.DESCRICAO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.param("DATA_INICIAL") = *inicial;
        st.param("DATA_FINAL") = *final_;
        // false, since this query has no item freight column; the freight comes from the sum over
        // the orders instead.
        carrega(st, false);
        // Every order of the period counts here, whatever its status.
        db::Statement soma(dm->Firebird,
                           "SELECT SUM(VALOR_FRETE), SUM(VALOR_DESPESA), SUM(VALOR_DESCONTO) FROM MOV_PEDIDO_VENDA "
                           "WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE AND EMISSAO BETWEEN :DATA_INICIAL AND "
                           ":DATA_FINAL");
        soma.param("EMPRESA") = empresa_atual;
        soma.param("CLIENTE") = cliente_selecionado;
        soma.param("DATA_INICIAL") = *inicial;
        soma.param("DATA_FINAL") = *final_;
        soma.execute();
        // An aggregate without GROUP BY returns one row even when no order matches, so these
        // assignments run then too and replace the discount that carrega left.
        if (soma.next()) {
            valor_frete = soma.field(0).asDouble();
            valor_despesa = soma.field(1).asDouble();
            valor_desconto_item = soma.field(2).asDouble();
        }
        soma.close();
    }

protected:
    // Goes back to an empty search by number. The two groups are switched by hand because checking
    // the button in code does not run rgopcao_importacaoClick.
    void limpa() override {
        edtnumero_pedido_->clear();
        edtdata_inicial_->clear();
        edtdata_final_->clear();
        por_numero_->setChecked(true);
        gbpedido_->show();
        gbperiodo_->hide();
    }

    // Has to run before the first importa_linha, or the purchase orders and the freight of an
    // earlier attempt would be counted again.
    void inicia_importacao() override {
        ordens_compra_importadas.clear();
        frete_marcado_ = 0;
    }

    // The freight is summed before the branch, so it is gathered under both kinds of reference.
    // When the reference is the sales order, the base does the rest; otherwise the row's purchase
    // order is noted here.
    bool importa_linha(db::ClientDataSet& linha) override {
        frete_marcado_ += linha.fieldByName("VALOR_FRETE").asFloat();
        if (!porOrdemCompra()) {
            return JanelaImportacaoNota::importa_linha(linha);
        }
        const QString ordem = linha.fieldByName("NUMERO_ORDEM_COMPRA").asString();
        // A row without a purchase order number has nothing to give to the reference, so it
        // returns false and notes nothing.
        if (ordem.isEmpty()) {
            return false;
        }
        // Compared with the last noted number only, which drops repeats in neighbouring rows: A,
        // A, B notes A and B.
        if (ordens_compra_importadas.empty() || ordens_compra_importadas.back() != ordem) {
            ordens_compra_importadas.push_back(ordem);
        }
        return true;
    }

    // Goes together with entradas_referencia: both ask porOrdemCompra, so the label and the
    // numbers are of the same kind.
    QString prefixo_referencia() const override {
        return porOrdemCompra() ? QStringLiteral("REF.ORDEM DE COMPRA N  ") : JanelaImportacaoNota::prefixo_referencia();
    }

    // Gives the purchase orders in the sequence in which importa_linha met them, or the base's
    // entries when the setting asks for sales orders.
    QStringList entradas_referencia() override {
        if (!porOrdemCompra()) {
            return JanelaImportacaoNota::entradas_referencia();
        }
        return QStringList(ordens_compra_importadas.begin(), ordens_compra_importadas.end());
    }

    // Adds to the freight instead of replacing it: after a search by number valor_frete is 0 and
    // the sum stands alone, while after a period it already holds the orders' total. A second call
    // would add the same sum again, so it belongs once at the end of an import.
    void importacao_aceita() override { valor_frete += frete_marcado_; }

private:
    // Read from the company's settings at each call; a value other than 2 keeps the sales-order
    // reference.
    static bool porOrdemCompra() { return empresa("USA_NUM_ORDEM_IMPORTACAO_NOTA") == QLatin1String("2"); }

    // The name field is looked up by its object name, as no member here points to it. If it is
    // absent the text is empty and the refusal message is still shown.
    QString nomeCliente() const {
        const auto* e = findChild<QLineEdit*>(QStringLiteral("edtnome_cliente"));
        return e ? e->text() : QString();
    }

    // Fills the temporary table with the items that still have something to invoice. porNumero
    // tells whether the statement has the item freight column. The shared valor_desconto_item is
    // overwritten on the way, so the callers set it afterwards.
    void carrega(db::Statement& st, bool porNumero) {
        inicia_carga();
        st.execute();
        auto& t = tbtemp();
        while (st.next()) {
            const auto v = [&](const char* c) { return st.fieldByName(c); };
            const double quantidade_ = v("QUANTIDADE").asDouble();
            const double faturada = v("QUANTIDADE_FATURADA").asDouble();
            // What is left is rounded before the test: 10 ordered and 4 invoiced leave 6, and a
            // difference that rounds to zero counts as nothing left.
            const double a_faturar = quantidade(quantidade_ - faturada);
            // Negated so that fully invoiced, over-invoiced and not-a-number quantities are
            // skipped alike.
            if (!(a_faturar > 0)) {
                continue;
            }
            t.append();
            const auto poe = [&](const char* campo, const db::Value& valor) { t.fieldByName(campo).setValue(valor); };
            for (const char* c : {"NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO",
                                  "TRIBUTO_ICMS", "TABELA_PRECO_VENDA", "DESCRICAO_TABELA_PRECO_VENDA",
                                  "CLASSIFICACAO_FISCAL", "CODIGO_ANP", "NUMERO_ORDEM_COMPRA"}) {
                poe(c, v(c));
            }
            // These go under other names than in the query, the ones that Linhas reads when it
            // writes the invoice's lines.
            poe("REFERENCIA_PRODUTO", v("REFERENCIA"));
            poe("TAMANHO", v("TAMANHO_GRADE_PRODUTO"));
            poe("COR", v("COR_GRADE_PRODUTO"));
            poe("TIPO_PRODUTO", v("TIPO"));
            poe("QUANTIDADE", quantidade(quantidade_));
            poe("QUANTIDADE_FATURADA", quantidade(faturada));
            poe("QUANTIDADE_A_FATURAR", a_faturar);
            // The price before the order's discount, the discount worked out again on what is
            // left to invoice.
            const double valor = preco(v("VALOR_ORIGINAL").asDouble());
            // Four decimals are kept, since the invoice line works the gross price back out of
            // this percentage and the total.
            const double percentual = arredonda_valor(v("PERCENTUAL_DESCONTO").asDouble(), 4);
            poe("VALOR", valor);
            poe("PERCENTUAL_DESCONTO", percentual);
            // With a price of 50, 10 percent and 6 units left, the discount is 30 and the total
            // below is 270. Linhas::produto turns that back into 270 / 0.9 / 6 = 50. A percentage
            // of zero or less gives no discount.
            valor_desconto_item = percentual > 0 ? dinheiro(percentual / 100 * valor * a_faturar) : 0;
            poe("TOTAL", dinheiro(valor * a_faturar - valor_desconto_item));
            poe("ALIQUOTA_ICMS", dinheiro(v("ALIQUOTA_ICMS").asDouble()));
            poe("ALIQUOTA_IPI", dinheiro(v("ALIQUOTA_IPI").asDouble()));
            // The period query does not select this column, so the field is left unfilled there.
            if (porNumero) {
                poe("VALOR_FRETE", v("VALOR_FRETE"));
            }
            marca_inicial();
            t.post();
        }
        st.close();
        finaliza_carga();
    }

    QRadioButton* por_numero_ = nullptr;
    QRadioButton* por_periodo_ = nullptr;
    // The groups are children of this window, which deletes them and what they hold; the pointers
    // here are for access only.
    QGroupBox* gbpedido_ = nullptr;
    QGroupBox* gbperiodo_ = nullptr;
    QLineEdit* edtnumero_pedido_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    // Freight of the rows passed to importa_linha so far. It is kept apart from valor_frete until
    // importacao_aceita, so an import that is not accepted leaves the shared amount unchanged.
    double frete_marcado_ = 0;
};

}  // namespace

// The name must equal the one importa_produtos_nota opens. The window class is local to this unit,
// so this registration is the way to reach it from elsewhere.
void registra_tela_importacao_pedido_venda() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao_pedido_venda"),
                   QStringLiteral("Importação dos Pedidos de Venda"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<Tfrmmov_nota_fiscal_venda_importacao_pedido_venda>(pai);
                   });
}

}  // namespace zx
