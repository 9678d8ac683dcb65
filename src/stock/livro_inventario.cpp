/*
 * Reads one stored inventory and lays it out as a printed register: an opening term, the item
 * pages and a closing term. The company data and the rows are read first, by two independent
 * functions, and monta_livro_inventario then builds the reports from them. It builds the item
 * report first and renders it once without output, because both terms print the number of the last
 * sheet. The item report keeps a plain pointer to the row source, so the rows are stored in the
 * same result as the reports and must live as long as they do.
 */
#include "stock/livro_inventario.h"

#include "common/rotinas_texto.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/report/engine.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"
#include "platform/ui/formato.h"

#include <QDate>

namespace zx::estoque {

// Named rather than anonymous: the library's sources share unity batches.
namespace livro {

using namespace report;

// An invalid or missing date gives an empty text, so a term without dates still prints.
QString data(const QVariant& v) {
    return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// "Draft 20cpi": twenty characters to the inch of a monospace face whose advance is 0.6 em.
const Font kDraft{QStringLiteral("Courier New"), 6.0};
// Bold Courier serves the terms, and the heading of the item pages when they are drawn.
const Font kCourierNegrito{QStringLiteral("Courier New"), 9.0, true};
const Font kCourier{QStringLiteral("Courier New"), 8.0};
const Font kArial{QStringLiteral("Arial"), 7.5};
const Font kArialNegrito{QStringLiteral("Arial"), 7.5, true};

// Types 83 and 4 fix the paper; with other types text mode takes Letter and drawn pages take A4.
// The terms are requested with modo_texto false, so the text-mode default concerns the item pages
// alone.
PageSetup papel(int tipo, bool modo_texto) {
    if (tipo == 83) {
        return PageSetup::letter();
    }
    if (tipo == 4) {
        return PageSetup::a4();
    }
    return modo_texto ? PageSetup::letter() : PageSetup::a4();
}

// One column of the item pages. `campo` has to match an alias in the SELECT of le_linhas_livro,
// and `x` and `largura` are fractions of the content width, so one table fits both papers. An
// empty `mascara` leaves the value without a number format.
struct Coluna {
    const char* titulo;
    const char* campo;
    double x;
    double largura;
    Align alinhamento;
    const char* mascara;
};

// Left to right over the page's width (fractions of it).
const Coluna kColunas[] = {
    {"Cadastro", "I_PRODUTO", 0.00, 0.075, Align::Right, ""},
    {"Descrição do Produto", "I_DESCRICAO_PRODUTO", 0.085, 0.385, Align::Left, ""},
    {"NCM", "PR_CLASSIFICACAO_FISCAL", 0.475, 0.09, Align::Left, ""},
    {"Quantidade", "I_QUANTIDADE", 0.57, 0.10, Align::Right, ",0.000"},
    {"UN", "I_UNIDADE_PRODUTO", 0.675, 0.04, Align::Left, ""},
    {"Valor Unitário", "I_CUSTO_MEDIO", 0.72, 0.13, Align::Right, ",0.000"},
    {"Total", "I_TOTAL", 0.855, 0.145, Align::Right, ",0.00"},
};

// Left edge of a column for a content width `w`: with w = 700, I_TOTAL starts at 0.855 * 700 =
// 598.5. A field that is not in kColunas gives 0, the left margin, without any error, so a renamed
// field has to be changed in the callers too.
double xColuna(const char* campo, double w) {
    for (const Coluna& c : kColunas) {
        if (qstrcmp(c.campo, campo) == 0) {
            return c.x * w;
        }
    }
    return 0;
}
double larguraColuna(const char* campo, double w) {
    for (const Coluna& c : kColunas) {
        if (qstrcmp(c.campo, campo) == 0) {
            return c.largura * w;
        }
    }
    return 0;
}

// A rule: a drawn line on the page, a row of dashes in text mode.
void regra(Band& b, const QString& nome, double y, double w, bool modo_texto) {
    // The dashes are a text label whose box starts 5 above `y`, while the drawn line lies on `y`
    // itself; callers can pass the same `y` in both modes.
    if (modo_texto) {
        const int tracos = static_cast<int>(w / 3.0);  // a dash every 20th of an inch
        b.add(Element::label(nome, {0, y - 5, w, 9}, QString(tracos, u'-'), kDraft));
    } else {
        b.add(Element::line(nome, {0, y}, {w, y}));
    }
}

// Builds one of the two terms as a single tall detail band of fixed labels. Nothing in it is bound
// to a row, so the values come in as arguments and the last sheet must be known before the call.
std::unique_ptr<Report> termo(bool abertura, const EmpresaLivro& e, const QVariant& livro, const QVariant& inicial,
                              const QVariant& final_, int ultima_folha, const PageSetup& pagina) {
    auto r = std::make_unique<Report>();
    r->page = pagina;
    r->title = abertura ? QStringLiteral("Termo de Abertura") : QStringLiteral("Termo de Encerramento");
    const double w = r->page.contentWidthPx();
    const Font grande{QStringLiteral("Courier New"), 14.0, true};
    Band& b = r->addBand(BandKind::Detail, QStringLiteral("termo"), 900);
    // With no rows the book number arrives as an invalid QVariant, and the label is left empty
    // instead of showing 0.
    const QString numero_livro = livro.isValid() ? QString::number(livro.toLongLong()) : QString();
    b.add(Element::label(QStringLiteral("qrlnumero_livro"), {w - 230, 0, 120, 16}, QStringLiteral("Nº Livro.:"),
                         kCourierNegrito, Align::Right));
    b.add(Element::label(QStringLiteral("qrnumero_livro"), {w - 105, 0, 105, 16}, numero_livro, kCourierNegrito));
    b.add(Element::label(QStringLiteral("qrlfolha"), {w - 230, 18, 120, 16}, QStringLiteral("Folha.:"),
                         kCourierNegrito, Align::Right));
    // The opening term is sheet 0001 by definition; the closing term carries the last sheet of the
    // book.
    b.add(Element::label(QStringLiteral("qrfolha"), {w - 105, 18, 105, 16},
                         abertura ? QStringLiteral("0001") : QString::number(ultima_folha), kCourierNegrito));
    b.add(Element::label(QStringLiteral("qrltitulo"), {0, 70, w, 26},
                         QStringLiteral("R E G I S T R O     D E     I N V E N T A R I O"), grande, Align::Center));
    b.add(Element::label(QStringLiteral("qrltermo"), {0, 100, w, 26},
                         abertura ? QStringLiteral("T E R M O     D E     A B E R T U R A")
                                  : QStringLiteral("T E R M O     D E     E N C E R R A M E N T O"),
                         grande, Align::Center));
    // The sentence quotes four-digit numbers: book 12 with 7 sheets reads "0012" and "0007".
    const QString livro4 = completa_zeros_esquerda(numero_livro, 4);
    const QString folhas4 = completa_zeros_esquerda(QString::number(ultima_folha), 4);
    const QString texto[] = {
        QStringLiteral("Contem este livro nr. ") + livro4 + QStringLiteral(", ") + folhas4 +
            QStringLiteral(" folhas, numeradas eletronicamente"),
        QStringLiteral("e seguidamente do nr. 0001 ao nr. ") + folhas4 + QStringLiteral(" e servira para os lancamentos"),
        QStringLiteral("das operacoes proprias do estabelecimento do contribuinte abaixo descrito:"),
    };
    double y = 170;
    // The loop header moves `y` along with `i`: the sentences stand at 170, 190 and 210, and `y`
    // leaves the loop at 230.
    for (int i = 0; i < 3; ++i, y += 20) {
        b.add(Element::label(QStringLiteral("qrltexto%1").arg(i + 1), {20, y, w - 40, 18}, texto[i], kCourierNegrito));
    }
    y += 20;
    const QString periodo = data(inicial) + QStringLiteral(" à ") + data(final_);
    // The last two entries belong together: the first holds only the wording of the council
    // registration, and the next puts the period in the label column with the registration number
    // beside it. They have to stay adjacent and in this order.
    const std::pair<QString, QString> linhas[] = {
        {QStringLiteral("Nome da Empresa........:"), e.nome},
        {QStringLiteral("Endereço...............:"), e.endereco + QStringLiteral(", ") + e.numero},
        {QStringLiteral("Complemento............:"), e.complemento},
        {QStringLiteral("Bairro.................:"), e.bairro},
        {QStringLiteral("Cidade.................:"), e.nome_cidade},
        {QStringLiteral("Estado.................:"), e.estado},
        {QStringLiteral("Reg. na Junta Coml.....:"), e.registro_junta},
        {QStringLiteral("Data do Registro.......:"), e.data_registro_junta},
        {QStringLiteral("Insc. Estadual.........:"), e.inscricao_estadual},
        {QStringLiteral("Insc. Municipal........:"), e.inscricao_municipal},
        {QStringLiteral("CNPJ...................:"), e.cnpj_cpf},
        {QStringLiteral("Nr. Registro Conselho de"), QString()},
        {periodo, e.registro_conselho},
    };
    int n = 0;
    // Thirteen rows of 20 take `y` from 250 to 510, and the signatures end near 704. The band is
    // 900 high, so further rows have to fit in what remains.
    for (const auto& [rotulo, valor] : linhas) {
        ++n;
        b.add(Element::label(QStringLiteral("qrlrotulo%1").arg(n), {20, y, 250, 16}, rotulo, kCourierNegrito));
        b.add(Element::label(QStringLiteral("qrvalor%1").arg(n), {275, y, w - 295, 16}, valor, kCourierNegrito));
        y += 20;
    }
    y += 30;
    // The opening term is dated on the first day of the period and the closing term on the last.
    const QDate dia = (abertura ? inicial : final_).toDate();
    // Without a valid date only the city and its comma are printed, and busca_nome_mes is not
    // called with a month of 0.
    const QString local = e.nome_cidade + QStringLiteral(", ") +
                          (dia.isValid() ? QString::number(dia.day()) + QStringLiteral(" de ") +
                                               busca_nome_mes(dia.month()) + QStringLiteral(" de ") +
                                               QString::number(dia.year())
                                         : QString());
    b.add(Element::label(QStringLiteral("qrllocal_data"), {20, y, w - 40, 16}, local, kCourierNegrito, Align::Center));
    y += 90;
    // Each signature takes half the width with a margin of 20 at both ends: for w = 700 the lines
    // run from 20 to 330 and from 370 to 680.
    const double meia = w / 2;
    b.add(Element::line(QStringLiteral("qrlinha_socio"), {20, y}, {meia - 20, y}));
    b.add(Element::line(QStringLiteral("qrlinha_tecnico"), {meia + 20, y}, {w - 20, y}));
    // The left signature has three lines and the right one four, the CRC being the extra. The
    // loops below repeat these counts as literals, so a line added here needs its loop changed as
    // well.
    const QString esquerda[] = {QStringLiteral("Sócio Administrador"), e.nome_responsavel, e.cpf_responsavel};
    const QString direita[] = {QStringLiteral("Técnico Contábil"), e.nome_contabilista, e.cpf_contabilista,
                               e.crc_contabilista};
    for (int i = 0; i < 3; ++i) {
        b.add(Element::label(QStringLiteral("qrlsocio%1").arg(i), {20, y + 4 + i * 18.0, meia - 40, 16}, esquerda[i],
                             kCourierNegrito, Align::Center));
    }
    for (int i = 0; i < 4; ++i) {
        b.add(Element::label(QStringLiteral("qrltecnico%1").arg(i), {meia + 20, y + 4 + i * 18.0, meia - 40, 16},
                             direita[i], kCourierNegrito, Align::Center));
    }
    // Sheet 1 and the last sheet of the book, whatever else the job prints before them.
    r->restartPageNumbers = true;
    // The term has no row source, so it must be printed although there is no row to drive it.
    r->printWhenEmpty = true;
    return r;
}

// Builds the item pages, with group and subgroup bands only when `agrupado` is set. `linhas` is
// borrowed: the report reads from it whenever it is rendered, so the caller must keep it alive for
// as long as the report.
std::unique_ptr<Report> paginas(RowSource* linhas, const EmpresaLivro& e, bool agrupado, bool modo_texto,
                                const PageSetup& pagina) {
    auto r = std::make_unique<Report>();
    r->page = pagina;
    r->title = QStringLiteral("Registro de Inventário");
    r->source = linhas;
    // A book without rows still gets its item page, with the heading and the summary.
    r->printWhenEmpty = true;
    // The opening term is sheet 1: item pages count from 2 (restarted, so a job that prints the
    // opening term before them numbers them the same).
    r->restartPageNumbers = true;
    const double w = r->page.contentWidthPx();
    // Four roles share the fonts: heading labels, heading values, column titles and detail. Text
    // mode puts the values and the detail in the condensed face and the labels and titles in
    // Courier; the bands below use the roles and need no test of their own.
    const Font rotulo = modo_texto ? kCourier : kCourierNegrito;
    const Font valor = modo_texto ? kDraft : kCourierNegrito;
    const Font colunas = modo_texto ? kCourier : kArialNegrito;
    const Font detalhe = modo_texto ? kDraft : kArial;

    Band& topo = r->addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 92);
    topo.add(Element::label(QStringLiteral("qrltitulo"), {0, 0, w, 16}, QStringLiteral("REGISTRO DE INVENTARIO"),
                            kCourierNegrito, Align::Center));
    regra(topo, QStringLiteral("qrlinha_titulo"), 20, w, modo_texto);
    topo.add(Element::label(QStringLiteral("qrlempresa"), {0, 26, 90, 14},
                            modo_texto ? QStringLiteral("Empresa.:") : QStringLiteral("Empresa..:"), rotulo));
    // Values start 2 after their 90-wide label, hence 92. In the right half the label is 140 wide
    // and the value starts at 142.
    topo.add(Element::label(QStringLiteral("qrempresa"), {92, 26, w - 92, 14}, e.nome, valor));
    topo.add(Element::label(QStringLiteral("qrlcnpj"), {0, 42, 90, 14},
                            modo_texto ? QStringLiteral("CNPJ....:") : QStringLiteral("CNPJ.....:"), rotulo));
    topo.add(Element::label(QStringLiteral("qrcnpj"), {92, 42, 200, 14}, e.cnpj_cpf, valor));
    topo.add(Element::label(QStringLiteral("qrlinscricao"), {w * 0.5, 42, 140, 14}, QStringLiteral("Insc. Estadual.:"),
                            rotulo));
    topo.add(Element::label(QStringLiteral("qrinscricao"), {w * 0.5 + 142, 42, w * 0.5 - 142, 14},
                            e.inscricao_estadual, valor));
    topo.add(Element::label(QStringLiteral("qrllivro"), {0, 58, 90, 14},
                            modo_texto ? QStringLiteral("Nº Livro:") : QStringLiteral("Nº Livro.:"), rotulo));
    // The book number and the period are bound to the rows, since the query repeats them on each
    // one; the company's data is the same for the whole report and goes in as fixed text.
    topo.add(Element::dataField(QStringLiteral("qrlivro"), {92, 58, 60, 14}, QStringLiteral("M_NUMERO_LIVRO"), valor));
    topo.add(Element::label(QStringLiteral("qrlfolha"), {160, 58, 62, 14}, QStringLiteral("Folha.:"), rotulo));
    // Left empty here and filled by the beforePrint below, which finds the element by this name.
    // The first item page has number 1 and shows 2.
    topo.add(Element::label(QStringLiteral("qrfolha"), {224, 58, 60, 14}, {}, valor));
    topo.add(Element::label(QStringLiteral("qrlperiodo"), {w * 0.5, 58, 140, 14}, QStringLiteral("Período........:"),
                            rotulo));
    topo.add(Element::dataField(QStringLiteral("qrdata_inicial"), {w * 0.5 + 142, 58, 80, 14},
                                QStringLiteral("M_DATA_INICIAL"), valor));
    topo.add(Element::label(QStringLiteral("qrla"), {w * 0.5 + 224, 58, 14, 14}, QStringLiteral("à"), valor,
                            Align::Center));
    topo.add(Element::dataField(QStringLiteral("qrdata_final"), {w * 0.5 + 240, 58, 80, 14}, QStringLiteral("M_DATA_FINAL"),
                                valor));
    regra(topo, QStringLiteral("qrlinha_cabecalho"), 80, w, modo_texto);
    topo.beforePrint = [](Band& b, Context& c) {
        // The counter starts at 1 for the opening term and each item page adds one.
        b.element(QStringLiteral("qrfolha")).text = QString::number(c.pageNumber() + 1);
    };

    Band& cabecalho = r->addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 18);
    Band& linha = r->addBand(BandKind::Detail, QStringLiteral("detalhe"), 13);
    // Title and value share one rectangle, so they stay aligned. The width loses 4 to keep
    // neighbours apart: for w = 700 the quantity starts at 399 and is 66 wide. Element names come
    // from the field, as in "qri_quantidade".
    for (const Coluna& c : kColunas) {
        const QString campo = QString::fromLatin1(c.campo);
        const QRectF area{c.x * w, 0, c.largura * w - 4, 13};
        cabecalho.add(Element::label(QStringLiteral("qrl") + campo.toLower(), area, QString::fromUtf8(c.titulo), colunas,
                                     c.alinhamento));
        linha.add(Element::dataField(QStringLiteral("qr") + campo.toLower(), area, campo, detalhe, c.alinhamento,
                                     QString::fromLatin1(c.mascara)));
    }
    regra(cabecalho, QStringLiteral("qrlinha_colunas"), 16, w, modo_texto);
    // An inventory without lines still gives its head's row (the lines are joined to it).
    linha.beforePrint = [](Band&, Context& c) {
        // I_SEQ comes from the joined line, so it is missing exactly when the head has no line to
        // show.
        if (!c.value(QStringLiteral("I_SEQ")).isValid()) {
            c.skipBand();
        }
    };

