// The fiscal-coupon importer: the billed items of coupons issued to the invoice's customer at the
// point of sale, one coupon (till, year and sequential number) or the customer's sales coupons
// in a period; the coupons imported are handed back for the invoice's referenced documents.

#include "sales/importacao_filtros.h"
#include "sales/importacao_nota.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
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
#include <QRegularExpression>
#include <QVBoxLayout>

#include <optional>

namespace zx {
namespace importacao_cupom_fiscal {
namespace {

// Reads billed lines of fiscal coupons into the import window's temporary dataset and, as rows are
// accepted, builds the list of source coupons for the invoice's references. The user picks one of
// two modes: a single coupon, read and checked first through leCupom, or a date range, where the
// query carries the checks on customer, status and kind. Both modes share the kItens select and
// meet in carrega, which fills the rows between inicia_carga and finaliza_carga. The discount and
// interest totals go to shared variables after the load. Import then goes through
// inicia_importacao, importa_linha and entradas_referencia, which share cupons_importados.
struct Cupom {
    QString caixa;
    int ano = 0;
    int numero = 0;
    int numero_cupom_fiscal = 0;
    int cliente = 0;
    double desconto = 0, juros = 0;
    QString status, tipo;
};

// Through the database's own coupon procedure, as the point of sale reads it.
Cupom leCupom(const QString& caixa, int ano, int numero) {
    // Stays at its defaults when the procedure gives no row, so numero 0 is how callers recognise
    // a coupon that does not exist.
    Cupom c;
    db::Statement st(dm->Firebird, R"sql(SELECT CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, CLIENTE, VALOR_DESCONTO, VALOR_JUROS, STATUS, TIPO_DOCUMENTO
FROM PRO_MOV_CUPOM_FISCAL(:EVENTO, :EMPRESA, :CAIXA, :ANO, :NUMERO))sql");
    st.param("EVENTO") = QStringLiteral("Select");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = caixa;
    st.param("ANO") = ano;
    st.param("NUMERO") = numero;
    st.execute();
    if (st.next()) {
        // Fields are read by position, so this block must keep the order of the SELECT list above:
        // 0 is the till, 8 the document kind.
        c.caixa = st.field(0).asString();
        c.ano = st.field(1).asInteger();
        c.numero = st.field(2).asInteger();
        c.numero_cupom_fiscal = st.field(3).asInteger();
        c.cliente = st.field(4).asInteger();
        c.desconto = st.field(5).asDouble();
        c.juros = st.field(6).asDouble();
        c.status = st.field(7).asString();
        c.tipo = st.field(8).asString();
    }
    return c;
}

// Shared by both filters, which append their own WHERE, optional kind condition and ORDER BY; the
// trailing line break keeps the appended text apart from the last join. Columns are read by name
// in carrega, so renaming one here means changing it there too. The joins are outer, but both
// filters test I.STATUS, so a coupon without item lines gives no row.
const char* const kItens = R"sql(SELECT F.CAIXA, F.ANO, F.NUMERO, F.NUMERO_CUPOM_FISCAL, F.NUMERO_CONTADOR_CUPOM_FISCAL,
I.PRODUTO, I.CODIGO_BARRA, I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE, I.VALOR, I.PERCENTUAL_DESCONTO,
I.TOTAL, I.TRIBUTO_ICMS, I.ALIQUOTA_ICMS, I.BASE_ISS, I.PRECO_CUSTO, I.CUSTO_MEDIO, PR.CLASSIFICACAO_FISCAL,
PR.CODIGO_ANP, I.REFERENCIA_PRODUTO, F.OBSERVACAO
FROM MOV_CUPOM_FISCAL F
LEFT OUTER JOIN MOV_IT_CUPOM_FISCAL I ON I.EMPRESA = F.EMPRESA AND I.CAIXA = F.CAIXA AND I.ANO = F.ANO
AND I.NUMERO = F.NUMERO
LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
)sql";

// The invoice window's condition on the kind of item (" AND PR.TIPO = 'Produto'"), read as a
// value; any other text in the shared filter is no condition of this query.
std::optional<QString> tipoChamador() {
    // Anchored at both ends, so the whole trimmed text must be this one condition. " AND PR.TIPO =
    // 'Produto'" gives Produto; the same text followed by a second condition gives no value, and
    // the query then runs without a kind filter. The captured text is bound as a parameter by the
    // callers and does not become part of the SQL.
    static const QRegularExpression forma(QStringLiteral("^AND\\s+PR\\.TIPO\\s*=\\s*'([^']*)'$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(filtro_relatorio.trimmed());
    return m.hasMatch() ? std::optional<QString>(m.captured(1)) : std::nullopt;
}

// The text after "O Cupom Fiscal Nº <n>" for a coupon that is no sale.
QString recusaTipo(const QString& tipo) {
    // The texts hold accented letters and are decoded as UTF-8 below, while the plain two-letter
    // codes can be compared as Latin-1. A code outside the table falls to the general "não é uma
    // Venda" text.
    static const std::pair<const char*, const char*> textos[] = {
        {"CC", " é um Comprovante de Crédito ou Débito. Verifique..."},
        {"CN", " é um Comprovante não Fiscal. Verifique..."},
        {"NC", " é um Comprovante não Fiscal Cancelado. Verifique..."},
        {"RG", " é um Relatório Gerencial. Verifique..."},
        {"CM", " é uma Conferência de Mesa. Verifique..."},
    };
    for (const auto& [sigla, texto] : textos) {
        if (tipo == QLatin1String(sigla)) {
            return QString::fromUtf8(texto);
        }
    }
    return QStringLiteral(" não é uma Venda. Verifique...");
}

}  // namespace

// The window adds its filters, its row loading and its reference entries to JanelaImportacaoNota.
// The overrides limpa, inicia_importacao, importa_linha and entradas_referencia are its hooks into
// the base class.
class Tfrmmov_nota_fiscal_venda_importacao_cupom_fiscal : public JanelaImportacaoNota {
public:
    explicit Tfrmmov_nota_fiscal_venda_importacao_cupom_fiscal(QWidget* pai) : JanelaImportacaoNota(declaracao(), pai) {
        opcao_ = monta_opcao_importacao(this, QStringLiteral(" Importar os Pedidos "), [this] { rgopcao_importacaoClick(); });

        gbcupom_ = new QGroupBox(QStringLiteral(" Importação dos Cupons Fiscais por Pedido "), this);
        gbcupom_->setObjectName(QStringLiteral("gbcupom_fiscal"));
        auto* ln = new QHBoxLayout(gbcupom_);
        // Appends a label and its edit to the row layout, so the order of the calls is the order
        // on screen. The object name is set here as well.
        const auto campo = [&](const char* nome, const QString& rotulo, int largura) {
            ln->addWidget(new QLabel(rotulo, gbcupom_));
            auto* e = new QLineEdit(gbcupom_);
            e->setObjectName(QString::fromLatin1(nome));
            e->setMaximumWidth(largura);
            ln->addWidget(e);
            return e;
        };
        edtcaixa_ = campo("edtcaixa", QStringLiteral("Nº Caixa"), 50);
        edtcaixa_->setMaxLength(3);
        edtano_ = campo("edtano", QStringLiteral("Ano"), 60);
        edtano_->setMaxLength(4);
        ln->addWidget(new QLabel(QStringLiteral("Nº Sequencial"), gbcupom_));
        // Two callbacks tie this field to the coupon: the first reads the coupon of a given number
        // and returns the number found, the second raises consultando_ so that mostraCupom can
        // tell a number that came from the lookup from one that was typed.
        edtnumero_ = campoDocumento({"edtnumero", "sbnumero", QStringLiteral("frmcons_cupom_fiscal"),
                                     QStringLiteral("frmmov_cupom_fiscal_consulta"),
                                     [this](int numero) { return mostraCupom(numero); },
                                     [this] { consultando_ = true; }},
                                    ln);
        edtnumero_cupom_ = campo("edtnumero_cupom_fiscal", QStringLiteral("Nº Cupom Fiscal"), 100);
        edtnumero_cupom_->setReadOnly(true);
        // The printed number is shown only, but looks the coupon up and reads it as the
        // sequential number does.
        ligaAoDocumento(edtnumero_cupom_, edtnumero_);
        auto* filtrar = new QPushButton(QStringLiteral("Filtrar"), gbcupom_);
        filtrar->setObjectName(QStringLiteral("btnfiltrar_cupom_fiscal"));
        // In a dialog, Qt lets Enter press an auto-default button; turning that off keeps Enter in
        // an edit from starting the filter.
        filtrar->setAutoDefault(false);
        ln->addWidget(filtrar);
        ln->addStretch();
        connect(filtrar, &QPushButton::clicked, this, [this] { executa([this] { btnfiltrar_cupom_fiscalClick(); }); });

        periodo_ = monta_periodo_importacao(this, QStringLiteral(" Importação dos Cupons Fiscais por Período "),
                                            [this] { btnfiltrar_periodoClick(); });

        areaFiltros()->addWidget(opcao_.grupo);
        areaFiltros()->addWidget(gbcupom_);
        areaFiltros()->addWidget(periodo_.grupo);
    }

    // Static because it is evaluated as the argument of the base constructor, before any member of
    // this class exists.
    static Declaracao declaracao() {
        using T = db::ColumnInfo::Type;
        Declaracao d;
        d.tela = QStringLiteral("frmmov_nota_fiscal_venda_importacao_cupom_fiscal");
        d.titulo = QStringLiteral("Importação dos Cupons Fiscais");
        d.grade = QStringLiteral("dbcupom_fiscal");
        // Fields this importer adds to the temporary dataset. carrega writes each of them by name,
        // and importa_linha reads the till, the year, both printed-coupon numbers and the
        // observation back from here.
        d.colunas = {coluna_importacao("CAIXA", T::String, 3),           coluna_importacao("ANO", T::Integer),
                     coluna_importacao("NUMERO_CUPOM_FISCAL", T::Integer), coluna_importacao("NUMERO_CONTADOR_CUPOM_FISCAL", T::Integer),
                     coluna_importacao("PRECO_CUSTO", T::Float),         coluna_importacao("CUSTO_MEDIO", T::Float),
                     coluna_importacao("OBSERVACAO", T::String, 80)};
        d.colunas_antes = {{"NUMERO_CUPOM_FISCAL", QStringLiteral("Cupom Fiscal")}};
        d.colunas_grade = {{"DESCRICAO_PRODUTO", QStringLiteral("Descrição do Produto")},
                           {"UNIDADE_PRODUTO", QStringLiteral("UN")},
                           {"QUANTIDADE", QStringLiteral("Quantidade"), QStringLiteral(",0.000")},
                           {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                           {"PERCENTUAL_DESCONTO", QStringLiteral("% Desc."), QStringLiteral(",0.00")},
                           {"TOTAL", QStringLiteral("Total"), QStringLiteral(",0.00")}};
        // The same three fields that identify a coupon in importa_linha, where rows of one coupon
        // need to be neighbours.
        d.indice = "CAIXA;ANO;NUMERO";
        d.prefixo_referencia = QStringLiteral("REFERENTE CUPOM FISCAL N  ");
        d.zera_frete = false;
        return d;
    }

    // Exactly one of the two filter boxes is visible after a choice. Visibility changes before the
    // focus moves, because the field to be focused sits inside the box being shown.
    void rgopcao_importacaoClick() {
        const bool numero = opcao_.numero->isChecked();
        gbcupom_->setVisible(numero);
        periodo_.grupo->setVisible(!numero);
        (numero ? edtcaixa_ : periodo_.inicial)->setFocus();
    }

    // Reads the coupon afresh from the three edits rather than trusting what is on display, then
    // tests existence, status, customer and kind in that order. The order matters for the
    // messages: the later ones quote the printed number, which is only known once the coupon was
    // found.
    void btnfiltrar_cupom_fiscalClick() {
        const Cupom c = leCupom(edtcaixa_->text(), numeroDigitado(edtano_), numeroDigitado(edtnumero_));
        // None of the checks below returns after calling this, so a refusal stops the load only
        // through mostra_mensagem itself, called here with true. The focus is moved first, leaving
        // the user on the number to correct.
        const auto recusa = [this](const QString& texto) {
            edtnumero_->setFocus();
            mostra_mensagem(texto, true);
        };
        if (c.numero < 1) {
            recusa(QStringLiteral("Cupom Fiscal do Cliente não Informado ou Inexistente. Verifique..."));
        }
        // Shown before the remaining checks, so a coupon refused for its status, customer or kind
        // still has its printed number on screen.
        edtnumero_cupom_->setText(QString::number(c.numero_cupom_fiscal));
        if (c.status != QLatin1String("Faturado")) {
            recusa(QStringLiteral("O Referido Cupom Fiscal encontra-se com o Status ") + c.status +
                   QStringLiteral(". Somente é Possível Importar Cupom Fiscal com Status \"Faturado\""));
        }
        if (c.cliente != cliente_selecionado) {
            recusa(QStringLiteral("O Cupom Fiscal Nº ") + QString::number(c.numero_cupom_fiscal) +
                   QStringLiteral(" não pertence ao cliente ") + cliente_janela_importacao(this) +
                   QStringLiteral(". Verifique..."));
        }
        // RV is the one kind accepted here, and the period query asks for the same code.
        if (c.tipo != QLatin1String("RV")) {
            recusa(QStringLiteral("O Cupom Fiscal Nº ") + QString::number(c.numero_cupom_fiscal) + recusaTipo(c.tipo));
        }
        const std::optional<QString> tipo = tipoChamador();
        // The :TIPO placeholder is in the text only when the caller's filter gave a kind, and it
        // is bound below under the same test; the two must stay in step. I.STATUS is tested
        // besides the coupon's own status, so lines that are not billed are left out of a billed
        // coupon.
        db::Statement st(dm->Firebird, std::string(kItens) + R"sql(WHERE F.EMPRESA = :EMPRESA
AND F.CAIXA = :CAIXA
AND F.ANO = :ANO
AND F.NUMERO = :NUMERO
AND I.STATUS = 'Faturado')sql" + (tipo ? "\nAND PR.TIPO = :TIPO" : "") +
                                           "\nORDER BY F.NUMERO_CUPOM_FISCAL, I.DESCRICAO_PRODUTO");
        st.param("EMPRESA") = empresa_atual;
        // The key comes from the coupon that was checked, not from the edits, so the lines loaded
        // belong to the record that passed the tests.
        st.param("CAIXA") = c.caixa;
        st.param("ANO") = c.ano;
        st.param("NUMERO") = c.numero;
        if (tipo) {
            st.param("TIPO") = *tipo;
        }
        carrega(st);
        // Both amounts come from the coupon's header, not from its lines. They are assigned after
        // carrega, so whatever the load leaves in these shared variables is replaced.
        valor_despesa = c.juros;
        valor_desconto_item = c.desconto;
    }

    // There is no coupon to refuse one by one here: customer, status and kind are conditions of
    // the query, and coupons that fail them are silently left out. BETWEEN includes both end
    // dates.
    void btnfiltrar_periodoClick() {
        const auto [inicial, final_] = le_periodo_importacao(periodo_);
        const std::optional<QString> tipo = tipoChamador();
        db::Statement st(dm->Firebird, std::string(kItens) + R"sql(WHERE F.EMPRESA = :EMPRESA
AND F.CLIENTE = :CLIENTE
AND F.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
AND F.STATUS = 'Faturado'
AND F.TIPO_DOCUMENTO = 'RV'
AND I.PRODUTO IS NOT NULL
AND I.STATUS = 'Faturado')sql" + (tipo ? "\nAND PR.TIPO = :TIPO" : "") +
                                           "\nORDER BY F.NUMERO_CUPOM_FISCAL, I.DESCRICAO_PRODUTO");
        st.param("EMPRESA") = empresa_atual;
        st.param("CLIENTE") = cliente_selecionado;
        st.param("DATA_INICIAL") = inicial;
        st.param("DATA_FINAL") = final_;
        if (tipo) {
            st.param("TIPO") = *tipo;
        }
        carrega(st);
        // Every billed coupon of the period counts here, whatever its kind.
        db::Statement soma(dm->Firebird, R"sql(SELECT SUM(VALOR_DESCONTO), SUM(VALOR_JUROS)
FROM MOV_CUPOM_FISCAL
WHERE EMPRESA = :EMPRESA
AND CLIENTE = :CLIENTE
AND EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
AND STATUS = 'Faturado')sql");
        soma.param("EMPRESA") = empresa_atual;
        soma.param("CLIENTE") = cliente_selecionado;
        soma.param("DATA_INICIAL") = inicial;
        soma.param("DATA_FINAL") = final_;
        soma.execute();
        // A sum without GROUP BY gives one row even when no coupon matches, and its values are
        // then NULL.
        if (soma.next()) {
            valor_desconto_item = soma.field(0).asDouble();
            valor_despesa = soma.field(1).asDouble();
        }
    }

protected:
    void limpa() override {
        for (QLineEdit* e : {edtcaixa_, edtano_, edtnumero_, edtnumero_cupom_, periodo_.inicial, periodo_.final_}) {
            e->clear();
        }
        // No mode chosen: no filter box shows until one is.
        for (auto* r : {opcao_.numero, opcao_.periodo}) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the change and restored at once; without the restore, both
            // modes could later be checked together.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
        gbcupom_->hide();
        periodo_.grupo->hide();
    }

    // The list is shared with the code outside this window, so it is emptied before the rows are
    // gone through; otherwise coupons of an earlier import would stay in it.
    void inicia_importacao() override { cupons_importados.clear(); }

    // Accepts each row it is given and records its coupon. Only the last entry is compared, so a
    // coupon is listed once as long as its rows come together: rows of coupons 10, 10 and 11 on
    // the same till and year give two entries. Till and year take part because the number alone
    // does not identify a coupon.
    bool importa_linha(db::ClientDataSet& linha) override {
        const QString caixa = linha.fieldByName("CAIXA").asString();
        const int ano = linha.fieldByName("ANO").asInteger();
        const int numero = linha.fieldByName("NUMERO").asInteger();
        if (cupons_importados.empty() || cupons_importados.back().caixa != caixa ||
            cupons_importados.back().ano != ano || cupons_importados.back().numero != numero) {
            cupons_importados.push_back({caixa, linha.fieldByName("OBSERVACAO").asString(), ano, numero,
                                         linha.fieldByName("NUMERO_CUPOM_FISCAL").asInteger(),
                                         linha.fieldByName("NUMERO_CONTADOR_CUPOM_FISCAL").asInteger()});
        }
        return true;
    }

    // Each coupon's printed number and its observation, up to the first without a number.
    QStringList entradas_referencia() override {
        QStringList l;
        for (const CupomImportado& c : cupons_importados) {
            // Stops the list instead of skipping the entry: printed numbers 120, 0 and 121 give a
            // single entry, for 120.
            if (c.numero_cupom_fiscal <= 0) {
                break;
            }
            l << QString::number(c.numero_cupom_fiscal) + QStringLiteral(", ") + c.observacao;
        }
        return l;
    }

private:
    // The coupon of the till, year and number shown: its printed number beside it; after the
    // lookup the till and year it chose.
    int mostraCupom(int numero) {
        // The lookup hands back its choice in shared variables, which may still hold an older
        // choice. They are used only if the lookup was opened since the last call and its number
        // is the one now being read; a number typed by hand keeps the till and year in the edits.
        if (consultando_ && codigo_retorno == numero) {
            edtcaixa_->setText(documento_referencia);
            edtano_->setText(ano_atual > 0 ? QString::number(ano_atual) : QString());
        }
        // Lowered on both paths, so a later typed number that happens to equal codigo_retorno does
        // not overwrite the till and year.
        consultando_ = false;
        // Must follow the block above, since it reads the till and year from the edits that block
        // may have just filled.
        const Cupom c = leCupom(edtcaixa_->text(), numeroDigitado(edtano_), numero);
        edtnumero_cupom_->setText(c.numero > 0 ? QString::number(c.numero_cupom_fiscal) : QString());
        // Zero when no coupon was found, with the printed number already blanked.
        return c.numero;
    }

    // Expects a statement with its parameters bound but not yet executed, built on kItens. Each
    // row of the result becomes one posted row of the temporary dataset.
    void carrega(db::Statement& st) {
        inicia_carga();
        st.execute();
        auto& t = tbtemp();
        while (st.next()) {
            const auto v = [&](const char* c) { return st.fieldByName(c); };
            t.append();
            const auto poe = [&](const char* campo, const db::Value& valor) { t.fieldByName(campo).setValue(valor); };
            // Copied unchanged under the same name, so each name must exist both in kItens and in
            // the dataset.
            for (const char* c : {"CAIXA", "ANO", "NUMERO", "NUMERO_CUPOM_FISCAL", "NUMERO_CONTADOR_CUPOM_FISCAL",
                                  "OBSERVACAO", "PRODUTO", "CODIGO_BARRA", "DESCRICAO_PRODUTO", "REFERENCIA_PRODUTO",
                                  "UNIDADE_PRODUTO", "TRIBUTO_ICMS", "CLASSIFICACAO_FISCAL", "CODIGO_ANP"}) {
                poe(c, v(c));
            }
            // The quantity and the quantity to invoice start from the same converted value, so a
            // line is offered in full.
            const double q = quantidade(v("QUANTIDADE").asDouble());
            poe("QUANTIDADE", q);
            poe("QUANTIDADE_A_FATURAR", q);
            poe("VALOR", dinheiro(v("VALOR").asDouble()));
            poe("PERCENTUAL_DESCONTO", dinheiro(v("PERCENTUAL_DESCONTO").asDouble()));
            poe("TOTAL", dinheiro(v("TOTAL").asDouble()));
            poe("ALIQUOTA_ICMS", dinheiro(v("ALIQUOTA_ICMS").asDouble()));
            // Unit costs go through the quantity conversion, not the money one used for price and
            // total.
            poe("PRECO_CUSTO", quantidade(v("PRECO_CUSTO").asDouble()));
            poe("CUSTO_MEDIO", quantidade(v("CUSTO_MEDIO").asDouble()));
            // BASE_ISS is kept as text by the point of sale.
            const db::Value base = v("BASE_ISS");
            // Null or unreadable text counts as zero. A base above zero makes the line a service:
            // 50 gives "Prestação de Serviço", while 0 or an empty column gives "Produto".
            const double baseIss = base.isNull() ? 0.0 : ui::leNumero(base.asString().trimmed()).value_or(0.0);
            poe("TIPO_PRODUTO", baseIss > 0 ? QStringLiteral("Prestação de Serviço") : QStringLiteral("Produto"));
            // Has to come after the fields are filled and before the post, while the new row is
            // still open for writing.
            marca_inicial();
            t.post();
        }
        st.close();
        finaliza_carga();
    }

    OpcaoImportacao opcao_;
    PeriodoImportacao periodo_;
    QGroupBox* gbcupom_ = nullptr;
    QLineEdit* edtcaixa_ = nullptr;
    QLineEdit* edtano_ = nullptr;
    QLineEdit* edtnumero_ = nullptr;
    QLineEdit* edtnumero_cupom_ = nullptr;
    // Raised when the coupon lookup opens and lowered by the next mostraCupom.
    bool consultando_ = false;
};

}  // namespace importacao_cupom_fiscal

// Ties the screen name to a factory that builds the window for a given parent. The name is the
// same text as the tela of the declaration.
void registra_tela_importacao_cupom_fiscal() {
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_importacao_cupom_fiscal"),
                   QStringLiteral("Importação dos Cupons Fiscais"), [](QWidget* pai) -> std::unique_ptr<QDialog> {
                       return std::make_unique<importacao_cupom_fiscal::Tfrmmov_nota_fiscal_venda_importacao_cupom_fiscal>(pai);
                   });
}

}  // namespace zx
