// Documents built in code, written in layouts 4.00 and 3.10 and judged by the authority's
// schema of each layout, both through libxml2 and through xmllint as an outside checker.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstdlib>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"
#include "support/processos_teste.h"

namespace zx::fiscal {
namespace {

// Used both to ask whether the schemas are installed and to build their path, so the two cannot
// drift apart.
const char* const kPacote = "nfe-PL_009_V4";

// File names are appended straight to the result, so it has to end with a path separator.
std::string PastaSchemas() {
    return ::zx::test::pastaSchemas(kPacote);
}

// One layout and the schema file that judges it.
struct Layout {
    double versao;
    const char* schema;
};

// The order matters: validadores_ is filled in this order and indexed alike, and the tests that
// use index 0 count on it being 4.00, the layout of the unadjusted example.
const Layout kLayouts[] = {{4.0, "nfe_v4.00.xsd"}, {3.1, "nfe_v3.10.xsd"}};

// The validators are built once for the suite and shared by its tests, while each test builds its
// own documents and writers.
class EsquemaNFe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
        // Without the package the vector stays empty, so no test body may index it; the
        // requirement in SetUp stands in front of each one.
        if (::zx::test::faltaSchemas(kPacote))
            return;
        for (const Layout& l : kLayouts)
            validadores_.push_back(std::make_unique<ValidadorXSD>(PastaSchemas() + l.schema));
    }
    static void TearDownTestSuite() { validadores_.clear(); }
    void SetUp() override { ZX_EXIGE_SCHEMAS(kPacote); }