    // Footers and summary take their places from the detail columns, less the same 4, so that each
    // sum stands under the figures it adds.
    const double xq = xColuna("I_QUANTIDADE", w);
    const double lq = larguraColuna("I_QUANTIDADE", w) - 4;
    const double xt = xColuna("I_TOTAL", w);
    const double lt = larguraColuna("I_TOTAL", w) - 4;
    if (agrupado) {
        // The outer group is added before the inner one. Breaks are found by comparing consecutive
        // rows, so this relies on the ORDER BY of the grouped query, which keeps the rows of a
        // group and of a subgroup together.
        Group& grupo = r->addGroup(QStringLiteral("grupo"), QStringLiteral("SP_GRUPO_PRODUTO"));
        Group& subgrupo = r->addGroup(QStringLiteral("subgrupo"), {});
        // The key includes the group, so a change of group also closes the subgroup. The separator
        // keeps pairs apart: group 1 with subgroup 12 gives "1|12", group 11 with subgroup 2 gives
        // "11|2".
        subgrupo.key = [](Context& c) {
            return QVariant(c.text(QStringLiteral("SP_GRUPO_PRODUTO")) + u'|' + c.text(QStringLiteral("PR_SUBGRUPO_PRODUTO")));
        };
        Band& tg = r->addBand(BandKind::GroupHeader, QStringLiteral("titulo_grupo"), 15, &grupo);
        tg.add(Element::dataField(QStringLiteral("qrgrupo"), {0, 1, 50, 13}, QStringLiteral("SP_GRUPO_PRODUTO"), colunas,
                                  Align::Right));
        tg.add(Element::dataField(QStringLiteral("qrdescricao_grupo"), {56, 1, w * 0.6, 13}, QStringLiteral("GP_DESCRICAO"),
                                  colunas));
        Band& ts = r->addBand(BandKind::GroupHeader, QStringLiteral("titulo_subgrupo"), 15, &subgrupo);
        ts.add(Element::dataField(QStringLiteral("qrsubgrupo"), {20, 1, 50, 13}, QStringLiteral("PR_SUBGRUPO_PRODUTO"),
                                  colunas, Align::Right));
        ts.add(Element::dataField(QStringLiteral("qrdescricao_subgrupo"), {76, 1, w * 0.6, 13},
                                  QStringLiteral("SP_DESCRICAO"), colunas));
        // A total tied to a group covers that group's rows alone. The names are rebuilt in
        // rodapeGrupo as "quantidade_" or "total_" plus the suffix, so both places must agree.
        r->addTotal(QStringLiteral("quantidade_subgrupo"), QStringLiteral("I_QUANTIDADE"), &subgrupo);
        r->addTotal(QStringLiteral("total_subgrupo"), QStringLiteral("I_TOTAL"), &subgrupo);
        r->addTotal(QStringLiteral("quantidade_grupo"), QStringLiteral("I_QUANTIDADE"), &grupo);
        r->addTotal(QStringLiteral("total_grupo"), QStringLiteral("I_TOTAL"), &grupo);
        // Adds the footer of one group level. The outer lambda may capture by reference because it
        // is called only within this function.
        const auto rodapeGrupo = [&](Group& g, const QString& nome, const QString& descricao, const QString& sufixo) {
            Band& b = r->addBand(BandKind::GroupFooter, nome, 16, &g);
            b.add(Element::label(QStringLiteral("qrldescricao_") + sufixo, {0, 2, xq - 4, 13}, {}, colunas, Align::Right));
            b.add(Element::totalField(QStringLiteral("qrquantidade_") + sufixo, {xq, 2, lq, 13},
                                      QStringLiteral("quantidade_") + sufixo, QStringLiteral(",0.000"), colunas));
            b.add(Element::totalField(QStringLiteral("qrtotal_") + sufixo, {xt, 2, lt, 13}, QStringLiteral("total_") + sufixo,
                                      QStringLiteral(",0.00"), colunas));
            // This handler runs at print time, after paginas has returned, so it holds its own
            // copies of the field name and the suffix. A reference would dangle by then.
            b.beforePrint = [descricao, sufixo](Band& band, Context& c) {
                band.element(QStringLiteral("qrldescricao_") + sufixo).text = c.text(descricao) + QStringLiteral(" ==>");
            };
        };
        // The inner footer is added first, in the order in which the levels close: subgroup, then
        // group.
        rodapeGrupo(subgrupo, QStringLiteral("total_subgrupo"), QStringLiteral("SP_DESCRICAO"), QStringLiteral("subgrupo"));
        rodapeGrupo(grupo, QStringLiteral("total_grupo_banda"), QStringLiteral("GP_DESCRICAO"), QStringLiteral("grupo"));
    }

