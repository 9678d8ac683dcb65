/*
 * Registers the window of a report on receivable titles that carry an agreement, one row per
 * title, grouped by agreement or by agreement and customer. A declaration supplies the filters and
 * option boxes, and the window adds an interest rate to them. Validation puts the rate, the grace
 * and today's date into termos_; the query's calculation handler then reads termos_ for every row
 * and fills columns that the SQL selects as typed nulls. Validation therefore has to come before
 * the rows are read. The date, order and grouping boxes are read when the SQL and the page are
 * built.
 */
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/juros_titulo.h"
#include "common/mensagens.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/formato.h"
#include "reports/finance/contas_receber_juros.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zx::relatorios_financeiros {
namespace receber_convenio {

using forms::ColunaRelatorio;
using report::Align;

const QString kTela = QStringLiteral("frmrel_contas_receber_por_convenio_detalhado");
const QString kTitulo = QStringLiteral("Relatório das Contas a Receber por Convênio Detalhado");
const QString kDinheiro = QStringLiteral(",0.00");
const QString kParcelas = QStringLiteral("Parcelas");
// Position of "Vencimento" in the date types declared below, where "Emissão" is 0. It serves both
// as the default type and as the test in consulta, so the list and this number must change
// together.
constexpr int kBaseVencimento = 1;

// The agreement of the title: a person registered as one; its lookup lists agreements only.
forms::FiltroCodigo filtro_convenio() {
    forms::FiltroCodigo f;
    f.chave = QStringLiteral("convenio");
    f.legenda = f.rotulo = f.assunto = f.papel = QStringLiteral("Convênio");
    f.tabela = "CAD_PESSOA";
    f.campo_nome = "NOME";
    // People are keyed by CADASTRO alone, as in the joins of kConsulta, so the lookup is not
    // narrowed by company.
    f.por_empresa = false;
    f.coluna_papel = "TIPO_CONVENIO";
    f.papel_ao_filtrar = false;
    f.papel_na_consulta = false;  // the lookup lists agreements only
    f.coluna = QStringLiteral("R.CONVENIO");
    f.tela_cadastro = QStringLiteral("frmcad_pessoa");
    f.tela_consulta = QStringLiteral("frmcons_pessoa");
    return f;
}

forms::DeclaracaoRelatorio declaracao_convenio() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("R");
    // Titles without an agreement are left out from the start, so the outer group has a code on
    // every row. Conditions added later bring their own AND.
    d.condicao_inicial = QStringLiteral(" WHERE R.EMPRESA = :EMPRESA AND R.CONVENIO IS NOT NULL");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    data.tipos = {
        {QStringLiteral("Emissão"), QStringLiteral("R.EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("Vencimento"), QStringLiteral("R.VENCIMENTO"),
         QStringLiteral("Vencimento")}};
    data.tipo_padrao = kBaseVencimento;
    d.datas = {data};
    // The agreement goes in first and the shared receivable filters after it; the index used below
    // depends on this order.
    d.codigos = {filtro_convenio()};
    for (const char* chave : {"cliente", "instrucao_cobranca", "centro_custo", "plano_contas"}) {
        d.codigos.push_back(bancario::filtro_conta_receber(QLatin1String(chave)));
    }
    // Index 1 is "cliente", the first key pushed after the agreement. Putting another filter
    // before it would move this setting to the wrong lookup.
    d.codigos[1].papel_na_consulta = false;  // the customer lookup lists customers only
    // These keys become widget names that the window looks up again: gbfiltrar in the constructor,
    // the listing box in monta_apos_datas, the grouping boxes in consulta and escolhe_relatorio. A
    // key renamed here has to be renamed there too.
    d.opcoes = {
        {QStringLiteral("gbfiltrar"),
         QStringLiteral(" Listar "),
         true,
         {{QStringLiteral("cblistar_todos_titulos"), QStringLiteral("Todos os Títulos"), false},
          {QStringLiteral("cblistar_titulos_abertos"), QStringLiteral("Títulos em Aberto"), true}}},
        {QStringLiteral("gbagrupar"),
         QStringLiteral(" Agrupar por "),
         true,
         {{QStringLiteral("cbagrupar_convenio"), QStringLiteral("Convênio"), true},
          {QStringLiteral("cbagrupar_convenio_cliente"), QStringLiteral("Convênio / Cliente"),
           false}}},
        forms::ordem_numerica_alfabetica()};
    d.contagem = kParcelas;
    return d;
}

// The columns of both layouts around each one's own.
std::vector<ColunaRelatorio> colunas(const std::vector<ColunaRelatorio>& proprias) {
    // The fixed columns take 234 here and 268 after the layout's own. Both layouts bring 226 of
    // their own (42 + 184 for the customer, or 226 for the reference), so both come to 728. A
    // wider column has to take its room from another to keep that total.
    std::vector<ColunaRelatorio> c = {
        {QStringLiteral("Cx"), "R_CAIXA", 24},
        {QStringLiteral("Doc"), "R_DOCUMENTO", 24},
        {QStringLiteral("Número"), "R_NUMERO_DOCUMENTO", 52, Align::Right},
        {QStringLiteral("Parc"), "R_PARCELA", 26, Align::Right},
        {QStringLiteral("Emissão"), "R_EMISSAO", 54},
        {QStringLiteral("Vencto"), "R_VENCIMENTO", 54}};
    c.insert(c.end(), proprias.begin(), proprias.end());
    // Interest per day, days late, current interest and current balance are the columns that
    // kConsulta leaves null and calcula_campos fills.
    const std::vector<ColunaRelatorio> valores = {
        {QStringLiteral("Valor"), "R_VALOR", 64, Align::Right, kDinheiro, true},
        {QStringLiteral("Juros\np/ Dia"), "JUROS_POR_DIA", 44, Align::Right, kDinheiro},
        {QStringLiteral("Dias\nAtraso"), "DIAS_ATRAZO", 38, Align::Right, QStringLiteral("0")},
        {QStringLiteral("Juros\nAtual"), "JUROS_ATUAL", 56, Align::Right, kDinheiro, true},
        {QStringLiteral("Saldo\nAtual"), "SALDO_ATUAL", 66, Align::Right, kDinheiro, true}};
    c.insert(c.end(), valores.begin(), valores.end());
    return c;
}

// A group of the page: code and name in its header, "<name> ==>", the instalments and the sums
// in its footer.
forms::GrupoRelatorio grupo(const QString& nome, const char* codigo, const char* descricao) {
    forms::GrupoRelatorio g;
    g.nome = nome;
    // The group goes by code, not by name, so two agreements with the same name keep separate
    // headers and sums.
    g.campo = QLatin1String(codigo);
    g.cabecalho = {{{}, codigo, 50, Align::Right}, {{}, descricao, 450}};
    // The closure is kept in the group after this call returns, and QLatin1String points at the
    // characters without copying them. The description must therefore outlive the report, as the
    // string literals passed by escolhe_relatorio do.
    g.rotulo = [d = QLatin1String(descricao)](report::Context& c) {
        return c.text(d) + QStringLiteral(" ==>");
    };
    g.contagem = kParcelas;
    return g;
}

// The four CAST(NULL ...) columns give the dataset typed fields for calcula_campos to write to;
// dropping one would leave fieldByName without its field. The outer joins keep a title whose
// agreement or customer has no person record, with the name null.
const char* const kConsulta =
    R"sql(SELECT R.CONVENIO R_CONVENIO, CO.NOME CO_NOME, R.CAIXA R_CAIXA, R.DOCUMENTO R_DOCUMENTO,
       R.CLIENTE R_CLIENTE, CL.NOME CL_NOME, R.NUMERO_DOCUMENTO R_NUMERO_DOCUMENTO, R.SERIE R_SERIE,
       R.PARCELA R_PARCELA, R.NUMERO R_NUMERO, R.EMISSAO R_EMISSAO, R.VENCIMENTO R_VENCIMENTO, R.VALOR R_VALOR,
       R.REFERENCIA R_REFERENCIA, R.OBSERVACAO R_OBSERVACAO, R.SALDO R_SALDO,
       R.ULTIMA_DATA_PAGAMENTO R_ULTIMA_DATA_PAGAMENTO, CL.CLI_NAO_COBRAR_JUROS_MENSAL CLI_NAO_COBRAR_JUROS_MENSAL,
       CAST(NULL AS INTEGER) DIAS_ATRAZO, CAST(NULL AS DOUBLE PRECISION) JUROS_POR_DIA,
       CAST(NULL AS DOUBLE PRECISION) JUROS_ATUAL, CAST(NULL AS DOUBLE PRECISION) SALDO_ATUAL
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA CO ON(CO.CADASTRO = R.CONVENIO)
  LEFT OUTER JOIN CAD_PESSOA CL ON(CL.CADASTRO = R.CLIENTE)
)sql";

