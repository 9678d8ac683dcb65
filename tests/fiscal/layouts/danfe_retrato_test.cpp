#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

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
      "Consulta de autenticidade no portal nacional da NF-e", "FL. 1/1", "Nº 000.001.234",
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
    {"nfe_1_item.xml",
     tiPaisagem,
     1,
     kA4Deitado,
     {"Nº 000.001.234", "SÉRIE 1", "Consulta de autenticidade no portal nacional da NF-e",
      "www.nfe.fazenda.gov.br/portal ou no site da Sefaz autorizadora", "INDUSTRIAL CEP:81200-000",
      "TRANSPORTADOR", "CÁLCULO"},
     {"Nº 000001234", "SÉRIE 001", "Sefaz Autorizadora", "- CEP:", "CONTINUAÇÃO"}},
    {"nfe_contingencia.xml",
     tiPaisagem,
     1,
     kA4Deitado,
     {"DADOS DA NF-E", "DANFE em Contingência - Impresso em decorrência de problemas técnicos"},
     {"Consulta de autenticidade"},
     "415114447770001610000000001150012206"},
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

// Left and right edge (points) of a word's box on a page.
std::pair<double, double> Bordas(const QString& pdf, int pagina, const QString& palavra) {
    const Palavra p = Acha(pdf, pagina, palavra);
    return {p.x0, p.x1};
}

// Where each of the phrases starts on one line of a page: the line is the one of the first
// phrase's first word, read left to right.
std::vector<double> InicioDasFrases(const QString& pdf, int pagina, const QStringList& frases) {
    const std::vector<Palavra> todas = Palavras(pdf, pagina);
    const QStringList primeira = frases.front().split(u' ');
    double y = -1;
    for (size_t i = 0; i + primeira.size() <= todas.size() && y < 0; ++i) {
        bool igual = true;
        for (qsizetype k = 0; k < primeira.size(); ++k) {
            igual = igual && todas[i + static_cast<size_t>(k)].texto == primeira[k];
        }
        if (igual) {
            y = todas[i].y0;
        }
    }
    std::vector<Palavra> linha;
    for (const Palavra& p : todas) {
        if (std::abs(p.y0 - y) < 0.5) {
            linha.push_back(p);
        }
    }
    std::sort(linha.begin(), linha.end(),
              [](const Palavra& a, const Palavra& b) { return a.x0 < b.x0; });
    std::vector<double> inicios;
    size_t de = 0;
    for (const QString& frase : frases) {
        const QStringList partes = frase.split(u' ');
        for (size_t i = de; i + partes.size() <= linha.size(); ++i) {
            bool igual = true;
            for (qsizetype k = 0; k < partes.size(); ++k) {
                igual = igual && linha[i + static_cast<size_t>(k)].texto == partes[k];
            }
            if (igual) {
                inicios.push_back(linha[i].x0);
                de = i + static_cast<size_t>(partes.size());
                break;
            }
        }
    }
    EXPECT_EQ(inicios.size(), static_cast<size_t>(frases.size()))
        << frases.join(u'|').toStdString();
    return inicios;
}

// A landscape DANFE of a fixture, changed by `ajusta` before it prints.
struct Paisagem {
    QTemporaryDir temp;
    std::unique_ptr<TNFe> nfe;
    TZxNFeDANFeRL danfe;
    QString pdf;
};

std::unique_ptr<Paisagem> ImprimePaisagem(
    const char* arquivo, const std::function<void(TNFe&, TZxNFeDANFeRL&)>& ajusta = {}) {
    auto p = std::make_unique<Paisagem>();
    p->nfe = LeFixture(QString::fromLatin1(arquivo));
    p->danfe.DefineTipoDANFE(tiPaisagem);
    p->danfe.DefinePathPDF(p->temp.path());
    if (ajusta) {
        ajusta(*p->nfe, p->danfe);
    }
    p->danfe.ImprimirDANFEPDF(p->nfe.get());
    p->pdf = p->danfe.ArquivoPDF();
    return p;
}

constexpr double kPt = 0.75;  // points per design pixel

