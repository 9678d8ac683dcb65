// Sellers' sales, through their windows: the ranking by what each seller billed with the
// commission and share, and the list of every sale of a seller with its items, by product group
// and subgroup if wished. The rows are written here; the expected lines and totals are worked
// out from them, and the printouts read from the PDF of the preview.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zx::test {
namespace venda_vendedor_teste {

// These are the names criaTela opens the two windows by: the ranking tests use the first, the
// detailed tests the second. The windows must be registered under the same names, which SetUp sees
// to.
const QString kSintetico = QStringLiteral("frmrel_venda_vendedor_sintetico");
const QString kDetalhado = QStringLiteral("frmrel_venda_vendedor_detalhado");
// Both windows give this text: the ranking on "Imprimir" after "Limpar", the detailed one on
// "Filtrar" with nothing billed.
const QString kSemDadosVendedor =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// Amounts as the printout writes them, by the locale rather than by the system's formatter.
QString reais(double v, int casas = 2) {
    // Writes 1000 as "1.000,00" whatever the machine's settings. Item quantities are asked for
    // with three decimals, so 5 becomes "5,000"; most sums keep the default of two.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}
// Rounds half away from zero: 4,99995 becomes 499,995 cents, then 500, so 5,00; 100,004 becomes
// 100,00. The moment it is applied matters, because the window's totals add unrounded parts while
// the lines are rounded.
double centavos(double v) {
    return std::round(v * 100) / 100;
}

// One item of a sale. The flag servico decides which invoice item table receives it, and it has no
// effect on a coupon, whose items share one table.
struct ItemVenda {
    int seq;
    int produto;
    const char* descricao;
    double quantidade;
    double valor;
    const char* status = "Faturado";  // coupon items only
    bool servico = false;             // invoice service item
    // Written to the TOTAL column by insere and used again for the expected sums, so the row and
    // the expectation cannot drift apart.
    double total() const { return quantidade * valor; }
};

// A coupon (caixa set) or an invoice, with what decides whether the reports count it.
struct Venda {
    // Being null or not drives everything that differs between the two documents: the tables
    // written, the default status, and the "CF" or "NF" expected in the printout.
    const char* caixa;  // nullptr: an invoice
    int numero;
    QDate emissao;
    int cliente;
    int vendedor;
    // Given by hand and not derived from the items. The ranking tests write sales with no items,
    // and the commission tests use a total that differs from the items on purpose.
    double total;
    // A percentage, not a fraction: 2.5 means 2,5 %, so a sale of 1000 yields a commission of 25.
    double percentual;
    // The tests fill this struct by position, so a new member belongs at the end; one put in the
    // middle would shift the values of the existing sales. The defaults from here on let a plain
    // billed sale stop at the percentage.
    std::vector<ItemVenda> itens{};
    const char* status = nullptr;  // nullptr: billed ("Faturado" / "Faturada")
    // Only the coupon insert names this value. An invoice may carry "RV" here just to reach the
    // later positions, and it is not written.
    const char* tipo = "RV";       // coupons
    // This and the next two go into invoices only. "2" in entrada or produtor makes an invoice
    // that the ranking must leave out.
    const char* natureza = "5.102";
    const char* entrada = "1";
    const char* produtor = "1";
    int empresa = 1;
    // Never written to the database. It is the answer set by hand, so it has to agree with what
    // the status, type, nature and company of the same sale imply; the expectations skip each sale
    // where it is false.
    bool conta = true;  // what the reports must count
    bool cupom() const { return caixa != nullptr; }
};

// Part of a coupon's key, and also what the detailed printout shows in the series column for
// coupons, where an invoice shows kSerieNota.
constexpr int kAnoCupom = 2025;
constexpr int kSerieNota = 1;

// Gives both groups of tests the same registrations and the means to write sales and read a
// printout. No sale is written here, so each test starts from the sales it writes itself.
class VendaVendedorTest : public JanelaTest {
protected:
    // The base class goes first, because the statements below need its database and data module.
    // Cities, routes and activities are inserted before the people that carry their codes, and
    // subgroups before their products.
    void SetUp() override {
        JanelaTest::SetUp();
        pausa_final_barra_progresso = 0;
        // This state lies outside the fixture and outlives a test, so the printer settings and the
        // hook are emptied before any window is opened.
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        executa("UPDATE CAD_EMPRESA SET NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        // Must follow the update: the company query is read again so that it carries the name and
        // paper size just written.
        dm->qryempresa.refresh();
        relatorios_vendas::registra_telas_relatorios_vendas();
        // Billing with commission; billing without it; commission without billing.
        natureza("5.102", "2", "2");
        natureza("5.949", "1", "2");
        natureza("5.915", "2", "1");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (99907, 'CIDADE NORTE', 'SP')");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (99908, 'CIDADE SUL', 'PR')");
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (5, 'ROTA NORTE')");
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (6, 'ROTA SUL')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (9, 'MERCADOS')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (10, 'PADARIAS')");
        // The only seller with an address, district and city, which the heading of the detailed
        // printout is checked against.
        pessoa("CADASTRO, NOME, TIPO_VENDEDOR, ENDERECO, BAIRRO, CIDADE, FONE_01, CELULAR, CNPJ_CPF",
               "21, 'ANA VENDEDORA', '2', 'RUA DAS FLORES 10', 'CENTRO', 99907, '1133334444', '11999998888', "
               "'123.456.789-09'");
        pessoa("CADASTRO, NOME, TIPO_VENDEDOR", "22, 'BETO VENDEDOR', '2'");
        pessoa("CADASTRO, NOME, TIPO_VENDEDOR", "23, 'CAIO VENDEDOR', '2'");
        // The two customers differ in route, city and activity alike, so filtering by one of the
        // three is enough to tell their sales apart.
        pessoa("CADASTRO, NOME, TIPO_CLIENTE, CLI_ROTA, CIDADE, CLI_RAMO_ATIVIDADE", "31, 'CLIENTE NORTE', '2', 5, 99907, 9");
        pessoa("CADASTRO, NOME, TIPO_CLIENTE, CLI_ROTA, CIDADE, CLI_RAMO_ATIVIDADE", "32, 'CLIENTE SUL', '2', 6, 99908, 10");
        pessoa("CADASTRO, NOME, TIPO_FORNECEDOR", "41, 'FORNECEDOR A', '2'");
        // A supplier whose seller role is "1", that is, not a seller. The detailed window's seller
        // filter must refuse this code.
        pessoa("CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_VENDEDOR", "42, 'FORNECEDOR B', '2', '1'");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 71, 'ALIMENTOS')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 72, 'SERVICOS')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, 81, 71, 'GRAOS')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, 82, 71, 'OLEOS')");
        executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, GRUPO_PRODUTO, DESCRICAO) VALUES (1, 83, 72, 'FRETES')");
        // Suppliers are spread so that 41 has ARROZ and SAL, and 42 has FEIJAO and OLEO. Subgroups
        // 81 and 82 belong to group 71 and 83 to group 72; the grouped test repeats this mapping
        // in its own table, so both must change together.
        produto(501, "ARROZ", 81, 41);
        produto(502, "FEIJAO", 81, 42);
        produto(503, "OLEO", 82, 42);
        produto(504, "SAL", 81, 41);
        produto(601, "FRETE", 83, 0);
    }
    void TearDown() override {
        // Cleared before the base class takes its part down, so a hook set during a test does not
        // reach the next one.
        forms::configura_impressora_relatorios = nullptr;
        JanelaTest::TearDown();
    }
    void natureza(const char* codigo, const char* comissao, const char* faturamento) {
        // The code is bound once and fills both the CADASTRO and the DESCRICAO columns, since :C
        // stands twice in the statement.
        db::Statement st(banco(), "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_COMISSAO_VENDEDOR, "
                                  "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :C, :G, :F)");
        st.param("C") = QString::fromLatin1(codigo);
        st.param("G") = QString::fromLatin1(comissao);
        st.param("F") = QString::fromLatin1(faturamento);
        st.execute();
    }
    // Takes the columns and values as SQL text, so each person names only what matters for it.
    // Both lists must be in the same order, with text already quoted.
    void pessoa(const std::string& colunas, const std::string& valores) {
        executa("INSERT INTO CAD_PESSOA (" + colunas + ") VALUES (" + valores + ")");
    }
    void produto(int codigo, const char* descricao, int subgrupo, int fornecedor) {
        db::Statement st(banco(), "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, SUBGRUPO_PRODUTO, FORNECEDOR) "
                                  "VALUES (1, :C, :D, :S, :F)");
        st.param("C") = codigo;
        st.param("D") = QString::fromLatin1(descricao);
        st.param("S") = subgrupo;
        // Code 0 stands for no supplier. The parameter then gets no value, instead of a 0 that
        // would point to a person who is not registered.
        if (fornecedor) {
            st.param("F") = fornecedor;
        }
        st.execute();
    }
    // Runs the insert with every value of the sale (and of the item) that it names.
    void insere(const std::string& sql, const Venda& v, const ItemVenda* i = nullptr) {
        db::Statement st(banco(), sql);
        const auto texto = [](const char* t) { return db::Value(QString::fromLatin1(t)); };
        // One list serves the five inserts in grava. It holds more than any of them needs; the
        // loop at the end binds only the names the statement contains. The default status depends
        // on the document, "Faturado" for a coupon and "Faturada" for an invoice.
        std::vector<std::pair<const char*, db::Value>> valores = {
            {"EMP", v.empresa}, {"ANO", kAnoCupom}, {"SER", kSerieNota}, {"NUM", v.numero}, {"EMI", v.emissao},
            {"CLI", v.cliente}, {"VEN", v.vendedor}, {"TOT", v.total}, {"PCT", v.percentual}, {"TD", texto(v.tipo)},
            {"NAT", texto(v.natureza)}, {"ENT", texto(v.entrada)}, {"PRO", texto(v.produtor)},
            {"STA", texto(v.status ? v.status : (v.cupom() ? "Faturado" : "Faturada"))}};
        // An invoice has a null caixa, so there is no text to add, and the invoice statements do
        // not name :CX.
        if (v.cupom()) {
            valores.emplace_back("CX", texto(v.caixa));
        }
        // Sale statements pass no item and skip these. STI is named only by the coupon item
        // insert, so the status of an invoice item has no effect on the database.
        if (i) {
            valores.insert(valores.end(), {{"SEQ", i->seq}, {"PRD", i->produto}, {"DSC", texto(i->descricao)},
                                           {"QTD", i->quantidade}, {"VAL", i->valor}, {"TIT", i->total()},
                                           {"STI", texto(i->status)}});
        }
        for (const auto& [nome, valor] : valores) {
            // Without this check a value the statement does not name, such as :NAT for a coupon,
            // would be bound to a parameter that does not exist.
            if (st.hasParam(nome)) {
                st.param(nome) = valor;
            }
        }
        st.execute();
    }
    // Writes the sale's own row first and then its items, which repeat its key: company, register,
    // year and number for a coupon; company, series and number for an invoice.
    void grava(const Venda& v) {
        if (v.cupom()) {
            insere(R"sql(INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, VENDEDOR,
  TOTAL_CUPOM_FISCAL, PERCENTUAL_COMISSAO, STATUS, TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO,
  TIPO_DOCUMENTO_CRIPTOGRAFADO)
  VALUES (:EMP, :CX, :ANO, :NUM, :EMI, :CLI, :VEN, :TOT, :PCT, :STA, :TD, 'S', 'E', 'T'))sql",
                   v);
        } else {
            insere(R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, VENDEDOR,
  TOTAL_NOTA, PERCENTUAL_COMISSAO, STATUS, NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR)
  VALUES (:EMP, :SER, :NUM, :EMI, :CLI, :VEN, :TOT, :PCT, :STA, :NAT, :ENT, :PRO))sql",
                   v);
        }
        for (const ItemVenda& i : v.itens) {
            // The coupon test comes first, so servico is looked at only for invoices. Product and
            // service items go to separate tables, which is why both may use sequence 1 in the
            // same invoice.
            const char* sql =
                v.cupom() ? R"sql(INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO,
  CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS)
  VALUES (:EMP, :CX, :ANO, :NUM, :SEQ, :PRD, '789', :DSC, 'UN', :QTD, :VAL, :TIT, :STI))sql"
                : i.servico ? R"sql(INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO,
  CODIGO_BARRA, DESCRICAO_SERVICO, UNIDADE_SERVICO, QUANTIDADE, VALOR, TOTAL)
  VALUES (:EMP, :SER, :NUM, :SEQ, :PRD, '789', :DSC, 'UN', :QTD, :VAL, :TIT))sql"
                            : R"sql(INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO,
  CODIGO_BARRA, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL)
  VALUES (:EMP, :SER, :NUM, :SEQ, :PRD, '789', :DSC, 'UN', :QTD, :VAL, :TIT))sql";
            insere(sql, v, &i);
        }
    }
    void grava(const std::vector<Venda>& vendas) {
        for (const Venda& v : vendas) {
            grava(v);
        }
    }

    // The destination dialog answered with the preview on A4, the preview kept as a PDF; its text.
    QString pdf(Driver& d, const QString& botao) {
        const QString arquivo = dir.filePath(QStringLiteral("vendedor.pdf"));
        // Some tests print several times to this one path. Removing the old file keeps a print
        // that saved nothing from being read as the text of the previous one.
        QFile::remove(arquivo);
        // The click runs while the two handlers answer the windows it opens, in this order: the
        // first chooses the preview on A4 and confirms, the second saves what the preview shows.
        // The names returned are compared below, so a missing or extra window fails the test.
        const QStringList abertas = comJanelas([&] { d.clica(botao); },
                                               {[](Driver& destino) {
                                                    destino.clica(QStringLiteral("rbVideo"));
                                                    destino.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                                                        ->setCurrentText(QStringLiteral("Folha A4"));
                                                    destino.clica(QStringLiteral("btnok"));
                                                },
                                                [&](Driver& p) {
                                                    // The cast relies on the second window being the
                                                    // preview, which is the name expected below.
                                                    static_cast<report::PreviewWindow*>(p.janela())->savePdf(arquivo);
                                                }});
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmvisualizacao_relatorio")}));
        EXPECT_TRUE(mensagens().isEmpty());
        return report::testing::pdfText(arquivo);
    }
    // Counts the matches that do not overlap. The tests use it where contains() says too little: a
    // line that must appear exactly once, twice or not at all.
    static int vezes(const QString& texto, const QRegularExpression& re) {
        int n = 0;
        // The next() in the loop header consumes the match; without it hasNext() would stay true
        // and the loop would not end.
        for (auto it = re.globalMatch(texto); it.hasNext(); it.next()) {
            ++n;
        }
        return n;
    }
    // Holds the PDF and is deleted together with the fixture at the end of the test.
    QTemporaryDir dir;
};

