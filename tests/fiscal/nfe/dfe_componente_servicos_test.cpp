// The component base's lookups against a services table and a schema folder of the test's own,
// its single error exit, and the Integrador link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/xml/dfe_excecao.h"
#include "pos/integrador/integrador.h"

namespace zx::fiscal {
namespace servicos_dfe {

namespace fs = std::filesystem;
using teste::ComponenteTeste;

// The sections cover the cases of a lookup: a plain versioned key, a key in other letter case, a
// version above the one asked with Usar beside it, a key without a version, and sections reached
// through WSDL and SoapAction.
const char* const kTabela = R"(; a table of the test's own
[NFe_SP_H]
NfeStatusServico_4.00=https://sp/status4
[NFe_RJ_H]
nfestatusSERVICO_3.10=https://rj/status310
[NFe_PR_H]
NfeStatusServico_4.10=https://pr/status410
Usar=NFe_SVRS_H
[NFe_SC_H]
NfeStatusServico_4.10=https://sc/status410
NfeStatusServico=https://sc/status
[NFe_SVRS_H]
NfeStatusServico_4.00=https://svrs/status4
WSDL=WS_NS
SoapAction=WS_ACAO
[WS_NS]
NfeStatusServico_3.10=http://ns/status310
[WS_ACAO]
NfeStatusServico=acao-status
)";

// The component reading kTabela, with a schema folder holding just the files named.
struct Componente {
    // Replaces the file that the fixture's constructor wrote at the same path, so the configured
    // path now leads to kTabela.
    explicit Componente(std::initializer_list<const char*> schemas) {
        std::ofstream(t.pasta + "ZxNFeServicos.ini") << kTabela;
        TWebServicesConf& ws = t.nfe.Configuracoes().WebServices();
        // Emptied before the load so that no entry read from the earlier table can stay in the
        // list.
        ws.Params.clear();
        t.nfe.CarregaParamsServicos(false);
        const std::string pasta = t.pasta + "Schemas/";
        // The folder is created even when no schema is named, so an empty package is an existing
        // folder without files. The files hold only "<x/>", since these tests need their names and
        // not their content.
        fs::create_directories(pasta);
        for (const char* s : schemas)
            std::ofstream(pasta + s) << "<x/>";
        t.nfe.Configuracoes().Arquivos().DefinePathSchemas(pasta);
    }
    ComponenteTeste t;
};

TEST(ServicosDFeTabela, AddressVersionNamespaceAndActionAsTheTableAndTheSchemasGiveThem) {
    struct Caso {
        const char* nome;
        const char* uf;
        std::initializer_list<const char*> schemas;
        // The four values that the lookup must hand back for this row, whatever the version asked.
        const char* url;
        double versao;
        const char* ns;
        const char* acao;
    };
    const Caso casos[] = {
        {"versão pedida com seu schema",
         "SP",
         {"consStatServ_v4.00.xsd"},
         "https://sp/status4",
         4.0,
         "",
         ""},
        // The request can only be validated as 3.10, so it is sent as 3.10.
        {"só o schema anterior rebaixa a versão",
         "SP",
         {"consStatServ_v3.10.xsd"},
         "https://sp/status4",
         3.1,
         "",
         ""},
        // The key read is the older one, but the version is the schema's: the one asked.
        {"chave anterior, escrita em outra caixa",
         "RJ",
         {"consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd"},
         "https://rj/status310",
         4.0,
         "",
         ""},
        // Without any schema package the request goes unvalidated, as the table's version.
        {"sem schemas fica a versão da tabela", "RJ", {}, "https://rj/status310", 3.1, "", ""},
        // 4.10 is above the version asked: the section has no address, Usar goes on.
        {"versão acima segue Usar",
         "PR",
         {"consStatServ_v4.00.xsd"},
         "https://svrs/status4",
         4.0,
         "http://ns/status310",
         "acao-status"},
        {"versão acima lê a chave sem versão",
         "SC",
         {"consStatServ_v4.00.xsd"},
         "https://sc/status",
         4.0,
         "",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Componente comp(c.schemas);
        // Goes in as the version asked, 4.0 in every case, and comes out as the version the
        // request has to use. It must be set again for each row.
        double versao = 4.0;
        std::string url, ns, acao;
        comp.t.nfe.ObtemDadosServico("NFe", c.uf, taHomologacao, "NfeStatusServico", versao, url,
                                     ns, acao);
        EXPECT_EQ(url, c.url);
        EXPECT_DOUBLE_EQ(versao, c.versao);
        // Only the PR row gets a namespace and an action, because it ends in NFe_SVRS_H, the one
        // section with WSDL and SoapAction. They point to WS_NS, where the 3.10 key is the highest
        // not above 4.0, and to WS_ACAO, where the key has no version.
        EXPECT_EQ(ns, c.ns);
        EXPECT_EQ(acao, c.acao);
    }
}

TEST(ServicosDFeTabela, OneSectionsKeyTakesTheHighestVersionNotAboveTheOneAsked) {
    Componente comp({"consStatServ_v4.00.xsd"});
    // The number after the underscore in a key is its version. For NFe_SC_H, asking 4.0 passes
    // over the 4.10 key and reads the plain one, reported as version 0, while asking 9.0 still
    // finds 4.10.
    const struct {
        const char* secao;
        double pedida;
        const char* valor;
        double achada;
    } casos[] = {
        {"NFe_SC_H", 4.0, "https://sc/status", 0},
        {"NFe_SC_H", 4.1, "https://sc/status410", 4.1},
        {"NFe_SC_H", 9.0, "https://sc/status410", 4.1},
        {"NFe_SC_H", 0, "https://sc/status", 0},
        {"NFe_RJ_H", 4.0, "https://rj/status310", 3.1},
        {"NFe_XX_H", 4.0, "", 4.0},  // no such section: the version is left alone
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.secao) + " " + std::to_string(c.pedida));
        double v = c.pedida;
        // A starting value that is in no section, so the missing section is shown to clear the
        // text while it leaves the version as it was.
        std::string valor = "antes";
        comp.t.nfe.LeChaveServico(c.secao, "NfeStatusServico", v, valor);
        EXPECT_EQ(valor, c.valor);
        EXPECT_DOUBLE_EQ(v, c.achada);
    }
    // The version the call would use and its address, on their own.
    Componente antigo({"consStatServ_v3.10.xsd"});
    // Asked for 4.0, the result is 3.1, because 3.10 is the only schema in this folder.
    EXPECT_DOUBLE_EQ(
        antigo.t.nfe.ObtemVersaoDoServico("NFe", "RJ", taHomologacao, "NfeStatusServico", 4.0),
        3.1);
    // PR has only a 4.10 key of its own, so the address comes from the section its Usar names.
    EXPECT_EQ(comp.t.nfe.ObtemURLDoServico("NFe", "PR", taHomologacao, "NfeStatusServico", 4.0),
              "https://svrs/status4");
    double v = 4.0;
    std::string url;
    // With an empty document name the lookup throws instead of returning an empty address.
    EXPECT_THROW(comp.t.nfe.ObtemURLServico("", "SP", taHomologacao, "NfeStatusServico", v, url),
                 EZxDFeException);
}

