/*
 * Prints the summarized list of CT-e, either as a plain list or grouped by recipient with a count
 * and sums. A declaration gives the shared report window its filters, options and columns, and the
 * overrides add the status filter, choose the ORDER BY and rework the page. The grouping box is
 * read through `agrupado` for both the order and the layout, and the two must agree: the group
 * bands need the rows of one recipient to come together.
 */
#include "transport/urel_conhecimento_transporte_resumido.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "transport/relatorio_resumido.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace zx::transporte {
namespace rel_cte_resumido {

using report::Align;

const QString kTelaRelCte = QStringLiteral("frmrel_conhecimento_transporte_resumido");
const QString kTituloRelCte = QStringLiteral("Relatório dos Conhecimentos de Transporte Resumido");
const QString kContagemRelCte = QStringLiteral("Conhecimentos");
const QString kValorRelCte = QStringLiteral(",0.00");

// The issue is a date (the time goes in HORA): printed as one.
const char* const kConsultaRelCte =
    R"sql( SELECT C.SERIE C_SERIE, C.NUMERO C_NUMERO, CAST(C.EMISSAO AS DATE) C_EMISSAO, C.DESTINATARIO C_DESTINATARIO,
        C.NOME_DESTINATARIO C_NOME_DESTINATARIO, C.ALIQUOTA_ICMS C_ALIQUOTA_ICMS, C.BASE_ICMS
        C_BASE_ICMS, C.VALOR_ICMS C_VALOR_ICMS, C.TOTAL C_TOTAL, C.STATUS C_STATUS, C.PLACA
        C_PLACA, C.FORMA_PAGAMENTO C_FORMA_PAGAMENTO, C.FRETE_VALOR C_FRETE_VALOR
   FROM MOV_CONHECIMENTO_TRANSPORTE C
   LEFT OUTER JOIN CAD_NATUREZA_OPERACAO NA ON(NA.EMPRESA  = C.EMPRESA
                                           AND NA.CADASTRO = C.NATUREZA_OPERACAO) )sql";

// One row per status box: its name, its caption, the SQL condition and a short text. The same list
// builds the boxes and the filter, so a new status needs only a row here. The conditions use the
// alias C of `kConsultaRelCte`, and some accept two stored values for one box, such as 'Pendente'
// and 'CTE Pendente'.
const std::vector<StatusListado> kStatusRelCte = {
    {"cblistar_pendentes", "Conhecimentos Pendentes",
     "(C.STATUS = 'Pendente') OR (C.STATUS = 'CTE Pendente')", "Pendente"},
    {"cblistar_faturados", "Conhecimentos Faturados",
     "(C.STATUS = 'Faturada') OR (C.STATUS = 'CTE Autorizada')", "Faturado", true},
    {"cblistar_cancelados", "Conhecimentos Cancelados",
     "(C.STATUS = 'Cancelada') OR (C.STATUS = 'CTE Cancelada')", "Cancelado"},
    {"cblistar_gerados", "Conhecimentos Gerados", "(C.STATUS = 'CTE Gerada')", "Gerado"},
    {"cblistar_enviados", "Conhecimentos Enviados", "(C.STATUS = 'CTE Enviada')", "Enviado"},
    {"cblistar_inutilizados", "Conhecimentos Inutilizados", "(C.STATUS = 'CTE Inutilizada')",
     "Inutilizado"},
};