    // Totals given without a group run over the whole report.
    r->addTotal(QStringLiteral("quantidade_geral"), QStringLiteral("I_QUANTIDADE"));
    r->addTotal(QStringLiteral("total_geral"), QStringLiteral("I_TOTAL"));
    // Counts rows instead of summing a field, which is why no field is named.
    r->addTotal(QStringLiteral("produtos"), {}).function = TotalFunction::Count;
    Band& resumo = r->addBand(BandKind::Summary, QStringLiteral("resumo"), 22);
    regra(resumo, QStringLiteral("qrlinha_resumo"), 2, w, modo_texto);
    resumo.add(Element::label(QStringLiteral("qrlprodutos"), {0, 6, 160, 13}, {}, colunas));
    resumo.add(Element::label(QStringLiteral("qrltotal_geral"), {xq - 224, 6, 220, 13},
                              QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), colunas, Align::Right));
    resumo.add(Element::totalField(QStringLiteral("qrquantidade_geral"), {xq, 6, lq, 13}, QStringLiteral("quantidade_geral"),
                                   QStringLiteral(",0.000"), colunas));
    resumo.add(Element::totalField(QStringLiteral("qrtotal_geral"), {xt, 6, lt, 13}, QStringLiteral("total_geral"),
                                   QStringLiteral(",0.00"), colunas));
    resumo.beforePrint = [](Band& b, Context& c) {
        // The cast prints the count as a whole number, without decimals.
        b.element(QStringLiteral("qrlprodutos")).text =
            QStringLiteral("%1 Produtos").arg(static_cast<qlonglong>(c.total(QStringLiteral("produtos"))));
    };

