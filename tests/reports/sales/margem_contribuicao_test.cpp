// What each product earned over its cost, through its window: receipts, invoices and invoices
// handed out as series D-1 invoices are written here, and the rows, averages, totals and order
// the window must show are worked out from them. The printout is read from its PDF, the web-shop
// feed by xmllint and by python's own XML parser.

#include "common/configuracao_inicial.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"
#include "support/processos_teste.h"

#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace margem_contribuicao {

// Drives the report window of this name and checks it against figures worked out apart from it. A
// list of Documento goes two ways: grava writes it to the database the window reads, and espera
// turns it into the expected rows and totals through the counting rules in partes. confere then
// compares the grid and the total fields with that result, in the order given by ordem. The
// fixture also saves and restores the settings that the feed tests overwrite, so those tests call
// preparaFeed before they open the window.
const QString kTela = QStringLiteral("frmrel_venda_margem_contribuicao_por_produto");

// Filled by position in the test tables, so the order of the fields is part of how they are read:
// {501, 2, 20, 6, 5.5, 1} is product 501, quantity 2, line total 20, cost price 6, average cost
// 5.5, discount 1.
struct Item {
    int produto;
    double quantidade;
    // Total of the whole line before the discount, not a unit price. grava stores VALOR as 1 on
    // each item, so a sale figure worked out from VALOR would not match.
    double total;
    double custo;  // PRECO_CUSTO per unit
    double medio;  // CUSTO_MEDIO per unit
    double desconto = 0;
    // Sends an invoice item to the service table and bars it from the partner and D-1 rules. On a
    // receipt it changes nothing, since grava tests the receipt first.
    bool servico = false;
    const char* status = "Faturado";  // receipt items
};

// A receipt or an invoice, with what decides whether it counts; an invoice may be tied to a
// series D-1 invoice.
struct Documento {
    bool cupom;
    // Also becomes the number of the D-1 invoice when there is one, which is how the two are tied
    // together.
    int numero;
    QDate emissao;
    std::vector<Item> itens;
    // For a receipt, partes counts nullptr alone: writing "Faturado" out here would store the same
    // text and yet leave the receipt out of the expected rows.
    const char* status = nullptr;  // nullptr: "Faturado" / "Faturada"
    const char* documento = "RV";  // receipts
    const char* natureza = "5.102";
    const char* entrada = "1";
    const char* produtor = "1";
    const char* finalidade = "Normal";
    // Not zero makes grava write a sales order with this partner and point the invoice's product
    // items at it; 0 leaves those items without an order.
    int parceiro = 0;                // partner of the sales order its product items came from
    const char* status_d = nullptr;  // the D-1 invoice's status; none: no D-1 invoice
    QDateTime emissao_d = {};
    // partes counts company 1 only; another number serves to show that a document of another
    // company stays out.
    int empresa = 1;
};

// Half away from zero on the decimal figures, as they are written: 233.005 is 233.01.
double arredonda(double v, int casas) {
    // The nudge of a millionth of the last digit kept makes up for decimals that binary cannot
    // hold: 233.005 times 100 may land just under 23300.5, and a plain round would then give
    // 233.00. With the nudge it passes the half and gives 233.01. It takes the sign of the value,
    // so -233.005 becomes -233.01.
    const double f = std::pow(10.0, casas);
    return std::round(v * f + (v < 0 ? -1e-6 : 1e-6)) / f;
}
// Rounds before formatting, so that the text follows the decimal rule above and not the binary
// value. 1234.5 with two places reads 1.234,50, with the point for thousands and the comma for
// decimals.
QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(arredonda(v, casas), 'f', casas);
}
// The comparison with zero is exact. For the rows it works because espera rounds quantity and cost
// first, so amounts that cancel out arrive here as a true 0 and not as a tiny remainder.
double divide(double a, double b) {
    return b == 0 ? 0 : a / b;
}

// The part of the window a document's item reaches, or none, by the rules the report states.
enum class Parte { Nenhuma, Cupom, Nota, SerieD };

// Default values mean no filter at all: every date, every partner and the cost price. Tests
// without a filter pass {}.
struct Filtro {
    // Only `de` is tested for validity, so a period needs both dates set.
    QDate de, ate;  // invalid: no period
    int parceiro = 0;
    bool medio = false;
};

// Returns a list because one product item may count twice: an invoice of nature 5.102 that also
// has a finalised D-1 invoice gives Nota and SerieD. The tests give their D-1 invoices nature
// 5.949, so that those items arrive through SerieD alone. An item that counts nowhere gives an
// empty list, and Nenhuma is not pushed.
std::vector<Parte> partes(const Documento& d, const Item& i, const Filtro& f) {
    const auto no_periodo = [&f](const QDate& dia) {
        return !f.de.isValid() || (dia >= f.de && dia <= f.ate);
    };
    std::vector<Parte> r;
    if (d.empresa != 1) {
        return r;
    }
    if (d.cupom) {
        // A partner filter drops every receipt, whatever it holds. Otherwise the receipt and the
        // item must both be in force: a cancelled item is left out while the rest of its receipt
        // counts.
        if (!f.parceiro && !d.status && QLatin1String(d.documento) == QLatin1String("RV") &&
            QLatin1String(i.status) == QLatin1String("Faturado") && no_periodo(d.emissao)) {
            r.push_back(Parte::Cupom);
        }
        // Leaves here even when nothing matched. A receipt's default fields would satisfy the
        // invoice rules below, and the same sale would be counted again as Nota.
        return r;
    }
    // What both invoice routes ask for: status "Faturada", stored when none is given, or "NFE
    // Autorizada", and the entry and producer marks at "1". An invoice that is "Pendente" fails
    // here, so a finalised D-1 invoice could not bring it back.
    const bool emitida =
        (!d.status || QLatin1String(d.status) == QLatin1String("NFE Autorizada")) &&
        QLatin1String(d.entrada) == QLatin1String("1") &&
        QLatin1String(d.produtor) == QLatin1String("1");
    // With a partner, the item must be a product whose order has that partner. Services are
    // refused outright, as grava ties no order to them.
    if (emitida && QLatin1String(d.finalidade) == QLatin1String("Normal") &&
        QLatin1String(d.natureza) == QLatin1String("5.102") && no_periodo(d.emissao) &&
        (!f.parceiro || (!i.servico && d.parceiro == f.parceiro))) {
        r.push_back(Parte::Nota);
    }
    // Neither nature nor purpose is asked for here, and the date is the D-1 invoice's own, not the
    // invoice's. The moment is held in a half-open range: for 01/03 to 31/03 it runs from 01/03
    // 00:00 up to, but not including, 01/04 00:00, so 31/03 23:59:59 is in and the midnight after
    // it is out.
    if (emitida && !f.parceiro && !i.servico && d.status_d &&
        QLatin1String(d.status_d) == QLatin1String("Finalizado") &&
        (!f.de.isValid() || (d.emissao_d >= QDateTime(f.de, QTime(0, 0)) &&
                             d.emissao_d < QDateTime(f.ate.addDays(1), QTime(0, 0))))) {
        r.push_back(Parte::SerieD);
    }
    return r;
}

// Used twice in espera: as the raw sum of one part, where only quantity, total and cost are
// filled, and as a finished row with the derived figures. Tests name a field by member pointer to
// say what the rows are sorted by.
struct Linha {
    int produto = 0;
    double quantidade = 0, total = 0, custo = 0;
    double preco_custo = 0, preco_venda = 0, lucro = 0, media_lucro = 0, percentual = 0;
};

struct Esperado {
    std::vector<Linha> linhas;  // by product
    // Totals of the window, kept unrounded; they can differ by a cent from the sum of the rows.
    double quantidade = 0, venda = 0, custo = 0;
};

