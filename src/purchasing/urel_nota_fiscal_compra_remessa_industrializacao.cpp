/*
 * Builds the window and the printed report of purchase invoices of nature 1.901.01, each followed
 * by the sales invoices that cite it. declaracao_relatorio describes filters and columns to the
 * base window, filtra_dados turns the status boxes into a condition kept in situacoes_, and
 * consulta puts that condition among the fixed pieces of SQL. The result has one row per pair of
 * purchase and sales invoice, so the purchase amounts repeat from row to row. ajusta_relatorio
 * answers that repetition with a group on NUMERO and grand totals that count an invoice once.
 */
#include "purchasing/urel_nota_fiscal_compra_remessa_industrializacao.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "purchasing/filtros_relatorio_compra.h"

#include <QDialog>
#include <QVariant>

#include <memory>

namespace zx {
namespace relatorio_remessa {

using report::Align;

// These strings are built during static initialisation, so the registration function below has to
// be called after it, not from another file's static initialiser.
const QString kTela = QStringLiteral("frmrel_nota_fiscal_compra_remessa_industrializacao");
const QString kTitulo =
    QStringLiteral("Relatório das Notas Fiscais de Remessa para Industrialização");

// Items are summed within each sales invoice, so N_QUANTIDADE carries the full received quantity
// on each of its rows: items of 10 and 5 cited by two sales invoices give two rows of 15, not one.
// The outer joins keep a purchase invoice that has no citing sales invoice, with the NV columns
// null. The text ends inside the joins, so the filter appended to it has to bring the WHERE.
const char* const kSelecao =
    R"sql(SELECT N.NUMERO, N.EMISSAO, N.RECEBIMENTO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL,
       N.FORNECEDOR, F.NOME NOME_FORNECEDOR, SUM(I.QUANTIDADE) N_QUANTIDADE, N.TOTAL_NOTA, NV.SERIE NV_SERIE,
       NV.NUMERO NV_NUMERO, NV.EMISSAO NV_EMISSAO, NV.NATUREZA_OPERACAO_01 NV_NATUREZA_OPERACAO_01,
       NV.CLIENTE NV_CLIENTE, CL.NOME CL_NOME, NV.QUANTIDADE NV_QUANTIDADE, NV.TOTAL_NOTA NV_TOTAL_NOTA
  FROM MOV_NOTA_FISCAL_COMPRA N
  LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = N.FORNECEDOR)
  LEFT OUTER JOIN MOV_IT_NOTA_FISCAL_COMPRA I ON (I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO)
  LEFT OUTER JOIN MOV_IT_NOTA_VENDA_REFERENCIADA IR ON (IR.EMPRESA = N.EMPRESA
                  AND IR.IDENTIFICACAO_ARQUIVO_XML = N.IDENTIFICACAO_ARQUIVO_XML)
  LEFT OUTER JOIN MOV_NOTA_FISCAL_VENDA NV ON (NV.EMPRESA = IR.EMPRESA AND NV.SERIE = IR.SERIE
                  AND NV.NUMERO = IR.NUMERO)
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = NV.CLIENTE))sql";

// Starts with AND because it follows the filter. With no WHERE before it, it would merely extend
// the last join's ON condition and stop restricting the purchase invoices.
const char* const kNatureza = "   AND N.NATUREZA_OPERACAO = '1.901.01'";

const char* const kAgrupa =
    R"sql( GROUP BY N.NUMERO, N.EMISSAO, N.RECEBIMENTO, N.NUMERO_NOTA_FISCAL, N.SERIE_NOTA_FISCAL,
          N.FORNECEDOR, F.NOME, N.TOTAL_NOTA, NV.SERIE, NV.NUMERO, NV.EMISSAO, NV.NATUREZA_OPERACAO_01,
          NV.CLIENTE, CL.NOME, NV.QUANTIDADE, NV.TOTAL_NOTA)sql";

// The sales invoices of one purchase invoice come in their own order.
const char* const kOrdemNumerica = " ORDER BY N.NUMERO, NV.SERIE, NV.NUMERO";
// N.NUMERO comes before the sales invoice columns so that the rows of one purchase invoice stay
// adjacent, which the group on NUMERO needs. Suppliers with equal names may alternate, but an
// invoice is not split.
const char* const kOrdemAlfabetica = " ORDER BY F.NOME, N.NUMERO, NV.SERIE, NV.NUMERO";

