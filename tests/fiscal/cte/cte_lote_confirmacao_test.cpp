// A batch of two CT-e where the authority refuses one: the other authorised, true, and the
// message lists the refused one by number, status and reason; a batch with no CT-e confirmed
// answers false with the same list.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_webservices.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"

namespace zx::fiscal::cte::lote_teste {
namespace {

using net::teste::Simulador;

// With ZX_SCHEMAS_DIR unset the path starts at the root, as in "/cte-3.00a/". The closing slash is
// part of the result.
std::string SchemasLote(const std::string& pacote) {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/" + pacote + "/";
}

// The CT-e component of the test company working in a temporary folder, pointed at the
// simulator when one is given.
struct ComponenteLote {
    explicit ComponenteLote(const Simulador* sim = nullptr, bool os = false)
        : pasta(dir.path().toStdString() + "/") {
        TConfiguracoesCTe& c = cte.Configuracoes();
        if (os)
            c.Geral().DefineModeloDF(moCTeOS);
        c.Arquivos().DefinePathSalvar(pasta + "Docs");
        c.Arquivos().DefinePathSchemas(SchemasLote("cte-3.00a"));
        c.Arquivos().PathCTe = pasta + "CTe";
        c.Arquivos().PathInu = pasta + "Inu";
        c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.Certificados().DefineSenha(crypto::teste::kSenha);
        c.WebServices().Ambiente = taHomologacao;
        // Without a simulator the addresses point at port 9 of the local machine, so a request
        // sent by mistake does not leave it.
        std::string base = sim ? sim->Url("/ws/") : "https://127.0.0.1:9/ws/";
        std::string ini;
        // Both models get the same addresses under their own sections, [CTe_SP_H] and
        // [CTeOS_SP_H], so the one file serves whichever model the constructor chose.
        for (const char* modelo : {"CTe", "CTeOS"}) {
            ini += std::string("[") + modelo + "_SP_H]\n";
            for (const auto& [servico, caminho] :
                 {std::pair{"CTeStatusServico", "CteStatusServico"},
                  {"CTeRecepcao", "CteRecepcao"},
                  {"CTeRecepcaoSinc", "CteRecepcaoSinc"},
                  {"CTeRecepcaoOS", "CteRecepcaoOS"},
                  {"CTeRetRecepcao", "CteRetRecepcao"},
                  {"CTeConsultaProtocolo", "CteConsulta"},
                  {"CTeInutilizacao", "CteInutilizacao"},
                  {"RecepcaoEvento", "CteRecepcaoEvento"},
                  {"RecepcaoEventoAN", "an/CteRecepcaoEvento"}})
                ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
            ini += "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
            ini += "CTeConsultaCadastro_2.00=" + base + "CadConsultaCadastro4\n";
            ini += std::string("[") + modelo + "_AN_H]\nCTeDistribuicaoDFe_1.00=" + base +
                   "CTeDistribuicaoDFe\n";
        }
        // The unnamed stream closes at the end of this statement, so the file is complete on disk
        // before its path is handed over on the next line.
        std::ofstream(pasta + "ZxCTeServicos.ini") << ini;
        c.Arquivos().DefineIniServicos(pasta + "ZxCTeServicos.ini");
        if (sim) {
            c.WebServices().ArquivoCA = Simulador::ArquivoCA();
            c.WebServices().DefineTimeOut(8000);
        }
        // An empty wait: whenever Retorno calls it, no time passes.
        cte.WebServices().Retorno->Espera = [](unsigned) {};
    }

    // Adds a CT-e made from the example of the configured model and returns a reference into the
    // component's own list, not to be used after Clear. The same nCT gives the same CT-e again,
    // which the batch test uses to provoke a refusal.
    Conhecimento& Adiciona(int nCT) {
        Conhecimento& c = cte.Conhecimentos.Adiciona();
        bool os = cte.Configuracoes().Geral().ModeloDF() == moCTeOS;
        auto exemplo = os ? CTeOSExemplo() : CTeExemplo();
        exemplo->ide.nCT = nCT;
        exemplo->ide.tpAmb = taHomologacao;
        // The example comes with placeholder signature values; these and the supplement are
        // emptied so that neither is carried into the sending.
        exemplo->signature = TSignature();
        exemplo->infCTeSupl = TinfCTeSupl();
        c.CTe = std::move(*exemplo);
        return c;
    }

    // The order of these members matters: pasta is built from dir, and cte, declared last, is
    // destroyed before dir removes the folder it works in.
    QTemporaryDir dir;
    std::string pasta;
    TZxCTe cte;
};

std::vector<std::string> ArgumentosLote() {
    return {"--schemas-cte", SchemasLote("cte-3.00a"), "--schemas-cte-dist", SchemasLote("cte-3.00")};
}

}  // namespace

TEST(CTeLoteConfirmacao, ARefusedCteOfTheBatchIsListedAndTheOtherAuthorised) {
    // Declared before the component, so the simulator outlives everything that holds its
    // addresses.
    Simulador sim(ArgumentosLote());
    ComponenteLote t(&sim);
    t.Adiciona(1200);
    // 1200 is authorised alone first; that is what makes its second sending below a refusal.
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();

    // The same CT-e again beside a new one, as a batch.
    t.cte.Conhecimentos.Clear();
    // The order of adding gives the positions read below: the new one at 0, the repeated one at 1.
    t.Adiciona(1201);
    t.Adiciona(1200);
    ASSERT_TRUE(t.cte.EnviaLote("2")) << t.cte.WebServices().Retorno->Msg << sim.Erros();
    Conhecimento& novo = t.cte.Conhecimentos.ObtemItem(0);
    Conhecimento& repetido = t.cte.Conhecimentos.ObtemItem(1);
    EXPECT_EQ(novo.cStat(), 100);
    EXPECT_NE(novo.XMLOriginal.find("<cteProc"), std::string::npos);
    EXPECT_NE(repetido.cStat(), 100);
    EXPECT_EQ(repetido.XMLOriginal.find("<cteProc"), std::string::npos);
    const std::string& msg = t.cte.WebServices().Retorno->Msg;
    // Comparing the whole text also proves that 1201 is not listed. Status and reason come from
    // the refused record itself, so the test does not depend on which code the simulator answers.
    EXPECT_EQ(msg, "Conhecimento(s) não confirmados:\r\n1200->" +
                       std::to_string(repetido.cStat()) + "-" + repetido.CTe.procCTe.xMotivo +
                       "\r\n")
        << msg;

    // Only the repeated one: nothing confirmed, false, the same list.
    t.cte.Conhecimentos.Clear();
    t.Adiciona(1200);
    TCTeRetRecepcao& r = *t.cte.WebServices().Retorno;
    std::string erro;
    // The list is looked for in the exception's text: a plain return of false would leave erro
    // empty and fail the find below.
    try {
        EXPECT_FALSE(t.cte.EnviaLote("3"));
    } catch (const std::exception& e) {
        erro = e.what();
    }
    EXPECT_NE(erro.find("Conhecimento(s) não confirmados:\r\n1200->"), std::string::npos)
        << erro << r.Msg;
}

}  // namespace zx::fiscal::cte::lote_teste