// The four computed fields of the row the dataset shows, by the receivables' one rule.
void calcula_campos(db::ClientDataSet& q, const TermosJurosTitulo& t) {
    // The flag passed is true just when the customer's field reads "2"; any other text passes
    // false.
    const CamposJurosTitulo c = calcula_campos_juros_titulo(
        t, q.fieldByName("CLI_NAO_COBRAR_JUROS_MENSAL").asString() == QLatin1String("2"),
        q.fieldByName("R_SALDO").asFloat(), q.fieldByName("R_VENCIMENTO").asDate(),
        q.fieldByName("R_ULTIMA_DATA_PAGAMENTO").asDate());
    // A result without a value leaves the field at the null from the query, so the row does not
    // claim zero days or zero interest. The current balance has no such case and is written for
    // every row.
    if (c.dias_atrazo) {
        q.fieldByName("DIAS_ATRAZO").setValue(*c.dias_atrazo);
    }
    if (c.juros_por_dia) {
        q.fieldByName("JUROS_POR_DIA").setValue(*c.juros_por_dia);
    }
    if (c.juros_atual) {
        q.fieldByName("JUROS_ATUAL").setValue(*c.juros_atual);
    }
    q.fieldByName("SALDO_ATUAL").setValue(c.saldo_atual);
}