// What a user compares with other DANFE programs: the number grouped by three, the issuer's
// phone punctuated even when stored with the country code, the benefit code beside its item,
// and the receipt stub on the first sheet only (at the top or at the foot).
// The status line, the protocol caption and the discount caption follow the document and the
// component's switches.
TEST(DANFERetrato, StatusProtocolAndDiscountCaptionsFollowTheDocument) {
    struct Caso {
        const char* nome;
        void (*muda)(TNFe&, TZxNFeDANFeRL&);
        std::vector<const char*> textos;
        std::vector<const char*> ausentes;
    };
    const Caso casos[] = {
        {"nunca enviada",
         [](TNFe& n, TZxNFeDANFeRL&) {
             n.procNFe.cStat = 0;
             n.procNFe.nProt.clear();
         },
         {"NF-E NÃO ENVIADA PARA SEFAZ"},
         {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "141240000012345",
          "Consulta de autenticidade no portal nacional da NF-e"}},
        {"EPEC sem protocolo",
         [](TNFe& n, TZxNFeDANFeRL&) {
             n.ide.tpEmis = teDPEC;
             n.procNFe.cStat = 0;
             n.procNFe.nProt.clear();
         },
         {"NÚMERO DE REGISTRO DO EPEC",
          "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do "
          "Brasil"},
         {"NF-E NÃO ENVIADA PARA SEFAZ"}},
        {"desconto em percentual",
         [](TNFe& n, TZxNFeDANFeRL& d) {
             n.det[0].prod.vDesc = Currency(2.75);
             d.ImprimeDescPorPercentual = true;
         },
         {"PERC.(%)", "10,00", "27,50"},
         {"2,75", "24,75"}},
        {"desconto em valor, total líquido",
         [](TNFe& n, TZxNFeDANFeRL&) { n.det[0].prod.vDesc = Currency(2.75); },
         {"2,75", "24,75"},
         {"PERC.(%)"}},
    };
    QTemporaryDir temp;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto nfe = LeFixture(QStringLiteral("nfe_1_item.xml"));
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tiRetrato);
        danfe.DefinePathPDF(temp.path());
        caso.muda(*nfe, danfe);
        danfe.ImprimirDANFEPDF(nfe.get());
        const QString texto = Compacto(pdfText(danfe.ArquivoPDF()));
        for (const char* t : caso.textos) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        }
        for (const char* t : caso.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
        }
        if (danfe.ImprimeDescPorPercentual) {
            EXPECT_FALSE(danfe.ImprimeTotalLiquido);
        }
    }
}

TEST(DANFERetrato, NumberPhoneBenefitCodeAndAStubOnThePageOneOnly) {
    for (const TPosRecibo posicao : {prCabecalho, prRodape}) {
        SCOPED_TRACE(static_cast<int>(posicao));
        QTemporaryDir temp;
        auto nfe = LeFixture(QStringLiteral("nfe_3_paginas.xml"));
        nfe->ide.nNF = 2;
        nfe->emit.enderEmit.fone = "554133334444";
        nfe->det[0].prod.cBenef = "PR800001";
        TZxNFeDANFeRL danfe;
        danfe.DefineTipoDANFE(tiRetrato);
        danfe.PosCanhoto = posicao;
        danfe.DefinePathPDF(temp.path());
        danfe.ImprimirDANFEPDF(nfe.get());
        const QString pdf = danfe.ArquivoPDF();
        ASSERT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
        const QString um = Compacto(pdfText(pdf, 1));
        EXPECT_EQ(um.count(QStringLiteral("Nº 000.000.002")), 2) << um.toStdString();
        EXPECT_FALSE(um.contains(QStringLiteral("000000002")));
        EXPECT_TRUE(um.contains(QStringLiteral("TEL: (41)3333-4444"))) << um.toStdString();
        // In item 1's description (it wraps under the row), before item 2.
        const qsizetype beneficio = um.indexOf(QStringLiteral("cBenef: PR800001"));
        EXPECT_GT(beneficio, um.indexOf(QStringLiteral("PRODUTO DE TESTE 001")));
        EXPECT_LT(beneficio, um.indexOf(QStringLiteral("PRODUTO DE TESTE 002")))
            << um.toStdString();
        EXPECT_EQ(um.count(QStringLiteral("cBenef")), 1);
        EXPECT_TRUE(um.contains(QStringLiteral("RECEBEMOS DE INDUSTRIA DE MOVEIS PINHEIRO LTDA")));
        EXPECT_TRUE(um.contains(QStringLiteral("DATA DE RECEBIMENTO")));
        for (int pagina = 2; pagina <= 3; ++pagina) {
            const QString texto = Compacto(pdfText(pdf, pagina));
            EXPECT_FALSE(texto.contains(QStringLiteral("RECEBEMOS DE"))) << pagina;
            EXPECT_FALSE(texto.contains(QStringLiteral("DATA DE RECEBIMENTO"))) << pagina;
            // The DANFE box still numbers every page.
            EXPECT_EQ(texto.count(QStringLiteral("Nº 000.000.002")), 1) << pagina;
        }
    }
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
        // The stub itself stands at the page's left edge, or at its right edge.
        const double recebedor = Bordas(pdf, 1, QStringLiteral("RECEBEDOR")).first;
        if (caso.posicao == prRodape) {
            EXPECT_GT(recebedor, 842 - 73 * kPt);
        } else {
            EXPECT_LT(recebedor, 73 * kPt);
        }
    }
}

