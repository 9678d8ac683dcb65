/*
 * Runs the PDF checkers the report tests rely on and builds the sample listing they print. pdfText
 * and pdfInfo both go through runTool, which records a test failure and hands back an empty string
 * when the tool does not end well, so the caller carries on to its own comparisons. makeListing
 * fills rows in memory, lays a report over them band by band and puts it in a job with a fixed
 * clock. Report and job point at objects the Listing owns, so the Listing has to outlive any use
 * of its job.
 */
#include "report_fixtures.h"

#include <QProcess>

#include <gtest/gtest.h>
#include "support/processos_teste.h"

namespace zx::report::testing {

QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // The wait comes first because exit status and code mean something only once the process has
    // ended; a crash is tested apart from the code, which is valid only after a normal exit.
    if (!zx::test::aguardaFim(p) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // ADD_FAILURE lets the function go on to return a value; FAIL would not compile here, as
        // it returns from a void function.
        ADD_FAILURE() << program.toStdString() << " " << args.join(u' ').toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString& pdf, int page) {
    QStringList args{QStringLiteral("-layout")};
    if (page > 0) {
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    }
    // The dash as output name makes pdftotext write to standard output, where runTool picks the
    // text up.
    args << pdf << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

QString pdfInfo(const QString& pdf, const QString& key) {
    const QString out = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : out.split(u'\n')) {
        // The colon keeps a key from matching a longer one: "Page" does not take the line "Pages:
        // 3", while "Pages" does and yields "3". A key that is not found gives an empty string
        // without failing the test.
        if (line.startsWith(key + u':')) {
            return line.mid(key.size() + 1).trimmed();
        }
    }
    return {};
}

QDateTime fixedClock() {
    return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 30));
}

