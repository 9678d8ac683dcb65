// The document and price-table lookups, one table row each: the 19 latest first, standing on
// the last; searches by number, name and date; an unreadable date refused before any query;
// paging back before the first; the answer; then the status groups and the callers' filters.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "pos/telas_consulta_cupom.h"
#include "service_orders/telas_ordem_servico.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "platform/ui/modelo_grade.h"

namespace zx {
namespace {

using test::Driver;

// One lookup: how a document n is written, what the grid shows of it and what comes back.
struct Documento {
    // Name the screen is opened by; it also labels failures through SCOPED_TRACE.
    const char* tela;
    // Check box that must be ticked once a letter has started a search by name.
    const char* caixa_nome;
    int numero_exibido;  // the number shown for document n is n + this (the supplier's own number)
    // A template may leave markers out or repeat them. Its third word must be the table name,
    // because the test on other companies cuts it out from there.
    const char* insere;  // %1 number, %2 name, %3 date, %4 status, %5 person
    // Warning for an unreadable date, without the "Atenção: " that the test puts before it.
    const char* aviso_data;
};

// The order counts: two tests pick rows 0 to 4 by index, so new lookups belong at the end. A new
// row also needs its table in limpa() and, if the document stores the name itself, its column in
// OtherCompaniesStayOutAndQuotesAreText.
const Documento kDocumentos[] = {
    {"frmcons_nota_fiscal_compra", "cbfornecedor", 1000,
     "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, RECEBIMENTO, "
     "FORNECEDOR, STATUS, TOTAL_NOTA) VALUES (1, %1, %1 + 1000, '1', '%3', %5, '%4', 10)",
     "Data do Recebimento da Nota Fiscal não Informado ou Inválido. Verifique..."},
    {"frmcons_pedido_compra", "cbfornecedor", 0,
     "INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, EMISSAO, FORNECEDOR, NOME_FORNECEDOR, NOME_CONTATO, STATUS, "
     "TOTAL_PEDIDO) VALUES (1, %1, '%3', %5, '%2', 'CONTATO %1', '%4', 10)",
     "Data da Emissão do Pedido não Informado ou Inválido. Verifique..."},
    {"frmcons_recebimento_mercadoria", "cbtomador", 0,
     "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, RECEBIMENTO, TOMADOR, STATUS) "
     "VALUES (1, %1, '%3', %5, '%4')",
     "Data do Recebimento das Mercadorias não Informado ou Inválido. Verifique..."},
    {"frmcons_nota_fiscal_venda", "cbcliente", 0,
     "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, NOME_CLIENTE, STATUS, TOTAL_NOTA) "
     "VALUES (1, 1, %1, '%3', %5, '%2', '%4', 10)",
     "Data da Emissão da Nota Fiscal não Informado ou Inválido. Verifique..."},
    {"frmcons_tabela_preco_venda", "cbdescricao", 0,
     "INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, EMISSAO, DESCRICAO, INATIVO) "
     "VALUES (1, %1, '%3', '%2', '1')",
     "Data da Emissão não Informado ou Inválido. Verifique..."},
    {"frmcons_previsao_pedido_compra", "cbfornecedor", 0,
     "INSERT INTO MOV_PREVISAO_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, PREVISAO_FATURAMENTO) "
     "VALUES (1, %1, %5, '%3', '%3')",
     "Data da Emissão não Informado ou Inválido. Verifique..."},
    {"frmcons_recibo", "cbpessoa", 0,
     "INSERT INTO MOV_RECIBO (EMPRESA, NUMERO, PESSOA, EMISSAO, VALOR, REFERENCIA, TIPO, INSTRUCAO_COBRANCA) "
     "VALUES (1, %1, %5, '%3', 10, 'RECIBO %1', 'Receita', 1)",
     "Data da Emissão não Informado ou Inválido. Verifique..."},
    {"frmcons_conhecimento_transporte", "cbdestinatario", 0,
     "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, NOME_DESTINATARIO, STATUS, TOTAL) "
     "VALUES (1, 1, %1, '%3', '%2', '%4', 10)",
     "Data da Emissão do Conhecimento não Informado ou Inválido. Verifique..."},
    {"frmcons_controle_carregamento", "cbtransportadora", 0,
     "INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, EMISSAO, TRANSPORTADORA, STATUS) "
     "VALUES (1, %1, '%3', %5, '%4')",
     "Data da Emissão das Mercadorias não Informado ou Inválido. Verifique..."},
    {"frmcons_cupom_fiscal", "cbcliente", 0,
     "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, EMISSAO, CLIENTE, NOME_CLIENTE, "
     "STATUS, TIPO_DOCUMENTO, TOTAL_CUPOM_FISCAL, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
     "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '001', 2024, %1, %1, '%3', %5, '%2', '%4', 'RV', 10, 'X', 'X', 'X')",
     "Data da Emissão não Informado ou Inválido. Verifique..."},
    {"frmcons_ordem_servico", "cbcliente", 0,
     "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, EMISSAO_CRIPTOGRAFADO, PREVISAO_ENTREGA, "
     "PRIORIDADE, CLIENTE, ATENDENTE, STATUS, FORMA_COBRANCA, UTILIZAR_PRECO_PROMOCAO) "
     "VALUES (1, %1, 'SERVICO %1', '%3', 'X', '%3', 'Normal', %5, %5, '%4', 'Faturado', '1')",
     "Data da Emissão não Informado ou Inválido. Verifique..."},
};

// Runs the same scenarios over each row of kDocumentos, then checks what is particular to single
// lookups. documento() writes the data, digita() types a search, and numeros() is compared with
// faixa(), which builds the expected numbers.
class ConsultaDocumentosTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        registra_telas_consulta_cupom();
        registra_telas_ordem_servico();
        limpa();
    }
    // Called by SetUp and again within the loops, since every lookup starts over with document 1.
    // The people in CAD_PESSOA stay, which is why documento() updates or inserts them. The return
    // variables and the selected customer or supplier are not reset here; tests that depend on
    // them set them.
    void limpa() {
        // MOV_IT_TABELA_PRECO_VENDA is emptied before MOV_TABELA_PRECO_VENDA; keep item rows ahead
        // of the tables they belong to.
        for (const char* t : {"MOV_NOTA_FISCAL_COMPRA", "MOV_PEDIDO_COMPRA", "MOV_RECEBIMENTO_MERCADORIA",
                              "MOV_NOTA_FISCAL_VENDA", "MOV_IT_TABELA_PRECO_VENDA", "MOV_TABELA_PRECO_VENDA",
                              "MOV_PREVISAO_PEDIDO_COMPRA", "MOV_RECIBO", "MOV_CONTROLE_CARREGAMENTO",
                              "MOV_CONHECIMENTO_TRANSPORTE", "MOV_CUPOM_FISCAL", "MOV_ORDEM_SERVICO"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        // A filter left by an earlier test would silently shorten the lists of the next one.
        filtro_relatorio.clear();
        mostra_botao_novo_consulta = false;
        // The collection instruction every receipt names.
        executa("UPDATE OR INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'COBRAR') "
                "MATCHING (EMPRESA, CADASTRO)");
    }
    void executaTexto(const QString& sql) {
        // toStdString() encodes as UTF-8, so accented statuses such as "Lançada" reach the
        // statement in that encoding.
        db::Statement st(banco(), sql.toStdString());
        st.execute();
    }
    // Person 500 + n named "NOME nn"; document n dated 2024-01-nn (2024-02 past 31).
    void documento(const Documento& d, int n, const QString& status = QStringLiteral("Pendente")) {
        // Padding to two digits makes the names sort like the numbers: "NOME 02" comes before
        // "NOME 19", and a search for "NOME 2" lands on "NOME 20".
        const QString nome = QStringLiteral("NOME %1").arg(n, 2, 10, QLatin1Char('0'));
        executaTexto(QStringLiteral("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) "
                                    "VALUES (%1, '%2', '2') MATCHING (CADASTRO)")
                         .arg(500 + n)
                         .arg(nome));
        const QDate data = QDate(2024, 1, 1).addDays(n - 1);
        // replace() is used because arg() fills the lowest marker still present. The
        // purchase-invoice template has no %2, so arg() would put the name where the date belongs
        // and shift everything after it. Each replacement also scans the text inserted before it,
        // so a name or status must not contain a marker such as %3.
        executaTexto(QString::fromUtf8(d.insere)
                         .replace(QStringLiteral("%1"), QString::number(n))
                         .replace(QStringLiteral("%2"), nome)
                         .replace(QStringLiteral("%3"), data.toString(Qt::ISODate))
                         .replace(QStringLiteral("%4"), status)
                         .replace(QStringLiteral("%5"), QString::number(500 + n)));
    }
    void documentos(const Documento& d, int quantos) {
        for (int n = 1; n <= quantos; ++n) {
            documento(d, n);
        }
    }
    // Document 12 is expected as "1012" in the purchase-invoice grid and as "12" in the others.
    static QString numero(const Documento& d, int n) { return QString::number(n + d.numero_exibido); }
    // The numbers the grid shows, in order.
    static QStringList numeros(QWidget* j) {
        auto* m = static_cast<ui::ModeloGrade*>(j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model());
        // The CADASTRO column carries the number shown, which for purchase invoices is the
        // supplier's number and not the one the lookup returns.
        const int c = m->colunaDoCampo("CADASTRO");
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << m->index(i, c).data().toString().trimmed();
        }
        return l;
    }
    // Both ends are included: 7 to 25 gives 19 numbers. If de is greater than ate the list is
    // empty.
    static QStringList faixa(const Documento& d, int de, int ate) {
        QStringList l;
        for (int n = de; n <= ate; ++n) {
            l << numero(d, n);
        }
        return l;
    }
    // Types a search starting from the grid: the first character opens the window and the rest is
    // typed into its edtprocura. With confirma false the window is left with Esc instead of Enter.
    // The first character must fit Latin-1, because it is sent as a single char.
    static void digita(QWidget* j, QChar primeira, const QString& resto, bool confirma = true) {
        test::comJanelas([&] { QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira.toLatin1()); },
                         {[&](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                             p.tecla(confirma ? Qt::Key_Return : Qt::Key_Escape);
                         }});
    }
};

