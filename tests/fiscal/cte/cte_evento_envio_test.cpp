// The event sending's files and its refusal before sending: the request and the reply under the
// batch id in the event folder, the processed event under its Id, and a detail its schema
// refuses stopped with the system's message before anything is written or sent.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fiscal/cte/cte.h"
#include "fiscal/cte/cte_componente.h"
#include "fiscal/cte/cte_eventos.h"
#include "fiscal/cte/cte_exemplo.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/crypto/certificados_teste.h"
#include "platform/net/simulador_teste.h"

namespace zx::fiscal::cte::envio_evento_teste {
namespace {

namespace fs = std::filesystem;
using net::teste::Simulador;

// The variable names the parent folder of the packages, so "cte-3.00a" becomes that folder, the
// package name and a closing slash.
std::string Pacote(const std::string& p) {
    const char* dir = std::getenv("ZX_SCHEMAS_DIR");
    return std::string(dir ? dir : "") + "/" + p + "/";
}

// The test company's CT-e component in a temporary folder, saving every call's files.
struct Componente {
    // With a simulator the services point at its address and its certificate authority is
    // accepted. With null they point at a fixed loopback port, for a test that must stop before
    // any call.
    explicit Componente(const Simulador* sim) : pasta(dir.path().toStdString() + "/") {
        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Arquivos().DefinePathSalvar(pasta + "Docs");
        c.Arquivos().DefinePathSchemas(Pacote("cte-3.00a"));
        c.Arquivos().PathCTe = pasta + "CTe";
        c.Certificados().DefineArquivoPFX(crypto::teste::PastaCertificados() + "empresa.pfx");
        c.Certificados().DefineSenha(crypto::teste::kSenha);
        c.WebServices().Ambiente = taHomologacao;
        c.WebServices().Salvar = true;
        c.Geral().Salvar = true;
        std::string base = sim ? sim->Url("/ws/") : "https://127.0.0.1:9/ws/";
        // Builds a private services table so that no real address is used. Each pair gives one
        // line, such as CTeRecepcaoSinc_3.00= followed by the base and CteRecepcaoSinc.
        std::string ini = "[CTe_SP_H]\n";
        for (const auto& [servico, caminho] :
             {std::pair{"CTeRecepcaoSinc", "CteRecepcaoSinc"},
              {"CTeRetRecepcao", "CteRetRecepcao"},
              {"CTeConsultaProtocolo", "CteConsulta"},
              {"RecepcaoEvento", "CteRecepcaoEvento"},
              {"RecepcaoEventoAN", "an/CteRecepcaoEvento"}})
            ini += std::string(servico) + "_3.00=" + base + caminho + "\n";
        ini += "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/cte/qrCode\n";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before DefineIniServicos is given its path.
        std::ofstream(pasta + "servicos.ini") << ini;
        c.Arquivos().DefineIniServicos(pasta + "servicos.ini");
        if (sim) {
            c.WebServices().ArquivoCA = Simulador::ArquivoCA();
            c.WebServices().DefineTimeOut(8000);
        }
        // An empty function takes the place of the wait, so querying the batch result costs the
        // test no time.
        cte.WebServices().Retorno->Espera = [](unsigned) {};
    }

    Conhecimento& Adiciona(int nCT) {
        Conhecimento& c = cte.Conhecimentos.Adiciona();
        auto exemplo = CTeExemplo();
        exemplo->ide.nCT = nCT;
        exemplo->ide.tpAmb = taHomologacao;
        // The sample's signature and supplementary group are cleared, since they would not belong
        // to the document once its number and environment change.
        exemplo->signature = TSignature();
        exemplo->infCTeSupl = TinfCTeSupl();
        c.CTe = std::move(*exemplo);
        return c;
    }

    // Appends a letter with a single correction to the component's event batch and returns it for
    // further changes. The group is a parameter because an empty one is how a test gets a detail
    // that the schema refuses.
    TInfEventoCTe& CartaDeCorrecao(const std::string& chave, const std::string& grupo) {
        TInfEventoCTe& e = cte.EventoCTe().Evento.emplace_back().InfEvento;
        e.tpEvento = tevCCe;
        e.chCTe = chave;
        e.CNPJ = "11222333000181";
        e.dhEvento = CodificaDataHora(2019, 5, 8, 10, 0, 0);
        TInfCorrecaoCTe& c = e.detEvento.infCorrecao.emplace_back();
        c.grupoAlterado = grupo;
        c.campoAlterado = "natOp";
        c.valorAlterado = "PRESTACAO DE SERVICO";
        return e;
    }

