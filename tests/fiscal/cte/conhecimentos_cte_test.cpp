// A CT-e of the component's list: printing without a DACTE linked says so, and the QR-code
// supplement is added at signing as the setting and the environment say.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "platform/crypto/certificados_teste.h"

namespace zx::fiscal::cte {
namespace conhecimentos_cte {

// Gives the message of a std::exception as text. When nothing is thrown the fixed text comes back
// instead, so a comparison with the expected message fails readably.
std::string ErroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nenhum erro)";
}

// A CT-e component set up in a temporary folder. The order of the members matters: pasta is built
// from dir, and cte is destroyed before dir removes the folder.
struct ComponenteLista {
    ComponenteLista() : pasta(dir.path().toStdString() + "/") {
        TConfiguracoesCTe& c = cte.Configuracoes();
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        const char* schemas = std::getenv("ZX_SCHEMAS_DIR");
        c.Arquivos().DefinePathSalvar(pasta + "Docs");
        c.Arquivos().DefinePathSchemas(std::string(schemas ? schemas : "") + "/cte-3.00a/");
        c.Arquivos().PathCTe = pasta + "CTe";
        c.Arquivos().Salvar = false;
        c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.Certificados().DefineSenha(crypto::teste::kSenha);
        c.WebServices().Ambiente = taHomologacao;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the component is given its path. Both environments have a section because the cases
        // below use both.
        std::ofstream(pasta + "ZxCTeServicos.ini")
            << "[CTe_SP_H]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n"
               "[CTe_SP_P]\nURL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
        c.Arquivos().DefineIniServicos(pasta + "ZxCTeServicos.ini");
    }
    Conhecimento& Adiciona() {
        Conhecimento& k = cte.Conhecimentos.Adiciona();
        auto exemplo = CTeExemplo();
        // Copied at this moment, so a test has to set the environment before calling Adiciona.
        exemplo->ide.tpAmb = cte.Configuracoes().WebServices().Ambiente;
        // Signature and supplement start blank, so whatever is found after signing was put there
        // by Assina.
        exemplo->signature = TSignature();
        exemplo->infCTeSupl = TinfCTeSupl();
        k.CTe = std::move(*exemplo);
        return k;
    }
    QTemporaryDir dir;
    std::string pasta;
    TZxCTe cte;
};

TEST(ConhecimentosCTe, PrintingWithoutALinkedDacteSaysSo) {
    ComponenteLista t;
    Conhecimento& k = t.Adiciona();
    EXPECT_EQ(ErroDe([&] { k.Imprime(); }), "Componente DACTE não associado.");
    EXPECT_EQ(ErroDe([&] { k.ImprimePDF(); }), "Componente DACTE não associado.");
}

TEST(ConhecimentosCTe, TheQrSupplementFollowsTheSettingAndTheEnvironment) {
    struct Caso {
        TForcarGeracaoTag gerar;
        TdfeTipoAmbiente ambiente;
        bool supl;
    };
    // The two "Somente" settings appear with both environments, once matching and once not.
    const Caso casos[] = {
        {fgtSempre, taHomologacao, true},
        {fgtNunca, taHomologacao, false},
        {fgtSomenteProducao, taHomologacao, false},
        {fgtSomenteProducao, taProducao, true},
        {fgtSomenteHomologacao, taHomologacao, true},
        {fgtSomenteHomologacao, taProducao, false},
    };
    for (const Caso& c : casos) {
        // Setting and environment in one number: the tens give the setting, the units the
        // environment.
        SCOPED_TRACE(static_cast<int>(c.gerar) * 10 + static_cast<int>(c.ambiente));
        ComponenteLista t;
        t.cte.Configuracoes().Geral().GerarInfCTeSupl = c.gerar;
        t.cte.Configuracoes().WebServices().Ambiente = c.ambiente;
        Conhecimento& k = t.Adiciona();
        k.Assina();
        ASSERT_FALSE(k.XMLAssinado.empty());
        // The supplement must be present, or absent, in the signed XML and in the document object
        // alike.
        EXPECT_EQ(k.XMLAssinado.find("<infCTeSupl>") != std::string::npos, c.supl) << k.XMLAssinado.substr(0, 200);
        EXPECT_EQ(!k.CTe.infCTeSupl.qrCodCTe.empty(), c.supl);
    }
}

}  // namespace conhecimentos_cte
}  // namespace zx::fiscal::cte
