// Sales against their titles: every billed coupon, authorised invoice and revenue entry of a
// period beside the titles it left, the surcharge where they exceed it, through the window and
// read on the PDF saved from the preview.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "reports/sales/telas_relatorios_vendas.h"
#include "support/janela_teste.h"
#include "relatorio_vendas_teste.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDialog>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace zx {
namespace venda_financeiro_teste {

using test::Driver;
using test::reais;

// One title as grava will write it. It carries its own customer because a title can share a sale's
// number and still belong to someone else, as the third one of invoice 10 does.
struct TituloVenda {
    int cliente;
    double valor;
};

// A sale as the test writes it: "CF" coupons (series = register), "NF" invoices, "RT" revenue
// entries; `situacao` is the coupon's or invoice's STATUS, `tipo` the coupon's TIPO_DOCUMENTO or
// the invoice's operation nature.
struct VendaTeste {
    const char* documento;
    // For a coupon this is the register, written as CAIXA; for an invoice it is SERIE. A revenue
    // entry stores none, so its 0 reaches neither the database nor the expected line.
    int serie;
    int numero;
    int dia;  // of June 2024; 0 is 31/05
    int cliente;
    // Written into the coupon or invoice itself, so it may differ from the name registered for the
    // customer: coupon 1 says "ZELIA SOUZA" for customer 10. The tests also tell rows apart by it,
    // so names must stay distinct.
    const char* nome;
    double valor;
    const char* situacao;
    const char* tipo;
    std::vector<TituloVenda> titulos;
    // Set by hand and never derived from the other fields. It is the expected outcome, so a new
    // entry must state whether the report lists it in June without a customer filter.
    bool listada;
};

// The customer test types "12" and expects "11" back as literal text, so these codes cannot change
// without changing it too.
constexpr int kAna = 10;
constexpr int kBruno = 11;
constexpr int kCarlos = 12;  // a supplier, not a customer

// June 2024. Nature 5102 bills, 5949 does not.
const std::vector<VendaTeste> kVendas = {
    {"CF", 1, 1, 3, kAna, "ZELIA SOUZA", 100, "Faturado", "CF", {{kAna, 60}, {kAna, 50}}, true},
    {"CF", 1, 2, 4, kAna, "ANA CLIENTE", 100, "Faturado", "CF", {{kAna, 45}, {kAna, 45}}, true},
    {"CF", 2, 1, 5, kBruno, "MARCOS LIMA", 50, "Faturado", "CF", {}, true},
    // Surcharge from the values as read: 10,004 against 10,006 is none, though they print 10,00 and 10,01.
    {"CF", 2, 2, 7, kBruno, "ODETE", 10.004, "Faturado", "CF", {{kBruno, 10.006}}, true},
    {"CF", 1, 3, 5, kAna, "CUPOM PENDENTE", 70, "Pendente", "CF", {{kAna, 70}}, false},
    {"CF", 1, 4, 5, kAna, "CUPOM RV", 70, "Faturado", "RV", {{kAna, 70}}, false},
    {"CF", 1, 5, 0, kAna, "CUPOM DE MAIO", 70, "Faturado", "CF", {{kAna, 70}}, false},
    // Another customer's title on the invoice's number is not its own.
    {"NF", 1, 10, 6, kAna, "ANA NOTA", 200, "NFE Autorizada", "5102", {{kAna, 120}, {kAna, 80}, {kBruno, 30}}, true},
    {"NF", 1, 11, 6, kAna, "NOTA PENDENTE", 200, "Pendente", "5102", {}, false},
    {"NF", 1, 12, 6, kAna, "NOTA SEM FATURAMENTO", 200, "NFE Autorizada", "5949", {}, false},
    {"RT", 0, 7, 8, kBruno, "BRUNO CLIENTE", 80, "", "", {{kBruno, 80.5}}, true},
};

// Rounds to two decimals, halves away from zero: 10.004 gives 10.00 and 10.006 gives 10.01.
double centavos(double v) {
    return std::round(v * 100) / 100;
}

// Counts from 31 May, so 3 is 03/06 and 30 is 30/06, while 0 falls one day before the period the
// tests ask for.
QDate dia(int d) {
    return QDate(2024, 5, 31).addDays(d);
}

// What the report should print of a sale: its titles of its own customer and the surcharge.
struct Esperado {
    // Points into the sale passed to esperado and does not own it. The entries of kVendas are
    // constant and outlive every test, so these pointers stay valid while the vectors are sorted
    // and copied.
    const VendaTeste* v;
    double titulos = 0;
    double acrescimo = 0;
};

// Keeps the address of its argument, so it must not be given a temporary. For invoice 10 it adds
// 120 and 80 and skips the 30 of the other customer, which leaves 200 in titles and no surcharge.
Esperado esperado(const VendaTeste& v) {
    Esperado e{&v};
    for (const TituloVenda& t : v.titulos) {
        if (t.cliente == v.cliente) {
            e.titulos += t.valor;
        }
    }
    // Titles below the sale give zero, not a negative amount: coupon 2 has 90 against 100. The
    // difference is taken before rounding, so 10.006 less 10.004 is 0.002 and prints as zero,
    // where the rounded amounts would give 0.01.
    e.acrescimo = std::max(0.0, e.titulos - v.valor);
    return e;
}

class VendaFinanceiroTest : public test::RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        // A fatal failure or a skip in the base only returns from the base's own SetUp. Without
        // this check the inserts below would run after a preparation that did not finish.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // TIPO_CLIENTE "2" marks those the customer field must accept and "1" the one it must
        // refuse. Likewise, nature 5102 gets "2" and its authorised invoice is listed, while 5949
        // gets "1" and its invoice is not.
        pessoa(kAna, "ANA CLIENTE", "2");
        pessoa(kBruno, "BRUNO CLIENTE", "2");
        pessoa(kCarlos, "CARLOS FORNECEDOR", "1");
        natureza("5102", "2");
        natureza("5949", "1");
    }

    void pessoa(int codigo, const char* nome, const char* cliente) {
        db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, EMPRESA, NOME, TIPO_CLIENTE) VALUES (:C, 1, :N, :T)");
        st.param("C") = codigo;
        st.param("N") = nome;
        st.param("T") = cliente;
        st.execute();
    }
    void natureza(const char* codigo, const char* fatura) {
        db::Statement st(banco(), "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, GERA_FATURAMENTO_OPERACIONAL) "
                                  "VALUES (1, :C, :F)");
        st.param("C") = codigo;
        st.param("F") = fatura;
        st.execute();
    }

    // Writes the sale to the table of its kind, then its titles to MOV_CONTAS_RECEBER. The two
    // share no key column of their own: what ties them is company, CAIXA, DOCUMENTO, SERIE, NUMERO
    // and customer, so caixa and serie must be set by the branch before the titles are written.
    void grava(const VendaTeste& v) {
        const QString documento = QString::fromLatin1(v.documento);
        QString caixa = documento;
        QString serie = QStringLiteral("1");
        if (documento == QLatin1String("CF")) {
            // Register 1 becomes "001", and the titles must carry the same text. It is all that
            // separates the titles of coupon 1 of register 1 from those of coupon 1 of register 2.
            caixa = QString::number(v.serie).rightJustified(3, u'0');
            // A coupon's titles hold the year as their series, here "2024", and not the register,
            // which is already in caixa.
            serie = QString::number(dia(v.dia).year());
            db::Statement st(banco(), "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, "
                                      "NOME_CLIENTE, TOTAL_CUPOM_FISCAL, STATUS, TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, "
                                      "EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
                                      "VALUES (1, :CX, :ANO, :N, :E, :C, :NOME, :T, :S, :TD, 'X', 'X', 'X')");
            st.param("CX") = caixa;
            st.param("ANO") = dia(v.dia).year();
            st.param("N") = v.numero;
            st.param("E") = dia(v.dia);
            st.param("C") = v.cliente;
            st.param("NOME") = v.nome;
            st.param("T") = v.valor;
            st.param("S") = v.situacao;
            st.param("TD") = v.tipo;
            st.execute();
        } else if (documento == QLatin1String("NF")) {
            // An invoice keeps "NF" as the caixa of its titles and its own series. A revenue entry
            // changes neither default, so its titles carry "RT" and "1".
            serie = QString::number(v.serie);
            db::Statement st(banco(), "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, "
                                      "NOME_CLIENTE, TOTAL_NOTA, STATUS, NATUREZA_OPERACAO_01) "
                                      "VALUES (1, :SE, :N, :E, :C, :NOME, :T, :S, :NAT)");
            st.param("SE") = v.serie;
            st.param("N") = v.numero;
            st.param("E") = dia(v.dia);
            st.param("C") = v.cliente;
            st.param("NOME") = v.nome;
            st.param("T") = v.valor;
            st.param("S") = v.situacao;
            st.param("NAT") = v.tipo;
            st.execute();
        } else {
            // This row holds no customer name. The report is still expected to print one, so the
            // name given in kVendas must equal the one registered for that customer, "BRUNO
            // CLIENTE" for 11.
            db::Statement st(banco(), "INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, EMISSAO, CLIENTE, DESCRICAO, VALOR) "
                                      "VALUES (1, :N, :E, :C, 'RECEITA', :T)");
            st.param("N") = v.numero;
            st.param("E") = dia(v.dia);
            st.param("C") = v.cliente;
            st.param("T") = v.valor;
            st.execute();
        }
        // Starts again for each sale and is raised before use, so instalments run from 1. It tells
        // apart titles that are otherwise equal, such as the two of 45 on coupon 2.
        int parcela = 0;
        for (const TituloVenda& t : v.titulos) {
            // :N, :E and :V each fill two columns: the title falls due on its issue date and its
            // balance is its full value, so nothing has been paid on it.
            db::Statement st(banco(), "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
                                      "NUMERO_DOCUMENTO, SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, ENTRADA, A_VISTA) "
                                      "VALUES (1, :CX, :D, :C, :N, :N, :SE, :P, :E, :E, :V, :V, '1', '1')");
            st.param("CX") = caixa;
            st.param("D") = documento;
            // The title's customer, not the sale's; using v.cliente here would turn the foreign
            // title of invoice 10 into one of its own.
            st.param("C") = t.cliente;
            st.param("N") = v.numero;
            st.param("SE") = serie;
            st.param("P") = ++parcela;
            st.param("E") = dia(v.dia);
            st.param("V") = t.valor;
            st.execute();
        }
    }

    // The caller owns the window and must keep it alive as long as the Driver built on it. The
    // check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmrel_venda_financeiro"));
        EXPECT_NE(j, nullptr);
        return j;
    }

    static void junho(Driver& d) {
        d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/06/2024"));
        d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/06/2024"));
    }

    QString imprime(Driver& d) { return imprimeVideo(d, QStringLiteral("btnfiltrar")); }

    // The sale's line: document, series (none for revenue), number, date, customer, name and the three amounts.
    static QRegularExpression linha(const Esperado& e) {
        const VendaTeste& v = *e.v;
        // The series and the space after it vanish together for revenue, so the number follows the
        // document directly. The text is a piece of the pattern and must not be escaped.
        const QString serie = QLatin1String(v.documento) == QLatin1String("RT")
                                  ? QString()
                                  : QString::number(v.serie) + QStringLiteral("\\s+");
        // Line breaks at both ends tie the match to a whole line, and \s+ absorbs whatever spacing
        // the PDF text has. Coupon 1 must read CF, 1, 1, 03/06/2024, 10, ZELIA SOUZA and then 100,
        // 110 and 10 as amounts. Names and amounts are escaped so that their punctuation is
        // matched literally.
        return QRegularExpression(QStringLiteral("\\n\\s*%1\\s+%2%3\\s+%4\\s+%5\\s+%6\\s+%7\\s+%8\\s+%9\\s*\\n")
                                      .arg(QLatin1String(v.documento), serie, QString::number(v.numero),
                                           dia(v.dia).toString(QStringLiteral("dd/MM/yyyy")), QString::number(v.cliente),
                                           QRegularExpression::escape(QString::fromLatin1(v.nome)),
                                           QRegularExpression::escape(reais(v.valor)),
                                           QRegularExpression::escape(reais(e.titulos)),
                                           QRegularExpression::escape(reais(e.acrescimo))));
    }

    // Every listed sale of `vendas` once, in `ordem`, then the count and the totals of what printed.
    static void confere(const QString& texto, std::vector<Esperado> vendas,
                        bool (*ordem)(const Esperado&, const Esperado&)) {
        // The vector is taken by value, so sorting it leaves the caller's list alone.
        std::sort(vendas.begin(), vendas.end(), ordem);
        // Below any real position, so the first sale passes. After that each line must start
        // further on than the one before, which is what proves the printed order.
        qsizetype anterior = -1;
        double valor = 0, titulos = 0, acrescimo = 0;
        for (const Esperado& e : vendas) {
            SCOPED_TRACE(e.v->nome);
            const QRegularExpressionMatch m = linha(e).match(texto);
            // Ends confere only, not the test that called it; the totals are then left unchecked
            // and the caller goes on.
            ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
            EXPECT_GT(m.capturedStart(), anterior);
            anterior = m.capturedStart();
            // The totals are built from amounts already rounded, as the lines show them. For all
            // listed sales they come to 540.00 in sales, 490.51 in titles and 10.50 in surcharge,
            // the last from coupon 1 and the revenue entry.
            valor += centavos(e.v->valor);
            titulos += centavos(e.titulos);
            acrescimo += centavos(e.acrescimo);
        }
        // The word boundary keeps an expected 6 from matching the end of a larger count such as
        // 16.
        EXPECT_TRUE(texto.contains(QRegularExpression(
            QStringLiteral("\\b%1 Registros\\s+TOTAL GERAL ==>\\s+%2\\s+%3\\s+%4\\s*\\n")
                .arg(QString::number(vendas.size()), QRegularExpression::escape(reais(valor)),
                     QRegularExpression::escape(reais(titulos)), QRegularExpression::escape(reais(acrescimo))))))
            << texto.toStdString();
    }

    // Zero stands for every customer, which works because no sale uses that code. The filter looks
    // at the sale's customer, never at those of its titles. It gives six sales without a filter
    // and three for kBruno.
    static std::vector<Esperado> listadas(int cliente = 0) {
        std::vector<Esperado> r;
        for (const VendaTeste& v : kVendas) {
            if (v.listada && (cliente == 0 || v.cliente == cliente)) {
                r.push_back(esperado(v));
            }
        }
        return r;
    }
};

