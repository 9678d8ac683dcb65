// Every title behind the daily sales summary, kind by kind: the cash sales, down payments and
// credit sales of coupons and invoices by issue date, and the credit received by payment date.

#include "reports/sales/telas_relatorios_vendas.h"
#include "reports/sales/vendas_faturadas.h"

#include "app/registro_telas.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/formato.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zx::relatorios_vendas {
namespace venda_diaria_detalhado {

using report::Align;
using TipoCampo = db::ColumnInfo::Type;

// Builds a report window whose rows come from up to four SQL queries run one after the other into
// a single temporary table. Each ticked listing in kListagens picks a base statement, gets extra
// conditions and an ordering appended, and has its rows copied by position behind a TIPO column.
// That column later splits the printout into groups, while totais_ carries one sum per listing
// from filtra_dados to the summary lines drawn by ajusta_relatorio. The positions in kListagens,
// the enum, kResumo and totais_ must therefore agree, as must the column order of the statements
// and kCampos.
const QString kTela = QStringLiteral("frmrel_venda_diaria_detalhado");
const QString kTitulo = QStringLiteral("Relatório das Vendas Diárias Detalhado");

// Columns in the order of tbtemp after TIPO; every statement reads them in this order.
const char* const kVendas = R"sql(SELECT R.CAIXA, R.DOCUMENTO, R.CLIENTE, CL.NOME, R.NUMERO_DOCUMENTO, R.SERIE, R.PARCELA,
       R.EMISSAO, R.REFERENCIA, R.VALOR
  FROM MOV_CONTAS_RECEBER R
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE)
 WHERE R.EMPRESA = :EMPRESA
   AND R.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql";

// A settlement is credit received only while its title row says so: without one it is not
// listed. The outer join keeps the settlements of the period first, read by their date.
const char* const kRecebimentos = R"sql(SELECT I.CAIXA, I.DOCUMENTO, I.CLIENTE, CL.NOME, R.NUMERO_DOCUMENTO, I.SERIE, I.PARCELA,
       I.DATA_PAGAMENTO, R.REFERENCIA, I.VALOR_PAGO
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO AND
       R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = I.CLIENTE)
 WHERE I.EMPRESA = :EMPRESA
   AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
)sql";

// The listings in the order they print: the box that adds one, its group and its titles.
struct Listagem {
    // Has to equal the name of a check box declared in declaracao_detalhado, because filtra_dados
    // looks the box up by this text.
    const char* opcao;
    // Stored in TIPO on each row of the listing, so it is both the group key and the printed
    // heading. It is read as Latin-1 and must stay plain ASCII, and it has to fit the 30
    // characters of TIPO; the longest one here takes 25.
    const char* tipo;
    PagamentoTitulo pagamento;
    bool recebimento;  // settlements of those titles, of any document
};
const Listagem kListagens[] = {
    {"cblistar_venda_a_vista", "VENDAS A VISTA", PagamentoTitulo::AVista, false},
    {"cblistar_venda_entrada", "VENDAS COM ENTRADA", PagamentoTitulo::Entrada, false},
    {"cblistar_venda_crediario", "VENDAS A PRAZO", PagamentoTitulo::Crediario, false},
    {"cblistar_pagamento_crediario", "RECEBIMENTOS NO CREDIARIO", PagamentoTitulo::Crediario, true},
};
// Positions in kListagens, used by kResumo to pick sums out of totais_. Reordering or inserting a
// listing without the same change here would put sums under the wrong caption.
enum { kAVista, kEntrada, kAPrazo, kRecebido };

