// The sales invoices summed up through their window: which invoices each status choice lists
// (unnamed statuses too), the NF-e boxes of a company without NF-e, the quantity of product and
// service items, "Total dos Produtos", the customer and carrier groups with their counts and
// sums, and the customer accepted as customer, supplier or agreement. The invoices are written
// here; the lines the printout must hold are worked out from them and looked for in the PDF.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "vendas_teste.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace zx::test {
namespace nota_fiscal_venda_teste {

using vendas_teste::corpo;
using vendas_teste::marca;
using vendas_teste::numero;

// Two tables of rows feed both sides of the comparison: SetUp writes kPessoas and kNotas to the
// database, and listadas and impressao work out from the same tables, in memory, the lines the
// report should print. A test sets the window's boxes through a Driver, reads the preview back as
// text and compares it with impressao for the matching Escolha. Status boxes are known by index,
// so kCaixas and kPorCaixa must keep the same order. Each test writes the company's NF-e setting
// and refreshes dm->qryempresa before it creates the window, because the boxes shown depend on it.
const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_resumido");

// A person row; the five role fields go as text into the TIPO_ columns, where "2" marks a role the
// person has and "1" one the person lacks.
struct Pessoa {
    int codigo;
    const char* nome;
    const char* cliente;
    const char* fornecedor;
    const char* convenio;
    const char* vendedor;
    const char* transportadora;
};
// Each person has exactly one role, so a test that accepts or refuses a code exercises that role
// alone: 202 is just a supplier, 203 just an agreement, 31 just a seller.
const Pessoa kPessoas[] = {
    {201, "MARIA SOUZA", "2", "1", "1", "1", "1"},     {202, "ANTONIO REIS", "1", "2", "1", "1", "1"},
    {203, "ZECA PRADO", "1", "1", "2", "1", "1"},      {31, "VENDEDOR LOJA", "1", "1", "1", "2", "1"},
    {41, "TRANSPORTES SUL", "1", "1", "1", "1", "2"},  {42, "ACME FRETES", "1", "1", "1", "1", "2"},
};
// The code must be one of kPessoas, because the search result is dereferenced directly; a new
// invoice therefore needs its customer and carrier in that table first.
QString nomePessoa(int codigo) {
    return QString::fromLatin1(
        std::find_if(std::begin(kPessoas), std::end(kPessoas), [codigo](const Pessoa& p) { return p.codigo == codigo; })
            ->nome);
}

// One invoice with its items. The two totals are free values, not sums of the items, so a printout
// that takes the wrong total column shows a different number.
struct Nota {
    int numero;
    int cliente;
    int transportadora;
    const char* status;
    double total_nota;
    double total_produto;
    std::vector<double> produtos;  // quantities of the product items
    std::vector<double> servicos;  // and of the service items
};
// The rows cover plain, NFE and NFSE statuses, and "Devolvida" (8) belongs to no box. Invoice 3
// has service items alone and a products total of 0, while invoice 2 mixes both kinds of item.
const std::vector<Nota> kNotas = {
    {1, 201, 41, "Faturada", 120.50, 100.00, {2, 1.5}, {}},
    {2, 202, 42, "NFE Autorizada", 300.00, 250.00, {3}, {1}},
    {3, 203, 41, "NFSE Autorizada", 80.00, 0, {}, {2}},
    {4, 201, 42, "Cancelada", 50.00, 40.00, {1}, {}},
    {5, 202, 41, "NFE Inutilizada", 60.00, 60.00, {1}, {}},
    {6, 203, 42, "Pendente", 70.00, 70.00, {4}, {}},
    {7, 201, 41, "NFE Gerada", 90.00, 90.00, {1}, {}},
    {8, 202, 42, "Devolvida", 10.00, 10.00, {1}, {}},
};
// The position here is the index used in Escolha::caixas and kPorCaixa. The first three are the
// boxes the test without NF-e ticks, so they must stay in front.
const char* const kCaixas[] = {"cblistar_nota_fiscal_pendente",  "cblistar_nota_fiscal_faturada",
                               "cblistar_nota_fiscal_cancelada", "cblistar_nota_fiscal_gerada",
                               "cblistar_nota_fiscal_enviada",   "cblistar_nota_fiscal_inutilizada"};

// Adds both kinds of item: invoice 1 gives 2 + 1.5 = 3.5 and invoice 2 gives 3 + 1 = 4. An invoice
// with no items would give 0.
double quantidade(const Nota& n) {
    double q = 0;
    for (double v : n.produtos) {
        q += v;
    }
    for (double v : n.servicos) {
        q += v;
    }
    return q;
}


class NotaFiscalVendaTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so it has
        // to be tested here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // People go in before the invoices, whose INSERT reads the customer and carrier names from
        // CAD_PESSOA; in the other order those names would be null.
        for (const Pessoa& p : kPessoas) {
            db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR, "
                                      "TIPO_CONVENIO, TIPO_VENDEDOR, TIPO_TRANSPORTADORA) VALUES (:C, :N, :TC, :TF, "
                                      ":TCV, :TV, :TT)");
            st.param("C") = p.codigo;
            st.param("N") = QString::fromLatin1(p.nome);
            st.param("TC") = QString::fromLatin1(p.cliente);
            st.param("TF") = QString::fromLatin1(p.fornecedor);
            st.param("TCV") = QString::fromLatin1(p.convenio);
            st.param("TV") = QString::fromLatin1(p.vendedor);
            st.param("TT") = QString::fromLatin1(p.transportadora);
            st.execute();
        }
        for (const Nota& n : kNotas) {
            db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE,
  NOME_CLIENTE, NOME_CONTATO, VENDEDOR, NOME_VENDEDOR, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR,
  TRANSPORTADORA, NOME_TRANSPORTADORA, NATUREZA_OPERACAO_01)
  VALUES (1, 1, :NUM, '2024-03-10', :CLI, (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CLI), 'CONTATO', 31,
  'VENDEDOR LOJA', :STA, '1', '1', :TRA, (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :TRA), '5.102.00'))sql");
            // :CLI and :TRA each stand twice in the statement, once as the code and once in the
            // subselect for the name, and are bound once by name.
            st.param("NUM") = n.numero;
            st.param("CLI") = n.cliente;
            st.param("STA") = QString::fromLatin1(n.status);
            st.param("TRA") = n.transportadora;
            st.execute();
            int seq = 0;
            // The unit value is 1 and the line total reuses :Q, so quantity and line total are the
            // same number.
            for (double q : n.produtos) {
                db::Statement it(banco(), "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, "
                                          "QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, :NUM, :SEQ, :Q, 1, :Q)");
                it.param("NUM") = n.numero;
                it.param("SEQ") = ++seq;
                it.param("Q") = q;
                it.execute();
            }
            // Services live in their own table, so their sequence starts again at 1.
            seq = 0;
            for (double q : n.servicos) {
                db::Statement it(banco(), "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, "
                                          "QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, :NUM, :SEQ, :Q, 1, :Q)");
                it.param("NUM") = n.numero;
                it.param("SEQ") = ++seq;
                it.param("Q") = q;
                it.execute();
            }
            // The invoice's totals as written, whatever the items' triggers made of them.
            db::Statement tot(banco(), "UPDATE MOV_NOTA_FISCAL_VENDA SET TOTAL_NOTA = :T, TOTAL_PRODUTO = :P "
                                       "WHERE EMPRESA = 1 AND SERIE = 1 AND NUMERO = :NUM");
            tot.param("T") = n.total_nota;
            tot.param("P") = n.total_produto;
            tot.param("NUM") = n.numero;
            tot.execute();
        }
    }

};

