/*
 * Prints one account's statement lines for a period, grouped by day, with the previous balance, a
 * takings summary and totals for each day. The dialog gets its dates and account filter from the
 * JanelaRelatorio base, driven by a declaration, and adds a till combo of its own. On a run,
 * valida_membro checks the till, filtra_dados completes the filter and lets the base load the
 * lines, and le_dias then walks them to fill dias_. The bands set up in ajusta_relatorio look
 * dias_ up by date while printing, so that map has to be complete before the first band prints.
 */
#include "finance/banking/urel_movimentacao_caixa.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <map>
#include <memory>
#include <vector>

namespace zx::bancario {
namespace {

using report::Align;
using TipoCampoMovimentacao = db::ColumnInfo::Type;

const QString kTelaMovimentacaoCaixa = QStringLiteral("frmrel_movimentacao_caixa");
const QString kTituloMovimentacaoCaixa = QStringLiteral("Relatório da Movimentação do Caixa");

// The text stops before any WHERE: consulta appends the filter there, so the filter has to bring
// its own WHERE. The outer join keeps a line whose account has no row in CAD_CONTA. The column
// aliases are the field names that define_tbtemp, the printed columns and the day group rely on.
const char* const kLinhasMovimentacaoCaixa =
    R"sql(SELECT I.CONTA I_CONTA, C.DESCRICAO C_DESCRICAO, I.SEQ I_SEQ, I.DATA I_DATA, I.DOCUMENTO I_DOCUMENTO,
       I.NUMERO I_NUMERO, I.PARCELA I_PARCELA, I.HISTORICO I_HISTORICO, I.REFERENCIA I_REFERENCIA,
       I.DEBITO I_DEBITO, I.CREDITO I_CREDITO, I.SALDO I_SALDO
  FROM CAD_IT_CONTA I
  LEFT OUTER JOIN CAD_CONTA C ON (C.EMPRESA = I.EMPRESA AND C.CADASTRO = I.CONTA))sql";
// Company and account are fixed by the filter and (company, account, SEQ) is the key: the day
// and the number alone order the lines, along the statement's (date, number) index.
const char* const kOrdemMovimentacaoCaixa = " ORDER BY I.DATA, I.SEQ";

// Takes the last line dated before :DIA, however many days back. For the 10th, with the latest
// earlier lines on the 7th as SEQ 40 and 41, it returns SEQ 41 and its balance. There is no till
// condition, so with the till filter on the amount is still the balance of the whole account.
const char* const kSaldoAnteriorMovimentacaoCaixa =
    R"sql(SELECT FIRST 1 SEQ, DATA, SALDO
  FROM CAD_IT_CONTA
 WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA AND DATA < :DIA
 ORDER BY DATA DESC, SEQ DESC)sql";

// The day's sales by payment condition (every till) and this till's instalment receipts, read
// once for the period and shared out by day.
const char* const kCondicoesMovimentacaoCaixa =
    R"sql(SELECT CF.EMISSAO, P.CONDICAO_PAGAMENTO, CP.DESCRICAO, SUM(P.VALOR) VALOR
  FROM MOV_CUPOM_FISCAL CF
  JOIN MOV_CUPOM_FISCAL_CONDICAO_PAGTO P
    ON (P.EMPRESA = CF.EMPRESA AND P.CAIXA = CF.CAIXA AND P.ANO = CF.ANO AND P.NUMERO = CF.NUMERO)
  LEFT OUTER JOIN CAD_CONDICAO_PAGAMENTO CP ON (CP.EMPRESA = P.EMPRESA AND CP.CADASTRO = P.CONDICAO_PAGAMENTO)
 WHERE CF.EMPRESA = :EMPRESA AND CF.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND CF.TIPO_DOCUMENTO = 'RV' AND CF.STATUS = 'Faturado'
 GROUP BY CF.EMISSAO, P.CONDICAO_PAGAMENTO, CP.DESCRICAO
 ORDER BY CF.EMISSAO, P.CONDICAO_PAGAMENTO)sql";