// Each part's sums per product, added to the row part by part as the stored texts round them;
// the totals add the parts unrounded.
Esperado espera(const std::vector<Documento>& docs, const Filtro& f) {
    // Keyed by part first, so the loop that builds the rows meets receipts, then invoices, then
    // D-1 invoices. That order matters, because each step rounds the row before the next part is
    // added.
    std::map<std::pair<Parte, int>, Linha> somas;
    for (const Documento& d : docs) {
        for (const Item& i : d.itens) {
            for (const Parte p : partes(d, i, f)) {
                Linha& s = somas[{p, i.produto}];
                s.quantidade += i.quantidade;
                // The sale counts net of the discount: 18 less 0.5 is 17.5. The cost on the next
                // line is per unit and so is multiplied by the quantity.
                s.total += i.total - i.desconto;
                s.custo += i.quantidade * (f.medio ? i.medio : i.custo);
            }
        }
    }
    Esperado e;
    std::map<int, Linha> linhas;
    for (const auto& [chave, s] : somas) {
        Linha& l = linhas[chave.second];
        l.produto = chave.second;
        // The row is rounded after each part. Two parts of 10.004 give 10.00, then 20.004, which
        // is 20.00 again, while the totals below keep 20.008. Adding first and rounding once would
        // give 20.01, which is not what the grid must show.
        l.quantidade = arredonda(l.quantidade + s.quantidade, 3);
        l.total = arredonda(l.total + s.total, 2);
        l.custo = arredonda(l.custo + s.custo, 3);
        e.quantidade += s.quantidade;
        e.venda += s.total;
        e.custo += s.custo;
    }
    for (auto& [produto, l] : linhas) {
        // The averages come from the rounded sums. ARROZ in the first test, at cost price, has
        // quantity 6.5, sales 66.50 and cost 40.5: average cost 6.231, average price 10.231,
        // profit 26 and average profit 4.
        l.preco_custo = arredonda(divide(l.custo, l.quantidade), 3);
        l.preco_venda = arredonda(divide(l.total, l.quantidade), 3);
        l.lucro = arredonda(l.total - l.custo, 3);
        l.media_lucro = arredonda(divide(l.lucro, l.quantidade), 3);
        // The percentage is over the cost, not over the sale: 26 on 40.5 gives 64.198. Without
        // cost, divide makes it 0.
        l.percentual = arredonda(divide(l.total - l.custo, l.custo) * 100, 3);
        // The map hands the products over in ascending code, and ordem relies on that to settle
        // ties.
        e.linhas.push_back(l);
    }
    return e;
}

// SetUp registers each of these as a product, and confere looks descriptions up with at(), which
// throws for a code that is not here. Tests that add products of their own check the listing in
// other ways. FRETE is registered as a product, though its code is also sold as a service.
const std::map<int, QString> kDescricoes = {
    {501, QStringLiteral("ARROZ")},  {502, QStringLiteral("FEIJAO")},
    {503, QStringLiteral("OLEO")},   {504, QStringLiteral("SAL")},
    {505, QStringLiteral("ACUCAR")}, {506, QStringLiteral("FARINHA")},
    {601, QStringLiteral("FRETE")}};

class MargemContribuicaoTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so this one
        // has to stop by itself before it uses the database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Two natures, so that the tests have one that counts and one that does not: partes takes
        // 5.102 for an ordinary invoice, and 5.949 can count only through a D-1 invoice.
        for (const auto& [codigo, faturamento] :
             {std::pair{"5.102", "2"}, std::pair{"5.949", "1"}}) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                             "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :C, :F)");
            st.param("C") = QString::fromLatin1(codigo);
            st.param("F") = QString::fromLatin1(faturamento);
            st.execute();
        }
        // Name and trade name differ on purpose: the supplier filter shows FORNECEDOR A, while the
        // feed gives the trade name as brand. Its ampersand has to be escaped there for the file
        // to stay well formed.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, FANTASIA, TIPO_FORNECEDOR) "
            "VALUES (41, 'FORNECEDOR A', 'MARCA A & FILHOS', '2')");
        // Two partners, so that a filter on one has another's orders to leave out. They are no
        // suppliers, just as supplier 41 is no partner; the refusal test uses each code in the
        // wrong field.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (51, 'PARCEIRO UM', "
            "'2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (52, 'PARCEIRO DOIS', "
            "'2')");
        executa(
            "INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, "
            "'ALIMENTOS')");
        // A product names only its subgroup and reaches group 71 through it, so the group filter
        // has to go through this row.
        executa(
            "INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
            "VALUES (1, 81, 71, 'GRAOS')");
        executa(
            "INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 91, 'LINHA "
            "BASICA')");
        for (const auto& [codigo, descricao] : kDescricoes) {
            produto(codigo, descricao);
        }
        // Taken after the base SetUp, so that TearDown gives back what the base had put in place.
        // preparaFeed points all three elsewhere.
        pasta_ini_ = arquivo_ini;
        pasta_temp_ = diretorio_temp;
        relogio_ = relogio;
    }
    void TearDown() override {
        // Put back before the base TearDown runs, so that it meets its own values; the paths set
        // by preparaFeed lie in dir_, which disappears with the fixture.
        arquivo_ini = pasta_ini_;
        diretorio_temp = pasta_temp_;
        relogio = relogio_;
        RelatorioVendasTest::TearDown();
    }
    // Every product gets the same subgroup, supplier and line; a test that needs one outside the
    // filters has to clear them afterwards. `preco` is the registered sale price, which the feed
    // reports, and has no part in what the item sold for.
    void produto(int codigo, const QString& descricao, double preco = 0) {
        db::Statement st(
            banco(),
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, PRECO_VENDA, "
            "SUBGRUPO_PRODUTO, FORNECEDOR, LINHA_PRODUTO) VALUES (1, :C, :D, 'UN', :P, 81, 41, "
            "91)");
        st.param("C") = codigo;
        st.param("D") = descricao;
        st.param("P") = preco;
        st.execute();
    }
    // Writes documents as given, including those that must not count. The values of a document and
    // of its current item are gathered in one list, from which each statement takes the parameters
    // it names.
    void grava(const std::vector<Documento>& docs) {
        const auto texto = [](const char* t) { return db::Value(QString::fromLatin1(t)); };
        // Counts from 1 again in each call, so two calls in one test would give their orders the
        // same numbers.
        int pedido = 0;
        for (const Documento& d : docs) {
            std::vector<std::pair<const char*, db::Value>> valores = {
                {"EMP", d.empresa},
                {"ANO", d.emissao.year()},
                {"NUM", d.numero},
                {"EMI", d.emissao},
                {"TD", texto(d.documento)},
                {"NAT", texto(d.natureza)},
                {"ENT", texto(d.entrada)},
                {"PRO", texto(d.produtor)},
                {"FIN", texto(d.finalidade)},
                {"STA", texto(d.status ? d.status : (d.cupom ? "Faturado" : "Faturada"))}};
            // Items name their order through PED. Without a partner it still has to be in the
            // list, with an empty value, because the product item statement has that parameter.
            if (d.parceiro) {
                valores.emplace_back("PED", ++pedido);
                valores.emplace_back("PAR", d.parceiro);
            } else {
                valores.emplace_back("PED", db::Value());
            }
            // Holds the list by reference, so that it also sees the item values added further
            // down. Parameters the statement does not have are passed over, which lets one list
            // serve tables with different columns.
            const auto executa_com = [&valores](const std::string& sql) {
                db::Statement st(dm->Firebird, sql);
                for (const auto& [nome, valor] : valores) {
                    if (st.hasParam(nome)) {
                        st.param(nome) = valor;
                    }
                }
                st.execute();
            };
            // The header goes in before its items, which repeat its key. Receipts are keyed by
            // company, till, year and number, invoices by company, series and number.
            if (d.cupom) {
                executa_com(
                    R"sql(INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, STATUS,
  TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO)
  VALUES (:EMP, '001', :ANO, :NUM, :EMI, :STA, :TD, 'S', 'E', 'T'))sql");
            } else {
                executa_com(
                    R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS,
  NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, FINALIDADE_EMISSAO_NFE)
  VALUES (:EMP, 1, :NUM, :EMI, :STA, :NAT, :ENT, :PRO, :FIN))sql");
                if (d.parceiro) {
                    executa_com(
                        "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, STATUS, "
                        "EMISSAO_CRIPTOGRAFADO, "
                        "PARCEIRO) VALUES (:EMP, :PED, :EMI, 'Faturado', 'X', :PAR)");
                }
                // Has its own statement because the date and status differ from those of the
                // invoice, which hold the same names in the list. The link is the invoice's number
                // with series 1, the series every invoice here is stored under.
                if (d.status_d) {
                    db::Statement st(
                        dm->Firebird,
                        R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA_D (EMPRESA, SERIE, NUMERO,
  NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO, NUMERO_BLOCO, STATUS) VALUES (:EMP, 'D-1', :NUM, :NUM, 1, :EMI, 1, :STA))sql");
                    st.param("EMP") = d.empresa;
                    st.param("NUM") = d.numero;
                    st.param("EMI") = d.emissao_d;
                    st.param("STA") = QString::fromLatin1(d.status_d);
                    st.execute();
                }
            }
            // Size of the list with the document's values alone, to which it is cut back before
            // each item.
            const std::size_t documento = valores.size();
            int seq = 0;
            for (const Item& i : d.itens) {
                // Drops the values of the item before, so that each name stands in the list once.
                valores.resize(documento);
                // One sequence runs through the invoice, products and services together: in
                // invoice 100 of the first test the service is number 3 and the product after it
                // number 4, each in its own table.
                valores.insert(valores.end(), {{"SEQ", ++seq},
                                               {"PRD", i.produto},
                                               {"QTD", i.quantidade},
                                               {"TIT", i.total},
                                               {"DES", i.desconto},
                                               {"CUS", i.custo},
                                               {"MED", i.medio},
                                               {"STI", texto(i.status)}});
                // Receipt first, then service, then product. The item texts are fixed at '789' and
                // 'ITEM', unlike anything registered for the products, so a listing or feed that
                // took them from the sale would be noticed. Only the product statement stores an
                // order.
                executa_com(
                    d.cupom
                        ? R"sql(INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO,
  CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO_RATEADO, PRECO_CUSTO,
  CUSTO_MEDIO, STATUS)
  VALUES (:EMP, '001', :ANO, :NUM, :SEQ, :PRD, '789', 'ITEM', 'UN', :QTD, 1, :TIT, :DES, :CUS, :MED, :STI))sql"
                    : i.servico
                        ? R"sql(INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ,
  SERVICO, CODIGO_BARRA, DESCRICAO_SERVICO, UNIDADE_SERVICO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO_RATEADO,
  PRECO_CUSTO, CUSTO_MEDIO)
  VALUES (:EMP, 1, :NUM, :SEQ, :PRD, '789', 'ITEM', 'UN', :QTD, 1, :TIT, :DES, :CUS, :MED))sql"
                        : R"sql(INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ,
  PRODUTO, CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO_RATEADO,
  PRECO_CUSTO, CUSTO_MEDIO, NUMERO_PEDIDO_IMPORTADO)
  VALUES (:EMP, 1, :NUM, :SEQ, :PRD, '789', 'ITEM', 'UN', :QTD, 1, :TIT, :DES, :CUS, :MED, :PED))sql");
            }
        }
    }

    static QTableView* grade(Driver& d) { return d.controle<QTableView>(QStringLiteral("dbtemp")); }
    static QStringList produtos(Driver& d) { return textosColuna(grade(d), 0); }
    // Finds a column by its title, so that tests don't depend on its position. A title that is
    // missing fails the test without stopping it, and -1 goes back to the caller.
    static int coluna(Driver& d, const QString& titulo) {
        const QAbstractItemModel* m = grade(d)->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == titulo) {
                return c;
            }
        }
        ADD_FAILURE() << titulo.toStdString() << " is no column";
        return -1;
    }

    // The grid's eleven columns in the given order and the five totals.
    static void confere(Driver& d, const Esperado& e, const std::vector<int>& ordem) {
        // `ordem` must name every expected product once. A fatal check returns from this function
        // only, and the calling test goes on.
        QStringList colunas[11];
        for (const int p : ordem) {
            const auto l = std::find_if(e.linhas.begin(), e.linhas.end(),
                                        [p](const Linha& x) { return x.produto == p; });
            ASSERT_NE(l, e.linhas.end()) << p;
            colunas[0] << QString::number(p);
            colunas[1] << kDescricoes.at(p);
            colunas[2] << numero(l->quantidade, 3);
            colunas[3] << QStringLiteral("UN");
            // Rounded a second time, from three places to two, as the row holds it. An average of
            // 2.3446 is 2.345 in the row and shows as 2,35, where rounding once would give 2,34.
            colunas[4] << numero(l->preco_venda, 2);
            colunas[5] << numero(l->total, 2);
            colunas[6] << numero(l->preco_custo, 3);
            colunas[7] << numero(l->custo, 2);
            colunas[8] << numero(l->lucro, 2);
            colunas[9] << numero(l->media_lucro, 2);
            colunas[10] << numero(l->percentual, 2);
        }
        // The loop proved that each product asked for is expected; this proves that no expected
        // row was left out of `ordem`.
        ASSERT_EQ(ordem.size(), e.linhas.size());
        for (int c = 0; c < 11; ++c) {
            EXPECT_EQ(textosColuna(grade(d), c), colunas[c]) << "column " << c;
        }
        // Profit and percentage of the whole window come from the unrounded totals, not from the
        // rows above.
        const double lucro = e.venda - e.custo;
        EXPECT_EQ(d.texto(QStringLiteral("edtquantidade")), numero(e.quantidade, 3));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_venda")), numero(e.venda, 2));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_custo")), numero(e.custo, 2));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_lucro")), numero(lucro, 2));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")),
                  numero(divide(lucro, e.custo) * 100, 2));
    }
    // The products of the expected rows ranked by a value, largest first.
    static std::vector<int> ordem(const Esperado& e, double Linha::*campo) {
        // Works on a copy, and the stable sort keeps equal values in the order of e.linhas, so
        // ties come out by ascending product code.
        std::vector<Linha> l = e.linhas;
        std::stable_sort(l.begin(), l.end(),
                         [campo](const Linha& a, const Linha& b) { return a.*campo > b.*campo; });
        std::vector<int> r;
        for (const Linha& x : l) {
            r.push_back(x.produto);
        }
        return r;
    }
    static QStringList textos(const std::vector<int>& produtos) {
        QStringList r;
        for (const int p : produtos) {
            r << QString::number(p);
        }
        return r;
    }
    // The colour the title of column `c` is painted in.
    static QRgb corTitulo(Driver& d, int c) {
        // Reads the colour from the painted header and not from a property, so it proves what the
        // user sees. The pixel lies two in from the title's left edge and two down, near the
        // corner. The header must be wide enough to hold the column, which is why tests that look
        // at colours enlarge the window first.
        QHeaderView* h = grade(d)->horizontalHeader();
        const QImage imagem = h->grab().toImage();
        const int x = h->sectionViewportPosition(c) + 2;
        EXPECT_LT(x, imagem.width()) << "title " << c << " out of sight";
        return imagem.pixel(x, 2);
    }

    // The web-shop settings in an INI file of the test's own, the temporary folder under it and
    // a fixed clock.
    void preparaFeed(const QString& produtos, const QString& imagens) {
        // Both addresses are written as given, with or without a closing slash. The INI file lies
        // in dir_ and goes away with it.
        arquivo_ini = dir_.filePath(QStringLiteral("zentorix.ini"));
        QFile ini(arquivo_ini);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Zentorix]\r\nEmpresa=1\r\n[Loja_Virtual]\r\nEndereco_Produtos=" +
                   produtos.toUtf8() + "\r\nEndereco_Imagens=" + imagens.toUtf8() + "\r\n"));
        ini.close();
        // Only named here and not made: the window has to create the folder itself when it writes
        // the feed.
        diretorio_temp = dir_.filePath(QStringLiteral("temporarios"));
        // The file name carries the time, so a fixed clock makes it predictable: 3 April 2025,
        // 09:05:07 becomes 03_04_2025-09_05_07.
        relogio = [] { return QDateTime(QDate(2025, 4, 3), QTime(9, 5, 7)); };
    }
    // "Gerar XML": the file named by the message.
    QString geraFeed(Driver& d) {
        // With the clock standing still, each call in a test writes to the same name. What an
        // earlier feed holds has to be read before the next one is made.
        d.clica(QStringLiteral("btngerar"));
        const QString nome =
            QDir(diretorio_temp)
                .filePath(QStringLiteral("Arquivo_xml_produtos_03_04_2025-09_05_07.xml"));
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: Arquivo salvo com sucesso em ") + nome});
        return nome;
    }
    // Runs a checker; its exit code and standard output.
    static std::pair<int, QString> roda(const QString& programa, const QStringList& argumentos) {
        // Standard error is joined after the standard output, so that a checker's complaint, such
        // as a python traceback, shows in the failure message.
        QProcess p;
        p.start(programa, argumentos);
        EXPECT_TRUE(aguardaFim(p)) << programa.toStdString();
        return {p.exitCode(),
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    }
    // The feed as python's XML parser reads it: one line per product, its elements' texts
    // joined by '|', the pictures by ';'.
    static QStringList leFeed(const QString& arquivo) {
        // An element without text reads as an empty string, but one that is missing raises an
        // error, as does a wrong root. Python then ends with a code other than 0, which is checked
        // below. An empty field therefore means that the element was there.
        const char* script = R"py(
import sys, xml.etree.ElementTree as ET
raiz = ET.parse(sys.argv[1]).getroot()
assert raiz.tag == 'nome_loja'
for p in raiz.findall('produto'):
    t = lambda n: p.find(n).text or ''
    fotos = ';'.join(f.text or '' for f in p.findall('link_imagem_produto'))
    print('|'.join([t('id_produto'), t('codigo_barras'), t('nome'), t('variacao'), t('departamento'),
                    t('categoria'), t('marca'), t('link_produto'), fotos, t('disponibilidade'), t('preco_por'),
                    t('preco_avista')]))
)py";
        const auto [codigo, saida] =
            roda(QStringLiteral("python3"), {QStringLiteral("-c"), QLatin1String(script), arquivo});
        EXPECT_EQ(codigo, 0) << saida.toStdString();
        return saida.split(u'\n', Qt::SkipEmptyParts);
    }

    // A new folder for each test, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;