// The purchase invoice's line, over the sales invoices' captions and as its group's line.
const std::vector<relatorios_compra::ColunaNota> kColunasNota = {
    {"Número", "NUMERO", 50, true},
    {"Emissão", "EMISSAO", 58},
    {"Recto", "RECEBIMENTO", 58},
    {"Nº Nota", "NUMERO_NOTA_FISCAL", 55, true},
    {"Série", "SERIE_NOTA_FISCAL", 35},
    {"Fornec.", "FORNECEDOR", 45, true},
    {"Razão Social / Nome do Fornecedor", "NOME_FORNECEDOR", 204},
    {"Qtde", "N_QUANTIDADE", 70, true, ",0.000"},
    {"Total", "TOTAL_NOTA", 80, true, ",0.00"},
};

forms::DeclaracaoRelatorio declaracao_relatorio() {
    using namespace relatorios_compra;
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.alias = QStringLiteral("N");
    d.datas = {filtro_emissao(), filtro_recebimento()};
    d.codigos = {filtro_fornecedor()};
    // The grouping box is declared without choices. The status and order boxes are read later by
    // id (cbnotas_lancadas, cbnotas_pendentes, cbordem_numerica), so those ids must stay in step
    // with the calls to marcada.
    d.opcoes = {listar_situacoes(false),
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                ordem(true)};
    const QString q = QStringLiteral(",0.000");
    d.colunas = {{QStringLiteral("Série"), "NV_SERIE", 35},
                 {QStringLiteral("Número"), "NV_NUMERO", 55, Align::Right},
                 {QStringLiteral("Emissão"), "NV_EMISSAO", 60},
                 {QStringLiteral("CFOP"), "NV_NATUREZA_OPERACAO_01", 55},
                 {QStringLiteral("Cliente"), "NV_CLIENTE", 50, Align::Right},
                 {QStringLiteral("Razão Social / Nome do Cliente"), "CL_NOME", 250},
                 {QStringLiteral("Qtde"), "NV_QUANTIDADE", 70, Align::Right, q},
                 {QStringLiteral("Total"), "NV_TOTAL_NOTA", 80, Align::Right, q}};
    d.contagem = QStringLiteral("Notas Fiscais");
    return d;
}

// The status boxes' condition and the marks line; both or neither list both statuses.
std::pair<std::string, QString> situacoes_remessa(bool lancadas, bool pendentes) {
    if (lancadas == pendentes) {
        return {{}, QStringLiteral("   ( X ) Lançadas                  ( X ) Pendentes")};
    }
    if (lancadas) {
        // The condition opens with its own blanks and AND because consulta appends it straight
        // after kNatureza; the empty string of the case above leaves the query without a status
        // test.
        return {"  AND N.STATUS = 'Lançada'",
                QStringLiteral("   ( X ) Lançadas                  (   ) Pendentes")};
    }
    return {"  AND N.STATUS = 'Pendente'",
            QStringLiteral("   (   ) Lançadas                  ( X ) Pendentes")};
}

class Tfrmrel_nota_fiscal_compra_remessa_industrializacao : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_nota_fiscal_compra_remessa_industrializacao(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_relatorio(), pai) {}

