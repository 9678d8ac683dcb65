// The purchase-invoice importer: the items of a launched purchase invoice of the person the sales
// invoice is addressed to (to return goods to a supplier), picked by its fiscal number and
// series, by its internal number or by a batch; typed values are bound as parameters.

#include "sales/importacao_filtros.h"
#include "sales/importacao_nota.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <set>

namespace zx {
namespace importacao_nota_compra {
namespace {

// The header of one purchase invoice. `numero` is the internal number, `numero_nota_fiscal` the
// fiscal one printed with its series. `numero` stays 0 when the query found nothing, and callers
// test exactly that.
struct NotaCompra {
    int numero = 0;
    int numero_nota_fiscal = 0;
    QString serie;
    QString status;
    int fornecedor = 0;
    double desconto = 0, frete = 0, despesa = 0;
    QString xml;
};

// Ends right after the company condition and a line break, so callers append their own "AND ..."
// clauses. leCabecalho() reads the columns by position: a column added or moved here has to be
// followed there.
const char* const kCabecalho = R"sql(SELECT NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, STATUS, FORNECEDOR,
VALOR_DESCONTO_NOTA_FISCAL AS VALOR_DESCONTO, VALOR_FRETE, VALOR_DESPESA, IDENTIFICACAO_ARQUIVO_XML
FROM MOV_NOTA_FISCAL_COMPRA
WHERE EMPRESA = :EMPRESA
)sql";

// Binds the company itself; the caller must have bound every other parameter before. Only the
// first row is kept, so when several invoices match, the caller's ORDER BY decides which one is
// returned. With no row the result keeps its defaults, `numero` 0.
NotaCompra leCabecalho(db::Statement& st) {
    NotaCompra n;
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    if (st.next()) {
        n.numero = st.field(0).asInteger();
        n.numero_nota_fiscal = st.field(1).asInteger();
        n.serie = st.field(2).asString();
        n.status = st.field(3).asString();
        n.fornecedor = st.field(4).asInteger();
        n.desconto = st.field(5).asDouble();
        n.frete = st.field(6).asDouble();
        n.despesa = st.field(7).asDouble();
        n.xml = st.field(8).asString();
    }
    st.close();
    return n;
}

// Reads by internal number within the current company only. Supplier and status are not looked at
// here: a caller that cares must check the returned fields.
NotaCompra lePorNumero(int numero) {
    db::Statement st(dm->Firebird, std::string(kCabecalho) + "AND NUMERO = :NUMERO");
    st.param("NUMERO") = numero;
    return leCabecalho(st);
}

// The condition on I.EMPRESA drops invoices without items in spite of the outer join. The join to
// CAD_PRODUTO does keep an item whose product is not found, with the PR columns null. The header
// table is aliased N and the items I, and the appended conditions must use those names.
const char* const kItens = R"sql(SELECT I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.DESCRICAO_PRODUTO, PR.UNIDADE AS UNIDADE_PRODUTO,
I.QUANTIDADE, I.VALOR, I.TOTAL, PR.TRIBUTO_ICMS, PR.ALIQUOTA_ICMS, PR.ALIQUOTA_IPI, PR.TIPO, PR.CLASSIFICACAO_FISCAL,
PR.CODIGO_ANP, PR.REFERENCIA, PR.ESPECIFICACAO_TECNICA, N.OBSERVACAO, I.INFORMACOES_ADICIONAIS
FROM MOV_NOTA_FISCAL_COMPRA N
LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO
LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
WHERE I.EMPRESA = :EMPRESA
)sql";

}  // namespace