// One field of tbtemp, matched to a statement column by position and not by name: the customer's
// name arrives as CL.NOME and lands in NOME_CLIENTE.
struct Campo {
    const char* nome;
    TipoCampo tipo;
    int tamanho;
};
// VALOR has to stay last, since filtra_dados treats the last entry as the amount to round and sum
// and copies the ones before it unchanged.
const Campo kCampos[] = {
    {"CAIXA", TipoCampo::String, 3},
    {"DOCUMENTO", TipoCampo::String, 2},
    {"CLIENTE", TipoCampo::Integer, 0},
    {"NOME_CLIENTE", TipoCampo::String, 80},
    {"NUMERO", TipoCampo::Integer, 0},
    // Text as the titles keep it (a coupon's title carries the coupon year).
    {"SERIE", TipoCampo::String, 10},
    {"PARCELA", TipoCampo::Integer, 0},
    {"DATA", TipoCampo::Date, 0},
    {"REFERENCIA", TipoCampo::String, 50},
    {"VALOR", TipoCampo::Float, 0},
};

// The option names given here are the ones filtra_dados asks for through marcada, so a renamed box
// must be renamed there or in kListagens too.
forms::DeclaracaoRelatorio declaracao_detalhado() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    d.alias = QStringLiteral("R");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data");
    // The statements of this report carry their own date condition, so settlements are still
    // selected by I.DATA_PAGAMENTO although the filter names the issue date.
    data.coluna = QStringLiteral("R.EMISSAO");
    d.datas = {data};
    forms::FiltroCodigo cliente = filtro_cliente(QStringLiteral("R.CLIENTE"));
    cliente.papel_ao_filtrar = false;  // "Filtrar" asks only that the person exists
    d.codigos = {cliente};
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_venda_a_vista"), QStringLiteral("Vendas a Vista"), true},
                  {QStringLiteral("cblistar_venda_entrada"), QStringLiteral("Vendas com Entrada"), true},
                  {QStringLiteral("cblistar_venda_crediario"), QStringLiteral("Vendas no Crediário"), true},
                  {QStringLiteral("cblistar_pagamento_crediario"), QStringLiteral("Pagamentos no Crediário"), true}}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Data e Código do Cliente"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Data e Nome do Cliente"), true}}}};
    // Printed columns refer to tbtemp fields by name, so their order is free of the statements'
    // order. VALOR closes the list: ajusta_relatorio adds up the widths before it to find where
    // amounts start, here 628, with 88 for the amount itself.
    d.colunas = {{QStringLiteral("Cx"), "CAIXA", 28},
                 {QStringLiteral("Doc"), "DOCUMENTO", 28},
                 {QStringLiteral("Número"), "NUMERO", 56, Align::Right},
                 {QStringLiteral("Parc"), "PARCELA", 30, Align::Right},
                 {QStringLiteral("Data"), "DATA", 60},
                 {QStringLiteral("Cliente"), "CLIENTE", 46, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 190},
                 {QStringLiteral("Referência"), "REFERENCIA", 190},
                 {QStringLiteral("Valor"), "VALOR", 88, Align::Right, QStringLiteral(",0.00")}};
    d.contagem = QStringLiteral("Parcelas");
    return d;
}

// The summary's five lines: caption and which running totals it adds.
struct LinhaResumo {
    const char* rotulo;
    std::vector<int> tipos;
};
// The third line repeats the first two added together: with 100 in cash sales and 50 in down
// payments the lines show 100, 50 and 150. The five lines therefore must not be added up into a
// grand total.
const LinhaResumo kResumo[] = {
    {"TOTAL DAS VENDAS À VISTA ==>", {kAVista}},
    {"TOTAL DAS VENDAS COM ENTRADA ==>", {kEntrada}},
    {"TOTAL DAS VENDA À VISTA + ENTRADA ==>", {kAVista, kEntrada}},
    {"TOTAL DAS VENDAS À PRAZO ==>", {kAPrazo}},
    {"TOTAL DOS RECEBIMENTOS NO CREDIÁRIO ==>", {kRecebido}},
};

class Tfrmrel_venda_diaria_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_venda_diaria_detalhado(QWidget* pai) : forms::JanelaRelatorio(declaracao_detalhado(), pai) {}

