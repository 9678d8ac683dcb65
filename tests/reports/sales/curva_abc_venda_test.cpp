// The ABC curves of billed sales by customer and by supplier, through their windows: receipts and
// invoices are written here, and the ranking, shares, regions and sums the window must show are
// worked out from the items the test marks as counted. One printout is read from its PDF.

#include "app/registro_telas.h"
#include "common/origem_dados.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace curva_abc_venda {

// The keys criaTela opens the two windows by. Both go through the same confere, so their grids and
// region labels must bear the same control names.
const QString kPorCliente = QStringLiteral("frmrel_curva_abc_venda_por_cliente");
const QString kPorFornecedor = QStringLiteral("frmrel_curva_abc_venda_por_fornecedor");
const QString kFaltaParceiro =
    QStringLiteral("Atenção: Parceiro não Informado. Preencha o Campo para Continuar...");

// Products and services with their suppliers (0: none registered).
struct Produto {
    // Codes must be unique in the table: produto() takes the first match, and SetUp inserts one
    // registration per row.
    int codigo;
    const char* descricao;
    int fornecedor;
    int subgrupo = 0;  // 81, of group 71, or none
};
// Services sit in the same table as products because SetUp registers both in CAD_PRODUTO; that
// registration is where a service item gets its supplier and subgroup. 503 and 602 have neither,
// which feeds the empty row of the supplier curve.
const Produto kProdutos[] = {{501, "ARROZ", 41, 81}, {502, "FEIJAO", 42}, {503, "SAL", 0},
                             {601, "FRETE", 42, 81}, {602, "MONTAGEM", 0}};
// The code decides what SetUp registers a person as: below 40 a customer, 40 to 49 a supplier, 50
// and up a partner. A new person needs a code in the right band, and a name that no other person
// has keeps the printed lines apart.
const std::map<int, QString> kNomes = {
    {1, QStringLiteral("CONSUMIDOR")},      {31, QStringLiteral("ANA CLIENTE")},
    {32, QStringLiteral("BRUNO CLIENTE")},  {33, QStringLiteral("CARLA CLIENTE")},
    {34, QStringLiteral("DANIEL CLIENTE")}, {41, QStringLiteral("FORNECEDOR A")},
    {42, QStringLiteral("FORNECEDOR B")},   {51, QStringLiteral("PARCEIRO UM")},
    {52, QStringLiteral("PARCEIRO DOIS")},  {53, QStringLiteral("PESSOA COMUM")}};

struct Item {
    // The tests fill this struct by position, so a new field belongs at the end, with a default;
    // one put in the middle would shift the values of the existing rows.
    int produto;
    double quantidade;
    double total;
    // Null and 0.0 are written differently by grava but weigh the same in curva, so a window that
    // let a null discount turn the whole sum null would show a wrong total.
    std::optional<double> desconto = 0.0;  // apportioned; none: null
    // Read by grava for invoices alone, where it picks the service table; on a receipt's item it
    // changes nothing.
    bool servico = false;                   // an invoice's service item
    const char* status = "Faturado";        // receipt items
    // Set by hand and not worked out from the status, so the expected curve does not repeat the
    // rule under test. An item counts when both this flag and its document's are true.
    bool conta = true;
};

// A receipt (`cupom`) or an invoice, with what decides whether it counts.
struct Documento {
    bool cupom;
    int numero;
    QDate emissao;
    std::optional<int> cliente;
    std::vector<Item> itens;
    bool conta = true;
    // The two kinds of document spell the billed status differently, so the default is resolved in
    // grava, where the kind is known.
    const char* status = nullptr;  // nullptr: "Faturado" / "Faturada"
    const char* tipo = "RV";       // receipts
    // This field and the next two reach invoices alone; the receipt statement has no parameter for
    // them, and grava skips what a statement does not name.
    const char* natureza = "5.102";
    const char* entrada = "1";
    const char* produtor = "1";
    // Written for receipts and invoices alike, which lets a test give a receipt a partner and
    // check that the partner filter does not look at it.
    std::optional<int> convenio = std::nullopt;
    int empresa = 1;
};

// A line of the curve, as the test expects it.
struct Linha {
    // Empty for the row that gathers sales with no customer, or items with no supplier; its code
    // and name cells are then expected blank.
    std::optional<int> codigo;
    QString nome;
    double quantidade = 0;
    double total = 0;
    double percentual = 0;
    double acumulado = 0;
    char regiao = 'A';
};

