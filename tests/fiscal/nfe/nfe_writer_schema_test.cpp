// Documents built in code, written in layouts 4.00 and 3.10 and judged by the authority's
// schema of each layout, both through libxml2 and through xmllint as an outside checker.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstdlib>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/schemas.h"
#include "support/processos_teste.h"

namespace zx::fiscal {
namespace {

const char* const kPacote = "nfe-PL_009_V4";

std::string PastaSchemas() {
    return ::zx::test::pastaSchemas(kPacote);
}

// One layout and the schema file that judges it.
struct Layout {
    double versao;
    const char* schema;
};

const Layout kLayouts[] = {{4.0, "nfe_v4.00.xsd"}, {3.1, "nfe_v3.10.xsd"}};

class EsquemaNFe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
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
        f.write(xml.data(), static_cast<qint64>(xml.size()));
        f.close();
        QProcess p;
        p.start("xmllint",
                {"--noout", "--schema", QString::fromStdString(PastaSchemas() + schema), arquivo});
        zx::test::aguardaFim(p);
        saida = QString::fromUtf8(p.readAllStandardError());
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
            AdaptaLayout(*nfe, kLayouts[l].versao);
            TNFeW w(*nfe);
            w.Opcoes.GerarTagAssinatura = taSempre;
            bool semAlertas = w.MontaXML();
            std::string alertas;
            for (const auto& a : w.Gerador.ListaDeAlertas)
                alertas += a + "\n";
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
    w.Opcoes.GerarTagAssinatura = taNunca;
    w.MontaXML();
    std::vector<std::string> erros;
    EXPECT_FALSE(validadores_[0]->Valida(w.Gerador.ArquivoFormatoXML, erros));
    ASSERT_FALSE(erros.empty());
    QString saida;
    EXPECT_FALSE(XmllintAceita(w.Gerador.ArquivoFormatoXML, kLayouts[0].schema, saida));
}

}  // namespace
}  // namespace zx::fiscal