// ---- synthetic ------------------------------------------------------------------------------

// What the ranking must show for one seller, worked out from the sales written.
struct LinhaSintetico {
    int vendedor;
    QString nome;
    double base = 0;       // line, summed rounded part by part
    double comissao = 0;
    // The seller's rounded base as a share of the unrounded total, itself rounded to two decimals.
    double percentual = 0;
};

// Adds a second calculation of the ranking, made from the sales in memory, to compare with what
// the window and the printout show.
class SinteticoTest : public VendaVendedorTest {
protected:
    // The lines by seller and the unrounded totals the window's total fields must show.
    struct Esperado {
        // Ordered by seller code, not by rank; the test sorts a copy before it compares positions.
        std::map<int, LinhaSintetico> linhas;
        double base = 0;
        double comissao = 0;
        // Unlike the two totals above, this one adds values already rounded, the shares of the
        // lines.
        double percentuais = 0;
    };
    // Works in three passes, since a share needs the finished total: sum the parts, turn them into
    // lines and totals, then give each line its share. Sales marked as not counting are skipped in
    // the first.
    static Esperado espera(const std::vector<Venda>& vendas, const std::map<int, QString>& nomes) {
        Esperado e;
        // Each seller's coupon part and invoice part, summed unrounded as the database does.
        std::map<std::pair<int, bool>, std::pair<double, double>> partes;
        for (const Venda& v : vendas) {
            if (v.conta) {
                // A seller has at most two parts, one for coupons and one for invoices. The key
                // keeps them apart so that each can be rounded into the line by itself.
                auto& p = partes[{v.vendedor, v.cupom()}];
                p.first += v.total;
                p.second += v.total / 100 * v.percentual;
            }
        }
        for (const auto& [chave, p] : partes) {
            LinhaSintetico& l = e.linhas[chave.first];
            l.vendedor = chave.first;
            l.nome = nomes.at(chave.first);
            // Rounded after each part is added. BETO's two parts of 100,004 give 100,00 and then
            // 200,00, while the total below receives the full 200,008.
            l.base = centavos(l.base + p.first);
            l.comissao = centavos(l.comissao + p.second);
            e.base += p.first;
            e.comissao += p.second;
        }
        for (auto& [codigo, l] : e.linhas) {
            // With bases adding up to 2700,008, ANA's 2000 gives 74,07, CAIO's 500 gives 18,52 and
            // BETO's 200 gives 7,41. A total of zero gives 0 and avoids the division.
            l.percentual = e.base == 0 ? 0 : centavos(l.base * (100 / e.base));
            e.percentuais += l.percentual;
        }
        return e;
    }
    // Has to name every seller used in the sales given to espera, because at() throws for a code
    // that is missing.
    const std::map<int, QString> nomes{{21, QStringLiteral("ANA VENDEDORA")},
                                       {22, QStringLiteral("BETO VENDEDOR")},
                                       {23, QStringLiteral("CAIO VENDEDOR")}};
};