// Halves round away from zero, as std::round does: 50.8474 to 3 places becomes 50847 / 1000 =
// 50.847.
double arredonda(double v, int casas) {
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}
// Brazilian format, with a point between thousands and a comma before the decimals: 2240 with 2
// places gives "2.240,00". Grid, labels and printout are all compared as such text.
QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

// The entity an item of a document is summed by.
using Entidade = std::optional<int> (*)(const Documento&, const Item&);
// Customer 1 and no customer stay two different keys here, so with the consumer box ticked they
// are expected as two rows.
std::optional<int> cliente(const Documento& d, const Item&) {
    return d.cliente;
}
// The item's code must be in kProdutos, since the search result is dereferenced directly.
const Produto& produto(const Item& i) {
    return *std::find_if(std::begin(kProdutos), std::end(kProdutos),
                         [&i](const Produto& p) { return p.codigo == i.produto; });
}
// Turns the table's 0 into an empty key, so that all items without a supplier fall together in one
// row with no code.
std::optional<int> fornecedor(const Documento&, const Item& i) {
    return produto(i).fornecedor ? std::optional<int>(produto(i).fornecedor) : std::nullopt;
}

// The lines the counted items `entra` keeps make, ranked by total, with their
// shares, cumulative shares and regions.
std::vector<Linha> curva(const std::vector<Documento>& docs, Entidade entidade,
                         const std::function<bool(const Documento&, const Item&)>& entra) {
    // An empty optional is a valid map key, equal to any other empty one, so sales to no one add
    // up in a single line.
    std::map<std::optional<int>, Linha> porEntidade;
    double geral = 0;
    for (const Documento& d : docs) {
        if (!d.conta) {
            continue;
        }
        for (const Item& i : d.itens) {
            if (!i.conta || !entra(d, i)) {
                continue;
            }
            const std::optional<int> codigo = entidade(d, i);
            Linha& l = porEntidade[codigo];
            l.codigo = codigo;
            // A code missing from kNomes throws here, so a person used in a document must be
            // registered there first.
            l.nome = codigo ? kNomes.at(*codigo) : QString();
            l.quantidade += i.quantidade;
            // The discount comes off each item's total. ANA in the first test has 100 - 10, 50
            // with a null discount and 400, which makes 540 for a quantity of 2 + 1 + 4 = 7.
            l.total += i.total - i.desconto.value_or(0);
            geral += i.total - i.desconto.value_or(0);
        }
    }
    std::vector<Linha> linhas;
    for (auto& [codigo, l] : porEntidade) {
        // Rounding comes before ranking and shares, so both start from the figures the grid shows,
        // and sums that differ only by floating-point residue do not decide the order.
        l.quantidade = arredonda(l.quantidade, 3);
        l.total = arredonda(l.total, 2);
        linhas.push_back(l);
    }
    // std::sort leaves equal totals in no defined order, so test data must give each entity of a
    // curve its own total.
    std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) { return a.total > b.total; });
    double acumulado = 0;
    for (Linha& l : linhas) {
        // A curve whose counted items add up to zero would divide by zero here; the tests keep the
        // sum positive.
        l.percentual = arredonda(l.total * 100 / geral, 3);
        // The rounded shares are added, not the exact ones, so the last line may miss 100. With
        // totals 1200, 600, 540 and 20 of 2360 the shares are 50.847, 25.424, 22.881 and 0.847,
        // and the curve ends at 99.999.
        acumulado += l.percentual;
        l.acumulado = arredonda(acumulado, 3);
        // The line's own share is already in the cumulative figure, so the line that crosses a
        // limit belongs to the next region. In that same example the cumulative shares 50.847,
        // 76.271, 99.152 and 99.999 give A, A, C, C and leave B empty.
        l.regiao = l.acumulado <= 80 ? 'A' : l.acumulado <= 95 ? 'B' : 'C';
    }
    return linhas;
}

