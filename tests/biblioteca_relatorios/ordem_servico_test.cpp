// The workshop order's layouts of the report library, fetched by name through the program's
// loader: the opening and the closing layouts previewed and saved as PDF, the closing one left
// as a PDF file in the server's temporary folder, read back by pdftotext.

#include "common/biblioteca_relatorios.h"
#include "common/uglobal.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "service_orders/biblioteca_ordem_servico_teste.h"

#include <QDir>
#include <QFile>

namespace zx {
namespace {

using test::Driver;

// Prints workshop orders through the report library and reads the result back as text. The option
// chooses the path: "0" and "1" open a preview of the opening or closing layout, which the fixture
// saves as PDF and closes the loop by extracting its text, while "2" writes the closing layout
// straight to a file named for the order. Tests first store an order, then adjust its rows or the
// company's with SQL, and print again to see what changed. Since the routine returns true even
// when it prints nothing, the evidence is in the windows and files.
class BibliotecaOrdemServicoLayoutTest : public test::BibliotecaOrdemServicoTest {
protected:
    // Company and user come from the program's globals, so a test chooses only the option and the
    // order number. The result is true for an unknown order or option as well, and cannot be used
    // to tell whether something was printed.
    bool chama(const char* opcao, int numero) {
        return chama_dll_relatorios<imprime_ordem_servico_oficina_mecanica_t>(
            "imprime_ordem_servico_oficina_mecanica", opcao, empresa_atual, numero, usuario_logado);
    }
    // The preview the call opens, saved as PDF; its text with the columns' blanks made one.
    QString visualizado(const char* opcao, int numero) {
        const QString pdf = QDir(pastaTemporaria()).filePath(QStringLiteral("visualizado.pdf"));
        // The same file name serves every call, so the old file goes first; otherwise a preview
        // that failed to save would be judged by the text of an earlier one.
        QFile::remove(pdf);
        const QStringList abertas = test::comJanelas(
            [&] { EXPECT_TRUE(chama(opcao, numero)); },
            {[&](Driver& d) { static_cast<report::PreviewWindow*>(d.janela())->savePdf(pdf); }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
        // Without a saved file the text is empty, which would satisfy a check that something is
        // absent; the check on the opened window above is what catches a preview that never came.
        return QFile::exists(pdf) ? test::semColunas(report::testing::pdfText(pdf)) : QString();
    }
};

// What both layouts show of the order, its customer and its vehicle.
const char* const kCabecalhoOs[] = {"AUTO MECANICA MODELO LTDA",
                                    "AV DAS OFICINAS, 900 - JARDIM INDUSTRIAL",
                                    "CNPJ: 12.345.678/0001-95",
                                    "Nº 0000000042",
                                    "DOCUMENTO AUXILIAR DE VENDA",
                                    "NÃO É DOCUMENTO FISCAL",
                                    "Prioridade: Normal",
                                    "Solicitante: MARIA SOLICITANTE",
                                    "Atendente:",
                                    "CARLOS VENDEDOR",
                                    "DAV-OS Anterior: 0000000040,0000000041",
                                    "Cliente:",
                                    "ANA CLIENTE",
                                    "111.444.777-35",
                                    "12.345.678-9",
                                    "RUA DAS OFICINAS, 45 - CENTRO",
                                    "LONDRINA - PR",
                                    "(43)3333-4444",
                                    "(43)99999-0000",
                                    "ana@cliente.local",
                                    "Placa: ABC-1234",
                                    "Marca: VOLKSWAGEN",
                                    "Modelo: GOL 1.0",
                                    "Ano Fab./Mod.: 2018/2019",
                                    "Cor: BRANCO",
                                    "KM Atual: 52340",
                                    "Prisma: 12",
                                    "Renavan: 00123456789",
                                    "GOL BRANCO",
                                    "REVISAO GERAL",
                                    "BARULHO NO FREIO",
                                    "Assinatura do Cliente",
                                    "Assinatura do Responsável",
                                    "É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO"};

// What only the closing layout shows: every item (the cancelled one marked), the quantity of
// the items still in force and the order's totals.
const char* const kItensOs[] = {"PASTILHA DE FREIO UN 2,000 45,50 0,00 91,00",
                                "MAO DE OBRA FREIO UN 1,000 120,00 0,00 120,00",
                                "<<CANCELADO>> FILTRO DE OLEO UN 3,000 10,00 0,00 30,00",
                                "Quantidade: 3,000",
                                "Total Produtos: 91,00",
                                "Total Serviços: 120,00",
                                "Valor Frete: 15,00",
                                "Valor Despesas: 5,00",
                                "Valor Desconto: 1,00",
                                "Total Geral: 230,00",
                                "OBSERVAÇÃO",
                                "TROCAR O FLUIDO NA PROXIMA REVISAO"};

TEST_F(BibliotecaOrdemServicoLayoutTest,
       OpeningAndClosingLayoutsShowTheOrderAndOnlyTheClosingOneItsItems) {
    // Stores order 42, the one whose texts are listed in the two tables above.
    ordemCompleta();
    struct Caso {
        const char* opcao;
        const char* titulo;
        bool itens;
    };
    const Caso casos[] = {{"0", "ABERTURA DA ORDEM DE SERVIÇO", false},
                          {"1", "FECHAMENTO DA ORDEM DE SERVIÇO", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        const QString t = visualizado(c.opcao, 42);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo))) << t.toStdString();
        for (const char* esperado : kCabecalhoOs) {
            EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                 << t.toStdString();
        }
        // The expected figures leave out the cancelled filter: quantity 2 + 1 = 3, products 2 *
        // 45,50 = 91,00 and services 120,00. The grand total is 91 + 120 + 15 freight + 5 expenses
        // - 1 discount = 230,00; with the cancelled 30,00 it would be 260,00.
        for (const char* item : kItensOs) {
            // Equality with the flag works both ways: the closing layout must show each line and
            // the opening one must show none of them.
            EXPECT_EQ(t.contains(QString::fromUtf8(item)), c.itens) << item << "\n"
                                                                    << t.toStdString();
        }
    }
    // The preview calls must leave no library handle behind in the global.
    EXPECT_FALSE(handle_dll_impressao);
}

// The closing layout names the insurer, and the franchise, only for the insurer's order types.
TEST_F(BibliotecaOrdemServicoLayoutTest, InsurerAndFranchiseFollowTheOrderType) {
    ordemCompleta();
    const int seguradora = criaPessoa(QStringLiteral("SEGUROS BRASIL SA"));
    // Insurer and franchise value are stored once and stay on the order for all four types, so
    // whatever is missing from a print was left out because of the type and not for lack of data.
    executa("UPDATE MOV_ORDEM_SERVICO SET SEGURADORA = " + std::to_string(seguradora) +
            ", VALOR_FRANQUIA = 1350 WHERE EMPRESA = 1 AND NUMERO = 42");
    struct Caso {
        const char* tipo;
        bool seguradora;
        bool franquia;
    };
    // The two columns differ on "Seguradora Total", which names the insurer but shows no
    // franchise; only "Seguradora Franquia" shows both.
    const Caso casos[] = {{"Normal", false, false},
                          {"Garantia", false, false},
                          {"Seguradora Total", true, false},
                          {"Seguradora Franquia", true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        executa("UPDATE MOV_ORDEM_SERVICO SET TIPO_ORDEM_SERVICO_MECANICA = '" +
                std::string(c.tipo) + "' WHERE EMPRESA = 1 AND NUMERO = 42");
        const QString t = visualizado("1", 42);
        EXPECT_TRUE(t.contains(QStringLiteral("Tipo: ") + QString::fromUtf8(c.tipo)))
            << t.toStdString();
        // The insurer prints as its registration number, a dash and its name, so the number
        // returned when the person was created goes into the expected text.
        EXPECT_EQ(t.contains(QStringLiteral("Seguradora: %1 - SEGUROS BRASIL SA").arg(seguradora)),
                  c.seguradora)
            << t.toStdString();
        EXPECT_EQ(t.contains(QStringLiteral("Valor Franquia: 1.350,00")), c.franquia)
            << t.toStdString();
        // The opening layout leaves them to the closing.
        EXPECT_FALSE(visualizado("0", 42).contains(QStringLiteral("SEGUROS BRASIL SA")));
    }
}

// The item's code is its barcode when the company sells by reference or keeps barcodes.
TEST_F(BibliotecaOrdemServicoLayoutTest, ItemCodeIsTheBarcodeWhenTheCompanyWorksWithThem) {
    ordemCompleta();
    // Only the first item gets a barcode, and its product number is read back below, so both
    // possible codes for the same line are known before printing.
    executa(
        "UPDATE MOV_IT_ORDEM_SERVICO SET CODIGO_BARRA = '7891000100103' WHERE EMPRESA = 1 AND "
        "NUMERO = 42 AND SEQ = 1");
    const QString produto = linhas(QStringLiteral("SELECT PRODUTO FROM MOV_IT_ORDEM_SERVICO WHERE "
                                                  "EMPRESA = 1 AND NUMERO = 42 AND SEQ = 1"))
                                .value(0);
    struct Caso {
        const char* referencia;
        const char* tipo;
        bool barras;
    };
    // Either setting is enough: reference "2" with no barcode type, or reference "1" with
    // "Simples" or "Grade". Only "1" together with "Nenhum" falls back to the product number.
    const Caso casos[] = {{"1", "Nenhum", false},
                          {"2", "Nenhum", true},
                          {"1", "Simples", true},
                          {"1", "Grade", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.tipo);
        // Both columns are written on each turn, because the row keeps the previous case's values.
        executa("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '" +
                std::string(c.referencia) + "', TIPO_CODIGO_BARRAS = '" + c.tipo +
                "' WHERE CADASTRO = 1");
        const QString t = visualizado("1", 42);
        // The code must stand directly before the description, so the other code in that place, or
        // a code printed elsewhere on the page, does not match.
        const QString esperado = (c.barras ? QStringLiteral("7891000100103") : produto) +
                                 QStringLiteral(" PASTILHA DE FREIO");
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    }
}

TEST_F(BibliotecaOrdemServicoLayoutTest,
       OptionTwoLeavesTheClosingLayoutAsPdfInTheServersTemporaryFolder) {
    ordemCompleta();
    // A file for this order from an earlier print would pass the existence check below, so it is
    // removed before the call.
    QFile::remove(pdfTemporario(42));
    // An empty list means that this option opens no window at all, neither a preview nor a
    // message.
    EXPECT_TRUE(test::comJanelas([&] { EXPECT_TRUE(chama("2", 42)); }).isEmpty());
    ASSERT_TRUE(QFile::exists(pdfTemporario(42)));
    // The document title carries the order number padded with zeros to ten digits: 42 becomes
    // 0000000042.
    EXPECT_EQ(report::testing::pdfInfo(pdfTemporario(42), QStringLiteral("Title")),
              QStringLiteral("Ordem de Serviço Nº 0000000042"));
    const QString t = test::semColunas(report::testing::pdfText(pdfTemporario(42)));
    EXPECT_TRUE(t.contains(QStringLiteral("FECHAMENTO DA ORDEM DE SERVIÇO"))) << t.toStdString();
    for (const char* esperado : kCabecalhoOs) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    }
    for (const char* item : kItensOs) {
        EXPECT_TRUE(t.contains(QString::fromUtf8(item))) << item << "\n" << t.toStdString();
    }
}

// A long order runs over pages: the column titles head every page of items, the totals and the
// signatures come once, after the last item.
TEST_F(BibliotecaOrdemServicoLayoutTest, ItemsRunOverPagesUnderTheirColumnTitles) {
    test::OrdemTeste o;
    o.numero = 77;
    // Ninety lines of 1 x 2,50 give the total of 225,00 looked for on the last page, and are
    // enough to need more than one page.
    for (int i = 1; i <= 90; ++i) {
        o.itens.push_back(
            {0, 1, 2.5, false, QStringLiteral("PECA %1").arg(i, 3, 10, QLatin1Char('0'))});
    }
    criaOrdem(o);
    EXPECT_TRUE(test::comJanelas([&] { EXPECT_TRUE(chama("2", 77)); }).isEmpty());
    const int paginas =
        report::testing::pdfInfo(pdfTemporario(77), QStringLiteral("Pages")).toInt();
    // With a single page the comparisons with the last page would hold trivially and nothing about
    // page breaks would be tested.
    ASSERT_GE(paginas, 2);
    int itens = 0;
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE(p);
        const QString t = test::semColunas(report::testing::pdfText(pdfTemporario(77), p));
        EXPECT_TRUE(
            t.contains(QStringLiteral("Código Descrição Un Quantidade Valor % Desc. Total")))
            << t.toStdString();
        // The lines differ only in code and description, so their common tail is counted page by
        // page; the sum must come to 90, which shows that no line was lost or printed twice at a
        // page break.
        itens += static_cast<int>(t.count(QStringLiteral(" UN 1,000 2,50 0,00 2,50")));
        // True on the last page and false on the others, so a total repeated on each page or
        // printed too early fails.
        EXPECT_EQ(t.contains(QStringLiteral("Total Geral: 225,00")), p == paginas);
        EXPECT_EQ(t.contains(QStringLiteral("Assinatura do Cliente")), p == paginas);
    }
    EXPECT_EQ(itens, 90);
}

// An order that is not there, or an option the library does not know, prints nothing: no
// preview, no file.
TEST_F(BibliotecaOrdemServicoLayoutTest, AnUnknownOrderOrOptionPrintsNothing) {
    ordemCompleta();
    struct Caso {
        const char* opcao;
        int numero;
    };
    // Each case has one thing wrong. Order 999 does not exist, so the three known options fail on
    // the order alone; order 42 does exist, so "3" and the empty option fail on the option alone.
    const Caso casos[] = {{"0", 999}, {"1", 999}, {"2", 999}, {"3", 42}, {"", 42}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + " " + std::to_string(c.numero));
        EXPECT_TRUE(test::comJanelas([&] { EXPECT_TRUE(chama(c.opcao, c.numero)); }).isEmpty());
        // The whole folder must be empty, not just the order's own file. This test therefore calls
        // the routine directly: the preview helper saves its PDF in the same folder.
        EXPECT_TRUE(QDir(pastaTemporaria()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(test::mensagens().isEmpty());
    }
}

}  // namespace
}  // namespace zx
