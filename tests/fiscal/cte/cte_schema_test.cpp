// Documents built in code, written in layouts 3.00 and 2.00 and judged by the authority's
// schemas: the document, its modal part cut out as the component validates it, and the
// processed envelope; through libxml2 and through xmllint as an outside checker.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cstdlib>
#include <map>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/xml/fuso_horario.h"
#include "fiscal/xml/validador_xsd.h"
#include "support/processos_teste.h"

namespace zx::fiscal::cte {
namespace {

std::string Pasta(const std::string& pacote) {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/" + pacote + "/";
}

const ValidadorXSD& Validador(const std::string& arquivo) {
    static std::map<std::string, std::unique_ptr<ValidadorXSD>> cache;
    auto& v = cache[arquivo];
    if (!v)
        v = std::make_unique<ValidadorXSD>(arquivo);
    return *v;
}

bool Valida(const std::string& xml, const std::string& arquivo, std::string& erros) {
    std::vector<std::string> lista;
    bool ok = Validador(arquivo).Valida(xml, lista);
    for (const auto& e : lista)
        erros += e + "\n";
    return ok;
}

bool XmllintAceita(const std::string& xml, const std::string& schema, std::string& saida) {
    QTemporaryDir dir;
    QString arquivo = dir.filePath("cte.xml");
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(xml.data(), static_cast<qint64>(xml.size()));
    f.close();
    QProcess p;
    p.start("xmllint", {"--noout", "--schema", QString::fromStdString(schema), arquivo});
    zx::test::aguardaFim(p);
    saida = QString::fromUtf8(p.readAllStandardError()).toStdString();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The modal part as the component cuts it: the group inside infModal, put back under the CT-e
// namespace, with an XML declaration; empty when the document has no infModal.
std::string ParteModal(const std::string& xml, std::string& grupo) {
    size_t i = xml.find("<infModal");
    size_t f = xml.find("</infModal>");
    if (i == std::string::npos || f == std::string::npos)
        return {};
    i = xml.find('>', i) + 1;
    std::string interno = xml.substr(i, f - i);
    size_t a = interno.find('<') + 1;
    size_t b = interno.find_first_of(" >", a);
    grupo = interno.substr(a, b - a);
    std::string abre = "<" + grupo + ">", fecha = "</" + grupo + ">";
    size_t ci = interno.find(abre), cf = interno.rfind(fecha);
    std::string conteudo = interno.substr(ci + abre.size(), cf - ci - abre.size());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + grupo + " xmlns=\"" +
           std::string(kNamespaceCTe) + "\">" + conteudo + fecha;
}

const std::map<std::string, std::string> kSchemaModal = {
    {"rodo", "cteModalRodoviario"}, {"rodoOS", "cteModalRodoviarioOS"},
    {"aereo", "cteModalAereo"},     {"aquav", "cteModalAquaviario"},
    {"ferrov", "cteModalFerroviario"}, {"duto", "cteModalDutoviario"},
    {"multimodal", "cteMultiModal"}};

class EsquemaCTe : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ConfiguracaoFusoHorario().AtribuiModoDeteccao(tzPCN); }
};

std::string Alertas(const TCTeW& w) {
    std::string s;
    for (const auto& a : w.Gerador.ListaDeAlertas)
        s += a + "\n";
    return s;
}

TEST_F(EsquemaCTe, EveryDocumentOfTheTableAndItsModalPartValidateWithoutAlerts) {
    for (const CasoCTe& caso : CasosCTe()) {
        SCOPED_TRACE(caso.nome);
        auto c = caso.monta();
        TCTeW w(*c);
        EXPECT_TRUE(w.MontaXML()) << Alertas(w);
        const std::string& xml = w.Gerador.ArquivoFormatoXML;
        std::string erros, saida;
        std::string schema = Pasta(caso.pasta) + caso.schema;
        EXPECT_TRUE(Valida(xml, schema, erros)) << erros << xml;
        EXPECT_TRUE(XmllintAceita(xml, schema, saida)) << saida;

        std::string grupo;
        std::string modal = ParteModal(xml, grupo);
        if (modal.empty())
            continue;
        std::string versao = c->infCTe.versao == 2.0 ? "_v2.00.xsd" : "_v3.00.xsd";
        std::string schemaModal = Pasta(caso.pasta) + kSchemaModal.at(grupo) + versao;
        erros.clear();
        EXPECT_TRUE(Valida(modal, schemaModal, erros)) << erros << modal;
        EXPECT_TRUE(XmllintAceita(modal, schemaModal, saida)) << saida;
    }
}

TEST_F(EsquemaCTe, ProcessedDocumentsValidateAgainstTheEnvelopeSchemas) {
    for (auto monta : {+[] { return CTeExemplo(); }, +[] { return CTeOSExemplo(); }}) {
        auto c = monta();
        SCOPED_TRACE(c->ide.mod);
        TProcCTe& p = c->procCTe;
        p.tpAmb = taProducao;
        p.verAplic = "SP-CTe-2024";
        p.dhRecbto = CodificaDataHora(2024, 3, 15, 10, 21, 0);
        p.nProt = "135240000012345";
        p.digVal = "C2lrW+2ePHM3xvhrBOi8wFXW7Vw=";
        p.cStat = 100;
        p.xMotivo = "Autorizado o uso do CT-e";
        p.Id = "CTe135240000012345";
        TCTeW w(*c);
        ASSERT_TRUE(w.MontaXML()) << Alertas(w);
        p.chCTe = w.Chave;
        ASSERT_TRUE(w.MontaXML()) << Alertas(w);
        std::string schema =
            Pasta("cte-3.00a") + (c->ide.mod == 57 ? "procCTe_v3.00.xsd" : "procCTeOS_v3.00.xsd");
        std::string erros, saida;
        EXPECT_TRUE(Valida(w.Gerador.ArquivoFormatoXML, schema, erros))
            << erros << w.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(XmllintAceita(w.Gerador.ArquivoFormatoXML, schema, saida)) << saida;
    }
}

TEST_F(EsquemaCTe, SchemaRejectsADocumentWithoutItsSignature) {
    auto c = CTeExemplo();
    TCTeW w(*c);
    w.Opcoes.GerarTagAssinatura = taNunca;
    w.MontaXML();
    std::string erros, saida;
    std::string schema = Pasta("cte-3.00a") + "cte_v3.00.xsd";
    EXPECT_FALSE(Valida(w.Gerador.ArquivoFormatoXML, schema, erros));
    EXPECT_FALSE(XmllintAceita(w.Gerador.ArquivoFormatoXML, schema, saida));
}

}  // namespace
}  // namespace zx::fiscal::cte
