// A machine without the authority's schema packages still issues: the document is signed,
// left unvalidated, and the user is told once; the services table is asked for its address
// all the same. A missing services file is told in the system's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/xml/dfe_excecao.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal {
namespace {

using teste::ComponenteTeste;

// The component pointed at an empty schema folder of its own (each test its own folder: the
// notice is given once per folder).
std::string SemSchemas(ComponenteTeste& t) {
    const std::string pasta = t.pasta + "SemSchemas/";
    std::filesystem::create_directories(pasta);
    t.nfe.Configuracoes().Arquivos().DefinePathSchemas(pasta);
    return pasta;
}

TEST(SemSchemasNFe, TheDocumentIsSignedUnvalidatedAndTheUserToldOnce) {
    ComponenteTeste t;
    const std::string pasta = SemSchemas(t);
    NotaFiscal& n = t.Nota();
    n.Assina();
    EXPECT_NO_THROW(n.Valida());
    std::string saida;
    EXPECT_TRUE(crypto::teste::Xmlsec1Verifica(n.XMLAssinado, "infNFe", saida)) << saida;
    EXPECT_EQ(t.nfe.TomaAvisoValidacao(),
              "O XML não foi Validado Localmente: os Schemas (XSD) da SEFAZ não foram Encontrados na Pasta " +
                  pasta +
                  ". O Documento foi Gerado, Assinado e Segue para Envio. Para Validar os Próximos, Coloque os "
                  "Pacotes de Schemas nessa Pasta ou Indique a Pasta deles em ZX_SCHEMAS_DIR.");
    // Taken once; the sending's validation and the next document say nothing more.
    EXPECT_EQ(t.nfe.TomaAvisoValidacao(), "");
    EXPECT_NO_THROW(n.Valida());
    EXPECT_EQ(t.nfe.TomaAvisoValidacao(), "");
}

TEST(SemSchemasNFe, TheServiceAddressIsFoundWithoutThePackages) {
    ComponenteTeste t;
    SemSchemas(t);
    EXPECT_EQ(t.nfe.ObtemURLDoServico("NFe", "SP", taHomologacao, "NfeStatusServico", 4.0),
              "https://nfe.sp.teste/ws/status4");
    EXPECT_EQ(t.nfe.TomaAvisoValidacao(), "");
}

TEST(ServicosNFe, AMissingServicesFileIsToldWithItsPlace) {
    ComponenteTeste t;
    const std::string arquivo = t.pasta + "programa/ZxNFeServicos.ini";
    t.nfe.Configuracoes().Arquivos().DefineIniServicos(arquivo);
    t.nfe.ParamsServicosCarregados = false;
    try {
        t.nfe.CarregaParamsServicos(false);
        ADD_FAILURE() << "no message";
    } catch (const EZxDFeException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Tabela de Endereços dos Serviços da SEFAZ não Encontrada: o Arquivo " + arquivo +
                      " não Existe. Coloque o Arquivo ZxNFeServicos.ini na Pasta do Programa. Verifique...");
    }
}

}  // namespace
}  // namespace zx::fiscal
