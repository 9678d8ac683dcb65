#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <cstdlib>

#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_exemplo.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "fiscal/xml/dfe_excecao.h"
#include "fiscal/xml/fuso_horario.h"

namespace zx::fiscal {
namespace {

std::string PastaFixtures() {
    const char* dir = std::getenv("ZX_SOURCE_DIR");
    return std::string(dir ? dir : ".") + "/tests/fixtures/nfe/";
}

std::string LeArquivo(const std::string& nome) {
    QFile f(QString::fromStdString(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

std::string Escreve(TNFe& nfe) {
    TNFeW w(nfe);
    w.Opcoes.GerarTagAssinatura = taSempre;
    w.MontaXML();
    return w.Gerador.ArquivoFormatoXML;
}

std::unique_ptr<TNFe> Le(const std::string& xml) {
    auto nfe = std::make_unique<TNFe>();
    TNFeR r(*nfe);
    r.Leitor.AtribuiArquivo(xml);
    r.LeXML();
    return nfe;
}

class LeituraNFe : public ::testing::Test {
protected:
    void SetUp() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
    void TearDown() override { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzSistema); }
};

TEST_F(LeituraNFe, EveryDocumentOfTheTableWrittenReadAndWrittenAgainGivesTheSameBytes) {
    for (double versao : {4.0, 3.1, 2.0}) {
        for (const CasoExemplo& caso : CasosExemplo()) {
            SCOPED_TRACE(std::string(caso.nome) + " / " + std::to_string(versao));
            auto nfe = NFeExemplo();
            caso.ajusta(*nfe);
            if (versao < 3 && nfe->ide.mod == 65)
                continue;
            AdaptaLayout(*nfe, versao);
            std::string primeiro = Escreve(*nfe);
            auto lido = Le(primeiro);
            std::string segundo = Escreve(*lido);
            EXPECT_EQ(primeiro, segundo);
        }
    }
}

}  // namespace
}  // namespace zx::fiscal