// "Valor Frete" is the CT-e's service value: FRETE_VALOR is an older field the issuance window
// no longer fills.
std::vector<forms::ColunaRelatorio> colunas_simples() {
    // The fields named here are the C_ aliases of `kConsultaRelCte`, not the table's own columns,
    // so renaming an alias there means changing it here and in the grouped layout.
    return {{QStringLiteral("Número"), "C_NUMERO", 50, Align::Right},
            {QStringLiteral("Emissão"), "C_EMISSAO", 62},
            {QStringLiteral("Dest."), "C_DESTINATARIO", 40, Align::Right},
            {QStringLiteral("Razão Social / Nome do Destinatário"), "C_NOME_DESTINATARIO", 215},
            {QStringLiteral("Placa"), "C_PLACA", 55},
            {QStringLiteral("Valor ICMS"), "C_VALOR_ICMS", 70, Align::Right, kValorRelCte, true},
            {QStringLiteral("Valor Frete"), "C_TOTAL", 75, Align::Right, kValorRelCte, true},
            {QStringLiteral("Status"), "C_STATUS", 95},
            {QStringLiteral("Tipo"), "C_FORMA_PAGAMENTO", 55}};
}

// Where the grouped layout's sums start: its footer writes the recipient's name before them.
constexpr double kSomasAgrupadas = 330;

// The plate column takes whatever is left before the sums: 40 + 60 + 70 are used by the first
// three, and 330 - 170 = 160 makes "Valor ICMS" start exactly at `kSomasAgrupadas`. Changing one
// of the first three widths means changing the 170 as well, or the footer's sums no longer stand
// under their columns.
std::vector<forms::ColunaRelatorio> colunas_agrupadas() {
    return {{QStringLiteral("Série"), "C_SERIE", 40, Align::Right},
            {QStringLiteral("Número"), "C_NUMERO", 60, Align::Right},
            {QStringLiteral("Emissão"), "C_EMISSAO", 70},
            {QStringLiteral("Placa"), "C_PLACA", kSomasAgrupadas - 170},
            {QStringLiteral("Valor ICMS"), "C_VALOR_ICMS", 90, Align::Right, kValorRelCte, true},
            {QStringLiteral("Valor Frete"), "C_TOTAL", 90, Align::Right, kValorRelCte, true},
            {QStringLiteral("Status"), "C_STATUS", 120},
            {QStringLiteral("Tipo"), "C_FORMA_PAGAMENTO", 80}};
}

forms::DeclaracaoRelatorio declaracao_rel_cte() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaRelCte;
    d.titulo = kTituloRelCte;
    d.titulo_relatorio = kTituloRelCte;
    d.caminho = forms::Caminho::C;
    d.alias = QStringLiteral("C");
    d.datas = {filtro_emissao(QStringLiteral("C.EMISSAO"))};

    forms::FiltroCodigo destinatario;
    destinatario.chave = QStringLiteral("destinatario");
    destinatario.legenda = destinatario.assunto = QStringLiteral("Destinatário");
    destinatario.rotulo = QStringLiteral("Detinatário");
    destinatario.tabela = "CAD_PESSOA";
    destinatario.campo_nome = "NOME";
    // People are looked up without the company, whereas the operation nature below leaves this
    // setting alone; its table is joined by EMPRESA and CADASTRO in the query.
    destinatario.por_empresa = false;
    // Folds three role flags into one value: '2' when at least one of them is '2', otherwise '1'.
    // A person who is only a supplier gives '2'; one with no role gives '1', the case
    // `texto_papel` words.
    destinatario.coluna_papel =
        "IIF(TIPO_CLIENTE = '2' OR TIPO_FORNECEDOR = '2' OR TIPO_CONVENIO = '2', '2', '1')";
    destinatario.texto_papel =
        QStringLiteral(" Não está configurado como Cliente, Fornecedor ou Convênio. Verifique...");
    destinatario.papel_ao_filtrar = false;  // "Filtrar" asks only that the person exists
    destinatario.tela_cadastro = QStringLiteral("frmcad_pessoa");
    destinatario.tela_consulta = QStringLiteral("frmcons_pessoa");
    destinatario.coluna = QStringLiteral("C.DESTINATARIO");

    forms::FiltroCodigo natureza;
    natureza.chave = QStringLiteral("natureza_operacao");
    natureza.legenda = natureza.assunto = QStringLiteral("Natureza de Operação");
    natureza.rotulo = QStringLiteral("Natureza Operação");
    natureza.tabela = "CAD_NATUREZA_OPERACAO";
    natureza.tela_cadastro = QStringLiteral("frmcad_natureza_operacao");
    natureza.tela_consulta = QStringLiteral("frmcons_natureza_operacao");
    natureza.coluna = QStringLiteral("C.NATUREZA_OPERACAO");
    natureza.mascara = QStringLiteral("0.000.00");
    d.codigos = {destinatario, natureza};

    // The box names are the keys that `marcada` looks up: `agrupado` asks for
    // "cbagrupar_destinatario" by its text, so a name changed here must be changed there too.
    d.opcoes = {grupo_status(kStatusRelCte),
                {QStringLiteral("gbagrupar"),
                 QStringLiteral(" Agrupar por "),
                 true,
                 {{QStringLiteral("cbagrupar_destinatario"), QStringLiteral("Destinatário"), false},
                  {QStringLiteral("cbagrupar_nenhum"), QStringLiteral("Nenhum"), true}}},
                grupo_ordem()};
    // The plain layout is what gets declared; when grouping is chosen, `agrupa_destinatario`
    // replaces these columns on the finished page.
    d.colunas = colunas_simples();
    d.contagem = kContagemRelCte;
    return d;
}