// Each seller's billed coupons and invoices make one line, also when the two parts are equal;
// sales of other kinds, states and natures are left out; the lines are ranked by base, shown by
// share, and the total fields add the unrounded parts.
TEST_F(SinteticoTest, OneLinePerSellerRankedByBaseWithCommissionAndShare) {
    const QDate dia(2025, 3, 10);
    // Each sale left out differs from a billed one in a single point: type, status, nature, entry,
    // producer or company. At 70 apiece for ANA, any one that slipped in would raise her base from
    // 2.000,00 to 2.070,00.
    const std::vector<Venda> vendas = {
        // ANA: a coupon and an invoice alike in every sum.
        {"001", 1, dia, 31, 21, 1000, 2.5},
        {nullptr, 100, dia, 31, 21, 1000, 2.5},
        // BETO: parts of a tenth of a cent each; the lines round them, the totals do not.
        {"001", 2, dia, 32, 22, 100.004, 1},
        {nullptr, 101, dia, 32, 22, 100.004, 1, {}, "NFE Autorizada"},
        {nullptr, 102, dia, 31, 23, 500, 0},
        // Left out, each of them ANA's.
        {"001", 3, dia, 31, 21, 70, 2.5, {}, nullptr, "CF", "5.102", "1", "1", 1, false},
        {"001", 4, dia, 31, 21, 70, 2.5, {}, "Cancelado", "RV", "5.102", "1", "1", 1, false},
        {nullptr, 103, dia, 31, 21, 70, 2.5, {}, nullptr, "RV", "5.949", "1", "1", 1, false},
        {nullptr, 104, dia, 31, 21, 70, 2.5, {}, nullptr, "RV", "5.915", "1", "1", 1, false},
        {nullptr, 105, dia, 31, 21, 70, 2.5, {}, "Pendente", "RV", "5.102", "1", "1", 1, false},
        {nullptr, 106, dia, 31, 21, 70, 2.5, {}, nullptr, "RV", "5.102", "2", "1", 1, false},
        {nullptr, 107, dia, 31, 21, 70, 2.5, {}, nullptr, "RV", "5.102", "1", "2", 1, false},
        {"001", 5, dia, 31, 21, 70, 2.5, {}, nullptr, "RV", "5.102", "1", "1", 2, false},
    };
    grava(vendas);
    const Esperado e = espera(vendas, nomes);
    // Checks the expectation itself before it is used. ANA's two equal parts must both be there; a
    // query that merged equal rows would show 1.000,00.
    ASSERT_EQ(e.linhas.at(21).base, 2000);
    // Largest share first.
    std::vector<LinhaSintetico> ordem;
    for (const auto& [codigo, l] : e.linhas) {
        ordem.push_back(l);
    }
    // The three shares differ, so the order is fully settled: ANA, CAIO, BETO. That is not the
    // order of their codes, so a list sorted by code would fail.
    std::sort(ordem.begin(), ordem.end(),
              [](const LinhaSintetico& a, const LinhaSintetico& b) { return a.percentual > b.percentual; });

    auto j = criaTela(kSintetico);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    const auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
    QStringList posicoes, nomesGrade, bases, comissoes, percentuais;
    for (std::size_t i = 0; i < ordem.size(); ++i) {
        posicoes << QString::number(i + 1);
        nomesGrade << ordem[i].nome;
        bases << reais(ordem[i].base);
        comissoes << reais(ordem[i].comissao);
        percentuais << reais(ordem[i].percentual);
    }
    EXPECT_EQ(textosColuna(grade, 0), posicoes);
    EXPECT_EQ(textosColuna(grade, 2), nomesGrade);
    EXPECT_EQ(textosColuna(grade, 3), bases);
    EXPECT_EQ(textosColuna(grade, 4), comissoes);
    EXPECT_EQ(textosColuna(grade, 5), percentuais);
    // The base field must show 2.700,01, from 2000 + 200,008 + 500, although the lines above it
    // add up to 2.700,00.
    EXPECT_EQ(d.texto(QStringLiteral("edtbase_calculo")), reais(e.base));
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_comissao")), reais(e.comissao));
    EXPECT_EQ(d.texto(QStringLiteral("edtpercentual")), reais(e.percentuais));
    // The unrounded total is not the sum of the lines here.
    double somaLinhas = 0;
    for (const LinhaSintetico& l : ordem) {
        somaLinhas += l.base;
    }
    // Guards the sales chosen: if both sums were written alike, the check of the total field could
    // not tell adding the parts from adding the lines.
    EXPECT_NE(reais(somaLinhas), reais(e.base));
    // Each of the three shares is off by at most 0,005 through rounding, so the sum stays well
    // within this margin.
    EXPECT_NEAR(e.percentuais, 100, 0.05);

    const QString texto = pdf(d, QStringLiteral("btnimprimir"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Venda dos Vendedores (Sintético)"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Posição"), QStringLiteral("Vendedor"),
                                      QStringLiteral("Nome do Vendedor"), QStringLiteral("Base Cálculo"),
                                      QStringLiteral("Valor"), QStringLiteral("Percentual")})));
    double somaComissoes = 0;
    double somaPercentuais = 0;
    // Starts below any real position, so the first line passes even at the start of the text. Each
    // later line must begin after the one before, which proves the printed order; a line not found
    // reports -1 and fails here too.
    qsizetype anterior = -1;
    for (std::size_t i = 0; i < ordem.size(); ++i) {
        const LinhaSintetico& l = ordem[i];
        const auto m = linha_impressa({QString::number(i + 1), QString::number(l.vendedor), l.nome, reais(l.base),
                              reais(l.comissao), reais(l.percentual)})
                           .match(texto);
        EXPECT_TRUE(m.hasMatch()) << l.nome.toStdString() << "\n" << texto.toStdString();
        EXPECT_GT(m.capturedStart(), anterior);
        anterior = m.capturedStart();
        somaComissoes += l.comissao;
        somaPercentuais += l.percentual;
    }
    // The printout adds its own rounded lines, so its general total is 2.700,00 where the window's
    // field shows 2.700,01. The two are expected to differ.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(somaLinhas),
                                      reais(somaComissoes), reais(somaPercentuais)})))
        << texto.toStdString();
}