// The item rows' height follows the font: Courier's is 10 px, the others' 11.
TEST(DANFEPaisagem, ItemRowHeightFollowsTheFont) {
    struct Caso {
        TNomeFonte fonte;
        double altura;
    };
    static const Caso kFontes[] = {{nfTimesNewRoman, 11}, {nfArial, 11}, {nfCourierNew, 10}};
    for (const Caso& caso : kFontes) {
        SCOPED_TRACE(static_cast<int>(caso.fonte));
        auto p = ImprimePaisagem("nfe_21_itens.xml", [&](TNFe&, TZxNFeDANFeRL& danfe) {
            danfe.Fonte.Nome = caso.fonte;
        });
        const double y1 = Acha(p->pdf, 1, QStringLiteral("P00001")).y0;
        const double y5 = Acha(p->pdf, 1, QStringLiteral("P00005")).y0;
        EXPECT_NEAR((y5 - y1) / 4, caso.altura * kPt, 0.1);
    }
}

// The pickup and delivery places take two rows of the landscape, and print only with an
// address line.
TEST(DANFEPaisagem, PickupAndDeliveryPrintInTwoRowsOnlyWithAnAddressLine) {
    struct Caso {
        bool retirada, entrega;
    };
    static const Caso kLocais[] = {{true, false}, {false, true}};
    for (const Caso& caso : kLocais) {
        SCOPED_TRACE(caso.retirada ? "retirada" : "entrega");
        auto p = ImprimePaisagem("nfe_1_item.xml", [&](TNFe& nfe, TZxNFeDANFeRL&) {
            auto preenche = [](TLocal& l, const char* nome, const char* municipio, bool comRua) {
                l.xNome = nome;
                l.xLgr = comRua ? "RUA DO DEPOSITO" : "";
                l.nro = "10";
                l.xBairro = "JARDIM";
                l.xMun = municipio;
                l.UF = "PR";
                l.CEP = 84000000;
                l.fone = "4232221111";
                l.IE = "998877665544";
                l.CNPJouCPF = "11222333000181";
            };
            preenche(nfe.retirada, "ARMAZEM", "PONTA GROSSA", caso.retirada);
            preenche(nfe.entrega, "FILIAL", "LONDRINA", caso.entrega);
        });
        const QString texto = Compacto(pdfText(p->pdf, 1));
        EXPECT_EQ(texto.contains(QStringLiteral("ARMAZEM")), caso.retirada);
        const auto conta = [&](const QString& palavra) {
            const auto todas = Palavras(p->pdf, 1);
            return std::count_if(todas.begin(), todas.end(),
                                 [&](const Palavra& w) { return w.texto == palavra; });
        };
        EXPECT_EQ(conta(QStringLiteral("RETIRADA")), caso.retirada ? 1 : 0);
        EXPECT_EQ(texto.contains(QStringLiteral("FILIAL")), caso.entrega);
        EXPECT_EQ(conta(QStringLiteral("ENTREGA")), caso.entrega ? 1 : 0);
        EXPECT_TRUE(texto.contains(QStringLiteral("TELEFONE / FAX")));
        EXPECT_TRUE(texto.contains(QStringLiteral("RUA DO DEPOSITO, 10")));
        // Name, registration and telephone on the first row; address, town and state on the
        // second, one row (30 px) lower.
        const Palavra nome = Acha(p->pdf, 1, caso.retirada ? "ARMAZEM" : "FILIAL");
        const Palavra ie = Acha(p->pdf, 1, "998877665544");
        const Palavra cidade = Acha(p->pdf, 1, caso.retirada ? "PONTA" : "LONDRINA");
        const Palavra rua = Acha(p->pdf, 1, "DEPOSITO,");
        EXPECT_NEAR(ie.y1, nome.y1, 0.5);
        EXPECT_NEAR(rua.y1, cidade.y1, 0.5);
        EXPECT_NEAR(cidade.y1 - nome.y1, 30 * kPt, 0.5);
    }
}