// COALESCE keeps receipts whose ENTRADA or A_VISTA is null: a bare NULL <> '2' is unknown in SQL
// and would drop them. The workstation's till has a parameter name apart from the CAIXA that
// filtra_dados defines for the till chosen on screen, as the two may differ.
const char* const kRecebimentosMovimentacaoCaixa =
    R"sql(SELECT I.DATA_PAGAMENTO, SUM(I.VALOR_PAGO)
  FROM MOV_IT_CONTAS_RECEBER I
  JOIN MOV_CONTAS_RECEBER R
    ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE
        AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA AND I.CAIXA = :CAIXA_ESTACAO AND I.CONTA = :CONTA
   AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND COALESCE(R.ENTRADA, '') <> '2' AND COALESCE(R.A_VISTA, '') <> '2'
 GROUP BY I.DATA_PAGAMENTO)sql";

// What each day prints besides its lines.
struct DiaMovimentacaoCaixa {
    // Tells a day with no earlier line, whose balance prints blank, from one whose previous
    // balance is really zero and prints as an amount.
    bool tem_saldo_anterior = false;
    QDate data_saldo_anterior;
    double saldo_anterior = 0;
    // Line n here belongs with line n of valores, since the two print as separate memos side by
    // side; le_dias therefore adds to both together.
    QString formas;   // descriptions, one a line
    QString valores;  // their amounts
};