class Tfrmmov_nota_fiscal_venda_importacao_nota_compra : public JanelaImportacaoNota {
public:
    // The declaration is built by the static declaracao() of this class, which hides the family's
    // accessor of the same name; being static, it can run before the base object exists.
    explicit Tfrmmov_nota_fiscal_venda_importacao_nota_compra(QWidget* pai) : JanelaImportacaoNota(declaracao(), pai) {
        auto* opcao = new QGroupBox(QStringLiteral(" Tipo de Filtro "), this);
        opcao->setObjectName(QStringLiteral("rg"));
        auto* lo = new QHBoxLayout(opcao);
        const char* const nomes[] = {"rg_0", "rg_1", "rg_2"};
        const QString legendas[] = {QStringLiteral("Nº Nota Fiscal"), QStringLiteral("Número"), QStringLiteral("Lote")};
        for (int i = 0; i < 3; ++i) {
            modos_[i] = new QRadioButton(legendas[i], opcao);
            modos_[i]->setObjectName(QString::fromLatin1(nomes[i]));
            lo->addWidget(modos_[i]);
            // `clicked` fires on a user's click, not on setChecked(), so code that switches the
            // mode itself has to call rgClick() afterwards, as limpa() does.
            connect(modos_[i], &QRadioButton::clicked, this, [this] { executa([this] { rgClick(); }); });
        }

        auto* campos = new QHBoxLayout;
        // Returns the label so that rgClick() can enable and disable it together with its field.
        const auto rotulo = [&](const QString& texto) {
            auto* l = new QLabel(texto, this);
            campos->addWidget(l);
            return l;
        };
        lblnumero_nota_fiscal_ = rotulo(QStringLiteral("Nº Nota Fiscal"));
        // The lookup hands back an internal number, while this field holds a fiscal one. The last
        // function raises `consultando_` before the lookup opens, so that mostraNotaFiscal() can
        // tell the two apart.
        edtnumero_nota_fiscal_ = campoDocumento({"edtnumero_nota_fiscal", "sbnumero_nota_fiscal",
                                                 QStringLiteral("frmcons_nota_fiscal_compra"),
                                                 QStringLiteral("frmmov_nota_fiscal_compra"),
                                                 [this](int numero) { return mostraNotaFiscal(numero); },
                                                 [this] { consultando_ = true; }},
                                                campos);
        lblserie_ = rotulo(QStringLiteral("Série"));
        // The series is optional: left blank, it adds no condition to the search in
        // btnfiltrarClick().
        edtserie_ = new QLineEdit(this);
        edtserie_->setObjectName(QStringLiteral("edtserie"));
        edtserie_->setMaximumWidth(60);
        edtserie_->setMaxLength(10);
        campos->addWidget(edtserie_);
        lblnumero_nota_compra_ = rotulo(QStringLiteral("Número"));
        // Here the typed number and the lookup's number are both internal, so one read serves both
        // and no flag is needed.
        edtnumero_nota_compra_ = campoDocumento({"edtnumero_nota_compra", "sbnumero_nota_compra",
                                                 QStringLiteral("frmcons_nota_fiscal_compra"),
                                                 QStringLiteral("frmmov_nota_fiscal_compra"),
                                                 [](int numero) { return lePorNumero(numero).numero; }},
                                                campos);
        lbllote_ = rotulo(QStringLiteral("Nº Lote"));
        edtlote_ = new QLineEdit(this);
        edtlote_->setObjectName(QStringLiteral("edtlote"));
        edtlote_->setMaximumWidth(160);
        edtlote_->setMaxLength(25);
        campos->addWidget(edtlote_);
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), this);
        filtrar->setObjectName(QStringLiteral("btnfiltrar"));
        // Keeps Enter in a field of the dialog from pressing "Filtrar" through Qt's auto-default
        // buttons.
        filtrar->setAutoDefault(false);
        campos->addWidget(filtrar);
        campos->addStretch();
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrarClick(); }); });

        areaFiltros()->addWidget(opcao);
        areaFiltros()->addLayout(campos);
    }

    static Declaracao declaracao() {
        using T = db::ColumnInfo::Type;
        Declaracao d;
        d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_nota_compra");
        d.titulo = QStringLiteral("Importação das Notas Fiscais de Compra");
        d.grade = QStringLiteral("dbnota_compra");
        // Only these two columns are this member's own; the others that carrega() fills belong to
        // the family's working table.
        d.colunas = {coluna_importacao("COMPLEMENTO", T::String, 120), coluna_importacao("OBSERVACAO", T::String, 500)};
        const QString qtd = QStringLiteral(",0.000");
        d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                           {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                           {"QUANTIDADE", QStringLiteral("Qtde."), qtd},
                           {"QUANTIDADE_FATURADA", QStringLiteral("Faturado"), qtd},
                           {"QUANTIDADE_A_FATURAR", QStringLiteral("A Faturar"), qtd},
                           {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00####")},
                           {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                           {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")}};
        // Goes before the texts of entradas_referencia(). With the default separator, two invoices
        // read "REF. NOTA DE COMPRA Nº 1234 (Série 1), 1240 (Série 1)".
        d.prefixo_referencia = QStringLiteral("REF. NOTA DE COMPRA Nº ");
        return d;
    }

    // Enables the labels and fields of the checked mode and disables those of the others. Their
    // text is left as it is, which does no harm to the filter: btnfiltrarClick() reads only the
    // checked mode's fields.
    void rgClick() {
        const bool fiscal = modos_[0]->isChecked();
        const bool numero = modos_[1]->isChecked();
        const bool lote = modos_[2]->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*>{lblnumero_nota_fiscal_, edtnumero_nota_fiscal_, lblserie_, edtserie_}) {
            w->setEnabled(fiscal);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{lblnumero_nota_compra_, edtnumero_nota_compra_}) {
            w->setEnabled(numero);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{lbllote_, edtlote_}) {
            w->setEnabled(lote);
        }
    }

    // Checks the chosen filter first, then loads the rows, then sets the header amounts. A refusal
    // throws before carrega() starts, so the rows of an earlier load stay in the table.
    void btnfiltrarClick() {
        filtro_relatorio.clear();
        std::string condicoes;
        // Values wait here until the item query is complete; `condicoes` carries only their
        // placeholders. Each placeholder added there needs its entry here, under the same test.
        std::vector<std::pair<const char*, db::Value>> parametros;
        NotaCompra cabecalho;
        bool porLote = false;
        if (modos_[0]->isChecked()) {
            const QString serie = edtserie_->text().trimmed();
            std::string sql = std::string(kCabecalho) + "AND NUMERO_NOTA_FISCAL = :NUMERO_NOTA_FISCAL";
            if (!serie.isEmpty()) {
                sql += "\nAND SERIE_NOTA_FISCAL = :SERIE";
            }
            sql += "\nAND FORNECEDOR = :FORNECEDOR\nORDER BY NUMERO";
            db::Statement st(dm->Firebird, sql);
            // An empty field searches for number 0.
            st.param("NUMERO_NOTA_FISCAL") = numeroDigitado(edtnumero_nota_fiscal_);
            if (!serie.isEmpty()) {
                st.param("SERIE") = serie;
            }
            // The supplier is part of this search, so another person's invoice counts as not
            // found. The internal-number mode reads without it and refuses with a message of its
            // own.
            st.param("FORNECEDOR") = cliente_selecionado;
            cabecalho = leCabecalho(st);
            if (cabecalho.numero < 1) {
                recusa(edtnumero_nota_fiscal_,
                       QStringLiteral("Nº da Nota Fiscal de Compra não Informado ou Inexistente. Verifique..."));
            }
            // Must follow the test for existence: an invoice not found has an empty status and
            // would be refused with the wrong message.
            verificaStatus(cabecalho, edtnumero_nota_fiscal_);
            // The header's conditions again, now with the alias N that the item query gives the
            // invoice table.
            condicoes = "AND N.NUMERO_NOTA_FISCAL = :NUMERO_NOTA_FISCAL";
            parametros.emplace_back("NUMERO_NOTA_FISCAL", numeroDigitado(edtnumero_nota_fiscal_));
            if (!serie.isEmpty()) {
                condicoes += "\nAND N.SERIE_NOTA_FISCAL = :SERIE";
                parametros.emplace_back("SERIE", serie);
            }
            condicoes += "\nAND N.FORNECEDOR = :FORNECEDOR";
            parametros.emplace_back("FORNECEDOR", cliente_selecionado);
        } else if (modos_[1]->isChecked()) {
            cabecalho = lePorNumero(numeroDigitado(edtnumero_nota_compra_));
            if (cabecalho.numero < 1) {
                recusa(edtnumero_nota_compra_, QStringLiteral("Número não Informado ou Inexistente. Verifique..."));
            }
            verificaStatus(cabecalho, edtnumero_nota_compra_);
            if (cabecalho.fornecedor != cliente_selecionado) {
                recusa(edtnumero_nota_compra_, QStringLiteral("A Nota Fiscal de Compra Nº ") +
                                                   QString::number(cabecalho.numero) +
                                                   QStringLiteral(" não pertence ao cliente ") + cliente_janela_importacao(this) +
                                                   QStringLiteral(". Verifique..."));
            }
            condicoes = "AND I.NUMERO = :NUMERO";
            parametros.emplace_back("NUMERO", cabecalho.numero);
        } else {
            const QString lote = edtlote_->text().trimmed();
            if (lote.isEmpty()) {
                recusa(edtlote_, QStringLiteral("Nº do Lote não informado ou inexistente. Verifique..."));
            }
            condicoes = "AND I.LOTE = :LOTE\nAND N.FORNECEDOR = :FORNECEDOR";
            parametros.emplace_back("LOTE", lote);
            parametros.emplace_back("FORNECEDOR", cliente_selecionado);
            porLote = true;
        }
        // Lines in their order, those of one purchase invoice before the next's at the same place.
        db::Statement st(dm->Firebird, std::string(kItens) + condicoes + "\nORDER BY I.SEQ, I.NUMERO");
        st.param("EMPRESA") = empresa_atual;
        for (const auto& [nome, valor] : parametros) {
            st.param(nome) = valor;
        }
        const std::vector<int> notas = carrega(st);
        if (!porLote) {
            // Amounts of the invoice's header, not sums over the loaded rows.
            valor_frete = cabecalho.frete;
            valor_despesa = cabecalho.despesa;
            valor_desconto_item = cabecalho.desconto;
            identificacao_arquivo_xml_importado = cabecalho.xml;
            return;
        }
        // A batch may span several purchase invoices: their amounts are added, and the XML
        // file is named only when there is one invoice.
        valor_frete = valor_despesa = valor_desconto_item = 0;
        // Without this, the file name from an earlier load would remain when the batch gives no
        // invoice or several.
        identificacao_arquivo_xml_importado.clear();
        // carrega() names each invoice once, so its amounts enter once however many of its items
        // are in the batch. Invoices 50 with freight 10.00 and 72 with 15.00 give 25.00 and no XML
        // file. The amounts are those of the whole invoice, even if only one of its items belongs
        // to the batch.
        for (int numero : notas) {
            const NotaCompra n = lePorNumero(numero);
            valor_frete += n.frete;
            valor_despesa += n.despesa;
            valor_desconto_item += n.desconto;
            if (notas.size() == 1) {
                identificacao_arquivo_xml_importado = n.xml;
            }
        }
    }

protected:
    void limpa() override {
        edtnumero_nota_fiscal_->clear();
        edtnumero_nota_compra_->clear();
        modos_[0]->setChecked(true);
        rgClick();
    }

    // Each imported purchase invoice as "1234 (Série 1)", read again by its internal number.
    QStringList entradas_referencia() override {
        QStringList l;
        // These are internal numbers, collected from the NUMERO of the marked rows by the family's
        // importa_linha(). Internal number 50 may thus appear as "1234 (Série 1)".
        for (int numero : numeros_documentos_importados) {
            const NotaCompra n = lePorNumero(numero);
            l << QString::number(n.numero_nota_fiscal) + QStringLiteral(" (Série ") + n.serie + QLatin1Char(')');
        }
        return l;
    }

private:
    // Throwing Abort ends the whole action, so callers need no return after a refusal and may rely
    // on the checked condition from there on.
    [[noreturn]] static void recusa(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        mostra_mensagem(texto, true);
        throw Abort();
    }

    static void verificaStatus(const NotaCompra& n, QLineEdit* campo) {
        // An exact comparison, accent and capital included.
        if (n.status != QStringLiteral("Lançada")) {
            recusa(campo, QStringLiteral("A Nota Fiscal de Compra encontra-se com o Status ") + n.status +
                              QStringLiteral(". Somente é Possível Importar Notas\ncom Status \"Lançada\""));
        }
    }

    // Leaving the fiscal number: the typed number of any supplier and series; after the lookup:
    // the chosen invoice by its internal number, its series shown beside it.
    int mostraNotaFiscal(int numero) {
        // Both tests are needed: a lookup left without a choice also leaves the flag raised, and a
        // number typed next is then told apart by differing from `codigo_retorno`. After choosing
        // internal number 50, the answer is its fiscal number, say 1234; a typed 1234 is searched
        // as a fiscal number.
        const bool daConsulta = consultando_ && codigo_retorno == numero;
        // Lowered at the first read, so the flag serves one lookup only.
        consultando_ = false;
        if (daConsulta) {
            const NotaCompra n = lePorNumero(numero);
            edtserie_->setText(n.serie);
            return n.numero > 0 ? n.numero_nota_fiscal : 0;
        }
        db::Statement st(dm->Firebird, std::string(kCabecalho) + "AND NUMERO_NOTA_FISCAL = :NUMERO_NOTA_FISCAL");
        st.param("NUMERO_NOTA_FISCAL") = numero;
        // Tests only that such an invoice exists; supplier and series come in at "Filtrar".
        return leCabecalho(st).numero > 0 ? numero : 0;
    }

    // The rows with a quantity; the purchase invoices they came from, each once.
    std::vector<int> carrega(db::Statement& st) {
        // Empties the working table before the first row is appended.
        inicia_carga(QStringLiteral("Filtrando os produtos"));
        st.execute();
        auto& t = tbtemp();
        std::vector<int> notas;
        std::set<int> vistas;
        while (st.next()) {
            const auto v = [&](const char* c) { return st.fieldByName(c); };
            const double q = quantidade(v("QUANTIDADE").asDouble());
            // Tested after rounding to 3 decimals, so 0.0004 is skipped like zero. A skipped item
            // does not add its invoice to `notas`, and in a batch that invoice's amounts are then
            // not added either.
            if (!(q > 0)) {
                continue;
            }
            const int numero = v("NUMERO").asInteger();
            // The rows come by SEQ, so invoices alternate: 50, 72, 50, 72. Comparing with the last
            // number would list them again; the set recognises them, and the vector keeps the
            // order of first appearance.
            if (vistas.insert(numero).second) {
                notas.push_back(numero);
            }
            t.append();
            const auto poe = [&](const char* campo, const db::Value& valor) { t.fieldByName(campo).setValue(valor); };
            // Columns with the same name in the query and the working table; those whose names
            // differ follow one by one.
            for (const char* c : {"NUMERO", "SEQ", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "UNIDADE_PRODUTO",
                                  "TRIBUTO_ICMS", "CLASSIFICACAO_FISCAL", "CODIGO_ANP", "OBSERVACAO"}) {
                poe(c, v(c));
            }
            poe("REFERENCIA_PRODUTO", v("REFERENCIA"));
            poe("TIPO_PRODUTO", v("TIPO"));
            poe("COMPLEMENTO", v("INFORMACOES_ADICIONAIS"));
            poe("QUANTIDADE", q);
            // The whole purchased quantity is offered for invoicing, with nothing counted as
            // already invoiced.
            poe("QUANTIDADE_A_FATURAR", q);
            poe("QUANTIDADE_FATURADA", 0.0);
            // TOTAL is worked out from the rounded price and quantity, not taken from the purchase
            // item: 2.5 at 10.40 gives 26.00. The row's discount is 0 because the invoice's
            // discount travels as a header amount.
            const double valor = preco(v("VALOR").asDouble());
            poe("VALOR", valor);
            poe("PERCENTUAL_DESCONTO", 0.0);
            poe("TOTAL", dinheiro(valor * q));
            poe("ALIQUOTA_ICMS", dinheiro(v("ALIQUOTA_ICMS").asDouble()));
            poe("ALIQUOTA_IPI", dinheiro(v("ALIQUOTA_IPI").asDouble()));
            // Comes after the fields, since the default mark follows the row's NCM, and before
            // post(), since it writes into the row being appended.
            marca_inicial();
            t.post();
        }
        st.close();
        finaliza_carga();
        return notas;
    }

    // In the order of the captions: 0 fiscal number, 1 internal number, 2 batch. btnfiltrarClick()
    // treats anything but the first two as batch.
    QRadioButton* modos_[3] = {};
    QLabel *lblnumero_nota_fiscal_ = nullptr, *lblserie_ = nullptr, *lblnumero_nota_compra_ = nullptr,
           *lbllote_ = nullptr;
    QLineEdit* edtnumero_nota_fiscal_ = nullptr;
    QLineEdit* edtserie_ = nullptr;
    QLineEdit* edtnumero_nota_compra_ = nullptr;
    QLineEdit* edtlote_ = nullptr;
    // True from the opening of the fiscal-number lookup until mostraNotaFiscal() next runs.
    bool consultando_ = false;
};

}  // namespace importacao_nota_compra

void registra_tela_importacao_nota_compra() {
    // The name must stay equal to `tela` in declaracao(), which gives the same form name.
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao_nota_compra"),
                   QStringLiteral("Importação das Notas Fiscais de Compra"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<importacao_nota_compra::Tfrmmov_nota_fiscal_venda_importacao_nota_compra>(pai);
                   });
}

}  // namespace zx