// The tax box's dividers stand at fixed places; the approximate taxes get their own box only
// when there are any.
TEST(DANFEPaisagem, TaxBoxesStandAtTheirDividers) {
    struct Caso {
        bool tributos;
        QStringList linha1;
        std::vector<double> divisores;  // px from the first box's left edge
    };
    const QStringList linha2{
        QStringLiteral("VALOR DO FRETE"), QStringLiteral("VALOR DO SEGURO"),
        QStringLiteral("DESCONTO"),       QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"),
        QStringLiteral("VALOR DO IPI"),   QStringLiteral("VALOR TOTAL DA NOTA")};
    const std::vector<double> divisores2{0, 150, 302, 454, 606, 757};
    const Caso kCasosImposto[] = {
        {true,
         {QStringLiteral("BASE DE CÁLCULO DO ICMS"), QStringLiteral("VALOR DO ICMS"),
          QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO"),
          QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO"),
          QStringLiteral("VALOR APROXIMADO DOS TRIBUTOS"),
          QStringLiteral("VALOR TOTAL DOS PRODUTOS")},
         {0, 150, 302, 454, 606, 757}},
        {false,
         {QStringLiteral("BASE DE CÁLCULO DO ICMS"), QStringLiteral("VALOR DO ICMS"),
          QStringLiteral("BASE CÁLC. ICMS SUBSTITUIÇÃO"),
          QStringLiteral("VALOR DO ICMS SUBSTITUIÇÃO"), QStringLiteral("VALOR TOTAL DOS PRODUTOS")},
         {0, 187, 377, 567, 757}},
    };
    for (const Caso& caso : kCasosImposto) {
        SCOPED_TRACE(caso.tributos);
        auto p = ImprimePaisagem("nfe_21_itens.xml", [&](TNFe& nfe, TZxNFeDANFeRL&) {
            if (!caso.tributos) {
                nfe.total.ICMSTot.vTotTrib = Currency(0);
            }
        });
        EXPECT_EQ(Compacto(pdfText(p->pdf, 1)).contains(QStringLiteral("APROXIMADO")),
                  caso.tributos);
        const auto confere = [&](const QStringList& frases, const std::vector<double>& esperado) {
            const std::vector<double> x = InicioDasFrases(p->pdf, 1, frases);
            ASSERT_EQ(x.size(), esperado.size());
            for (size_t i = 0; i < x.size(); ++i) {
                SCOPED_TRACE(frases[static_cast<qsizetype>(i)].toStdString());
                EXPECT_NEAR(x[i] - x[0], esperado[i] * kPt, 0.6);
            }
        };
        confere(caso.linha1, caso.divisores);
        confere(linha2, divisores2);
    }
}

// Up to fifteen duplicates in rows of five; the rotated title shortens for one row.
TEST(DANFEPaisagem, DuplicatesFillAGridOfFifteen) {
    struct Caso {
        int duplicatas;
        int dupl, duplicata;  // words: the short title, or the long one beside 5 captions
        int linhas;
        const char* ultima;
        const char* ausente;
    };
    static const Caso kGrades[] = {{2, 1, 5, 1, "D02", "D03"},
                                   {5, 1, 5, 1, "D05", "D06"},
                                   {6, 0, 6, 2, "D06", "D07"},
                                   {16, 0, 6, 3, "D15", "D16"}};
    for (const Caso& caso : kGrades) {
        SCOPED_TRACE(caso.duplicatas);
        auto p = ImprimePaisagem("nfe_21_itens.xml", [&](TNFe& nfe, TZxNFeDANFeRL&) {
            const TDateTime vencimento = nfe.cobr.dup[0].dVenc;
            nfe.cobr.dup.Clear();
            for (int i = 1; i <= caso.duplicatas; ++i) {
                auto& d = nfe.cobr.dup.NovoItem();
                d.nDup = QStringLiteral("D%1").arg(i, 2, 10, QChar(u'0')).toStdString();
                d.dVenc = vencimento;
                d.vDup = Currency(10);
            }
        });
        int dupl = 0, duplicata = 0;
        for (const Palavra& w : Palavras(p->pdf, 1)) {
            dupl += w.texto == QLatin1String("DUPL");
            duplicata += w.texto == QLatin1String("DUPLICATA");
        }
        EXPECT_EQ(dupl, caso.dupl);
        EXPECT_EQ(duplicata, caso.duplicata);
        const QString texto = Compacto(pdfText(p->pdf));
        EXPECT_TRUE(texto.contains(QString::fromLatin1(caso.ultima)));
        EXPECT_FALSE(texto.contains(QString::fromLatin1(caso.ausente)));
        const Palavra primeira = Acha(p->pdf, 1, QStringLiteral("D01"));
        const Palavra ultima = Acha(p->pdf, 1, QString::fromLatin1(caso.ultima));
        EXPECT_NEAR(ultima.y0 - primeira.y0, (caso.linhas - 1) * 12 * kPt, 0.5);
    }
}