// The result feeds the base constructor, so it is built before any member of the dialog exists.
// The code "conta" reappears in the widget names the class looks up (edtconta, sbconta,
// cbfiltrar_conta), and those lookups must keep matching if it is renamed.
forms::DeclaracaoRelatorio declaracao_movimentacao_caixa() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaMovimentacaoCaixa;
    d.titulo = kTituloMovimentacaoCaixa;
    // The page, the preview and the PDF are named by the caption (see filtra_dados).
    d.titulo_relatorio = kTituloMovimentacaoCaixa;
    d.caminho = forms::Caminho::B;
    d.alias = QStringLiteral("I");
    forms::FiltroData data;
    data.coluna = QStringLiteral("I.DATA");
    data.obrigatorio = true;
    d.datas = {data};
    // The statement's account, any kind of account: no boleto check.
    forms::FiltroCodigo conta = filtro_conta_receber(QStringLiteral("conta"));
    conta.legenda = QStringLiteral("Conta");
    conta.coluna = QStringLiteral("I.CONTA");
    conta.coluna_papel = nullptr;
    conta.papel.clear();
    conta.texto_papel.clear();
    conta.complementos_descricao.clear();
    conta.filtro_consulta.clear();
    d.codigos = {conta};
    d.opcoes = {{QStringLiteral("gbfiltrar"), QStringLiteral(" Listar "), false, {}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"), QStringLiteral(" Ordem "), false, {}}};
    const QString v = QStringLiteral(",0.00");
    d.colunas = {{QStringLiteral("Data"), "I_DATA", 58},
                 {QStringLiteral("Doc"), "I_DOCUMENTO", 25},
                 {QStringLiteral("Número"), "I_NUMERO", 50, Align::Right},
                 {QStringLiteral("Parc"), "I_PARCELA", 30, Align::Right},
                 {QStringLiteral("Histórico"), "I_HISTORICO", 170},
                 {QStringLiteral("Referência"), "I_REFERENCIA", 145},
                 {QStringLiteral("Débito"), "I_DEBITO", 78, Align::Right, v},
                 {QStringLiteral("Crédito"), "I_CREDITO", 78, Align::Right, v},
                 {QStringLiteral("Saldo"), "I_SALDO", 80, Align::Right, v}};
    return d;
}

class Tfrmrel_movimentacao_caixa : public forms::JanelaRelatorio {
public:
    // The base constructor has already created the declared widgets, which is why findChild can
    // reach them here. The pointers are then used without a null check, so the object names must
    // match.
    explicit Tfrmrel_movimentacao_caixa(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_movimentacao_caixa(), pai) {
        auto* grupo = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        auto* grade = static_cast<QGridLayout*>(grupo->layout());
        cbfiltrar_caixa_ = new QCheckBox(QStringLiteral("Caixa"), grupo);
        cbfiltrar_caixa_->setObjectName(QStringLiteral("cbfiltrar_caixa"));
        cbcaixa_ = new QComboBox(grupo);
        cbcaixa_->setObjectName(QStringLiteral("cbcaixa"));
        cbcaixa_->setFixedWidth(90);
        // rowCount() is one past the last row: with rows 0 to 2 in place it gives 3. It is read
        // once because adding the checkbox raises it, and a second read would put the combo one
        // row lower.
        const int linha = grade->rowCount();
        grade->addWidget(cbfiltrar_caixa_, linha, 0);
        grade->addWidget(cbcaixa_, linha, 1, Qt::AlignLeft);
        edtdata_inicial_ = findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"));
        edtdata_final_ = findChild<QLineEdit*>(QStringLiteral("edtdata_final"));
        edtdata_inicial_->installEventFilter(this);
        edtdata_final_->installEventFilter(this);
        edtconta_ = findChild<QLineEdit*>(QStringLiteral("edtconta"));
        connect(cbfiltrar_caixa_, &QCheckBox::clicked, this,
                [this] { executa([this] { cbfiltrar_caixaClick(); }); });
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::FocusOut && (alvo == edtdata_inicial_ || alvo == edtdata_final_)) {
            executa([this] { carrega_caixas_periodo(); });
        }
        return forms::JanelaRelatorio::eventFilter(alvo, evento);
    }

    // QDialog sends both accept and reject through done, so the filter text that filtra_dados
    // extends is emptied whichever way the dialog closes.
    void done(int resultado) override {
        filtro_relatorio.clear();
        forms::JanelaRelatorio::done(resultado);
    }

    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"I_CONTA", TipoCampoMovimentacao::Integer});
        t.addFieldDef({"C_DESCRICAO", TipoCampoMovimentacao::String, 50});
        t.addFieldDef({"I_SEQ", TipoCampoMovimentacao::Integer});
        t.addFieldDef({"I_DATA", TipoCampoMovimentacao::Date});
        t.addFieldDef({"I_DOCUMENTO", TipoCampoMovimentacao::String, 2});
        t.addFieldDef({"I_NUMERO", TipoCampoMovimentacao::Integer});
        t.addFieldDef({"I_PARCELA", TipoCampoMovimentacao::Integer});
        t.addFieldDef({"I_HISTORICO", TipoCampoMovimentacao::String, 100});
        t.addFieldDef({"I_REFERENCIA", TipoCampoMovimentacao::String, 100});
        t.addFieldDef({"I_DEBITO", TipoCampoMovimentacao::Float});
        t.addFieldDef({"I_CREDITO", TipoCampoMovimentacao::Float});
        t.addFieldDef({"I_SALDO", TipoCampoMovimentacao::Float});
    }

    // The filter goes between the joins and the ORDER BY. That order is also what the day group
    // needs: lines of one date must come together.
    std::string consulta(const std::string& filtro) const override {
        return kLinhasMovimentacaoCaixa + filtro + kOrdemMovimentacaoCaixa;
    }

    void limpa_membro() override { limpa_movimentacao_caixa(); }

    // The till, after the dates and the account the family has checked.
    void valida_membro() override {
        // A combo with no choice has index -1 and an empty text, so ticking the box without
        // choosing a till stops here, before filtra_dados could compare I.CAIXA with an empty
        // value.
        if (cbfiltrar_caixa_->isChecked() && cbcaixa_->currentText().trimmed().isEmpty()) {
            mostra_mensagem(QStringLiteral("Caixa não informado. Preencha o campo para continuar..."));
            cbcaixa_->setFocus();
            throw Abort();
        }
    }

    // The lines, and each day's previous balance and summary, all read in the report's own
    // transaction, so the balances printed agree with the lines.
    void filtra_dados() override {
        // Entries left from an earlier run would do harm: le_dias skips a day it already holds,
        // keeping the old balance, and would append the day's amounts to the old texts a second
        // time.
        dias_.clear();
        // The login state keeps the title the system always gave this filter; nothing prints it.
        titulo_relatorio = QStringLiteral("Relatório do Extrato Financeiro Detalhado");
        // The condition must be added before the base call, which reads the lines. The three texts
        // that describe the filter get one entry each, ended by character 13, so that they stay
        // level with one another; the value has nothing to show for a till, hence the single
        // blank.
        if (cbfiltrar_caixa_->isChecked()) {
            const QString caixa = cbcaixa_->currentText().trimmed();
            filtro_relatorio += QStringLiteral("  AND I.CAIXA = :CAIXA");
            defineParametro("CAIXA", caixa);
            const QChar fim(13);
            rotulos_filtro_relatorio += QStringLiteral("Caixa ==>") + fim;
            complemento_filtro_relatorio += caixa + fim;
            valores_filtro_relatorio += QStringLiteral(" ") + fim;
        }
        forms::JanelaRelatorio::filtra_dados();
        le_dias();
    }

    void ajusta_relatorio(report::Report& r) override;