    // xmllint as an outside judge of the same text.
    static bool XmllintAceita(const std::string& xml, const char* schema, QString& saida) {
        QTemporaryDir dir;
        QString arquivo = dir.filePath("nfe.xml");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        // The bytes go out as they are, so xmllint judges exactly the text that the in-process
        // validator was given.
        f.write(xml.data(), static_cast<qint64>(xml.size()));
        // Closing flushes QFile's buffer. The other process reads the file from disk and could
        // otherwise see it cut short.
        f.close();
        QProcess p;
        p.start("xmllint",
                {"--noout", "--schema", QString::fromStdString(PastaSchemas() + schema), arquivo});
        zx::test::aguardaFim(p);
        saida = QString::fromUtf8(p.readAllStandardError());
        // xmllint exits with a non-zero code when the document does not fit the schema, and a
        // crash counts as a refusal too. Its explanation comes on standard error, which the caller
        // shows on failure.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static std::vector<std::unique_ptr<ValidadorXSD>> validadores_;
};

std::vector<std::unique_ptr<ValidadorXSD>> EsquemaNFe::validadores_;

TEST_F(EsquemaNFe, EveryDocumentOfTheTableValidatesWithoutAlertsInEachLayout) {
    for (size_t l = 0; l < std::size(kLayouts); ++l) {
        for (const CasoExemplo& caso : CasosExemplo()) {
            SCOPED_TRACE(std::string(caso.nome) + " / " + kLayouts[l].schema);
            auto nfe = NFeExemplo();
            caso.ajusta(*nfe);
            // Runs after the case's adjustment, so that it also acts on the fields the case has
            // just filled.
            AdaptaLayout(*nfe, kLayouts[l].versao);
            TNFeW w(*nfe);
            // The schema requires the Signature element, so it is asked for whatever the state of
            // the model; the next test uses its absence to get a rejection.
            w.Opcoes.GerarTagAssinatura = taSempre;
            bool semAlertas = w.MontaXML();
            std::string alertas;
            for (const auto& a : w.Gerador.ListaDeAlertas)
                alertas += a + "\n";
            // A soft check, as are those below: one failing case still shows its alerts, the
            // validator's errors and xmllint's opinion, and the loop goes on to the other cases.
            EXPECT_TRUE(semAlertas) << alertas;

            std::vector<std::string> erros;
            bool valido = validadores_[l]->Valida(w.Gerador.ArquivoFormatoXML, erros);
            std::string texto;
            for (const auto& e : erros)
                texto += e + "\n";
            EXPECT_TRUE(valido) << texto << w.Gerador.ArquivoFormatoXML;

            QString saida;
            EXPECT_TRUE(XmllintAceita(w.Gerador.ArquivoFormatoXML, kLayouts[l].schema, saida))
                << saida.toStdString();
        }
    }
}

TEST_F(EsquemaNFe, SchemaRejectsADocumentMissingARequiredGroup) {
    auto nfe = NFeExemplo();
    TNFeW w(*nfe);
    // Leaving out the signature is the only change to an otherwise complete example, so the
    // refusal by both judges has that one cause.
    w.Opcoes.GerarTagAssinatura = taNunca;
    w.MontaXML();
    std::vector<std::string> erros;
    EXPECT_FALSE(validadores_[0]->Valida(w.Gerador.ArquivoFormatoXML, erros));
    ASSERT_FALSE(erros.empty());
    QString saida;
    EXPECT_FALSE(XmllintAceita(w.Gerador.ArquivoFormatoXML, kLayouts[0].schema, saida));
}

// The example adjusted by the table case of that name, then by `muda`.
std::unique_ptr<TNFe> Caso(const char* nome, void (*muda)(TNFe&)) {
    // The name has to equal a table entry exactly, since only a matching entry adjusts the
    // example. `muda` comes last so that it can empty what the entry filled.
    auto nfe = NFeExemplo();
    for (const CasoExemplo& c : CasosExemplo())
        if (std::string(c.nome) == nome)
            c.ajusta(*nfe);
    muda(*nfe);
    return nfe;
}

struct CasoSemValor {
    const char* nome;
    std::unique_ptr<TNFe> (*monta)();
    const char* elemento;  // the element the document lacks a value for
    const char* alerta;    // what the writer says of it; empty: nothing (the element is optional)
    const char* escrito;   // a text the output holds
};

// A value the document lacks is no empty element, which the schema takes nowhere: an optional one
// is left out, a required one is told; a valid document read and written again stays valid.
TEST_F(EsquemaNFe, AValueTheDocumentLacksIsWrittenAsNoElement) {
    // The expected text shows the gap closed up. With nFat cleared, for instance, vOrig follows
    // <fat> directly; with the three service totals at zero, ISSQNtot is still written and begins
    // at dCompet.
    const CasoSemValor casos[] = {
        {"fatura sem número",
         [] { return Caso("cobrança com parcelas", [](TNFe& n) { n.cobr.fat.nFat.clear(); }); }, "nFat", "",
         "<fat><vOrig>100.00</vOrig>"},
        {"parcela sem número nem vencimento",
         [] {
             return Caso("cobrança com parcelas", [](TNFe& n) {
                 n.cobr.dup[0].nDup.clear();
                 n.cobr.dup[0].dVenc = TDateTime();
             });
         },
         "nDup", "Número da duplicata", "<dup><vDup>33.33</vDup></dup>"},
        {"serviço sem data da prestação",
         [] { return Caso("serviço com ISSQN", [](TNFe& n) { n.total.ISSQNtot.dCompet = TDateTime(); }); },
         "dCompet", "Data da Prestação do Serviço", "<vISS>5.00</vISS><cRegTrib>"},
        {"totais do serviço só com a data",
         [] {
             return Caso("serviço com ISSQN", [](TNFe& n) {
                 n.total.ISSQNtot.vServ = 0;
                 n.total.ISSQNtot.vBC = 0;
                 n.total.ISSQNtot.vISS = 0;
             });
         },
         "vServ", "", "<ISSQNtot><dCompet>2024-03-15</dCompet>"},
    };
    for (const CasoSemValor& c : casos) {
        SCOPED_TRACE(c.nome);
        auto nfe = c.monta();
        TNFeW w(*nfe);
        w.Opcoes.GerarTagAssinatura = taSempre;
        // The instalment case expects an alert for a missing number that the schema itself
        // accepts, so it counts on this option being on by default.
        ASSERT_TRUE(w.Opcoes.CamposFatObrigatorios);
        w.MontaXML();
        const std::string xml = w.Gerador.ArquivoFormatoXML;
        const std::string e = c.elemento;
        // Both spellings of an empty element are looked for, the self-closed one and the open and
        // close pair.
        EXPECT_EQ(xml.find("<" + e + "/>"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("<" + e + "></" + e + ">"), std::string::npos);
        EXPECT_NE(xml.find(c.escrito), std::string::npos) << xml;
        std::string alertas;
        for (const auto& a : w.Gerador.ListaDeAlertas)
            alertas += a + "\n";
        std::vector<std::string> erros;
        const bool valido = validadores_[0]->Valida(xml, erros);
        if (*c.alerta) {
            // Required and missing: the writer says so, and the schema misses the element, not
            // a value of it.
            EXPECT_NE(alertas.find(c.alerta), std::string::npos) << alertas;
            if (e == "dCompet") {
                EXPECT_FALSE(valido);
                ASSERT_FALSE(erros.empty());
                // After vISS the schema would take vPIS, vCOFINS or dCompet, but the next element
                // is cRegTrib. The first error therefore lists those three, which shows that the
                // element is absent rather than present with a bad value.
                EXPECT_NE(erros[0].find("o leiaute espera \"vPIS\", \"vCOFINS\", \"dCompet\""),
                          std::string::npos)
                    << erros[0];
            } else {
                // An instalment without number and due date is still valid to the schema; only the
                // writer objects.
                EXPECT_TRUE(valido) << (erros.empty() ? "" : erros[0]) << xml;
            }
            // The round trip below is kept for the documents expected to raise no alert.
            continue;
        }
        EXPECT_EQ(alertas, "");
        EXPECT_TRUE(valido) << (erros.empty() ? "" : erros[0]) << xml;
        QString saida;
        EXPECT_TRUE(XmllintAceita(xml, kLayouts[0].schema, saida)) << saida.toStdString();
        TNFe lido;
        TNFeR r(lido);
        r.Leitor.AtribuiArquivo(xml);
        ASSERT_TRUE(r.LeXML());
        TNFeW outra(lido);
        outra.Opcoes.GerarTagAssinatura = taSempre;
        outra.MontaXML();
        // Equality of the whole text also proves that reading gives an absent value back as
        // absent, not as a zero or an empty text that would be written the second time.
        EXPECT_EQ(outra.Gerador.ArquivoFormatoXML, xml);
    }
}

}  // namespace
}  // namespace zx::fiscal