TEST_F(ConsultaDocumentosTest, OpensOnThe19LatestThenSearchesPagesAndAnswers) {
    for (const auto& d : kDocumentos) {
        SCOPED_TRACE(d.tela);
        limpa();
        // With 25 documents and a first page of 19, six remain before the first row: enough to
        // page back to, but less than a full page.
        documentos(d, 25);
        // The caller's text and "Novo" play no part.
        texto_retorno = QStringLiteral("3");
        codigo_retorno = 0;
        mostra_botao_novo_consulta = true;
        auto j = abre(QString::fromLatin1(d.tela));
        Driver dj(j.get());
        // 25 - 19 + 1 = 7, so the page runs from 7 to 25 in ascending order, although it holds the
        // latest documents.
        EXPECT_EQ(numeros(j.get()), faixa(d, 7, 25));
        EXPECT_EQ(test::codigoAtual(j.get()), numero(d, 25));
        EXPECT_FALSE(dj.visivel(QStringLiteral("btnnovo")));
        EXPECT_EQ(ordem_consulta, QStringLiteral("Crescente"));
        mostra_botao_novo_consulta = false;

        // Up before the first row: fewer than 19 before it, so the list starts from the first.
        for (int i = 0; i < 19; ++i) {
            dj.tecla(Qt::Key_Up);
        }
        EXPECT_EQ(numeros(j.get()), faixa(d, 1, 25));

        // By number (the number shown), by name, by date.
        digita(j.get(), QLatin1Char('1'), numero(d, 12).mid(1));
        EXPECT_EQ(numeros(j.get()).first(), numero(d, 12));
        digita(j.get(), QLatin1Char('n'), QStringLiteral("OME 2"));
        EXPECT_TRUE(dj.controle<QCheckBox>(QString::fromLatin1(d.caixa_nome))->isChecked());
        // "NOME 02" and "NOME 19" sort before "NOME 2", which makes "NOME 20" the first name from
        // there on.
        EXPECT_EQ(numeros(j.get()).first(), numero(d, 20));
        // F3 switches to the date mode; without it the digits that follow would not be read as a
        // date. They spell 15012024, day, month and year, which is the date of document 15.
        dj.tecla(Qt::Key_F3);
        digita(j.get(), QLatin1Char('1'), QStringLiteral("5012024"));
        EXPECT_EQ(numeros(j.get()).first(), numero(d, 15));
        EXPECT_EQ(test::mensagens(), QStringList());

        // A date that cannot be read: the lookup's warning, no query, the list as it was.
        const QStringList antes = numeros(j.get());
        // "31" is only a day, not a whole date. The window is left with Esc, and the warning is
        // still expected.
        digita(j.get(), QLatin1Char('3'), QStringLiteral("1"), false);
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(d.aviso_data)});
        EXPECT_EQ(numeros(j.get()), antes);

        // Paging back from a date reaches the first date there is.
        dj.foca(QStringLiteral("dbconsulta"));
        // Documents 1 to 14 lie before the 15th, fewer than a page, so document 1 must come into
        // the list as its first row and, as the answer below shows, become the current one.
        dj.tecla(Qt::Key_Up);
        EXPECT_EQ(numeros(j.get()).first(), numero(d, 1));

        dj.clica(QStringLiteral("btnselecionar"));
        // The purchase-invoice grid shows 1001 on this row and must still answer 1.
        EXPECT_EQ(codigo_retorno, 1) << "the internal number comes back";
        // The first lookup is destroyed before limpa() deletes the rows it listed and a second one
        // opens.
        j.reset();

        // Nothing to choose: 0.
        limpa();
        auto k = abre(QString::fromLatin1(d.tela));
        Driver dk(k.get());
        EXPECT_EQ(numeros(k.get()), QStringList());
        dk.clica(QStringLiteral("btnselecionar"));
        // codigo_retorno still held 1 from the choice above, so the 0 has to be written by the
        // lookup itself when the grid is empty.
        EXPECT_EQ(codigo_retorno, 0);
    }
}