private:
    void limpa_movimentacao_caixa();
    void cbfiltrar_caixaClick();
    void carrega_caixas_periodo();
    void le_dias();

    QCheckBox* cbfiltrar_caixa_ = nullptr;
    QComboBox* cbcaixa_ = nullptr;
    QLineEdit* edtdata_inicial_ = nullptr;
    QLineEdit* edtdata_final_ = nullptr;
    QLineEdit* edtconta_ = nullptr;
    std::map<QDate, DiaMovimentacaoCaixa> dias_;
};

void Tfrmrel_movimentacao_caixa::limpa_movimentacao_caixa() {
    // "Data" and "Conta" are ticked and locked.
    auto* cbconta = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_conta"));
    QLineEdit* edtconta = edtconta_;
    auto* descricao = findChild<QLineEdit*>(QStringLiteral("edtdescricao_conta"));
    cbconta->setChecked(true);
    cbconta->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(edtconta), static_cast<QWidget*>(descricao),
                       static_cast<QWidget*>(findChild<QToolButton*>(QStringLiteral("sbconta")))}) {
        w->setVisible(true);
    }
    cbfiltrar_caixa_->setChecked(false);
    cbcaixa_->setVisible(false);
    cbcaixa_->setCurrentIndex(-1);
    edtconta->clear();
    descricao->clear();
    if (numero_caixa.trimmed().isEmpty() || !dm) {
        return;
    }
    // On a till, the account its configuration names.
    db::Statement st(dm->Firebird,
                     R"sql(SELECT C.CADASTRO, C.DESCRICAO
  FROM CAD_FRENTE_CAIXA F
  JOIN CAD_CONTA C ON (C.EMPRESA = F.EMPRESA AND C.CADASTRO = F.CONTA)
 WHERE F.EMPRESA = :EMPRESA AND F.CADASTRO = :CAIXA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.param("CAIXA") = numero_caixa.toInt();
    st.execute();
    // The inner join gives no row when the till has no configuration or names an account not in
    // CAD_CONTA; both fields then stay blank and the user types the account.
    if (st.next() && st.field(0).asInteger() > 0) {
        edtconta->setText(QString::number(st.field(0).asInteger()));
        descricao->setText(st.field(1).asString());
    }
    edtconta->setFocus();
}

void Tfrmrel_movimentacao_caixa::cbfiltrar_caixaClick() {
    if (!cbfiltrar_caixa_->isChecked()) {
        cbcaixa_->setVisible(false);
        return;
    }
    carrega_caixas_periodo();
    cbcaixa_->setVisible(true);
    cbcaixa_->setFocus();
}

// Offers the tills with fiscal coupons issued in the period, both end dates included. It reads
// MOV_CUPOM_FISCAL, not the account's lines, so a till listed here may have no line in the report.
void Tfrmrel_movimentacao_caixa::carrega_caixas_periodo() {
    const auto de = ui::leData(edtdata_inicial_->text());
    const auto ate = ui::leData(edtdata_final_->text());
    if (!de || !ate) {
        return;
    }
    db::Statement st(dm->Firebird,
                     "SELECT DISTINCT(CAIXA) CAIXA FROM MOV_CUPOM_FISCAL "
                     "WHERE EMPRESA = :EMPRESA AND EMISSAO BETWEEN :DE AND :ATE");
    st.param("EMPRESA") = empresa_atual;
    st.param("DE") = *de;
    st.param("ATE") = *ate;
    st.execute();
    // A till already chosen is dropped with the old list, so after a change of dates it has to be
    // picked again; valida_membro stops the report otherwise.
    cbcaixa_->clear();
    bool primeira = true;
    while (st.next()) {
        const QString caixa = st.field(0).asString();
        if (primeira && caixa.trimmed().isEmpty()) {
            break;
        }
        primeira = false;
        cbcaixa_->addItem(caixa);
    }
    // Qt selects the first item added to an empty combo; going back to -1 makes the user choose.
    cbcaixa_->setCurrentIndex(-1);
}