// A printed line: the texts in order, apart by blanks only.
QRegularExpression impressa(const QStringList& textos) {
    // The texts are broken into words and joined by a pattern for any run of blanks, because text
    // read from a PDF need not keep the spacing of the layout. That pattern takes line breaks too.
    QStringList partes;
    for (const QString& t : textos) {
        for (const QString& palavra : t.split(u' ', Qt::SkipEmptyParts)) {
            // Figures and headings hold characters with a meaning in patterns, such as the points
            // of "2.240,00", so each word is escaped.
            partes << QRegularExpression::escape(palavra);
        }
    }
    // The blank or line edge required at both ends stops a match inside a longer word: position
    // "1" is not found in the "31" of a customer code.
    return QRegularExpression(QStringLiteral("(^|\\s)") + partes.join(QStringLiteral("\\s+")) +
                              QStringLiteral("(\\s|$)"), QRegularExpression::MultilineOption);
}

// Tests share this order of work: SetUp registers people, products and natures, grava writes the
// sales, curva works out the expected lines from the same documents, and confere compares them
// with an open window.
class CurvaAbcVendaTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base SetUp merely returns to this point, so it has to
        // be asked for; going on would run the inserts below without the base's preparation.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The two natures differ in the billing flag: invoices under 5.102 are expected in the
        // curve, the one under 5.949 is not.
        natureza("5.102", "2");
        natureza("5.949", "1");
        // Customer 1 is updated if already there and inserted otherwise, so the name is the
        // expected one in both cases. The loop below therefore leaves code 1 out.
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1, 'CONSUMIDOR', '2') "
                "MATCHING (CADASTRO)");
        for (const auto& [codigo, nome] : kNomes) {
            if (codigo == 1) {
                continue;
            }
            // The role is a column of its own, and a column name cannot be a parameter, so it is
            // joined into the SQL text; the values are still bound.
            const char* tipo = codigo < 40 ? "TIPO_CLIENTE" : codigo < 50 ? "TIPO_FORNECEDOR" : "TIPO_CONVENIO";
            db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, " + std::string(tipo) +
                                          ") VALUES (:C, :N, :T)");
            st.param("C") = codigo;
            st.param("N") = nome;
            // Person 53 is registered, as no partner.
            st.param("T") = QString::fromLatin1(codigo == 53 ? "1" : "2");
            st.execute();
        }
        // A group reaches its products through the subgroup: 501 and 601 carry subgroup 81, which
        // belongs to group 71.
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, 'ALIMENTOS')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) "
                "VALUES (1, 81, 71, 'GRAOS')");
        for (const Produto& p : kProdutos) {
            db::Statement st(banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, FORNECEDOR, "
                                      "SUBGRUPO_PRODUTO) VALUES (1, :C, :D, :F, :S)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            // Supplier and subgroup are bound only when there is one, so the table's 0 is not
            // written as if it were a code.
            if (p.fornecedor) {
                st.param("F") = p.fornecedor;
            }
            if (p.subgrupo) {
                st.param("S") = p.subgrupo;
            }
            st.execute();
        }
    }
    // The code also serves as the description: the statement names :C twice and it is bound once.
    void natureza(const char* codigo, const char* faturamento) {
        db::Statement st(banco(), "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                  "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :C, :F)");
        st.param("C") = QString::fromLatin1(codigo);
        st.param("F") = QString::fromLatin1(faturamento);
        st.execute();
    }
    // Writes each document's header and then its items, whether or not they count; the conta flags
    // are not stored, so the window has to tell them apart from the data itself.
    void grava(const std::vector<Documento>& docs) {
        const auto texto = [](const char* t) { return db::Value(QString::fromLatin1(t)); };
        const auto opcional = [](const std::optional<int>& v) { return v ? db::Value(*v) : db::Value(); };
        for (const Documento& d : docs) {
            // One list of named values serves every statement below. Register and series are the
            // same for all documents, so within a company and kind the number must tell them
            // apart.
            std::vector<std::pair<const char*, db::Value>> valores = {
                {"EMP", d.empresa},
                {"CX", texto("001")},
                {"ANO", d.emissao.year()},
                {"SER", 1},
                {"NUM", d.numero},
                {"EMI", d.emissao},
                {"CLI", opcional(d.cliente)},
                {"CON", opcional(d.convenio)},
                {"TD", texto(d.tipo)},
                {"NAT", texto(d.natureza)},
                {"ENT", texto(d.entrada)},
                {"PRO", texto(d.produtor)},
                {"STA", texto(d.status ? d.status : (d.cupom ? "Faturado" : "Faturada"))}};
            // The list is captured by reference, so item values added later are seen on the next
            // call. Names a statement lacks are skipped: a receipt has no :NAT, an invoice item no
            // :STI.
            const auto executa_com = [&valores](const std::string& sql) {
                db::Statement st(dm->Firebird, sql);
                for (const auto& [nome, valor] : valores) {
                    if (st.hasParam(nome)) {
                        st.param(nome) = valor;
                    }
                }
                st.execute();
            };
            executa_com(d.cupom ? R"sql(INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE,
  CONVENIO, STATUS, TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO)
  VALUES (:EMP, :CX, :ANO, :NUM, :EMI, :CLI, :CON, :STA, :TD, 'S', 'E', 'T'))sql"
                                : R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE,
  CONVENIO, STATUS, NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR)
  VALUES (:EMP, :SER, :NUM, :EMI, :CLI, :CON, :STA, :NAT, :ENT, :PRO))sql");
            // Marks where the 13 header values end, so the item loop can cut back to them.
            const std::size_t documento = valores.size();
            int seq = 0;
            for (const Item& i : d.itens) {
                // Drops the previous item's six values before the new six go in, which keeps the
                // list at 19 entries for any item.
                valores.resize(documento);
                // The sequence runs through the document's items together, so an invoice with a
                // product and then a service numbers them 1 and 2, though they go to different
                // tables.
                valores.insert(valores.end(), {{"SEQ", ++seq},
                                               {"PRD", i.produto},
                                               {"QTD", i.quantidade},
                                               {"TIT", i.total},
                                               {"DES", i.desconto ? db::Value(*i.desconto) : db::Value()},
                                               {"STI", texto(i.status)}});
                // The unit price is fixed at 1 while quantity and total come from the test. For 2
                // units with a total of 100, a window that multiplied quantity by price would show
                // 2.
                executa_com(d.cupom ? R"sql(INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO,
  CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO_RATEADO, STATUS)
  VALUES (:EMP, :CX, :ANO, :NUM, :SEQ, :PRD, '789', 'ITEM', 'UN', :QTD, 1, :TIT, :DES, :STI))sql"
                                    : i.servico ? R"sql(INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ,
  SERVICO, CODIGO_BARRA, DESCRICAO_SERVICO, UNIDADE_SERVICO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO_RATEADO)
  VALUES (:EMP, :SER, :NUM, :SEQ, :PRD, '789', 'ITEM', 'UN', :QTD, 1, :TIT, :DES))sql"
                                                : R"sql(INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ,
  PRODUTO, CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, VALOR_DESCONTO_RATEADO)
  VALUES (:EMP, :SER, :NUM, :SEQ, :PRD, '789', 'ITEM', 'UN', :QTD, 1, :TIT, :DES))sql");
            }
        }
    }

    // The grid's seven columns and the twelve region labels hold the expected curve.
    static void confere(Driver& d, const std::vector<Linha>& esperado) {
        QStringList colunas[7];
        // The sums start at zero because a region may hold no line; its labels are then expected
        // as "0", "0,000" and "0,00".
        int itens[3] = {};
        double quantidades[3] = {};
        double totais[3] = {};
        for (std::size_t i = 0; i < esperado.size(); ++i) {
            const Linha& l = esperado[i];
            colunas[0] << QString::number(i + 1);
            colunas[1] << (l.codigo ? QString::number(*l.codigo) : QString());
            colunas[2] << l.nome;
            colunas[3] << numero(l.quantidade, 3);
            colunas[4] << numero(l.total, 2);
            colunas[5] << numero(l.percentual, 3);
            colunas[6] << numero(l.acumulado, 3);
            // The region letter becomes an index, A to 0, B to 1 and C to 2, in step with the
            // label suffixes a, b and c used below.
            const int r = l.regiao - 'A';
            ++itens[r];
            quantidades[r] += l.quantidade;
            totais[r] += l.total;
        }
        const auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
        // Non-fatal checks, so one wrong column does not hide the state of the others or of the
        // labels.
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(textosColuna(grade, c), colunas[c]) << "column " << c;
        }
        const auto rotulo = [&d](const QString& nome) { return d.controle<QLabel>(nome)->text(); };
        const char* regioes[] = {"a", "b", "c"};
        for (int r = 0; r < 3; ++r) {
            const QString sufixo = QStringLiteral("_regiao_") + QLatin1String(regioes[r]);
            EXPECT_EQ(rotulo(QStringLiteral("lblitens") + sufixo), QString::number(itens[r])) << regioes[r];
            EXPECT_EQ(rotulo(QStringLiteral("lblquantidade") + sufixo), numero(quantidades[r], 3)) << regioes[r];
            EXPECT_EQ(rotulo(QStringLiteral("lbltotal") + sufixo), numero(totais[r], 2)) << regioes[r];
        }
        EXPECT_EQ(rotulo(QStringLiteral("lbltotal_itens")), QString::number(esperado.size()));
        // The grand totals are expected as the sum of the three regions, so a line missing from
        // its region's labels shows up apart from the overall figures.
        EXPECT_EQ(rotulo(QStringLiteral("lbltotal_quantidade")),
                  numero(quantidades[0] + quantidades[1] + quantidades[2], 3));
        EXPECT_EQ(rotulo(QStringLiteral("lbltotal_regiao")), numero(totais[0] + totais[1] + totais[2], 2));
    }
};