// Without the EAN column the description starts where it stood; the columns on the right
// stay where they are.
TEST(DANFEPaisagem, WithoutTheEANColumnTheDescriptionTakesItsPlace) {
    double descricao[2] = {}, ncm[2] = {};
    for (bool ean : {true, false}) {
        SCOPED_TRACE(ean);
        auto p = ImprimePaisagem("nfe_1_item.xml",
                                 [&](TNFe&, TZxNFeDANFeRL& danfe) { danfe.DefineExibeEAN(ean); });
        const QString texto = Compacto(pdfText(p->pdf, 1));
        EXPECT_EQ(texto.contains(QStringLiteral("SEM GTIN")), ean);
        const auto palavras = Palavras(p->pdf, 1);
        EXPECT_EQ(std::count_if(palavras.begin(), palavras.end(),
                                [](const Palavra& w) { return w.texto == QLatin1String("EAN"); }),
                  ean ? 1 : 0);
        // The spelled-out quantity caption stays inside its column: it ends before the unit
        // value's column (46 px, its "VALOR" centred) begins.
        // (A caption that overflows runs into its neighbour's: pdftotext joins the two.)
        const Palavra cfop = Acha(p->pdf, 1, QStringLiteral("CFOP"));
        Palavra quantidade{{}, 0, 0, 0, 0};
        for (const Palavra& w : palavras) {
            if (w.texto.contains(QStringLiteral("QUANTIDADE")) && std::abs(w.y0 - cfop.y0) < 0.5) {
                quantidade = w;
            }
        }
        EXPECT_EQ(quantidade.texto, QStringLiteral("QUANTIDADE"));
        double valor = 1e9, larguraValor = 0;
        for (const Palavra& w : palavras) {
            if (w.texto == QLatin1String("VALOR") && w.x0 > quantidade.x0 &&
                std::abs(w.y0 - quantidade.y0) < 10 && w.x0 < valor) {
                valor = w.x0;
                larguraValor = w.x1 - w.x0;
            }
        }
        EXPECT_LT(quantidade.x1, valor - (46 * kPt - larguraValor) / 2);
        descricao[ean] = Acha(p->pdf, 1, QStringLiteral("TESTE")).x0;
        ncm[ean] = Acha(p->pdf, 1, QStringLiteral("94036000")).x0;
    }
    EXPECT_NEAR(descricao[true] - descricao[false], 72 * kPt, 0.6);
    EXPECT_NEAR(ncm[true], ncm[false], 0.3);
}