// F2 and F3 tick the name and the date mode in turn; Enter in the grid answers its row, Esc none.
TEST_F(ConsultaDocumentosTest, ModeKeysEnterAndEscape) {
    for (const auto& d : kDocumentos) {
        SCOPED_TRACE(d.tela);
        limpa();
        documentos(d, 3);
        auto j = abre(QString::fromLatin1(d.tela));
        Driver dj(j.get());
        auto* nome = dj.controle<QCheckBox>(QString::fromLatin1(d.caixa_nome));
        EXPECT_FALSE(nome->isChecked());
        // The keys are the lookup's own: no other window opens.
        EXPECT_EQ(test::comJanelas([&] { dj.tecla(Qt::Key_F2); }), QStringList());
        EXPECT_TRUE(nome->isChecked());
        EXPECT_EQ(test::comJanelas([&] { dj.tecla(Qt::Key_F3); }), QStringList());
        // The modes exclude each other: turning on the date mode unticks the name box.
        EXPECT_FALSE(nome->isChecked());
        // No document has the number -5, so finding it again after Esc shows that the lookup wrote
        // nothing, not even a 0.
        codigo_retorno = -5;
        auto* grade = dj.controle<QTableView>(QStringLiteral("dbconsulta"));
        QTest::keyClick(grade, Qt::Key_Escape);
        EXPECT_EQ(codigo_retorno, -5);
        EXPECT_FALSE(j->isVisible());

        auto k = abre(QString::fromLatin1(d.tela));
        Driver dk(k.get());
        // The lookup opens on the last row. For purchase invoices this row reads 1003 while Enter
        // answers 3.
        EXPECT_EQ(test::codigoAtual(k.get()), numero(d, 3));
        QTest::keyClick(dk.controle<QTableView>(QStringLiteral("dbconsulta")), Qt::Key_Return);
        EXPECT_EQ(codigo_retorno, 3);
        EXPECT_FALSE(k->isVisible());
    }
}

