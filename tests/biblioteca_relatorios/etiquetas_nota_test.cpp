// The report library's invoice routines through the program's loader: shipping labels gathered
// into the PDF file a label model's port names, and the shipping notice refusing any filter
// text but the program's own form.

#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/uglobal.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

namespace zx {
namespace {

using test::Driver;

// Checks two invoice routines of the report library by calling them by name with plain C strings
// and judging what comes out: PDF files, open windows and table rows. The label test builds up
// state in a file under the fixture's temporary folder, where a call adds a page as long as that
// file is still there. The notice test works by refusal: a matching note exists, yet each filter
// must end in one message box with the table unchanged.
class EtiquetasNotaBibliotecaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        diretorio_programa.clear();
    }
    static bool etiqueta(const QString& porta, const char* volume) {
        // The UTF-8 bytes stay in a named local because the library gets only a pointer into them,
        // which must hold until the call returns.
        const QByteArray p = porta.toUtf8();
        return chama_dll_relatorios<imprime_etiqueta_nota_t>(
            "imprime_etiqueta_nota", p.constData(), "12.345.678/0001-95", "NF 77", volume, "ANA CLIENTE",
            "RUA DAS FLORES, 45  - CENTRO - 87000-000 - MARINGA, PR", "  (44) 99999-0000", "TRANSPORTES RAPIDO");
    }
    QTemporaryDir dir;
};

TEST_F(EtiquetasNotaBibliotecaTest, LabelsGatherInTheModelsPdfUntilSomeoneElseWritesIt) {
    const QString pdf = dir.filePath(QStringLiteral("volumes.pdf"));
    EXPECT_TRUE(test::comJanelas([&] {
                    EXPECT_TRUE(etiqueta(pdf, "VOL 1/2"));
                    EXPECT_TRUE(etiqueta(pdf, "VOL 2/2"));
                }).isEmpty());
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString tamanho = report::testing::pdfInfo(pdf, QStringLiteral("Page size"));
    // A point is 1/72 inch, so 107 / 25.4 * 72 = 303.3 and 53 / 25.4 * 72 = 150.2; the prefix test
    // leaves out whatever pdfinfo writes after the size.
    EXPECT_TRUE(tamanho.startsWith(QStringLiteral("303 x 150"))) << tamanho.toStdString();  // 107 x 53 mm
    const QString primeira = report::testing::pdfText(pdf, 1).simplified();
    for (const char* e : {"Remetente CNPJ: 12.345.678/0001-95", "NF 77", "VOL 1/2", "ANA CLIENTE", "RUA DAS FLORES, 45",
                          "MARINGA, PR", "(44) 99999-0000", "Transp.: TRANSPORTES RAPIDO"}) {
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(e))) << e << "\n" << primeira.toStdString();
    }
    EXPECT_TRUE(report::testing::pdfText(pdf, 2).contains(QStringLiteral("VOL 2/2")));
    // A file removed in between starts a new document.
    QFile::remove(pdf);
    etiqueta(pdf, "VOL 1/1");
    // Three labels have been printed by now, so a single page shows that the first two were not
    // carried over into the new file.
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_FALSE(handle_dll_impressao);
}

TEST_F(EtiquetasNotaBibliotecaTest, NoticeReadsOnlyTheNumbersAndOrderOfItsFilter) {
    executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, NOME_CLIENTE, EMISSAO, TOTAL_NOTA, STATUS) "
            "VALUES (1, 1, 250, 10, 'ANA CLIENTE', '2026-03-10', 30.5, 'Faturada')");
    // Four entries keep the program's wording except in one place: text after the number, an extra
    // condition, a subquery as the order, and company 0. The last is empty.
    const char* const filtros[] = {
        " WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250; DELETE FROM MOV_NOTA_FISCAL_VENDA  ORDER BY I.SEQ",
        " WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250 OR 1=1  ORDER BY I.SEQ",
        " WHERE N.EMPRESA = 1  AND N.SERIE = 1  AND N.NUMERO = 250  ORDER BY (SELECT 1 FROM RDB$DATABASE)",
        " WHERE N.EMPRESA = 0  AND N.SERIE = 1  AND N.NUMERO = 250  ORDER BY I.SEQ",
        "",
    };
    for (const char* f : filtros) {
        SCOPED_TRACE(f);
        QString mensagem;
        // The routine returns true for a refused filter too, so the refusal shows only in the
        // message box, whose text is taken while it is open.
        const QStringList abertas = test::comJanelas(
            [&] { EXPECT_TRUE(chama_dll_relatorios<imprime_aviso_embarque_t>("imprime_aviso_embarque", f)); },
            {[&](Driver& d) {
                if (auto* caixa = qobject_cast<QMessageBox*>(d.janela())) {
                    mensagem = caixa->text();
                }
            }});
        EXPECT_EQ(abertas.size(), 1);
        EXPECT_FALSE(abertas.contains(QStringLiteral("frmvisualizacao_relatorio")));
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Filtro do Aviso de Embarque inválido"))) << mensagem.toStdString();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_VENDA")),
              QStringList{QStringLiteral("250|Faturada")});
}

}  // namespace
}  // namespace zx
