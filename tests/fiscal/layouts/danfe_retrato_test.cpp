#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/xml/dfe_util.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

struct CasoDANFE {
    const char* arquivo;
    TdfeTipoImpressao tipo;
    int paginas;
    const char* tamanho;  // pdfinfo's page size
    std::vector<const char*> textos;
    std::vector<const char*> ausentes;
    const char* segundaBarra = nullptr;  // the paper-contingency data
};

const char* const kA4 = "595 x 842 pts (A4)";
const char* const kA4Deitado = "842 x 595 pts (A4)";

const CasoDANFE kCasos[] = {
    {"nfe_1_item.xml",
     tiRetrato,
     1,
     kA4,
     {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "141240000012345 20/03/2024 08:16:05",
      "Consulta de autenticidade no portal nacional da NF-e", "FL. 1/1", "Nº 000001234",
      "SÉRIE 001", "RECEBEMOS DE INDUSTRIA DE MOVEIS PINHEIRO LTDA", "VALOR TOTAL DA NOTA"},
     {"NF-e CANCELADA", "HOMOLOGAÇÃO", "CONTINUAÇÃO"}},
    {"nfe_21_itens.xml",
     tiRetrato,
     1,
     kA4,
     {"PRODUTO DE TESTE 001", "PRODUTO DE TESTE NUMERO 021", "DUPLICATAS",
      "TRANSPORTES RAPIDOS DO SUL", "VENDEDOR: JOAO DA SILVA"},
     {"CONTINUAÇÃO"}},
    {"nfe_3_paginas.xml",
     tiRetrato,
     3,
     kA4,
     {"CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS", "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES",
      "FL. 3/3", "PRODUTO DE TESTE 100", "OBSERVACAO 15"},
     {}},
    {"nfe_cancelada.xml", tiRetrato, 1, kA4, {"NF-e CANCELADA"}, {"NF-e DENEGADA"}},
    {"nfe_denegada.xml", tiRetrato, 1, kA4, {"NF-e DENEGADA"}, {"NF-e CANCELADA"}},
    {"nfe_homologacao.xml",
     tiRetrato,
     1,
     kA4,
     {"AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
     {}},
    {"nfe_contingencia.xml",
     tiRetrato,
     1,
     kA4,
     {"DADOS DA NF-E", "DANFE em Contingência - Impresso em decorrência de problemas técnicos",
      "Data / Hora da entrada em contingência: 20/03/2024 07:50:00",
      "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS",
      "4151 1444 7770 0016 1000 0000 0011 5001 2206"},
     {"Consulta de autenticidade"},
     // state 41, FS-DA 5, recipient, R$ 115,00 in cents, own ICMS yes, ST no, day 20, digit 6
     "415114447770001610000000001150012206"},
    {"nfe_21_itens.xml",
     tiPaisagem,
     2,
     kA4Deitado,
     {"Nº 000.001.235", "SÉRIE 1", "BASE CALC", "ICMS S.T.", "QUANTIDADE", "DUPL",
      "VALOR APROXIMADO DOS TRIBUTOS", "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS", "FL. 2/2"},
     {"DUPLICATAS"}},
    {"nfe_21_itens.xml",
     tiSimplificado,
     1,
     "255 x ",
     {"DANFE Simplificado da NF-e", "Qtde Total de Itens 21", "Protocolo de Autorização",
      "Valor aprox. dos tributos: 942,00(29,48%)(Fonte: IBPT)", "021 P00021"},
     {"DANFE em Contingencia"}},
    {"nfe_denegada.xml",
     tiSimplificado,
     1,
     "255 x ",
     {"NF-e DENEGADA", "Protocolo de Denegação de Uso"},
     {"Irregularidade"}},
};

// pdftotext keeps the columns apart with runs of blanks; one blank is enough to compare.
QString Compacto(QString s) {
    return s.simplified();
}

TEST(DANFEImpresso, EachDocumentOfTheTablePrintsItsKeyPartiesTotalsAndMarks) {
    for (const CasoDANFE& caso : kCasos) {
        SCOPED_TRACE(caso.arquivo);
        QTemporaryDir temp;
        // The screenshot script asks for the PDFs in a folder of its own.
        static const char* const kLayouts[] = {"", "retrato", "paisagem", "simplificado"};
        const QString pasta =
            (qEnvironmentVariableIsSet("ZX_DANFE_PASTA") ? qEnvironmentVariable("ZX_DANFE_PASTA")
                                                         : temp.path()) +
            u'/' + QString::fromLatin1(kLayouts[caso.tipo]);
        auto nfe = LeFixture(QString::fromLatin1(caso.arquivo));
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(caso.tipo);
        danfe.DefinePathPDF(pasta);
        danfe.Usuario = QStringLiteral("MARIA");
        danfe.ImprimirDANFEPDF(nfe.get());

        const std::string chave = SoDigitos(nfe->infNFe.Id);
        const QString pdf = pasta + u'/' + QString::fromStdString(chave) + "-nfe.pdf";
        ASSERT_EQ(danfe.ArquivoPDF(), pdf);
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QString::number(caso.paginas));
        EXPECT_TRUE(
            pdfInfo(pdf, QStringLiteral("Page size")).startsWith(QString::fromLatin1(caso.tamanho)))
            << pdfInfo(pdf, QStringLiteral("Page size")).toStdString();
        EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")),
                  QStringLiteral("DANFE - Nota fiscal nº ") +
                      QString::fromStdString(FormataNumeroDocumento(std::to_string(nfe->ide.nNF))));

        const QString texto = Compacto(pdfText(pdf));
        const QString primeira = Compacto(pdfText(pdf, 1));
        EXPECT_TRUE(primeira.contains(QString::fromStdString(FormataChaveAcesso(chave))))
            << primeira.toStdString();
        EXPECT_TRUE(primeira.contains(QStringLiteral("INDUSTRIA DE MOVEIS PINHEIRO LTDA")));
        EXPECT_TRUE(primeira.contains(QString::fromStdString(nfe->dest.xNome)));
        EXPECT_TRUE(primeira.contains(QStringLiteral("76.543.210/0001-55")));
        EXPECT_TRUE(primeira.contains(FormataBR(nfe->total.ICMSTot.vNF)));
        for (const char* t : caso.textos) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
        }
        for (const char* t : caso.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
        const QStringList codigos = CodigosNaPagina(pdf, 1);
        EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + QString::fromStdString(chave)))
            << codigos.join(u' ').toStdString();
        if (caso.segundaBarra != nullptr) {
            EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") +
                                         QString::fromLatin1(caso.segundaBarra)))
                << codigos.join(u' ').toStdString();
        }
    }
}