// Fills in the steps that JanelaRelatorio leaves to its reports: clearing, validation, the
// condition after the dates, the SQL text and the page layout.
class Tfrmrel_contas_receber_por_convenio_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_por_convenio_detalhado(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_convenio(), pai) {
        cbfiltro_ = findChild<QComboBox*>(QStringLiteral("cbfiltro"));
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbfiltrar"));
        // Needs the base to have laid this box out vertically: a static_cast is not checked at run
        // time.
        auto* lg = static_cast<QVBoxLayout*>(gb->layout());
        auto* linha = new QHBoxLayout;
        taxa_juros_ = bancario::cria_taxa_juros(gb, 70);
        auto* rotulo = new QLabel(QStringLiteral("% de Juros por Dia de Atraso"), gb);
        rotulo->setObjectName(QStringLiteral("lbtaxa_juros_mensal"));
        linha->addWidget(taxa_juros_.cbcalcular);
        linha->addWidget(taxa_juros_.edttaxa);
        linha->addWidget(rotulo);
        // The stretch takes the spare width, which keeps the box, the rate and its label together
        // at the left.
        linha->addStretch();
        lg->addLayout(linha);
        // The query reads its rows as the report walks them: each gets its interest as it comes.
        query1().onCalcFields = [this](db::ClientDataSet& q) { calcula_campos(q, termos_); };
    }

