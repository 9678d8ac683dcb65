// Documents built in code, written in layout 4.00 and judged by the authority's schema, both
// through libxml2 and through xmllint as an outside checker.
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_casos.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_util.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"

namespace zx::fiscal {
namespace {

std::string PastaSchemas() {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/nfe-PL_009_V4/";
}

class EsquemaNFe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN);
        validador_ = std::make_unique<ValidadorXSD>(PastaSchemas() + "nfe_v4.00.xsd");
    }
    static void TearDownTestSuite() { validador_.reset(); }

    // xmllint as an outside judge of the same text.
    static bool XmllintAceita(const std::string& xml, QString& saida) {
        QTemporaryDir dir;
        QString arquivo = dir.filePath("nfe.xml");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(xml.data(), static_cast<qint64>(xml.size()));
        f.close();
        QProcess p;
        p.start("xmllint", {"--noout", "--schema",
                            QString::fromStdString(PastaSchemas() + "nfe_v4.00.xsd"), arquivo});
        p.waitForFinished(60000);
        saida = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    static std::unique_ptr<ValidadorXSD> validador_;
};

std::unique_ptr<ValidadorXSD> EsquemaNFe::validador_;

TEST_F(EsquemaNFe, EveryDocumentOfTheTableValidatesWithoutAlerts) {
    for (const CasoNFe& caso : CasosNFe()) {
        SCOPED_TRACE(caso.nome);
        auto nfe = NFeExemplo();
        caso.ajusta(*nfe);
        TNFeW w(*nfe);
        w.Opcoes.GerarTagAssinatura = taSempre;
        bool semAlertas = w.MontaXML();
        std::string alertas;
        for (const auto& a : w.Gerador.ListaDeAlertas)
            alertas += a + "\n";
        EXPECT_TRUE(semAlertas) << alertas;

        std::vector<std::string> erros;
        bool valido = validador_->Valida(w.Gerador.ArquivoFormatoXML, erros);
        std::string texto;
        for (const auto& e : erros)
            texto += e + "\n";
        EXPECT_TRUE(valido) << texto << w.Gerador.ArquivoFormatoXML;

        QString saida;
        EXPECT_TRUE(XmllintAceita(w.Gerador.ArquivoFormatoXML, saida)) << saida.toStdString();
    }
}

TEST_F(EsquemaNFe, SchemaRejectsADocumentMissingARequiredGroup) {
    auto nfe = NFeExemplo();
    TNFeW w(*nfe);
    w.Opcoes.GerarTagAssinatura = taNunca;
    w.MontaXML();
    std::vector<std::string> erros;
    EXPECT_FALSE(validador_->Valida(w.Gerador.ArquivoFormatoXML, erros));
    ASSERT_FALSE(erros.empty());
    QString saida;
    EXPECT_FALSE(XmllintAceita(w.Gerador.ArquivoFormatoXML, saida));
}

}  // namespace
}  // namespace zx::fiscal
