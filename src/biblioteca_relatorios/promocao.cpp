// The promotion leaflet: the title, the validity, the main products with their usual and their
// promotional values, the secondary products and the observations, read from the promotion's
// own tables. Printed through the preview, or written as Promocao_<number>.pdf into the server's
// temporary folder for the e-mail.

#include "biblioteca_relatorios/ambiente.h"
#include "biblioteca_relatorios/promocao.h"
#include "common/pasta_temporaria_servidor.h"
#include "platform/db/statement.h"
#include "platform/report/error.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QDir>

namespace zx::biblioteca {
namespace {

using namespace report;

// The item columns use these two sizes: the regular face for ordinary values, the bold one for
// column titles and for the promotional price.
const Font kItem{QStringLiteral("Arial"), 11};
const Font kItemNegrito{QStringLiteral("Arial"), 11, true};
const Font kChamada{QStringLiteral("Arial"), 20, true};
const Font kSubtitulo{QStringLiteral("Arial"), 13, true};

// Gives an empty text for a null date, and le_cabecalho relies on that to tell whether a validity
// limit was filled in.
QString data(const db::Value& v) {
    return v.isNull() ? QString() : ui::formataData(v.asDate());
}

// A null counts as zero, so an item whose product is not in CAD_PRODUTO still gets a row, with 0
// for its usual value.
double numero(const db::Value& v) {
    return v.isNull() ? 0.0 : v.asDouble();
}

// The promotion's header as the leaflet needs it. validade is already the finished sentence,
// preco_promocao picks the price le_itens reads, and lista_estoque decides whether detalhe adds
// the stock column.
struct Cabecalho {
    QString titulo, descricao, observacao, validade;
    bool preco_promocao = false, lista_estoque = false;
};

// Returns false, leaving c untouched, when the company has no promotion with this number; the
// caller then prints nothing.
bool le_cabecalho(Ambiente& a, int numero_promocao, Cabecalho& c) {
    db::Statement st(a.banco, R"sql(SELECT DESCRICAO, TITULO, USA_PRECO_PROMOCAO, VALIDADE_DATA, VALIDADE_INICIO,
  VALIDADE_FIM, VALIDADE_ESTOQUE, OBSERVACAO, LISTAR_ESTOQUE
FROM MOV_PROMOCAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO)sql");
    st.param("EMPRESA") = a.empresa;
    st.param("NUMERO") = numero_promocao;
    st.execute();
    if (!st.next()) {
        return false;
    }
    // The yes/no columns of this table are compared as text, and "2" is the value taken as yes.
    const QLatin1String sim("2");
    c.descricao = st.fieldByName("DESCRICAO").asString();
    c.titulo = st.fieldByName("TITULO").asString();
    c.preco_promocao = st.fieldByName("USA_PRECO_PROMOCAO").asString() == sim;
    c.lista_estoque = st.fieldByName("LISTAR_ESTOQUE").asString() == sim;
    c.observacao = st.fieldByName("OBSERVACAO").asString();
    QStringList validade;
    const QString inicio = data(st.fieldByName("VALIDADE_INICIO"));
    const QString fim = data(st.fieldByName("VALIDADE_FIM"));
    // The flag alone is not enough: at least one of the two dates must be filled in for the period
    // to be mentioned.
    if (st.fieldByName("VALIDADE_DATA").asString() == sim && (!inicio.isEmpty() || !fim.isEmpty())) {
        validade << QStringLiteral("Ofertas válidas de %1 até %2").arg(inicio, fim);
    }
    if (st.fieldByName("VALIDADE_ESTOQUE").asString() == sim) {
        validade << QStringLiteral("enquanto durarem os estoques");
    }
    // With both conditions the text reads "Ofertas válidas de ... até ... ou enquanto durarem os
    // estoques"; with one it stands alone, and with none the line stays blank.
    c.validade = validade.join(QStringLiteral(" ou "));
    return true;
}

// A list's rows; the usual value is the promotion price or the sale price, as the promotion says.
void le_itens(Ambiente& a, int numero_promocao, const Cabecalho& c, bool principais, MemoryRowSource& linhas) {
    // A table name cannot be bound as a parameter, so it is picked from two fixed literals.
    const std::string tabela = principais ? "MOV_IT_PROMOCAO_PRINCIPAIS" : "MOV_IT_PROMOCAO_SECUNDARIOS";
    // The columns are read by position below, so both variants must keep the same seven in the
    // same order; the secondary list fills position 3 with a constant 0. Stock is what is on hand
    // less what is committed, 10 - 3 = 7 for example, and COALESCE keeps one null from turning the
    // difference null. The outer join keeps items whose product is not registered.
    db::Statement st(a.banco, std::string("SELECT I.PRODUTO, P.DESCRICAO, P.UNIDADE, ") +
                                  (principais ? "I.VALOR_PROMOCAO" : "CAST(0 AS DOUBLE PRECISION)") +
                                  ", P.PRECO_VENDA, P.PRECO_PROMOCAO, "
                                  "COALESCE(P.ESTOQUE, 0) - COALESCE(P.ESTOQUE_EMPENHADO, 0) FROM " + tabela +
                                  " I LEFT OUTER JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO"
                                  " WHERE I.EMPRESA = :EMPRESA AND I.NUMERO = :NUMERO ORDER BY I.SEQ");
    st.param("EMPRESA") = a.empresa;
    st.param("NUMERO") = numero_promocao;
    st.execute();
    while (st.next()) {
        // Position 5 is PRECO_PROMOCAO and position 4 is PRECO_VENDA.
        const double usual = numero(c.preco_promocao ? st.field(5) : st.field(4));
        // The values must follow the order of kCampos, since a row carries no field names of its
        // own.
        linhas.append({st.field(0).asInteger(), st.field(1).asString(), st.field(2).asString(), usual,
                       numero(st.field(3)), numero(st.field(6))});
    }
}

// Names the values of each row le_itens appends. The column table in detalhe refers to these
// names, so a rename has to be made in both places.
const QStringList kCampos = {QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("UNIDADE"),
                             QStringLiteral("VALOR"),   QStringLiteral("PROMOCAO"),  QStringLiteral("ESTOQUE")};

// Adds the title band and the product band to r, with the same x and width for a title and its
// field so that they line up. w is the page's content width. Both lists use it, which keeps their
// shared columns at the same positions.
void detalhe(Report& r, const Cabecalho& c, bool principais, double w) {
    Band& cab = r.addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 20);
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("produto"), 20);
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, w;
        Align a;
        const char* mascara;
    };
    // Each column starts a little after the previous one ends: Produto covers 70 to 400 and UN
    // begins at 405. A changed width has to be carried over to the columns on its right.
    std::vector<Coluna> colunas = {{"Código", "PRODUTO", 0, 60, Align::Right, ""},
                                   {"Produto", "DESCRICAO", 70, 330, Align::Left, ""},
                                   {"UN", "UNIDADE", 405, 35, Align::Left, ""}};
    // The main list shows the usual and the promotional value. The secondary list has one price,
    // placed at 540 where the other list has "Por R$".
    if (principais) {
        colunas.push_back({"De R$", "VALOR", 445, 90, Align::Right, ",0.00"});
        colunas.push_back({"Por R$", "PROMOCAO", 540, 100, Align::Right, ",0.00"});
    } else {
        colunas.push_back({"R$", "VALOR", 540, 100, Align::Right, ",0.00"});
    }
    // The stock column takes what is left of the page, so w must exceed 645; a width of 700 would
    // leave it 55.
    if (c.lista_estoque) {
        colunas.push_back({"Estoque", "ESTOQUE", 645, w - 645, Align::Right, ",0.00"});
    }
    for (const Coluna& col : colunas) {
        const QString campo = QLatin1String(col.campo);
        // Titles go through UTF-8 because some are accented, while the field names are plain
        // ASCII. The c_ prefix keeps the title's element name apart from the field's.
        cab.add(Element::label(QStringLiteral("c_") + campo, {col.x, 2, col.w, 16}, QString::fromUtf8(col.titulo),
                               kItemNegrito, col.a));
        d.add(Element::dataField(campo, {col.x, 2, col.w, 16}, campo,
                                 campo == QLatin1String("PROMOCAO") ? kItemNegrito : kItem, col.a,
                                 QLatin1String(col.mascara)));
    }
    cab.add(Element::line(QStringLiteral("regua"), {0, 19}, {w, 19}));
}

}  // namespace