class Tfrmrel_conhecimento_transporte_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_conhecimento_transporte_resumido(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_rel_cte(), pai) {}

protected:
    std::string consulta(const std::string& filtro) const override {
        // Three orders for four combinations. Numeric order without grouping sorts by series and
        // number alone; with grouping, the recipient's code leads so that each group stays
        // together, and series and number sort within it. Otherwise the name leads, grouped or
        // not, and the code keeps recipients of the same name apart.
        const bool numerica = marcada(QStringLiteral("cbordem_numerica"));
        const char* ordem =
            !agrupado() && numerica ? " ORDER BY C.SERIE, C.NUMERO "
            : agrupado() && numerica
                ? " ORDER BY C.DESTINATARIO, C.NOME_DESTINATARIO, C.SERIE, C.NUMERO "
                : " ORDER BY C.NOME_DESTINATARIO, C.DESTINATARIO, C.SERIE, C.NUMERO ";
        // The constant ends after its joins, so the filter has to bring its own WHERE, and the
        // ORDER BY must come last.
        return kConsultaRelCte + filtro + ordem;
    }

    void filtra_dados() override {
        // Appended before the base method runs, so that the status choice is already in
        // `filtro_relatorio` when the base does its part.
        filtro_relatorio += filtro_status(
            kStatusRelCte, [this](const QString& caixa) { return marcada(caixa); },
            QStringLiteral("Conhecimentos Status"));
        forms::JanelaRelatorio::filtra_dados();
    }

    void ajusta_relatorio(report::Report& r) override {
        if (agrupado()) {
            agrupa_destinatario(r);
        } else {
            // Only the plain layout changes the side margins; the grouped one keeps those the page
            // came with.
            r.page.marginLeftMm = r.page.marginRightMm = 7;
        }
        // Comes last, after either layout has settled the margins and the columns.
        alarga_faixa_filtros(r);
    }