// Sales whose bases add to nothing give every seller a share of 0,00, without an error.
TEST_F(SinteticoTest, NoBaseAtAllGivesSharesOfZero) {
    const QDate dia(2025, 3, 10);
    // Both sales count and have a percentage, but their total is 0. The sellers still get a line
    // each, and the share would need a division by the zero total.
    grava({{"001", 1, dia, 31, 21, 0, 2.5}, {nullptr, 100, dia, 32, 22, 0, 5}});
    auto j = criaTela(kSintetico);
    Driver d(j.get());
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    const auto* grade = d.controle<QTableView>(QStringLiteral("dbtemp"));
    EXPECT_EQ(textosColuna(grade, 2).size(), 2);
    EXPECT_EQ(textosColuna(grade, 5), (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00")}));
    for (const char* total : {"edtbase_calculo", "edtvalor_comissao", "edtpercentual"}) {
        EXPECT_EQ(d.texto(QLatin1String(total)), QStringLiteral("0,00")) << total;
    }
}

// Every filter, typed through the window, keeps the sales it names; the printout's filter band
// says what was typed. "Limpar" between the cases.
TEST_F(SinteticoTest, FiltersKeepTheirSalesAndShowWhatWasTyped) {
    // ANA sells to the customer of the north, BETO to the one of the south, ten days apart.
    grava({{"001", 1, QDate(2025, 3, 10), 31, 21, 100, 1}, {nullptr, 100, QDate(2025, 3, 20), 32, 22, 200, 1}});
    // A filter box, what is typed into its fields, the one seller who remains, and the cells
    // expected after "Opções de Filtro ==>" in the printout.
    struct Caso {
        const char* caixa;
        std::vector<std::pair<const char*, const char*>> digitados;
        const char* nome;  // the one seller kept
        QStringList banda;
    };
    // Each filter matches one of the two sales: the dates up to 15/03 keep the sale of the 10th
    // and drop that of the 20th. A filter that did nothing would list both sellers.
    const Caso casos[] = {
        {"cbfiltrar_data_venda", {{"edtdata_venda_inicial", "01/03/2025"}, {"edtdata_venda_final", "15/03/2025"}},
         "ANA VENDEDORA", {QStringLiteral("Emissão ==>"), QStringLiteral("01/03/2025 à 15/03/2025")}},
        {"cbfiltrar_rota", {{"edtrota", "6"}}, "BETO VENDEDOR",
         {QStringLiteral("Rota ==>"), QStringLiteral("6"), QStringLiteral("- ROTA SUL")}},
        {"cbfiltrar_cidade", {{"edtcidade", "99907"}}, "ANA VENDEDORA",
         {QStringLiteral("Cidade ==>"), QStringLiteral("99907"), QStringLiteral("- CIDADE NORTE")}},
        {"cbfiltrar_ramo_atividade", {{"edtramo_atividade", "10"}}, "BETO VENDEDOR",
         {QStringLiteral("Ramo Atividade ==>"), QStringLiteral("10"), QStringLiteral("- PADARIAS")}},
    };
    auto j = criaTela(kSintetico);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        // The cases share one window, so the previous filter has to go first. The dates of the
        // first case left in place with route 6 of the second would keep no sale, as one selects
        // ANA and the other BETO.
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        for (const auto& [campo, valor] : c.digitados) {
            d.digita(QLatin1String(campo), QLatin1String(valor));
        }
        d.clica(QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbtemp")), 2),
                  QStringList{QLatin1String(c.nome)});
        // The share is taken from the filtered sales. ANA's 100 out of all 300 would be 33,33;
        // alone in the result she has the whole.
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual")), QStringLiteral("100,00"));
        const QString texto = pdf(d, QStringLiteral("btnimprimir"));
        EXPECT_TRUE(texto.contains(linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda)))
            << texto.toStdString();
    }
}