private:
    QString pasta_ini_;
    QString pasta_temp_;
    std::function<QDateTime()> relogio_;
};

// Falls inside the March period of the printout test, so documents of this day pass its date
// filter.
const QDate kDia(2025, 3, 10);

// The three sources, each with what it leaves out: a product sold on receipts and invoices is
// one row; an invoice's product and service parts both count; an invoice handed out as a
// finalised D-1 invoice counts whatever its nature. The rows are sorted by profit, or by
// quantity, and the cost is the cost price, or the average cost.
TEST_F(MargemContribuicaoTest, SourcesMergePerProductWithTheChosenCostAndOrder) {
    // What must stay out carries large sums, so that a leak shows: SAL appears only in documents
    // that do not count, the cancelled OLEO item is worth 700, the receipt of company 2 is worth
    // 900 and the service on the D-1 invoice 500. FRETE is sold once as a service and once as a
    // product with equal figures, and has to show quantity 2 and total 60; a reading that merged
    // equal lines would show 1 and 30.
    const std::vector<Documento> docs = {
        {true, 1, kDia, {{501, 2, 20, 6, 5.5, 1}, {502, 1, 8, 5, 4}}},
        {true, 2, kDia, {{501, 3, 30, 6.5, 5.75}, {503, 7, 700, 1, 1, 0, false, "Cancelado"}}},
        {true, 3, kDia, {{504, 9, 900, 1, 1}}, nullptr, "CF"},
        {true, 4, kDia, {{504, 9, 900, 1, 1}}, "Cancelado"},
        {true,
         5,
         kDia,
         {{501, 9, 900, 1, 1}},
         nullptr,
         "RV",
         "5.102",
         "1",
         "1",
         "Normal",
         0,
         nullptr,
         {},
         2},
        // A product and a service alike in every sum: both count.
        {false,
         100,
         kDia,
         {{501, 1.5, 18, 6, 5.5, 0.5},
          {503, 4, 40, 7, 6.5},
          {601, 1, 30, 10, 9, 0, true},
          {601, 1, 30, 10, 9}}},
        {false, 101, kDia, {{502, 2, 18, 5, 4.2}}, "NFE Autorizada"},
        {false, 102, kDia, {{504, 9, 900, 1, 1}}, "Pendente"},
        {false, 103, kDia, {{504, 9, 900, 1, 1}}, nullptr, "RV", "5.102", "2"},
        {false, 104, kDia, {{504, 9, 900, 1, 1}}, nullptr, "RV", "5.102", "1", "2"},
        {false, 105, kDia, {{504, 9, 900, 1, 1}}, nullptr, "RV", "5.102", "1", "1", "Complementar"},
        {false, 106, kDia, {{504, 9, 900, 1, 1}}, nullptr, "RV", "5.949"},
        // Handed out on paper: its products count, not its services; a pending D-1 does not.
        {false,
         110,
         kDia,
         {{505, 2.5, 50, 12, 11}, {601, 5, 500, 1, 1, 0, true}},
         nullptr,
         "RV",
         "5.949",
         "1",
         "1",
         "Normal",
         0,
         "Finalizado",
         QDateTime(QDate(2025, 3, 15), QTime(10, 0))},
        {false,
         111,
         kDia,
         {{504, 9, 900, 1, 1}},
         nullptr,
         "RV",
         "5.949",
         "1",
         "1",
         "Normal",
         0,
         "Pendente",
         QDateTime(QDate(2025, 3, 15), QTime(10, 0))},
    };
    grava(docs);

    struct Caso {
        const char* nome;
        const char* ordem_marcada;  // nullptr: both order boxes cleared
        const char* custo_marcado;  // nullptr: both cost boxes cleared
        bool medio;
        double Linha::*ordem;
        int secao;  // the title highlighted
    };
    // With no box ticked the window must fall back to profit and cost price, hence the same order
    // and title as the defaults. By profit the products run 601, 501, 505, 503, 502; by quantity
    // 501, 503, 502, 505, 601, so the two orders cannot be mistaken for each other. The numbers 8
    // and 2 are the positions of the profit and quantity columns in confere.
    const Caso casos[] = {
        {"defaults", "cbordem_total_lucro", "cbcalcular_ultimo_custo", false, &Linha::lucro, 8},
        {"neither box", nullptr, nullptr, false, &Linha::lucro, 8},
        {"quantity, average cost", "cbordem_quantidade", "cbcalcular_custo_medio", true,
         &Linha::quantidade, 2},
    };
    auto j = criaTela(kTela);
    j->resize(1800, 900);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        // Clicks off whatever is still ticked after "Limpar", so that each case starts with all
        // four boxes clear and ticks only its own.
        for (const char* nome : {"cbordem_total_lucro", "cbordem_quantidade",
                                 "cbcalcular_ultimo_custo", "cbcalcular_custo_medio"}) {
            auto* cb = d.controle<QCheckBox>(QLatin1String(nome));
            if (cb->isChecked()) {
                d.clica(QLatin1String(nome));
            }
        }
        for (const char* nome : {c.ordem_marcada, c.custo_marcado}) {
            if (nome) {
                d.clica(QLatin1String(nome));
            }
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        Filtro f;
        f.medio = c.medio;
        const Esperado e = espera(docs, f);
        confere(d, e, ordem(e, c.ordem));
        // After a listing the focus belongs in the grid.
        EXPECT_EQ(d.focado(), QStringLiteral("dbtemp"));
        // Checks all eleven titles, so a highlight left behind on another column fails as well.
        for (int s = 0; s < 11; ++s) {
            const QPalette& p = grade(d)->horizontalHeader()->palette();
            EXPECT_EQ(corTitulo(d, s),
                      p.color(s == c.secao ? QPalette::Highlight : QPalette::Base).rgb())
                << s;
        }
    }
    // ARROZ: on receipts and on an invoice, one row.
    EXPECT_EQ(produtos(d).count(QStringLiteral("501")), 1);
}