    // Every file under the folder whose name ends with the suffix.
    std::vector<std::string> Arquivos(const std::string& sufixo) const {
        std::vector<std::string> r;
        // With an error code, a folder that can't be opened gives an empty list instead of an
        // exception.
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(pasta, ec))
            if (e.is_regular_file() && e.path().string().ends_with(sufixo))
                r.push_back(e.path().string());
        return r;
    }

    // Declaration order matters: pasta is built from dir, and cte, declared last, is destroyed
    // before dir removes the folder from disk.
    QTemporaryDir dir;
    std::string pasta;
    TZxCTe cte;
};

std::vector<std::string> ArgumentosCTe() {
    return {"--schemas-cte", Pacote("cte-3.00a"), "--schemas-cte-dist", Pacote("cte-3.00")};
}

}  // namespace

// A registered letter: the request and the reply under the batch id beside the processed event,
// which is named by the 52 digits of its Id.
TEST(EnvioEventoCTe, TheCallsFilesGoUnderTheBatchIdBesideTheProcessedEvent) {
    Simulador sim(ArgumentosCTe());
    Componente t(&sim);
    t.Adiciona(610);
    // The CT-e has to be sent first, since the letter refers to its key; a failure here would make
    // every later check meaningless.
    ASSERT_TRUE(t.cte.EnviaLote("1", false, true)) << sim.Erros();
    const std::string chave = t.cte.Conhecimentos.ObtemItem(0).NumID();
    t.CartaDeCorrecao(chave, "ide");
    ASSERT_TRUE(t.cte.EnviaEvento(77)) << t.cte.WebServices().EnvEvento->Msg << sim.Erros();
    const TEventoCTeItem& item = t.cte.EventoCTe().Evento[0];
    ASSERT_EQ(item.RetInfEvento.cStat, 135) << item.RetInfEvento.xMotivo;
    const std::string id = SoDigitos(item.InfEvento.Id);
    // Six digits of event code, 44 of key and two of sequence make 52; the letters "ID" are
    // dropped by SoDigitos.
    ASSERT_EQ(id.size(), 52u);
    const fs::path proc(item.RetInfEvento.NomeArquivo);
    EXPECT_EQ(proc.filename().string(), id + "-procEventoCTe.xml");
    ASSERT_TRUE(fs::exists(proc)) << proc;
    for (const char* nome : {"77-ped-eve.xml", "77-ped-eve-soap.xml", "77-eve.xml", "77-eve-soap.xml"}) {
        // The leading slash forces a match on the whole file name, so a file called 177-eve.xml
        // would not count as 77-eve.xml.
        auto achados = t.Arquivos(std::string("/") + nome);
        // Exactly one match is required: none means the file was not saved, two that it was also
        // saved in another folder.
        ASSERT_EQ(achados.size(), 1u) << nome;
        EXPECT_EQ(fs::path(achados[0]).parent_path(), proc.parent_path()) << nome;
    }
    std::ifstream f(t.Arquivos("/77-ped-eve.xml")[0]);
    std::string pedido((std::istreambuf_iterator<char>(f)), {});
    // The saved request must hold the event already signed.
    EXPECT_NE(pedido.find("<eventoCTe"), std::string::npos);
    EXPECT_NE(pedido.find("<Signature"), std::string::npos);
}

// A letter whose detail its own schema refuses: the system's message, nothing saved, nothing sent.
TEST(EnvioEventoCTe, ADetailItsSchemaRefusesStopsBeforeAnythingIsSaved) {
    Componente t(nullptr);
    Conhecimento& c = t.Adiciona(611);
    c.GeraXML();
    // The empty group is the only thing spoiled; the message checked below has to name that field.
    t.CartaDeCorrecao(c.NumID(), "");
    std::string erro;
    // Without an exception erro stays empty and the prefix check fails; an exception of a type
    // outside EZxDFeException fails the test by escaping.
    try {
        t.cte.EnviaEvento(78);
    } catch (const EZxDFeException& e) {
        erro = e.what();
    }
    EXPECT_EQ(erro.rfind("Falha na validação dos dados do Evento: ", 0), 0u) << erro;
    EXPECT_NE(erro.find("grupoAlterado"), std::string::npos) << erro;
    EXPECT_TRUE(t.Arquivos("-ped-eve.xml").empty());
    EXPECT_TRUE(t.Arquivos("-ped-eve-soap.xml").empty());
    // Still zero, as no reply was read into the event.
    EXPECT_EQ(t.cte.EventoCTe().Evento[0].RetInfEvento.cStat, 0);
}

}  // namespace zx::fiscal::cte::envio_evento_teste