private:
    bool agrupado() const { return marcada(QStringLiteral("cbagrupar_destinatario")); }

    // The grouped layout: its own columns on the family's page, and per recipient a header and
    // a footer with its count and sums.
    static void agrupa_destinatario(report::Report& r) {
        using namespace report;
        // A second page is built from the grouped columns only to take its elements. The three
        // bands named below get them, while the other bands of `r` stay as they are; the band
        // names must exist on both pages.
        const auto pagina =
            forms::pagina_padrao(colunas_agrupadas(), false, papel_relatorio_tipo, kContagemRelCte);
        for (const char* banda : {"colunas", "detalhe", "resumo"}) {
            r.band(QString::fromLatin1(banda)).elements =
                pagina->band(QString::fromLatin1(banda)).elements;
        }
        // Measured on the page's current margins; the header line spans this full width.
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        // The group breaks on the recipient's code, not the name. Passing `&g` to the bands and
        // totals below is what ties them to this group and not to the whole report.
        Group& g = r.addGroup(QStringLiteral("destinatario"), QStringLiteral("C_DESTINATARIO"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_destinatario"), 18, &g);
        cab.add(Element::line(QStringLiteral("qrlinha_grupo"), {0, 1}, {w, 1}));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_destinatario"), {0, 4, 51, 13},
                                   QStringLiteral("C_DESTINATARIO"), negrito, Align::Right));
        cab.add(Element::dataField(QStringLiteral("qrdgrupo_nome_destinatario"), {60, 4, 450, 13},
                                   QStringLiteral("C_NOME_DESTINATARIO"), negrito));

        // The count needs no field. The two totals after it keep the default function and add up
        // the ICMS and the service value.
        r.addTotal(QStringLiteral("linhas_destinatario"), {}, &g).function = TotalFunction::Count;
        r.addTotal(QStringLiteral("icms_destinatario"), QStringLiteral("C_VALOR_ICMS"), &g);
        r.addTotal(QStringLiteral("frete_destinatario"), QStringLiteral("C_TOTAL"), &g);
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_destinatario"), 20, &g);
        // Runs from 330 to 510, the width of the two 90-wide value columns. The sums below it
        // start at 330 and 420 and are 86 wide, ending 4 short of each column's edge.
        rod.add(Element::line(QStringLiteral("qrlinha_rodape_grupo"), {kSomasAgrupadas, 1},
                              {kSomasAgrupadas + 180, 1}));
        rod.add(Element::label(QStringLiteral("qrlcontagem_destinatario"), {0, 5, 110, 13}, {},
                               negrito));
        // Starts at 115, after the count, and is 330 - 120 = 210 wide, so it ends at 325, just
        // before the sums.
        rod.add(Element::label(QStringLiteral("qrlnome_destinatario"),
                               {115, 5, kSomasAgrupadas - 120, 13}, {}, negrito, Align::Right));
        rod.add(Element::totalField(QStringLiteral("qrticms_destinatario"),
                                    {kSomasAgrupadas, 5, 86, 13},
                                    QStringLiteral("icms_destinatario"), kValorRelCte, negrito));
        rod.add(Element::totalField(QStringLiteral("qrtfrete_destinatario"),
                                    {kSomasAgrupadas + 90, 5, 86, 13},
                                    QStringLiteral("frete_destinatario"), kValorRelCte, negrito));
        // Both labels were created empty and get their text here, when the footer's totals are
        // known: a group of 12 prints "12 Conhecimentos", then the name followed by " ==>". The
        // cast keeps decimals out of the count. Nothing is captured, so the callback does not
        // depend on locals of `agrupa_destinatario`, which has returned by then; it finds the
        // labels by the names given above.
        rod.beforePrint = [](Band& b, Context& c) {
            b.element(QStringLiteral("qrlcontagem_destinatario")).text =
                QStringLiteral("%1 %2")
                    .arg(static_cast<qlonglong>(c.total(QStringLiteral("linhas_destinatario"))))
                    .arg(kContagemRelCte);
            b.element(QStringLiteral("qrlnome_destinatario")).text =
                c.text(QStringLiteral("C_NOME_DESTINATARIO")) + QStringLiteral(" ==>");
        };
    }
};

}  // namespace rel_cte_resumido

void registra_tela_relatorio_conhecimento_transporte_resumido() {
    using namespace rel_cte_resumido;
    // Registration only stores how to build the window; each call of the function creates a new
    // one, owned by whoever receives the pointer.
    registerScreen(kTelaRelCte, kTituloRelCte, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_conhecimento_transporte_resumido>(pai);
    });
}

}  // namespace zx::transporte