// The statuses each box keeps.
const std::vector<std::set<QString>> kPorCaixa = {
    {QStringLiteral("Pendente"), QStringLiteral("NFE Pendente"), QStringLiteral("NFSE Pendente")},
    {QStringLiteral("Faturada"), QStringLiteral("NFE Autorizada"), QStringLiteral("NFSE Autorizada")},
    {QStringLiteral("Cancelada"), QStringLiteral("NFE Cancelada"), QStringLiteral("NFSE Cancelada")},
    {QStringLiteral("NFE Gerada"), QStringLiteral("NFSE Gerada")},
    {QStringLiteral("NFE Enviada"), QStringLiteral("NFSE Enviada")},
    {QStringLiteral("NFE Inutilizada"), QStringLiteral("NFSE Inutilizada")},
};

// What a test ticks in the window, in the form the expected lines are computed from. The defaults
// mirror the first case: just "Faturada" ticked, the invoice total and no grouping.
struct Escolha {
    std::vector<int> caixas{1};  // the ticked status boxes, by index
    bool produtos = false;       // "Total dos Produtos"
    const char* agrupar = "cbagrupar_nenhum";
};

// Picks the invoices for a choice of boxes as the union of their status sets. Boxes {2, 5} give
// invoices 4 and 5; the default {1} gives 1, 2 and 3.
std::vector<Nota> listadas(const Escolha& e) {
    std::vector<Nota> r;
    for (const Nota& n : kNotas) {
        // No box and all six boxes both mean no status filter. This is the one way "Devolvida"
        // gets in, since no set of kPorCaixa holds it.
        bool ok = e.caixas.empty() || e.caixas.size() == kPorCaixa.size();
        for (int c : e.caixas) {
            ok = ok || kPorCaixa[static_cast<std::size_t>(c)].count(QString::fromLatin1(n.status));
        }
        if (ok) {
            r.push_back(n);
        }
    }
    return r;
}