Listing makeListing(int rowCount, int groups) {
    Listing l;
    l.rows = std::make_unique<MemoryRowSource>(
        QStringList{QStringLiteral("CLIENTE"), QStringLiteral("NOME"), QStringLiteral("DOCUMENTO"),
                    QStringLiteral("DATA"), QStringLiteral("VALOR")});
    // Rounded up, so no customer beyond `groups` appears: 10 rows in 4 groups give 13 / 4 = 3 per
    // customer, the last one getting a single row. Few rows can leave fewer groups: 5 rows in 4
    // groups make 2 per customer and only 3 customers. `groups` must not be 0; with 0 rows the
    // result may be 0, but the loop that divides by it does not run.
    const int perGroup = (rowCount + groups - 1) / groups;
    for (int i = 0; i < rowCount; ++i) {
        const int customer = i / perGroup + 1;
        // Rows of one customer are appended together, which grouping on CLIENTE counts on. Values
        // tell the rows apart: the first is 1.51, the 120th 2.70. Dates start again at 1 January
        // after 365 rows.
        l.rows->append({customer, QStringLiteral("Cliente %1").arg(customer, 3, 10, QChar(u'0')),
                        QStringLiteral("DOC-%1").arg(i + 1, 6, 10, QChar(u'0')),
                        QDate(2024, 1, 1).addDays(i % 365), 1.5 + (i + 1) / 100.0});
    }

    l.report = std::make_unique<Report>();
    Report& r = *l.report;
    r.title = QStringLiteral("Relatório de Vendas por Cliente");
    // A plain pointer to the heap object held by l.rows; it stays good when the Listing is
    // returned, since moving a unique_ptr does not move what it owns.
    r.source = l.rows.get();
    const double w = r.page.contentWidthPx();
    const Font small{QStringLiteral("Arial"), 8};
    const Font bold{QStringLiteral("Arial"), 9, true};

    Band& head = r.addBand(BandKind::PageHeader, QStringLiteral("cabecalho"), 50);
    head.add(Element::label(QStringLiteral("empresa"), {0, 0, 400, 16},
                            QStringLiteral("Empresa Teste Ltda"),
                            Font{QStringLiteral("Arial"), 10, true, true, true}));
    head.add(Element::label(QStringLiteral("qrlrelatorio"), {0, 18, 400, 16}, r.title,
                            Font{QStringLiteral("Arial"), 10, true}));
    // Right-hand items are measured back from the content width: this label ends at w - 100,
    // leaving 5 px before the field that starts at w - 95.
    head.add(Element::label(QStringLiteral("lbldata"), {w - 160, 0, 60, 12},
                            QStringLiteral("Data..:"), small, Align::Right));
    head.add(Element::systemField(QStringLiteral("data"), {w - 95, 0, 95, 12}, SystemField::Date,
                                  small));
    head.add(Element::label(QStringLiteral("lblhora"), {w - 160, 13, 60, 12},
                            QStringLiteral("Hora..:"), small, Align::Right));
    head.add(Element::systemField(QStringLiteral("hora"), {w - 95, 13, 95, 12}, SystemField::Time,
                                  small));
    head.add(Element::label(QStringLiteral("lblpagina"), {w - 160, 26, 60, 12},
                            QStringLiteral("Página..:"), small, Align::Right));
    head.add(Element::systemField(QStringLiteral("pagina"), {w - 95, 26, 95, 12},
                                  SystemField::PageNumber, small));
    head.add(Element::line(QStringLiteral("regua"), {0, 46}, {w, 46}));

    Band& filters = r.addBand(BandKind::Title, QStringLiteral("filtros"), 30);
    filters.add(Element::label(QStringLiteral("lblopcoes"), {0, 2, 150, 12},
                               QStringLiteral("Opções de Filtro ==>"), bold));
    filters.add(Element::memo(QStringLiteral("qrtopcao_filtro_01"), {160, 2, 200, 12},
                              QStringLiteral("Data ==>\rCliente ==>\r"), small));
    // back() is the memo just added, so this has to come before the next add; the same holds for
    // anchorBottom on the rule below.
    filters.elements.back().align = Align::Right;
    filters.add(Element::line(QStringLiteral("regua"), {0, 28}, {w, 28}));
    filters.elements.back().anchorBottom = true;

    Band& cols = r.addBand(BandKind::ColumnHeader, QStringLiteral("colunas"), 16);
    cols.add(
        Element::label(QStringLiteral("c1"), {0, 1, 150, 12}, QStringLiteral("Documento"), bold));
    cols.add(Element::label(QStringLiteral("c2"), {160, 1, 100, 12}, QStringLiteral("Data"), bold));
    cols.add(Element::label(QStringLiteral("c3"), {w - 120, 1, 120, 12}, QStringLiteral("Valor"),
                            bold, Align::Right));
    cols.add(Element::line(QStringLiteral("regua"), {0, 15}, {w, 15}));

    // The address of this group ties the header, the footer and the customer total to the same
    // change of CLIENTE.
    Group& g = r.addGroup(QStringLiteral("grupo_cliente"), QStringLiteral("CLIENTE"));
    Band& gh = r.addBand(BandKind::GroupHeader, QStringLiteral("cab_cliente"), 16, &g);
    gh.add(Element::label(QStringLiteral("lblcliente"), {0, 2, 60, 12}, QStringLiteral("Cliente:"),
                          bold));
    gh.add(
        Element::dataField(QStringLiteral("nome"), {62, 2, 300, 12}, QStringLiteral("NOME"), bold));

    Band& d = r.addBand(BandKind::Detail, QStringLiteral("detalhe"), 13);
    d.add(Element::dataField(QStringLiteral("doc"), {0, 0, 150, 12}, QStringLiteral("DOCUMENTO"),
                             small));
    d.add(Element::dataField(QStringLiteral("data"), {160, 0, 100, 12}, QStringLiteral("DATA"),
                             small));
    d.add(Element::dataField(QStringLiteral("valor"), {w - 120, 0, 120, 12},
                             QStringLiteral("VALOR"), small, Align::Right,
                             QStringLiteral(",0.00")));

    // Two totals over the same column: the one given the group belongs to each customer, the one
    // without it to the whole report. The footer and summary fields find them by these names.
    r.addTotal(QStringLiteral("total_cliente"), QStringLiteral("VALOR"), &g);
    r.addTotal(QStringLiteral("total_geral"), QStringLiteral("VALOR"));

    Band& gf = r.addBand(BandKind::GroupFooter, QStringLiteral("rod_cliente"), 18, &g);
    gf.add(Element::label(QStringLiteral("lbltotal"), {0, 2, 120, 12},
                          QStringLiteral("Total do Cliente"), bold));
    gf.add(Element::dataField(QStringLiteral("nome"), {125, 2, 200, 12}, QStringLiteral("NOME"),
                              bold));
    gf.add(Element::totalField(QStringLiteral("total"), {w - 160, 2, 160, 12},
                               QStringLiteral("total_cliente"), {}, bold));

    Band& s = r.addBand(BandKind::Summary, QStringLiteral("sumario"), 20);
    s.add(Element::line(QStringLiteral("regua"), {0, 1}, {w, 1}));
    s.add(Element::label(QStringLiteral("lblgeral"), {0, 4, 250, 12},
                         QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), bold));
    s.add(Element::totalField(QStringLiteral("geral"), {w - 160, 4, 160, 12},
                              QStringLiteral("total_geral"), {}, bold));

    Band& f = r.addBand(BandKind::PageFooter, QStringLiteral("rodape"), 6);
    f.add(Element::line(QStringLiteral("regua"), {0, 2}, {w, 2}));

    l.job.reports = {l.report.get()};
    // A fixed clock keeps the printed date and time equal between runs, so two outputs of one job
    // can be compared.
    l.job.clock = fixedClock;
    return l;
}

}  // namespace zx::report::testing