// Reads the header and both lists first, then lays out one report for each list and sends them as
// a single job. Exceptions are left to the caller, and a promotion that is not found ends it
// silently.
void imprime_folheto_promocao(int empresa, int numero_promocao, int /*usuario*/, int saida) {
    auto a = abre(empresa);
    Cabecalho c;
    if (!le_cabecalho(*a, numero_promocao, c)) {
        return;
    }
    // The reports keep pointers to these sources, and the job keeps pointers to the reports, so
    // all of them must live until the output call returns.
    MemoryRowSource principais(kCampos), secundarios(kCampos);
    le_itens(*a, numero_promocao, c, true, principais);
    le_itens(*a, numero_promocao, c, false, secundarios);

    Report r;
    r.title = QStringLiteral("Promoção Nº %1").arg(numero_promocao);
    r.source = &principais;
    // Lets the title and the observations come out even when the promotion has no main products.
    r.printWhenEmpty = true;
    r.page = PageSetup::a4();
    const double w = r.page.contentWidthPx();
    Band& topo = r.addBand(BandKind::Title, QStringLiteral("cabecalho"), 120);
    topo.add(Element::label(QStringLiteral("empresa"), {0, 0, w, 18}, a->nome_empresa, kSubtitulo, Align::Center));
    topo.add(Element::label(QStringLiteral("titulo"), {0, 24, w, 32}, c.titulo, kChamada, Align::Center));
    topo.add(Element::label(QStringLiteral("descricao"), {0, 60, w, 20}, c.descricao, kSubtitulo, Align::Center));
    topo.add(Element::label(QStringLiteral("validade"), {0, 86, w, 18}, c.validade, kItem, Align::Center));
    detalhe(r, c, true, w);
    Band& obs = r.addBand(BandKind::Summary, QStringLiteral("observacao"), 40);
    obs.add(Element::memo(QStringLiteral("observacao"), {0, 10, w, 24}, c.observacao, kItem));

    // The secondary products form a report of their own because they have another source and one
    // price column fewer. It takes the first one's page so that w holds for both.
    Report s;
    s.source = &secundarios;
    s.page = r.page;
    Band& outros = s.addBand(BandKind::Title, QStringLiteral("outros"), 30);
    outros.add(Element::label(QStringLiteral("titulo_outros"), {0, 6, w, 20}, QStringLiteral("Confira Também"),
                              kSubtitulo, Align::Center));
    detalhe(s, c, false, w);

    Job job;
    job.reports.push_back(&r);
    // Without this test an empty list would leave the "Confira Também" heading with nothing below
    // it.
    if (secundarios.rowCount() > 0) {
        job.reports.push_back(&s);
    }
    // Only 1 asks for the PDF; any other value falls through to the preview.
    if (saida == 1) {
        const QString pasta = pasta_temporaria_local();
        if (pasta.isEmpty()) {
            return;  // the folder is out of this machine's reach: the mailer says so
        }
        PdfInfo info;
        info.title = r.title;
        info.creator = QStringLiteral("Zentorix");
        writePdf(job, QDir(pasta).filePath(QStringLiteral("Promocao_%1.pdf").arg(numero_promocao)),
                 info);
        return;
    }
    emite(job, Saida::Visualizacao, *a, r.title);
}

}  // namespace zx::biblioteca