// What every lookup of the family keeps: another company's documents never show, and a name
// holding a quote and a percent sign is searched as the text it is.
TEST_F(ConsultaDocumentosTest, OtherCompaniesStayOutAndQuotesAreText) {
    // The company is created once, before the loop, and limpa() leaves it alone. It needs a
    // collection instruction of its own because a receipt moved to company 2 then names
    // instruction 1 of that company.
    executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
    executa("INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 1, 'COBRAR')");
    for (const auto& d : kDocumentos) {
        SCOPED_TRACE(d.tela);
        limpa();
        // Fields are counted from 0: INSERT, INTO, then the table name.
        const std::string tabela = QString::fromUtf8(d.insere).section(QLatin1Char(' '), 2, 2).toStdString();
        documento(d, 1);
        // There is no WHERE, so the whole table moves to company 2. This must run while document 1
        // is the only row; documents 2 and 3 are added afterwards and stay in company 1.
        executa("UPDATE " + tabela + " SET EMPRESA = 2");
        documento(d, 2);
        documento(d, 3);
        // The name as the lookup shows it: the person's for purchase invoices, goods receipts,
        // receipts and service orders.
        executaTexto(QStringLiteral("UPDATE CAD_PESSOA SET NOME = 'CAIXA 10% D''AGUA' WHERE CADASTRO = 502"));
        // The six tables excluded here get no name from their templates, and changing the person
        // above is enough for them. The others store a copy of the name in the document, which has
        // to be changed as well.
        if (tabela != "MOV_NOTA_FISCAL_COMPRA" && tabela != "MOV_RECEBIMENTO_MERCADORIA" &&
            tabela != "MOV_PREVISAO_PEDIDO_COMPRA" && tabela != "MOV_RECIBO" &&
            tabela != "MOV_CONTROLE_CARREGAMENTO" && tabela != "MOV_ORDEM_SERVICO") {
            // Sales invoices and fiscal coupons share the final case, NOME_CLIENTE.
            const char* coluna = tabela == "MOV_TABELA_PRECO_VENDA"        ? "DESCRICAO"
                                 : tabela == "MOV_PEDIDO_COMPRA"           ? "NOME_FORNECEDOR"
                                 : tabela == "MOV_CONHECIMENTO_TRANSPORTE" ? "NOME_DESTINATARIO"
                                                                    : "NOME_CLIENTE";
            executaTexto(QStringLiteral("UPDATE %1 SET %2 = 'CAIXA 10% D''AGUA' WHERE NUMERO = 2")
                             .arg(QString::fromStdString(tabela), QLatin1String(coluna)));
        }
        auto j = abre(QString::fromLatin1(d.tela));
        Driver dj(j.get());
        EXPECT_EQ(numeros(j.get()), faixa(d, 2, 3));
        // The search text ends right at the quote. Placed unescaped in a statement, the quote
        // would end the string early and break the query, which the check for messages would
        // catch.
        digita(j.get(), QLatin1Char('c'), QStringLiteral("AIXA 10% D'"));
        EXPECT_EQ(test::mensagens(), QStringList());
        // value(0) gives an empty string when no row was found, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(numeros(j.get()).value(0), numero(d, 2));
    }
}