// One day for the tests that leave the period filter unticked; the test of the period sets its own
// dates.
const QDate kDia(2025, 3, 10);

// ---- by customer -----------------------------------------------------------------------------

// Billed receipts and invoices merge by customer, whatever else is written is left out; the
// consumer box decides on customer 1 and the sales made to no one, which make one empty row.
TEST_F(CurvaAbcVendaTest, CustomersRankedByBilledSalesWithOrWithoutTheConsumer) {
    // The left-out documents each differ from a billed one in a single respect: status, entry
    // flag, producer flag, nature, document type or company. Should one slip in, DANIEL would rise
    // from 20 to 5020 and pass CARLA's 1200.
    const std::vector<Documento> docs = {
        // ANA by a receipt (one item with no discount written) and an invoice: one line.
        {true, 1, kDia, 31, {{501, 2, 100, 10.0}, {502, 1, 50, std::nullopt}}},
        {false, 100, kDia, 31, {{501, 4, 400}}},
        // BRUNO: a product and a service alike in quantity and total.
        {false, 101, kDia, 32, {{501, 1, 300}, {601, 1, 300, 0.0, true}}},
        // CARLA: a receipt with an item not billed, and an authorised invoice.
        {true, 2, kDia, 33, {{501, 5, 1000}, {502, 9, 999, 0.0, false, "Cancelado", false}}},
        {false, 102, kDia, 33, {{502, 1, 200}}, true, "NFE Autorizada"},
        {true, 3, kDia, 34, {{503, 1, 20}}},
        // The consumer: customer 1 and two sales to no one (receipt, invoice with both parts).
        {true, 7, kDia, 1, {{501, 1, 90}}},
        {true, 8, kDia, std::nullopt, {{502, 2, 30}}},
        {false, 110, kDia, std::nullopt, {{501, 1, 25}, {602, 1, 25, 0.0, true}}},
        // Left out, each large enough to move the ranking.
        {false, 103, kDia, 34, {{501, 1, 5000}}, false, "Pendente"},
        {false, 104, kDia, 34, {{501, 1, 5000}}, false, "NFE Gerada"},
        {false, 105, kDia, 34, {{501, 1, 5000}}, false, "Cancelada"},
        {false, 106, kDia, 34, {{501, 1, 5000}}, false, "NFE Cancelada"},
        {false, 107, kDia, 34, {{501, 1, 5000}}, false, nullptr, "RV", "5.102", "2"},
        {false, 108, kDia, 34, {{501, 1, 5000}}, false, nullptr, "RV", "5.102", "1", "2"},
        {false, 109, kDia, 34, {{501, 1, 5000}}, false, nullptr, "RV", "5.949"},
        {true, 4, kDia, 34, {{501, 1, 5000}}, false, nullptr, "CF"},
        {true, 5, kDia, 34, {{501, 1, 5000}}, false, "Cancelado"},
        {true, 6, kDia, 34, {{501, 1, 5000}}, false, nullptr, "RV", "5.102", "1", "1", std::nullopt, 2},
    };
    grava(docs);
    struct Caso {
        bool consumidor;
        std::size_t linhas;
    };
    // Four customers rank without the box: CARLA 1200, BRUNO 600, ANA 540, DANIEL 20. Ticking it
    // adds customer 1 with 90 and the empty row with 30 + 25 + 25 = 80, both ahead of DANIEL.
    for (const Caso& caso : {Caso{false, 4}, Caso{true, 6}}) {
        SCOPED_TRACE(caso.consumidor);
        const std::vector<Linha> esperado = curva(docs, cliente, [&caso](const Documento& d, const Item&) {
            return caso.consumidor || (d.cliente && *d.cliente != 1);
        });
        // Checks the expectation itself before a window is opened, so a slip in the documents or
        // the filter stops the case here.
        ASSERT_EQ(esperado.size(), caso.linhas);
        auto j = criaTela(kPorCliente);
        Driver d(j.get());
        // "1" is the unticked state, from which the click below ticks the box; a box that opened
        // ticked would swap the two cases.
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_cliente_venda_a_consumidor")), QStringLiteral("1"));
        if (caso.consumidor) {
            d.clica(QStringLiteral("cblistar_cliente_venda_a_consumidor"));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        confere(d, esperado);
        // "Limpar" clears the box again.
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_cliente_venda_a_consumidor")), QStringLiteral("1"));
    }
}

// March 2023 to May 2025 keeps the receipts and invoices of 2023 from March, all of 2024 and
// 2025 up to May; the printout lists the curve under the period's band line.
TEST_F(CurvaAbcVendaTest, SpanOfMonthsOverThreeYearsAndItsPrintout) {
    // The dates sit on both sides of each limit. 31 December 2023 and 15 July 2024 would be lost
    // if months were compared apart from years, and April 2022 fits the months but not the years.
    const QDate datas[] = {{2023, 2, 28}, {2023, 3, 1},  {2023, 12, 31}, {2024, 1, 1},
                           {2024, 7, 15}, {2025, 5, 31}, {2025, 6, 1},   {2022, 4, 10}};
    const int clientes[] = {31, 32, 33, 34};
    std::vector<Documento> docs;
    int n = 0;
    for (const QDate& dia : datas) {
        for (bool cupom : {true, false}) {
            ++n;
            // Document n has quantity n and total 10 * n * n, so a document wrongly kept or
            // dropped changes the sums. Those in the period are n = 3 to 12; customer 31 gets 4, 8
            // and 12, a quantity of 24 and a total of 160 + 640 + 1440 = 2240.
            docs.push_back({cupom, 200 + n, dia, clientes[n % 4], {{501, 1.0 * n, 10.0 * n * n}}});
        }
    }
    grava(docs);
    const QDate de(2023, 3, 1);
    const QDate ate(2025, 5, 31);
    const std::vector<Linha> esperado =
        curva(docs, cliente, [&](const Documento& d, const Item&) { return d.emissao >= de && d.emissao <= ate; });
    // All four customers must be there, and none of the sales is without one, so the codes can be
    // dereferenced when the printed lines are built below.
    ASSERT_EQ(esperado.size(), 4u);

    auto j = criaTela(kPorCliente);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_data_venda"));
    // The text must match an entry of the box exactly: on a box that cannot be edited,
    // setCurrentText ignores a text it does not find.
    d.controle<QComboBox>(QStringLiteral("cbmes_inicial"))->setCurrentText(QStringLiteral("Março"));
    d.controle<QComboBox>(QStringLiteral("cbano_inicial"))->setCurrentText(QStringLiteral("2023"));
    d.controle<QComboBox>(QStringLiteral("cbmes_final"))->setCurrentText(QStringLiteral("Maio"));
    d.controle<QComboBox>(QStringLiteral("cbano_final"))->setCurrentText(QStringLiteral("2025"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    confere(d, esperado);

    const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Curva Abc das Vendas por Cliente"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(impressa({QStringLiteral("Data da Venda ==>"), QStringLiteral("Março de 2023"),
                                         QStringLiteral("à"), QStringLiteral("Maio de 2025")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(impressa({QStringLiteral("Posição"), QStringLiteral("Cliente"),
                                         QStringLiteral("Nome do Cliente"), QStringLiteral("Quantidade"),
                                         QStringLiteral("Total"), QStringLiteral("% Venda"), QStringLiteral("Reg.")})));
    double quantidade = 0;
    double total = 0;
    // A failed match reports its start as -1, so beginning at -1 makes a missing line fail the
    // order check too, while a match at position 0 passes.
    qsizetype anterior = -1;
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        const Linha& l = esperado[i];
        // The first line looked for is "1 31 ANA CLIENTE 24,000 2.240,00 34,729 A". The cumulative
        // share is not part of the pattern.
        const auto m = impressa({QString::number(i + 1), QString::number(*l.codigo), l.nome, numero(l.quantidade, 3),
                                 numero(l.total, 2), numero(l.percentual, 3), QString(QLatin1Char(l.regiao))})
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << l.nome.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior) << l.nome.toStdString();
        anterior = m.capturedStart();
        quantidade += l.quantidade;
        total += l.total;
    }
    // The documents 3 to 12 add up to 75,000 in quantity and 6.450,00 in total.
    EXPECT_TRUE(texto.contains(
        impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), numero(quantidade, 3), numero(total, 2)})))
        << texto.toStdString();
}