// The period: receipts and invoices by their day, the last one whole; D-1 invoices by the moment
// they were made, up to the end of the last day and not its next midnight.
TEST_F(MargemContribuicaoTest, ThePeriodTakesTheLastDayWholeAndNotTheNextMidnight) {
    // The invoice itself is dated 5 January, outside the period, so it can only be listed if the
    // window goes by the moment of the D-1 invoice. The total follows the last digit of the code:
    // 505 sells for 15, 601 for 11.
    const auto d1 = [](int numero, int produto, const QDateTime& quando) {
        return Documento{false,
                         numero,
                         QDate(2025, 1, 5),
                         {{produto, 1, 10.0 + produto % 10, 1, 1}},
                         nullptr,
                         "RV",
                         "5.949",
                         "1",
                         "1",
                         "Normal",
                         0,
                         "Finalizado",
                         quando};
    };
    // Each source has a document on an edge of the period and one just past it. 501 and 601 both
    // earn 10, and the expected order then puts the lower code first.
    const std::vector<Documento> docs = {
        {true, 1, QDate(2025, 3, 31), {{501, 1, 11, 1, 1}}},
        {true, 2, QDate(2025, 4, 1), {{502, 1, 12, 1, 1}}},
        {false, 100, QDate(2025, 3, 1), {{503, 1, 13, 1, 1}}},
        {false, 101, QDate(2025, 2, 28), {{504, 1, 14, 1, 1}}},
        d1(110, 505, QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))),
        d1(111, 506, QDateTime(QDate(2025, 4, 1), QTime(0, 0))),
        d1(112, 601, QDateTime(QDate(2025, 3, 1), QTime(0, 0))),
    };
    grava(docs);
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data_venda"));
    // Ticking the box shows the dates and moves the focus to the first one.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_venda_inicial"));
    d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/03/2025"));
    d.digita(QStringLiteral("edtdata_venda_final"), QStringLiteral("31/03/2025"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    Filtro f;
    f.de = QDate(2025, 3, 1);
    f.ate = QDate(2025, 3, 31);
    const Esperado e = espera(docs, f);
    confere(d, e, ordem(e, &Linha::lucro));
    QStringList esperados = textos(ordem(e, &Linha::lucro));
    esperados.sort();
    QStringList vistos = produtos(d);
    vistos.sort();
    // Written out by hand, so that this edge does not rest on partes alone: a wrong rule there,
    // shared with the window, would still fail here.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("501"), QStringLiteral("503"),
                                   QStringLiteral("505"), QStringLiteral("601")}));
    EXPECT_EQ(vistos, esperados);
}