// More than twelve lines of additional data go on in the summary, in lines of up to 204
// characters (the box holds 142).
TEST(DANFEPaisagem, LongAdditionalDataContinuesInWideLines) {
    auto p = ImprimePaisagem("nfe_1_item.xml", [](TNFe& nfe, TZxNFeDANFeRL&) {
        QStringList palavras;
        for (int i = 1; i <= 300; ++i) {
            palavras << QStringLiteral("PALAVRA%1").arg(i, 3, 10, QChar(u'0'));
        }
        nfe.infAdic.infCpl = palavras.join(u' ').toStdString();
    });
    const QString texto = pdfText(p->pdf);
    ASSERT_TRUE(texto.contains(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")));
    const QString resto =
        texto.mid(texto.indexOf(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")));
    int maior = 0, linhas = 0;
    for (const QString& l : resto.split(u'\n')) {
        const QString t = l.trimmed();
        if (t.startsWith(QStringLiteral("PALAVRA"))) {
            maior = std::max(maior, static_cast<int>(t.size()));
            ++linhas;
        }
    }
    EXPECT_GT(linhas, 1);
    EXPECT_GT(maior, 142);
    EXPECT_LE(maior, 204);
    EXPECT_TRUE(texto.contains(QStringLiteral("PALAVRA300")));
}

// The stub's summary line: the given text, else the emission, the recipient and the total.
TEST(DANFEPaisagem, StubSummaryShowsTheGivenOrTheDefaultText) {
    struct Caso {
        bool exibe;
        const char* texto;
        const char* esperado;
    };
    static const Caso kResumos[] = {
        {true, "",
         "EMISSÃO: 20/03/2024 - DEST. / REM.: LOJA DE DECORACAO & CIA LTDA - VALOR TOTAL: R$ "
         "62,50"},
        {true, "CONFERIR A MERCADORIA NO ATO", "CONFERIR A MERCADORIA NO ATO"},
        {false, "CONFERIR A MERCADORIA NO ATO", nullptr},
    };
    for (const Caso& caso : kResumos) {
        SCOPED_TRACE(caso.texto);
        auto p = ImprimePaisagem("nfe_1_item.xml", [&](TNFe&, TZxNFeDANFeRL& danfe) {
            danfe.ExibeResumoCanhoto = caso.exibe;
            danfe.TextoResumoCanhoto = QString::fromUtf8(caso.texto);
        });
        const QString texto = Compacto(runTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-raw"), p->pdf, QStringLiteral("-")}));
        if (caso.esperado != nullptr) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.esperado))) << texto.toStdString();
        } else {
            EXPECT_FALSE(texto.contains(QStringLiteral("CONFERIR")));
            EXPECT_FALSE(texto.contains(QStringLiteral("EMISSÃO:")));
        }
    }
}

// A carrier without a document prints the field empty, not a mask of separators.
TEST(DANFEPaisagem, CarrierWithoutDocumentPrintsAnEmptyField) {
    auto com = ImprimePaisagem("nfe_1_item.xml");
    const Palavra campo = Acha(com->pdf, 1, QStringLiteral("22.333.444/0001-81"));
    auto sem = ImprimePaisagem("nfe_1_item.xml", [](TNFe& nfe, TZxNFeDANFeRL&) {
        nfe.transp.transporta.CNPJouCPF = "   ";
    });
    EXPECT_TRUE(Compacto(pdfText(sem->pdf, 1)).contains(QStringLiteral("TRANSPORTES RAPIDOS")));
    for (const Palavra& w : Palavras(sem->pdf, 1)) {
        const bool dentro =
            w.x1 > campo.x0 - 20 && w.x0 < campo.x1 + 20 && w.y1 > campo.y0 && w.y0 < campo.y1;
        EXPECT_FALSE(dentro) << w.texto.toStdString();
    }
}

// Later pages head the items with a 35 px band that says it continues (page 1's is 38 px).
TEST(DANFEPaisagem, LaterPagesHeadTheItemsWithAFixedContinuationHeader) {
    auto p = ImprimePaisagem("nfe_21_itens.xml");
    ASSERT_EQ(pdfInfo(p->pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    // The title's word of page 1 (the stub's sentence has the same word, rotated).
    double titulo1 = -1;
    for (const Palavra& w : Palavras(p->pdf, 1)) {
        if (w.texto == QStringLiteral("SERVIÇOS") && w.x1 - w.x0 > w.y1 - w.y0) {
            titulo1 = w.y0;
        }
    }
    ASSERT_GE(titulo1, 0);
    const double item1 = Acha(p->pdf, 1, QStringLiteral("P00001")).y0;
    const double titulo2 = Acha(p->pdf, 2, QStringLiteral("CONTINUAÇÃO")).y0;
    double item2 = 1e9;
    for (const Palavra& w : Palavras(p->pdf, 2)) {
        if (w.texto.startsWith(QStringLiteral("P000"))) {
            item2 = std::min(item2, w.y0);
        }
    }
    EXPECT_NEAR(item1 - titulo1, 38 * kPt, 0.5);
    EXPECT_NEAR(item2 - titulo2, 35 * kPt, 0.5);
    const QString dois = Compacto(pdfText(p->pdf, 2));
    EXPECT_TRUE(dois.contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")));
    EXPECT_TRUE(dois.contains(QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO")));
}

// Shading follows the rows: the second, fourth... when alternating, none otherwise.
TEST(DANFEPaisagem, AlternateRowsAreShadedFromTheSecond) {
    for (bool alterna : {true, false}) {
        SCOPED_TRACE(alterna);
        auto p = ImprimePaisagem("nfe_21_itens.xml", [&](TNFe&, TZxNFeDANFeRL& danfe) {
            danfe.AlternaCoresProdutos = alterna;
        });
        const QImage img = PaginaEmImagem(p->pdf, 1);
        ASSERT_FALSE(img.isNull());
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            const Palavra c = Acha(p->pdf, 1, QStringLiteral("P0000%1").arg(i));
            const int cinza =
                qRed(img.pixel(static_cast<int>(c.x1 + 4), static_cast<int>((c.y0 + c.y1) / 2)));
            const bool sombreada = cinza < 242;
            EXPECT_EQ(sombreada, alterna && i % 2 == 0) << cinza;
        }
    }
}

double MmPt(double mm) {
    return mm / 25.4 * 72;
}

// The landscape's watermark stands 427 px from the top of page 1 and 300 px on later pages,
// centred on the items (beside the stub on page 1); the portrait's is centred between the
// items' header and the footers of each page.
TEST(DANFEMarcaDagua, StandsOverTheItemsOfEveryPage) {
    QTemporaryDir temp;
    const QString marca = ImagemVermelha(temp, 336, 234);

    auto p = ImprimePaisagem("nfe_21_itens.xml",
                             [&](TNFe&, TZxNFeDANFeRL& danfe) { danfe.MarcadAgua = marca; });
    const TZxNFeDANFeRL& c = p->danfe;
    const double topo = MmPt(c.MargemSuperior * 10), esquerda = MmPt(c.MargemEsquerda * 10);
    const double largura = MmPt(297 - (c.MargemEsquerda + c.MargemDireita) * 10);
    struct Esperado {
        double topo, centroX;
    };
    const Esperado kPaginas[] = {{topo + 427 * kPt, esquerda + 73 * kPt + (largura - 73 * kPt) / 2},
                                 {topo + 300 * kPt, esquerda + largura / 2}};
    for (int pagina = 1; pagina <= 2; ++pagina) {
        SCOPED_TRACE(pagina);
        const QRectF r = Vermelho(PaginaEmImagem(p->pdf, pagina));
        ASSERT_FALSE(r.isNull());
        EXPECT_NEAR(r.top(), kPaginas[pagina - 1].topo, 1.5);
        EXPECT_NEAR(r.center().x(), kPaginas[pagina - 1].centroX, 1.5);
        EXPECT_NEAR(r.width(), 336 * kPt, 1.5);
    }

    // Portrait, three pages: page 1 ends its items at the additional data, the others at the
    // bottom margin.
    QTemporaryDir tempRetrato;
    auto nfe = LeFixture(QStringLiteral("nfe_3_paginas.xml"));
    TZxNFeDANFeRL retrato;
    retrato.DefineTipoDANFE(tiRetrato);
    retrato.DefinePathPDF(tempRetrato.path());
    retrato.MarcadAgua = marca;
    retrato.ImprimirDANFEPDF(nfe.get());
    const QString pdf = retrato.ArquivoPDF();
    ASSERT_EQ(pdfInfo(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    const double fundo = 842 - MmPt(retrato.MargemInferior * 10);
    for (int pagina = 1; pagina <= 3; ++pagina) {
        SCOPED_TRACE(pagina);
        // The items' header ends where the first row begins (its code 1 px into the row).
        double itens = 1e9;
        for (const Palavra& w : Palavras(pdf, pagina)) {
            if (w.texto.startsWith(QStringLiteral("P00"))) {
                itens = std::min(itens, w.y0);
            }
        }
        double rodape = fundo;
        if (pagina == 1) {
            rodape = 0;
            for (const Palavra& w : Palavras(pdf, 1)) {
                if (w.texto == QLatin1String("ADICIONAIS")) {
                    rodape = w.y0;
                }
            }
        }
        const QRectF r = Vermelho(PaginaEmImagem(pdf, pagina));
        ASSERT_FALSE(r.isNull());
        EXPECT_NEAR(r.center().y(), (itens + rodape) / 2 - kPt, 2.5);
        EXPECT_NEAR(r.center().x(),
                    MmPt(retrato.MargemEsquerda * 10) +
                        MmPt(210 - (retrato.MargemEsquerda + retrato.MargemDireita) * 10) / 2,
                    1.5);
    }
}

// Switches that belong to the portrait leave the landscape as it is.
TEST(DANFEPaisagem, LogoAboveTheNameChangesNothing) {
    std::vector<Palavra> palavras[2];
    for (bool emCima : {false, true}) {
        auto p = ImprimePaisagem("nfe_1_item.xml",
                                 [&](TNFe&, TZxNFeDANFeRL& danfe) { danfe.LogoemCima = emCima; });
        palavras[emCima] = Palavras(p->pdf, 1);
    }
    ASSERT_EQ(palavras[0].size(), palavras[1].size());
    for (size_t i = 0; i < palavras[0].size(); ++i) {
        const Palavra &a = palavras[0][i], &b = palavras[1][i];
        SCOPED_TRACE(a.texto.toStdString());
        EXPECT_EQ(a.texto, b.texto);
        EXPECT_NEAR(a.x0, b.x0, 0.01);
        EXPECT_NEAR(a.y0, b.y0, 0.01);
    }
}

// Documents before version 4.00 print their payment form in the invoice box.
TEST(DANFEPaisagem, CashPaymentOfAnOlderDocumentIsSpelledWithTheAccent) {
    auto p = ImprimePaisagem("nfe_1_item.xml", [](TNFe& nfe, TZxNFeDANFeRL&) {
        nfe.infNFe.versao = 3.10;
        nfe.ide.indPag = cpVista;
    });
    EXPECT_TRUE(Compacto(pdfText(p->pdf, 1)).contains(QStringLiteral("PAGAMENTO À VISTA")));
}

// The code column's caption shortens below 114 px of the column's own width.
TEST(DANFEPaisagem, CodeCaptionShortensInANarrowColumn) {
    struct Caso {
        int largura;
        bool curta;
    };
    static const Caso kLarguras[] = {{54, true}, {113, true}, {114, false}};
    for (const Caso& caso : kLarguras) {
        SCOPED_TRACE(caso.largura);
        auto p = ImprimePaisagem("nfe_1_item.xml", [&](TNFe&, TZxNFeDANFeRL& danfe) {
            danfe.LarguraCodProd = caso.largura;
        });
        // A narrow caption wraps among the other columns: look for its word.
        int prod = 0;
        for (const Palavra& w : Palavras(p->pdf, 1)) {
            prod += w.texto == QLatin1String("PROD.");
        }
        EXPECT_EQ(prod, caso.curta ? 1 : 0);
        if (!caso.curta) {
            InicioDasFrases(p->pdf, 1, {QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO")});
        }
    }
}

// Value fields take the size of the other fields in every family; with Courier's wide figures
// the number in the DANFE block is 2 points smaller (7 against the others' 9).
TEST(DANFEPaisagem, ValueFieldsAndTheNumberFollowTheFont) {
    struct Caso {
        TNomeFonte fonte;
        int demais;
        double numero;  // points
    };
    static const Caso kFontes[] = {
        {nfTimesNewRoman, 8, 9}, {nfCourierNew, 8, 7}, {nfCourierNew, 10, 7}, {nfArial, 10, 9}};
    for (const Caso& caso : kFontes) {
        SCOPED_TRACE(static_cast<int>(caso.fonte) * 100 + caso.demais);
        auto p = ImprimePaisagem("nfe_21_itens.xml", [&](TNFe&, TZxNFeDANFeRL& danfe) {
            danfe.Fonte.Nome = caso.fonte;
            danfe.Fonte.TamanhoFonteDemaisCampos = caso.demais;
        });
        // Heights of words of one family grow with their size.
        const Palavra valor = Acha(p->pdf, 1, QStringLiteral("VENDA"));
        double numero = 0;
        for (const Palavra& w : Palavras(p->pdf, 1)) {
            if (w.texto == QLatin1String("000.001.235") && w.x1 - w.x0 > w.y1 - w.y0) {
                numero = w.y1 - w.y0;
            }
        }
        // Sizes are drawn in whole pixels.
        const auto px = [](double pt) { return std::round(pt * 4 / 3); };
        EXPECT_NEAR(numero / (valor.y1 - valor.y0), px(caso.numero) / px(caso.demais), 0.01);
    }
}

// A logo that takes the emitter's box hides the name and address and is stretched over it
// (450 px on the landscape); the logo above the name is the portrait's only.
TEST(DANFELogo, TakesThePlaceItsSwitchesGiveIt) {
    QTemporaryDir temp;
    const QString logo = ImagemVermelha(temp, 90, 100);
    struct Caso {
        TdfeTipoImpressao tipo;
        bool expande, emCima;
        double largura, altura;  // px
        bool endereco;
    };
    static const Caso kLogos[] = {
        {tiPaisagem, false, false, 90, 100, true}, {tiPaisagem, true, false, 450, 101, false},
        {tiPaisagem, false, true, 90, 100, true},  {tiRetrato, true, false, 268, 101, false},
        {tiRetrato, false, true, 37.8, 42, true},
    };
    for (const Caso& caso : kLogos) {
        SCOPED_TRACE(static_cast<int>(caso.tipo) * 100 + caso.expande * 10 + caso.emCima);
        auto p = ImprimePaisagem("nfe_1_item.xml", [&](TNFe&, TZxNFeDANFeRL& danfe) {
            danfe.DefineTipoDANFE(caso.tipo);
            danfe.Logo = logo;
            danfe.ExpandeLogoMarca = caso.expande;
            danfe.LogoemCima = caso.emCima;
        });
        const QRectF r = Vermelho(PaginaEmImagem(p->pdf, 1));
        ASSERT_FALSE(r.isNull());
        EXPECT_NEAR(r.width(), caso.largura * kPt, 1.5);
        EXPECT_NEAR(r.height(), caso.altura * kPt, 1.5);
        const QString texto = Compacto(pdfText(p->pdf, 1));
        EXPECT_EQ(texto.contains(QStringLiteral("RODOVIA DO CAFE")), caso.endereco);
    }
}

}  // namespace
}  // namespace zx::fiscal