// A ticked filter with nothing typed stops "Filtrar" on its field and the result stays;
// "Imprimir" after "Limpar" gives the plain message with the focus on the first filter.
TEST_F(SinteticoTest, RefusalsKeepTheWindowAsItWas) {
    grava({{"001", 1, QDate(2025, 3, 10), 31, 21, 100, 1}});
    auto j = criaTela(kSintetico);
    Driver d(j.get());
    // Fills the grid first, so that there is a result for the refused "Filtrar" below to leave
    // untouched.
    d.clica(QStringLiteral("btnfiltrar"));
    d.clica(QStringLiteral("cbfiltrar_rota"));
    d.clica(QStringLiteral("btnfiltrar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Rota do Cliente não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtrota"));
    EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbtemp")), 2),
              QStringList{QStringLiteral("ANA VENDEDORA")});
    EXPECT_EQ(d.texto(QStringLiteral("edtbase_calculo")), QStringLiteral("100,00"));
    d.clica(QStringLiteral("btnlimpar"));
    // Cleared fields are empty, not "0,00", which is what a search whose bases add to nothing
    // shows.
    for (const char* total : {"edtbase_calculo", "edtvalor_comissao", "edtpercentual"}) {
        EXPECT_EQ(d.texto(QLatin1String(total)), QString()) << total;
    }
    // No handlers are given because no window should open; an empty list of names shows that the
    // destination dialog was not reached.
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(mensagens(), QStringList{kSemDadosVendedor});
    // The window's own focus: the script runner may have left another window active.
    ASSERT_NE(j->focusWidget(), nullptr);
    EXPECT_EQ(j->focusWidget()->objectName(), QStringLiteral("cbfiltrar_data_venda"));
}

// ---- detailed -------------------------------------------------------------------------------

class DetalhadoTest : public VendaVendedorTest {
protected:
    // ANA: a coupon of three billed items and one cancelled, and an invoice of a product and a
    // service at 0 %; BETO: an invoice of one product at 10 %. Left out: a coupon of type "CF"
    // and an invoice whose nature gives no commission.
    std::vector<Venda> vendas() const {
        // Coupon 15 totals 1000 from 200, 300 and 500, without the cancelled 10. The sellers come
        // out at 12 units and 1.300,00 for ANA, and 2 units and 100,00 for BETO.
        return {
            {"001", 15, QDate(2025, 3, 10), 31, 21, 1000, 2.5,
             {{1, 501, "ARROZ", 2, 100}, {2, 502, "FEIJAO", 3, 100}, {3, 503, "OLEO", 5, 100},
              {4, 504, "SAL", 1, 10, "Cancelado"}}},
            {nullptr, 200, QDate(2025, 3, 12), 32, 21, 300, 0,
             {{1, 501, "ARROZ", 1, 100}, {1, 601, "FRETE", 1, 200, "Faturado", true}}},
            {nullptr, 202, QDate(2025, 3, 14), 31, 22, 100, 10, {{1, 501, "ARROZ", 2, 50}}},
            {"001", 16, QDate(2025, 3, 10), 31, 21, 80, 2.5, {{1, 502, "FEIJAO", 8, 10}}, nullptr, "CF", "5.102",
             "1", "1", 1, false},
            {nullptr, 201, QDate(2025, 3, 11), 31, 21, 90, 2.5, {{1, 502, "FEIJAO", 9, 10}}, nullptr, "RV", "5.949",
             "1", "1", 1, false},
        };
    }
    // Invoice items keep the default status and so always pass here; only a coupon item can be
    // cancelled.
    static bool itemConta(const ItemVenda& i) { return QLatin1String(i.status) == QLatin1String("Faturado"); }
};

// Seller by seller, each sale once with its items under it, the commission of the stored total
// and percentage, and the seller's and the report's sums adding each sale once.
TEST_F(DetalhadoTest, EachSaleOnceWithItsItemsAndItsCommission) {
    const std::vector<Venda> v = vendas();
    grava(v);
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    // This window has no grid to fill first: "Filtrar" itself leads to the destination dialog and
    // the printout.
    const QString texto = pdf(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Venda dos Vendedores (Detalhado)")));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Vendedor..:"), QStringLiteral("21"),
                                      QStringLiteral("ANA VENDEDORA")})))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Endereço..:"), QStringLiteral("RUA DAS FLORES 10"),
                                      QStringLiteral("Bairro...:"), QStringLiteral("CENTRO")})));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cidade....:"), QStringLiteral("CIDADE NORTE"),
                                      QStringLiteral("Estado...:"), QStringLiteral("SP")})));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Doc"), QStringLiteral("Série"), QStringLiteral("Número"),
                                      QStringLiteral("Emissão"), QStringLiteral("Cliente"),
                                      QStringLiteral("Nome do Cliente"), QStringLiteral("% Comissão"),
                                      QStringLiteral("Total Venda"), QStringLiteral("Comissão")})));

    struct Soma {
        double quantidade = 0, base = 0, comissao = 0;
    };
    std::map<int, Soma> porVendedor;
    Soma geral;
    for (const Venda& s : v) {
        const QString numero = QString::number(s.numero);
        // The first three cells of a sale's line. The middle one is the year for a coupon and the
        // series for an invoice, giving "CF 2025 15" and "NF 1 200".
        const QStringList venda = {s.cupom() ? QStringLiteral("CF") : QStringLiteral("NF"),
                                   QString::number(s.cupom() ? kAnoCupom : kSerieNota), numero};
        if (!s.conta) {
            EXPECT_EQ(vezes(texto, linha_impressa(venda)), 0) << numero.toStdString();
            continue;
        }
        // Rounded for each sale before it is added, whereas the ranking adds unrounded
        // commissions.
        const double comissao = centavos(s.percentual / 100 * s.total);
        // The sale's line, once whatever its number of items.
        EXPECT_EQ(vezes(texto, linha_impressa(venda + QStringList{s.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                                         QString::number(s.cliente)})),
                  1)
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({reais(s.percentual), reais(s.total), reais(comissao)})))
            << numero.toStdString();
        Soma& soma = porVendedor[s.vendedor];
        // Added once per sale, outside the item loop. Adding it per item would count coupon 15
        // three times, 3000 instead of 1000.
        soma.base += s.total;
        soma.comissao += comissao;
        for (const ItemVenda& i : s.itens) {
            // Items print quantities with three decimals, while the footers below use two.
            const auto item = linha_impressa({QString::number(i.produto), QLatin1String(i.descricao), QStringLiteral("UN"),
                                     reais(i.quantidade, 3), reais(i.valor), reais(i.total())});
            if (!itemConta(i)) {
                EXPECT_FALSE(texto.contains(item)) << i.descricao;
                continue;
            }
            EXPECT_TRUE(texto.contains(item)) << i.descricao << "\n" << texto.toStdString();
            soma.quantidade += i.quantidade;
        }
    }
    // Wider than the check of the item's line: the cancelled product must not show up in any form.
    EXPECT_FALSE(texto.contains(QStringLiteral("SAL")));
    for (const auto& [vendedor, soma] : porVendedor) {
        const QString nome = vendedor == 21 ? QStringLiteral("ANA VENDEDORA") : QStringLiteral("BETO VENDEDOR");
        // ANA's footer reads 12,00, 1.300,00 and 25,00, and BETO's 2,00, 100,00 and 10,00. The
        // general total must then be 14,00, 1.400,00 and 35,00.
        EXPECT_TRUE(texto.contains(linha_impressa({nome + QStringLiteral(" ==>"), reais(soma.quantidade), reais(soma.base),
                                          reais(soma.comissao)})))
            << nome.toStdString() << "\n" << texto.toStdString();
        geral.quantidade += soma.quantidade;
        geral.base += soma.base;
        geral.comissao += soma.comissao;
    }
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("TOTAL GERAL ==>"), reais(geral.quantidade), reais(geral.base),
                                      reais(geral.comissao)})))
        << texto.toStdString();
    // Sellers by name: ANA's group before BETO's.
    EXPECT_LT(texto.indexOf(QStringLiteral("ANA VENDEDORA ==>")), texto.indexOf(QStringLiteral("BETO VENDEDOR")));
}