TEST(ServicosDFeTabela, SchemaFileNamesGiveTheirVersion) {
    ComponenteTeste t;
    EXPECT_EQ(t.nfe.ExtraiVersaoSchema("nfe_v4.00.xsd"), "4.00");
    EXPECT_EQ(t.nfe.ExtraiVersaoSchema("leiauteNFe_v4.00"), "4.0");
    // A name without the "_v" part carries no version, which gives an empty text and not an error.
    EXPECT_EQ(t.nfe.ExtraiVersaoSchema("nfe.xsd"), "");
    // The version is written with two decimals, as in the schema file names: 3.1 becomes "3.10".
    // Zero means no version and gives an empty text.
    EXPECT_EQ(TZxDFe::FormataVersaoSchema(3.1), "3.10");
    EXPECT_EQ(TZxDFe::FormataVersaoSchema(0), "");
    EXPECT_DOUBLE_EQ(TZxDFe::ConverteVersaoSchema("3.10"), 3.1);
    // Text that is not a number gives 0, the same as empty text, so the caller cannot tell the two
    // apart.
    EXPECT_DOUBLE_EQ(TZxDFe::ConverteVersaoSchema("x"), 0);
    EXPECT_DOUBLE_EQ(TZxDFe::ConverteVersaoSchema(""), 0);

    Componente vazio({});
    double v = 4.0;
    try {
        vazio.t.nfe.ObtemArquivoSchema("consStatServ", v);
        // Reached only if nothing was thrown. Without it, a lookup that wrongly succeeds would let
        // the test pass.
        ADD_FAILURE();
    } catch (const EZxDFeException& e) {
        // The message names the folder searched, so a wrong path setting can be seen from the
        // error alone.
        EXPECT_EQ(std::string(e.what()), "Nenhum arquivo de Schema encontrado na pasta: \r\n" +
                                             vazio.t.pasta + "Schemas/");
    }
}