protected:
    // Adds the status choice to the filter before handing over to the base. situacoes_ has to be
    // set by then, since consulta is const and merely reads it; otherwise the query would use the
    // statuses of the previous run.
    void filtra_dados() override {
        const auto [condicao, marcas] =
            situacoes_remessa(marcada(QStringLiteral("cbnotas_lancadas")),
                              marcada(QStringLiteral("cbnotas_pendentes")));
        situacoes_ = condicao;
        // The three filter texts grow in parallel, one line each, ended by a carriage return. The
        // complement gets a blank line of its own so that label, complement and value stay level.
        const QChar fim(13);
        rotulos_filtro_relatorio += QStringLiteral("Notas Fiscais ==>") + fim;
        complemento_filtro_relatorio += QStringLiteral(" ") + fim;
        valores_filtro_relatorio += marcas + fim;
        forms::JanelaRelatorio::filtra_dados();
    }

    // The order of the pieces is fixed by SQL: joins, WHERE from the filter, the two AND
    // conditions, GROUP BY, ORDER BY. Any order box state other than numeric falls to the
    // alphabetical order.
    std::string consulta(const std::string& filtro) const override {
        return std::string(kSelecao) + filtro + kNatureza + situacoes_ + kAgrupa +
               (marcada(QStringLiteral("cbordem_numerica")) ? kOrdemNumerica : kOrdemAlfabetica);
    }

    void ajusta_relatorio(report::Report& r) override;

private:
    std::string situacoes_;
};

void Tfrmrel_nota_fiscal_compra_remessa_industrializacao::ajusta_relatorio(report::Report& r) {
    using namespace report;
    const Font cabecalho{QStringLiteral("Arial"), 8.25, true};

    // The purchase invoice is printed as a line of its own from kColunasNota. The grand totals
    // take their x positions from the same table, so a changed width there moves both together.
    relatorios_compra::linha_nota(r, QStringLiteral("NUMERO"), kColunasNota);
    const double xQuantidade = relatorios_compra::posicao(kColunasNota, "N_QUANTIDADE");
    const double xTotal = relatorios_compra::posicao(kColunasNota, "TOTAL_NOTA");

    // A purchase invoice cited by no sales invoice keeps one empty line, without amounts.
    r.band(QStringLiteral("detalhe")).beforePrint = [](Band& b, Context& c) {
        // Without a sales invoice NV_NUMERO is null and converts to 0, so both amounts are hidden.
        // Visibility is assigned in either case because the elements keep their state from one row
        // to the next.
        const bool venda = c.value(QStringLiteral("NV_NUMERO")).toLongLong() > 0;
        b.element(QStringLiteral("qrdnv_quantidade")).visible = venda;
        b.element(QStringLiteral("qrdnv_total_nota")).visible = venda;
    };

    // Each purchase invoice enters the grand totals once, however many sales invoices cite it.
    Total& quantidade = r.addTotal(QStringLiteral("geral_quantidade"), {});
    // A plain sum would add the repeated value of each row: an invoice of 100.00 cited by three
    // sales invoices would count as 300.00. Keying on NUMERO lets it enter as 100.00.
    quantidade.expression =
        relatorios_compra::uma_vez_por({QStringLiteral("NUMERO")}, QStringLiteral("N_QUANTIDADE"));
    Total& total = r.addTotal(QStringLiteral("geral_total"), {});
    total.expression =
        relatorios_compra::uma_vez_por({QStringLiteral("NUMERO")}, QStringLiteral("TOTAL_NOTA"));
    Band& resumo = r.band(QStringLiteral("resumo"));
    Element& rotulo = resumo.element(QStringLiteral("qrltotal_geral"));
    rotulo.visible = true;
    // The label starts 200 before the quantity and is 195 wide, so it ends 5 short of it. No
    // column of the declaration asks for a sum, so the totals are added here by hand.
    rotulo.rect = {xQuantidade - 200, 4, 195, 13};
    resumo.add(Element::totalField(QStringLiteral("qrtgeral_quantidade"), {xQuantidade, 4, 66, 13},
                                   QStringLiteral("geral_quantidade"), QStringLiteral(",0.000"),
                                   cabecalho));
    resumo.add(Element::totalField(QStringLiteral("qrtgeral_total"), {xTotal, 4, 76, 13},
                                   QStringLiteral("geral_total"), QStringLiteral(",0.00"),
                                   cabecalho));
}

}  // namespace relatorio_remessa

void registra_tela_relatorio_remessa_industrializacao() {
    // The factory makes a new window per call and passes ownership to the caller; pai is the Qt
    // parent.
    registerScreen(
        relatorio_remessa::kTela, relatorio_remessa::kTitulo,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<
                relatorio_remessa::Tfrmrel_nota_fiscal_compra_remessa_industrializacao>(pai);
        });
}

}  // namespace zx