// 1.000,00 at 2,5 % → 25,00; 0 % → 0,00; 333,33 at 1,5 % → 5,00 (4,99995 rounded).
TEST_F(DetalhadoTest, TheCommissionIsThePercentageOfTheSaleRounded) {
    struct Caso {
        double total, percentual;
        const char* comissao;
    };
    // The last case depends on the stored percentage: 12,345 becomes 12,35, and 80 at that rate
    // gives 9,88; cut to 12,34 it would give 9,87.
    const Caso casos[] = {{1000, 2.5, "25,00"}, {1000, 0, "0,00"}, {333.33, 1.5, "5,00"}, {80, 12.345, "9,88"}};
    int numero = 300;
    for (const Caso& c : casos) {
        // The item is worth 1,00 whatever the total, so a commission worked out from the items
        // would not match. The invoices get the numbers 301 to 304.
        grava(Venda{nullptr, ++numero, QDate(2025, 3, 12), 31, 21, c.total, c.percentual, {{1, 501, "ARROZ", 1, 1}}});
    }
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    const QString texto = pdf(d, QStringLiteral("btnfiltrar"));
    // Set back so that the second loop meets the same invoice numbers in the same order as the
    // first.
    numero = 300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comissao);
        // The percentage is stored with two decimals before the commission is worked out.
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("NF"), QString::number(kSerieNota), QString::number(++numero),
                                          QStringLiteral("12/03/2025"), QStringLiteral("31"),
                                          QStringLiteral("CLIENTE NORTE"), reais(centavos(c.percentual)),
                                          reais(c.total), QLatin1String(c.comissao)})))
            << texto.toStdString();
    }
}

// A product line and a service line of one invoice alike in every column both print.
TEST_F(DetalhadoTest, AProductLineAndAServiceLineAlikeBothPrint) {
    // The two rows are equal in sequence, code, description, quantity and value, and differ only
    // in the table that holds them. Joining the tables while dropping duplicates would lose one.
    grava(Venda{nullptr, 400, QDate(2025, 3, 12), 31, 21, 200, 1,
                {{1, 501, "ARROZ", 1, 100}, {1, 501, "ARROZ", 1, 100, "Faturado", true}}});
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    const QString texto = pdf(d, QStringLiteral("btnfiltrar"));
    EXPECT_EQ(vezes(texto, linha_impressa({QStringLiteral("501"), QStringLiteral("ARROZ"), QStringLiteral("UN"),
                                  QStringLiteral("1,000"), QStringLiteral("100,00"), QStringLiteral("100,00")})),
              2)
        << texto.toStdString();
    // Two units and 200,00 at 1 % give 2,00. The sale counts once even though two items hang from
    // it.
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("ANA VENDEDORA ==>"), QStringLiteral("2,00"),
                                      QStringLiteral("200,00"), QStringLiteral("2,00")})))
        << texto.toStdString();
}

// With the supplier filter only that supplier's items are listed, the commission columns are
// blank and each seller's footer shows the total of the items listed.
TEST_F(DetalhadoTest, TheSupplierFilterListsItsItemsWithoutCommissions) {
    const std::vector<Venda> v = vendas();
    grava(v);
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("41"));
    // Leaving the field is what looks up the code, so the focus moves away before the name is
    // read.
    d.foca(QStringLiteral("cbfiltrar_rota"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_fornecedor")), QStringLiteral("FORNECEDOR A"));
    const QString texto = pdf(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Fornecedor ==>"), QStringLiteral("41"),
                                      QStringLiteral("- FORNECEDOR A")})))
        << texto.toStdString();
    // The first four are the hidden headings and ANA's commission and total for coupon 15. The
    // last ends in a blank on purpose: the quantity 5,00 may close that line, but no amount may
    // follow it on the same line.
    for (const char* oculto : {"% Comissão", "Total Venda", "25,00", "1.000,00", "TOTAL GERAL ==> 5,00 "}) {
        EXPECT_FALSE(texto.contains(QString::fromUtf8(oculto))) << oculto;
    }
    // FEIJAO belongs to supplier 42 and FRETE has no supplier, though both are in sales that also
    // hold an item of supplier 41.
    EXPECT_FALSE(texto.contains(QStringLiteral("FEIJAO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("FRETE")));
    // Product 501 is the supplier's.
    std::map<int, std::pair<double, double>> porVendedor;
    double quantidade = 0;
    for (const Venda& s : v) {
        for (const ItemVenda& i : s.itens) {
            // SAL is also from supplier 41, but its only item is cancelled, so 501 is enough. ANA
            // gets 3 units and 300,00 from two sales, BETO 2 units and 100,00.
            if (s.conta && itemConta(i) && i.produto == 501 && !i.servico) {
                porVendedor[s.vendedor].first += i.quantidade;
                porVendedor[s.vendedor].second += i.total();
                quantidade += i.quantidade;
            }
        }
    }
    // Stops here if a seller is missing, since the loop below would then check less than it seems
    // to.
    ASSERT_EQ(porVendedor.size(), 2u);
    for (const auto& [vendedor, soma] : porVendedor) {
        const QString nome = vendedor == 21 ? QStringLiteral("ANA VENDEDORA") : QStringLiteral("BETO VENDEDOR");
        // Tied to the end of a line by the multiline option, so nothing may stand after the item
        // total where the commission used to be. The amounts are escaped because their dots would
        // otherwise match any character.
        const QRegularExpression rodape(QRegularExpression::escape(nome + QStringLiteral(" ==>")) +
                                        QStringLiteral("\\s+") + QRegularExpression::escape(reais(soma.first)) +
                                        QStringLiteral("\\s+") + QRegularExpression::escape(reais(soma.second)) +
                                        QStringLiteral("\\s*$"),
                                        QRegularExpression::MultilineOption);
        EXPECT_TRUE(texto.contains(rodape)) << nome.toStdString() << "\n" << texto.toStdString();
    }
    // Here the general total carries the quantity alone, 5,00, with no amount after it.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("TOTAL GERAL ==>\\s+") +
                                                      QRegularExpression::escape(reais(quantidade)) +
                                                      QStringLiteral("\\s*$"),
                                                  QRegularExpression::MultilineOption)))
        << texto.toStdString();
}

