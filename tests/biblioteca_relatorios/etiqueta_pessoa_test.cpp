// The report library's address labels through the program's loader: the labels of a row kept
// until its closing call, each row a page of the PDF file the label model's port names.

#include "common/biblioteca_relatorios.h"
#include "common/uglobal.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"

#include <QFile>
#include <QTemporaryDir>

namespace zx {
namespace {

struct Pessoa {
    const char *nome, *endereco, *bairro, *cidade;
};

class EtiquetaPessoaBibliotecaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        diretorio_programa.clear();
        pdf = dir.filePath(QStringLiteral("enderecos.pdf"));
    }
    bool etiqueta(const Pessoa& p, int colunas) {
        const QByteArray porta = pdf.toUtf8();
        return chama_dll_relatorios<imprime_etiqueta_pessoa_t>(
            "imprime_etiqueta_pessoa", "12.345.678/0001-95", porta.constData(), p.nome, p.endereco,
            p.bairro, p.cidade, colunas, 0);
    }
    bool fecha() {
        const QByteArray porta = pdf.toUtf8();
        return chama_dll_relatorios<imprime_etiqueta_pessoa_t>(
            "imprime_etiqueta_pessoa", "12.345.678/0001-95", porta.constData(), "", "", "", "", 0, 1);
    }
    QTemporaryDir dir;
    QString pdf;
};

const Pessoa kAna{"ANA CLIENTE", "RUA DAS FLORES, 45", "CENTRO",
                                                "87000-000 - MARINGÁ, PR"};
const Pessoa kJoao{"JOÃO FORNECEDOR", "AV. BRASIL, 1200", "ZONA 7", "87013-000 - MARINGÁ, PR"};
const Pessoa kBeto{"BETO TRANSPORTES", "ROD. PR-317, KM 5",
                                                 "PARQUE INDUSTRIAL", "86990-000 - MARIALVA, PR"};

TEST_F(EtiquetaPessoaBibliotecaTest, EachRowPrintsItsLabelsSideBySideAtItsClosingCall) {
    EXPECT_TRUE(test::comJanelas([&] {
                    EXPECT_TRUE(etiqueta(kAna, 2));
                    EXPECT_TRUE(etiqueta(kJoao, 2));
                    // Nothing goes out before the row is closed.
                    EXPECT_FALSE(QFile::exists(pdf));
                    EXPECT_TRUE(fecha());
                    EXPECT_TRUE(etiqueta(kBeto, 2));
                    EXPECT_TRUE(fecha());
                }).isEmpty());
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString tamanho = report::testing::pdfInfo(pdf, QStringLiteral("Page size"));
    EXPECT_TRUE(tamanho.startsWith(QStringLiteral("522 x 85"))) << tamanho.toStdString();  // 2 x 92 by 30 mm
    const QString primeira = report::testing::pdfText(pdf, 1);
    const QString segunda = report::testing::pdfText(pdf, 2);
    for (const auto& [pagina, pessoa] :
         {std::pair{&primeira, kAna}, std::pair{&primeira, kJoao}, std::pair{&segunda, kBeto}}) {
        for (const char* t : {pessoa.nome, pessoa.endereco, pessoa.bairro, pessoa.cidade}) {
            EXPECT_TRUE(pagina->contains(QString::fromUtf8(t))) << t << "\n" << pagina->toStdString();
        }
    }
    // Side by side: both names on one line, Ana's first.
    const QString linhaNomes = primeira.split(QLatin1Char('\n')).filter(QStringLiteral("ANA CLIENTE")).value(0);
    EXPECT_GT(linhaNomes.indexOf(QStringLiteral("JOÃO FORNECEDOR")), linhaNomes.indexOf(QStringLiteral("ANA CLIENTE")))
        << primeira.toStdString();
    EXPECT_FALSE(segunda.contains(QStringLiteral("ANA CLIENTE")));
    EXPECT_FALSE(handle_dll_impressao);
}

TEST_F(EtiquetaPessoaBibliotecaTest, ClosingAnEmptyRowPrintsNothing) {
    EXPECT_TRUE(test::comJanelas([&] { EXPECT_TRUE(fecha()); }).isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    // A file removed between prints starts a new document.
    test::comJanelas([&] {
        etiqueta(kAna, 1);
        fecha();
    });
    QFile::remove(pdf);
    test::comJanelas([&] {
        etiqueta(kBeto, 1);
        fecha();
    });
    EXPECT_EQ(report::testing::pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(report::testing::pdfText(pdf).contains(QStringLiteral("BETO TRANSPORTES")));
}

}  // namespace
}  // namespace zx