// Works in two passes: first an entry and a previous balance for the days present in the lines,
// then the amounts by payment condition and the till's receipts, added to those entries. The order
// matters, since the second pass drops an amount whose day has no entry.
void Tfrmrel_movimentacao_caixa::le_dias() {
    db::ClientDataSet& t = tbtemp();
    // One previous balance a day, the last line before it.
    auto saldo = prepara(kSaldoAnteriorMovimentacaoCaixa);
    for (t.first(); !t.eof(); t.next()) {
        const QDate dia = t.fieldByName("I_DATA").asDate();
        if (dias_.count(dia)) {
            continue;
        }
        DiaMovimentacaoCaixa& d = dias_[dia];
        saldo->param("DIA") = dia;
        saldo->execute();
        if (saldo->next()) {
            d.tem_saldo_anterior = true;
            d.data_saldo_anterior = saldo->field(1).asDate();
            d.saldo_anterior = saldo->field(2).asDouble();
        }
        saldo->close();
    }
    // The walk above ends past the last line, so the table goes back to the first.
    t.first();
    // Adds one line to both texts of a day. A day with sales but no statement line is left out:
    // with lines on the 3rd and the 5th, sales of the 4th print nowhere.
    const auto soma = [this](const QDate& dia, const QString& forma, double valor) {
        const auto achado = dias_.find(dia);
        if (achado == dias_.end()) {
            return;
        }
        const QChar fim(10);
        achado->second.formas += forma + fim;
        achado->second.valores += ui::formataNumero(valor, QStringLiteral(",0.00")) + fim;
    };
    auto condicoes = prepara(kCondicoesMovimentacaoCaixa);
    condicoes->execute();
    while (condicoes->next()) {
        soma(condicoes->field(0).asDate(), condicoes->field(2).asString().trimmed(), condicoes->field(3).asDouble());
    }
    // Only a workstation with a till has receipts of its own.
    if (!numero_caixa.trimmed().isEmpty()) {
        auto recebidos = prepara(kRecebimentosMovimentacaoCaixa);
        recebidos->param("CAIXA_ESTACAO") = numero_caixa;
        recebidos->execute();
        while (recebidos->next()) {
            const double valor = recebidos->field(1).asDouble();
            if (arredonda(valor) > 0) {
                soma(recebidos->field(0).asDate(), QStringLiteral("RECEBIMENTOS CONTAS RECEBER"), valor);
            }
        }
    }
    // Removes the last line break, which would leave an empty line at the foot of the memo: two
    // conditions give two lines, not three. On a day without amounts, chop does nothing to the
    // empty text.
    for (auto& [dia, d] : dias_) {
        d.formas.chop(1);
        d.valores.chop(1);
    }
}