// "Parceiro" keeps the invoices' product items whose sales order has that partner: receipts,
// services, D-1 invoices and the other partners' orders are left out. Without a code it is
// refused and the rows shown stay.
TEST_F(MargemContribuicaoTest, APartnerKeepsOnlyTheInvoiceProductItemsOfItsOrders) {
    std::vector<Documento> docs = {
        {true, 1, kDia, {{501, 2, 20, 5, 5}}},
        {false, 100, kDia, {{501, 1, 15, 5, 5}, {502, 3, 30, 4, 4}, {601, 1, 50, 1, 1, 0, true}}},
        {false, 101, kDia, {{503, 1, 40, 10, 10}}},
        {false,
         110,
         kDia,
         {{505, 1, 25, 5, 5}},
         nullptr,
         "RV",
         "5.949",
         "1",
         "1",
         "Normal",
         0,
         "Finalizado",
         QDateTime(kDia, QTime(8, 0))},
    };
    // Set by name after the list is built, which spares writing out all the fields before it. The
    // D-1 invoice gets partner 51 too, to show that even a matching order does not bring it in.
    docs[1].parceiro = 51;
    docs[2].parceiro = 52;
    docs[3].parceiro = 51;
    grava(docs);
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    // Kept to show later that a refused filter leaves the listing as it was.
    const QStringList todos = produtos(d);
    ASSERT_EQ(todos.size(), 5);

    d.clica(QStringLiteral("cbfiltrar_parceiro"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtparceiro"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Parceiro não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtparceiro"));
    EXPECT_EQ(produtos(d), todos);

    d.digita(QStringLiteral("edtparceiro"), QStringLiteral("51"));
    // Leaving the field is what brings the partner's name up.
    d.foca(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_parceiro")), QStringLiteral("PARCEIRO UM"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    Filtro f;
    f.parceiro = 51;
    const Esperado e = espera(docs, f);
    confere(d, e, ordem(e, &Linha::lucro));
    // FEIJAO earned 18 and ARROZ 10 on the one invoice of partner 51. The service on that same
    // invoice is gone, and so is the receipt that also sold ARROZ.
    EXPECT_EQ(produtos(d), (QStringList{QStringLiteral("502"), QStringLiteral("501")}));
    // "Limpar" hides the partner and keeps it; ticked again, it is there.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_parceiro"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtparceiro")));
    d.clica(QStringLiteral("cbfiltrar_parceiro"));
    EXPECT_EQ(d.texto(QStringLiteral("edtparceiro")), QStringLiteral("51"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_parceiro")), QStringLiteral("PARCEIRO UM"));
}

// A product whose quantities add to nothing has averages of 0, and one without cost a
// percentage of 0; the window's percentage is 0,00 when nothing cost anything.
TEST_F(MargemContribuicaoTest, NoQuantityOrNoCostGivesZeroInsteadOfADivision) {
    struct Caso {
        const char* nome;
        std::vector<Documento> docs;
    };
    // ARROZ is sold as 2 for 10 at cost 3 and returned as 2 for 4 at cost 2: quantity 0, total 6,
    // cost 2. Its averages must be 0, though its profit is 4 and its percentage 200. The second
    // case has to stay last, because the check after the loop reads the percentage it leaves on
    // the window.
    const Caso casos[] = {
        {"returned as much as sold",
         {{true, 1, kDia, {{501, 2, 10, 3, 3}}},
          {false, 100, kDia, {{501, -2, -4, 2, 2}, {502, 1, 9, 0, 0}}}}},
        {"nothing cost anything", {{true, 2, kDia, {{503, 2, 10, 0, 0}}}}},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database and one open window, so the sales of the case before are
        // removed, items ahead of their documents. Services are not cleared, as no case writes
        // any.
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL");
        executa("DELETE FROM MOV_CUPOM_FISCAL");
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        grava(c.docs);
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        const Esperado e = espera(c.docs, {});
        confere(d, e, ordem(e, &Linha::lucro));
        for (const Linha& l : e.linhas) {
            if (l.quantidade == 0) {
                EXPECT_EQ(l.preco_venda + l.preco_custo + l.media_lucro, 0);
                // The money is still there while the averages are 0, so the zero comes from the
                // quantity and not from an empty row.
                EXPECT_NE(l.total, 0);
            }
            if (l.custo == 0) {
                EXPECT_EQ(l.percentual, 0);
            }
        }
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual_lucro")), QStringLiteral("0,00"));
}

// Each check "Filtrar" makes, in its order, with its message and the field it leaves the focus
// in; nothing is read and the rows shown stay.
TEST_F(MargemContribuicaoTest, EachFilterIsRefusedWithItsMessageAndFocus) {
    grava({{true, 1, kDia, {{501, 1, 10, 1, 1}}}});
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> prepara;
        QString mensagem;
        const char* foco;
    };
    // The returned function runs later, when the parameters of this call are gone, so it copies
    // the three pointers. They point to string literals, which outlive it.
    const auto marca = [](const char* caixa, const char* campo, const char* texto) {
        return [=](Driver& d) {
            d.clica(QLatin1String(caixa));
            d.digita(QLatin1String(campo), QLatin1String(texto));
        };
    };
    // Each case breaks one check only. 31/02/2025 is typed after a valid first date, so that the
    // check of the initial date passes; 99 and 5 are codes that nobody registered; the subgroup is
    // left empty.
    const Caso casos[] = {
        {"no initial date", [](Driver& d) { d.clica(QStringLiteral("cbfiltrar_data_venda")); },
         QStringLiteral("Data Inicial não Informado ou Inválido. Verifique..."),
         "edtdata_venda_inicial"},
        {"a final date that is none",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_data_venda"));
             d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/03/2025"));
             d.digita(QStringLiteral("edtdata_venda_final"), QStringLiteral("31/02/2025"));
         },
         QStringLiteral("Data Final não Informado ou Inválido. Verifique..."),
         "edtdata_venda_final"},
        {"no group", marca("cbfiltrar_grupo_produto", "edtgrupo_produto", "99"),
         QStringLiteral("Grupo do Produto não Informado. Preencha o Campo para Continuar..."),
         "edtgrupo_produto"},
        {"no subgroup", marca("cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", ""),
         QStringLiteral("SubGrupo do Produto não Informado. Preencha o Campo para Continuar..."),
         "edtsubgrupo_produto"},
        {"no line", marca("cbfiltrar_linha_produto", "edtlinha_produto", "5"),
         QStringLiteral("Linha do Produto não Informado. Preencha o Campo para Continuar..."),
         "edtlinha_produto"},
        // A partner is no supplier.
        {"no supplier", marca("cbfiltrar_fornecedor_produto", "edtfornecedor_produto", "51"),
         QStringLiteral("Fornecedor do Produto não Informado. Preencha o Campo para Continuar..."),
         "edtfornecedor_produto"},
        {"no partner", marca("cbfiltrar_parceiro", "edtparceiro", "41"),
         QStringLiteral("Parceiro não Informado. Preencha o Campo para Continuar..."),
         "edtparceiro"},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from a cleared window with one row listed, so that there is something
        // the refusal must not wipe out.
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("btnfiltrar"));
        ASSERT_EQ(produtos(d), QStringList{QStringLiteral("501")});
        // The window is worked with the mouse: it is the active one again.
        d.foca(QStringLiteral("cbfiltrar_data_venda"));
        c.prepara(d);
        // Drops whatever messages the typing gave, so that those read below come from the button
        // alone.
        mensagens();
        // Clicked as the mouse does: the field is left first.
        d.foca(QStringLiteral("btnfiltrar"));
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + c.mensagem});
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        EXPECT_EQ(produtos(d), QStringList{QStringLiteral("501")});
    }
}

// The filters narrow every source by the product's group, subgroup, line and supplier, and name
// themselves on the printout; group and subgroup exclude each other.
TEST_F(MargemContribuicaoTest, ProductFiltersNarrowEverySourceAndGroupExcludesSubgroup) {
    produto(701, QStringLiteral("OUTRO"));
    // produto gives every product the common subgroup, line and supplier; 701 loses all three, so
    // each of the four filters has to leave it out.
    executa(
        "UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = NULL, LINHA_PRODUTO = NULL, FORNECEDOR = NULL "
        "WHERE CADASTRO = 701");
    // 701 is sold in all three sources beside a product that belongs. If a filter were not applied
    // to one of them, 701 would still be listed through it.
    grava({{true, 1, kDia, {{501, 1, 10, 1, 1}, {701, 1, 10, 1, 1}}},
           {false, 100, kDia, {{502, 1, 10, 1, 1}, {701, 1, 10, 1, 1}}},
           {false,
            110,
            kDia,
            {{505, 1, 10, 1, 1}, {701, 1, 10, 1, 1}},
            nullptr,
            "RV",
            "5.949",
            "1",
            "1",
            "Normal",
            0,
            "Finalizado",
            QDateTime(kDia, QTime(8, 0))}});
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* codigo;
        const char* descricao;
    };
    const Caso casos[] = {
        {"cbfiltrar_grupo_produto", "edtgrupo_produto", "71", "ALIMENTOS"},
        {"cbfiltrar_subgrupo_produto", "edtsubgrupo_produto", "81", "ALIMENTOS / GRAOS"},
        {"cbfiltrar_linha_produto", "edtlinha_produto", "91", "LINHA BASICA"},
        {"cbfiltrar_fornecedor_produto", "edtfornecedor_produto", "41", "FORNECEDOR A"}};
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(produtos(d).size(), 4);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        d.digita(QLatin1String(c.campo), QLatin1String(c.codigo));
        // Return confirms the code, which brings up its description.
        d.tecla(Qt::Key_Return);
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        QStringList vistos = produtos(d);
        vistos.sort();
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("501"), QStringLiteral("502"),
                                       QStringLiteral("505")}));
        // The description field is named after the code field: edtgrupo_produto gives
        // edtdescricao_grupo_produto. For a subgroup, the text shows its group as well.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.campo).replace(QStringLiteral("edt"),
                                                               QStringLiteral("edtdescricao_"))),
                  QLatin1String(c.descricao));
    }
    // Tried both ways round: ticking the subgroup clears and hides the group, and ticking the
    // group clears the subgroup.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_grupo_produto"))->isChecked());
    EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_subgrupo_produto"))->isChecked());
    // The last case filled this with FORNECEDOR A; after "Limpar" it is empty.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_fornecedor_produto")), QString());
}