    Band& rodape = r->addBand(BandKind::PageFooter, QStringLiteral("rodape"), 18);
    regra(rodape, QStringLiteral("qrlinha_rodape"), 2, w, modo_texto);
    rodape.add(Element::label(QStringLiteral("qrlemitido"), {0, 4, w, 13},
                              QStringLiteral("Este relatorio foi emitido por processamento eletronico de dados por ") +
                                  e.nome,
                              modo_texto ? kDraft : kArial));
    return r;
}

}  // namespace livro

// Reads the company in one row. An unknown company gives a struct of empty texts instead of an
// error, and the outer join keeps a company whose city is not found, with an empty city name.
EmpresaLivro le_empresa_livro(db::Connection& banco, db::Transaction* transacao, int empresa) {
    db::Statement st(banco, R"sql(SELECT E.NOME, E.CNPJ_CPF, E.INSCRICAO_ESTADUAL, E.INSCRICAO_MUNICIPAL, E.ENDERECO,
        E.NUMERO, E.COMPLEMENTO, E.BAIRRO, C.NOME NOME_CIDADE, E.ESTADO, E.REGISTRO_JUNTA, E.DATA_REGISTRO_JUNTA,
        E.REGISTRO_CONSELHO, E.NOME_RESPONSAVEL, E.CPF_RESPONSAVEL, E.NOME_CONTABILISTA, E.CPF_CONTABILISTA,
        E.CRC_CONTABILISTA
        FROM CAD_EMPRESA E
        LEFT OUTER JOIN CAD_CIDADE C ON C.CADASTRO = E.CIDADE
        WHERE E.CADASTRO = :EMPRESA)sql",
                     transacao);
    st.param("EMPRESA") = empresa;
    st.execute();
    EmpresaLivro e;
    if (!st.next()) {
        return e;
    }
    // Texts are trimmed as they are read, so stored blanks cannot shift the centred lines of the
    // terms.
    const auto t = [&](const char* c) { return st.fieldByName(c).asString().trimmed(); };
    e.nome = t("NOME");
    e.cnpj_cpf = t("CNPJ_CPF");
    e.inscricao_estadual = t("INSCRICAO_ESTADUAL");
    e.inscricao_municipal = t("INSCRICAO_MUNICIPAL");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.nome_cidade = t("NOME_CIDADE");
    e.estado = t("ESTADO");
    e.registro_junta = t("REGISTRO_JUNTA");
    // The struct holds only text, so the date is formatted here and the term prints it as it
    // stands.
    e.data_registro_junta = ui::formataData(st.fieldByName("DATA_REGISTRO_JUNTA").asDate());
    e.registro_conselho = t("REGISTRO_CONSELHO");
    e.nome_responsavel = t("NOME_RESPONSAVEL");
    e.cpf_responsavel = t("CPF_RESPONSAVEL");
    e.nome_contabilista = t("NOME_CONTABILISTA");
    e.cpf_contabilista = t("CPF_CONTABILISTA");
    e.crc_contabilista = t("CRC_CONTABILISTA");
    return e;
}