TEST_F(ConsultaDocumentosTest, StatusGroupsAndCallersFilters) {
    // These references rely on the order of kDocumentos; moving a row there would run the checks
    // below against the wrong lookup.
    const auto& compra = kDocumentos[0];
    const auto& pedido = kDocumentos[1];
    const auto& recebimento = kDocumentos[2];
    const auto& venda = kDocumentos[3];
    // Odd and even numbers get different statuses, so each filter should leave 1, 3, 5 or 2, 4, 6.
    // For sales invoices it is the even ones that are "Pendente".
    for (int n = 1; n <= 6; ++n) {
        const QString status = n % 2 ? QStringLiteral("Pendente") : QStringLiteral("Lançada");
        documento(compra, n, status);
        documento(pedido, n, n % 2 ? QStringLiteral("Pendente") : QStringLiteral("Orçamento"));
        documento(recebimento, n, n % 2 ? QStringLiteral("Pendente") : QStringLiteral("Concluído"));
        documento(venda, n, n % 2 ? QStringLiteral("NFE Autorizada") : QStringLiteral("Pendente"));
    }

    // Purchase invoices: "Todas" at show; the group filters with the current search.
    {
        auto j = abre(QStringLiteral("frmcons_nota_fiscal_compra"));
        Driver d(j.get());
        // Button 2 shows all statuses, button 1 "Lançada" and button 0 "Pendente".
        EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rgstatus_2"))->isChecked());
        EXPECT_EQ(numeros(j.get()).size(), 6);
        d.clica(QStringLiteral("rgstatus_1"));
        EXPECT_EQ(numeros(j.get()), (QStringList{"1002", "1004", "1006"}));
        d.clica(QStringLiteral("rgstatus_0"));
        EXPECT_EQ(numeros(j.get()), (QStringList{"1001", "1003", "1005"}));
    }
    // By supplier, the supplier's latest invoice first.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, RECEBIMENTO, FORNECEDOR, STATUS) "
            "VALUES (1, 7, 1007, '2024-03-01', 501, 'Pendente')");
    {
        auto j = abre(QStringLiteral("frmcons_nota_fiscal_compra"));
        Driver d(j.get());
        digita(j.get(), QLatin1Char('n'), QStringLiteral("OME 01"));
        // Supplier 501 now has invoice 7 of March and invoice 1 of January 1st, listed latest
        // first. The next supplier, "NOME 02", follows with 1002: the search sets where the list
        // starts and does not limit it to one supplier.
        EXPECT_EQ(numeros(j.get()).mid(0, 3), (QStringList{"1007", "1001", "1002"}));
    }
    executa("DELETE FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 7");
    // ...and the caller's supplier.
    filtro_relatorio = QStringLiteral("CLIENTE");
    // The word "CLIENTE" makes this lookup read cliente_selecionado, although the person is a
    // supplier here. Person 504 has only document 4, shown as 1004.
    cliente_selecionado = 504;
    {
        auto j = abre(QStringLiteral("frmcons_nota_fiscal_compra"));
        Driver d(j.get());
        EXPECT_EQ(numeros(j.get()), QStringList{"1004"});
    }

    // Purchase orders open on the company's status and restart the list on a click.
    filtro_relatorio.clear();
    // The company's setting decides which status button is ticked at opening; 'Pendentes'
    // corresponds to button 3.
    executa("UPDATE CAD_EMPRESA SET FILTRO_CONS_PEDIDO_COMPRA = 'Pendentes' WHERE CADASTRO = 1");
    {
        auto j = abre(QStringLiteral("frmcons_pedido_compra"));
        Driver d(j.get());
        EXPECT_TRUE(d.controle<QRadioButton>(QStringLiteral("rgstatus_pedido_3"))->isChecked());
        EXPECT_EQ(numeros(j.get()), (QStringList{"1", "3", "5"}));
        // Button 5 leaves the "Orçamento" orders, the even ones, and button 6 lifts the status
        // filter.
        d.clica(QStringLiteral("rgstatus_pedido_5"));
        EXPECT_EQ(numeros(j.get()), (QStringList{"2", "4", "6"}));
        d.clica(QStringLiteral("rgstatus_pedido_6"));
        EXPECT_EQ(numeros(j.get()).size(), 6);
        // The contact box keeps a typed letter on the contact.
        d.tecla(Qt::Key_F4);
        // The template writes contacts without padding, so document 4 has "CONTATO 4". The letter
        // would otherwise start a search by supplier name.
        digita(j.get(), QLatin1Char('c'), QStringLiteral("ONTATO 4"));
        EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbcontato"))->isChecked());
        EXPECT_EQ(numeros(j.get()).first(), QStringLiteral("4"));
    }
    executa("UPDATE CAD_EMPRESA SET FILTRO_CONS_PEDIDO_COMPRA = 'Todos' WHERE CADASTRO = 1");
    // Purchase orders use another word and another variable than purchase invoices: "FORNECEDOR"
    // with fornecedor_selecionado. Both values stay set for the goods receipts further down.
    filtro_relatorio = QStringLiteral("FORNECEDOR");
    fornecedor_selecionado = 503;
    {
        auto j = abre(QStringLiteral("frmcons_pedido_compra"));
        Driver d(j.get());
        EXPECT_EQ(numeros(j.get()), QStringList{"3"});
    }

    // Goods receipts for the purchase import: the supplier's pending ones only, whatever the search.
    executaTexto(QStringLiteral("UPDATE MOV_RECEBIMENTO_MERCADORIA SET TOMADOR = 503 WHERE NUMERO IN (4, 5)"));
    {
        auto j = abre(QStringLiteral("frmcons_recebimento_mercadoria"));
        Driver d(j.get());
        // Person 503 now has receipts 3, 4 and 5, but 4 is "Concluído" and drops out.
        EXPECT_EQ(numeros(j.get()), (QStringList{"3", "5"}));
        // Searching from 0 would bring in every receipt if the new search lost the supplier and
        // status conditions.
        digita(j.get(), QLatin1Char('0'), QString());
        EXPECT_EQ(numeros(j.get()), (QStringList{"3", "5"}));
    }

    // Sales invoices: the caller's fragment; the series comes back with the number.
    filtro_relatorio = QStringLiteral(" AND N.STATUS = 'NFE Autorizada' ");
    {
        auto j = abre(QStringLiteral("frmcons_nota_fiscal_venda"));
        Driver d(j.get());
        EXPECT_EQ(numeros(j.get()), (QStringList{"1", "3", "5"}));
        // Cleared first, so that the "1" checked below can only come from this choice.
        serie_documento.clear();
        d.clica(QStringLiteral("btnselecionar"));
        EXPECT_EQ(codigo_retorno, 5);
        EXPECT_EQ(serie_documento, QStringLiteral("1"));
    }
    // A word another lookup left behind is no condition.
    filtro_relatorio = QStringLiteral("Produto");
    {
        auto j = abre(QStringLiteral("frmcons_nota_fiscal_venda"));
        Driver d(j.get());
        // All six invoices are listed and no message appears, so "Produto" did not end up in the
        // query.
        EXPECT_EQ(numeros(j.get()).size(), 6);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

TEST_F(ConsultaDocumentosTest, PriceTablesHideInactiveOnesUntilF12AndSeriesShareNumbers) {
    const auto& tabela = kDocumentos[4];
    documentos(tabela, 3);
    // INATIVO '2' marks a table as inactive and '1' as active, the value documento() writes.
    executa("UPDATE MOV_TABELA_PRECO_VENDA SET INATIVO = '2' WHERE NUMERO = 2");
    {
        auto j = abre(QStringLiteral("frmcons_tabela_preco_venda"));
        Driver d(j.get());
        EXPECT_EQ(numeros(j.get()), (QStringList{"1", "3"}));
        d.tecla(Qt::Key_F12);
        // F12 reads the list again with the inactive table in its place by number, not added at
        // the end.
        EXPECT_EQ(numeros(j.get()), (QStringList{"1", "2", "3"}));
    }
    // Sales invoices of two series: the 19 latest by number, then series.
    const auto& venda = kDocumentos[3];
    // Each number exists in series 1 and 2, giving 24 invoices with numbers 1 to 12.
    for (int n = 1; n <= 12; ++n) {
        documento(venda, n);
        executaTexto(QStringLiteral("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, NOME_CLIENTE) "
                                    "VALUES (1, 2, %1, 'OUTRA')")
                         .arg(n));
    }
    auto j = abre(QStringLiteral("frmcons_nota_fiscal_venda"));
    Driver d(j.get());
    const QStringList l = numeros(j.get());
    ASSERT_EQ(l.size(), 19);
    // The 19 latest of 24 leave out five: both invoices 1, both invoices 2 and invoice 3 of series
    // 1. The page therefore starts at 3 of series 2. Ordered by series before number, it would
    // start at 6.
    EXPECT_EQ(l.first(), QStringLiteral("3"));
    EXPECT_EQ(l.last(), QStringLiteral("12"));
}

}  // namespace
}  // namespace zx