// "Grupo / SubGrupo": each seller's items by product group and subgroup with the sums of each
// level; with the seller filter there is no general total; the group filter keeps its group.
TEST_F(DetalhadoTest, GroupedBySubgroupWithTheSumsOfEachLevel) {
    const std::vector<Venda> v = vendas();
    grava(v);
    // Group and subgroup of each product, as registered in SetUp. Product 504 is absent because
    // its one item is cancelled and skipped before at() is called, which would throw for it.
    const std::map<int, std::pair<int, int>> grupoDe = {{501, {71, 81}}, {502, {71, 81}}, {503, {71, 82}}, {601, {72, 83}}};
    struct Soma {
        double quantidade = 0, total = 0;
    };
    // Sums by (seller, group, subgroup), (seller, group), seller, and over all.
    std::map<std::tuple<int, int, int>, Soma> subgrupos;
    std::map<std::pair<int, int>, Soma> grupos;
    std::map<int, Soma> vendedores;
    Soma geral;
    for (const Venda& s : v) {
        for (const ItemVenda& i : s.itens) {
            if (!s.conta || !itemConta(i)) {
                continue;
            }
            const auto [g, sg] = grupoDe.at(i.produto);
            // Adds the item to its four levels at once. The pointers stay good while operator[]
            // creates new entries, because a std::map does not move its elements. ANA's group 71
            // ends with 11 units and 1.100,00, from 6 and 600,00 in grains and 5 and 500,00 in
            // oils.
            for (Soma* soma : {&subgrupos[{s.vendedor, g, sg}], &grupos[{s.vendedor, g}], &vendedores[s.vendedor], &geral}) {
                soma->quantidade += i.quantidade;
                soma->total += i.total();
            }
        }
    }
    // The grouped layout prints summed quantities with three decimals, unlike the footers of the
    // ungrouped one.
    const auto total = [](const char* rotulo, const Soma& s) {
        return linha_impressa({QString::fromUtf8(rotulo), reais(s.quantidade, 3), reais(s.total)});
    };

    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
    QString texto = pdf(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Emissão"), QStringLiteral("Cadastro"),
                                      QStringLiteral("Descrição do Produto"), QStringLiteral("UN"),
                                      QStringLiteral("Quantidade"), QStringLiteral("Valor"), QStringLiteral("Total")})));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("71"), QStringLiteral("ALIMENTOS")})));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("83"), QStringLiteral("FRETES")})));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("10/03/2025"), QStringLiteral("503"), QStringLiteral("OLEO"),
                                      QStringLiteral("UN"), QStringLiteral("5,000"), QStringLiteral("100,00"),
                                      QStringLiteral("500,00")})));
    // The grouped layout lists items, not sales, so neither the heading nor any commission column
    // may appear.
    EXPECT_FALSE(texto.contains(QStringLiteral("Comissão")));
    for (const auto& [chave, soma] : subgrupos) {
        EXPECT_TRUE(texto.contains(total("T.O.T.A.L.  S.U.B.G.R.U.P.O.==>", soma))) << std::get<2>(chave);
    }
    for (const auto& [chave, soma] : grupos) {
        EXPECT_TRUE(texto.contains(total("T.O.T.A.L.  G.R.U.P.O.==>", soma))) << chave.second;
    }
    for (const auto& [chave, soma] : vendedores) {
        EXPECT_TRUE(texto.contains(total("T.O.T.A.L.  V.E.N.D.E.D.O.R.==>", soma))) << chave;
    }
    EXPECT_TRUE(texto.contains(total("T.O.T.A.L.  G.E.R.A.L.==>", geral))) << texto.toStdString();
    // ANA's groups in order: her grains, oils, then the freight; BETO after her.
    const qsizetype graos = texto.indexOf(QStringLiteral("GRAOS"));
    const qsizetype oleos = texto.indexOf(QStringLiteral("OLEOS"));
    const qsizetype fretes = texto.indexOf(QStringLiteral("FRETES"));
    // Needs the test against 0, because a missing "GRAOS" gives -1 and would still pass as the
    // smallest position.
    EXPECT_TRUE(graos >= 0 && graos < oleos && oleos < fretes) << texto.toStdString();
    EXPECT_LT(fretes, texto.indexOf(QStringLiteral("BETO VENDEDOR")));

    // One seller: that seller's levels and no general total.
    d.clica(QStringLiteral("cbfiltrar_vendedor"));
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("22"));
    texto = pdf(d, QStringLiteral("btnfiltrar"));
    // The expected sums are still those worked out for all sales: BETO's own level, 2,000 and
    // 100,00, does not change when the others are filtered out.
    EXPECT_TRUE(texto.contains(total("T.O.T.A.L.  V.E.N.D.E.D.O.R.==>", vendedores.at(22)))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("G.E.R.A.L.")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA VENDEDORA")));

    // The group of services alone, for every seller.
    d.clica(QStringLiteral("cbfiltrar_vendedor"));
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("72"));
    texto = pdf(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Grupo do Produto ==>"), QStringLiteral("72"),
                                      QStringLiteral("- SERVICOS")})))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("ARROZ")));
    // The freight is the only item in group 72, so the general total must equal ANA's subgroup 83:
    // 1,000 and 200,00.
    EXPECT_TRUE(texto.contains(total("T.O.T.A.L.  G.E.R.A.L.==>", subgrupos.at({21, 72, 83})))) << texto.toStdString();
}