// ---- by supplier -----------------------------------------------------------------------------

// The product's supplier ranks what every customer bought, customer 1 and no one included;
// products and services with no supplier make one empty row. A partner keeps only the invoices
// made for it, while every receipt still counts; a product group keeps its products and services
// on both kinds of sale.
TEST_F(CurvaAbcVendaTest, SuppliersRankedAndThePartnerNarrowsInvoicesOnly) {
    // With no filter, supplier 42 leads with 90 + 60 + 700 + 35 = 885, then 41 with 200 + 500 +
    // 110 = 810, then the empty row with 15 + 40 + 25 = 80. The pending 9999 would put 41 first.
    const std::vector<Documento> docs = {
        {true, 11, kDia, 1, {{501, 2, 200}, {503, 1, 15}}},
        {true, 12, kDia, std::nullopt, {{502, 3, 90}}, true, nullptr, "RV", "5.102", "1", "1", 52},
        {false, 120, kDia, 31, {{501, 1, 500}, {601, 1, 60, 0.0, true}, {602, 2, 40, 0.0, true}}, true, nullptr, "RV",
         "5.102", "1", "1", 51},
        {false, 121, kDia, 32, {{502, 4, 700}, {503, 1, 25}}, true, nullptr, "RV", "5.102", "1", "1", 52},
        {false, 122, kDia, 1, {{501, 1, 110}, {502, 1, 35}}},
        {false, 123, kDia, 31, {{501, 1, 9999}}, false, "Pendente", "RV", "5.102", "1", "1", 51},
    };
    grava(docs);
    // A filter typed through the window: its key, its code and the printout's band line.
    struct Caso {
        const char* filtro;
        int codigo;
        // States the filter's rule again in terms of the test's own data, so curva can apply it
        // without the database.
        std::function<bool(const Documento&, const Item&)> entra;
        std::size_t linhas;
        QStringList banda;
    };
    // For partner 51, receipt 12 made for partner 52 stays while invoice 121 for 52 and invoice
    // 122 for none drop out: 700, 150 and 55 remain. Group 71 keeps 501 and 601, hence 810 and 60
    // and no empty row.
    const Caso casos[] = {
        {nullptr, 0, [](const Documento&, const Item&) { return true; }, 3, {}},
        {"parceiro", 51, [](const Documento& d, const Item&) { return d.cupom || d.convenio == 51; }, 3,
         {QStringLiteral("Parceiro ==>"), QStringLiteral("51"), QStringLiteral("- PARCEIRO UM")}},
        // A service goes through its product registration as well.
        {"grupo_produto", 71, [](const Documento&, const Item& i) { return produto(i).subgrupo == 81; }, 2,
         {QStringLiteral("Grupo Produto ==>"), QStringLiteral("71"), QStringLiteral("- ALIMENTOS")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.filtro ? caso.filtro : "none");
        const std::vector<Linha> esperado = curva(docs, fornecedor, caso.entra);
        ASSERT_EQ(esperado.size(), caso.linhas);
        auto j = criaTela(kPorFornecedor);
        Driver d(j.get());
        // Every customer counts here: no consumer box.
        EXPECT_EQ(j->findChild<QCheckBox*>(QStringLiteral("cblistar_cliente_venda_a_consumidor")), nullptr);
        if (caso.filtro) {
            const QString chave = QLatin1String(caso.filtro);
            // The control names are built from the filter's key, so "parceiro" stands for
            // cbfiltrar_parceiro and edtparceiro.
            d.clica(QStringLiteral("cbfiltrar_") + chave);
            d.digita(QStringLiteral("edt") + chave, QString::number(caso.codigo));
            // Moving the focus away makes the window look the code up, which happens on leaving
            // the edit.
            d.foca(QStringLiteral("cbfiltrar_data_venda"));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        confere(d, esperado);
        const auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
        // confere reads cells and labels but no headings, and these two are what names the
        // supplier in the grid.
        EXPECT_EQ(grade->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fornecedor"));
        EXPECT_EQ(grade->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome do Fornecedor"));
        if (caso.filtro) {
            const QString texto = imprimeVideo(d, QStringLiteral("btnimprimir"));
            EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Curva Abc das Vendas por Fornecedor")));
            EXPECT_TRUE(texto.contains(impressa(caso.banda))) << texto.toStdString();
        }
    }
}

// The partner code finds partners only: anyone else empties both edits on leaving, silently,
// and a ticked partner left empty stops "Filtrar" with its message, the result kept.
TEST_F(CurvaAbcVendaTest, PartnerCodeTakesPartnersOnly) {
    grava({{true, 11, kDia, 31, {{501, 2, 200}}}});
    auto j = criaTela(kPorFornecedor);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    const auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
    // This single row is the result that must still be in the grid at the end of the test, so the
    // test stops if it is not there to begin with.
    ASSERT_EQ(textosColuna(grade, 2), QStringList{kNomes.at(41)});
    d.clica(QStringLiteral("cbfiltrar_parceiro"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtparceiro"));
    struct Caso {
        const char* digitado;
        const char* codigo;  // what the edits keep
        QString nome;
    };
    // The order matters: 51 fills both edits, so the refused codes after it must really empty
    // them, and 52 at the end shows that a refusal does not block a later valid code.
    const Caso casos[] = {{"51", "51", kNomes.at(51)},
                          {"53", "", QString()},  // registered, not a partner
                          {"31", "", QString()},  // a customer
                          {"999", "", QString()},
                          {"52", "52", kNomes.at(52)}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        d.digita(QStringLiteral("edtparceiro"), QString::fromLatin1(caso.digitado));
        d.foca(QStringLiteral("cbfiltrar_data_venda"));
        EXPECT_EQ(d.texto(QStringLiteral("edtparceiro")), QString::fromLatin1(caso.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_parceiro")), caso.nome);
        EXPECT_TRUE(mensagens().isEmpty());
    }
    // The lookup lists partners alone, from the server, whatever another window left; its answer
    // is checked like a typed code.
    const struct {
        int resposta;
        const char* codigo;
        QString nome;
    } consultas[] = {{51, "51", kNomes.at(51)}, {53, "", QString()}};
    for (const auto& c : consultas) {
        SCOPED_TRACE(c.resposta);
        // The shared lookup state is set wrong on purpose, with other kinds on, partners off and a
        // local source, so the checks below pass only if the window sets it itself.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = true;
        consulta_convenios = false;
        origem_dados = QStringLiteral("Local");
        // Taken before F4, because the answer replaces the name. The first round hands over
        // PARCEIRO DOIS, left by the typed 52, and the second PARCEIRO UM.
        const QString mostrado = d.texto(QStringLiteral("edtnome_parceiro"));
        // Stands in for the people lookup and answers with the given code; it has to exist before
        // the key is pressed.
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), c.resposta);
        d.foca(QStringLiteral("edtparceiro"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_EQ(pessoas.texto_recebido, mostrado);
        EXPECT_TRUE(consulta_convenios);
        for (bool outro : {consulta_clientes, consulta_fornecedores, consulta_vendedores, consulta_funcionarios,
                           consulta_transportadoras}) {
            EXPECT_FALSE(outro);
        }
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
        EXPECT_EQ(d.texto(QStringLiteral("edtparceiro")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_parceiro")), c.nome);
        EXPECT_TRUE(mensagens().isEmpty());
    }
    // The partner box has been ticked since the start of the typed codes, and 53 empties the edit,
    // which leaves the filter ticked without a partner when "Filtrar" is clicked.
    d.digita(QStringLiteral("edtparceiro"), QStringLiteral("53"));
    d.foca(QStringLiteral("cbfiltrar_data_venda"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(), QStringList{kFaltaParceiro});
    EXPECT_EQ(d.focado(), QStringLiteral("edtparceiro"));
    EXPECT_EQ(textosColuna(grade, 2), QStringList{kNomes.at(41)});
}

}  // namespace curva_abc_venda
}  // namespace zx::test