// The expected printout: the invoices in alphabetical order, grouped by customer or carrier.
QStringList impressao(const Escolha& e) {
    const bool cliente = std::string_view(e.agrupar) == "cbagrupar_cliente";
    const bool transportadora = std::string_view(e.agrupar) == "cbagrupar_transportadora";
    std::vector<Nota> ns = listadas(e);
    // Without grouping the key is still the customer, which is what gives the ungrouped list its
    // alphabetical order. The name comes first in the pair, so it decides before the code does.
    const auto grupo = [&](const Nota& n) {
        return transportadora ? std::pair(nomePessoa(n.transportadora), n.transportadora)
                              : std::pair(nomePessoa(n.cliente), n.cliente);
    };
    // Sorts by name, code and then invoice number. The default choice comes out as 2 (ANTONIO
    // REIS), 1 (MARIA SOUZA), 3 (ZECA PRADO).
    std::stable_sort(ns.begin(), ns.end(), [&](const Nota& a, const Nota& b) {
        return std::tuple(grupo(a), a.numero) < std::tuple(grupo(b), b.numero);
    });
    const auto valor = [&e](const Nota& n) { return e.produtos ? n.total_produto : n.total_nota; };
    QStringList r;
    double q = 0, t = 0;
    // The outer loop has no step of its own: the inner loop moves i past a whole group. Without
    // grouping the inner loop takes every invoice, so the outer one runs once, or not at all for
    // an empty list.
    for (std::size_t i = 0; i < ns.size();) {
        const auto g = grupo(ns[i]);
        if (cliente || transportadora) {
            r << QStringLiteral("%1 %2").arg(g.second).arg(g.first);
        }
        double gq = 0, gt = 0;
        int n = 0;
        for (; i < ns.size() && (!(cliente || transportadora) || grupo(ns[i]) == g); ++i) {
            const Nota& nf = ns[i];
            // The middle columns depend on the grouping: by customer the heading already names the
            // customer, so contact and seller stand there instead; by carrier it is contact and
            // customer; otherwise the customer alone.
            const QString meio = cliente          ? QStringLiteral("CONTATO 31 VENDEDOR LOJA")
                                 : transportadora ? QStringLiteral("CONTATO %1 %2").arg(nf.cliente).arg(nomePessoa(nf.cliente))
                                                  : QStringLiteral("%1 %2").arg(nf.cliente).arg(nomePessoa(nf.cliente));
            // The first arg call fills %1; the second fills %2 to %5 in a single pass, so a
            // percent sign inside a name could not be taken for a marker.
            r << QStringLiteral("1 %1 10/03/2024 %2 %3 %4 %5")
                     .arg(nf.numero)
                     .arg(meio, numero(quantidade(nf), 3), reais(valor(nf)), QString::fromLatin1(nf.status));
            gq += quantidade(nf);
            gt += valor(nf);
            ++n;
        }
        // The group's footer. By carrier with product totals, ACME FRETES has invoices 2, 4, 6 and
        // 8: quantity 4 + 1 + 4 + 1 = 10 and value 250 + 40 + 70 + 10 = 370.
        if (cliente || transportadora) {
            r << QStringLiteral("%1 Notas Fiscais %2 ==> %3 %4").arg(n).arg(g.first, numero(gq, 3), reais(gt));
        }
        q += gq;
        t += gt;
    }
    // The grand total is added even when nothing is listed, so the result has at least one line
    // and front() is valid for the callers.
    r << QStringLiteral("%1 Notas Fiscais T.O.T.A.L. G.E.R.A.L. ==> %2 %3").arg(ns.size()).arg(numero(q, 3), reais(t));
    return r;
}