// The grouping options and the product filters that depend on them, worked through the window;
// the refusals of "Filtrar"; nothing found.
TEST_F(DetalhadoTest, TheOptionsAndFiltersBehaveThroughTheWindow) {
    // No sale is written in this test; the last step relies on that to find nothing billed.
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    // The driver gives a check box's state as text, and "2" is the ticked one.
    const auto marcado = [&d](const char* nome) { return d.texto(QLatin1String(nome)) == QLatin1String("2"); };
    EXPECT_TRUE(marcado("cbagrupar_nenhum"));
    // The product filters make sense only in the grouped layout, so they stay disabled until that
    // grouping is chosen.
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_grupo_produto")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_subgrupo_produto")));
    // Unticking the one ticked ticks it again: there is always one way of grouping.
    d.clica(QStringLiteral("cbagrupar_nenhum"));
    EXPECT_TRUE(marcado("cbagrupar_nenhum"));
    d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
    EXPECT_FALSE(marcado("cbagrupar_nenhum"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("cbfiltrar_grupo_produto")));
    // Group or subgroup, not both.
    d.clica(QStringLiteral("cbfiltrar_grupo_produto"));
    EXPECT_TRUE(d.visivel(QStringLiteral("edtgrupo_produto")));
    // Ticking the subgroup has to untick the group and hide its field.
    d.clica(QStringLiteral("cbfiltrar_subgrupo_produto"));
    EXPECT_FALSE(marcado("cbfiltrar_grupo_produto"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtgrupo_produto")));
    d.digita(QStringLiteral("edtsubgrupo_produto"), QStringLiteral("82"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_subgrupo_produto")), QStringLiteral("ALIMENTOS / OLEOS"));
    // Unticking this grouping brings back "nenhum" and must undo what depended on it: the subgroup
    // filter loses its tick, its field is hidden and its box is disabled.
    d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
    EXPECT_TRUE(marcado("cbagrupar_nenhum"));
    EXPECT_FALSE(marcado("cbfiltrar_subgrupo_produto"));
    EXPECT_FALSE(d.visivel(QStringLiteral("edtsubgrupo_produto")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_subgrupo_produto")));

    // A person without the role is named and refused when the field is left.
    d.clica(QStringLiteral("cbfiltrar_vendedor"));
    // Code 42 exists, so the refusal is about the role and not about an unknown person. The field
    // must be emptied afterwards.
    d.digita(QStringLiteral("edtvendedor"), QStringLiteral("42"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: FORNECEDOR B não está configurado como Vendedor. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), QString());
    d.clica(QStringLiteral("btnlimpar"));

    // Each ticked filter left empty stops "Filtrar" with its message on its field.
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* mensagem;
    };
    // The messages lack the "Atenção: " in front, which is added in the comparison. For the dates,
    // the check stops at the first of the two fields.
    const Caso casos[] = {
        {"cbfiltrar_data_venda", "edtdata_venda_inicial", "Data Inicial não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_vendedor", "edtvendedor", "Vendedor não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_fornecedor", "edtfornecedor", "Fornecedor não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_rota", "edtrota", "Rota do Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_cidade", "edtcidade", "Cidade do Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_ramo_atividade", "edtramo_atividade",
         "Ramo de Atividade do Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_grupo_produto", "edtgrupo_produto",
         "Grupo do Produto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_subgrupo_produto", "edtsubgrupo_produto",
         "Subgrupo do Produto não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        // Matches the subgroup box as well, as its name contains "grupo". Both are disabled
        // without the grouping, so it is ticked first. This relies on "Limpar" having reset the
        // grouping, since clicking a box that is still ticked would untick it.
        if (QLatin1String(c.caixa).contains(QLatin1String("grupo"))) {
            d.clica(QStringLiteral("cbagrupar_grupo_subgrupo"));
        }
        d.clica(QLatin1String(c.caixa));
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.campo));
    }

    // Nothing billed: the plain message and no destination dialog.
    d.clica(QStringLiteral("btnlimpar"));
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_EQ(mensagens(), QStringList{kSemDadosVendedor});
}

// The person filters' lookups list only the role they filter, from the server, whatever another
// window left; the code answered comes back with its name.
TEST_F(DetalhadoTest, ThePersonLookupsListTheRoleFiltered) {
    // The key completes the control names, so "vendedor" gives cbfiltrar_vendedor, edtvendedor and
    // edtnome_vendedor. The two flags are the lookup roles expected after F4.
    struct Caso {
        const char* chave;
        int codigo;
        const char* nome;
        bool vendedores, fornecedores;
    };
    const Caso casos[] = {{"vendedor", 21, "ANA VENDEDORA", true, false}, {"fornecedor", 41, "FORNECEDOR A", false, true}};
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        // Puts all six role flags and the data source in the state another window might leave. F4
        // has to clear five of the flags and set the source to "Servidor"; starting from false
        // would not show whether it clears anything.
        consulta_clientes = consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = consulta_convenios = true;
        origem_dados = QStringLiteral("Frente Caixa");
        // Takes the place of the lookup window for this round and answers with the code, so no
        // real lookup opens. It also counts how often it was opened.
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), c.codigo);
        const QString campo = QStringLiteral("edt") + QLatin1String(c.chave);
        d.clica(QStringLiteral("cbfiltrar_") + QLatin1String(c.chave));
        d.foca(campo);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta_vendedores, c.vendedores);
        EXPECT_EQ(consulta_fornecedores, c.fornecedores);
        EXPECT_FALSE(consulta_clientes || consulta_funcionarios || consulta_transportadoras || consulta_convenios);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
        EXPECT_EQ(d.texto(campo), QString::number(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_") + QLatin1String(c.chave)), QLatin1String(c.nome));
        // F3: the person registration with another window's selection cleared, ready for a new
        // supplier from the supplier filter.
        cliente_selecionado = fornecedor_selecionado = 99;
        // Starts as the opposite of what is expected, so the check after F3 cannot pass on a value
        // left over. It must end true from the supplier filter and false from the seller filter.
        cadastra_fornecedor = !c.fornecedores;
        altera_fornecedor = cadastra_transportadora = altera_transportadora = true;
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(campo);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        // The 99 set above must be gone, or the registration would open with a person selected
        // elsewhere.
        EXPECT_EQ(cliente_selecionado, 0);
        EXPECT_EQ(fornecedor_selecionado, 0);
        EXPECT_EQ(cadastra_fornecedor, c.fornecedores);
        EXPECT_FALSE(altera_fornecedor || cadastra_transportadora || altera_transportadora);
    }
}

}  // namespace venda_vendedor_teste
}  // namespace zx::test