// These members are defined here because the header only forward-declares the database and report
// classes, and unique_ptr needs the complete type to destroy its object. Defaulting them in the
// header would break files that include it alone.
LinhasLivro::LinhasLivro() = default;
LinhasLivro::~LinhasLivro() = default;
LinhasLivro::LinhasLivro(LinhasLivro&&) noexcept = default;
LinhasLivro& LinhasLivro::operator=(LinhasLivro&&) noexcept = default;

// Reads the lines and opens the row source over them. An inventory that does not exist gives no
// row, while one without lines gives a single row with the head's fields filled and the line's
// fields null. A line whose product is gone is kept, with null group, subgroup and NCM.
LinhasLivro le_linhas_livro(db::Connection& banco, db::Transaction* transacao, int empresa, int numero,
                            bool agrupado) {
    // The aliases are the names the report binds to, in kColunas, the heading and the group bands;
    // a change here has to be repeated there.
    std::string sql = R"sql(SELECT SP.GRUPO_PRODUTO SP_GRUPO_PRODUTO, GP.DESCRICAO GP_DESCRICAO,
        PR.SUBGRUPO_PRODUTO PR_SUBGRUPO_PRODUTO, SP.DESCRICAO SP_DESCRICAO, M.DATA_INICIAL M_DATA_INICIAL,
        M.DATA_FINAL M_DATA_FINAL, M.NUMERO_LIVRO M_NUMERO_LIVRO, I.SEQ I_SEQ, I.PRODUTO I_PRODUTO,
        I.DESCRICAO_PRODUTO I_DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO I_UNIDADE_PRODUTO, I.QUANTIDADE I_QUANTIDADE,
        I.CUSTO_MEDIO I_CUSTO_MEDIO, I.TOTAL I_TOTAL, PR.CLASSIFICACAO_FISCAL PR_CLASSIFICACAO_FISCAL
        FROM MOV_INVENTARIO M
        LEFT OUTER JOIN MOV_IT_INVENTARIO I ON I.EMPRESA = M.EMPRESA AND I.NUMERO = M.NUMERO
        LEFT OUTER JOIN CAD_PRODUTO PR ON PR.EMPRESA = I.EMPRESA AND PR.CADASTRO = I.PRODUTO
        LEFT OUTER JOIN CAD_SUBGRUPO_PRODUTO SP ON SP.EMPRESA = PR.EMPRESA AND SP.CADASTRO = PR.SUBGRUPO_PRODUTO
        LEFT OUTER JOIN CAD_GRUPO_PRODUTO GP ON GP.EMPRESA = SP.EMPRESA AND GP.CADASTRO = SP.GRUPO_PRODUTO
        WHERE M.EMPRESA = :EMPRESA
          AND M.NUMERO = :NUMERO
        )sql";
    // GROUP BY repeats all the selected columns, I.SEQ among them, so lines with different
    // sequence numbers are not merged. The order puts each description before its code: groups
    // read alphabetically, and two groups with the same description still stay apart.
    if (agrupado) {
        sql += R"sql(GROUP BY SP.GRUPO_PRODUTO, GP.DESCRICAO, PR.SUBGRUPO_PRODUTO, SP.DESCRICAO, M.DATA_INICIAL,
            M.DATA_FINAL, M.NUMERO_LIVRO, I.SEQ, I.PRODUTO, I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO, I.QUANTIDADE,
            I.CUSTO_MEDIO, I.TOTAL, PR.CLASSIFICACAO_FISCAL
            ORDER BY GP.DESCRICAO, SP.GRUPO_PRODUTO, SP.DESCRICAO, PR.SUBGRUPO_PRODUTO, M.DATA_INICIAL, M.DATA_FINAL,
            M.NUMERO_LIVRO, I.DESCRICAO_PRODUTO, I.PRODUTO, I.UNIDADE_PRODUTO, I.SEQ, I.QUANTIDADE, I.CUSTO_MEDIO,
            I.TOTAL, PR.CLASSIFICACAO_FISCAL)sql";
    } else {
        sql += "ORDER BY I.DESCRICAO_PRODUTO";
    }
    LinhasLivro l;
    // The data set points to the provider, and the row source is built over the data set. The
    // struct declares them in this order, so they are destroyed in reverse and none outlives what
    // it uses. Transaction, SQL and parameters must be set before open().
    l.provider = std::make_unique<db::Provider>(banco, "MOV_INVENTARIO");
    l.provider->setTransaction(transacao);
    l.provider->setSql(sql);
    l.provider->param("EMPRESA") = empresa;
    l.provider->param("NUMERO") = numero;
    l.query1 = std::make_unique<db::ClientDataSet>();
    l.query1->setProvider(l.provider.get());
    l.query1->open();
    l.fonte = forms::linhas_relatorio(*l.query1);
    // Returning by value moves only the unique_ptrs; the objects stay where they are on the heap,
    // so the pointers between them remain valid.
    return l;
}