TEST(ServicosDFeTabela, TheErrorExitLogsThenRaisesUnlessTheLogTookIt) {
    ComponenteTeste t;
    std::vector<std::string> log;
    // Captured by reference, so changing it later alters what the installed handler answers.
    bool tomar = false;
    t.nfe.OnGerarLog = [&](const std::string& linha, bool& tratado) {
        log.push_back(linha);
        tratado = tomar;
    };
    const std::runtime_error causa("disco cheio");
    try {
        t.nfe.GeraExcecao("Falhou", &causa);
        ADD_FAILURE();
    } catch (const EZxDFeException& e) {
        // The text of the cause follows the message on a new line, and the log receives the same
        // text behind "ERRO: ".
        EXPECT_EQ(std::string(e.what()), "Falhou\r\ndisco cheio");
    }
    tomar = true;
    // Once the handler sets its bool to true, GeraExcecao returns normally. Code placed after such
    // a call therefore has to cope with being reached.
    EXPECT_NO_THROW(t.nfe.GeraExcecao("Outra"));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "ERRO: Falhou\r\ndisco cheio");
    EXPECT_EQ(log[1], "ERRO: Outra");
    // An empty line is not passed on, and the bool is set to false. The handler would have made it
    // true, as `tomar` still is, and would have added a third entry.
    bool tratado = true;
    t.nfe.GeraLog("", tratado);
    EXPECT_FALSE(tratado);
    EXPECT_EQ(log.size(), 2u);
}

TEST(ServicosDFeTabela, TheIntegradorLinkIsClearedWhenTheIntegradorGoes) {
    ComponenteTeste t;
    // Held by pointer so that the test can destroy it while the component is still alive.
    auto primeiro = std::make_unique<integrador::TZxIntegrador>();
    integrador::TZxIntegrador segundo;
    t.nfe.DefineIntegrador(primeiro.get());
    EXPECT_EQ(t.nfe.Integrador(), primeiro.get());
    // Replacing the link must also detach the component from the first object. Otherwise
    // destroying that one would clear the link to the second.
    t.nfe.DefineIntegrador(&segundo);
    // The one left no longer reaches the component when it goes.
    primeiro.reset();
    EXPECT_EQ(t.nfe.Integrador(), &segundo);
    auto terceiro = std::make_unique<integrador::TZxIntegrador>();
    t.nfe.DefineIntegrador(terceiro.get());
    terceiro.reset();
    // When the linked object itself is destroyed, the component is left with null and not with a
    // pointer to freed memory.
    EXPECT_EQ(t.nfe.Integrador(), nullptr);
}

}  // namespace servicos_dfe
}  // namespace zx::fiscal