protected:
    // TIPO goes first, which is why filtra_dados writes statement column c into table field c + 1.
    void define_tbtemp(db::ClientDataSet& t) override {
        t.addFieldDef({"TIPO", TipoCampo::String, 30});
        for (const Campo& c : kCampos) {
            t.addFieldDef({c.nome, c.tipo, c.tamanho});
        }
    }

    // The date range always applies: its box stays ticked and locked.
    void limpa_membro() override {
        auto* cb = findChild<QCheckBox*>(QStringLiteral("cbfiltrar_data"));
        cb->setChecked(true);
        cb->setEnabled(false);
        for (const char* nome : {"edtdata_inicial", "edtdata_final"}) {
            findChild<QLineEdit*>(QLatin1String(nome))->setVisible(true);
        }
        findChild<QLineEdit*>(QStringLiteral("edtdata_inicial"))->setFocus();
    }

    // Runs one query per ticked box and appends its rows before starting the next, so the rows of
    // a kind stay together as the group on TIPO needs. An unticked listing adds no rows and leaves
    // its sum at zero.
    void filtra_dados() override {
        // Without this reset, filtering again would add the new sums to those of the previous run.
        totais_ = {};
        db::ClientDataSet& t = tbtemp();
        std::vector<db::Field*> campos;
        for (int i = 0; i < t.fieldCount(); ++i) {
            campos.push_back(&t.field(i));
        }
        const bool por_nome = marcada(QStringLiteral("cbordem_alfabetica"));
        const bool cliente = parametros().count("CLIENTE") > 0;
        for (std::size_t k = 0; k < std::size(kListagens); ++k) {
            const Listagem& l = kListagens[k];
            if (!marcada(QLatin1String(l.opcao))) {
                continue;
            }
            // The settlements' customer is their title's.
            const std::string a = l.recebimento ? "I" : "R";
            const std::string data = l.recebimento ? "I.DATA_PAGAMENTO" : "R.EMISSAO";
            CondicaoSql consulta{l.recebimento ? kRecebimentos : kVendas, {}};
            if (!l.recebimento) {
                consulta += titulos_cupons_notas("R");
            }
            // The kind of payment is tested on the title in both cases. For settlements this
            // condition on the joined row is what drops those without a title, since their R
            // columns are null.
            consulta += titulos_pagamento("R", l.pagamento);
            if (cliente) {
                consulta.texto += "  AND R.CLIENTE = :CLIENTE";
            }
            // The date leads in both orderings. For settlements by customer code this gives ORDER
            // BY I.DATA_PAGAMENTO, I.CLIENTE, I.CAIXA, I.DOCUMENTO, R.NUMERO_DOCUMENTO, I.SERIE,
            // I.PARCELA. It has to be appended last, after every AND condition.
            consulta.texto += " ORDER BY " + data + (por_nome ? ", CL.NOME, " : ", " + a + ".CLIENTE, ") + a +
                              ".CAIXA, " + a + ".DOCUMENTO, R.NUMERO_DOCUMENTO, " + a + ".SERIE, " + a + ".PARCELA";
            auto st = prepara(consulta.texto);
            vincula(*st, consulta);
            st->execute();
            const db::Value tipo(QString::fromLatin1(l.tipo));
            const int valor = static_cast<int>(std::size(kCampos)) - 1;
            while (st->next()) {
                t.append();
                campos[0]->setValue(tipo);
                // With ten entries in kCampos, valor is 9: columns 0 to 8 go to fields 1 to 9, and
                // the amount goes to field 10 below.
                for (int c = 0; c < valor; ++c) {
                    campos[static_cast<std::size_t>(c) + 1]->setValue(st->field(c));
                }
                // The rounded amount goes both into the row and into the sum, so the summary adds
                // the same figures that the lines print.
                const double v = arredonda(st->field(valor).asDouble());
                campos.back()->setValue(v);
                t.post();
                totais_[k] += v;
            }
        }
        t.first();
    }

    // A group per kind with its lines counted and summed; the summary's five totals after the count.
    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const Font detalhe{QStringLiteral("Arial"), 8.25};
        double x_valor = 0;
        double largura_valor = 0;
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.campo == "VALOR") {
                largura_valor = c.largura;
                break;
            }
            x_valor += c.largura;
        }

        // A new group starts when TIPO changes; this relies on the order in which filtra_dados
        // appended the rows.
        Group& g = r.addGroup(QStringLiteral("tipo"), QStringLiteral("TIPO"));
        r.addTotal(QStringLiteral("parcelas_tipo"), {}, &g).function = TotalFunction::Count;
        r.addTotal(QStringLiteral("valor_tipo"), QStringLiteral("VALOR"), &g);
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_tipo"), 16, &g);
        cab.add(Element::dataField(QStringLiteral("qrdtipo"), {0, 2, 400, 13}, QStringLiteral("TIPO"), negrito));
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_tipo"), 20, &g);
        rod.add(Element::line(QStringLiteral("qrlinha_tipo"), {x_valor, 1}, {w, 1}));
        rod.add(Element::label(QStringLiteral("qrldescricao_tipo"), {0, 4, 300, 13}, {}, negrito));
        // Ends 4 short of the amount column: it starts at 300 and is 324 wide when x_valor is 628.
        rod.add(Element::label(QStringLiteral("qrlparcelas_tipo"), {300, 4, x_valor - 304, 13}, {}, negrito,
                               Align::Right));
        rod.add(Element::totalField(QStringLiteral("qrtvalor_tipo"), {x_valor, 4, largura_valor - 4, 13},
                                    QStringLiteral("valor_tipo"), QStringLiteral(",0.00"), negrito));
        // The caption and the count differ from group to group, so the two labels are created
        // empty and filled just before each footer prints, giving for example "VENDAS A VISTA ==>"
        // and "12 Parcelas".
        rod.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrldescricao_tipo")).text = c.text(QStringLiteral("TIPO")) + QStringLiteral(" ==>");
            b.element(QStringLiteral("qrlparcelas_tipo")).text =
                QStringLiteral("%1 Parcelas").arg(static_cast<qlonglong>(c.total(QStringLiteral("parcelas_tipo"))));
        };

        Band& resumo = r.band(QStringLiteral("resumo"));
        const double altura = 14;
        double y = 20;
        const double largura_rotulo = 300;
        // All five lines are printed whatever boxes were ticked; a listing left out contributes
        // zero. Lines start at 20, leaving the top of the band to the count, and step by 14, so
        // the last sits at 76 and the band ends up 94 high.
        for (std::size_t i = 0; i < std::size(kResumo); ++i) {
            double soma = 0;
            for (int tipo : kResumo[i].tipos) {
                soma += totais_[static_cast<std::size_t>(tipo)];
            }
            resumo.add(Element::label(QStringLiteral("qrlresumo%1").arg(i), {x_valor - largura_rotulo - 4, y, largura_rotulo, 13},
                                      QString::fromUtf8(kResumo[i].rotulo), negrito, Align::Right));
            resumo.add(Element::label(QStringLiteral("qrtresumo%1").arg(i), {x_valor, y, largura_valor - 4, 13},
                                      ui::formataNumero(soma, QStringLiteral(",0.00")), detalhe, Align::Right));
            y += altura;
        }
        resumo.height = y + 4;
    }

private:
    // One sum per entry of kListagens, in the same order; the size follows that table.
    std::array<double, std::size(kListagens)> totais_{};
};

}  // namespace venda_diaria_detalhado

void registra_venda_diaria_detalhado() {
    using namespace venda_diaria_detalhado;
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_venda_diaria_detalhado>(pai);
    });
}

}  // namespace zx::relatorios_vendas