// Coupons, then invoices, then revenue, since "CF" < "NF" < "RT"; within a kind, by register or
// series and then number. The texts become QString because comparing the char pointers would
// compare addresses.
bool porNumero(const Esperado& a, const Esperado& b) {
    return std::make_tuple(QString::fromLatin1(a.v->documento), a.v->serie, a.v->numero) <
           std::make_tuple(QString::fromLatin1(b.v->documento), b.v->serie, b.v->numero);
}

// Same order of kinds, then by name; series and number only settle equal names. Coupons come out
// as ANA CLIENTE, MARCOS LIMA, ODETE, ZELIA SOUZA.
bool porNome(const Esperado& a, const Esperado& b) {
    return std::make_tuple(QString::fromLatin1(a.v->documento), QString::fromLatin1(a.v->nome), a.v->serie,
                           a.v->numero) <
           std::make_tuple(QString::fromLatin1(b.v->documento), QString::fromLatin1(b.v->nome), b.v->serie,
                           b.v->numero);
}

TEST_F(VendaFinanceiroTest, EachBilledSaleStandsAgainstItsOwnTitles) {
    // Sales that must not be listed are stored as well, otherwise their absence from the report
    // would prove nothing.
    for (const VendaTeste& v : kVendas) {
        grava(v);
    }
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Relatório de Vendas x Financeiro"));
    // The issue date is always filtered.
    EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_data")), QStringLiteral("2"));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cbfiltrar_data")));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
    junho(d);
    const QString texto = imprime(d);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("LOJA ZENTORIX LTDA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Vendas x Financeiro")));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Emissão ==>\\s+01/06/2024 à 30/06/2024"))));
    for (const char* coluna : {"Doc.", "Serie", "Número", "Emissão", "Nome do Cliente", "Valor Tít.", "Acréscimo"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(coluna))) << coluna;
    }
    confere(texto, listadas(), porNumero);
    // The result holds each sale's issue as a date and time: its day, no hour of its own.
    db::ClientDataSet& t = dynamic_cast<forms::JanelaRelatorio&>(*j).tbtemp();
    EXPECT_EQ(t.fieldByName("EMISSAO").dataType(), db::ColumnInfo::Type::Timestamp);
    int linhas = 0;
    for (t.first(); !t.eof(); t.next(), ++linhas) {
        // A row is matched to its sale by name alone, which works only while the listed names
        // differ.
        const auto venda = std::find_if(kVendas.begin(), kVendas.end(), [&](const VendaTeste& v) {
            return v.listada && t.fieldByName("NOME_CLIENTE").asString() == QString::fromLatin1(v.nome);
        });
        // Must be fatal: the next line dereferences the iterator.
        ASSERT_NE(venda, kVendas.end());
        EXPECT_EQ(t.fieldByName("EMISSAO").asDateTime(), QDateTime(dia(venda->dia), QTime(0, 0)));
    }
    // The search above would accept the same sale twice, so the count is what catches a repeated
    // or lost row.
    EXPECT_EQ(linhas, static_cast<int>(listadas().size()));
    // Each unlisted sale breaks one condition: pending status, coupon type RV, a date before the
    // period, or a nature that does not bill.
    for (const VendaTeste& v : kVendas) {
        if (!v.listada) {
            EXPECT_FALSE(texto.contains(QString::fromLatin1(v.nome))) << v.nome;
        }
    }
}

