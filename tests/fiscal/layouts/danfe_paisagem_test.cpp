#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fiscal/layouts/danfe_report.h"
#include "layouts_fixtures.h"

namespace zx::fiscal {
namespace {

using namespace testes;

// The landscape DANFE of a fixture, changed by `ajusta` before it prints.
struct Deitado {
    QTemporaryDir temp;
    std::unique_ptr<TNFe> nfe;
    TZxNFeDANFeRL danfe;
    QString pdf;
};

std::unique_ptr<Deitado> ImprimeDeitado(const char* arquivo,
                                 const std::function<void(TNFe&, TZxNFeDANFeRL&)>& ajusta) {
    auto p = std::make_unique<Deitado>();
    p->nfe = LeFixture(QString::fromLatin1(arquivo));
    p->danfe.DefineTipoDANFE(tiPaisagem);
    p->danfe.DefinePathPDF(p->temp.path());
    ajusta(*p->nfe, p->danfe);
    p->danfe.ImprimirDANFEPDF(p->nfe.get());
    p->pdf = p->danfe.ArquivoPDF();
    return p;
}

QString TextoDeitado(const Deitado& p, int pagina = 1) {
    return pdfText(p.pdf, pagina).simplified();
}

void ConfereDeitado(const QString& texto, const std::vector<const char*>& presentes,
             const std::vector<const char*>& ausentes) {
    for (const char* t : presentes) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    for (const char* t : ausentes) {
        EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
}

const char* const kConsultaDeitado1 = "Consulta de autenticidade no portal nacional da NF-e";
const char* const kConsultaDeitado2 = "ou no site da Sefaz autorizadora";

// The authenticity hint, the status text, the banner and the marks of the header and footer
// follow the emission type, the authority's status and the component's switches.
TEST(DANFEDeitado, HeaderHintsStatusAndMarksFollowTheDocument) {
    struct Caso {
        const char* nome;
        const char* arquivo;
        void (*muda)(TNFe&, TZxNFeDANFeRL&);
        std::vector<const char*> presentes, ausentes;
    };
    const Caso casos[] = {
        {"autorizada", "nfe_1_item.xml", [](TNFe&, TZxNFeDANFeRL&) {},
         {kConsultaDeitado1, kConsultaDeitado2, "PROTOCOLO DE AUTORIZAÇÃO DE USO", "Zentorix - www.zentorix"},
         {"HOMOLOGAÇÃO", "CANCELADA", "DENEGADA", "NÃO ENVIADA", "DATA / HORA DA IMPRESSÃO"}},
        {"nunca enviada", "nfe_1_item.xml",
         [](TNFe& n, TZxNFeDANFeRL&) {
             n.procNFe.cStat = 0;
             n.procNFe.nProt.clear();
         },
         {"NF-E NÃO ENVIADA PARA SEFAZ"},
         {kConsultaDeitado1, kConsultaDeitado2, "141240000012345"}},
        {"EPEC sem protocolo", "nfe_1_item.xml",
         [](TNFe& n, TZxNFeDANFeRL&) {
             n.ide.tpEmis = teDPEC;
             n.procNFe.cStat = 0;
             n.procNFe.nProt.clear();
         },
         {kConsultaDeitado1, kConsultaDeitado2,
          "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal"},
         {"NÃO ENVIADA"}},
        {"off-line", "nfe_1_item.xml",
         [](TNFe& n, TZxNFeDANFeRL&) { n.ide.tpEmis = teOffLine; },
         {"INDUSTRIA DE MOVEIS PINHEIRO"},
         {kConsultaDeitado1, kConsultaDeitado2}},
        {"homologação", "nfe_homologacao.xml", [](TNFe&, TZxNFeDANFeRL&) {},
         {"AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"},
         {}},
        {"cancelada pelo componente", "nfe_1_item.xml",
         [](TNFe&, TZxNFeDANFeRL& d) { d.Cancelada = true; },
         {"NF-e CANCELADA"},
         {"DENEGADA"}},
        {"denegada", "nfe_denegada.xml", [](TNFe&, TZxNFeDANFeRL&) {},
         {"NF-e DENEGADA", kConsultaDeitado2},
         {"CANCELADA"}},
        {"usuário e sem sistema", "nfe_1_item.xml",
         [](TNFe&, TZxNFeDANFeRL& d) {
             d.Usuario = QStringLiteral("MARIA CAIXA");
             d.Sistema.clear();
         },
         {"DATA / HORA DA IMPRESSÃO: ", " - MARIA CAIXA"},
         {"Zentorix - www.zentorix"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto p = ImprimeDeitado(caso.arquivo, caso.muda);
        ConfereDeitado(TextoDeitado(*p), caso.presentes, caso.ausentes);
    }
    // The denied document's banner stands over the items, beside its status text.
    auto negada = ImprimeDeitado("nfe_denegada.xml", [](TNFe&, TZxNFeDANFeRL&) {});
    EXPECT_EQ(TextoDeitado(*negada).count(QStringLiteral("NF-e DENEGADA")), 2);
    auto cancelada =
        ImprimeDeitado("nfe_1_item.xml", [](TNFe&, TZxNFeDANFeRL& d) { d.Cancelada = true; });
    EXPECT_EQ(TextoDeitado(*cancelada).count(QStringLiteral("NF-e CANCELADA")), 2);
}

// Word of the item row (the row of the item's code) at the column whose caption is `legenda`.
QString NaColunaDeitado(const QString& pdf, const QString& codigo, const QString& legenda) {
    const auto palavras = Palavras(pdf, 1);
    const Palavra linha = Acha(pdf, 1, codigo);
    double centro = -100;
    for (const Palavra& p : palavras) {
        if (p.texto == legenda && p.y0 < linha.y0) {
            centro = (p.x0 + p.x1) / 2;
        }
    }
    QStringList achadas;
    for (const Palavra& p : palavras) {
        if (std::abs(p.y0 - linha.y0) < 1 && std::abs((p.x0 + p.x1) / 2 - centro) < 8) {
            achadas << p.texto;
        }
    }
    return achadas.join(u' ');
}

// The item row: the code as stored whatever the EAN switch says, the GTIN in its own column,
// the ICMS-ST base and value, and the situation under "CSOSN" for the Simples Nacional.
TEST(DANFEDeitado, ItemRowShowsCodeGtinStAndTheRegimeSituation) {
    struct Caso {
        const char* nome;
        TdfeRegimeTributario crt;
        const char* legenda;
        const char* situacao;
    };
    const Caso casos[] = {
        {"regime normal", rtRegimeNormal, "CST", "000"},
        {"simples nacional", rtSimplesNacional, "CSOSN", "0102"},
    };
    double altura[2] = {};
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso& caso = casos[i];
        SCOPED_TRACE(caso.nome);
        auto p = ImprimeDeitado("nfe_1_item.xml", [&](TNFe& n, TZxNFeDANFeRL& d) {
            d.DefineExibeEAN(true);
            d.ImprimeCodigoEan = true;
            n.emit.CRT = caso.crt;
            auto& prod = n.det[0].prod;
            prod.cEAN = "7891234567895";
            auto& icms = n.det[0].imposto.ICMS;
            icms.CSOSN = sn102;
            icms.vBCST = Currency(31.62);
            icms.vICMSST = Currency(0.49);
        });
        const QString texto = TextoDeitado(*p);
        ConfereDeitado(texto, {"P00001", "7891234567895", "31,62", "0,49"}, {});
        // The code column keeps the product code; the GTIN is printed once, in its column.
        EXPECT_EQ(texto.count(QStringLiteral("7891234567895")), 1);
        const Palavra codigo = Acha(p->pdf, 1, QStringLiteral("P00001"));
        const Palavra gtin = Acha(p->pdf, 1, QStringLiteral("7891234567895"));
        EXPECT_NEAR(gtin.y0, codigo.y0, 1);
        EXPECT_GT(gtin.x0, codigo.x1);
        EXPECT_EQ(NaColunaDeitado(p->pdf, QStringLiteral("P00001"), QString::fromLatin1(caso.legenda)),
                  QString::fromLatin1(caso.situacao));
        const Palavra base = Acha(p->pdf, 1, QStringLiteral("31,62"));
        const Palavra st = Acha(p->pdf, 1, QStringLiteral("0,49"));
        EXPECT_NEAR(base.y0, codigo.y0, 1);
        EXPECT_NEAR(st.y0, codigo.y0, 1);
        EXPECT_LT(base.x1, st.x0);
        const Palavra legenda = Acha(p->pdf, 1, QString::fromLatin1(caso.legenda));
        altura[i] = legenda.y1 - legenda.y0;
    }
    // "CSOSN" takes 4-point type, "CST" 5.
    EXPECT_LT(altura[1], altura[0]);
}

// An item's additional data prints in a band of its own under the row, a line per ";", only
// when the component prints it separately.
TEST(DANFEDeitado, ItemAdditionalDataHasItsOwnLinesOnlyWhenPrintedSeparately) {
    struct Caso {
        TinfAdcProd modo;
        bool proprias;  // in lines of their own under the row
        bool naDescricao;
    };
    const Caso casos[] = {
        {infSeparadamente, true, false},
        {infDescricao, false, true},
        {infNenhum, false, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(static_cast<int>(caso.modo));
        auto p = ImprimeDeitado("nfe_1_item.xml", [&](TNFe& n, TZxNFeDANFeRL& d) {
            d.ExibeInforAdicProduto = caso.modo;
            n.det[0].infAdProd = "  LOTE AB12;VALIDADE 2025  ";
        });
        const QString texto = TextoDeitado(*p);
        EXPECT_EQ(texto.contains(QStringLiteral("LOTE")), caso.proprias || caso.naDescricao);
        if (!caso.proprias) {
            continue;
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("AB12;")));
        const Palavra codigo = Acha(p->pdf, 1, QStringLiteral("P00001"));
        const Palavra lote = Acha(p->pdf, 1, QStringLiteral("LOTE"));
        const Palavra validade = Acha(p->pdf, 1, QStringLiteral("VALIDADE"));
        const Palavra descricao = Acha(p->pdf, 1, QStringLiteral("TESTE"));
        EXPECT_GT(lote.y0, codigo.y1);
        EXPECT_GT(validade.y0, lote.y1 - 0.5);
        // The band spans the row from its left edge, not the description's column.
        EXPECT_LT(lote.x0, descricao.x0);
        EXPECT_NEAR(validade.x0, lote.x0, 0.5);
    }
}

// On pre-printed continuous paper only the values print: the stub, the DANFE title block, the
// emitter's name, address and caption and the key's caption are on the paper.
TEST(DANFEDeitado, ContinuousFormPrintsOnlyTheValues) {
    struct Caso {
        bool continuo;
    };
    const std::vector<const char*> paper{"RECEBEMOS DE",
                                         "DATA DE RECEBIMENTO",
                                         "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR",
                                         "DOCUMENTO AUXILIAR DA",
                                         "0 - ENTRADA",
                                         "IDENTIFICAÇAO DO EMITENTE",
                                         "RODOVIA DO CAFE",
                                         "CHAVE DE ACESSO"};
    const std::vector<const char*> valores{"Nº 000.001.234", "SÉRIE 1",
                                           "4124 0376 5432 1000 0155",
                                           "VENDA DE PRODUCAO DO ESTABELECIMENTO",
                                           "LOJA DE DECORACAO & CIA LTDA", "62,50"};
    for (bool continuo : {false, true}) {
        SCOPED_TRACE(continuo);
        auto p = ImprimeDeitado("nfe_1_item.xml",
                         [&](TNFe&, TZxNFeDANFeRL& d) { d.FormularioContinuo = continuo; });
        const QString texto = TextoDeitado(*p);
        ConfereDeitado(texto, valores, {});
        for (const char* t : paper) {
            EXPECT_EQ(texto.contains(QString::fromUtf8(t)), !continuo) << t;
        }
    }
}

// The ISSQN footer and the additional data print at the foot of page 1 only; an item's own
// additional data on a later page takes the width the stub left, as its row does.
TEST(DANFEDeitado, FootersStayOnPageOneAndLaterItemDataTakesTheStubsWidth) {
    auto p = ImprimeDeitado("nfe_21_itens.xml", [](TNFe& n, TZxNFeDANFeRL& d) {
        n.emit.IM = "55667788";
        n.total.ISSQNtot.vServ = Currency(300);
        n.total.ISSQNtot.vBC = Currency(280);
        n.total.ISSQNtot.vISS = Currency(14);
        d.ExibeInforAdicProduto = infSeparadamente;
        n.det[0].infAdProd = "LOTEUM";
        n.det[n.det.Count() - 1].infAdProd = "LOTEFIM";
    });
    ASSERT_EQ(pdfInfo(p->pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString um = TextoDeitado(*p, 1), dois = TextoDeitado(*p, 2);
    ConfereDeitado(um, {"INSCRIÇÃO MUNICIPAL", "55667788", "VALOR TOTAL DOS SERVIÇOS", "300,00",
                        "BASE DE CÁLCULO DO ISSQN", "280,00", "VALOR DO ISSQN", "14,00", "ISSQN",
                        "LOTEUM"},
                   {"LOTEFIM"});
    ConfereDeitado(dois, {"LOTEFIM"},
                   {"INSCRIÇÃO MUNICIPAL", "55667788", "INFORMAÇÕES COMPLEMENTARES", "LOTEUM"});
    // Page 1's stub stands at the left: later pages move everything 73 px (54.75 pt) left.
    const double d1 = Acha(p->pdf, 1, QStringLiteral("LOTEUM")).x0;
    const double d2 = Acha(p->pdf, 2, QStringLiteral("LOTEFIM")).x0;
    EXPECT_NEAR(d2 - d1, -73 * 0.75, 1.5);
}

}  // namespace
}  // namespace zx::fiscal