// Takes over the rows and returns them together with the three reports. `linhas` must come from
// le_linhas_livro: a default-constructed one has no row source, and it is dereferenced at once.
LivroInventario monta_livro_inventario(LinhasLivro linhas, const EmpresaLivro& empresa,
                                       bool agrupado, bool modo_texto, int papel_relatorio_tipo) {
    LivroInventario l;
    // The rows are moved before the reference is taken. The row source itself does not move, so
    // the pointer given to the item report still holds after `l` is returned.
    l.linhas = std::move(linhas);
    QVariant numero_livro, inicial, final_;
    report::RowSource& fonte = *l.linhas.fonte;
    // The head's fields are the same in all rows, so the first is enough. With no row the three
    // values stay invalid and the terms print them blank.
    fonte.rewind();
    if (!fonte.eof()) {
        numero_livro = fonte.value(QStringLiteral("M_NUMERO_LIVRO"));
        inicial = fonte.value(QStringLiteral("M_DATA_INICIAL"));
        final_ = fonte.value(QStringLiteral("M_DATA_FINAL"));
    }
    l.livro = livro::paginas(&fonte, empresa, agrupado, modo_texto, livro::papel(papel_relatorio_tipo, modo_texto));
    // The first pass: how many item pages there are, so that the terms can state the last sheet.
    report::Job contagem;
    contagem.reports = {l.livro.get()};
    // The null output makes this pass count only. The 2 stands for the terms: 5 item pages give 7,
    // with the opening term on 1, the items on 2 to 6 and the closing term on 7.
    l.ultima_folha = report::render(contagem, nullptr).pageCount + 2;
    // Only the paper is chosen here; the terms look the same in both modes.
    const report::PageSetup termos = livro::papel(papel_relatorio_tipo, false);
    l.abertura = livro::termo(true, empresa, numero_livro, inicial, final_, l.ultima_folha, termos);
    l.encerramento = livro::termo(false, empresa, numero_livro, inicial, final_, l.ultima_folha, termos);
    return l;
}

}  // namespace zx::estoque