// A title sorts the rows by its column and is painted in the highlight colour, the others in
// the window colour; "Produto" does nothing. F12 goes to the first row, in that order, whose
// description begins with the text typed.
TEST_F(MargemContribuicaoTest, TitlesSortAndF12FindsADescriptionInTheOrderShown) {
    // The figures are picked so that the columns rank the products differently: by profit 501,
    // 506, 505, 504, 502, 503, by quantity 505, 502, 504, 503, 506, 501.
    const std::vector<Documento> docs = {
        {true,
         1,
         kDia,
         {{501, 1, 50, 10, 10}, {502, 5, 30, 4, 4}, {503, 3, 90, 29, 29}, {506, 2, 40, 1, 1}}},
        {false, 100, kDia, {{504, 4, 20, 2, 2}, {505, 6, 78, 8, 8}}}};
    grava(docs);
    auto j = criaTela(kTela);
    j->resize(1800, 900);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const Esperado e = espera(docs, {});
    ASSERT_EQ(produtos(d), textos(ordem(e, &Linha::lucro)));
    struct Caso {
        const char* titulo;
        double Linha::*campo;  // nullptr: sorts nothing
    };
    // The order of the cases matters. "Média Lucro" ranks the products just as "Total Lucro" does,
    // so it follows "Total Custo", whose order differs, and the click has to change something.
    // "Produto" and "R$ Venda" come after "% Lucro" and must leave its order and its highlight
    // alone.
    const Caso casos[] = {{"Quantidade", &Linha::quantidade},
                          {"Total", &Linha::total},
                          {"Total Custo", &Linha::custo},
                          {"Média Lucro", &Linha::media_lucro},
                          {"% Lucro", &Linha::percentual},
                          {"Produto", nullptr},
                          {"R$ Venda", nullptr},
                          {"Total Lucro", &Linha::lucro}};
    QHeaderView* cabecalho = grade(d)->horizontalHeader();
    // The order and the title now in force, carried from case to case; a title that sorts nothing
    // leaves both as they are.
    QStringList atual = produtos(d);
    int destacada = coluna(d, QStringLiteral("Total Lucro"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        const int s = coluna(d, QString::fromUtf8(c.titulo));
        Q_EMIT cabecalho->sectionClicked(s);
        if (c.campo) {
            atual = textos(ordem(e, c.campo));
            destacada = s;
        }
        EXPECT_EQ(produtos(d), atual);
        for (int x = 0; x < 11; ++x) {
            EXPECT_EQ(corTitulo(d, x),
                      cabecalho->palette()
                          .color(x == destacada ? QPalette::Highlight : QPalette::Base)
                          .rgb())
                << x;
        }
    }
    // Alphabetical, ascending.
    Q_EMIT cabecalho->sectionClicked(coluna(d, QStringLiteral("Descrição do Produto")));
    EXPECT_EQ(
        textosColuna(grade(d), 1),
        (QStringList{QStringLiteral("ACUCAR"), QStringLiteral("ARROZ"), QStringLiteral("FARINHA"),
                     QStringLiteral("FEIJAO"), QStringLiteral("OLEO"), QStringLiteral("SAL")}));

    // The grid takes the focus first, so that F12 is pressed there. comJanelas presses it and then
    // lets the given function type into the search window. The result is the description in the
    // row that is current afterwards, which is also the old row if nothing was found.
    const auto pesquisa = [&d](const QString& texto) {
        grade(d)->setFocus();
        comJanelas([&] { d.tecla(Qt::Key_F12); }, {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto);
                       p.tecla(Qt::Key_Return);
                   }});
        return grade(d)->model()->index(grade(d)->currentIndex().row(), 1).data().toString();
    };
    // In alphabetical order "f" finds FARINHA first; by quantity, FEIJAO (5) comes before it (2).
    EXPECT_EQ(pesquisa(QStringLiteral("f")), QStringLiteral("FARINHA"));
    // By quantity FEIJAO stands second and FARINHA fifth. The search is typed in small letters
    // while the descriptions are in capitals, so case must not matter.
    Q_EMIT cabecalho->sectionClicked(coluna(d, QStringLiteral("Quantidade")));
    EXPECT_EQ(pesquisa(QStringLiteral("fe")), QStringLiteral("FEIJAO"));
    EXPECT_EQ(pesquisa(QStringLiteral("fa")), QStringLiteral("FARINHA"));
    // Nothing begins so: the row stays.
    EXPECT_EQ(pesquisa(QStringLiteral("zz")), QStringLiteral("FARINHA"));
}

// The printout lists the rows in the grid's order and sums what it printed; under "% Lucro" it
// prints the window's percentage.
TEST_F(MargemContribuicaoTest, ThePrintoutFollowsTheGridAndSumsThePrintedRows) {
    // Amounts of a tenth of a cent: each part's row rounds them, the window's totals do not.
    const std::vector<Documento> docs = {
        {true, 1, kDia, {{501, 3, 10.004, 2, 2}, {502, 7, 77.7, 3.3333, 3}}},
        {false, 100, kDia, {{501, 1, 10.004, 2, 2}, {503, 2, 50, 0, 0}}}};
    grava(docs);
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data_venda"));
    d.digita(QStringLiteral("edtdata_venda_inicial"), QStringLiteral("01/03/2025"));
    d.digita(QStringLiteral("edtdata_venda_final"), QStringLiteral("31/03/2025"));
    d.clica(QStringLiteral("btnfiltrar"));
    Q_EMIT grade(d)->horizontalHeader()->sectionClicked(coluna(d, QStringLiteral("Quantidade")));
    Filtro f;
    f.de = QDate(2025, 3, 1);
    f.ate = QDate(2025, 3, 31);
    const Esperado e = espera(docs, f);
    // The grid is sorted by quantity before printing, giving 502, 501, 503. The default by profit
    // would put 502 first too, so the places of the other two also count.
    const std::vector<int> ordem_grade = ordem(e, &Linha::quantidade);
    confere(d, e, ordem_grade);

    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    ASSERT_FALSE(texto.isEmpty());
    // Builds a pattern that finds the words in this order with any run of spaces between them, as
    // the text taken from a PDF doesn't keep the column gaps. Each word is escaped because the
    // texts hold points, brackets and the like. A space or an end of line is asked for on both
    // sides, so that 10,00 is not found inside 110,00.
    const auto linha = [](const QStringList& partes) {
        QStringList p;
        for (const QString& t : partes) {
            for (const QString& palavra : t.split(u' ', Qt::SkipEmptyParts)) {
                p << QRegularExpression::escape(palavra);
            }
        }
        return QRegularExpression(
            QStringLiteral("(^|\\s)") + p.join(QStringLiteral("\\s+")) + QStringLiteral("(\\s|$)"),
            QRegularExpression::MultilineOption);
    };
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Relatório da Venda dos Produtos (Margem de Contribuição)")));
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("Emissão ==>"), QStringLiteral("01/03/2025 à 31/03/2025")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha(
        {QStringLiteral("Produto"), QStringLiteral("Descrição do Produto"),
         QStringLiteral("Quantidade"), QStringLiteral("UN"), QStringLiteral("Preço Venda"),
         QStringLiteral("Total"), QStringLiteral("Preço Custo"), QStringLiteral("Total Custo"),
         QStringLiteral("Total Lucro"), QStringLiteral("Méd. Lucro"), QStringLiteral("% Lucro")})))
        << texto.toStdString();
    // These add up the rounded rows, as the printed total line must.
    double q = 0, v = 0, c = 0, l = 0;
    qsizetype anterior = -1;
    for (const int p : ordem_grade) {
        const Linha& x = *std::find_if(e.linhas.begin(), e.linhas.end(),
                                       [p](const Linha& y) { return y.produto == p; });
        const auto m = linha({QString::number(p), kDescricoes.at(p), numero(x.quantidade, 3),
                              QStringLiteral("UN"), numero(x.preco_venda, 2), numero(x.total, 2),
                              numero(x.preco_custo, 3), numero(x.custo, 2), numero(x.lucro, 2),
                              numero(x.media_lucro, 2), numero(x.percentual, 2)})
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << p << "\n" << texto.toStdString();
        // Each row has to begin after the one before it, which proves the order and not just the
        // presence of the rows.
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
        q += x.quantidade;
        v += x.total;
        c += x.custo;
        l += x.lucro;
    }
    // The percentage is the exception in this line: it is read from the window's field and not
    // worked out from the printed sums. The sales here are 20.00, 77.70 and 50.00, so the line
    // shows 147,70 while the window, adding 147.708, shows 147,71.
    EXPECT_TRUE(texto.contains(
        linha({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), numero(q, 3), numero(v, 2),
               numero(c, 2), numero(l, 2), d.texto(QStringLiteral("edtpercentual_lucro"))})))
        << texto.toStdString();
    // The printed sales add the rounded rows, the window's the unrounded parts.
    EXPECT_NE(numero(v, 2), d.texto(QStringLiteral("edttotal_venda")));
}