TEST_F(VendaFinanceiroTest, ByNameEachKindKeepsItsPlace) {
    for (const VendaTeste& v : kVendas) {
        grava(v);
    }
    auto j = abre();
    Driver d(j.get());
    junho(d);
    d.clica(QStringLiteral("cbordem_alfabetica"));
    // Choosing one order must clear the other.
    EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));
    const QString texto = imprime(d);
    // By name within each kind: "ANA NOTA" still after every coupon.
    confere(texto, listadas(), porNome);
    // By number ZELIA SOUZA, coupon 1, would come before ANA CLIENTE, coupon 2, so this pair shows
    // that the order really changed. indexOf gives -1 for a missing name, which would pass here;
    // confere has already looked for both.
    EXPECT_LT(texto.indexOf(QStringLiteral("ANA CLIENTE")), texto.indexOf(QStringLiteral("ZELIA SOUZA")));
    EXPECT_LT(texto.indexOf(QStringLiteral("ZELIA SOUZA")), texto.indexOf(QStringLiteral("ANA NOTA")));
}

TEST_F(VendaFinanceiroTest, TheCustomerFilterListsThatCustomersSales) {
    for (const VendaTeste& v : kVendas) {
        grava(v);
    }
    auto j = abre();
    Driver d(j.get());
    junho(d);
    EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));

    // Someone who is not a customer, or no one, is not found: both fields empty, nothing said.
    for (const char* codigo : {"12", "99"}) {
        // 12 is registered, but as a supplier; 99 is not registered at all. Both must end the same
        // way.
        SCOPED_TRACE(codigo);
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(codigo));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
        EXPECT_TRUE(test::mensagens().isEmpty());
    }
    // Ticked and empty, the filter stops "Filtrar" on its field.
    EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Cliente não Informado. Preencha o Campo para Continuar...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));

    // The lookup lists customers alone, from the server, whatever another window left.
    consulta_vendedores = consulta_fornecedores = consulta_convenios = true;
    consulta_clientes = false;
    origem_dados = QStringLiteral("Frente Caixa");
    {
        // Takes the place of the real lookup and hands back kBruno as the choice. The code and
        // name expected further down come from this.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), kBruno);
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(consulta_clientes);
    for (bool outro : {consulta_fornecedores, consulta_vendedores, consulta_funcionarios, consulta_transportadoras,
                       consulta_convenios}) {
        EXPECT_FALSE(outro);
    }
    EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("11"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("BRUNO CLIENTE"));

    // F3 opens the person registration with nobody selected by another window.
    cliente_selecionado = 5;
    fornecedor_selecionado = 6;
    cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = true;
    {
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(cliente_selecionado, 0);
    EXPECT_EQ(fornecedor_selecionado, 0);
    for (bool marca : {cadastra_fornecedor, altera_fornecedor, cadastra_transportadora, altera_transportadora}) {
        EXPECT_FALSE(marca);
    }
    // F2 opens the product consultation, as in every report window.
    {
        test::TelaSubstituta produto(QStringLiteral("frmcons_produto_individual"));
        d.tecla(Qt::Key_F2);
        EXPECT_EQ(produto.aberturas, 1);
    }

    // The customer is still the one brought by F4, so this also shows that F3 and F2 left the
    // filter as it was.
    const QString texto = imprime(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Cliente ==>\\s+11\\s+- BRUNO CLIENTE"))))
        << texto.toStdString();
    // Three sales remain, with totals of 140.00, 90.51 and 0.50.
    confere(texto, listadas(kBruno), porNumero);
    // The invoice holding a title of this customer is another customer's sale.
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA NOTA")));
}

TEST_F(VendaFinanceiroTest, NothingIsReadWithoutAPeriodAndNothingFoundIsSaid) {
    // One sale on 03/06 is enough: it lies inside June, so the reversed period finds nothing
    // because of its order and July because of its dates.
    grava(kVendas.front());
    auto j = abre();
    Driver d(j.get());
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
        // Null where no field is to blame, and then the focus is not checked.
        const char* foco;
    };
    const Caso casos[] = {
        {"", "30/06/2024", "Atenção: Data Inicial não Informada ou Inválida. Verifique...", "edtdata_inicial"},
        {"31/02/2024", "30/06/2024", "Atenção: Data Inicial não Informada ou Inválida. Verifique...", "edtdata_inicial"},
        {"01/06/2024", "", "Atenção: Data Final não Informada ou Inválida. Verifique...", "edtdata_final"},
        // A reversed period is taken and finds nothing.
        {"30/06/2024", "01/06/2024",
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", nullptr},
        {"01/07/2024", "31/07/2024",
         "Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " " + c.final_);
        // The window is shared by all cases, so the dates of the previous one must go first. A
        // case with an empty date types nothing and relies on this to find the field blank.
        d.clica(QStringLiteral("btnlimpar"));
        if (*c.inicial) {
            d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(c.inicial));
        }
        if (*c.final_) {
            d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(c.final_));
        }
        EXPECT_TRUE(test::comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        // Compares the whole list, so a second message, such as one for the other date, would fail
        // as well.
        EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        if (c.foco) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        }
    }
}

}  // namespace venda_financeiro_teste
}  // namespace zx