protected:
    void limpa_membro() override {
        // No basis chosen until the date box or the user picks one.
        cbfiltro_->setCurrentIndex(-1);
        bancario::limpa_taxa_juros(taxa_juros_);
    }

    void valida_membro() override {
        // Starting from empty terms means a validation that stops halfway leaves nothing of an
        // earlier run behind.
        termos_ = {};
        termos_.taxa = bancario::valida_taxa_juros(taxa_juros_);
        termos_.calcular = taxa_juros_.cbcalcular->isChecked();
        termos_.carencia = bancario::carencia_juros_empresa();
        // The date is taken once per run, so every row counts its days late from the same day even
        // if the report runs past midnight.
        termos_.hoje = relogio().date();
    }

    void monta_apos_datas(QString& filtro) override {
        // Both branches set the title, since the window can run again with the other box ticked. A
        // title of 100 with 40 still owed is listed as open; one with balance 0, or with a null
        // balance, is not.
        if (marcada(QStringLiteral("cblistar_titulos_abertos"))) {
            titulo_relatorio = QStringLiteral(
                "Relatório das Contas a Receber ( em Aberto ) por Convênio Detalhado");
            filtro += QStringLiteral("  AND R.SALDO > 0");
        } else {
            titulo_relatorio =
                QStringLiteral("Relatório das Contas a Receber ( Todos ) por Convênio Detalhado");
        }
    }

    // Every selected column keeps the title's whole key and the people join on theirs: one row
    // per title without grouping.
    std::string consulta(const std::string& filtro) const override {
        // After a clear the index is -1, which is not 1, so the rows are then ordered by issue
        // date.
        const bool vencimento = cbfiltro_->currentIndex() == kBaseVencimento;
        const QString d = vencimento ? QStringLiteral("R.VENCIMENTO") : QStringLiteral("R.EMISSAO");
        const QString outra =
            vencimento ? QStringLiteral("R.EMISSAO") : QStringLiteral("R.VENCIMENTO");
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        QString cabeca;
        // Neither grouping ticked orders as the agreement's.
        if (marcada(QStringLiteral("cbagrupar_convenio_cliente"))) {
            // The code stands beside the name in both orders, because a group needs its rows
            // together. If agreements 3 and 8 share a name, sorting by name alone could mix their
            // titles and open the same group several times; with the code next, all of 3 come
            // before all of 8.
            cabeca = numerica ? QStringLiteral("R.CONVENIO, CO.NOME, R.CLIENTE, CL.NOME, ") + d
                              : QStringLiteral("CO.NOME, R.CONVENIO, CL.NOME, R.CLIENTE, ") + d;
        } else {
            // By number, the titles of an agreement run by date with the customer after it; by
            // name, they run by customer first and by date within each one.
            cabeca = numerica ? QStringLiteral("R.CONVENIO, CO.NOME, ") + d +
                                    QStringLiteral(", CL.NOME, R.CLIENTE")
                              : QStringLiteral("CO.NOME, R.CONVENIO, CL.NOME, R.CLIENTE, ") + d;
        }
        // With the head, this tail names every column read from the tables, the date not chosen
        // included. Rows that still tie are alike in all they show, so repeated runs print the
        // same sequence.
        const QString ordem = QStringLiteral("\n ORDER BY ") + cabeca +
                              QStringLiteral(
                                  ", R.CAIXA, R.DOCUMENTO, R.NUMERO_DOCUMENTO, R.SERIE, R.PARCELA, "
                                  "R.NUMERO, ") +
                              outra +
                              QStringLiteral(
                                  ", R.VALOR, R.REFERENCIA, R.OBSERVACAO, R.SALDO, "
                                  "R.ULTIMA_DATA_PAGAMENTO, CL.CLI_NAO_COBRAR_JUROS_MENSAL");
        return kConsulta + filtro + ordem.toStdString();
    }

    // qr_convenio, or qr_convenio_cliente with the customers inside each agreement.
    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const bool por_convenio = marcada(QStringLiteral("cbagrupar_convenio"));
        // When the customer has a group of its own, its code and name move to the group header and
        // the reference takes their place in the row.
        const std::vector<ColunaRelatorio> c =
            por_convenio ? colunas({{QStringLiteral("Cliente"), "R_CLIENTE", 42, Align::Right},
                                    {QStringLiteral("Nome do Cliente"), "CL_NOME", 184}})
                         : colunas({{QStringLiteral("Referência"), "R_REFERENCIA", 226}});
        auto r = forms::pagina_padrao(c, false, papel, kParcelas);
        forms::colunas_duas_linhas(*r);
        forms::codigos_longos_filtro(*r);
        // The agreement is added before the customer; this order makes it the outer group.
        forms::agrupa_pagina(*r, c, grupo(QStringLiteral("convenio"), "R_CONVENIO", "CO_NOME"));
        if (!por_convenio) {
            forms::agrupa_pagina(*r, c, grupo(QStringLiteral("cliente"), "R_CLIENTE", "CL_NOME"));
        }
        return r;
    }

    // Qt's accept() and reject() both end in done(), so the memory is released whichever way the
    // window closes, after the base has finished.
    void done(int resultado) override {
        forms::JanelaRelatorio::done(resultado);
        libera_memoria_processo();
    }

private:
    QComboBox* cbfiltro_ = nullptr;
    bancario::TaxaJurosRelatorio taxa_juros_;
    // Written by valida_membro and read by the calculation handler for each row, so it must not
    // change while a report is reading its rows.
    TermosJurosTitulo termos_;
};

}  // namespace receber_convenio

// The factory builds a new window at each call, so filters and terms are not carried from one
// opening to the next.
void registra_contas_receber_por_convenio_detalhado() {
    using namespace receber_convenio;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_contas_receber_por_convenio_detalhado>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