// "Gerar XML": every product of the listing with its barcode, names (accents removed, markup
// escaped), department, category, brand, page, pictures and price; the file is well formed.
TEST_F(MargemContribuicaoTest, TheFeedDescribesEachProductAndIsWellFormed) {
    // One address ends in a slash and the other doesn't; the expected links have a single slash in
    // both places.
    preparaFeed(QStringLiteral("https://loja.exemplo.com.br/"),
                QStringLiteral("https://img.exemplo.com.br"));
    executa(
        "UPDATE CAD_PRODUTO SET DESCRICAO = 'ARROZ & FEIJÃO <TIPO 1>', PRECO_VENDA = 12.34 WHERE "
        "CADASTRO = 501");
    // The prices in the feed must be these registered ones, not what the items sold for, which is
    // 100 and 50 below. A whole number is still written with two decimals, 7,00.
    executa("UPDATE CAD_PRODUTO SET PRECO_VENDA = 7 WHERE CADASTRO = 502");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, "
        "501, 1, '7891000100103')");
    // The pictures have sequences 4 and 9, yet the links expected are 01.jpg and 02.jpg: they are
    // numbered by position, not by the stored sequence.
    executa(
        "INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 501, 4, "
        "'FRENTE')");
    executa(
        "INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) VALUES (1, 501, 9, "
        "'VERSO')");
    grava({{true, 1, kDia, {{501, 1, 100, 1, 1}, {502, 1, 50, 1, 1}}}});
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    ASSERT_EQ(produtos(d), (QStringList{QStringLiteral("501"), QStringLiteral("502")}));
    const QString arquivo = geraFeed(d);

    EXPECT_EQ(roda(QStringLiteral("xmllint"), {QStringLiteral("--noout"), arquivo}).first, 0);
    const QString imagens =
        QStringLiteral("https://img.exemplo.com.br/csv/arquivos/Produtos/Produto_501/");
    // The first empty field of 502 is its barcode: it has none registered, and the '789' stored
    // with the sale must not stand in for it. The empty field after its page is the picture it
    // lacks.
    EXPECT_EQ(leFeed(arquivo),
              (QStringList{
                  QStringLiteral(
                      "501|7891000100103|ARROZ & FEIJAO <TIPO 1>||GRAOS|ALIMENTOS|MARCA A & FILHOS|"
                      "https://loja.exemplo.com.br/produtos/501|") +
                      imagens + QStringLiteral("01.jpg;") + imagens +
                      QStringLiteral("02.jpg|1|12,34|12,34"),
                  QStringLiteral("502||FEIJAO||GRAOS|ALIMENTOS|MARCA A & FILHOS|"
                                 "https://loja.exemplo.com.br/produtos/502||1|7,00|7,00")}));
    // Read as raw bytes because an XML parser turns line ends into a single form and would hide
    // the difference. The first check also shows that the file starts with the shop's element,
    // without an XML declaration.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("<nome_loja>\r\n<produto>\r\n<id_produto>501</id_produto>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</produto>\r\n</nome_loja>\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n<preco_por>12,34</preco_por>\r\n"));
    EXPECT_EQ(bytes.count("<link_imagem_produto></link_imagem_produto>"), 1);
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
}

// A temporary folder that cannot be made is named, and nothing is written.
TEST_F(MargemContribuicaoTest, AFolderThatCannotBeMadeIsNamed) {
    preparaFeed(QStringLiteral("https://loja"), QStringLiteral("https://img"));
    // An ordinary file takes the place of the parent folder, so nothing can be created beneath it,
    // whatever rights the test runs with.
    QFile ocupado(dir_.filePath(QStringLiteral("ocupado")));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    // Set after preparaFeed, which would otherwise point it at a folder that can be made.
    diretorio_temp = dir_.filePath(QStringLiteral("ocupado/temporarios"));
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: O Sistema não Conseguiu Criar a Pasta ") +
                          diretorio_temp + QStringLiteral(". Verifique...")});
    EXPECT_FALSE(QFileInfo::exists(diretorio_temp));
}

// Only the first 200 rows of the order shown reach the feed: sorted by another title, other
// products go. An empty listing writes the shop's element alone.
TEST_F(MargemContribuicaoTest, TheFeedTakesTheFirst200RowsOfTheOrderShown) {
    preparaFeed(QStringLiteral("https://loja"), QStringLiteral("https://img"));
    auto j = criaTela(kTela);
    Driver d(j.get());
    {
        // Nothing has been listed yet. The block closes the file before the later feeds are
        // written under the same name.
        const QString vazio = geraFeed(d);
        QFile f(vazio);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("<nome_loja>\r\n</nome_loja>\r\n"));
        EXPECT_EQ(roda(QStringLiteral("xmllint"), {QStringLiteral("--noout"), vazio}).first, 0);
    }

    // Product k sells k units; the profit falls as k grows.
    Documento cupom{true, 1, kDia, {}};
    // With no cost the profit is the total, 1000 - k, so the order by profit is the exact reverse
    // of the order by quantity. Five products more than the limit make the two feeds differ: by
    // profit 1001 to 1200 go, by quantity 1205 down to 1006.
    for (int k = 1; k <= 205; ++k) {
        produto(1000 + k, QStringLiteral("PRODUTO %1").arg(k));
        cupom.itens.push_back({1000 + k, static_cast<double>(k), 1000.0 - k, 0, 0});
    }
    grava({cupom});
    d.clica(QStringLiteral("btnfiltrar"));
    ASSERT_EQ(produtos(d).size(), 205);
    const auto ids = [](const QStringList& feed) {
        QStringList r;
        for (const QString& p : feed) {
            r << p.section(u'|', 0, 0);
        }
        return r;
    };
    struct Caso {
        const char* titulo;
        int primeiro;  // k of the first row
        int passo;
    };
    // The rows are already in profit order when "Total Lucro" is clicked, so the first round also
    // shows that a click on the title in force doesn't turn the order round.
    for (const Caso& c : {Caso{"Total Lucro", 1, 1}, Caso{"Quantidade", 205, -1}}) {
        SCOPED_TRACE(c.titulo);
        Q_EMIT grade(d)->horizontalHeader()->sectionClicked(coluna(d, QString::fromUtf8(c.titulo)));
        QStringList esperados;
        for (int i = 0; i < 200; ++i) {
            esperados << QString::number(1000 + c.primeiro + i * c.passo);
        }
        // Checks the grid before the feed, so that a wrong sort isn't taken for a wrong export.
        EXPECT_EQ(produtos(d).mid(0, 200), esperados);
        const QString arquivo = geraFeed(d);
        EXPECT_EQ(roda(QStringLiteral("xmllint"), {QStringLiteral("--noout"), arquivo}).first, 0);
        EXPECT_EQ(ids(leFeed(arquivo)), esperados);
    }
}

}  // namespace margem_contribuicao
}  // namespace zx::test