// Left and right edge (points) of a word's box on a page, as pdftotext -bbox reports it.
std::pair<double, double> Bordas(const QString& pdf, int pagina, const QString& palavra) {
    const QString caixas =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina),
                 QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")});
    const auto m =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>") +
                           QRegularExpression::escape(palavra) + u'<')
            .match(caixas);
    EXPECT_TRUE(m.hasMatch()) << palavra.toStdString();
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// The landscape's stub stands beside page 1 only: later pages take its 73 px (54.75 pt) for
// the items, which widen at the description column.
TEST(DANFEPaisagem, TheStubStandsBesidePageOneAndLaterPagesTakeItsWidth) {
    struct Caso {
        TPosRecibo posicao;
        double deslocaEsquerda;  // how far page 2's left edge moves (pt)
        double deslocaDireita;
    };
    static const Caso kCasosCanhoto[] = {{prCabecalho, -54.75, 0}, {prRodape, 0, 54.75}};
    for (const Caso& caso : kCasosCanhoto) {
        SCOPED_TRACE(static_cast<int>(caso.posicao));
        QTemporaryDir temp;
        auto nfe = LeFixture(QStringLiteral("nfe_21_itens.xml"));
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tiPaisagem);
        danfe.PosCanhoto = caso.posicao;
        danfe.DefinePathPDF(temp.path());
        danfe.ImprimirDANFEPDF(nfe.get());
        const QString pdf = danfe.ArquivoPDF();
        ASSERT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
        const QString um = Compacto(pdfText(pdf, 1)), dois = Compacto(pdfText(pdf, 2));
        EXPECT_TRUE(um.contains(QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR")));
        EXPECT_FALSE(dois.contains(QStringLiteral("RECEBEDOR")));
        EXPECT_FALSE(dois.contains(QStringLiteral("DATA DE RECEBIMENTO")));
        // Items begin on page 1, under the header, and go on on page 2.
        EXPECT_TRUE(um.contains(QStringLiteral("PRODUTO DE TESTE 001")));
        EXPECT_TRUE(um.contains(QStringLiteral("INFORMAÇÕES COMPLEMENTARES")));
        EXPECT_TRUE(dois.contains(QStringLiteral("PRODUTO DE TESTE 020")));
        EXPECT_FALSE(dois.contains(QStringLiteral("INFORMAÇÕES COMPLEMENTARES")));
        // The rotated block titles replace the lines over the boxes.
        EXPECT_TRUE(um.contains(QStringLiteral("VOL. TRANSP.")));
        EXPECT_FALSE(um.contains(QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS")));

        const auto codigo1 = Bordas(pdf, 1, QStringLiteral("P00001"));
        const auto codigo2 = Bordas(pdf, 2, QStringLiteral("P00020"));
        EXPECT_NEAR(codigo2.first - codigo1.first, caso.deslocaEsquerda, 1.5);
        const auto aliquotas1 = Bordas(pdf, 1, QStringLiteral("ALÍQUOTAS"));
        const auto aliquotas2 = Bordas(pdf, 2, QStringLiteral("ALÍQUOTAS"));
        EXPECT_NEAR(aliquotas2.second - aliquotas1.second, caso.deslocaDireita, 1.5);
        // Descriptions keep to their column's left edge as it widens (the row that did not fit
        // page 1 too).
        const auto desc1 = Bordas(pdf, 1, QStringLiteral("TESTE"));
        const auto desc2 = Bordas(pdf, 2, QStringLiteral("TESTE"));
        EXPECT_NEAR(desc2.first - desc1.first, caso.deslocaEsquerda, 1.5);
    }
}

}  // namespace
}  // namespace zx::fiscal