// Each choice of statuses, total and grouping prints its invoices with their quantities (product
// and service items added), sums and counts; the band's marks follow the boxes.
TEST_F(NotaFiscalVendaTest, EachChoicePrintsItsInvoicesWithTheirSums) {
    executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '2' WHERE CADASTRO = 1");
    // The company record is held by the data module, so it is read again after the UPDATE and
    // before the window is created.
    dm->qryempresa.refresh();
    const QString todas = QStringLiteral("(X)Pendente (X)Faturada (X)Cancelada (X)Gerada (X)Enviada (X)Inutilizada");
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString marcas;
        QString titulo_total = QStringLiteral("Total");
    };
    // "no box" and "all six" expect the same marks and the same eight invoices, by the rule in
    // listadas.
    const Caso casos[] = {
        {"defaults", {}, QStringLiteral("( )Pendente (X)Faturada ( )Cancelada ( )Gerada ( )Enviada ( )Inutilizada")},
        {"no box", {.caixas = {}}, todas},
        {"all six", {.caixas = {0, 1, 2, 3, 4, 5}}, todas},
        {"cancelled and voided by customer", {.caixas = {2, 5}, .agrupar = "cbagrupar_cliente"},
         QStringLiteral("( )Pendente ( )Faturada (X)Cancelada ( )Gerada ( )Enviada (X)Inutilizada")},
        {"products total by carrier", {.caixas = {}, .produtos = true, .agrupar = "cbagrupar_transportadora"}, todas,
         QStringLiteral("Total Prod.")},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        // Each box is set on or off explicitly, because the one window serves all the cases and
        // must not carry a tick over from the case before.
        for (std::size_t i = 0; i < std::size(kCaixas); ++i) {
            marca(d, QString::fromLatin1(kCaixas[i]),
                  std::count(c.escolha.caixas.begin(), c.escolha.caixas.end(), static_cast<int>(i)) > 0);
        }
        marca(d, QStringLiteral("cblistar_total_produtos"), c.escolha.produtos);
        d.clica(QString::fromLatin1(c.escolha.agrupar));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        // An empty text would make the comparisons below meaningless, so the test stops here and
        // shows the messages the window raised.
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const QStringList esperada = impressao(c.escolha);
        // Only as many lines as expected are compared; whatever the page prints after the grand
        // total is left out.
        EXPECT_EQ(corpo(texto, esperada.front()).mid(0, esperada.size()), esperada) << texto.toStdString();
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Notas Fiscais Status ==> ") + c.marcas))
            << texto.toStdString();
        // The title must stand between "Quantidade" and "Status", which tells "Total" from "Total
        // Prod." in the column heading.
        EXPECT_TRUE(texto.simplified().contains(QStringLiteral(" Quantidade %1 Status").arg(c.titulo_total)))
            << texto.toStdString();
    }
}

// Without NF-e: three boxes shown; the three ticked still select their nine statuses and the
// band shows their three marks. The customer may be a supplier or an agreement, not a seller.
TEST_F(NotaFiscalVendaTest, WithoutNfeAndTheCustomerRoles) {
    executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '1' WHERE CADASTRO = 1");
    dm->qryempresa.refresh();
    auto j = criaTela(kTela);
    Driver d(j.get());
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_nota_fiscal_gerada")));
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_nota_fiscal_cancelada")));
    for (int i = 0; i < 3; ++i) {
        marca(d, QString::fromLatin1(kCaixas[i]), true);
    }
    QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    // Three boxes are not all six, so listadas still filters: invoices 1, 2, 3, 4 and 6 are
    // expected, while 5, 7 and 8 stay out.
    Escolha e{.caixas = {0, 1, 2}};
    const QStringList esperada = impressao(e);
    EXPECT_EQ(corpo(texto, esperada.front()).mid(0, esperada.size()), esperada) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Notas Fiscais Status ==> (X)Pendente (X)Faturada (X)Cancelada")))
        << texto.toStdString();
    // Covers both the mark of the hidden box and the status of invoice 7, "NFE Gerada", either of
    // which would put the word on the page.
    EXPECT_FALSE(texto.contains(QStringLiteral("Gerada")));

    // A supplier and an agreement pass as customers; a seller does not.
    for (const int codigo : {202, 203}) {
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_cliente"));
        d.digita(QStringLiteral("edtcliente"), QString::number(codigo));
        // Leaving the field with Tab makes the window look the code up and fill in the name.
        d.tecla(Qt::Key_Tab);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), nomePessoa(codigo));
    }
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("31"));
    d.tecla(Qt::Key_Tab);
    // The whole list is compared, so this must be the one message raised; the code and name fields
    // are then expected to be empty.
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: VENDEDOR LOJA Não está configurado como Cliente, Fornecedor ou Convênio. "
                               "Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
}

}  // namespace nota_fiscal_venda_teste
}  // namespace zx::test