void Tfrmrel_movimentacao_caixa::ajusta_relatorio(report::Report& r) {
    using namespace report;
    const double w = r.page.contentWidthPx();
    const Font negrito{QStringLiteral("Arial"), 8.25, true};
    const Font detalhe{QStringLiteral("Arial"), 6.75};
    const QString v = QStringLiteral(",0.00");
    r.band(QStringLiteral("resumo")).visible = false;  // the totals are the days'
    // filtra_dados gives titulo_relatorio another title, so the heading is set from the constant
    // just before printing.
    r.beforePrint = [](Context& c) {
        c.report().element(QStringLiteral("cabecalho"), QStringLiteral("qrlrelatorio")).text =
            kTituloMovimentacaoCaixa;
    };

    // A new group starts when I_DATA changes, so a day prints as one block only because the query
    // sorts by date.
    Group& g = r.addGroup(QStringLiteral("dia"), QStringLiteral("I_DATA"));
    Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("cabecalho_dia"), 18, &g);
    cab.add(Element::label(QStringLiteral("qrlmovimento_dia"), {0, 3, 250, 13}, {}, negrito));
    cab.add(Element::label(QStringLiteral("qrlsaldo_anterior"), {w - 400, 3, 300, 13}, {}, negrito, Align::Right));
    cab.add(Element::label(QStringLiteral("qrlvalor_saldo_anterior"), {w - 95, 3, 95, 13}, {}, negrito,
                           Align::Right));
    cab.beforePrint = [this](Band& b, Context& c) {
        const QDate dia = c.value(QStringLiteral("I_DATA")).toDate();
        b.element(QStringLiteral("qrlmovimento_dia")).text = QStringLiteral("Movimento do Dia: ") + ui::formataData(dia);
        const auto achado = dias_.find(dia);
        const bool anterior = achado != dias_.end() && achado->second.tem_saldo_anterior;
        b.element(QStringLiteral("qrlsaldo_anterior")).text =
            anterior ? QStringLiteral("Saldo Anterior do Dia  ") + ui::formataData(achado->second.data_saldo_anterior) +
                           QStringLiteral("  ==>")
                     : QString();
        b.element(QStringLiteral("qrlvalor_saldo_anterior")).text =
            anterior ? ui::formataNumero(achado->second.saldo_anterior, QStringLiteral(",0.00")) : QString();
    };

    // A line with a credit counts as credit; any other adds its debit.
    Total& debito = r.addTotal(QStringLiteral("debito_dia"), {}, &g);
    // A line holding debit 10 and credit 50 adds 0 here and 50 to the credit total, so no line
    // counts in both.
    debito.expression = [](Context& c) {
        return c.value(QStringLiteral("I_CREDITO")).toDouble() > 0 ? 0.0 : c.value(QStringLiteral("I_DEBITO")).toDouble();
    };
    Total& credito = r.addTotal(QStringLiteral("credito_dia"), {}, &g);
    credito.expression = [](Context& c) {
        const double valor = c.value(QStringLiteral("I_CREDITO")).toDouble();
        return valor > 0 ? valor : 0.0;
    };

    Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_dia"), 48, &g);
    rod.add(Element::line(QStringLiteral("qrlinha_dia"), {0, 1}, {w, 1}));
    rod.add(Element::label(QStringLiteral("qrlresumo_formas"), {0, 4, 250, 13},
                           QStringLiteral("Resumo das Formas de Pagamento:"), negrito));
    rod.add(Element::memo(QStringLiteral("qrmformas_pagamento"), {20, 18, 250, 11}, {}, detalhe));
    Element valores = Element::memo(QStringLiteral("qrmvalores_pagamento"), {275, 18, 90, 11}, {}, detalhe);
    valores.align = Align::Right;
    rod.add(valores);
    const struct {
        const char* nome;
        const char* rotulo;
        double x;
    } totais[] = {{"debito", "Total Débito: ", 0}, {"credito", "Total Crédito: ", 240}, {"saldo", "Saldo Diário: ", 480}};
    for (const auto& t : totais) {
        Element rotulo = Element::label(QStringLiteral("qrltotal_") + QLatin1String(t.nome), {t.x, 32, 100, 13},
                                        QString::fromUtf8(t.rotulo), negrito, Align::Right);
        Element valor = Element::label(QStringLiteral("qrlvalor_") + QLatin1String(t.nome), {t.x + 100, 32, 110, 13},
                                       {}, negrito, Align::Right);
        // Ties both to the band's lower edge, since the memos above can hold many lines while the
        // designed height leaves room for one.
        rotulo.anchorBottom = valor.anchorBottom = true;
        rod.add(rotulo);
        rod.add(valor);
    }
    rod.beforePrint = [this, v](Band& b, Context& c) {
        const auto achado = dias_.find(c.value(QStringLiteral("I_DATA")).toDate());
        b.element(QStringLiteral("qrmformas_pagamento")).text = achado != dias_.end() ? achado->second.formas : QString();
        b.element(QStringLiteral("qrmvalores_pagamento")).text = achado != dias_.end() ? achado->second.valores : QString();
        // Totals are rounded before use, and the difference again, because subtracting binary
        // doubles can leave a remainder, as 0.3 - 0.1 gives 0.19999999999999998. Credits of 300.00
        // and debits of 120.00 print 180.00: the day's movement alone, without the previous
        // balance.
        const double debitos = arredonda(c.total(QStringLiteral("debito_dia")));
        const double creditos = arredonda(c.total(QStringLiteral("credito_dia")));
        b.element(QStringLiteral("qrlvalor_debito")).text = ui::formataNumero(debitos, v);
        b.element(QStringLiteral("qrlvalor_credito")).text = ui::formataNumero(creditos, v);
        b.element(QStringLiteral("qrlvalor_saldo")).text = ui::formataNumero(arredonda(creditos - debitos), v);
    };
}

}  // namespace

void registra_tela_movimentacao_caixa() {
    // The factory builds a fresh dialog at each call, so nothing held in dias_ passes from one
    // opening to the next.
    registerScreen(kTelaMovimentacaoCaixa, kTituloMovimentacaoCaixa, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_movimentacao_caixa>(pai);
    });
}

}  // namespace zx::bancario
