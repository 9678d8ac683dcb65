// The component base: services table lookups, schema files, saving and the error exit.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "fiscal/nfe/componente_teste.h"
#include "fiscal/xml/dfe_excecao.h"
#include "support/schemas.h"

namespace zx::fiscal {
namespace {

namespace fs = std::filesystem;
using teste::ComponenteTeste;

// Before the lookup versaoPedida goes into the version argument; versaoAchada is what must be in
// that same argument afterwards.
struct CasoServico {
    const char* nome;
    const char* uf;
    TdfeTipoAmbiente ambiente;
    double versaoPedida;
    const char* url;
    double versaoAchada;
};

const CasoServico kServicos[] = {
    {"chave da versão pedida", "SP", taHomologacao, 4.0, "https://nfe.sp.teste/ws/status4", 4.0},
    // The schema of 4.00 is in the folder, so the version asked stands with the older address.
    {"só a versão anterior", "SP", taProducao, 4.0, "https://nfe.sp.teste/prod/status310", 4.0},
    {"redirecionada por Usar", "RS", taHomologacao, 4.0, "https://nfe.svrs.teste/ws/status4", 4.0},
};

TEST(ServicosDFe, AddressesFollowVersionsAndRedirections) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    ComponenteTeste t;
    for (const CasoServico& c : kServicos) {
        SCOPED_TRACE(c.nome);
        // ObtemURLServico takes the version by reference and may change it, so each row works on
        // its own copy and leaves the constant table untouched.
        double versao = c.versaoPedida;
        std::string url;
        // The status schema of 3.10 and 4.00 are both in the folder, so the version stays.
        t.nfe.ObtemURLServico("NFe", c.uf, c.ambiente, "NfeStatusServico", versao, url);
        EXPECT_EQ(url, c.url);
        // The address and the version are checked apart because they can differ: the production
        // row of SP gets the status310 address while the version stays 4.0.
        EXPECT_DOUBLE_EQ(versao, c.versaoAchada);
    }
}

struct CasoFalha {
    const char* uf;
    const char* mensagem;
};

// The section name joins the model, the UF and a letter for the environment, as in "NFe_AM_H". The
// rows take the failures in turn: a redirection that comes back on itself, a section that is not
// there, a section without the service's URL, and an empty UF, refused with a message that names
// no section.
const CasoFalha kFalhas[] = {
    {"AM", "Redirecionamento circular detectado: Sessão \"NFe_AM_H\" no arquivo \"ZxNFeServicos\""},
    {"MG", "Sessão \"NFe_MG_H\", não encontrada no arquivo \"ZxNFeServicos\""},
    {"BA",
     "URL para o serviço \"NfeStatusServico\" não encontrada na sessão \"NFe_BA_H\" no "
     "arquivo \"ZxNFeServicos\""},
    {"", "UF não pode ser vazia"},
};

TEST(ServicosDFe, MissingOrCircularEntriesRaiseTheirMessage) {
    ComponenteTeste t;
    for (const CasoFalha& c : kFalhas) {
        SCOPED_TRACE(c.uf);
        double versao = 4.0;
        std::string url;
        // The whole message is compared, which EXPECT_THROW cannot do. When nothing is thrown, the
        // failure prints the URL that was found instead.
        try {
            t.nfe.ObtemURLServico("NFe", c.uf, taHomologacao, "NfeStatusServico", versao, url);
            ADD_FAILURE() << url;
        } catch (const EZxDFeException& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    }
}

TEST(SchemasDFe, TheHighestVersionNotAboveTheOneAskedWhateverTheCase) {
    ComponenteTeste t;
    std::string pasta = t.pasta + "Schemas/";
    fs::create_directories(pasta);
    // The text file stands beside the schemas so that the search has to pass over a file that is
    // none.
    for (const char* nome : {"nfe_v3.10.xsd", "nfe_v4.00.xsd", "leiaute.txt"})
        std::ofstream(pasta + nome) << "<x/>";
    t.nfe.Configuracoes().Arquivos().DefinePathSchemas(pasta);
    // The version is read from the file name as a number, so nfe_v3.10.xsd counts as 3.1. Asking
    // 3.5 passes over 4.00 and lands on 3.1; asking 3.0 finds nothing low enough and gives an
    // empty name with the version set to 0.
    const struct {
        const char* base;
        double pedida;
        const char* arquivo;
        double achada;
    } casos[] = {
        {"nfe", 4.0, "nfe_v4.00.xsd", 4.0},
        {"nfe", 3.5, "nfe_v3.10.xsd", 3.1},
        {"Nfe", 3.5, "nfe_v3.10.xsd", 3.1},
        {"nfe", 3.0, "", 0},
        {"cte", 4.0, "", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + std::to_string(c.pedida));
        double v = c.pedida;
        std::string r = t.nfe.ObtemArquivoSchema(c.base, v);
        // An empty expected name means no file at all, so the folder is not put before it.
        EXPECT_EQ(r, *c.arquivo ? pasta + c.arquivo : "");
        EXPECT_DOUBLE_EQ(v, c.achada);
    }
    // A folder that holds no file raises, unlike a folder with schemas where none fits, which
    // answers with an empty name.
    std::string vazia = t.pasta + "Vazia/";
    fs::create_directories(vazia);
    t.nfe.Configuracoes().Arquivos().DefinePathSchemas(vazia);
    double v = 4.0;
    EXPECT_THROW(t.nfe.ObtemArquivoSchema("nfe", v), EZxDFeException);
}

TEST(ArquivosDFe, SavingPlacesTheFileAndDeclaresUTF8) {
    ComponenteTeste t;
    // A bare name lands in the Docs folder of the configuration. The text comes out with the XML
    // declaration in front and without its two "<->" marks.
    ASSERT_TRUE(t.nfe.GravaArquivo("a.xml", "<a>ç<-><-></a>"));
    std::ifstream f(t.pasta + "Docs/a.xml");
    std::string texto((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(texto, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ç</a>");
    // A name that brings its own folder wins over the folder argument, which is then not even
    // created.
    ASSERT_TRUE(t.nfe.GravaArquivo(t.pasta + "x/b.xml", "<b/>", t.pasta + "ignorada"));
    EXPECT_TRUE(fs::exists(t.pasta + "x/b.xml"));
    EXPECT_FALSE(fs::exists(t.pasta + "ignorada"));

    std::vector<std::string> log;
    // Setting tratado to true tells the component that the error was dealt with, so GravaArquivo
    // returns false instead of raising.
    t.nfe.OnGerarLog = [&](const std::string& linha, bool& tratado) {
        log.push_back(linha);
        tratado = true;
    };
    EXPECT_FALSE(t.nfe.GravaArquivo("", "<b/>"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "ERRO: Erro ao salvar.\r\nNome de arquivo não informado");
    // With the handler removed, the same empty name ends in an exception.
    t.nfe.OnGerarLog = {};
    EXPECT_THROW(t.nfe.GravaArquivo("", "<b/>"), EZxDFeException);
}

// Another workstation reads the file from the shared folder while this one writes it again:
// it reads the old text or the new one, whole.
TEST(ArquivosDFe, AFileWrittenAgainIsNeverReadHalfWritten) {
    ComponenteTeste t;
    // The two texts differ in letter and in length, so a cut or mixed reading equals neither of
    // them.
    const std::string a = "<a>" + std::string(200000, 'a') + "</a>";
    const std::string b = "<b>" + std::string(300000, 'b') + "</b>";
    // The file has to exist before the reading loop starts, since a failed open reads as an empty
    // text and counts as a broken reading.
    ASSERT_TRUE(t.nfe.GravaArquivo("c.xml", a));
    const std::string inteiro_a = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + a;
    const std::string inteiro_b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + b;
    std::atomic<bool> fim{false};
    std::thread escritor([&] {
        for (int i = 0; i < 300; ++i) {
            // Even turns write b over the a already there, so each turn really changes the
            // content.
            t.nfe.GravaArquivo("c.xml", i % 2 == 0 ? b : a);
        }
        fim = true;
    });
    int leituras = 0, partidas = 0;
    while (!fim) {
        std::ifstream f(t.pasta + "Docs/c.xml", std::ios::binary);
        const std::string lido((std::istreambuf_iterator<char>(f)), {});
        ++leituras;
        // An empty reading falls here too: the file may not be missing for a moment between two
        // writings, any more than half written.
        if (lido != inteiro_a && lido != inteiro_b) {
            ++partidas;
        }
    }
    // The thread uses locals of this test by reference and must be joined before they go; a
    // joinable std::thread that is destroyed ends the program.
    escritor.join();
    EXPECT_EQ(partidas, 0) << "of " << leituras << " readings";
    // Nothing of the writing is left beside it.
    int arquivos = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(t.pasta + "Docs")) {
        ++arquivos;
    }
    EXPECT_EQ(arquivos, 1);
}

}  // namespace
}  // namespace zx::fiscal
